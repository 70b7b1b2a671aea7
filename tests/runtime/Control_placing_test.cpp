// The placing held back while a layout runs (PlaceOnce): a control taken off its window inside
// one is not shown again at its end, a modal loop inside one places at once what happens behind
// or inside it, a control that fails as it is shown leaves the rest to be shown, and a control
// given the focus is shown with the containers it stands in.
#include "runtime/Control.h"

#include "runtime/Form.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

using namespace rt;

namespace {

// A control whose showing of what it held back fails as often as it is told to.
class FailingControl : public Control {
public:
    FailingControl(Form* f, const QString& name, Control* container) : Control(f, name, container)
    {
        attachWidget(new QWidget);
    }
    ControlKind kind() const override { return ControlKind::Custom; }
    Control* cloneElement(int) const override { return nullptr; }
    int failures = 0;

protected:
    void showHeld(unsigned what) override
    {
        if (failures > 0) {
            --failures;
            throw RtError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
        }
        Control::showHeld(what);
    }
};

// Two frames one inside the other, hidden, with a box in the inner one; two labels, a failing
// control between them, two arrays and a timer.
class FrmPlacing : public Form {
public:
    FrmPlacing() : Form(QStringLiteral("frmPlacing")) {}

    Ctl<Frame> fraOuter{this};
    Ctl<Frame> fraInner{this};
    Ctl<TextBox> txtIn{this};
    Ctl<Label> lblA{this};
    Ctl<FailingControl> ctlFails{this};
    Ctl<Label> lblB{this};
    ControlArray<Label> lblLine{this};
    ControlArray<TextBox> txtBlank{this};
    Ctl<Timer> tmrTick{this};
    std::function<void()> onTick;

protected:
    void createControls() override
    {
        setDesignClientSize(9000, 6000);
        design(fraOuter, "fraOuter", nullptr, 120, 120, 5000, 3000)->setVisible(false);
        design(fraInner, "fraInner", fraOuter.peek(), 120, 240, 4000, 2000)->setVisible(false);
        design(txtIn, "txtIn", fraInner.peek(), 120, 240, 2400, 375);
        design(lblA, "lblA", nullptr, 5400, 120, 1200, 300)->setCaption(QStringLiteral("A"));
        design(ctlFails, "ctlFails", nullptr, 5400, 600, 1200, 300);
        design(lblB, "lblB", nullptr, 5400, 1080, 1200, 300)->setCaption(QStringLiteral("B"));
        designElement(lblLine, "lblLine", 0, nullptr, 120, 3600, 2400, 300)->setVisible(false);
        designElement(txtBlank, "txtBlank", 0, nullptr, 120, 4200, 2400, 375)->setVisible(false);
        timer(tmrTick, "tmrTick", 1000, true);
        tmrTick->TimerEvent = [this] {
            if (onTick)
                onTick();
        };
    }
};

// A window to show modally over it.
class FrmOver : public Form {
public:
    FrmOver() : Form(QStringLiteral("frmOver")) {}

protected:
    void createControls() override { setDesignClientSize(3000, 2000); }
};

// Where a control stands in twips, in the pixels of its widget.
QRect pixelsOf(double left, double top, double width, double height)
{
    return QRect(Screen::toPixelsX(left), Screen::toPixelsY(top), Screen::toPixelsX(width), Screen::toPixelsY(height));
}

class PlacingTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Screen::setMetrics(15, 15, 1280, 1024);
    }
};

