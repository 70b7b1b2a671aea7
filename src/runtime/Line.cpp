/*
 * A line control is drawn by its own widget, which covers the box between the two end points plus
 * a pad on every side. applyGeometry turns the end points from twips into pixels, places and sizes
 * the widget, and stores the end points relative to the widget for the paint. Each setter of an
 * end point or the border width lays the widget out again. A colour change only repaints it.
 */
#include "runtime/Line.h"

#include "runtime/Form.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace rt {

namespace {
class LineWidget : public QWidget {
public:
    explicit LineWidget(Line* owner) : m_owner(owner)
    {
        // Clicks pass through the line to whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    QPointF a, b;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // A border width below 1 still draws a one-pixel line.
        p.setPen(QPen(toQColor(m_owner->BorderColor()), std::max(1, m_owner->BorderWidth())));
        p.drawLine(a, b);
    }

private:
    Line* m_owner;
};
}  // namespace

Line::Line(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    attachWidget(new LineWidget(this));
}

void Line::applyGeometry()
{
    // Nothing is placed before the widget exists, or while HeldPlace is held.
    if (!m_widget || hold(HeldPlace))
        return;
    auto* w = static_cast<LineWidget*>(m_widget);
    const int x1 = Screen::toPixelsX(m_x1), y1 = Screen::toPixelsY(m_y1);
    const int x2 = Screen::toPixelsX(m_x2), y2 = Screen::toPixelsY(m_y2);
    // The pad keeps a wide pen's stroke inside the widget. The +1 keeps the end pixel in it too.
    // For example, (10,20) to (40,20) with width 1 gives left 9, top 19 and a size of 33 by 3,
    // with a at (1,1) and b at (31,1).
    const int pad = std::max(1, m_borderWidth);
    const int left = std::min(x1, x2) - pad, top = std::min(y1, y2) - pad;
    w->setGeometry(left, top, std::abs(x2 - x1) + 2 * pad + 1, std::abs(y2 - y1) + 2 * pad + 1);
    w->a = QPointF(x1 - left, y1 - top);
    w->b = QPointF(x2 - left, y2 - top);
    w->update();
}

void Line::setX1(double v) { m_x1 = v; applyGeometry(); }
void Line::setY1(double v) { m_y1 = v; applyGeometry(); }
void Line::setX2(double v) { m_x2 = v; applyGeometry(); }
void Line::setY2(double v) { m_y2 = v; applyGeometry(); }
void Line::setPoints(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    applyGeometry();
}
void Line::setBorderColor(OleColor c)
{
    m_borderColor = c;
    if (m_widget)
        m_widget->update();
}
void Line::setBorderWidth(int w)
{
    m_borderWidth = w;
    applyGeometry();
}

Control* Line::cloneElement(int index) const
{
    auto* c = new Line(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    c->m_borderColor = m_borderColor;
    c->m_borderWidth = m_borderWidth;
    // The points go last, so their layout already uses the copied border width.
    c->setPoints(m_x1, m_y1, m_x2, m_y2);
    return c;
}

}  // namespace rt
