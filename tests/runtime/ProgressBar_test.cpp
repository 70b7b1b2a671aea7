// The progress bar: a value inside its range, refused outside it.
#include "runtime/ProgressBar.h"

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

}  // namespace
