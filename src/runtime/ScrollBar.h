#pragma once
#include "runtime/Control.h"

namespace rt {

class ScrollBar : public Control {
public:
    ScrollBar(Form* f, const QString& name, Control* container, bool vertical);
    ControlKind kind() const override { return m_vertical ? ControlKind::VScrollBar : ControlKind::HScrollBar; }
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Value() const { return m_value; }
    int SmallChange() const { return m_small; }
    int LargeChange() const { return m_large; }
    void setMin(int v);
    void setMax(int v);
    // A value set by code raises Change, as a user's scroll does.
    void setValue(int v);
    void setSmallChange(int v);
    void setLargeChange(int v);
    // Raised while the candidate drags the thumb; Change follows once, when it is released.
    std::function<void()> Scroll;
    // Whether Tab stops at the bar (while it is shown and enabled). With the focus, the bar shows
    // a frame and its keys step it as the mouse does on its arrows and track: Up and Left by a
    // SmallChange as the upper (left) arrow, Down and Right as the other, Page Up and Page Down
    // by a LargeChange as the track, Home and End to either end; every change raises Change.
    bool TabStop() const { return m_tabStop; }
    void setTabStop(bool stop);
    Control* cloneElement(int index) const override;

private:
    void sync();
    bool m_vertical;
    bool m_tabStop = false;
    int m_min = 0, m_max = 32767, m_value = 0, m_small = 1, m_large = 1;
    bool m_syncing = false;
    int m_dragStart = 0;  // the value when the candidate took hold of the thumb
};

// A frame that scrolls is one with a vertical scroll bar of its own (shown, with a range) whose
// Change handler moves the frame's content up by the bar's Value in twips, as the windows'
// panels do. A control inside such a frame that the frame cuts off is brought into view by
// setting that bar's Value, so that the bar and the view agree as after a candidate's scroll: the
// least move that shows the control whole, with the label that shows its text beside it
// (Control::labelBeside), to the pixel; or its top when it is taller than the frame. Frames
// inside frames are each scrolled in turn, from the control outwards.
void scrollIntoView(Control* control);

// A panel's bar takes the focus after the panel's controls: the candidate reads and answers what
// is in view, then scrolls on. This puts the bar in its window's Tab order right after the last
// control inside its container that takes the focus; a container that holds no such control but
// bars leaves the bar where it is.
void placeAfterPanelStops(ScrollBar* bar);
// The same for every bar of the window, in the order designed.
void placeBarsAfterPanelStops(const Form& form);
// Whether a container holds a control that takes the focus, scroll bars aside.
bool holdsStopBesideBars(const QWidget* container);

}  // namespace rt
