#pragma once
#include "runtime/Control.h"

namespace rt {

class CheckBox : public Control {
public:
    // The width of the box a check box is ticked in, in twips: one narrower than that cannot
    // show it.
    static double markWidth();
    CheckBox(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::CheckBox; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& c);
    int Value() const { return m_value; }
    // Setting the value by code raises Click when it changes, as a user's click does.
    void setValue(int v);
    Control* cloneElement(int index) const override;
    bool reusableElement() const override { return true; }
    void reuseElement(Control* spare, int index) const override;
    void matchElement(Control* kept) const override;

protected:
    QString singleLineCaption() const override { return stripAccessKey(m_caption); }
    int captionRoomPx() const override;

private:
    QString m_caption;
    int m_value = 0;
    bool m_syncing = false;
};

}  // namespace rt
