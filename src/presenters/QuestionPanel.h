#pragma once
// What every question panel does alike, said once. A presenter describes each panel it shows:
// the frame, the bar that scrolls it and how that bar is offered, and the controls that stand in
// it with the place each was laid out at. The panel then does the rest the same way for every
// type: it goes back to the top, its bar is ranged for what it shows, and as the bar moves every
// control stands at its laid-out place less the bar's value. A rule changed here changes every
// type. A layout places what a panel shows from the panel's top, so the panel goes back there
// once before it: as a display starts, and before the window's own layout when it is resized.
#include "runtime/Form.h"

#include <functional>

namespace presenters {

// How a panel offers its bar.
enum class BarShows {
    // Only while what the panel shows runs past its edge; a layout hides it until it is ranged.
    WhenContentRunsPast,
    // Always, standing with its panel; with nothing to scroll while the content fits.
    Always,
    // Always, and reaching the content's end whether or not the content runs past the edge.
    AlwaysToContentEnd,
};

// Where a control kept at `kept` stands while its bar is at `value`: the laid-out place less the
// bar's value, in whole twips held within the 16-bit range the kept places are stored in.
int scrolledPlace(int kept, int value);

class QuestionPanel {
public:
    enum class Scrolls { Down, Across };
    // Called for each control that stands in the panel, with the place it was laid out at (its
    // Top, or its Left for a bar that scrolls across), in whole twips.
    using Visit = std::function<void(rt::Control*, int kept)>;
    using Contents = std::function<void(const Visit&)>;

    // A panel that does not scroll.
    explicit QuestionPanel(rt::Ctl<rt::Frame>& frame) : m_frame(frame) {}
    // A panel scrolled by `bar`; contents names what stands in it and where, at each move of the bar.
    QuestionPanel(rt::Ctl<rt::Frame>& frame, rt::Ctl<rt::ScrollBar>& bar, BarShows shows, Contents contents = {},
                  Scrolls scrolls = Scrolls::Down)
        : m_frame(frame), m_bar(&bar), m_shows(shows), m_scrolls(scrolls), m_contents(std::move(contents))
    {
    }
    // What stands in a panel whose presenter is not the one that ranges it.
    void setContents(Contents contents) { m_contents = std::move(contents); }

    rt::Ctl<rt::Frame>& frame() const { return m_frame; }
    // Null for a panel that does not scroll.
    rt::Ctl<rt::ScrollBar>* bar() const { return m_bar; }
    BarShows shows() const { return m_shows; }

    // Back to the top: the bar at its start, where the controls stand as laid out. A panel not
    // designed yet is at its top.
    void toTop() const;
    // A new range begins: a bar offered only when needed is hidden until the content is measured.
    void unrange() const;
    // The range rule of every bar: the bar shows, with Max the reach in whole twips, when the
    // content ends past the panel's edge (its bottom, or its right edge for a bar that scrolls
    // across). A bar offered only when needed is left as it is while the content fits; one that
    // stands with its panel then has nothing to scroll; one that reaches the content's end
    // reaches it all the same. `end` and `reach` are one for a panel that scrolls to where its
    // content ends.
    void range(double end, double reach) const;
    void range(double end) const { range(end, end); }
    // The bar's Change and Scroll: every control at its laid-out place less the bar's value.
    void scroll() const;

private:
    rt::Ctl<rt::Frame>& m_frame;
    rt::Ctl<rt::ScrollBar>* m_bar = nullptr;
    BarShows m_shows = BarShows::WhenContentRunsPast;
    Scrolls m_scrolls = Scrolls::Down;
    Contents m_contents;
};

}  // namespace presenters
