#pragma once
#include "runtime/Control.h"

namespace rt {

class RichTextBox : public Control {
public:
    RichTextBox(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::RichTextBox; }
    // Always plain text: nothing from the database or a candidate is read as markup.
    QString Text() const;
    void setText(const QString& t);
    bool Locked() const { return m_locked; }
    void setLocked(bool l);
    // Formatting a run of the text, the way the guides colour and embolden their lines.
    void formatRange(int start, int length, bool bold, OleColor color = 0xFFFFFFFF, double points = 0);
    Control* cloneElement(int index) const override;

private:
    bool m_locked = false;
};

}  // namespace rt
