#include "runtime/ProgressBar.h"

#include "runtime/Clock.h"
#include "runtime/RtError.h"

#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace rt {

namespace {
constexpr int kInvalidPropertyValue = 380;
// One frame of a 60 Hz screen, in milliseconds.
constexpr qint64 kFrameMs = 16;
}  // namespace

ProgressBar::ProgressBar(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    auto* w = new QProgressBar;
    w->setTextVisible(false);
    attachWidget(w);
    sync();
}

void ProgressBar::setMin(double v)
{
    if (v > m_max)
        throw RtError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    m_min = v;
    m_value = std::max(m_value, m_min);
    sync();
}

void ProgressBar::setMax(double v)
{
    if (v < m_min)
        throw RtError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    m_max = v;
    m_value = std::min(m_value, m_max);
    sync();
}

void ProgressBar::setValue(double v)
{
    if (v < m_min || v > m_max)
        throw RtError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    m_value = v;
    sync();
}

void ProgressBar::sync()
{
    auto* w = static_cast<QProgressBar*>(m_widget);
    // The windows move the bar from inside long handlers. A handler that is over within a frame
    // shows where it ended when the event loop next paints, and the window holding the bar often
    // goes in that same handler: a paint of the steps between would never reach the screen in
    // time to be seen. So the bar is painted at once only when it has been moving for a frame
    // without the event loop turning, and then at most once a frame: a slow handler still shows
    // it moving, and a fast one costs no paint of its own.
    const qint64 now = SteadyClock::nowMs();
    if (!m_moving) {
        m_moving = true;
        m_movingSince = now;
        m_paintedAt = -1;
        QTimer::singleShot(0, this, [this] { m_moving = false; });
    }
    const bool paintNow = now - m_movingSince >= kFrameMs && (m_paintedAt < 0 || now - m_paintedAt >= kFrameMs);
    if (!paintNow)
        w->setUpdatesEnabled(false);
    // The widget counts in whole steps; the property keeps the exact value.
    w->setRange((int)std::floor(m_min), (int)std::ceil(m_max));
    w->setValue((int)std::lround(m_value));
    if (paintNow)
        m_paintedAt = now;
    else
        w->setUpdatesEnabled(true);  // schedules the paint for the next pass of the event loop
}

Control* ProgressBar::cloneElement(int index) const
{
    auto* c = new ProgressBar(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    c->m_min = m_min;
    c->m_max = m_max;
    c->m_value = m_value;
    c->sync();
    return c;
}

}  // namespace rt