TEST_F(PlacingTest, AControlTakenOffItsWindowInsideAPlacingIsNotShownAgainAtItsEnd)
{
    struct Case {
        const char* what;
        // Shows a control inside the placing, takes it off the window, and gives its widget.
        std::function<QWidget*(FrmPlacing&)> showAndTakeOff;
    };
    const Case cases[] = {
        {"an element kept for the next load",
         [](FrmPlacing& f) {
             f.lblLine.Load(1);
             f.lblLine(1)->setVisible(true);
             QWidget* w = f.lblLine(1)->widget();
             f.lblLine.Unload(1);
             return w;
         }},
        {"an element unloaded for good",
         [](FrmPlacing& f) {
             f.txtBlank.Load(1);
             f.txtBlank(1)->setVisible(true);
             QWidget* w = f.txtBlank(1)->widget();
             f.txtBlank.Unload(1);
             return w;
         }},
        {"a control of a window unloaded",
         [](FrmPlacing& f) {
             f.lblA->setVisible(false);
             f.lblA->setVisible(true);
             QWidget* w = f.lblA->widget();
             f.Unload();
             return w;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrmPlacing f;
        f.Show();
        QPointer<QWidget> widget;
        {
            const PlaceOnce once;
            widget = c.showAndTakeOff(f);
        }
        ASSERT_TRUE(widget);
        EXPECT_TRUE(widget->isHidden());
        f.Unload();
        flushDeletes();
    }
}

TEST_F(PlacingTest, AModalLoopInsideAPlacingPlacesAtOnceWhatHappensBehindOrInsideIt)
{
    struct Case {
        const char* what;
        // Opens it, runs `inside` while it is open, and closes it.
        std::function<void(const std::function<void()>& inside)> whileOpen;
    };
    const Case cases[] = {
        {"a message box",
         [](const std::function<void()>& inside) {
             msgboxscript::answerWith([inside](const ShownMessage&) {
                 inside();
                 return (int)vbOK;
             });
             MsgBox(QStringLiteral("Wait"));
         }},
        {"a window shown modally",
         [](const std::function<void()>& inside) {
             FrmOver over;
             modalscript::onNextModal([inside](Form& d) {
                 // Inside its modal loop.
                 QTimer::singleShot(0, [inside, &d] {
                     inside();
                     d.Unload();
                 });
             });
             over.Show(vbModal);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrmPlacing f;
        f.Show();
        // The countdown's tick inside the box moves a control.
        f.onTick = [&f] { f.lblB->Move(5400, 2000, 2000, 300); };
        QRect aUnder, bAfterTheTick;
        {
            const PlaceOnce once;
            f.lblA->Move(5400, 1500, 1500, 300);
            c.whileOpen([&] {
                aUnder = f.lblA->widget()->geometry();
                f.tmrTick->fire();
                bAfterTheTick = f.lblB->widget()->geometry();
            });
            // The placing goes on after the box: held back again until it ends.
            f.lblA->Move(5400, 2400, 1500, 300);
            EXPECT_EQ(f.lblA->widget()->geometry(), aUnder);
        }
        EXPECT_EQ(aUnder, pixelsOf(5400, 1500, 1500, 300));
        EXPECT_EQ(bAfterTheTick, pixelsOf(5400, 2000, 2000, 300));
        EXPECT_EQ(f.lblA->widget()->geometry(), pixelsOf(5400, 2400, 1500, 300));
        f.Unload();
        flushDeletes();
    }
}

TEST_F(PlacingTest, AControlThatFailsAsItIsShownLeavesTheOthersToBeShown)
{
    FrmPlacing f;
    f.Show();
    const auto moveAll = [&f](double top) {
        f.lblA->Move(5400, top, 1200, 300);
        f.ctlFails->Move(5400, top + 480, 1200, 300);
        f.lblB->Move(5400, top + 960, 1200, 300);
    };

    // Shown on the way into a box: the error goes to the caller, and what stands after the
    // control that failed is shown when the placing ends.
    {
        const PlaceOnce once;
        moveAll(2400);
        f.ctlFails->failures = 1;
        EXPECT_THROW(PlaceOnce::showHeldNow(), RtError);
        EXPECT_EQ(f.lblA->widget()->geometry(), pixelsOf(5400, 2400, 1200, 300));
        EXPECT_EQ(f.lblB->widget()->geometry(), pixelsOf(5400, 1080, 1200, 300));
    }
    EXPECT_EQ(f.lblB->widget()->geometry(), pixelsOf(5400, 3360, 1200, 300));
    EXPECT_TRUE(prompts().isEmpty());

    // At the end of the placing: the error is reported, the rest are shown and the program goes on.
    {
        const PlaceOnce once;
        moveAll(3600);
        f.ctlFails->failures = 1;
    }
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("Run-time error '5':\r\n\r\nInvalid procedure call or argument")});
    EXPECT_EQ(f.lblA->widget()->geometry(), pixelsOf(5400, 3600, 1200, 300));
    EXPECT_EQ(f.lblB->widget()->geometry(), pixelsOf(5400, 4560, 1200, 300));

    // What failed once is held and shown again by the next placing.
    {
        const PlaceOnce once;
        moveAll(240);
    }
    EXPECT_EQ(f.ctlFails->widget()->geometry(), pixelsOf(5400, 720, 1200, 300));
}

TEST_F(PlacingTest, AControlGivenTheFocusInsideAPlacingIsShownWithTheContainersItStandsIn)
{
    FrmPlacing f;
    f.Show();
    f.window()->activateWindow();
    QApplication::setActiveWindow(f.window());
    {
        const PlaceOnce once;
        f.fraOuter->setVisible(true);
        f.fraInner->setVisible(true);
        f.txtIn->SetFocus();
        EXPECT_TRUE(f.fraOuter->widget()->isVisible());
        EXPECT_TRUE(f.fraInner->widget()->isVisible());
        EXPECT_TRUE(f.txtIn->widget()->hasFocus());
    }
    EXPECT_TRUE(f.txtIn->widget()->hasFocus());
    EXPECT_EQ(f.ActiveControl(), &*f.txtIn);
}

}  // namespace
