// Dragging controls by hand, driven by a scripted pointer: where the drag events go (the topmost
// enabled control under the pointer, or the window's own area), their states and places, the
// picture that follows the pointer, and what the dragged control sees meanwhile.
#include "runtime/DragDrop.h"

#include "runtime/Form.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <vector>

namespace {

// One record per drag event a handler of the form receives: where names the receiver, what holds
// the state or "drop", source is the dragged control's name, and x, y are the place the handler
// was given, which the tests compare with the place passed to pointer::moveTo.
struct Event {
    QString where;  // control name and index, or "form"
    QString what;   // "over 0/1/2" or "drop"
    QString source;
    double x = 0, y = 0;
};

// A form whose drop targets all log into events, while the counters record the mouse events that
// reach the source label and the automatic label, so the tests can read both the drag traffic and
// what the dragged control saw.
class FrmDragHost : public rt::Form {
public:
    FrmDragHost() : rt::Form(QStringLiteral("frmDragHost")) {}

    rt::Ctl<rt::Label> lblSource{this};
    rt::Ctl<rt::Label> lblLower{this};
    rt::Ctl<rt::Label> lblUpper{this};
    rt::Ctl<rt::Frame> fraBox{this};
    rt::Ctl<rt::Label> lblInBox{this};
    rt::ControlArray<rt::Label> lblSlot{this};
    rt::Ctl<rt::Label> lblAuto{this};

    std::vector<Event> events;
    int sourceMoves = 0, sourceDowns = 0, sourceUps = 0, autoDowns = 0;

