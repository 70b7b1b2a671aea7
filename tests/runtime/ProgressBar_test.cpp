// The progress bar: a value inside its range, refused outside it.
#include "runtime/ProgressBar.h"

#include "runtime/Clock.h"
#include "runtime/Form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>

namespace {

class FrmProgress : public rt::Form {
public:
    FrmProgress() : rt::Form(QStringLiteral("frmProgress")) {}
    rt::Ctl<rt::ProgressBar> prgWork{this};

protected:
    void createControls() override { design(prgWork, "prgWork", nullptr, 120, 120, 3000, 255); }
};

FrmProgress frmProgress;

class ProgressBarTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        rt::Form::destroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ProgressBarTest, ValuesInsideTheRangeShowAndOutsideItAreRefused)
{
    rt::ProgressBar* bar = frmProgress.prgWork.operator->();
    bar->setMax(11);
    struct Case {
        double value;
        bool accepted;
    };
    for (const Case c : {Case{0, true}, Case{9, true}, Case{11, true}, Case{12, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.value);
        bar->setValue(5);
        if (c.accepted) {
            bar->setValue(c.value);
            EXPECT_EQ(bar->Value(), c.value);
            EXPECT_EQ(static_cast<QProgressBar*>(bar->widget())->value(), (int)c.value);
        } else {
            try {
                bar->setValue(c.value);
                ADD_FAILURE() << "accepted";
            } catch (const rt::RtError& e) {
                EXPECT_EQ(e.number(), 380);
            }
            EXPECT_EQ(bar->Value(), 5);
        }
    }
}

TEST_F(ProgressBarTest, ANarrowerRangePullsTheValueIn)
{
    rt::ProgressBar* bar = frmProgress.prgWork.operator->();
    bar->setValue(50);
    bar->setMax(11);
    EXPECT_EQ(bar->Value(), 11);
    EXPECT_THROW(bar->setMin(12), rt::RtError);
}

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(ProgressBarTest, ABarMovedWithinAFramePaintsOnceTheEventLoopTurnsAndOneMovedLongerPaintsAtOnce)
{
    rt::SteadyClock::hold(true);
    frmProgress.Show();
    rt::ProgressBar* bar = frmProgress.prgWork.operator->();
    bar->setMax(11);
    QCoreApplication::processEvents();
    auto* widget = static_cast<QProgressBar*>(bar->widget());
    PaintCount count(widget);

    // A handler that moves the bar through its steps within a frame: no paint of its own; the
    // event loop paints where it ended.
    for (int v = 1; v <= 5; ++v)
        bar->setValue(v);
    EXPECT_EQ(count.paints, 0);
    QCoreApplication::processEvents();
    EXPECT_GE(count.paints, 1);
    EXPECT_EQ(widget->value(), 5);

    // A handler that goes on for more than a frame: the bar is painted at once, and again only
    // a frame after that.
    count.paints = 0;
    bar->setValue(6);
    EXPECT_EQ(count.paints, 0);
    rt::SteadyClock::advance(20);
    bar->setValue(7);
    EXPECT_EQ(count.paints, 1);
    bar->setValue(8);
    EXPECT_EQ(count.paints, 1);
    rt::SteadyClock::advance(20);
    bar->setValue(9);
    EXPECT_EQ(count.paints, 2);
    EXPECT_EQ(widget->value(), 9);
    rt::SteadyClock::hold(false);
}

}  // namespace
