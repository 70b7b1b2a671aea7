/*
 * A container control whose caption and border style set the title and flatness of its group box;
 * with border style 0 the box is flat and paints neither border nor caption.
 */
#pragma once
#include "runtime/Control.h"

namespace rt {

class Frame : public Control {
public:
    Frame(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::Frame; }
    bool isContainer() const override { return true; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& c);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int s);
    Control* cloneElement(int index) const override;

protected:
    // Border style 0 reports no caption, because the flat box draws none.
    QString singleLineCaption() const override { return m_borderStyle ? stripAccessKey(m_caption) : QString(); }
    int captionRoomPx() const override;

private:
    QString m_caption;
    int m_borderStyle = 1;
};

}  // namespace rt
