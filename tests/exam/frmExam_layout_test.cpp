// The exam window's size and placement: the least size it keeps and the window state it
// remembers, every load scaled to the screen alike and fitting it, the panel and bar each question
// type stands in, what a candidate reads or uses lying inside the window and its frame uncovered,
// and a panel designed on first use standing, scaling and tabbing as one designed at the load.
#include "exam/ExamWindowFixture.h"
#include "exam/frmExam.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/ModBase.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "support/Geometry.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace rt;

namespace {

TEST_F(ExamWindowTest, TheWindowKeepsItsMinimumSizeAndRemembersItsLastState)
{
    // A screen that holds the window at the sizes below (no window outgrows its screen).
    Screen::setMetrics(15, 15, 1024, 768);
    smallTest();
    open();
    frmExam.setWidth(9000);
    frmExam.setHeight(6000);
    EXPECT_EQ(frmExam.Width(), 12255);
    EXPECT_EQ(frmExam.Height(), 8760);
    frmExam.Move(0, 0, 14010, 9510);
    EXPECT_EQ(frmExam.Width(), 14010);
    EXPECT_EQ(frmExam.Height(), 9510);

    frmExam.setWindowState(vbMaximized);
    EXPECT_EQ(gstrWinState, "2");
    frmExam.setWindowState(vbMinimized);
    EXPECT_EQ(gstrWinState, "2");
    frmExam.setWindowState(vbNormal);
    EXPECT_EQ(gstrWinState, "0");
    frmExam.setWindowState(vbMinimized);
    EXPECT_EQ(gstrWinState, "0");
    EXPECT_TRUE(prompts().isEmpty());
}

// A minimised window is left alone: a size it is given meanwhile lays nothing out, the question
// column included, and restored it is laid out for the size it comes back at.
TEST_F(ExamWindowTest, WhileMinimisedTheQuestionStaysAsItIs)
{
    Screen::setMetrics(15, 15, 1024, 768);
    smallTest();
    open();
    ASSERT_EQ(frmExam.strQuestType, "S");
    auto column = [] {
        QStringList out;
        for (const rt::Control* c : std::initializer_list<const rt::Control*>{
                 frmExam.fraQuestion.operator->(), frmExam.lblQuest(1), frmExam.optAnswer(1), frmExam.lblAnswers(1),
                 frmExam.optAnswer(3), frmExam.lblAnswers(3)})
            out << QStringLiteral("%1 %2 %3 %4").arg(c->Left()).arg(c->Top()).arg(c->Width()).arg(c->Height());
        return out;
    };
    const QStringList atOpening = column();
    frmExam.setWindowState(vbMinimized);
    frmExam.Move(0, 0, 14010, 9510);
    EXPECT_EQ(column(), atOpening);
    frmExam.setWindowState(vbNormal);
    EXPECT_EQ(frmExam.Width(), 14010);
    EXPECT_NE(column(), atOpening);
    EXPECT_EQ(frmExam.lblQuest(1)->Width(), frmExam.fraQuestion->Width() - 1860);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ExamWindowTest, EveryLoadIsScaledToTheScreenAlike)
{
    Screen::setMetrics(15, 15, 1024, 768);
    smallTest();
    std::vector<double> widths, tops;
    for (int load = 0; load < 2; ++load) {
        frmExam.Load();
        EXPECT_EQ(gintScreenPixels[0], 1024);
        EXPECT_EQ(gintScreenPixels[1], 768);
        EXPECT_EQ(gintTwipsPerPixelX, 15);
        EXPECT_TRUE(gblnScaleFlags[0]);
        EXPECT_FALSE(gblnScaleFlags[1]);
        EXPECT_EQ(frmExam.Top(), 0);
        widths.push_back(frmExam.fraQuestion->Width());
        tops.push_back(frmExam.Frame1->Top());
        msgboxscript::answer(vbYes);
        frmExam.cmdEndExam_Click();
        ASSERT_FALSE(frmExam.isLoaded());
        unloadAllWindows();
    }
    EXPECT_NEAR(widths[0], 11880 * 1.28, 1);
    EXPECT_EQ(widths[0], widths[1]);
    EXPECT_NEAR(tops[0], 6945 * 1.28, 1);
    EXPECT_EQ(tops[0], tops[1]);
}

// Scaled to the screen when it loads, the window fits the screen: its frame, title bar and
// close box are all on it.
TEST_F(ExamWindowTest, TheScaledWindowFitsTheScreen)
{
    smallTest();
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(screen.width());
        Screen::setMetrics(15, 15, screen.width(), screen.height());
        frmExam.Load();
        EXPECT_GE(frmExam.Left(), 0);
        EXPECT_GE(frmExam.Top(), 0);
        EXPECT_LE(frmExam.Left() + frmExam.Width(), Screen::Width());
        EXPECT_LE(frmExam.Top() + frmExam.Height(), Screen::Height());
        EXPECT_GT(frmExam.ScaleWidth(), 0.95 * Screen::Width());
        unloadAllWindows();
    }
}

