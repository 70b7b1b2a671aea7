// The question panels' scroll bars as a keyboard candidate meets them: every bar a panel shows is
// a Tab stop after the panel's controls (a hidden or disabled one is passed over), and its keys
// move the panel exactly as the mouse on its arrows and track does, the long instructions of a
// simlet included.
#include "presenters/ScenarioFixture.h"
#include "support/ScrollBars.h"

#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <functional>

using namespace rt;

namespace {

// The routing table a simlet's scenario shows, longer than its instructions panel.
const QString kRoutes = QStringLiteral(
    "R3# show ip route\r\n"
    "C 10.0.0.0/30 is directly connected, Serial0/0\r\n"
    "C 10.0.0.4/30 is directly connected, Serial0/1\r\n"
    "O 10.1.0.0/16 [110/2] via 10.0.0.1\r\n"
    "O 10.2.0.0/16 [110/2] via 10.0.0.5\r\n"
    "O 10.3.0.0/16 [110/3] via 10.0.0.1\r\n"
    "O 10.4.0.0/16 [110/3] via 10.0.0.4\r\n"
    "O 10.5.0.0/16 [110/4] via 10.0.0.5\r\n"
    "O 10.5.1.0/24 [110/3] via 10.0.0.1\r\n"
    "S* 0.0.0.0/0 [1/0] via 10.0.0.6");

class PanelBarTest : public ScenarioTest {
protected:
    static constexpr int kLongChoice = 41;
    static constexpr int kLongSimlet = 50;
    static constexpr int kTextDrag = 60, kPictureDrag = 61, kTextFill = 62, kPictureFill = 63, kHotspot = 64,
                         kTree = 65;

    void SetUp() override
    {
        ScenarioTest::SetUp();
        std::vector<bank::Option> options;
        for (int i = 1; i <= 12; ++i)
            options.push_back({410 + i, QStringLiteral("Option %1: a route learned from a neighbour that is two hops "
                                                       "away and reached over the slower of the two links")
                                            .arg(i),
                               i == 12});
        bank::addChoice(db, kLongChoice, QStringLiteral("S"), QStringLiteral("Which route does R3 use?"), options);
        db.db().Execute(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                                       "VALUES (?, 'Simlet', 'SML', 1, 'NA', 'NA')"),
                        {kLongSimlet});
        db.db().Execute(QStringLiteral("INSERT INTO Simlet_Mqus VALUES (?, ?, 'hostname R3', 1)"), {kLongSimlet, kRoutes});
        db.exec(QStringLiteral("INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES "
                               "(50, 1, 'How does R3 forward packets to 10.5.1.1?', 'S');"
                               "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES "
                               "(50, 1, 1, 'via 10.0.0.1', 1), (50, 1, 2, 'via 10.0.0.5', 0);"));
    }

