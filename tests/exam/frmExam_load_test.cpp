// The exam window as its load leaves it, on the screen it was designed for and on others, in
// Exam and Learn Mode, opened normal and opened maximised, loaded for the first time in the run
// and again: every control's place and size (as the window keeps them and as they are drawn),
// font, visibility and enabled state, the picture scales, the order Tab walks, the order the
// controls are stacked in, and the window's own size and place, after the load, after a panel
// designed late is shown, and through a maximise and a restore. The record was taken from the
// load that scaled the window, laid it out and resized it in separate passes: however the load
// gets there, it leaves the window as that one did. The sizes of controls that fit their text
// follow the fonts the setup installs (Liberation Sans and DejaVu Sans). A design changed on
// purpose takes a new record: TRIVANE_PRINT_EXAM_LOAD=1 prints what the test now sees.
#include "presenters/ScenarioFixture.h"
#include "runtime/PictureBox.h"
#include "runtime/Screen.h"
#include "shell/Module1State.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMainWindow>
#include <QTextStream>

using namespace rt;

namespace {

QString number(double v) { return QString::number(v, 'g', 10); }

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString keyOf(const Control& c)
{
    return c.isArrayElement() ? QStringLiteral("%1(%2)").arg(c.Name()).arg(c.Index()) : c.Name();
}

// The widgets of the window's controls, by the names the controls carry.
QHash<const QWidget*, QString> controlNames()
{
    QHash<const QWidget*, QString> names;
    for (const Control* c : frmExam.controlsNoLoad())
        if (c->widget())
            names.insert(c->widget(), keyOf(*c));
    return names;
}

QString widgetName(const QHash<const QWidget*, QString>& names, const QWidget* w)
{
    return names.value(w, QStringLiteral("<%1>").arg(QLatin1String(w->metaObject()->className())));
}

// Everything the record holds of the window as it stands, with every control the window may
// design when it first uses it designed now (the record was taken with all of them designed at
// the load); its controls in the order of their names.
QStringList windowRecord()
{
    for (Control* late : std::initializer_list<Control*>{frmExam.lblgreen.peek(), frmExam.cmdSimulator.peek()})
        EXPECT_NE(late, nullptr);
    QStringList out;
    out << QStringLiteral("window %1,%2 %3x%4 inner %5x%6 state %7 shown %8 client %9 kept state '%10'")
               .arg(number(frmExam.Left()), number(frmExam.Top()), number(frmExam.Width()), number(frmExam.Height()),
                    number(frmExam.ScaleWidth()), number(frmExam.ScaleHeight()))
               .arg(frmExam.WindowState())
               .arg(rectText(frmExam.window()->geometry()), rectText(frmExam.clientArea()->geometry()), gstrWinState);
    QStringList controls;
    for (const Control* c : frmExam.controlsNoLoad()) {
        const QWidget* w = c->widget();
        if (!w || !c->hasGeometry())
            continue;
        QString line = QStringLiteral("%1 kind %2 at %3,%4 %5x%6 drawn %7 %8 %9 font '%10' %11%12")
                           .arg(keyOf(*c))
                           .arg((int)c->kind())
                           .arg(number(c->Left()), number(c->Top()), number(c->Width()), number(c->Height()),
                                rectText(w->geometry()),
                                w->isVisibleTo(frmExam.window()) ? QStringLiteral("shown") : QStringLiteral("hidden"),
                                w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"))
                           .arg(c->FontName(), number(c->FontSize()), c->FontBold() ? QStringLiteral(" bold") : QString());
        line += QStringLiteral(" drawn in '%1' %2").arg(w->font().family(), number(w->font().pointSizeF()));
        if (c->kind() == ControlKind::PictureBox || c->kind() == ControlKind::Image) {
            const auto* p = static_cast<const PictureBox*>(c);
            line += QStringLiteral(" picture scale %1 %2").arg(number(p->pictureScaleX()), number(p->pictureScaleY()));
        }
        controls << line;
    }
    controls.sort();
    out << controls;
    const QHash<const QWidget*, QString> names = controlNames();
    QStringList tab;
    QWidget* top = frmExam.window();
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            tab << widgetName(names, w);
    out << QStringLiteral("tab order: ") + tab.join(QLatin1Char(' '));
    // The stacking order inside the client area and inside every control that holds others.
    std::vector<const QWidget*> holders{frmExam.clientArea()};
    for (const Control* c : frmExam.controlsNoLoad())
        if (c->widget())
            holders.push_back(c->widget());
    for (const QWidget* holder : holders) {
        QStringList order;
        for (const QObject* o : holder->children())
            if (const auto* w = qobject_cast<const QWidget*>(o); w && names.contains(w))
                order << names.value(w);
        if (!order.isEmpty())
            out << QStringLiteral("stacked in %1: %2")
                       .arg(holder == frmExam.clientArea() ? QStringLiteral("the window") : names.value(holder),
                            order.join(QLatin1Char(' ')));
    }
    return out;
}

QStringList recorded()
{
    QFile f(QStringLiteral(TRIVANE_SOURCE_DIR "/tests/exam/golden/exam_window_load.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("missing record")};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class ExamLoadTest : public ScenarioTest {
protected:
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The window opened as the mode window opens it: its caption set (which loads it), shown.
    void openExam(const std::vector<int>& qids)
    {
        db.exec(QStringLiteral("DELETE FROM QuestIds; DELETE FROM AnsIds;"));
        addToTest(qids);
        frmExam.setCaption(QStringLiteral(" Exam1"));
        frmExam.Show();
        settle();
    }
};

TEST_F(ExamLoadTest, EveryControlStandsWhereTheLoadHasAlwaysPutIt)
{
    struct Case {
        const char* name;
        int width, height;  // the screen, in pixels
        bool examMode;
        const char* keptState;  // the window state the last exam window left
    };
    const Case cases[] = {
        {"the screen of the design", 800, 600, true, ""},
        {"a screen taller than the design's proportions", 800, 800, true, ""},
        {"a larger screen", 1280, 1024, true, ""},
        {"Learn Mode on a larger screen", 1280, 1024, false, ""},
        {"opened maximised", 1024, 768, true, "2"},
    };
    QStringList out;
    for (const Case& c : cases) {
        Modresizeform::resetStoreForTests();
        Screen::setMetrics(15, 15, c.width, c.height);
        for (const char* load : {"first load of the run", "loaded again"}) {
            gblnExamMode = c.examMode;
            gstrExamName = QStringLiteral("Mock exam");
            gstrWinState = QLatin1String(c.keptState);
            openExam({kChoice, kTestlet, kSimletOfTwo});
            out << QStringLiteral("== %1, %2").arg(QLatin1String(c.name), QLatin1String(load));
            out << windowRecord();
            unloadAllWindows();
        }
        gblnExamMode = c.examMode;
        gstrWinState = QLatin1String(c.keptState);
        openExam({kChoice, kTestlet, kSimletOfTwo});
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        settle();
        out << QStringLiteral("== %1, a panel designed late on screen").arg(QLatin1String(c.name));
        out << windowRecord();
        frmExam.setWindowState(c.keptState == QLatin1String("2") ? vbNormal : vbMaximized);
        settle();
        out << QStringLiteral("== %1, then its state changed").arg(QLatin1String(c.name));
        out << windowRecord();
        frmExam.setWindowState(c.keptState == QLatin1String("2") ? vbMaximized : vbNormal);
        settle();
        out << QStringLiteral("== %1, then back").arg(QLatin1String(c.name));
        out << windowRecord();
        unloadAllWindows();
    }

    if (qEnvironmentVariableIsSet("TRIVANE_PRINT_EXAM_LOAD"))
        QTextStream(stdout) << out.join(QLatin1Char('\n')) << '\n';
    const QStringList want = recorded();
    ASSERT_EQ(out.size(), want.size()) << "lines recorded: " << want.size() << ", lines now: " << out.size();
    int differing = 0;
    for (qsizetype i = 0; i < out.size() && differing < 20; ++i)
        if (out[i] != want[i]) {
            ++differing;
            ADD_FAILURE() << "line " << i + 1 << "\n  recorded: " << want[i].toStdString()
                          << "\n  now:      " << out[i].toStdString();
        }
}

}  // namespace