// Each question type has its own panel in the question area, with its bar inside it; the simlet
// puts its instructions at the left, its simulation panel at the right and its sub-questions
// below. Read at the design scale (an 800 x 600 screen), in twips of their containers.
TEST_F(ExamWindowTest, EachTypePanelAndItsBarStandWhereTheyAreDesigned)
{
    smallTest();
    frmExam.Load();
    ASSERT_NO_FATAL_FAILURE(expectPlaced({
        {frmExam.FramDragTyp.peek(), 0, 2040, 11880, 2175},
        {frmExam.VScdragdrop.peek(), 11595, 0, 285, 2175},
        {frmExam.Fraselectans.peek(), 0, 4320, 11880, 2655},
        {frmExam.lblnote1.peek(), 1095, 1800, 8205, 255},
        {frmExam.lblnote2.peek(), 1080, 2280, 8205, 255},
        {frmExam.FraDragType1qus.peek(), 240, 2160, 11415, 3120},
        {frmExam.VscDragType1.peek(), 11160, 0, 255, 3120},
        {frmExam.FraDragType1Ans.peek(), 120, 5280, 11295, 1575},
        {frmExam.FrafillType1.peek(), 360, 2280, 11175, 4635},
        {frmExam.VScFillType1.peek(), 10920, 0, 255, 4635},
        {frmExam.FraFillType2.peek(), 120, 2160, 11295, 4815},
        {frmExam.VScFillType2.peek(), 11040, 0, 255, 4695},
        {frmExam.FraHSType.peek(), 120, 2160, 11295, 4815},
        {frmExam.VSchotspot.peek(), 11040, 0, 255, 4815},
        {frmExam.FraTreeviewType.peek(), 0, 2040, 11175, 4935},
        {frmExam.VSctreeview.peek(), 10920, 0, 255, 4935},
        {frmExam.frascnario.peek(), 240, 2160, 11295, 2775},
        {frmExam.VScTestletQus.peek(), 11040, 120, 255, 2640},
        {frmExam.HScTestletQus.peek(), 0, 2505, 11040, 255},
        {frmExam.fratestletqus.peek(), 120, 4920, 11295, 1815},
        {frmExam.VSctestletsubqus.peek(), 11040, 120, 255, 1695},
        {frmExam.framsiminst.peek(), 120, 2040, 4215, 2775},
        {frmExam.VScsiminst.peek(), 4080, 120, 135, 2655},
        {frmExam.Framsimactx.peek(), 4440, 2160, 7095, 2895},
        {frmExam.Command1.peek(), 5760, 2400, 1215, 375},
        {frmExam.framsimletqus.peek(), 120, 4950, 11295, 1935},
        {frmExam.VScsimletqus.peek(), 11040, 120, 255, 1815},
    }));
    EXPECT_EQ(frmExam.Command1->Caption(), "Ex&hibit");
    // The drop targets of a picture wait in two columns of six until a question places them.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        Label* target = frmExam.lblsetans(i);
        EXPECT_DOUBLE_EQ(target->Left(), i < 6 ? 120 : 840);
        EXPECT_DOUBLE_EQ(target->Top(), 240 + 360 * (i % 6));
        EXPECT_DOUBLE_EQ(target->Width(), 585);
        EXPECT_DOUBLE_EQ(target->Height(), 270);
    }
}

// Where a control stands in the window's inner area: in twips as the layout places it, and in
// pixels as it is drawn.
QRectF placedRect(const Control* c)
{
    double left = c->Left(), top = c->Top();
    for (const Control* in = c->Container(); in; in = in->Container()) {
        left += in->Left();
        top += in->Top();
    }
    return QRectF(left, top, c->Width(), c->Height());
}