    // One question of each of the other panels' types, each small enough for its panel.
    void addOtherTypes()
    {
        writePicture(QStringLiteral("panel.png"), 300, 150);
        const QString blank(15, QLatin1Char('*'));
        auto question = [&](int qid, const char* type, const QString& text) {
            db.db().Execute(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                                           "VALUES (?, ?, ?, 1, 'NA', 'NA')"),
                            {qid, text, QString::fromLatin1(type)});
        };
        question(kTextDrag, "DT", QStringLiteral("The first message is ") + blank + QStringLiteral("."));
        db.exec(QStringLiteral("INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsRnd, "
                               "AnsSel) VALUES (60, 1, 'DISCOVER', 1, 1, 0, 0), (60, 2, 'OFFER', 1, 0, 0, 0);"));
        question(kPictureDrag, "DT1", QStringLiteral("Drag each unit to its layer."));
        db.exec(QStringLiteral(
            "INSERT INTO Type1ImagePath (QID, ImgPathType1) VALUES (61, 'pictures/panel.png');"
            "INSERT INTO coordinates VALUES (61, 'PictureBox', 1, 960, 1080, 2250, 4500);"
            "INSERT INTO coordinates VALUES (61, 'Label', 0, 0, 0, 300, 300);"
            "INSERT INTO coordinates VALUES (61, 'Label', 1, 240, 240, 300, 1200);"
            "INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) VALUES "
            "(61, 1, 'Frame', 1, 1, 0, 0), (61, 2, 'Packet', 1, 0, 0, 0);"));
        question(kTextFill, "F1", QStringLiteral("The device is a ") + blank + QStringLiteral(" at ") + blank + ".");
        db.exec(QStringLiteral("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES "
                               "(62, 1, 'router', 1), (62, 2, '10:30', 1);"));
        question(kPictureFill, "F2", QStringLiteral("Type the port of each service."));
        db.exec(QStringLiteral(
            "INSERT INTO Type1ImagePath (QID, ImgPathType1) VALUES (63, 'pictures/panel.png');"
            "INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES "
            "(63, 'PictureBox', 1, 0, 0, 2250, 4500), (63, 'TextBox', 1, 300, 300, 300, 1200),"
            "(63, 'TextBox', 1, 900, 300, 300, 1200);"
            "INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (63, 1, '80', 1), (63, 2, '443', 1);"));
        question(kHotspot, "HS", QStringLiteral("Click the serial port."));
        db.exec(QStringLiteral("INSERT INTO ImgCoord VALUES (64, 'PictureBox', 1320, 840, 4500, 2250, 'pictures/panel.png');"
                               "INSERT INTO ImgCoord VALUES (64, 'Image', 300, 300, 900, 900, 'NA');"));
        question(kTree, "TW", QStringLiteral("Place each protocol under its layer."));
        db.exec(QStringLiteral("INSERT INTO NodeQus VALUES (65, 1, 0, 'Layers'), (65, 10, 1, 'Transport');"
                               "INSERT INTO NodeAns VALUES (65, 1, 'TCP', 10), (65, 2, 'UDP', 10);"));
    }

    // The stops Tab walks through from Next until it is back there.
    static std::vector<QWidget*> tabCycle()
    {
        std::vector<QWidget*> out;
        QWidget* next = frmExam.cmdnext->widget();
        QWidget* at = tabFrom(next);
        for (int tabs = 0; tabs < 80 && at && at != next; ++tabs) {
            out.push_back(at);
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
        }
        return out;
    }
    // Tab from the stops before it until the bar has the focus.
    static void tabTo(ScrollBar* bar)
    {
        QWidget* at = tabFrom(frmExam.cmdPauseTim->widget());
        for (int tabs = 0; tabs < 40 && at != bar->widget(); ++tabs) {
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
        }
        ASSERT_EQ(at, bar->widget());
    }
    // Where every control of the bar's panel stands that the panel shows.
    static QStringList panelPlaces(const ScrollBar* bar)
    {
        QStringList out;
        for (Control* c : frmExam.controlsNoLoad()) {
            if (c == bar || !c->Visible() || !c->hasGeometry())
                continue;
            bool inside = false;
            for (const Control* in = c->Container(); in && !inside; in = in->Container())
                inside = in == bar->Container();
            if (inside)
                out << QStringLiteral("%1(%2) %3,%4").arg(c->Name()).arg(c->Index()).arg(c->Left()).arg(c->Top());
        }
        return out;
    }
    // The test of the window showing the question, and the bar it looks at.
    ScrollBar* openOn(int qid, Ctl<ScrollBar>& bar)
    {
        unloadAllWindows();
        db.exec(QStringLiteral("DELETE FROM QuestIds;"));
        open({qid, kChoice});
        return bar.operator->();
    }
    static bool click(ScrollBar* bar, QStyle::SubControl part)
    {
        return clickBarPart(static_cast<QScrollBar*>(bar->widget()), part);
    }
};

