#include "runtime/ScrollBar.h"

#include "runtime/Form.h"
#include "runtime/RtError.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace rt {

namespace {
class BarWidget : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    // The keys step the bar as its arrows and track do under the mouse: up and left as the
    // upper arrow, down and right as the lower one, the pages as the track above and below the
    // thumb, Home and End to either end.
    void keyPressEvent(QKeyEvent* e) override
    {
        SliderAction action = SliderNoAction;
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left: action = SliderSingleStepSub; break;
        case Qt::Key_Down:
        case Qt::Key_Right: action = SliderSingleStepAdd; break;
        case Qt::Key_PageUp: action = SliderPageStepSub; break;
        case Qt::Key_PageDown: action = SliderPageStepAdd; break;
        case Qt::Key_Home: action = SliderToMinimum; break;
        case Qt::Key_End: action = SliderToMaximum; break;
        default: QScrollBar::keyPressEvent(e); return;
        }
        triggerAction(action);
        e->accept();
    }
    // The focus shows as a steady frame in the selection colour round the whole bar: a candidate
    // sees where the keys go, in a still picture too, even on the narrowest bar.
    void paintEvent(QPaintEvent* e) override
    {
        QScrollBar::paintEvent(e);
        if (!hasFocus())
            return;
        QPainter p(this);
        QPen pen(palette().color(QPalette::Active, QPalette::Highlight), kFocusFramePx);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const qreal half = kFocusFramePx / 2.0;
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }

private:
    static constexpr int kFocusFramePx = 2;
};
}  // namespace

ScrollBar::ScrollBar(Form* f, const QString& name, Control* container, bool vertical)
    : Control(f, name, container), m_vertical(vertical)
{
    auto* w = new BarWidget(vertical ? Qt::Vertical : Qt::Horizontal);
    w->setFocusPolicy(Qt::NoFocus);
    // While the candidate drags the thumb the bar raises Scroll at every move, and Change once
    // when the thumb is released; a step (an arrow, the track, a key, the wheel) raises Change.
    // A window that handles only Change thus moves its content when the thumb is let go.
    QObject::connect(w, &QScrollBar::valueChanged, this, [this, w](int v) {
        if (m_syncing)
            return;
        // Moved from outside where the bar takes nothing (Control::refusesOutsideAction): the
        // thumb goes back.
        if (refusesOutsideAction()) {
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
// A click on the bar leaves the focus where it was (a blank being typed into keeps it); the keys
// reach the bar by Tab.
void ScrollBar::setTabStop(bool stop)
{
    m_tabStop = stop;
    m_widget->setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus);
}

namespace {
// Where a control's top stands inside an outer container (the window itself for null): in twips,
// and in the pixels it shows at, each container's place rounded to whole pixels on its own.
double topWithin(const Control* c, const Control* outer)
{
    double top = 0;
    for (; c && c != outer; c = c->Container())
        top += c->Top();
    return top;
}
int pixelTopWithin(const Control* c, const Control* outer)
{
    int top = 0;
    for (; c && c != outer; c = c->Container())
        top += Screen::toPixelsY(c->Top());
    return top;
}

bool inside(const Control* c, const Control* outer)
{
    for (c = c->Container(); c; c = c->Container())
        if (c == outer)
            return true;
    return false;
}

// The least move that shows a span whole in a height from 0, or its top when it is taller.
double shiftToShow(double top, double bottom, double shown)
{
    if (top < 0)
        return top;
    if (bottom > shown)
        return std::min(top, bottom - shown);
    return 0;
}

bool takesFocus(const QWidget* w) { return w->focusPolicy() != Qt::NoFocus; }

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
    Control* beside = control->labelBeside();
    for (Control* frame = control->Container(); frame; frame = frame->Container()) {
        ScrollBar* bar = barOf(frame);
        if (!bar)
            continue;
        // The part of the frame the window shows: a frame may run past the window's bottom edge.
        const double shown =
            std::min(frame->Height(), frame->form()->ScaleHeight() - topWithin(frame, nullptr));
        const int shownPixels =
            std::min(Screen::toPixelsY(frame->Height()),
                     Screen::toPixelsY(frame->form()->ScaleHeight()) - pixelTopWithin(frame, nullptr));
        if (shown <= 0 || shownPixels <= 0)
            continue;
        // The control's line: the control with the label that shows its text beside it.
        double top = topWithin(control, frame), bottom = top + control->Height();
        int topPixels = pixelTopWithin(control, frame);
        int bottomPixels = topPixels + Screen::toPixelsY(control->Height());
        if (beside && beside->Visible() && inside(beside, frame)) {
            const double t = topWithin(beside, frame);
            const int tp = pixelTopWithin(beside, frame);
            top = std::min(top, t);
            bottom = std::max(bottom, t + beside->Height());
            topPixels = std::min(topPixels, tp);
            bottomPixels = std::max(bottomPixels, tp + Screen::toPixelsY(beside->Height()));
        }
        // Whole in twips and in the pixels the candidate sees: each place rounds to whole pixels
        // on its own, so a line whose twips fit may still stand a pixel past the edge.
        const double byTwips = shiftToShow(top, bottom, shown);
        const double byPixels = shiftToShow(topPixels, bottomPixels, shownPixels) * Screen::TwipsPerPixelY();
        const double shift = byTwips > 0 || byPixels > 0 ? std::max(byTwips, byPixels) : std::min(byTwips, byPixels);
        if (shift == 0)
            continue;
        const int wanted = bar->Value() + (int)(shift > 0 ? std::ceil(shift) : std::floor(shift));
        bar->setValue(std::clamp(wanted, bar->Min(), bar->Max()));
    }
}

bool holdsStopBesideBars(const QWidget* container)
{
    const QList<QWidget*> inside = container->findChildren<QWidget*>();
    return std::any_of(inside.begin(), inside.end(),
                       [](const QWidget* w) { return takesFocus(w) && !qobject_cast<const QScrollBar*>(w); });
}

void placeAfterPanelStops(ScrollBar* bar)
{
    QWidget* w = bar->widget();
    QWidget* container = w->parentWidget();
    if (!container || !takesFocus(w) || !holdsStopBesideBars(container))
        return;
    QWidget* top = w->window();
    QWidget* last = nullptr;
    for (QWidget* c = top->nextInFocusChain(); c && c != top; c = c->nextInFocusChain())
        if (c != w && takesFocus(c) && container->isAncestorOf(c))
            last = c;
    if (last)
        QWidget::setTabOrder(last, w);
}

void placeBarsAfterPanelStops(const Form& form)
{
    for (Control* c : form.controlsNoLoad())
        if (c->kind() == ControlKind::VScrollBar || c->kind() == ControlKind::HScrollBar)
            placeAfterPanelStops(static_cast<ScrollBar*>(c));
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
    c->setTabStop(m_tabStop);
    return c;
}

}  // namespace rt
