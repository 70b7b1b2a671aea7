// What every question panel does alike, on a panel of the tests' own: the one range rule of its
// bar for each way a bar is offered, the one shift of what stands in it as the bar moves (down
// and across), and back to the top.
#include "presenters/QuestionBasics.h"
#include "presenters/QuestionLayout.h"
#include "presenters/QuestionPanel.h"
#include "runtime/Form.h"
#include "runtime/Screen.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <vector>

using namespace rt;
using presenters::BarShows;
using presenters::QuestionPanel;

namespace {

class FrmPanelHost : public Form {
public:
    FrmPanelHost() : Form(QStringLiteral("frmPanelHost")) {}

    Ctl<Frame> fraPanel{this};
    Ctl<ScrollBar> vsbPanel{this};
    Ctl<ScrollBar> hsbPanel{this};
    Ctl<Label> lblText{this};
    Ctl<PictureBox> picPanel{this};

    // Where the layout left the text and the picture (whole twips).
    int textTop = 0, pictureTop = 0, pictureLeft = 0;
    QuestionPanel down{fraPanel, vsbPanel, BarShows::WhenContentRunsPast, [this](const QuestionPanel::Visit& at) {
                           at(lblText.operator->(), textTop);
                           at(picPanel.operator->(), pictureTop);
                       }};
    QuestionPanel across{fraPanel, hsbPanel, BarShows::WhenContentRunsPast,
                         [this](const QuestionPanel::Visit& at) { at(picPanel.operator->(), pictureLeft); },
                         QuestionPanel::Scrolls::Across};

protected:
    void createControls() override
    {
        setDesignClientSize(9000, 6000);
        auto* panel = design(fraPanel, "fraPanel", nullptr, 0, 0, 8000, 3000);
        auto* bar = design(vsbPanel, "vsbPanel", panel, 7745, 0, 255, 3000, true);
        bar->setSmallChange(360);
        bar->setLargeChange(360);
        bar->setVisible(false);
        bar->Change = [this] { down.scroll(); };
        auto* sideways = design(hsbPanel, "hsbPanel", panel, 0, 2745, 7745, 255, false);
        sideways->setVisible(false);
        sideways->Change = [this] { across.scroll(); };
        design(lblText, "lblText", panel, 240, 240, 6000, 300);
        design(picPanel, "picPanel", panel, 480, 600, 9000, 2700);
    }
};

FrmPanelHost frmPanelHost;

class QuestionPanelTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        frmPanelHost.Load();
        frmPanelHost.Show();
    }
};