QRectF drawnRect(const Control* c)
{
    const QWidget* w = c->widget();
    return QRectF(QPointF(w->mapTo(frmExam.clientArea(), QPoint(0, 0))), QSizeF(w->size()));
}

std::string rectText(const QRectF& r)
{
    return QStringLiteral("%1,%2 to %3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).toStdString();
}

// Twips scaled in single precision may miss a shared edge by a fraction of a twip.
constexpr double kTwipsSlack = 0.01;

bool liesInside(const QRectF& inner, const QRectF& outer, double slack)
{
    return inner.left() >= outer.left() - slack && inner.top() >= outer.top() - slack &&
           inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

bool overlap(const QRectF& a, const QRectF& b, double slack)
{
    return a.left() < b.right() - slack && b.left() < a.right() - slack && a.top() < b.bottom() - slack &&
           b.top() < a.bottom() - slack;
}

// What a candidate reads or uses lies wholly inside the window's inner area and inside its frame,
// and nothing covers it: the banner and the program's mark, the choice and drag-and-drop panels with their bars, the bars of the
// testlet and the fill-in panels, the simlet's Exhibit under its sub-question panel, the upper
// bar's buttons over the panels that start under them, the picture drag-and-drop question over
// its options, and the tree's "<<" and ">>" laid out under a question. On the screen the window
// was designed for and on a larger one (whose vertical scale, above 1.40, makes the tree's
// buttons taller than their spacing): as the layout places them at the load, maximised, restored
// and at the smallest size the window keeps, and not a pixel cut or covered as first drawn.
TEST_F(ExamWindowTest, WhatACandidateUsesLiesInsideTheWindowAndItsFrameUncovered)
{
    db.exec("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
            "VALUES (40, 'Place each protocol under its layer.', 'TW', 1, 'NA', 'NA');");
    db.exec("INSERT INTO NodeQus VALUES (40, 1, 0, 'TCP/IP layers');");
    db.exec("INSERT INTO NodeQus VALUES (40, 11, 1, 'Transport');");
    db.exec("INSERT INTO NodeAns VALUES (40, 5, 'TCP', 11);");
    addToTest({40});

    using Get = std::function<Control*()>;
    struct Inside {
        Get control;
        Get frame;  // null: the window itself
    };
    const std::vector<Inside> inside = {
        // the banner and the program's mark
        {[] { return frmExam.picexam.peek(); }, nullptr},
        {[] { return frmExam.Picture1.peek(); }, nullptr},
        // choice questions and the text drag-and-drop panels
        {[] { return frmExam.fraQuestion.peek(); }, nullptr},
        {[] { return frmExam.vsbQuestion.peek(); }, [] { return frmExam.fraQuestion.peek(); }},
        {[] { return frmExam.FramDragTyp.peek(); }, nullptr},
        {[] { return frmExam.VScdragdrop.peek(); }, [] { return frmExam.FramDragTyp.peek(); }},
        {[] { return frmExam.Fraselectans.peek(); }, nullptr},
        // the bars of the testlet and of the fill-in text
        {[] { return frmExam.frascnario.peek(); }, nullptr},
        {[] { return frmExam.VScTestletQus.peek(); }, [] { return frmExam.frascnario.peek(); }},
        {[] { return frmExam.HScTestletQus.peek(); }, [] { return frmExam.frascnario.peek(); }},
        {[] { return frmExam.fratestletqus.peek(); }, nullptr},
        {[] { return frmExam.FrafillType1.peek(); }, nullptr},
        {[] { return frmExam.VScFillType1.peek(); }, [] { return frmExam.FrafillType1.peek(); }},
        // the simlet
        {[] { return frmExam.framsiminst.peek(); }, nullptr},
        {[] { return frmExam.VScsiminst.peek(); }, [] { return frmExam.framsiminst.peek(); }},
        {[] { return frmExam.Framsimactx.peek(); }, nullptr},
        {[] { return frmExam.Command1.peek(); }, [] { return frmExam.Framsimactx.peek(); }},
        {[] { return frmExam.framsimletqus.peek(); }, nullptr},
        // the upper bar and the panels that start under it
        {[] { return frmExam.Frame2.peek(); }, nullptr},
        {[] { return frmExam.cmdReset.peek(); }, [] { return frmExam.Frame2.peek(); }},
        {[] { return frmExam.cmdFlash.peek(); }, [] { return frmExam.Frame2.peek(); }},
        {[] { return frmExam.cmdPauseTim.peek(); }, [] { return frmExam.Frame2.peek(); }},
        {[] { return frmExam.lblTime.peek(); }, [] { return frmExam.Frame2.peek(); }},
        {[] { return frmExam.FraTreeviewType.peek(); }, nullptr},
        // the picture drag-and-drop question and its options
        {[] { return frmExam.FraDragType1qus.peek(); }, nullptr},
        {[] { return frmExam.VscDragType1.peek(); }, [] { return frmExam.FraDragType1qus.peek(); }},
        {[] { return frmExam.FraDragType1Ans.peek(); }, nullptr},
        // the tree's buttons
        {[] { return frmExam.cmdtreeadd.peek(); }, [] { return frmExam.FraTreeviewType.peek(); }},
        {[] { return frmExam.cmdtreeremove.peek(); }, [] { return frmExam.FraTreeviewType.peek(); }},
        // the lower bar
        {[] { return frmExam.Frame1.peek(); }, nullptr},
        {[] { return frmExam.cmdEndExam.peek(); }, [] { return frmExam.Frame1.peek(); }},
        {[] { return frmExam.lblExamName.peek(); }, [] { return frmExam.Frame1.peek(); }},
    };
    const std::vector<std::pair<Get, Get>> apart = {
        {[] { return frmExam.VScTestletQus.peek(); }, [] { return frmExam.HScTestletQus.peek(); }},
        {[] { return frmExam.VScTestletQus.peek(); }, [] { return frmExam.fratestletqus.peek(); }},
        {[] { return frmExam.HScTestletQus.peek(); }, [] { return frmExam.fratestletqus.peek(); }},
        {[] { return frmExam.Command1.peek(); }, [] { return frmExam.framsimletqus.peek(); }},
        {[] { return frmExam.VScsiminst.peek(); }, [] { return frmExam.framsimletqus.peek(); }},
        {[] { return frmExam.cmdReset.peek(); }, [] { return frmExam.FramDragTyp.peek(); }},
        {[] { return frmExam.cmdReset.peek(); }, [] { return frmExam.FraTreeviewType.peek(); }},
        {[] { return frmExam.cmdReset.peek(); }, [] { return frmExam.framsiminst.peek(); }},
        {[] { return frmExam.cmdFlash.peek(); }, [] { return frmExam.FramDragTyp.peek(); }},
        {[] { return frmExam.cmdFlash.peek(); }, [] { return frmExam.FraTreeviewType.peek(); }},
        {[] { return frmExam.cmdFlash.peek(); }, [] { return frmExam.framsiminst.peek(); }},
        {[] { return frmExam.cmdPauseTim.peek(); }, [] { return frmExam.FramDragTyp.peek(); }},
        {[] { return frmExam.cmdPauseTim.peek(); }, [] { return frmExam.FraTreeviewType.peek(); }},
        {[] { return frmExam.cmdPauseTim.peek(); }, [] { return frmExam.framsiminst.peek(); }},
        {[] { return frmExam.FraDragType1qus.peek(); }, [] { return frmExam.FraDragType1Ans.peek(); }},
        {[] { return frmExam.cmdtreeadd.peek(); }, [] { return frmExam.cmdtreeremove.peek(); }},
    };

    // In twips (the layout) or in pixels (the drawing): the rectangle of a control and of the
    // window's inner area, and how far a shared edge may be missed.
    struct Measure {
        const char* unit;
        std::function<QRectF(const Control*)> rect;
        std::function<QRectF()> window;
        double slack;
    };
    const Measure twips{"twips", placedRect,
                        [] { return QRectF(0, 0, frmExam.ScaleWidth(), frmExam.ScaleHeight()); }, kTwipsSlack};
    const Measure pixels{"pixels", drawnRect,
                         [] {
                             return QRectF(0, 0, Screen::toPixelsX(frmExam.ScaleWidth()),
                                           Screen::toPixelsY(frmExam.ScaleHeight()));
                         },
                         0};
    auto check = [&](const char* when, const Measure& m) {
        SCOPED_TRACE(std::string(when) + ", in " + m.unit);
        const QRectF window = m.window();
        for (const Inside& row : inside) {
            Control* c = row.control();
            ASSERT_NE(c, nullptr);
            const QRectF at = m.rect(c);
            EXPECT_TRUE(liesInside(at, window, m.slack))
                << c->Name().toStdString() << " at " << rectText(at) << ", the window's inner area " << rectText(window);
            if (!row.frame)
                continue;
            Control* frame = row.frame();
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(liesInside(at, m.rect(frame), m.slack)) << c->Name().toStdString() << " at " << rectText(at)
                                                                << ", its frame " << frame->Name().toStdString()
                                                                << " at " << rectText(m.rect(frame));
        }
        for (const auto& [first, second] : apart) {
            Control* a = first();
            Control* b = second();
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(overlap(m.rect(a), m.rect(b), m.slack))
                << a->Name().toStdString() << " at " << rectText(m.rect(a)) << " and " << b->Name().toStdString()
                << " at " << rectText(m.rect(b));
        }
    };

    for (const QSize screen : {QSize(800, 600), QSize(1280, 1024)}) {
        SCOPED_TRACE(screen.width());
        Screen::setMetrics(15, 15, screen.width(), screen.height());
        Modresizeform::resetStoreForTests();
        open();
        ASSERT_EQ(frmExam.strQuestType, "TW");
        check("at the load", twips);
        check("at the load", pixels);
        frmExam.setWindowState(vbMaximized);
        check("maximised", twips);
        frmExam.setWindowState(vbNormal);
        check("restored", twips);
        frmExam.Move(0, 0, 12255, 8760);
        check("at its smallest size", twips);
        unloadAllWindows();
    }
}

// What a candidate could tell of the exam window's controls: where each stands (in twips and
// on screen), its font and whether it is shown; the order Tab walks the controls that take the
// focus; and the stacking of the controls inside each frame.
struct WindowSnapshot {
    std::map<QString, QString> controls;
    QStringList tabStops;
    std::map<QString, QStringList> stacking;
};

QString controlKey(const Control* c)
{
    return c->isArrayElement() ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
}

WindowSnapshot snapshotExamWindow()
{
    WindowSnapshot shot;
    std::map<const QWidget*, const Control*> byWidget;
    for (const Control* c : frmExam.controlsNoLoad()) {
        if (c->widget())
            byWidget[c->widget()] = c;
        if (!c->hasGeometry())
            continue;
        const Geometry g = geometryOf(*c);
        const QRect px = c->widget() ? c->widget()->geometry() : QRect();
        shot.controls[controlKey(c)] = QStringLiteral("%1 %2 %3 %4 | %5,%6 %7x%8 | %9 %10 %11 | %12")
                                           .arg(g.left)
                                           .arg(g.top)
                                           .arg(g.width)
                                           .arg(g.height)
                                           .arg(px.x())
                                           .arg(px.y())
                                           .arg(px.width())
                                           .arg(px.height())
                                           .arg(c->FontName())
                                           .arg(c->FontSize())
                                           .arg(c->FontBold())
                                           .arg(c->Visible());
    }
    auto nameOf = [&](const QWidget* w) {
        for (const QWidget* at = w; at; at = at->parentWidget())
            if (auto it = byWidget.find(at); it != byWidget.end())
                return at == w ? controlKey(it->second)
                               : QStringLiteral("%1 in %2").arg(w->metaObject()->className(), controlKey(it->second));
        return QString::fromLatin1(w->metaObject()->className());
    };
    QWidget* top = frmExam.window();
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus)
            shot.tabStops << nameOf(w);
    auto stackingIn = [&](const QWidget* parent) {
        QStringList children;
        for (const QObject* o : parent->children())
            if (o->isWidgetType() && byWidget.count(static_cast<const QWidget*>(o)))
                children << controlKey(byWidget[static_cast<const QWidget*>(o)]);
        return children;
    };
    shot.stacking["(the window)"] = stackingIn(frmExam.clientArea());
    for (const Control* c : frmExam.controlsNoLoad())
        if (c->kind() == ControlKind::Frame || c->kind() == ControlKind::PictureBox)
            shot.stacking[controlKey(c)] = stackingIn(c->widget());
    return shot;
}

// Each type's panel with its controls, the review tooltip, the legend of a graded test's colours
// and the buttons of the answer windows are designed the first time the window uses one of them.
// Designed then, in any order, before or after the window shows, while it is maximised, or on a
// later load of a window the layout already knows, they stand, scale after a maximise and a
// restore, stack and take their place in the tab order exactly as those designed at the load.
TEST_F(ExamWindowTest, APanelDesignedOnFirstUseStandsScalesAndTabsAsOneDesignedAtLoad)
{
    Screen::setMetrics(15, 15, 1024, 768);
    smallTest();
    // One control of each type's panel: touching it designs the panel.
    const std::vector<std::pair<QString, std::function<Control*()>>> panels = {
        {"lblnote1", [] { return frmExam.lblnote1.peek(); }},         // DT
        {"PicDragType1", [] { return frmExam.PicDragType1.peek(); }}, // DT1
        {"txtfillans", [] { return frmExam.txtfillans.peek(0); }},    // F1
        {"Picfilltype2", [] { return frmExam.Picfilltype2.peek(); }}, // F2
        {"Pichstype", [] { return frmExam.Pichstype.peek(); }},       // HS
        {"TvwQuestion", [] { return frmExam.TvwQuestion.peek(); }},   // TW
        {"txttestletqus", [] { return frmExam.txttestletqus.peek(); }}, // TL
        {"txtsimletqus", [] { return frmExam.txtsimletqus.peek(); }}, // SML
        {"revtooltip", [] { return frmExam.revtooltip.peek(); }},     // the review tooltip
        {"lblgreen", [] { return frmExam.lblgreen.peek(); }},         // the legend of a graded test
        {"cmdSimulator", [] { return frmExam.cmdSimulator.peek(); }}, // the answer windows' buttons
    };
    auto touch = [&](std::vector<int> order) {
        for (int k : order) {
            SCOPED_TRACE(panels[k].first.toStdString());
            ASSERT_NE(panels[k].second(), nullptr);
        }
    };
    auto maximiseAndRestore = [] {
        frmExam.setWindowState(vbMaximized);
        frmExam.setWindowState(vbNormal);
    };
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"after the show, a fill-in shown in between",
         [&] {
             open();
             touch({6, 8, 10, 2});
             // As the fill-in's display does: its panel over the rest and boxes loaded.
             frmExam.FrafillType1->widget()->raise();
             frmExam.txtfillans.Load(1);
             frmExam.txtfillans.Load(2);
             touch({0, 5, 9, 7, 1, 4, 3});
             maximiseAndRestore();
         }},
        {"while maximised",
         [&] {
             open();
             frmExam.setWindowState(vbMaximized);
             touch({10, 8, 7, 6, 5, 4, 3, 9, 2, 1, 0});
             frmExam.setWindowState(vbNormal);
         }},
        {"before the show",
         [&] {
             frmExam.Load();
             touch({3, 1, 9, 5, 7});
             frmExam.Show();
             touch({0, 2, 4, 6, 8, 10});
             maximiseAndRestore();
         }},
        {"on a second load of a window already laid out",
         [&] {
             open();
             maximiseAndRestore();
             unloadAllWindows();
             open();
             touch({4, 0, 10});
             // As the drag-and-drop display does: its panels over the rest.
             frmExam.FramDragTyp->widget()->raise();
             frmExam.Fraselectans->widget()->raise();
             touch({6, 2, 1, 3, 9, 5, 7, 8});
             maximiseAndRestore();
         }},
        {"on a load that opens maximised",
         [&] {
             gstrWinState = QStringLiteral("2");
             open();
             touch({5, 8, 6, 9, 7, 0, 1, 10, 2, 3, 4});
             frmExam.setWindowState(vbNormal);
         }},
    };
    struct AtLoad {
        explicit AtLoad(bool on) { frmExam.setPanelsDesignedAtLoad(on); }
        ~AtLoad() { frmExam.setPanelsDesignedAtLoad(false); }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowSnapshot late, atLoad;
        for (bool designedAtLoad : {false, true}) {
            AtLoad mode(designedAtLoad);
            Modresizeform::resetStoreForTests();
            gstrWinState.clear();
            if (!designedAtLoad) {
                // Nothing of the other types is designed by a load that shows a choice question.
                frmExam.Load();
                for (const auto& [name, control] : panels)
                    EXPECT_EQ(frmExam.findControl(name), nullptr) << name.toStdString();
                unloadAllWindows();
            }
            c.run();
            (designedAtLoad ? atLoad : late) = snapshotExamWindow();
            unloadAllWindows();
        }
        EXPECT_EQ(late.controls, atLoad.controls);
        EXPECT_EQ(late.tabStops, atLoad.tabStops);
        EXPECT_EQ(late.stacking, atLoad.stacking);
        EXPECT_GT(late.tabStops.size(), 20);
    }
}

}  // namespace