// Every bar a panel shows comes after the panel's controls in the Tab order, once; hidden or
// disabled, Tab passes it and the other stops stay as they were.
TEST_F(PanelBarTest, EveryShownBarTakesTheFocusAfterItsPanelsControls)
{
    addOtherTypes();
    struct Case {
        int qid;
        Ctl<ScrollBar>* bar;
        int panelStops;  // the stops of the bar's own panel that Tab reaches before it
    };
    const Case cases[] = {
        {kLongChoice, &frmExam.vsbQuestion, 1},      {kTextDrag, &frmExam.VScdragdrop, 0},
        {kPictureDrag, &frmExam.VscDragType1, 0},    {kTextFill, &frmExam.VScFillType1, 2},
        {kPictureFill, &frmExam.VScFillType2, 2},    {kHotspot, &frmExam.VSchotspot, 0},
        {kTree, &frmExam.VSctreeview, 4},            {kTestlet, &frmExam.VScTestletQus, 0},
        {kTestlet, &frmExam.HScTestletQus, 0},       {kTestlet, &frmExam.VSctestletsubqus, 5},
        {kLongSimlet, &frmExam.VScsiminst, 0},       {kLongSimlet, &frmExam.VScsimletqus, 3},
    };
    for (const Case& c : cases) {
        ScrollBar* bar = openOn(c.qid, *c.bar);
        SCOPED_TRACE(bar->Name().toStdString());
        ASSERT_TRUE(bar->Container()->isShowing());
        // As a question too long for its panel shows it.
        if (!bar->Visible()) {
            bar->setMax(2000);
            bar->setVisible(true);
        }
        const std::vector<QWidget*> cycle = tabCycle();
        ASSERT_NO_FATAL_FAILURE(expectBarAfterPanelStops(cycle, bar, c.panelStops));
        const auto at = std::find(cycle.begin(), cycle.end(), bar->widget());
        QWidget* after = at + 1 == cycle.end() ? frmExam.cmdnext->widget() : *(at + 1);
        EXPECT_EQ(tabFrom(after, true), bar->widget());

        std::vector<QWidget*> without = cycle;
        std::erase(without, bar->widget());
        bar->setVisible(false);
        EXPECT_EQ(tabCycle(), without) << "hidden";
        bar->setVisible(true);
        bar->setEnabled(false);
        EXPECT_EQ(tabCycle(), without) << "disabled";
        bar->setEnabled(true);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
    }
}

