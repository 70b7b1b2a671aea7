// Proportional layout of a window's controls as the window is resized, against the geometry it
// had the first time it was laid out.
#include "shell/Modresizeform.h"

#include "runtime/Form.h"
#include "runtime/PictureBox.h"

#include "runtime/Screen.h"
#include "support/Geometry.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QSizeF>

#include <functional>
#include <memory>
#include <utility>

namespace {

// A label that tells when it is moved, to make a call from inside a running layout.
class ProbeLabel : public rt::Label {
public:
    using rt::Label::Label;
    // Called once, by the next Move after it is set.
    std::function<void()> onMove;
    void Move(double left, double top, double width = -1, double height = -1) override
    {
        rt::Label::Move(left, top, width, height);
        // std::exchange empties the hook before it runs, so a Move made by the hook itself,
        // through a nested ResizeForm, finds no hook and cannot call it again.
        if (auto hook = std::exchange(onMove, nullptr))
            hook();
    }
};

// The design inner size; every per cent in the cases is an inner size over these, so 2 *
// kInnerWidth is 200 per cent across.
constexpr double kInnerWidth = 11880;
constexpr double kInnerHeight = 6000;

// A form whose controls each meet one rule of ResizeForm: rounding, combo height, parked controls
// and lines, named rich text boxes and a named label with size rules, a frame child, an array
// element, a probe for a nested call, and a picture box.
class FrmScaleProbe : public rt::Form {
public:
    FrmScaleProbe() : rt::Form(QStringLiteral("frmScaleProbe")) {}

