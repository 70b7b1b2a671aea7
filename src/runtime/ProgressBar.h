#pragma once
// The progress bar of the common controls: a value between Min and Max that the windows move
// while they work. A value outside that range is refused, as the control does.
#include "runtime/Control.h"

namespace rt {

class ProgressBar : public Control {
public:
    ProgressBar(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::ProgressBar; }
    double Min() const { return m_min; }
    double Max() const { return m_max; }
    double Value() const { return m_value; }
    void setMin(double v);
    void setMax(double v);
    // Raises RtError 380 (Invalid property value) outside Min..Max.
    void setValue(double v);
    Control* cloneElement(int index) const override;

private:
    void sync();
    double m_min = 0, m_max = 100, m_value = 0;
    // The bar has moved since the event loop last turned: since when, and since it was last
    // painted at once.
    bool m_moving = false;
    qint64 m_movingSince = 0;
    qint64 m_paintedAt = -1;  // -1: not since it started moving
};

}  // namespace rt
