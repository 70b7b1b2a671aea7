#pragma once
#include "runtime/Control.h"

namespace rt {

class CommandButton : public Control {
public:
    CommandButton(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::CommandButton; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& c);
    bool Default() const { return m_default; }
    void setDefault(bool d);
    bool Cancel() const { return m_cancel; }
    void setCancel(bool c);
    // Buttons show their back colour (the graphical style), as the windows expect of state colours.
    Control* cloneElement(int index) const override;

protected:
    void applyColors() override;
    QString singleLineCaption() const override { return stripAccessKey(m_caption); }
    int captionRoomPx() const override;

private:
    QString m_caption;
    bool m_default = false, m_cancel = false;
};

}  // namespace rt
