// Windows as single default instances: when they load, unload, show modally and take the
// activation, as the windows of the program rely on.
#include "runtime/Form.h"

#include "runtime/Help.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "support/AssistiveTool.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QPointer>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTimerEvent>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

// Events of every test window, in the order they happened.
QStringList& eventLog()
{
    static QStringList log;
    return log;
}

class FrmLife : public rt::Form {
public:
    explicit FrmLife(const QString& name = QStringLiteral("frmLife")) : rt::Form(name) {}

    rt::Ctl<rt::CommandButton> cmdGo{this};
    rt::Ctl<rt::Label> lblInfo{this};
    rt::ControlArray<rt::Label> lblItem{this};
    rt::Ctl<rt::Timer> tmrTick{this};

    // Public members and procedures of the window object: using them loads nothing.
    int cancelOnQueryUnload = 0;
    std::function<void()> onGo;
    std::function<void()> onTick;
    int answer() const { return 42; }
    int goPresses() const { return m_goPresses; }

protected:
    void createControls() override
    {
        setCaption(QStringLiteral("Life"));
        setDesignClientSize(4800, 3600);
        design(cmdGo, "cmdGo", nullptr, 120, 120, 1200, 375)->setCaption(QStringLiteral("&Go"));
        design(lblInfo, "lblInfo", nullptr, 120, 600, 3000, 255)->setCaption(QStringLiteral("design"));
        designElement(lblItem, "lblItem", 0, nullptr, 120, 1000, 3000, 255);
        timer(tmrTick, "tmrTick", 1000, true);
        cmdGo->Click = [this] { cmdGo_Click(); };
        tmrTick->TimerEvent = [this] {
            if (onTick)
                onTick();
        };
    }
    void Form_Initialize() override
    {
        // Window-private state starts afresh with every load.
        m_goPresses = 0;
        eventLog() << Name() + ":Initialize";
    }
    void Form_Load() override
    {
        eventLog() << Name() + ":Load";
        lblInfo->setCaption(QStringLiteral("loaded"));
    }
    void Form_Activate() override { eventLog() << Name() + ":Activate"; }
    void Form_QueryUnload(int& cancel, int unloadMode) override
    {
        eventLog() << Name() + ":QueryUnload " + QString::number(unloadMode);
        cancel = cancelOnQueryUnload;
    }
    void Form_Unload(int&) override { eventLog() << Name() + ":Unload"; }
    void Form_Resize() override { ++resizes; }

public:
    int resizes = 0;

private:
    void cmdGo_Click()
    {
        ++m_goPresses;
        if (onGo)
            onGo();
    }
    int m_goPresses = 0;
};

// A window with a menu bar of two menus; the captions are its own.
class FrmMenus : public rt::Form {
public:
    FrmMenus(const QString& name, QString first, QString second, bool withMenus = true)
        : rt::Form(name), m_first(std::move(first)), m_second(std::move(second)), m_withMenus(withMenus)
    {
    }

    rt::Ctl<rt::Menu> mnuFirst{this};
    rt::Ctl<rt::Menu> mnuFirstItem{this};
    rt::Ctl<rt::Menu> mnuSecond{this};
    rt::Ctl<rt::Label> lblInfo{this};
    int clicks = 0;

