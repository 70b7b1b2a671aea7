#pragma once
#include "runtime/Control.h"

#include <vector>

namespace rt {

// The option buttons of one container are one group, as the windows were designed for: one Tab
// stop (the chosen option, or the first when none is chosen), the arrow keys move to the
// previous or next option of the group, wrapping, and choose it, and Space chooses the option
// that has the focus. Choosing by any of these is one Click, as a mouse click is. In a locked
// group the keys move the focus and choose nothing.
class OptionButton : public Control {
public:
    OptionButton(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::OptionButton; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& c);
    bool Value() const { return m_value; }
    // The width of the round mark an option is chosen by, in twips: an option narrower than
    // that cannot show it.
    static double markWidth();
    // True clears the others of the same container and raises Click; code may also clear one.
    void setValue(bool v);
    // What reached the widget, passed on by the option group of its container: its mark set or
    // cleared (by a click, a key, an assistive tool), and a click.
    void widgetToggled(bool on);
    void widgetClicked();
    void setVisible(bool v) override;
    void setEnabled(bool v) override;
    Control* cloneElement(int index) const override;
    bool reusableElement() const override { return true; }
    void reuseElement(Control* spare, int index) const override;
    void matchElement(Control* kept) const override;

    // An arrow key on this option: the focus moves |step| options on in the group's Tab order
    // (back for a negative step), round from the last to the first, and that option is chosen.
    void moveInGroup(int step);
    // Only the group's Tab stop takes the focus from Tab or Shift+Tab. A change of an option only
    // marks the window's stops stale (Form::tabStopsChanged); they are settled when the keyboard
    // moves the focus or an option takes it. Returns the stop (null: no option can be reached).
    OptionButton* settleTabStop();
    // No option of the group takes the focus from Tab or Shift+Tab: one pressed on an option
    // leaves the group. settleTabStop puts the stop back.
    void clearTabStops();
    // The focus goes to the group's Tab stop, where Tab would enter the group: its chosen option,
    // or its first one a candidate can reach. Nothing happens when none can be reached.
    void focusTabStop();

protected:
    QString singleLineCaption() const override { return m_plainCaption; }
    int captionRoomPx() const override;

private:
    // An element made with a caption of its own (null: none yet).
    OptionButton(Form* f, const QString& name, Control* container, const QString* caption);
    // The caption onto the widget, its text and the name assistive tools read; not its font.
    void takeCaption(const QString& c);
    // The options of this one's container, this one among them, in the window's order of
    // controls.
    std::vector<OptionButton*> sameContainer() const;
    // The options of this one's container that a candidate can reach (shown and enabled), in
    // the window's Tab order, this one first when it is among them.
    std::vector<OptionButton*> group() const;
    QString m_caption;
    QString m_plainCaption;  // without its access key marks, as read and fitted
    bool m_value = false;
    bool m_syncing = false;
};

}  // namespace rt
