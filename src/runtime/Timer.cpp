/*
 * Drives Timer controls and SingleShot ticks with QTimer. Both are gated by one process-wide
 * manual-ticks flag: while it is on, timeouts are ignored and only fire() delivers a tick. Timer
 * starts or stops its QTimer through sync whenever Enabled or Interval changes.
 */
#include "runtime/Timer.h"

#include "runtime/Form.h"

#include <QTimer>

namespace rt {

namespace {
bool& manualTicksFlag()
{
    // A function-local static, shared by every Timer and SingleShot.
    static bool manual = false;
    return manual;
}
}  // namespace

Timer::Timer(Form* f, const QString& name) : Control(f, name, nullptr)
{
    m_timer = new QTimer(this);
    QObject::connect(m_timer, &QTimer::timeout, this, [this] {
        if (!manualTicks())
            fire();
    });
}

Timer::~Timer() = default;

void Timer::setManualTicks(bool manual) { manualTicksFlag() = manual; }
bool Timer::manualTicks() { return manualTicksFlag(); }

void Timer::sync()
{
    // An interval of 0 or less stops the timer even while it is enabled.
    if (m_enabled && m_interval > 0)
        m_timer->start(m_interval);
    else
        m_timer->stop();
}

void Timer::setInterval(int ms)
{
    m_interval = ms;
    sync();
}

void Timer::setEnabled(bool v)
{
    m_enabled = v;
    sync();
}

void Timer::fire()
{
    // A tick only reaches an enabled timer with an interval, as real ticks do.
    if (m_enabled && m_interval > 0 && TimerEvent)
        m_form->dispatch(TimerEvent);
}

SingleShot::SingleShot(std::function<void()> tick) : m_timer(std::make_unique<QTimer>()), m_tick(std::move(tick))
{
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
        if (!Timer::manualTicks())
            fire();
    });
}

SingleShot::~SingleShot() = default;

void SingleShot::start(int ms)
{
    m_waiting = true;
    m_timer->start(ms);
}

void SingleShot::fire()
{
    if (!m_waiting)
        return;
    // m_waiting is cleared and the timer stopped before m_tick runs, so a tick that calls start
    // again begins a fresh wait.
    m_waiting = false;
    m_timer->stop();
    m_tick();
}

Control* Timer::cloneElement(int index) const
{
    auto* c = new Timer(m_form, m_name);
    c->setIndex(index);
    c->m_interval = m_interval;
    c->m_enabled = m_enabled;
    c->sync();
    return c;
}

}  // namespace rt
