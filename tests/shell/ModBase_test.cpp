// Scaling a window designed for 800 x 600 pixels to the screen, once, when it is created.
#include "shell/ModBase.h"

#include "runtime/Form.h"
#include "support/Geometry.h"

#include <gtest/gtest.h>

namespace {

// A form with one control for each rule the scaling applies: a plain label, labels at a negative
// and at a far negative Left, combo boxes, a frame with a child, a line, and a timer and a menu,
// which have no geometry.
class FrmScaleOnce : public rt::Form {
public:
    FrmScaleOnce() : rt::Form(QStringLiteral("frmScaleOnce")) {}

    rt::Ctl<rt::Menu> mnuFile{this};
    rt::Ctl<rt::Label> lblA{this};
    rt::Ctl<rt::Label> lblNeg{this};
    rt::Ctl<rt::Label> lblParked{this};
    rt::Ctl<rt::ComboBox> cboA{this};
    rt::Ctl<rt::ComboBox> cboNeg{this};
    rt::Ctl<rt::Frame> fraA{this};
    rt::Ctl<rt::CheckBox> chkInFrame{this};
    rt::Ctl<rt::Line> linA{this};
    rt::Ctl<rt::Timer> tmrA{this};

protected:
    void createControls() override
    {
        setDesignClientSize(4800, 3600);
        menu(mnuFile, "mnuFile", nullptr, "&File");
        design(lblA, "lblA", nullptr, 100, 200, 500, 300);
        // At 1024 x 768 the factor is 1.28, so -100 becomes -128, and the 75000 added to a
        // negative Left gives 74872.
        design(lblNeg, "lblNeg", nullptr, -100, 200, 500, 300);
        // -74000 x 1.28 = -94720 comes first; only then is 75000 added, giving -19720.
        design(lblParked, "lblParked", nullptr, -74000, 200, 500, 300);
        design(cboA, "cboA", nullptr, 100, 400, 1500, 315);
        // Unlike lblNeg, the expected Left here stays at -128, because a combo box at a negative
        // Left takes no offset.
        design(cboNeg, "cboNeg", nullptr, -100, 800, 1500, 315);
        design(fraA, "fraA", nullptr, 2000, 1000, 2000, 1500);
        // The coordinates are relative to fraA and scale by the same factor with nothing added, so
        // 120 x 1.28 = 153.6.
        design(chkInFrame, "chkInFrame", fraA.peek(), 120, 240, 1200, 255);
        // The zero box and these end points are what the line case expects back unchanged after
        // scaling.
        design(linA, "linA", nullptr, 0, 0, 0, 0)->setPoints(100, 200, 1100, 1200);
        timer(tmrA, "tmrA", 1000, false);
    }
};

struct ScaleCase {
    const char* what;
    int screenWidth, screenHeight;  // pixels
    const char* control;
    Geometry expected;  // lines: X1, Y1, X2, Y2
};

class ScaleFormControlsTest : public ::testing::Test {
protected:
    // ScaleFormControls reads these globals, so they are put back to zero and false before the
    // next test.
    void TearDown() override
    {
        gintScreenPixels[0] = gintScreenPixels[1] = 0;
        gblnScaleFlags[0] = gblnScaleFlags[1] = false;
    }
};

// The factors as the exam window computes them from the screen it runs on.
void scaleToScreen(rt::Form& frm, int widthPx, int heightPx, bool blnFlag = true)
{
    // The screen size is stored first, and the factors below are read back from the stored values.
    gintScreenPixels[0] = (std::int16_t)widthPx;
    gintScreenPixels[1] = (std::int16_t)heightPx;
    // Pixels over the design size: 1024 / 800 = 1.28 and 1280 / 800 = 1.6 across, and 720 / 600 =
    // 1.2 down.
    const float x = (float)(gintScreenPixels[0] / 800.0);
    const float y = (float)(gintScreenPixels[1] / 600.0);
    ScaleFormControls(x, y, frm, blnFlag);
}

TEST_F(ScaleFormControlsTest, ScalesEveryControlOnce)
{
    const std::vector<ScaleCase> cases = {
        {"1024 x 768: Left 100 goes to 128", 1024, 768, "lblA", {128, 256, 640, 384}},
        {"1024 x 768: Left -100 goes to -128 plus 75000", 1024, 768, "lblNeg", {74872, 256, 640, 384}},
        {"1024 x 768: a parked control takes the offset after scaling", 1024, 768, "lblParked",
         {-94720 + 75000, 256, 640, 384}},
        {"1024 x 768: a combo box keeps its height", 1024, 768, "cboA", {128, 512, 1920, 315}},
        {"1024 x 768: a combo box at a negative Left takes no offset", 1024, 768, "cboNeg", {-128, 1024, 1920, 315}},
        {"1024 x 768: a frame child scales inside its frame", 1024, 768, "chkInFrame", {153.6, 307.2, 1536, 326.4}},
        {"1024 x 768: a line has no Left, Top, Width or Height", 1024, 768, "linA", {100, 200, 1100, 1200}},
        {"1280 x 720: the two directions scale apart", 1280, 720, "lblA", {160, 240, 800, 360}},
        {"800 x 600: the design screen leaves everything", 800, 600, "cboA", {100, 400, 1500, 315}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new form, so every expectation is the result of exactly one scaling.
        FrmScaleOnce frm;
        frm.Load();
        scaleToScreen(frm, c.screenWidth, c.screenHeight);
        const rt::Control* ctl = frm.findControl(QString::fromLatin1(c.control));
        ASSERT_NE(ctl, nullptr);
        const Geometry g = geometryOf(*ctl);
        // Single-precision factors: a hundredth of a twip is far below a pixel.
        EXPECT_NEAR(g.left, c.expected.left, 0.01);
        EXPECT_NEAR(g.top, c.expected.top, 0.01);
        EXPECT_NEAR(g.width, c.expected.width, 0.01);
        EXPECT_NEAR(g.height, c.expected.height, 0.01);
    }
}

TEST_F(ScaleFormControlsTest, TheWindowItselfScalesOnlyWithTheFirstFlag)
{
    struct Case {
        bool scaleWindow;
        bool blnFlag;  // passed along, never read
        double factor;
    };
    // With gblnScaleFlags(0) false the factor stays 1.0 whatever blnFlag holds, and with it true
    // the window grows by 1.28 either way.
    for (const Case c : {Case{false, true, 1.0}, Case{true, false, 1.28}, Case{true, true, 1.28}}) {
        SCOPED_TRACE(testing::Message() << "gblnScaleFlags(0)=" << c.scaleWindow << " blnFlag=" << c.blnFlag);
        FrmScaleOnce frm;
        frm.Move(300, 150, 6000, 4500);
        // These values are taken before scaling, so each expectation is the old value times the
        // case's factor.
        const double left = frm.Left(), top = frm.Top(), width = frm.Width(), height = frm.Height();
        gblnScaleFlags[0] = c.scaleWindow;
        scaleToScreen(frm, 1024, 768, c.blnFlag);
        EXPECT_NEAR(frm.Left(), left * c.factor, 0.01);
        EXPECT_NEAR(frm.Top(), top * c.factor, 0.01);
        EXPECT_NEAR(frm.Width(), width * c.factor, 0.01);
        EXPECT_NEAR(frm.Height(), height * c.factor, 0.01);
        // The controls scale either way.
        EXPECT_NEAR(frm.lblA->Left(), 128, 0.01);
    }
}

TEST_F(ScaleFormControlsTest, FontsAndControlsWithoutGeometryAreLeftAlone)
{
    FrmScaleOnce frm;
    frm.Load();
    frm.lblA->setFontSize(12);
    scaleToScreen(frm, 1024, 768);
    // At a factor of 1.28 the font stays at 12, and the timer interval and menu caption are left
    // as they were.
    EXPECT_DOUBLE_EQ(frm.lblA->FontSize(), 12);
    EXPECT_EQ(frm.tmrA->Interval(), 1000);
    EXPECT_EQ(frm.mnuFile->Caption(), "&File");
}

}  // namespace