// The keys on a bar move its panel's controls to exactly where the mouse on its arrows and track
// puts them: Down and Up as the arrows, Page Down and Page Up as the track, End and Home as the
// track pressed until the bar stands at either end.
TEST_F(PanelBarTest, TheKeysMoveAPanelAsTheMouseDoes)
{
    writePicture(QStringLiteral("wide.png"), 1200, 300);
    QString scenario;
    for (int line = 1; line <= 30; ++line)
        scenario += QStringLiteral("Line %1 of the scenario.\r\n").arg(line);
    gconODBC->Execute(QStringLiteral("UPDATE Testlet_Scmqus SET ScenarioText = ?, Exp_Path = 'pictures/wide.png' "
                                     "WHERE Qid = 10"),
                      {scenario});
    struct Case {
        int qid;
        Ctl<ScrollBar>* bar;
    };
    const Case cases[] = {
        {kLongChoice, &frmExam.vsbQuestion},   {kTestlet, &frmExam.VScTestletQus},
        {kTestlet, &frmExam.HScTestletQus},    {kTestlet, &frmExam.VSctestletsubqus},
        {kLongSimlet, &frmExam.VScsiminst},    {kLongSimlet, &frmExam.VScsimletqus},
    };
    struct Step {
        Qt::Key key;
        QStyle::SubControl part;
    };
    const Step steps[] = {
        {Qt::Key_PageDown, QStyle::SC_ScrollBarAddPage}, {Qt::Key_PageDown, QStyle::SC_ScrollBarAddPage},
        {Qt::Key_Down, QStyle::SC_ScrollBarAddLine},     {Qt::Key_Right, QStyle::SC_ScrollBarAddLine},
        {Qt::Key_Up, QStyle::SC_ScrollBarSubLine},       {Qt::Key_PageUp, QStyle::SC_ScrollBarSubPage},
        {Qt::Key_End, QStyle::SC_ScrollBarAddPage},      {Qt::Key_Left, QStyle::SC_ScrollBarSubLine},
        {Qt::Key_Home, QStyle::SC_ScrollBarSubPage},
    };
    for (const Case& c : cases) {
        ScrollBar* bar = openOn(c.qid, *c.bar);
        SCOPED_TRACE(bar->Name().toStdString());
        ASSERT_TRUE(bar->isShowing());
        ASSERT_GT(bar->Max(), 2 * bar->LargeChange());
        ASSERT_NO_FATAL_FAILURE(tabTo(bar));
        std::vector<std::pair<int, QStringList>> byKeys, byMouse;
        for (const Step& s : steps) {
            QTest::keyClick(bar->widget(), s.key);
            ASSERT_EQ(QApplication::focusWidget(), bar->widget());
            byKeys.push_back({bar->Value(), panelPlaces(bar)});
        }
        EXPECT_EQ(bar->Value(), 0);
        EXPECT_EQ(byKeys[0].first, 360);
        EXPECT_EQ(byKeys[2].first, 1080);
        EXPECT_EQ(byKeys[6].first, bar->Max());
        EXPECT_NE(byKeys[0].second, byKeys[1].second);

        for (const Step& s : steps) {
            if (s.key != Qt::Key_End && s.key != Qt::Key_Home) {
                ASSERT_TRUE(click(bar, s.part));
            } else {
                // The track until the thumb stands at the end, then the arrow for the last twips.
                const bool down = s.key == Qt::Key_End;
                const int end = down ? bar->Max() : bar->Min();
                for (int clicks = 0; clicks < 400 && bar->Value() != end; ++clicks) {
                    if (!click(bar, s.part)) {
                        ASSERT_TRUE(click(bar, down ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine));
                    }
                }
            }
            byMouse.push_back({bar->Value(), panelPlaces(bar)});
        }
        EXPECT_EQ(byKeys, byMouse);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
    }
}