    rt::Ctl<rt::Menu> mnuFile{this};
    rt::Ctl<rt::Label> lblA{this};
    rt::Ctl<rt::Label> lblRound{this};
    rt::Ctl<rt::ComboBox> cboA{this};
    rt::Ctl<rt::Label> lblParked{this};
    rt::Ctl<rt::Line> linA{this};
    rt::Ctl<rt::Line> linParked{this};
    rt::Ctl<rt::RichTextBox> rtfScale{this};
    rt::Ctl<rt::RichTextBox> rtfPass{this};
    // RichTextBox1 is among the names that keep their width and Left, while RtfScale, two lines
    // down, differs from rtfScale only in case and is laid out like any other control.
    rt::Ctl<rt::RichTextBox> RichTextBox1{this};
    rt::Ctl<rt::RichTextBox> rtfFail{this};
    rt::Ctl<rt::RichTextBox> RtfScale{this};
    // This label keeps its width and height while its Left and Top scale.
    rt::Ctl<rt::Label> revtooltip{this};
    rt::Ctl<rt::ListBox> lstA{this};
    rt::Ctl<rt::Frame> fraA{this};
    rt::Ctl<rt::OptionButton> optInFrame{this};
    rt::ControlArray<rt::Label> lblArr{this};
    rt::Ctl<rt::Timer> tmrA{this};
    rt::Ctl<ProbeLabel> lblProbe{this};
    rt::Ctl<rt::PictureBox> picA{this};

protected:
    void createControls() override
    {
        setDesignClientSize(kInnerWidth, kInnerHeight);
        menu(mnuFile, "mnuFile", nullptr, "&File");
        design(lblA, "lblA", nullptr, 1000, 600, 500, 300);
        // The design values are fractional, and the first layout rounds them to whole twips:
        // 1000.4 to 1000, 600.6 to 601, 500.2 to 500 and 299.7 to 300.
        design(lblRound, "lblRound", nullptr, 1000.4, 600.6, 500.2, 299.7);
        design(cboA, "cboA", nullptr, 1000, 1200, 1500, 315);
        // Parked out of sight: it belongs at Left 1000.
        design(lblParked, "lblParked", nullptr, -74000, 1800, 500, 300);
        design(linA, "linA", nullptr, 0, 0, 0, 0)->setPoints(100, 200, 1100, 1200);
        // Both X ends are parked: -74900 and -73900 are 100 and 1100 less 75000, so at 200 per
        // cent across they become 200 and 2200 less 75000, while the Y ends stay at 100 per cent
        // down.
        design(linParked, "linParked", nullptr, 0, 0, 0, 0)->setPoints(-74900, 2200, -73900, 2300);
        design(rtfScale, "rtfScale", nullptr, 2000, 2400, 1000, 500);
        design(rtfPass, "rtfPass", nullptr, 3100, 2400, 1000, 500);
        design(RichTextBox1, "RichTextBox1", nullptr, 4200, 2400, 1000, 500);
        design(rtfFail, "rtfFail", nullptr, 5300, 2400, 1000, 500);
        design(RtfScale, "RtfScale", nullptr, 6400, 2400, 1000, 500);
        design(revtooltip, "revtooltip", nullptr, 3000, 3600, 800, 400);
        design(lstA, "lstA", nullptr, 7000, 600, 2000, 1500);
        design(fraA, "fraA", nullptr, 7000, 3000, 3000, 2000);
        design(optInFrame, "optInFrame", fraA.peek(), 300, 400, 1200, 250);
        // Element 0 exists from design time; element 1 is loaded only by the cases that want a
        // run-time element.
        designElement(lblArr, "lblArr", 0, nullptr, 5000, 300, 400, 200);
        timer(tmrA, "tmrA", 1000, false);
        // Its Move runs the hook in the nested-call case.
        design(lblProbe, "lblProbe", nullptr, 9000, 5000, 600, 300);
        QPixmap picture(100, 50);
        picture.fill(Qt::darkBlue);
        // A 100 x 50 picture gives pictureScaleX and pictureScaleY something to scale.
        design(picA, "picA", nullptr, 500, 4000, 1500, 750)->setPicture(picture);
    }
};

// The inner area a test wants, through the outer size as code sets it.
void setInner(rt::Form& frm, double width, double height)
{
    // Outer minus inner is what the window adds around its inner area, and adding it to the wanted
    // size makes ScaleWidth come out at exactly width.
    frm.setWidth(width + (frm.Width() - frm.ScaleWidth()));
    frm.setHeight(height + (frm.Height() - frm.ScaleHeight()));
}

using Act = std::function<void(FrmScaleProbe&)>;

// Laid out once at the design size, then again at another inner size.
Act firstCallThenAt(double width, double height)
{
    return [=](FrmScaleProbe& f) {
        // The first call registers every control's geometry and the current inner area as the
        // base.
        ResizeForm(f);
        setInner(f, width, height);
        ResizeForm(f);
    };
}

struct ResizeCase {
    const char* what;
    Act act;
    const char* control;
    // -1 for a control that is not in an array, else the element's index.
    int index;
    Geometry expected;
};

class ResizeFormTest : public ::testing::Test {
protected:
    // A window is never larger than the screen: these windows grow to three times their
    // design, so the screen is made large enough to hold them.
    void SetUp() override
    {
        // The store is kept by window name and outlives forms, so it is emptied before and after
        // each test.
        Modresizeform::resetStoreForTests();
        rt::Screen::setMetrics(15, 15, 3200, 2400);
    }
    void TearDown() override
    {
        Modresizeform::resetStoreForTests();
        rt::Screen::resetToPrimaryScreen();
    }
};

TEST_F(ResizeFormTest, LaysOutEachControlFromItsFirstSeenGeometry)
{
    // Short names for the design inner size, so the cases read as multiples: 2 * W is 200 per cent
    // across.
    const double W = kInnerWidth, H = kInnerHeight;
    // Expectations are whole twips, and per cents are cut to whole numbers: an inner width of
    // 11879 against 11880 counts as 99, not 99.99, giving 990 and 495. A frame child doubles from
    // 300, 400, 1200, 250 to 600, 800, 2400, 500.
    const std::vector<ResizeCase> cases = {
        {"first call: 100 per cent", [](FrmScaleProbe& f) { ResizeForm(f); }, "lblA", -1, {1000, 600, 500, 300}},
        {"first call: to the nearest whole twip", [](FrmScaleProbe& f) { ResizeForm(f); }, "lblRound", -1,
         {1000, 601, 500, 300}},
        {"width doubled: left and width double, height stays", firstCallThenAt(2 * W, H), "lblA", -1,
         {2000, 600, 1000, 300}},
        {"width doubled, height 150 per cent", firstCallThenAt(2 * W, 1.5 * H), "lblA", -1, {2000, 900, 1000, 450}},
        {"inner width 11880 -> 11879 is 99 per cent", firstCallThenAt(11879, H), "lblA", -1, {990, 600, 495, 300}},
        {"parked control at 150 per cent stays parked", firstCallThenAt(1.5 * W, H), "lblParked", -1,
         {1500 - 75000, 1800, 750, 300}},
        {"combo box is never given a height", firstCallThenAt(2 * W, 2 * H), "cboA", -1, {2000, 2400, 3000, 315}},
        {"line by its end points", firstCallThenAt(2 * W, 1.5 * H), "linA", -1, {200, 300, 2200, 1800}},
        {"parked line keeps both ends parked", firstCallThenAt(2 * W, H), "linParked", -1,
         {200 - 75000, 2200, 2200 - 75000, 2300}},
        {"frame child, relative to its frame", firstCallThenAt(2 * W, 2 * H), "optInFrame", -1, {600, 800, 2400, 500}},
        {"design-time array element", firstCallThenAt(2 * W, 2 * H), "lblArr", 0, {10000, 600, 800, 400}},
        {"array element loaded after the first call scales from where it was placed",
         [=](FrmScaleProbe& f) {
             // This call registers the design geometry while element 1 does not exist yet.
             ResizeForm(f);
             f.lblArr.Load(1);
             // Placed at 100 per cent, so 5000, 1000, 400, 200 becomes its base and doubles to
             // 10000, 2000, 800, 400.
             f.lblArr(1)->Move(5000, 1000, 400, 200);
             setInner(f, 2 * W, 2 * H);
             ResizeForm(f);
         },
         "lblArr", 1, {10000, 2000, 800, 400}},
        {"array element placed at 200 per cent is back where it was placed at 200",
         [=](FrmScaleProbe& f) {
             ResizeForm(f);
             setInner(f, 2 * W, 2 * H);
             ResizeForm(f);
             f.lblArr.Load(1);
             // Placed at 200 per cent, with odd values whose halves end in .5, yet the round trip
             // through 100 and back to 200 must return them exactly.
             f.lblArr(1)->Move(5001, 1003, 401, 203);
             setInner(f, W, H);
             ResizeForm(f);
             setInner(f, 2 * W, 2 * H);
             ResizeForm(f);
         },
         "lblArr", 1, {5001, 1003, 401, 203}},
        {"designed control placed at run time scales from its new place",
         [=](FrmScaleProbe& f) {
             ResizeForm(f);
             // Moved at 100 per cent, this becomes the new base, and 150 per cent across with 200
             // down gives 4500, 1400, 3000, 1800.
             f.lblA->Move(3000, 700, 2000, 900);
             setInner(f, 1.5 * W, 2 * H);
             ResizeForm(f);
         },
         "lblA", -1, {4500, 1400, 3000, 1800}},
        {"designed control placed at 200 per cent: half of it at 100",
         [=](FrmScaleProbe& f) {
             ResizeForm(f);
             setInner(f, 2 * W, 2 * H);
             ResizeForm(f);
             // Moved at 200 per cent, the base becomes half of it, so at 100 per cent it is 1500,
             // 350, 1000, 450.
             f.lblA->Move(3000, 700, 2000, 900);
             setInner(f, W, H);
             ResizeForm(f);
         },
         "lblA", -1, {1500, 350, 1000, 450}},
        {"a placed control minimised and restored is back where it was placed",
         [=](FrmScaleProbe& f) {
             ResizeForm(f);
             f.lblA->Move(3001, 701, 2001, 901);
             // Minimising lays everything out at 0 per cent; restoring must bring back the placed
             // geometry, not the zeros.
             f.setWindowState(rt::vbMinimized);
             ResizeForm(f);
             f.setWindowState(rt::vbNormal);
             ResizeForm(f);
         },
         "lblA", -1, {3001, 701, 2001, 901}},
        {"a placed line scales by its end points",
         [=](FrmScaleProbe& f) {
             ResizeForm(f);
             // New end points at 100 per cent become the line's base and double to 600, 800, 2600,
             // 1000.
             f.linA->setPoints(300, 400, 1300, 500);
             setInner(f, 2 * W, 2 * H);
             ResizeForm(f);
         },
         "linA", -1, {600, 800, 2600, 1000}},
        {"first seen maximised: laid out against the normal inner area",
         [=](FrmScaleProbe& f) {
             setInner(f, W, H);
             // Maximised before the first call, the base is still the normal inner area W by H, so
             // on restore lblA is back at its design place.
             f.setWindowState(rt::vbMaximized);
             ResizeForm(f);
             f.setWindowState(rt::vbNormal);
             ResizeForm(f);
         },
         "lblA", -1, {1000, 600, 500, 300}},
        {"revtooltip keeps its size, its place scales", firstCallThenAt(2 * W, 2 * H), "revtooltip", -1,
         {6000, 7200, 800, 400}},
        {"rtfScale keeps width and left", firstCallThenAt(2 * W, 2 * H), "rtfScale", -1, {2000, 4800, 1000, 1000}},
        {"rtfPass keeps width and left", firstCallThenAt(2 * W, 2 * H), "rtfPass", -1, {3100, 4800, 1000, 1000}},
        {"RichTextBox1 keeps width and left", firstCallThenAt(2 * W, 2 * H), "RichTextBox1", -1,
         {4200, 4800, 1000, 1000}},
        {"rtfFail keeps width and left", firstCallThenAt(2 * W, 2 * H), "rtfFail", -1, {5300, 4800, 1000, 1000}},
        {"names are compared case-sensitively", firstCallThenAt(2 * W, 2 * H), "RtfScale", -1,
         {12800, 4800, 2000, 1000}},
        {"minimised: 0 per cent both ways",
         [](FrmScaleProbe& f) {
             ResizeForm(f);
             f.setWindowState(rt::vbMinimized);
             ResizeForm(f);
         },
         "lblA", -1, {0, 0, 0, 0}},
        {"minimised: a parked control goes to -75000",
         [](FrmScaleProbe& f) {
             // 0 per cent of 1000 is 0, which leaves the parked control at just -75000.
             ResizeForm(f);
             f.setWindowState(rt::vbMinimized);
             ResizeForm(f);
         },
         "lblParked", -1, {-75000, 0, 0, 0}},
        {"minimised: a combo box keeps its height",
         [](FrmScaleProbe& f) {
             // The height 315 is kept even at 0 per cent.
             ResizeForm(f);
             f.setWindowState(rt::vbMinimized);
             ResizeForm(f);
         },
         "cboA", -1, {0, 0, 0, 315}},
        {"zero inner width: 0 per cent across only", firstCallThenAt(0, H), "lblA", -1, {0, 600, 0, 300}},
        {"restored after minimising: back from the store",
         [](FrmScaleProbe& f) {
             ResizeForm(f);
             f.setWindowState(rt::vbMinimized);
             ResizeForm(f);
             f.setWindowState(rt::vbNormal);
             // Restoring takes the registered geometry from the store, so the parked control
             // returns to 1000 - 75000.
             ResizeForm(f);
         },
         "lblParked", -1, {1000 - 75000, 1800, 500, 300}},
        {"restored after a zero inner width",
         [=](FrmScaleProbe& f) {
             ResizeForm(f);
             setInner(f, 0, H);
             // Zero width gives 0 per cent across; the next call at W must restore from the store,
             // not from the zeros.
             ResizeForm(f);
             setInner(f, W, H);
             ResizeForm(f);
         },
         "lblA", -1, {1000, 600, 500, 300}},
        {"window first seen with no inner width: across stays at 100 per cent",
         [=](FrmScaleProbe& f) {
             setInner(f, 0, H);
             // With a first-seen inner width of 0 the across per cent stays at 100, and only the
             // 200 per cent down applies: 1000, 1200, 500, 600.
             ResizeForm(f);
             setInner(f, 2 * W, 2 * H);
             ResizeForm(f);
         },
         "lblA", -1, {1000, 1200, 500, 600}},
        {"reloaded window is laid out from its first registration",
         [=](FrmScaleProbe& f) {
             ResizeForm(f);
             // Unloading keeps the registration, so after reloading, the layout at 200 per cent
             // across still scales from the first geometry.
             f.Unload();
             setInner(f, 2 * W, H);  // loads the window again at its design size first
             ResizeForm(f);
         },
         "lblA", -1, {2000, 600, 1000, 300}},
        {"a call from inside a running one does nothing",
         [=](FrmScaleProbe& f) {
             ResizeForm(f);
             setInner(f, 2 * W, H);
             // lblA is laid out before the probe; had the inner call run, it would be at 300%.
             f.lblProbe->onMove = [&f, W, H] {
                 setInner(f, 3 * W, H);
                 ResizeForm(f);
                 setInner(f, 2 * W, H);
             };
             ResizeForm(f);
         },
         "lblA", -1, {2000, 600, 1000, 300}},
    };

    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, because each case expects its own first call to register.
        Modresizeform::resetStoreForTests();
        FrmScaleProbe frm;
        frm.Load();
        c.act(frm);
        const rt::Control* ctl = frm.findControl(QString::fromLatin1(c.control), c.index);
        ASSERT_NE(ctl, nullptr);
        const Geometry g = geometryOf(*ctl);
        // Exact comparisons, because layout results are whole twips.
        EXPECT_DOUBLE_EQ(g.left, c.expected.left);
        EXPECT_DOUBLE_EQ(g.top, c.expected.top);
        EXPECT_DOUBLE_EQ(g.width, c.expected.width);
        EXPECT_DOUBLE_EQ(g.height, c.expected.height);
    }
}