    // A null control gives "none"; an element of a control array gets its index, so element 1 of
    // lblSlot reads "lblSlot(1)", the same text the array handlers below write.
    QString nameOf(rt::Control* c) const
    {
        if (!c)
            return QStringLiteral("none");
        return c->isArrayElement() ? c->Name() + QStringLiteral("(%1)").arg(c->Index()) : c->Name();
    }
    void noteOver(const QString& where, rt::Control* src, double x, double y, int state)
    {
        // The state goes into the text as a number; the first test's trail shows 0 on entering, 2
        // on moving within and 1 on leaving a control.
        events.push_back({where, QStringLiteral("over %1").arg(state), nameOf(src), x, y});
    }
    void noteDrop(const QString& where, rt::Control* src, double x, double y)
    {
        events.push_back({where, QStringLiteral("drop"), nameOf(src), x, y});
    }

protected:
    void createControls() override
    {
        // Places and sizes here are in the form's units, which rt::Screen::toPixelsX and toPixelsY
        // turn into pixels.
        setDesignClientSize(9000, 6000);
        auto* src = design(lblSource, "lblSource", nullptr, 300, 300, 1500, 300);
        src->setCaption(QStringLiteral("Drag me"));
        src->MouseDown = [this](int, int, double, double) { ++sourceDowns; };
        src->MouseUp = [this](int, int, double, double) { ++sourceUps; };
        // The way the windows start a drag: from a move with the left button held.
        src->MouseMove = [this](int button, int, double, double) {
            ++sourceMoves;
            if (button == rt::vbLeftButton)
                lblSource->Drag(rt::vbBeginDrag);
        };
        // Two labels at one place: the one designed later lies on top.
        design(lblLower, "lblLower", nullptr, 3000, 300, 1500, 600);
        // The same rectangle as lblLower; the routing test counts on this one lying above it.
        design(lblUpper, "lblUpper", nullptr, 3000, 300, 1500, 600);
        auto* box = design(fraBox, "fraBox", nullptr, 300, 1500, 3000, 1500);
        // Given box as its parent, so its place is measured inside the frame, and disabling the
        // frame also covers it.
        design(lblInBox, "lblInBox", box, 300, 300, 1200, 300);
        // Two elements at x 300 and 2300, y 3600, clear of every other control, so a move from one
        // to the other gives a clean leave and enter.
        for (int i = 0; i < 2; ++i)
            designElement(lblSlot, "lblSlot", i, nullptr, 300 + 2000 * i, 3600, 1500, 300);
        // Gets no MouseMove handler, so only setDragMode(vbAutomatic) makes it draggable; its
        // MouseDown count shows whether the press reached it.
        auto* automatic = design(lblAuto, "lblAuto", nullptr, 6000, 300, 1500, 300);
        automatic->MouseDown = [this](int, int, double, double) { ++autoDowns; };

        // The source label, lblAuto and lblSlot get no handlers here, so a drag over the source
        // raises nothing; c is captured by value so each handler logs its own control's name.
        for (rt::Control* c : std::initializer_list<rt::Control*>{lblLower.peek(), lblUpper.peek(), box, lblInBox.peek()}) {
            c->DragOver = [this, c](rt::Control* s, double x, double y, int st) { noteOver(c->Name(), s, x, y, st); };
            c->DragDrop = [this, c](rt::Control* s, double x, double y) { noteDrop(c->Name(), s, x, y); };
        }
        // Array handlers receive the element's index first and log it in the same form nameOf
        // uses.
        lblSlot.DragOver = [this](int i, rt::Control* s, double x, double y, int st) {
            noteOver(QStringLiteral("lblSlot(%1)").arg(i), s, x, y, st);
        };
        lblSlot.DragDrop = [this](int i, rt::Control* s, double x, double y) {
            noteDrop(QStringLiteral("lblSlot(%1)").arg(i), s, x, y);
        };
    }
    // These catch drags over the window's own area, where no enabled control lies under the
    // pointer.
    void Form_DragOver(rt::Control* s, double x, double y, int st) override { noteOver(QStringLiteral("form"), s, x, y, st); }
    void Form_DragDrop(rt::Control* s, double x, double y) override { noteDrop(QStringLiteral("form"), s, x, y); }
};

class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Started before Show, so message boxes raised during the test are collected; the
        // handler-error test counts them with shown().
        rt::msgboxscript::begin();
        frm.Show();
    }
    void TearDown() override
    {
        // The scripted pointer is reset before the form goes, so no held button or drag outlives
        // the test; posted deferred deletions are then run so widgets queued with deleteLater are
        // gone before the next test.
        rt::pointer::reset();
        frm.Unload();
        rt::msgboxscript::end();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Takes the source label and starts its drag with a first move on it.
    void pickUpSource()
    {
        // The press comes first so the move arrives with the left button held; the drag begins at
        // the move's place, (300, 60), which the outline test uses as the grip point.
        rt::pointer::press(*frm.lblSource, 150, 60);
        rt::pointer::moveTo(*frm.lblSource, 300, 60);
        ASSERT_TRUE(rt::DragManager::dragging());
    }
    // Keeps only receiver and state or drop, leaving places and sources to the checks that need
    // them.
    QStringList trail() const
    {
        QStringList out;
        for (const Event& e : frm.events)
            out << e.where + QLatin1Char(' ') + e.what;
        return out;
    }
    FrmDragHost frm;
};

TEST_F(DragDropTest, MovesRaiseEnterOverAndLeaveAndTheReleaseDropsWhereThePointerIs)
{
    pickUpSource();
    EXPECT_EQ(rt::DragManager::source(), frm.lblSource.peek());
    // Entering element 0 gives state 0, moving within it gives state 2 at (600, 90), and going to
    // element 1 first gives element 0 a leave and then element 1 an enter.
    rt::pointer::moveTo(*frm.lblSlot(0), 150, 45);
    rt::pointer::moveTo(*frm.lblSlot(0), 600, 90);
    rt::pointer::moveTo(*frm.lblSlot(1), 300, 150);
    rt::pointer::release();

    // The source itself has no drag handlers: the move that started the drag raised nothing.
    EXPECT_EQ(trail(), (QStringList{"lblSlot(0) over 0", "lblSlot(0) over 2", "lblSlot(0) over 1", "lblSlot(1) over 0",
                                    "lblSlot(1) drop"}));
    EXPECT_FALSE(rt::DragManager::dragging());
    // The second event is the state-2 move, the one that carries the place (600, 90).
    const Event& over = frm.events[1];
    EXPECT_NEAR(over.x, 600, 15);
    EXPECT_NEAR(over.y, 90, 15);
    EXPECT_EQ(over.source, "lblSource");
    const Event& drop = frm.events.back();
    EXPECT_NEAR(drop.x, 300, 15);
    EXPECT_NEAR(drop.y, 150, 15);
    EXPECT_EQ(drop.source, "lblSource");
}

