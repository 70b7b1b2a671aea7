#pragma once
#include "runtime/Control.h"

namespace rt {

class OptionButton : public Control {
public:
    OptionButton(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::OptionButton; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& c);
    bool Value() const { return m_value; }
    // True clears the others of the same container and raises Click; code may also clear one.
    void setValue(bool v);
    Control* cloneElement(int index) const override;
    bool reusableElement() const override { return true; }
    void reuseElement(Control* spare, int index) const override;
    void matchElement(Control* kept) const override;

protected:
    QString singleLineCaption() const override { return stripAccessKey(m_caption); }
    int captionRoomPx() const override;

private:
    QString m_caption;
    bool m_value = false;
    bool m_syncing = false;
};

}  // namespace rt