// A simlet whose routing table runs below its instructions panel: Tab reaches the panel's bar
// straight from the upper bar, and Page Down brings the table's last lines into view, under
// the panel's top edge.
TEST_F(PanelBarTest, TheKeyboardReadsASimletsInstructionsToTheirLastLine)
{
    open({kLongSimlet, kChoice});
    Label* text = frmExam.lblsiminstr(0);
    Frame* panel = frmExam.framsiminst.operator->();
    ASSERT_TRUE(text->Caption().endsWith(QStringLiteral("S* 0.0.0.0/0 [1/0] via 10.0.0.6")));
    ASSERT_GT(bottomOf(text), panel->Height());
    ScrollBar* bar = frmExam.VScsiminst.operator->();
    EXPECT_EQ(tabFrom(frmExam.cmdPauseTim->widget()), bar->widget());
    const double textTop = text->Top();

    int pages = 0;
    while (pages < 40 && bottomOf(text) > panel->Height()) {
        QTest::keyClick(bar->widget(), Qt::Key_PageDown);
        ++pages;
        EXPECT_EQ(bar->Value(), std::min(360 * pages, bar->Max()));
    }
    EXPECT_LE(bottomOf(text), panel->Height());
    EXPECT_GT(bottomOf(text), panel->Height() - bar->LargeChange());
    // The heading and the text went up together from where the display put them.
    EXPECT_DOUBLE_EQ(frmExam.lblsiminstr1->Top(), 240 - bar->Value());
    EXPECT_DOUBLE_EQ(text->Top(), textTop - bar->Value());
    // On screen the last line stands inside the panel.
    const QRect shown = text->widget()->geometry();
    EXPECT_LE(shown.bottom(), panel->widget()->height());
    EXPECT_GT(shown.bottom(), 0);

    QTest::keyClick(bar->widget(), Qt::Key_Home);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_DOUBLE_EQ(frmExam.lblsiminstr1->Top(), 240);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

// A graded test reviewed, read-only: a testlet's long scenario with a tall, wide picture, and a
// simlet's long instructions, are still read to their end by the keyboard and the mouse, while
// their texts stay disabled; scrolling stores nothing.
TEST_F(PanelBarTest, AReviewedScenarioIsReadToItsEndByKeyboardAndMouse)
{
    writePicture(QStringLiteral("tall.png"), 1200, 400);
    QString scenario;
    for (int line = 1; line <= 12; ++line)
        scenario += QStringLiteral("Line %1 of the scenario.\r\n").arg(line);
    gconODBC->Execute(QStringLiteral("UPDATE Testlet_Scmqus SET ScenarioText = ?, Exp_Path = 'pictures/tall.png' "
                                     "WHERE Qid = 10"),
                      {scenario});
    struct Case {
        bool savedResult;
        int qid;
        Ctl<ScrollBar>* bar;
        std::function<Control*()> lastShown;  // what the bar at its end brings into the panel
        std::function<Control*()> text;       // a text of the panel, disabled
    };
    auto picture = [] { return (Control*)frmExam.picscqus.operator->(); };
    auto scenarioText = [] { return (Control*)frmExam.lblscqu1(0); };
    auto instructions = [] { return (Control*)frmExam.lblsiminstr(0); };
    const Case cases[] = {
        {true, kTestlet, &frmExam.VScTestletQus, picture, scenarioText},
        {false, kTestlet, &frmExam.VScTestletQus, picture, scenarioText},
        {true, kTestlet, &frmExam.HScTestletQus, picture, scenarioText},
        {true, kLongSimlet, &frmExam.VScsiminst, instructions, instructions},
    };
    for (const Case& c : cases) {
        unloadAllWindows();
        db.exec(QStringLiteral("DELETE FROM QuestIds;"));
        addToTest({c.qid, kChoice});
        db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
        gblnSavedResRev = c.savedResult;
        gblnRevAfterGrade = !c.savedResult;
        frmExam.Load();
        frmExam.Show();
        if (!c.savedResult)
            frmExam.rev_incorrectques();
        ScrollBar* bar = c.bar->operator->();
        SCOPED_TRACE(bar->Name().toStdString() + (c.savedResult ? ", a saved result" : ", after grading"));
        const QString stored = answerState();
        const QWidget* panel = bar->Container()->widget();
        const QWidget* last = c.lastShown()->widget();
        const bool across = bar->kind() == ControlKind::HScrollBar;
        auto reached = [&] {
            const QRect r = last->geometry();
            return across ? r.right() < panel->width() : r.bottom() < panel->height();
        };
        ASSERT_TRUE(bar->isShowing());
        ASSERT_FALSE(reached()) << "the panel shows its end unscrolled";
        EXPECT_FALSE(c.text()->Enabled());
        EXPECT_TRUE(bar->Enabled());

        ASSERT_NO_FATAL_FAILURE(tabTo(bar));
        QTest::keyClick(bar->widget(), Qt::Key_PageDown);
        EXPECT_EQ(bar->Value(), 360);
        QTest::keyClick(bar->widget(), Qt::Key_End);
        EXPECT_EQ(bar->Value(), bar->Max());
        EXPECT_TRUE(reached()) << "at the end of the bar";
        QTest::keyClick(bar->widget(), Qt::Key_Home);
        EXPECT_EQ(bar->Value(), 0);
        ASSERT_TRUE(click(bar, QStyle::SC_ScrollBarAddLine));
        EXPECT_EQ(bar->Value(), 360);
        EXPECT_FALSE(c.text()->Enabled());
        EXPECT_EQ(answerState(), stored);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        unloadAllWindows();
        gblnSavedResRev = gblnRevAfterGrade = false;
    }
}

}  // namespace