TEST_F(DragDropTest, EventsGoToTheTopmostEnabledControlUnderThePointer)
{
    // arrange alters the form before the drag, at picks the control whose coordinates the pointer
    // is moved to, and takes is the receiver expected to log the enter and the drop.
    struct Case {
        const char* name;
        std::function<void(FrmDragHost&)> arrange;
        std::function<rt::Control&(FrmDragHost&)> at;
        const char* takes;
    };
    const std::vector<Case> cases = {
        {"the later of two overlapping labels", [](FrmDragHost&) {},
         [](FrmDragHost& f) -> rt::Control& { return *f.lblUpper; }, "lblUpper"},
        {"the lower one brought to the front",
         [](FrmDragHost& f) { f.lblLower->widget()->raise(); },
         [](FrmDragHost& f) -> rt::Control& { return *f.lblUpper; }, "lblLower"},
        {"a label inside a frame", [](FrmDragHost&) {},
         [](FrmDragHost& f) -> rt::Control& { return *f.lblInBox; }, "lblInBox"},
        {"a disabled label hands the drop to its frame",
         [](FrmDragHost& f) { f.lblInBox->setEnabled(false); },
         [](FrmDragHost& f) -> rt::Control& { return *f.lblInBox; }, "fraBox"},
        {"a disabled frame hands it to the window",
         [](FrmDragHost& f) { f.fraBox->setEnabled(false); },
         [](FrmDragHost& f) -> rt::Control& { return *f.lblInBox; }, "form"},
        {"a hidden label lets the one under it take it",
         [](FrmDragHost& f) { f.lblUpper->setVisible(false); },
         [](FrmDragHost& f) -> rt::Control& { return *f.lblLower; }, "lblLower"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The form is unloaded and shown again so each case starts from the designed layout, not
        // from the raise, disable or hide of the case before.
        frm.Unload();
        frm.Show();
        c.arrange(frm);
        pickUpSource();
        // Cleared after the pick-up so the trail holds only the single move and the release.
        frm.events.clear();
        rt::pointer::moveTo(c.at(frm), 100, 100);
        rt::pointer::release();
        EXPECT_EQ(trail(), (QStringList{QString::fromLatin1(c.takes) + " over 0", QString::fromLatin1(c.takes) + " drop"}));
    }
}

TEST_F(DragDropTest, WhileDraggingTheSourceSeesNoMouseEventsOfItsOwn)
{
    pickUpSource();
    EXPECT_EQ(frm.sourceDowns, 1);
    EXPECT_EQ(frm.sourceMoves, 1);
    // Neither this move over the source nor the release below reaches the source's handlers, so
    // the counts stay at one move and no up.
    rt::pointer::moveTo(*frm.lblSource, 400, 100);
    rt::pointer::moveTo(*frm.lblSlot(0), 100, 100);
    rt::pointer::release();
    EXPECT_EQ(frm.sourceMoves, 1);
    EXPECT_EQ(frm.sourceUps, 0);
    // Once the drag is over the label's events come again.
    rt::pointer::moveTo(*frm.lblSource, 100, 100);
    EXPECT_EQ(frm.sourceMoves, 2);
    EXPECT_FALSE(rt::DragManager::dragging());
}

TEST_F(DragDropTest, CodeEndsTheDragWithADropOrCancelsItWithALeave)
{
    // Drag(vbEndDrag) drops on whatever lies under the pointer and ends the drag, so the later
    // release adds no second drop.
    pickUpSource();
    rt::pointer::moveTo(*frm.lblSlot(1), 200, 100);
    frm.events.clear();
    frm.lblSource->Drag(rt::vbEndDrag);
    EXPECT_EQ(trail(), QStringList{"lblSlot(1) drop"});
    EXPECT_FALSE(rt::DragManager::dragging());
    rt::pointer::release();
    EXPECT_EQ(trail(), QStringList{"lblSlot(1) drop"});

    pickUpSource();
    rt::pointer::moveTo(*frm.lblSlot(0), 200, 100);
    frm.events.clear();
    // Cancelling raises only a leave on the control under the pointer, with no drop, and the
    // release after it adds nothing.
    frm.lblSource->Drag(rt::vbDragCancel);
    rt::pointer::release();
    EXPECT_EQ(trail(), QStringList{"lblSlot(0) over 1"});
}

TEST_F(DragDropTest, ADisabledOrHiddenControlStartsNoDrag)
{
    // Each state is restored before the next check, so each call tests one condition alone.
    frm.lblSource->setEnabled(false);
    frm.lblSource->Drag(rt::vbBeginDrag);
    EXPECT_FALSE(rt::DragManager::dragging());
    frm.lblSource->setEnabled(true);
    frm.lblSource->setVisible(false);
    frm.lblSource->Drag(rt::vbBeginDrag);
    EXPECT_FALSE(rt::DragManager::dragging());
}

TEST_F(DragDropTest, TheDragIconIsThePointerWhileTheDragLasts)
{
    // The standard icon turns into a 32 by 32 override cursor while the drag lasts and is removed
    // when the release ends it.
    frm.lblSource->setDragIcon(rt::DragManager::standardIcon());
    pickUpSource();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->pixmap().size(), QSize(32, 32));
    rt::pointer::moveTo(*frm.lblSlot(0), 100, 100);
    rt::pointer::release();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DragDropTest, WithoutAnIconTheOutlineFollowsThePointer)
{
    // The outline is found among top-level widgets by its object name, counted only while it is
    // visible.
    auto outline = [] () -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("dragOutline") && w->isVisible())
                return w;
        return nullptr;
    };
    pickUpSource();
    QWidget* shown = outline();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->size(), frm.lblSource->widget()->size());
    rt::pointer::moveTo(*frm.lblSlot(1), 500, 100);
    // The pointer keeps its place on the outline: where it was on the label when the drag began.
    auto px = [](double x, double y) { return QPoint(rt::Screen::toPixelsX(x), rt::Screen::toPixelsY(y)); };
    const QPoint pointer = frm.lblSlot(1)->widget()->mapToGlobal(px(500, 100));
    // The pointer at (500, 100) on element 1, less the grip point (300, 60) from the pick-up,
    // gives the outline's corner in screen pixels.
    EXPECT_EQ(shown->pos(), pointer - px(300, 60));
    rt::pointer::release();
    EXPECT_EQ(outline(), nullptr);
}

