#pragma once
#include "runtime/Control.h"

#include <functional>
#include <memory>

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

// One tick a while after the last start, for the runtime's own work that waits for something to
// stand still (a window's size at the end of a drag). It ticks by hand while the windows' timers
// do: tests and the benchmark fire it instead of waiting.
class SingleShot {
public:
    explicit SingleShot(std::function<void()> tick);
    ~SingleShot();
    SingleShot(const SingleShot&) = delete;
    SingleShot& operator=(const SingleShot&) = delete;
    // The tick comes ms from now, also when it was waiting already.
    void start(int ms);
    bool isWaiting() const { return m_waiting; }
    // The tick now, if it is waiting; tests use it instead of waiting.
    void fire();

private:
    std::unique_ptr<QTimer> m_timer;
    std::function<void()> m_tick;
    // Waiting until it ticks, by itself or by hand: a tick the manual ticking held back leaves
    // it waiting.
    bool m_waiting = false;
};

}  // namespace rt