    QStringList barTexts() const
    {
        QStringList out;
        for (QAction* a : window()->menuBar()->actions())
            out << a->text();
        return out;
    }

protected:
    void createControls() override
    {
        setCaption(name());
        setDesignClientSize(4800, 3600);
        design(lblInfo, "lblInfo", nullptr, 120, 600, 3000, 255)->setCaption(name());
        if (!m_withMenus)
            return;
        auto* first = menu(mnuFirst, "mnuFirst", nullptr, m_first);
        menu(mnuFirstItem, "mnuFirstItem", first, QStringLiteral("&Item"))->Click = [this] { ++clicks; };
        menu(mnuSecond, "mnuSecond", nullptr, m_second)->setEnabled(false);
    }

private:
    QString name() const { return Name(); }
    QString m_first, m_second;
    bool m_withMenus;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eventLog().clear();
        rt::msgboxscript::begin();
        rt::modalscript::clear();
    }
    void TearDown() override
    {
        rt::modalscript::clear();
        rt::msgboxscript::end();
        rt::Timer::setManualTicks(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(FormTest, TouchingAControlOrBuiltInPropertyLoadsTheWindowButItsOwnMembersDoNot)
{
    struct Case {
        const char* what;
        std::function<void(FrmLife&)> touch;
        bool loads;
    };
    const std::vector<Case> cases = {
        {"a control", [](FrmLife& f) { (void)f.lblInfo->Caption(); }, true},
        {"an element of a control array", [](FrmLife& f) { (void)f.lblItem(0)->Caption(); }, true},
        {"Caption", [](FrmLife& f) { (void)f.Caption(); }, true},
        {"setting Caption", [](FrmLife& f) { f.setCaption("x"); }, true},
        {"WindowState", [](FrmLife& f) { (void)f.WindowState(); }, true},
        {"setting WindowState", [](FrmLife& f) { f.setWindowState(rt::vbMaximized); }, true},
        {"Width", [](FrmLife& f) { (void)f.Width(); }, true},
        {"a public procedure", [](FrmLife& f) { (void)f.answer(); }, false},
        {"a public member", [](FrmLife& f) { f.cancelOnQueryUnload = 0; }, false},
        {"its name", [](FrmLife& f) { (void)f.Name(); }, false},
        {"a peek at a control", [](FrmLife& f) { (void)f.lblInfo.peek(); }, false},
        {"Unload", [](FrmLife& f) { f.Unload(); }, false},
        {"the close box", [](FrmLife& f) { f.userClose(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eventLog().clear();
        FrmLife f;
        c.touch(f);
        EXPECT_EQ(f.isLoaded(), c.loads);
        EXPECT_EQ(eventLog(), c.loads ? QStringList({"frmLife:Initialize", "frmLife:Load"}) : QStringList());
    }
}

TEST_F(FormTest, TheLoadRunsAtTheMomentOfTheTouch)
{
    FrmLife f;
    eventLog() << "before";
    const QString caption = f.lblInfo->Caption();
    eventLog() << "after";
    EXPECT_EQ(caption, "loaded");
    EXPECT_EQ(eventLog(), QStringList({"before", "frmLife:Initialize", "frmLife:Load", "after"}));
}

TEST_F(FormTest, LoadingALoadedWindowDoesNothing)
{
    FrmLife f;
    f.Load();
    f.lblInfo->setCaption("changed");
    f.Load();
    rt::Form& asForm = f;
    asForm.Load();
    EXPECT_EQ(f.lblInfo->Caption(), "changed");
    EXPECT_EQ(eventLog(), QStringList({"frmLife:Initialize", "frmLife:Load"}));
}

TEST_F(FormTest, AReloadStartsAfresh)
{
    FrmLife f;
    f.Show();
    f.cmdGo->userClick();
    f.cmdGo->userClick();
    f.lblInfo->setCaption("changed");
    f.cmdGo->setCaption("&Stop");
    f.lblItem.Load(1);
    ASSERT_EQ(f.goPresses(), 2);
    rt::Control* oldButton = f.cmdGo.peek();

    ASSERT_TRUE(f.Unload());
    EXPECT_EQ(f.cmdGo.peek(), nullptr);
    EXPECT_EQ(f.goPresses(), 2);  // a public procedure of an unloaded window still answers

    EXPECT_EQ(f.cmdGo->Caption(), "&Go");
    EXPECT_NE(f.cmdGo.peek(), oldButton);
    EXPECT_EQ(f.lblInfo->Caption(), "loaded");
    EXPECT_EQ(f.goPresses(), 0);
    EXPECT_FALSE(f.lblItem.exists(1));
    EXPECT_EQ(f.lblItem.Count(), 1);
    EXPECT_EQ(f.Caption(), "Life");
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(eventLog().count("frmLife:Initialize"), 2);
}

TEST_F(FormTest, ControlsOutliveTheUnloadUntilTheEventLoopTurns)
{
    FrmLife f;
    f.Show();
    QPointer<rt::CommandButton> oldButton = f.cmdGo.peek();
    QPointer<QWidget> oldWidget = oldButton->widget();
    QPointer<QMainWindow> oldWindow = f.window();
    QString captionAfterUnload;
    bool loadedAfterUnload = true;
    f.onGo = [&] {
        rt::Unload(f);
        // The handler runs on after its window is gone, on the control it was raised for.
        loadedAfterUnload = f.isLoaded();
        captionAfterUnload = oldButton->Caption();
    };
    EXPECT_TRUE(f.cmdGo->userClick());
    EXPECT_FALSE(loadedAfterUnload);
    EXPECT_EQ(captionAfterUnload, "&Go");
    ASSERT_FALSE(oldButton.isNull());
    EXPECT_FALSE(oldWidget.isNull());

    // Touching the window again loads a new one beside the old one still waiting to go.
    EXPECT_EQ(f.lblInfo->Caption(), "loaded");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_NE(f.cmdGo.peek(), oldButton.data());
    EXPECT_NE(f.window(), oldWindow.data());

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldButton.isNull());
    EXPECT_TRUE(oldWidget.isNull());
    EXPECT_TRUE(oldWindow.isNull());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.cmdGo->Caption(), "&Go");
}

// Calls back on every paint event a widget gets.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* w, std::function<void()> onPaint) : m_onPaint(std::move(onPaint)) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            m_onPaint();
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

TEST_F(FormTest, AWindowThatGoesForAnotherIsTakenApartAfterTheOtherHasBeenPainted)
{
    for (const bool hiddenUnpainted : {false, true}) {
        SCOPED_TRACE(hiddenUnpainted ? "the new window hidden again unpainted" : "the new window painted");
        FrmLife first(QStringLiteral("frmFirst")), second(QStringLiteral("frmSecond"));
        first.Show();
        QCoreApplication::processEvents();
        QPointer<QMainWindow> firstWindow = first.window();
        QPointer<QWidget> firstButton = first.cmdGo->widget();
        QPointer<rt::CommandButton> firstControl = first.cmdGo.peek();
        first.onGo = [&] {
            second.Show();
            rt::Unload(first);
        };
        ASSERT_TRUE(first.cmdGo->userClick());
        int paints = 0;
        bool oldWindowStoodAtFirstPaint = false;
        PaintWatch watch(second.clientArea(), [&] {
            if (paints++ == 0)
                oldWindowStoodAtFirstPaint = !firstWindow.isNull();
        });

        // The deletion falls due, and waits: the new window has not been painted yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(firstWindow.isNull());
        EXPECT_FALSE(firstWindow->isVisible());
        EXPECT_FALSE(first.isLoaded());
        if (hiddenUnpainted)
            second.Hide();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(firstWindow.isNull());
        EXPECT_TRUE(firstButton.isNull());
        EXPECT_TRUE(firstControl.isNull());
        if (hiddenUnpainted) {
            EXPECT_EQ(paints, 0);
        } else {
            EXPECT_GT(paints, 0);
            EXPECT_TRUE(oldWindowStoodAtFirstPaint);
        }
        rt::Unload(second);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FormTest, WindowsWaitingToBeTakenApartGoWithAllTheWindows)
{
    FrmLife first(QStringLiteral("frmFirst")), second(QStringLiteral("frmSecond"));
    first.Show();
    QCoreApplication::processEvents();
    QPointer<QMainWindow> firstWindow = first.window();
    first.onGo = [&] {
        second.Show();
        rt::Unload(first);
    };
    ASSERT_TRUE(first.cmdGo->userClick());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(firstWindow.isNull());
    rt::Form::destroyAllWindows();
    EXPECT_TRUE(firstWindow.isNull());
    EXPECT_FALSE(second.isLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window goes with changes of its controls still waiting to be painted, and a new load of it
// shows on screen as the first one did.
TEST_F(FormTest, AWindowGoesWithRepaintsPendingAndTheNextLoadLooksTheSame)
{
    FrmLife f;
    f.Show();
    QCoreApplication::processEvents();
    const QImage first = f.window()->grab().toImage();
    QPointer<QMainWindow> oldWindow = f.window();
    QPointer<QWidget> oldLabel = f.lblInfo->widget();
    f.lblInfo->setCaption(QStringLiteral("changed"));
    f.lblItem.Load(1);
    f.lblItem(1)->setVisible(true);
    f.cmdGo->setEnabled(false);
    ASSERT_TRUE(f.Unload());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(oldWindow.isNull());
    EXPECT_TRUE(oldLabel.isNull());

    f.Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.window()->grab().toImage(), first);
}

// An unloaded window and every control in it leave the screen at once, before the event loop
// turns, and the next load is shown whole again.
TEST_F(FormTest, AnUnloadedWindowLeavesTheScreenWholeAtOnce)
{
    FrmLife f;
    f.Show();
    f.lblItem.Load(1);
    f.lblItem(1)->setVisible(true);
    QCoreApplication::processEvents();
    QPointer<QMainWindow> oldWindow = f.window();
    const std::vector<QPointer<QWidget>> shown{f.cmdGo->widget(), f.lblInfo->widget(), f.lblItem(1)->widget(),
                                               f.lblItem(0)->widget()};
    ASSERT_TRUE(f.Unload());
    EXPECT_FALSE(oldWindow->isVisible());
    for (const auto& w : shown) {
        ASSERT_FALSE(w.isNull());
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldWindow.isNull());
    for (const auto& w : shown)
        EXPECT_TRUE(w.isNull());

    f.Show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.window()->isVisible());
    EXPECT_TRUE(f.cmdGo->widget()->isVisible());
    EXPECT_TRUE(f.lblInfo->widget()->isVisible());
    EXPECT_EQ(f.lblInfo->Caption(), "loaded");
    f.Unload();
}

// Each window's menu bar holds its own menus, whichever window was loaded and unloaded
// before, and a window loaded again looks and works as it did the first time.
TEST_F(FormTest, EveryLoadShowsItsOwnMenusWhateverWindowWentBefore)
{
    FrmMenus a(QStringLiteral("frmA"), QStringLiteral("&File"), QStringLiteral("&Help"));
    FrmMenus b(QStringLiteral("frmB"), QStringLiteral("&Options"), QStringLiteral("&Window"));
    FrmMenus plain(QStringLiteral("frmPlain"), QString(), QString(), false);
    a.Show();
    QCoreApplication::processEvents();
    const QImage first = a.window()->grab().toImage();
    EXPECT_EQ(a.barTexts(), (QStringList{"&File", "&Help"}));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A click on an item unloads its own window from the item's handler.
        a.mnuFirstItem->Click = [&a] { rt::Unload(a); };
        a.mnuFirstItem->userClick();
        EXPECT_FALSE(a.isLoaded());
        b.Show();
        EXPECT_EQ(b.barTexts(), (QStringList{"&Options", "&Window"}));
        EXPECT_TRUE(b.window()->menuBar()->isVisibleTo(b.window()));
        EXPECT_FALSE(b.window()->menuBar()->actions().at(1)->isEnabled());
        ASSERT_TRUE(b.Unload());
        plain.Show();
        EXPECT_TRUE(plain.window()->menuBar()->isHidden());
        ASSERT_TRUE(plain.Unload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        a.Show();
        QCoreApplication::processEvents();
        EXPECT_EQ(a.barTexts(), (QStringList{"&File", "&Help"}));
        EXPECT_EQ(a.window()->grab().toImage(), first);
        QMenu* file = a.window()->menuBar()->actions().at(0)->menu();
        ASSERT_NE(file, nullptr);
        file->popup(QPoint(0, 0));
        ASSERT_EQ(file->actions().size(), 1);
        EXPECT_EQ(file->actions().at(0)->text(), "&Item");
        file->hide();
    }
    a.mnuFirstItem->Click = [&a] { ++a.clicks; };
    a.mnuFirstItem->userClick();
    EXPECT_EQ(a.clicks, 1);
    a.Unload();
}

TEST_F(FormTest, UnloadAsksQueryUnloadWithItsModeAndACancelKeepsTheWindow)
{
    struct Case {
        const char* what;
        std::function<bool(FrmLife&)> close;
        int cancel;
        const char* queryUnload;
        bool unloads;
    };
    const std::vector<Case> cases = {
        {"close box", [](FrmLife& f) { return f.userClose(); }, 0, "frmLife:QueryUnload 0", true},
        {"the window system's close", [](FrmLife& f) { f.window()->close(); return !f.isLoaded(); }, 0,
         "frmLife:QueryUnload 0", true},
        {"Unload by code", [](FrmLife& f) { return rt::Unload(f); }, 0, "frmLife:QueryUnload 1", true},
        {"close box, cancelled", [](FrmLife& f) { return f.userClose(); }, -1, "frmLife:QueryUnload 0", false},
        {"Unload by code, cancelled", [](FrmLife& f) { return f.Unload(); }, 1, "frmLife:QueryUnload 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrmLife f;
        f.Show();
        f.cancelOnQueryUnload = c.cancel;
        eventLog().clear();
        EXPECT_EQ(c.close(f), c.unloads);
        EXPECT_EQ(f.isLoaded(), !c.unloads);
        QStringList expected{QString::fromLatin1(c.queryUnload)};
        if (c.unloads)
            expected << "frmLife:Unload";
        EXPECT_EQ(eventLog(), expected);
        if (!c.unloads) {
            EXPECT_TRUE(f.Visible());
            EXPECT_EQ(f.lblInfo->Caption(), "loaded");
        }
    }
}

TEST_F(FormTest, AModalShowReturnsWhenTheWindowIsHiddenOrUnloaded)
{
    // A warning from the modal watchdog means a loop stayed open after its window went away.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        warnings << m;
    });
    rt::modalscript::setWatchdogMs(3000);

    struct Case {
        const char* what;
        bool byTimerTick;  // false: the scripted action right after the window shows
        bool unload;       // false: hide
    };
    for (const Case c : {Case{"script hides", false, false}, Case{"script unloads", false, true},
                         Case{"timer tick hides inside the modal loop", true, false},
                         Case{"timer tick unloads inside the modal loop", true, true}}) {
        SCOPED_TRACE(c.what);
        FrmLife owner(QStringLiteral("frmOwner"));
        FrmLife dlg(QStringLiteral("frmDialog"));
        owner.Show();
        auto close = [&dlg, unload = c.unload] {
            eventLog() << "closing";
            if (unload)
                dlg.Unload();
            else
                dlg.Hide();
        };
        if (c.byTimerTick) {
            dlg.onTick = close;
            QTimer::singleShot(0, [&dlg] { dlg.tmrTick->fire(); });
        } else {
            rt::modalscript::onNextModal([close](rt::Form&) { close(); });
        }
        eventLog().clear();
        dlg.Show(rt::vbModal);
        eventLog() << "returned";
        EXPECT_EQ(dlg.isLoaded(), !c.unload);
        EXPECT_FALSE(dlg.isModalShowing());
        EXPECT_FALSE(dlg.isLoaded() && dlg.Visible());
        QStringList expected{"frmDialog:Initialize", "frmDialog:Load", "frmDialog:Activate", "closing"};
        if (c.unload)
            expected << "frmDialog:QueryUnload 1" << "frmDialog:Unload";
        expected << "frmOwner:Activate" << "returned";
        EXPECT_EQ(eventLog(), expected);
        EXPECT_EQ(rt::modalscript::pending(), 0);
    }
    rt::modalscript::setWatchdogMs(5000);
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings.filter("watchdog"), QStringList());
}

TEST_F(FormTest, ActivateFiresOnShowAndAgainOnTheOwnerWhenAModalChildCloses)
{
    for (const bool unload : {true, false}) {
        SCOPED_TRACE(unload ? "child unloads" : "child hides");
        eventLog().clear();
        FrmLife owner(QStringLiteral("frmOwner"));
        FrmLife child(QStringLiteral("frmChild"));
        owner.Show();
        rt::modalscript::onNextModal([unload](rt::Form& f) {
            if (unload)
                f.Unload();
            else
                f.Hide();
        });
        child.Show(rt::vbModal);
        QCoreApplication::processEvents();
        QStringList expected{"frmOwner:Initialize", "frmOwner:Load", "frmOwner:Activate", "frmChild:Initialize",
                             "frmChild:Load", "frmChild:Activate"};
        if (unload)
            expected << "frmChild:QueryUnload 1" << "frmChild:Unload";
        expected << "frmOwner:Activate";
        EXPECT_EQ(eventLog(), expected);
        EXPECT_EQ(rt::Form::activeForm(), &owner);
    }
}

TEST_F(FormTest, AnUnloadedWindowsTimerTicksNoMore)
{
    FrmLife f;
    f.Show();
    int ticks = 0;
    f.onTick = [&] {
        ++ticks;
        f.lblInfo->setCaption("tick");  // a tick touches its window, as the countdown does
    };
    QPointer<QTimer> tick = f.tmrTick->findChild<QTimer*>();
    ASSERT_TRUE(tick && tick->isActive());
    f.Unload();
    // A tick that comes due before the controls are gone must not load the window again.
    ASSERT_FALSE(tick.isNull());
    EXPECT_FALSE(tick->isActive());
    QTimerEvent due(tick->timerId());
    QCoreApplication::sendEvent(tick.data(), &due);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(f.isLoaded());
}

// Width and Height are the window's outer size, frame and title bar included, and ScaleWidth
// and ScaleHeight its inner area; a window is never larger than the screen, so a window sized
// to the screen has its frame, title bar and close box on it.
TEST_F(FormTest, WidthAndHeightAreTheOuterSizeAndNeverExceedTheScreen)
{
    rt::Screen::setMetrics(15, 15, 800, 600);
    FrmLife f;
    f.Show();
    const double frameWidth = f.Width() - f.ScaleWidth(), frameHeight = f.Height() - f.ScaleHeight();
    EXPECT_GT(frameWidth, 0);
    EXPECT_GT(frameHeight, 0);
    struct Case {
        const char* what;
        std::function<void()> act;
        double width, height;  // outer, twips
        int resizes;
    };
    const std::vector<Case> cases = {
        {"a width that fits", [&] { f.setWidth(6000); }, 6000, 3600 + frameHeight, 1},
        {"the same width again", [&] { f.setWidth(6000); }, 6000, 3600 + frameHeight, 0},
        {"a height that fits", [&] { f.setHeight(5000); }, 6000, 5000, 1},
        {"wider than the screen", [&] { f.setWidth(20000); }, 12000, 5000, 1},
        {"wider still: no change, no Resize", [&] { f.setWidth(30000); }, 12000, 5000, 0},
        {"moved and sized past the screen both ways", [&] { f.Move(0, 0, 20000, 20000); }, 12000, 9000, 1},
        {"back to a size that fits", [&] { f.Move(300, 300, 7000, 4000); }, 7000, 4000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.resizes = 0;
        c.act();
        EXPECT_DOUBLE_EQ(f.Width(), c.width);
        EXPECT_DOUBLE_EQ(f.Height(), c.height);
        EXPECT_DOUBLE_EQ(f.ScaleWidth(), c.width - frameWidth);
        EXPECT_DOUBLE_EQ(f.ScaleHeight(), c.height - frameHeight);
        // The inner area on screen is ScaleWidth x ScaleHeight.
        EXPECT_EQ(f.clientArea()->width(), rt::Screen::toPixelsX(f.ScaleWidth()));
        EXPECT_EQ(f.clientArea()->height(), rt::Screen::toPixelsY(f.ScaleHeight()));
        EXPECT_EQ(f.resizes, c.resizes);
    }
    f.Unload();
    rt::Screen::resetToPrimaryScreen();
}

class FrmNoTaskbar : public rt::Form {
public:
    FrmNoTaskbar() : rt::Form(QStringLiteral("frmNoTaskbar")) {}

protected:
    void createControls() override
    {
        setDesignClientSize(3000, 2000);
        setShowInTaskbar(false);
    }
};

// A window designed not to show in the taskbar is a tool window, which window systems keep out
// of their taskbars; other windows are ordinary ones.
TEST_F(FormTest, AWindowKeptOutOfTheTaskbarIsAToolWindow)
{
    FrmNoTaskbar tool;
    FrmLife plain;
    tool.Show();
    plain.Show();
    EXPECT_EQ(tool.window()->windowType(), Qt::Tool);
    EXPECT_EQ(plain.window()->windowType(), Qt::Window);
    tool.Unload();
    plain.Unload();
}

// A window with control arrays loaded at run time between two buttons, as the question panels
// have them above the exam window's bottom bar.
class FrmTabs : public rt::Form {
public:
    FrmTabs() : rt::Form(QStringLiteral("frmTabs")) {}

    rt::Ctl<rt::CommandButton> cmdFirst{this};
    rt::ControlArray<rt::TextBox> txtBlank{this};
    rt::ControlArray<rt::CheckBox> chkItem{this};
    rt::ControlArray<rt::OptionButton> optItem{this};
    rt::Ctl<rt::CommandButton> cmdLast{this};

protected:
    void createControls() override
    {
        setDesignClientSize(6000, 4000);
        design(cmdFirst, "cmdFirst", nullptr, 120, 120, 1200, 375);
        // The text box template is an element in use; the other two are hidden templates.
        designElement(txtBlank, "txtBlank", 0, nullptr, 120, 600, 1200, 300);
        designElement(chkItem, "chkItem", 0, nullptr, 1500, 600, 255, 300)->setVisible(false);
        designElement(optItem, "optItem", 0, nullptr, 3000, 600, 255, 300)->setVisible(false);
        design(cmdLast, "cmdLast", nullptr, 120, 3000, 1200, 375);
    }
};

QWidget* pressTab(rt::Control* from, bool back)
{
    from->SetFocus();
    QTest::keyClick(from->widget(), back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return from->widget()->window()->focusWidget();
}

// Loads elements first..last of an array and shows them; the elements, from the template on.
template <class T>
std::vector<rt::Control*> loadShown(rt::ControlArray<T>& arr, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        arr.Load(i);
        arr(i)->setTop(600 + 400 * i);
        arr(i)->setVisible(true);
    }
    std::vector<rt::Control*> out;
    for (int i : arr.indexes())
        out.push_back(arr(i));
    return out;
}

template <class T>
void unloadRunTime(rt::ControlArray<T>& arr)
{
    for (int i : arr.indexes())
        if (i > 0)
            arr.Unload(i);
}

// Tab walks the elements of an array in the order they were loaded, each right after the one
// loaded before it and the first right after the template, then goes on to what follows the
// template; Shift+Tab walks back. Elements kept from an earlier load and loaded again do the same.
// Option buttons are one stop of the tab order, where their template stands, entered at the
// first while none is chosen; the arrow keys move among them.
TEST_F(FormTest, TabWalksTheElementsOfAnArrayInTheOrderTheyWereLoaded)
{
    FrmTabs f;
    f.Show();
    f.window()->activateWindow();
    QApplication::setActiveWindow(f.window());
    struct Case {
        const char* what;
        std::function<std::vector<rt::Control*>()> load;
        std::function<void()> unload;
        rt::Control* before;  // the control Shift+Tab reaches from the first element
        bool oneStop;
    };
    const Case cases[] = {
        {"text boxes", [&] { return loadShown(f.txtBlank, 1, 3); }, [&] { unloadRunTime(f.txtBlank); },
         f.cmdFirst.peek(), false},
        {"check boxes", [&] { return loadShown(f.chkItem, 1, 3); }, [&] { unloadRunTime(f.chkItem); },
         f.txtBlank(0), false},
        {"option buttons", [&] { return loadShown(f.optItem, 1, 3); }, [&] { unloadRunTime(f.optItem); },
         f.txtBlank(0), true},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::string(c.what) + (round ? " loaded again" : ""));
            std::vector<rt::Control*> elements = c.load();
            // A hidden template takes no focus: the walk starts at element 1.
            if (!elements.front()->Visible())
                elements.erase(elements.begin());
            if (c.oneStop) {
                for (rt::Control* e : elements) {
                    EXPECT_EQ(pressTab(e, false), f.cmdLast->widget()) << e->Index();
                    EXPECT_EQ(pressTab(f.cmdLast.peek(), true), elements.front()->widget()) << e->Index();
                    EXPECT_EQ(pressTab(e, true), c.before->widget()) << e->Index();
                }
                c.unload();
                continue;
            }
            for (std::size_t k = 0; k + 1 < elements.size(); ++k)
                EXPECT_EQ(pressTab(elements[k], false), elements[k + 1]->widget()) << k;
            EXPECT_EQ(pressTab(elements.back(), false), f.cmdLast->widget());
            for (std::size_t k = elements.size() - 1; k > 0; --k)
                EXPECT_EQ(pressTab(elements[k], true), elements[k - 1]->widget()) << k;
            EXPECT_EQ(pressTab(elements.front(), true), c.before->widget());
            c.unload();
        }
    }
    f.Unload();
}

// F1 in any window, whatever has the focus, opens the application's help file at its default
// page; without a help file set, it does nothing and says nothing.
TEST_F(FormTest, F1InAnyWindowOpensTheApplicationsHelpAtItsDefaultPage)
{
    const QString chm = QStringLiteral(TRIVANE_SOURCE_DIR "/data/help/Trivane.chm");
    if (!QFile::exists(chm))
        GTEST_SKIP() << "no help file in data/help";
    const QString home = rt::ChmFile::open(chm)->defaultTopic();
    ASSERT_FALSE(home.isEmpty());
    FrmLife life;
    FrmTabs tabs;
    auto pressF1 = [](rt::Form& form, QWidget* on) {
        form.window()->activateWindow();
        QApplication::setActiveWindow(form.window());
        on->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(on, Qt::Key_F1);
    };
    struct Case {
        const char* what;
        rt::Form* form;
        std::function<QWidget*()> focus;
    };
    const Case cases[] = {
        {"a button of one window", &life, [&] { return life.cmdGo->widget(); }},
        {"a text box of another", &tabs, [&] { return tabs.txtBlank(0)->widget(); }},
        {"no control: the window itself", &life, [&] { return life.window(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::help::reset();
        rt::help::setApplicationHelpFile(chm);
        c.form->Show();
        pressF1(*c.form, c.focus());
        ASSERT_NE(rt::help::window(), nullptr);
        EXPECT_TRUE(rt::help::window()->isVisible());
        EXPECT_EQ(rt::help::currentTopic(), home);
        // With no help file, nothing opens.
        rt::help::reset();
        rt::help::setApplicationHelpFile(QString());
        pressF1(*c.form, c.focus());
        EXPECT_EQ(rt::help::window(), nullptr);
        c.form->Unload();
    }
    EXPECT_TRUE(rt::msgboxscript::shown().empty());
    rt::help::reset();
}

// F1 in a modal window opens help above it, where it takes the keys at once, as the platform's
// help viewer belonged to the window it was called from; closing help gives the keys back to that
// window, where typing goes on; and help goes with the window when that window closes first.
TEST_F(FormTest, F1InAModalWindowOpensHelpAboveItAndClosingHelpGivesItBackTheKeys)
{
    const QString chm = QStringLiteral(TRIVANE_SOURCE_DIR "/data/help/Trivane.chm");
    if (!QFile::exists(chm))
        GTEST_SKIP() << "no help file in data/help";
    rt::help::reset();
    rt::help::setApplicationHelpFile(chm);
    for (const bool helpClosedFirst : {true, false}) {
        SCOPED_TRACE(helpClosedFirst ? "help closed, then the window" : "the window closed with help open");
        FrmLife owner(QStringLiteral("frmOwner"));
        FrmTabs dlg;
        owner.Show();
        QStringList seen;
        rt::modalscript::onNextModal([&](rt::Form&) {
            dlg.window()->activateWindow();
            QApplication::setActiveWindow(dlg.window());
            QWidget* box = dlg.txtBlank(0)->widget();
            box->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(box, QStringLiteral("ab"));
            QTest::keyClick(box, Qt::Key_F1);
            QWidget* help = rt::help::window();
            if (!help || !help->isVisible()) {
                seen << QStringLiteral("no help");
                dlg.Unload();
                return;
            }
            seen << QStringLiteral("help over its window %1").arg(help->parentWidget() == dlg.window());
            // Keys from the keyboard reach help, which the modal window does not hold back.
            QTreeWidget* contents = rt::help::contentsList();
            contents->setFocus(Qt::OtherFocusReason);
            QTreeWidgetItem* before = contents->currentItem();
            QTest::keyClick(help->windowHandle(), Qt::Key_Down);
            seen << QStringLiteral("help took Down %1").arg(contents->currentItem() != before);
            if (helpClosedFirst) {
                help->close();
                QCoreApplication::processEvents();
                seen << QStringLiteral("window active again %1").arg(QApplication::activeWindow() == dlg.window());
                QTest::keyClick(dlg.window()->windowHandle(), Qt::Key_C);
                seen << QStringLiteral("typed on: ") + dlg.txtBlank(0)->Text();
            }
            dlg.Unload();
            QCoreApplication::processEvents();
            seen << QStringLiteral("help shown after the window went %1").arg(help->isVisible());
        });
        dlg.Show(rt::vbModal);
        QStringList expected{"help over its window 1", "help took Down 1"};
        if (helpClosedFirst)
            expected << "window active again 1" << "typed on: abc";
        expected << "help shown after the window went 0";
        EXPECT_EQ(seen.join(u'|').toStdString(), expected.join(u'|').toStdString());
        owner.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(rt::msgboxscript::shown().empty());
    rt::help::reset();
    rt::help::setApplicationHelpFile(QString());
}

// A window with a default button, another button and a text box.
class FrmDefault : public rt::Form {
public:
    FrmDefault() : rt::Form(QStringLiteral("frmDefault")) {}
    rt::Ctl<rt::TextBox> txtName{this};
    rt::Ctl<rt::CommandButton> cmdOther{this};
    rt::Ctl<rt::CommandButton> cmdOK{this};
    QStringList pressed;

protected:
    void createControls() override
    {
        setDesignClientSize(4800, 3600);
        design(txtName, "txtName", nullptr, 120, 120, 2000, 300);
        auto* other = design(cmdOther, "cmdOther", nullptr, 120, 600, 1200, 375);
        other->setCaption(QStringLiteral("&Other"));
        other->Click = [this] { pressed << QStringLiteral("Other"); };
        auto* ok = design(cmdOK, "cmdOK", nullptr, 1500, 600, 1200, 375);
        ok->setCaption(QStringLiteral("OK"));
        ok->setDefault(true);
        ok->Click = [this] { pressed << QStringLiteral("OK"); };
    }
};

// Enter and the keypad's Enter press the command button that has the focus, in a window without
// a default button as in one with it; elsewhere in a window with a default button they press the
// default. Other keys on a button press nothing.
TEST_F(FormTest, EnterPressesTheFocusedButtonAndElsewhereTheDefault)
{
    FrmLife life;
    FrmDefault dlg;
    life.Show();
    dlg.Show();
    auto pressOn = [](rt::Form& form, rt::Control* c, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        form.window()->activateWindow();
        QApplication::setActiveWindow(form.window());
        c->SetFocus();
        QTest::keyClick(c->widget(), key, mods);
    };
    pressOn(life, life.cmdGo.operator->(), Qt::Key_Return);
    EXPECT_EQ(life.goPresses(), 1);
    pressOn(life, life.cmdGo.operator->(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(life.goPresses(), 2);
    pressOn(life, life.cmdGo.operator->(), Qt::Key_A);
    pressOn(life, life.cmdGo.operator->(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(life.goPresses(), 2);

    pressOn(dlg, dlg.cmdOther.operator->(), Qt::Key_Return);
    pressOn(dlg, dlg.cmdOther.operator->(), Qt::Key_Enter, Qt::KeypadModifier);
    pressOn(dlg, dlg.txtName.operator->(), Qt::Key_Return);
    pressOn(dlg, dlg.txtName.operator->(), Qt::Key_Enter, Qt::KeypadModifier);
    pressOn(dlg, dlg.cmdOK.operator->(), Qt::Key_Return);
    EXPECT_EQ(dlg.pressed, (QStringList{"Other", "Other", "OK", "OK", "OK"}));
    dlg.Unload();
    life.Unload();
}

// A window whose two controls are designed together the first time either is used.
class FrmLate : public rt::Form {
public:
    FrmLate() : rt::Form(QStringLiteral("frmLate"))
    {
        cmdLate.designLate(&group);
        txtLate.designLate(&group);
    }

    rt::Ctl<rt::CommandButton> cmdLate{this};
    rt::ControlArray<rt::TextBox> txtLate{this};
    rt::LateDesign group{[this] {
        ++designs;
        design(cmdLate, "cmdLate", nullptr, 120, 120, 1200, 375);
        designElement(txtLate, "txtLate", 0, nullptr, 120, 600, 1200, 300);
    }};
    int designs = 0;

protected:
    void createControls() override
    {
        setDesignClientSize(6000, 4000);
        group.arm();
    }
};

// Every way of reaching a control of a group designed late designs the whole group once per
// load, and only on the loaded window; asking whether it is designed designs nothing.
TEST_F(FormTest, AGroupDesignedLateIsDesignedByTheFirstUseOfAnyOfItsControls)
{
    struct Case {
        const char* use;
        std::function<bool(FrmLate&)> reach;  // true: the use found the control
    };
    const Case cases[] = {
        {"a control", [](FrmLate& f) { return f.cmdLate->Name() == "cmdLate"; }},
        {"a control, without loading", [](FrmLate& f) { return f.cmdLate.peek() != nullptr; }},
        {"an element", [](FrmLate& f) { return f.txtLate(0) != nullptr; }},
        {"an element, without loading", [](FrmLate& f) { return f.txtLate.peek(0) != nullptr; }},
        {"whether an element exists", [](FrmLate& f) { return f.txtLate.exists(0); }},
        {"the number of elements", [](FrmLate& f) { return f.txtLate.Count() == 1; }},
        {"the elements' indexes", [](FrmLate& f) { return f.txtLate.indexes() == std::vector<int>{0}; }},
        {"loading an element", [](FrmLate& f) {
             f.txtLate.Load(1);
             return f.txtLate.exists(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        FrmLate f;
        EXPECT_EQ(f.cmdLate.peek(), nullptr);
        EXPECT_EQ(f.designs, 0);
        f.Load();
        EXPECT_EQ(f.cmdLate.designed(), nullptr);
        EXPECT_EQ(f.findControl(QStringLiteral("txtLate")), nullptr);
        EXPECT_EQ(f.designs, 0);
        EXPECT_TRUE(c.reach(f));
        EXPECT_EQ(f.designs, 1);
        EXPECT_NE(f.cmdLate.designed(), nullptr);
        EXPECT_TRUE(f.cmdLate.peek() && f.txtLate.exists(0));
        EXPECT_EQ(f.designs, 1);
        // The next load designs the group again, on its first use.
        f.Unload();
        EXPECT_EQ(f.txtLate.peek(0), nullptr);
        f.Load();
        EXPECT_EQ(f.designs, 1);
        EXPECT_NE(f.txtLate.peek(0), nullptr);
        EXPECT_EQ(f.designs, 2);
        f.Unload();
    }
}

// A window with a control of each kind an assistive tool acts on: a button it presses, a check
// box and an option it toggles, a scroll bar whose value it sets and text boxes it types in: a
// line, a box of lines, a combo box's text and a rich text box.
class FrmActions : public rt::Form {
public:
    FrmActions() : rt::Form(QStringLiteral("frmActions")) {}

    rt::Ctl<rt::CommandButton> cmdGo{this};
    rt::Ctl<rt::CheckBox> chkMark{this};
    rt::Ctl<rt::OptionButton> optFirst{this};
    rt::Ctl<rt::OptionButton> optSecond{this};
    rt::Ctl<rt::ScrollBar> vsbPos{this};
    rt::Ctl<rt::TextBox> txtName{this};
    rt::Ctl<rt::TextBox> txtNotes{this};
    rt::Ctl<rt::ComboBox> cboUser{this};
    rt::Ctl<rt::RichTextBox> rtfMemo{this};
    rt::Ctl<rt::Timer> tmrTick{this};
    std::function<void()> onTick;

    // What the window shows, and what its controls hold for the program where that differs.
    QString state()
    {
        const auto checked = [](rt::Control* c) { return (int)static_cast<QAbstractButton*>(c->widget())->isChecked(); };
        return QStringLiteral("mark %1/%2, second option %3/%4, bar %5/%6, name '%7', notes '%8', user '%9', "
                              "memo '%10'")
            .arg(chkMark->Value())
            .arg(checked(&*chkMark))
            .arg((int)optSecond->Value())
            .arg(checked(&*optSecond))
            .arg(vsbPos->Value())
            .arg(static_cast<QScrollBar*>(vsbPos->widget())->value())
            .arg(txtName->Text(), txtNotes->Text(), cboUser->Text(), rtfMemo->Text());
    }

protected:
    void createControls() override
    {
        setDesignClientSize(7200, 4800);
        design(cmdGo, "cmdGo", nullptr, 120, 120, 1200, 375)->setCaption(QStringLiteral("&Go"));
        design(chkMark, "chkMark", nullptr, 120, 600, 2400, 300)->setCaption(QStringLiteral("&Mark"));
        design(optFirst, "optFirst", nullptr, 120, 1000, 2400, 300)->setCaption(QStringLiteral("First"));
        design(optSecond, "optSecond", nullptr, 120, 1400, 2400, 300)->setCaption(QStringLiteral("Second"));
        design(vsbPos, "vsbPos", nullptr, 6600, 120, 255, 3000, true)->setMax(10);
        design(txtName, "txtName", nullptr, 3000, 120, 2400, 375);
        design(txtNotes, "txtNotes", nullptr, 3000, 600, 2400, 1500, true);
        design(cboUser, "cboUser", nullptr, 3000, 2200, 2400, 375);
        design(rtfMemo, "rtfMemo", nullptr, 3000, 2700, 2400, 1500);
        timer(tmrTick, "tmrTick", 1000, false);
        const auto logs = [](const char* event) { return [event] { eventLog() << QString::fromLatin1(event); }; };
        cmdGo->Click = logs("cmdGo:Click");
        chkMark->Click = logs("chkMark:Click");
        optFirst->Click = logs("optFirst:Click");
        optSecond->Click = logs("optSecond:Click");
        vsbPos->Change = logs("vsbPos:Change");
        txtName->Change = logs("txtName:Change");
        txtNotes->Change = logs("txtNotes:Change");
        cboUser->Change = logs("cboUser:Change");
        rtfMemo->Change = logs("rtfMemo:Change");
        tmrTick->TimerEvent = [this] {
            if (onTick)
                onTick();
        };
    }
    void Form_Load() override { optFirst->setValue(true); }
};

QAccessibleInterface* accessibleOf(rt::Control* c) { return QAccessible::queryAccessibleInterface(c->widget()); }

// What a screen reader does to each control: activate the button, toggle the check box, choose
// the second option, set the bar's value, type into the text boxes, the combo box's among them.
void actAsAnAssistiveTool(FrmActions& f)
{
    QAccessibleInterface* go = accessibleOf(&*f.cmdGo);
    go->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    auto* button = static_cast<QAbstractButton*>(f.cmdGo->widget());
    // The press is shown first and lands once the button comes back up.
    EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }));
    accessibleOf(&*f.chkMark)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    accessibleOf(&*f.optSecond)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    accessibleOf(&*f.vsbPos)->valueInterface()->setCurrentValue(7);
    accessibleOf(&*f.txtName)->editableTextInterface()->insertText(0, QStringLiteral("Ann"));
    accessibleOf(&*f.txtNotes)->editableTextInterface()->insertText(0, QStringLiteral("late"));
    writeAsAssistiveTool(static_cast<QComboBox*>(f.cboUser->widget())->lineEdit(), QStringLiteral("Zed"));
    writeAsAssistiveTool(f.rtfMemo->widget(), QStringLiteral("Kept"));
}

TEST_F(FormTest, AWindowUnderAMessageBoxOrModalWindowRefusesWhatAnAssistiveToolDoesThere)
{
    const QString untouched =
        QStringLiteral("mark 0/0, second option 0/0, bar 0/0, name '', notes '', user '', memo ''");
    const QString acted =
        QStringLiteral("mark 1/1, second option 1/1, bar 7/7, name 'Ann', notes 'late', user 'Zed', memo 'Kept'");
    struct Case {
        const char* under;
        // Opens it, runs the action while it is open, and closes it.
        std::function<void(const std::function<void()>&)> whileOpen;
    };
    const std::vector<Case> cases = {
        {"a message box answered from a script",
         [](const std::function<void()>& action) {
             rt::msgboxscript::answerWith([action](const rt::ShownMessage&) {
                 action();
                 return (int)rt::vbOK;
             });
             rt::MsgBox(QStringLiteral("Wait"));
         }},
        {"a message box on screen",
         [](const std::function<void()>& action) {
             rt::msgboxscript::end();
             QTimer::singleShot(0, [action] {
                 action();
                 if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                     box->button(QMessageBox::Ok)->click();
             });
             EXPECT_EQ(rt::MsgBox(QStringLiteral("Wait")), rt::vbOK);
             rt::msgboxscript::begin();
         }},
        {"another window shown modally",
         [](const std::function<void()>& action) {
             FrmLife dialog(QStringLiteral("frmDialog"));
             rt::modalscript::onNextModal([action](rt::Form& d) {
                 // Inside its modal loop, where an assistive tool's requests come in.
                 QTimer::singleShot(0, [action, &d] {
                     action();
                     d.Unload();
                 });
             });
             dialog.Show(rt::vbModal);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.under);
        FrmActions f;
        f.Show();
        eventLog().clear();
        QString shownUnder;
        QStringList eventsUnder;
        c.whileOpen([&] {
            actAsAnAssistiveTool(f);
            shownUnder = f.state();
            eventsUnder = eventLog();
            // The program's own code goes on under it: a tick of the window's timer works on it.
            f.onTick = [&] {
                f.chkMark->setValue(rt::vbChecked);
                f.txtName->setText(QStringLiteral("Tick"));
            };
            f.tmrTick->setEnabled(true);
            f.tmrTick->fire();
        });
        EXPECT_EQ(shownUnder, untouched);
        EXPECT_EQ(eventsUnder.filter(QStringLiteral("frmActions")), QStringList());
        EXPECT_EQ(eventsUnder.filter(QRegularExpression(QStringLiteral("^(cmd|chk|opt|vsb|txt|cbo|rtf)"))),
                  QStringList());
        EXPECT_EQ(f.state(), QStringLiteral("mark 1/1, second option 0/0, bar 0/0, name 'Tick', notes '', user "
                                            "'', memo ''"));

        // With nothing over it, the window takes the same actions.
        f.chkMark->setValue(rt::vbUnchecked);
        f.txtName->setText(QString());
        eventLog().clear();
        actAsAnAssistiveTool(f);
        EXPECT_EQ(f.state(), acted);
        // Each of the tool's four writes of the combo box's and of the rich text box's text (a
        // replace, an insert, a delete and a text set whole) changes it once.
        const QStringList actedEvents{"cmdGo:Click",    "chkMark:Click",  "optSecond:Click", "vsbPos:Change",
                                      "txtName:Change", "txtNotes:Change", "cboUser:Change",  "cboUser:Change",
                                      "cboUser:Change", "cboUser:Change",  "rtfMemo:Change",  "rtfMemo:Change",
                                      "rtfMemo:Change", "rtfMemo:Change"};
        EXPECT_EQ(eventLog(), actedEvents);
        f.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Boxes a candidate reads but cannot type in: a locked line, a locked box of lines, a disabled
// line and a locked rich text box with a run set in bold and colour; beside them a line open to
// typing.
class FrmReadOnly : public rt::Form {
public:
    FrmReadOnly() : rt::Form(QStringLiteral("frmReadOnly")) {}

    rt::Ctl<rt::TextBox> txtLocked{this};
    rt::Ctl<rt::TextBox> txtLines{this};
    rt::Ctl<rt::TextBox> txtOff{this};
    rt::Ctl<rt::TextBox> txtOpen{this};
    rt::Ctl<rt::RichTextBox> rtfGuide{this};

    // Each run of the rich text box: its text, weight and colour.
    QString guideRuns()
    {
        QStringList out;
        const QTextDocument* doc = static_cast<QTextEdit*>(rtfGuide->widget())->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                out << QStringLiteral("%1[%2 %3]").arg(it.fragment().text()).arg(f.fontWeight()).arg(f.foreground().color().name());
            }
        return out.join(QLatin1Char('|'));
    }

protected:
    void createControls() override
    {
        setDesignClientSize(7200, 4800);
        const auto box = [&](rt::Ctl<rt::TextBox>& slot, const char* name, double top, bool lines, const char* text) {
            rt::TextBox* b = design(slot, name, nullptr, 120, top, 3000, lines ? 1000 : 375, lines);
            b->setText(QString::fromLatin1(text));
            b->Change = [name] { eventLog() << QStringLiteral("%1:Change").arg(QString::fromLatin1(name)); };
            return b;
        };
        box(txtLocked, "txtLocked", 120, false, "Default User")->setLocked(true);
        box(txtLines, "txtLines", 600, true, "1. Choose a mode.\r\n2. Press Next.")->setLocked(true);
        box(txtOff, "txtOff", 1800, false, "R1#")->setEnabled(false);
        box(txtOpen, "txtOpen", 2400, false, "typed");
        auto* guide = design(rtfGuide, "rtfGuide", nullptr, 3300, 120, 3600, 2000);
        guide->setLocked(true);
        guide->setText(QStringLiteral("Percentage\r\n0 10 20"));
        guide->formatRange(0, 10, true, 0x0000C0);
        guide->Change = [] { eventLog() << QStringLiteral("rtfGuide:Change"); };
    }
};

// A box that only shows its text keeps it whatever an assistive tool writes there (at-spi's
// SetTextContents among it), the runs of a rich text box their weight and colour, and raises no
// Change; a box open to typing takes the tool's text.
TEST_F(FormTest, ABoxTheCandidateCannotTypeInRefusesTextFromAnAssistiveTool)
{
    FrmReadOnly f;
    f.Show();
    const QString runs = f.guideRuns();
    ASSERT_TRUE(runs.contains(QStringLiteral("Percentage[700 #c00000]"))) << runs.toStdString();
    struct Case {
        rt::Control* box;
        std::function<QString()> text;
        QString shown;  // after the tool's writes
    };
    const Case cases[] = {
        {&*f.txtLocked, [&] { return f.txtLocked->Text(); }, QStringLiteral("Default User")},
        {&*f.txtLines, [&] { return f.txtLines->Text(); }, QStringLiteral("1. Choose a mode.\r\n2. Press Next.")},
        {&*f.txtOff, [&] { return f.txtOff->Text(); }, QStringLiteral("R1#")},
        {&*f.rtfGuide, [&] { return f.rtfGuide->Text(); }, QStringLiteral("Percentage\r\n0 10 20")},
        {&*f.txtOpen, [&] { return f.txtOpen->Text(); }, QStringLiteral("ATK9")},
    };
    eventLog().clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->Name().toStdString());
        writeAsAssistiveTool(c.box->widget(), QStringLiteral("ATK9"));
        EXPECT_EQ(c.text(), c.shown);
    }
    EXPECT_EQ(f.guideRuns(), runs);
    EXPECT_EQ(eventLog().filter(QRegularExpression(QStringLiteral("^(txtLocked|txtLines|txtOff|rtfGuide)"))),
              QStringList());
    EXPECT_FALSE(eventLog().filter(QStringLiteral("txtOpen:Change")).isEmpty());

    // The program's own text still goes in.
    f.txtLocked->setText(QStringLiteral("Zed"));
    f.rtfGuide->setText(QStringLiteral("Pass"));
    EXPECT_EQ(f.txtLocked->Text(), QStringLiteral("Zed"));
    EXPECT_EQ(f.rtfGuide->Text(), QStringLiteral("Pass"));
    f.Unload();
}

TEST_F(FormTest, AWindowGoesOnlyOnceTheMessageBoxOrModalWindowItOwnsHasClosed)
{
    struct Case {
        const char* what;
        bool boxOnScreen;           // false: a window shown modally
        bool openedByItsHandler;    // false: by another window's timer, over this one
    };
    for (const Case c : {Case{"its handler's message box", true, true},
                         Case{"a message box over it from another window's code", true, false},
                         Case{"a window its handler shows modally", false, true}}) {
        SCOPED_TRACE(c.what);
        if (c.boxOnScreen)
            rt::msgboxscript::end();
        FrmLife f, other(QStringLiteral("frmOther")), dialog(QStringLiteral("frmDialog"));
        f.Show();
        QCoreApplication::processEvents();
        QPointer<QMainWindow> window = f.window();
        QPointer<rt::CommandButton> button = f.cmdGo.peek();
        bool stoodWhileOpen = false, hiddenWhileOpen = false, handlerReturned = false;
        QString boxText;
        // While the box or window is open, the window's timer unloads it and the event loop turns.
        const auto unloadUnderIt = [&] {
            f.onTick = [&] { rt::Unload(f); };
            f.tmrTick->fire();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            stoodWhileOpen = !window.isNull() && !button.isNull();
            hiddenWhileOpen = window && !window->isVisible();
        };
        const auto open = [&] {
            if (!c.boxOnScreen) {
                rt::modalscript::onNextModal([&](rt::Form& d) {
                    QTimer::singleShot(0, [&] {
                        unloadUnderIt();
                        d.Unload();
                    });
                });
                dialog.Show(rt::vbModal);
                return;
            }
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->parentWidget(), window.data());
                unloadUnderIt();
                boxText = box->text();
                EXPECT_TRUE(box->isVisible());
                box->button(QMessageBox::Yes)->click();
            });
            EXPECT_EQ(rt::MsgBox(QStringLiteral("Sure?"), rt::vbYesNo), rt::vbYes);
        };
        if (c.openedByItsHandler) {
            f.onGo = [&] {
                open();
                handlerReturned = true;
            };
            EXPECT_TRUE(f.cmdGo->userClick());
        } else {
            other.onTick = open;
            other.tmrTick->fire();
            handlerReturned = true;
        }
        EXPECT_TRUE(stoodWhileOpen);
        EXPECT_TRUE(hiddenWhileOpen);
        EXPECT_TRUE(handlerReturned);
        if (c.boxOnScreen) {
            EXPECT_EQ(boxText, QStringLiteral("Sure?"));
        }
        EXPECT_FALSE(f.isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(button.isNull());
        rt::msgboxscript::begin();
    }
}

}  // namespace