TEST_F(DragDropTest, AutomaticModeStartsTheDragWithThePress)
{
    frm.lblAuto->setDragMode(rt::vbAutomatic);
    // In automatic mode the press alone starts the drag, and the label's MouseDown is not raised.
    rt::pointer::press(*frm.lblAuto, 100, 100);
    EXPECT_TRUE(rt::DragManager::dragging());
    EXPECT_EQ(frm.autoDowns, 0);
    rt::pointer::moveTo(*frm.lblUpper, 100, 100);
    rt::pointer::release();
    EXPECT_EQ(trail(), (QStringList{"lblUpper over 0", "lblUpper drop"}));
    EXPECT_EQ(frm.events.back().source, "lblAuto");
}

TEST_F(DragDropTest, AHandlerErrorIsReportedAndTheDragGoesOn)
{
    // Replaces the logging handler, so events on either slot no longer reach the trail; each
    // DragOver on a slot now fails.
    frm.lblSlot.DragOver = [](int, rt::Control*, double, double, int) {
        throw rt::RtError(5, QStringLiteral("Invalid procedure call or argument"));
    };
    pickUpSource();
    rt::pointer::moveTo(*frm.lblSlot(0), 100, 100);
    // The error is shown once as a message box and the drag is still running, so the next move and
    // the release still reach lblUpper.
    EXPECT_EQ(rt::msgboxscript::shown().size(), 1u);
    EXPECT_TRUE(rt::DragManager::dragging());
    rt::pointer::moveTo(*frm.lblUpper, 100, 100);
    rt::pointer::release();
    EXPECT_EQ(frm.events.back().where, "lblUpper");
    EXPECT_EQ(frm.events.back().what, "drop");
}

}  // namespace
