#include "runtime/Frame.h"

#include "runtime/Form.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace rt {

namespace {
// A frame without a border is a plain panel of its back colour (the filled background): the
// group box's own frame and shading would set its inside apart from the controls on it.
//
// A frame with a border draws an etched line round it whose top runs through the middle of the
// caption's first line, with the caption on the line near its left end: the controls inside
// are placed from the frame's own top edge, so a caption drawn above the box would push its
// border down onto them.
class FrameWidget : public QGroupBox {
    static void outline(QPainter& p, const QRect& r, const QColor& colour)
    {
        if (r.width() < 0 || r.height() < 0) {
            p.setPen(colour);
            p.drawRect(r);
            return;
        }
        const int right = r.left() + r.width(), bottom = r.top() + r.height();
        p.fillRect(QRect(r.left(), r.top(), r.width() + 1, 1), colour);
        p.fillRect(QRect(r.left(), bottom, r.width() + 1, 1), colour);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height() + 1), colour);
        p.fillRect(QRect(right, r.top(), 1, r.height() + 1), colour);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (isFlat())
            return;
        QPainter p(this);
        const QFontMetrics fm(font());
        const QString caption = title();
        const int lineY = caption.isEmpty() ? 0 : fm.height() / 2;
        const QRect box = rect().adjusted(0, lineY, -1, -1);
        // Etched: a shadow line with a light line just inside it, each one pixel wide. Each
        // line is filled as four strips, the pixels a one-pixel pen draws round the rectangle.
        outline(p, box.adjusted(0, 0, -1, -1), palette().color(QPalette::Mid));
        outline(p, box.adjusted(1, 1, 0, 0), palette().color(QPalette::Light));
        if (caption.isEmpty())
            return;
        constexpr int kCaptionLeft = 8, kGap = 2;
        const QString shown = stripAccessKey(caption);
        const int textWidth = std::min(fm.horizontalAdvance(shown) + 1, std::max(0, width() - kCaptionLeft - 2 * kGap - 2));
        const QRect textRect(kCaptionLeft + kGap, 0, textWidth, fm.height());
        p.fillRect(textRect.adjusted(-kGap, 0, kGap, 0), palette().brush(QPalette::Window));
        style()->drawItemText(&p, textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(), isEnabled(),
                              caption, QPalette::WindowText);
    }
};
}  // namespace

Frame::Frame(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    auto* w = new FrameWidget;
    w->setAutoFillBackground(true);
    attachWidget(w);
}

void Frame::setCaption(const QString& c)
{
    m_caption = c;
    auto* w = static_cast<QGroupBox*>(m_widget);
    w->setTitle(c);
    w->setAccessibleName(stripAccessKey(c));
    applyFont();
}

void Frame::setBorderStyle(int s)
{
    m_borderStyle = s;
    static_cast<QGroupBox*>(m_widget)->setFlat(s == 0);
    applyFont();
}

// The caption stands 8 pixels in, with a gap either side, and ends before the right border.
int Frame::captionRoomPx() const { return m_widget->width() - 16; }

Control* Frame::cloneElement(int index) const
{
    auto* c = new Frame(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    c->setCaption(m_caption);
    return c;
}

}  // namespace rt