TEST_F(ResizeFormTest, FontsKeepTheirSizeAndListBoxesTurnCourierBold)
{
    FrmScaleProbe frm;
    frm.Load();
    frm.lblA->setFontSize(12);
    frm.rtfScale->setFontSize(9.75);
    // The first call sees lblA at 12 and rtfScale at 9.75.
    ResizeForm(frm);
    // A size chosen after the first call (the candidate's text size) survives a resize.
    frm.lblA->setFontSize(14);
    setInner(frm, 2 * kInnerWidth, 2 * kInnerHeight);
    ResizeForm(frm);

    EXPECT_DOUBLE_EQ(frm.lblA->FontSize(), 14);
    EXPECT_DOUBLE_EQ(frm.rtfScale->FontSize(), 9.75);
    // cboA's font was never set; 8.25 is what it holds after two layouts, including one at 200 per
    // cent.
    EXPECT_DOUBLE_EQ(frm.cboA->FontSize(), 8.25);
    // The layout gives lstA Courier New bold, while lblA keeps its normal face and weight.
    EXPECT_EQ(frm.lstA->FontName(), "Courier New");
    EXPECT_TRUE(frm.lstA->FontBold());
    EXPECT_FALSE(frm.lblA->FontBold());
    EXPECT_EQ(frm.lblA->FontName(), "MS Sans Serif");
}

