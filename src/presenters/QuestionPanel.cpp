/*
 * Carries out the bar rules declared with QuestionPanel. toTop and unrange reset the bar, range
 * decides from the frame's height or width whether it shows and how far it reaches, and scroll
 * moves each listed control. A panel built without a bar does nothing in any of them.
 */
#include "presenters/QuestionPanel.h"

#include "presenters/QuestionBasics.h"

#include <algorithm>

namespace presenters {

// For example, kept 1200 at value 500 stands at 700; the clamp keeps a large kept place less the
// value within the 16-bit range.
int scrolledPlace(int kept, int value) { return std::clamp(kept - value, -32768, 32767); }

void QuestionPanel::toTop() const
{
    if (rt::ScrollBar* bar = m_bar ? m_bar->designed() : nullptr)
        bar->setValue(0);
}

void QuestionPanel::unrange() const
{
    // A bar not designed yet is hidden.
    if (rt::ScrollBar* bar = m_bar && m_shows == BarShows::WhenContentRunsPast ? m_bar->designed() : nullptr)
        bar->setVisible(false);
}

void QuestionPanel::range(double end, double reach) const
{
    if (!m_bar)
        return;
    const rt::Frame* frame = m_frame.operator->();
    // The content's end is compared with the frame's height for a bar that scrolls down, or with
    // its width for one that scrolls across.
    const bool past = end > (m_scrolls == Scrolls::Down ? frame->Height() : frame->Width());
    if (!past && m_shows == BarShows::WhenContentRunsPast)
        return;
    rt::ScrollBar* bar = m_bar->operator->();
    bar->setVisible(true);
    // For Always with content that fits, the bar shows with Max 0, so it stands there but cannot
    // move.
    bar->setMax(past || m_shows == BarShows::AlwaysToContentEnd ? wholeTwips(reach) : 0);
}

void QuestionPanel::scroll() const
{
    if (!m_bar || !m_contents)
        return;
    const int value = (*m_bar)->Value();
    const bool down = m_scrolls == Scrolls::Down;
    m_contents([value, down](rt::Control* c, int kept) {
        if (!c)
            return;
        if (down)
            c->setTop(scrolledPlace(kept, value));
        else
            c->setLeft(scrolledPlace(kept, value));
    });
}

}  // namespace presenters
