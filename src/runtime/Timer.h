#pragma once
#include "runtime/Control.h"

class QTimer;

namespace rt {

class Timer : public Control {
public:
    Timer(Form* f, const QString& name);
    ~Timer() override;
    ControlKind kind() const override { return ControlKind::Timer; }
    bool hasGeometry() const override { return false; }
    int Interval() const { return m_interval; }
    void setInterval(int ms);
    void setEnabled(bool v) override;
    std::function<void()> TimerEvent;
    // Runs one tick now; tests use it instead of waiting.
    void fire();
    // Tests: no timer ticks by itself while manual ticking is on.
    static void setManualTicks(bool manual);
    static bool manualTicks();
    Control* cloneElement(int index) const override;

private:
    void sync();
    QTimer* m_timer = nullptr;
    int m_interval = 0;
};

}  // namespace rt
