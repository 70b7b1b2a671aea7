#include "runtime/ScrollBar.h"

#include "runtime/Form.h"
#include "runtime/RtError.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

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
        // Moved from outside under a modal window: the thumb goes back (Form::refusesOutsideAction).
        if (m_form->refusesOutsideAction()) {
            sync();
            return;
        }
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

namespace {
// Where a control's top stands inside an outer container, in twips: the window itself for null.
double topWithin(const Control* c, const Control* outer)
{
    double top = 0;
    for (; c && c != outer; c = c->Container())
        top += c->Top();
    return top;
}

ScrollBar* barOf(const Control* frame)
{
    for (Control* c : frame->form()->controlsNoLoad())
        if (c->kind() == ControlKind::VScrollBar && c->Container() == frame && c->Visible() && c->Enabled()) {
            auto* bar = static_cast<ScrollBar*>(c);
            if (bar->Max() > bar->Min())
                return bar;
        }
    return nullptr;
}
}  // namespace

void scrollIntoView(Control* control)
{
    if (control->kind() == ControlKind::VScrollBar || control->kind() == ControlKind::HScrollBar)
        return;
    for (Control* frame = control->Container(); frame; frame = frame->Container()) {
        ScrollBar* bar = barOf(frame);
        if (!bar)
            continue;
        // The part of the frame the window shows: a frame may run past the window's bottom edge.
        const double shown =
            std::min(frame->Height(), frame->form()->ScaleHeight() - topWithin(frame, nullptr));
        if (shown <= 0)
            continue;
        const double top = topWithin(control, frame);
        const double bottom = top + control->Height();
        double shift = 0;
        if (top < 0)
            shift = top;
        else if (bottom > shown)
            shift = std::min(top, bottom - shown);
        if (shift == 0)
            continue;
        const int wanted = bar->Value() + (int)(shift > 0 ? std::ceil(shift) : std::floor(shift));
        bar->setValue(std::clamp(wanted, bar->Min(), bar->Max()));
    }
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
