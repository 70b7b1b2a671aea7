#include "runtime/ScrollBar.h"

#include "runtime/Form.h"
#include "runtime/RtError.h"

#include <QScrollBar>
#include <algorithm>

namespace rt {

ScrollBar::ScrollBar(Form* f, const QString& name, Control* container, bool vertical)
    : Control(f, name, container), m_vertical(vertical)
{
    auto* w = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal);
    // While the candidate drags the thumb the bar raises Scroll at every move, and Change once
    // when the thumb is released; a step (an arrow, the track, a key, the wheel) raises Change.
    // A window that handles only Change thus moves its content when the thumb is let go.
    QObject::connect(w, &QScrollBar::valueChanged, this, [this, w](int v) {
        if (m_syncing)
            return;
        m_value = v;
        if (!w->isSliderDown())
            raise(Change);
    });
    QObject::connect(w, &QScrollBar::sliderPressed, this, [this] { m_dragStart = m_value; });
    // Raised before the value follows the thumb: Value reads the thumb's place in the handler.
    QObject::connect(w, &QScrollBar::sliderMoved, this, [this](int v) {
        if (m_syncing)
            return;
        m_value = v;
        raise(Scroll);
    });
    QObject::connect(w, &QScrollBar::sliderReleased, this, [this] {
        if (m_value != m_dragStart)
            raise(Change);
    });
    attachWidget(w);
    sync();
}

void ScrollBar::sync()
{
    auto* w = static_cast<QScrollBar*>(m_widget);
    m_syncing = true;
    w->setRange(std::min(m_min, m_max), std::max(m_min, m_max));
    w->setInvertedAppearance(m_min > m_max);
    w->setSingleStep(m_small);
    w->setPageStep(m_large);
    w->setValue(m_value);
    m_syncing = false;
}

void ScrollBar::setMin(int v)
{
    m_min = v;
    sync();
}
void ScrollBar::setMax(int v)
{
    m_max = v;
    sync();
}
void ScrollBar::setValue(int v)
{
    const int lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    if (v < lo || v > hi)
        throw RtError(380, QStringLiteral("Invalid property value"));
    if (v == m_value)
        return;
    m_value = v;
    sync();
    raise(Change);
}
void ScrollBar::setSmallChange(int v)
{
    m_small = v;
    sync();
}
void ScrollBar::setLargeChange(int v)
{
    m_large = v;
    sync();
}

Control* ScrollBar::cloneElement(int index) const
{
    auto* c = new ScrollBar(m_form, m_name, m_container, m_vertical);
    copyCommonTo(c);
    c->setIndex(index);
    c->m_min = m_min;
    c->m_max = m_max;
    c->m_small = m_small;
    c->m_large = m_large;
    c->sync();
    return c;
}

}  // namespace rt