// Where each type moved a control before the panels shared one shift: a clamp to the 16-bit
// range of the stored Tops, the nearest whole twip of the difference, or the plain difference.
// For every stored Top a layout gives (a whole twip inside its panel, 0 to 32767) and every
// value a bar takes (0 to its Max, at most 32767) the three agree, and the shared shift gives
// what each gave.
TEST(QuestionPanelShift, IsTheShiftEveryTypeHadForEveryPlaceALayoutGives)
{
    std::vector<int> places, values;
    for (int v = 0; v <= 32767; v += 97)
        places.push_back(v), values.push_back(v);
    for (int edge : {1, 359, 360, 361, 32766, 32767})
        places.push_back(edge), values.push_back(edge);
    int compared = 0;
    for (int kept : places) {
        for (int value : values) {
            const int clamped = std::clamp(kept - value, -32768, 32767);
            const int whole = presenters::wholeTwips((double)kept - value);
            const int plain = kept - value;
            const int shared = presenters::scrolledPlace(kept, value);
            if (shared != clamped || shared != whole || shared != plain)
                ADD_FAILURE() << "kept " << kept << ", value " << value << ": " << shared << " against " << clamped
                              << ", " << whole << " and " << plain;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100000);
    // Beyond what a layout gives, the kept places stay in their 16-bit range.
    EXPECT_EQ(presenters::scrolledPlace(-32768, 32767), -32768);
    EXPECT_EQ(presenters::scrolledPlace(32767, -1), 32767);
}

// One rule for every bar: offered only when needed, it shows with Max the reach once the content
// ends past the panel's edge and is left as it is otherwise; standing with its panel, it shows
// with nothing to scroll while the content fits; reaching the content's end, it reaches it
// whether or not it fits. Max is the reach in whole twips.
TEST_F(QuestionPanelTest, EveryBarIsRangedByOneRule)
{
    struct Case {
        const char* name;
        BarShows shows;
        double end, reach;
        bool visible;
        int max;
    };
    // The panel is 3000 twips high; a bar not ranged keeps Max 7.
    const Case cases[] = {
        {"needed, fits", BarShows::WhenContentRunsPast, 2999.6, 2999.6, false, 7},
        {"needed, at the edge", BarShows::WhenContentRunsPast, 3000, 3000, false, 7},
        {"needed, past the edge", BarShows::WhenContentRunsPast, 3000.4, 3000.4, true, 3000},
        {"needed, reach of its own", BarShows::WhenContentRunsPast, 3600, 4200.5, true, 4200},
        {"standing, fits", BarShows::Always, 2400, 5000, true, 0},
        {"standing, past the edge", BarShows::Always, 3300, 5001.5, true, 5002},
        {"to the end, fits", BarShows::AlwaysToContentEnd, 1200, 1200, true, 1200},
        {"to the end, past the edge", BarShows::AlwaysToContentEnd, 4800, 4800, true, 4800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollBar* bar = frmPanelHost.vsbPanel.operator->();
        bar->setVisible(false);
        bar->setMax(7);
        QuestionPanel panel(frmPanelHost.fraPanel, frmPanelHost.vsbPanel, c.shows);
        panel.range(c.end, c.reach);
        EXPECT_EQ(bar->Visible(), c.visible);
        EXPECT_EQ(bar->Max(), c.max);
        // A new range hides only a bar offered when needed.
        panel.unrange();
        EXPECT_EQ(bar->Visible(), c.visible && c.shows != BarShows::WhenContentRunsPast);
    }

    // Across, the panel's width is the edge.
    ScrollBar* sideways = frmPanelHost.hsbPanel.operator->();
    frmPanelHost.across.range(8000, 9000);
    EXPECT_FALSE(sideways->Visible());
    frmPanelHost.across.range(8000.5, 9000);
    EXPECT_TRUE(sideways->Visible());
    EXPECT_EQ(sideways->Max(), 9000);
}

// As the bar moves, what stands in the panel stands at its laid-out place less the bar's value,
// down or across; back at the top, it stands where it was laid out.
TEST_F(QuestionPanelTest, WhatStandsInThePanelMovesFromItsLaidOutPlace)
{
    Label* text = frmPanelHost.lblText.operator->();
    PictureBox* picture = frmPanelHost.picPanel.operator->();
    frmPanelHost.textTop = presenters::wholeTwips(text->Top());
    frmPanelHost.pictureTop = presenters::wholeTwips(picture->Top());
    frmPanelHost.pictureLeft = presenters::wholeTwips(picture->Left());
    frmPanelHost.down.range(presenters::bottomOf(picture));
    frmPanelHost.across.range(picture->Left() + picture->Width(), picture->Width());
    ScrollBar* bar = frmPanelHost.vsbPanel.operator->();
    ScrollBar* sideways = frmPanelHost.hsbPanel.operator->();
    ASSERT_TRUE(bar->Visible());
    ASSERT_EQ(bar->Max(), 3300);
    ASSERT_TRUE(sideways->Visible());

    bar->setValue(360);
    EXPECT_EQ(text->Top(), 240 - 360);
    EXPECT_EQ(picture->Top(), 600 - 360);
    EXPECT_EQ(picture->Left(), 480);
    sideways->setValue(1000);
    EXPECT_EQ(picture->Left(), 480 - 1000);
    EXPECT_EQ(picture->Top(), 600 - 360);
    EXPECT_EQ(text->widget()->y(), Screen::toPixelsY(240 - 360));

    frmPanelHost.down.toTop();
    frmPanelHost.across.toTop();
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(sideways->Value(), 0);
    EXPECT_EQ(text->Top(), 240);
    EXPECT_EQ(picture->Top(), 600);
    EXPECT_EQ(picture->Left(), 480);
}

}  // namespace