// The window's layout base is its own: its normal inner area when its layout first asks, also for
// a window first laid out maximised, kept whatever size comes after, and forgotten only as a new
// run would. The window's pictures are scaled from it by its two rules: one the layout places
// follows its box each way, and one a question lays out keeps its proportions at the smaller of
// the two per cents.
TEST_F(ResizeFormTest, TheWindowTakesItsLayoutBaseAtItsFirstLayoutAndScalesItsPicturesFromIt)
{
    const double W = kInnerWidth, H = kInnerHeight;
    for (const bool firstMaximised : {false, true}) {
        SCOPED_TRACE(firstMaximised);
        Modresizeform::resetStoreForTests();
        FrmScaleProbe frm;
        frm.Load();
        // The inner area is 120 per cent of the design before any layout, and pictureScale stays 1
        // until a layout has taken a base.
        setInner(frm, 1.2 * W, H);
        EXPECT_DOUBLE_EQ(frm.pictureScale(), 1) << "no layout yet";
        if (firstMaximised)
            frm.setWindowState(rt::vbMaximized);
        ResizeForm(frm);
        // In both passes the base is the normal inner area at the first layout, 1.2 W by H.
        EXPECT_EQ(frm.layoutBase(), QSizeF(1.2 * W, H));
        frm.setWindowState(rt::vbNormal);
        setInner(frm, 1.8 * W, 1.5 * H);
        // 1.8 W over 1.2 W and 1.5 H over H are both 150 per cent, so picA's picture scales by 1.5
        // each way.
        ResizeForm(frm);
        EXPECT_EQ(frm.layoutBase(), QSizeF(1.2 * W, H));
        EXPECT_DOUBLE_EQ(frm.picA->pictureScaleX(), 1.5);
        EXPECT_DOUBLE_EQ(frm.picA->pictureScaleY(), 1.5);
        EXPECT_EQ(frm.boxPictureScale(100, 100), QSizeF(1.5, 1.5));
        EXPECT_EQ(frm.boxPictureScale(150, 100), QSizeF(1, 1.5));
        // 2.4 W over 1.2 W is 2.0 and 1.1 H over H is 1.1; pictureScale takes the smaller, 1.1,
        // with no ResizeForm call in between.
        setInner(frm, 2.4 * W, 1.1 * H);
        EXPECT_DOUBLE_EQ(frm.pictureScale(), 1.1);
        // Emptying the store forgets the base, so pictureScale goes back to 1.
        Modresizeform::resetStoreForTests();
        EXPECT_DOUBLE_EQ(frm.pictureScale(), 1) << "forgotten";
    }
}

TEST_F(ResizeFormTest, WindowsAreRememberedByName)
{
    // The store knows windows by name: a new window object of the same name is laid out from
    // the geometry its predecessor registered.
    auto first = std::make_unique<FrmScaleProbe>();
    // This registers the design geometry under the window's name, and the form object is then
    // destroyed.
    ResizeForm(*first);
    first.reset();

    FrmScaleProbe again;
    again.Load();
    setInner(again, 1.5 * kInnerWidth, kInnerHeight);
    // 150 per cent across from the predecessor's lblA: Left 1000 becomes 1500 and Width 500
    // becomes 750.
    ResizeForm(again);
    EXPECT_DOUBLE_EQ(again.lblA->Left(), 1500);
    EXPECT_DOUBLE_EQ(again.lblA->Width(), 750);
}

}  // namespace
