#include "runtime/Label.h"

#include "runtime/ControlDetail.h"
#include "runtime/Form.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <optional>
#include <algorithm>

namespace rt {

namespace {
// A label that wraps its text keeps the text laid out as it was measured to fit the label to it,
// and paints that same layout, instead of laying the text out a second time at every paint. The
// layout and the drawing are those of the style's plain-text drawing of a label aligned top
// left, line for line; any other label paints as the style does.
class LabelWidget : public QLabel {
public:
    using QLabel::QLabel;

    // The text laid out at a width in a font, as the plain-text drawing lays it out: its size, as
    // the font's metrics measure a wrapped text. Empty when the text is not one this label lays
    // out itself.
    std::optional<QSize> layOut(const QFont& font, const QString& text, int width)
    {
        if (!ownLayoutFits(font, text))
            return std::nullopt;
        if (m_layout && m_font == font && m_text == text && m_width == width)
            return m_size;
        QString shown = text;
        shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
        auto layout = std::make_unique<QTextLayout>(shown, font);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        const QFontMetrics fm(font);
        const qreal leading = fm.leading();
        qreal height = -leading;
        qreal widest = 0;
        layout->beginLayout();
        for (;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(qMax<qreal>(0, width));
            height += leading;
            height = qCeil(height);
            line.setPosition(QPointF(0., height));
            height += line.ascent() + line.descent();
            widest = qMax(widest, line.naturalTextWidth());
        }
        layout->endLayout();
        m_layout = std::move(layout);
        m_font = font;
        m_text = text;
        m_width = width;
        const QRect r = QRectF(0, 0, widest, height).toAlignedRect();
        m_size = QSize(r.width(), std::max(r.height(), fm.height()));
        return m_size;
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        const QRect cr = contentsRect();
        if (!m_layout || frameStyle() != QFrame::NoFrame || margin() != 0 || indent() != 0 ||
            alignment() != (Qt::AlignLeft | Qt::AlignTop) || !wordWrap() || textFormat() != Qt::PlainText ||
            buddy() || m_font != font() || m_text != text() || m_width != cr.width()) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter painter(this);
        QStyleOption opt;
        opt.initFrom(this);
        painter.setPen(QPen(opt.palette.brush(foregroundRole()), painter.pen().widthF()));
        const QRectF r(cr);
        // The plain-text drawing stops at the first line that reaches the bottom, and clips to
        // the label what it lays out beyond it.
        int lines = 0;
        qreal height = 0, widest = 0;
        while (lines < m_layout->lineCount()) {
            const QTextLine line = m_layout->lineAt(lines++);
            height = line.y() + line.ascent() + line.descent();
            widest = qMax(widest, line.naturalTextWidth());
            if (height >= r.height())
                break;
        }
        if (!r.contains(QRectF(r.x(), r.y(), widest, height)))
            painter.setClipRect(r, Qt::IntersectClip);
        for (int i = 0; i < lines; ++i)
            m_layout->lineAt(i).draw(&painter, QPointF(r.x(), r.y()));
    }

private:
    // Text this label lays out itself: plain, wrapped, no tab, carriage return or alternative
    // lengths, in a font without lines through or under it, and not painted by the style itself
    // in a way the label does not follow (see paintEvent).
    bool ownLayoutFits(const QFont& font, const QString& text) const
    {
        if (text.isEmpty() || font.underline() || font.strikeOut() || font.overline())
            return false;
        for (QChar c : text)
            if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QChar(0x9c))
                return false;
        return true;
    }

    std::unique_ptr<QTextLayout> m_layout;
    QFont m_font;
    QString m_text;
    int m_width = -1;
    QSize m_size;
};
}  // namespace

Label::Label(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    auto* w = new LabelWidget;
    w->setTextFormat(Qt::PlainText);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text starts right inside the border, as the windows lay labels out; no indent of the
    // style's own pushes it out of a label sized to its text.
    w->setIndent(0);
    attachWidget(w);
}

void Label::refreshText()
{
    auto* w = static_cast<QLabel*>(m_widget);
    const QString shown = m_useMnemonic ? stripAccessKey(m_caption) : m_caption;
    w->setText(shown);
    w->setAccessibleName(shown);
    Control::applyFont();
    if (m_autoSize)
        fitToText();
}

namespace {
// The size a text takes in a font, wrapped at a width or not. A label is fitted after every
// property that may change its size (caption, font, width, a copy made of it), and a window
// sets several of them in a row, often to values seen before: the text is laid out once per
// different text, font and width, and the sizes are kept for the next fit that asks again.
struct TextSizeKey {
    QFont font;
    QString text;
    int wrapWidth;  // pixels; 0 for a label that does not wrap
    bool operator==(const TextSizeKey& o) const
    {
        return wrapWidth == o.wrapWidth && font == o.font && text == o.text;
    }
};
size_t qHash(const TextSizeKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.text, k.wrapWidth); }

QSize measuredText(const QFont& font, const QString& text, int wrapWidth)
{
    static QHash<TextSizeKey, QSize> sizes;
    return detail::remembered(sizes, TextSizeKey{font, text, wrapWidth}, [&] {
        const QFontMetrics fm(font);
        const QRect r = wrapWidth > 0 ? fm.boundingRect(QRect(0, 0, wrapWidth, 100000), Qt::TextWordWrap, text)
                                      : fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
        return QSize(r.width(), std::max(r.height(), fm.height()));
    });
}
}  // namespace

QString Label::singleLineCaption() const
{
    if (m_autoSize || m_wordWrap)
        return QString();
    return m_useMnemonic ? stripAccessKey(m_caption) : m_caption;
}

int Label::captionRoomPx() const { return m_widget->width() - (m_borderStyle ? 2 : 0); }

void Label::fitToText()
{
    auto* w = static_cast<QLabel*>(m_widget);
    // A border takes its room inside the label: the text fits within it.
    const int frame = 2 * w->frameWidth();
    if (m_wordWrap) {
        const int wpx = std::max(1, Screen::toPixelsX(m_width) - frame);
        // A text measured before is known; a new one is laid out by the label, which paints
        // that layout.
        static QHash<TextSizeKey, QSize> known;
        TextSizeKey key{w->font(), w->text(), wpx};
        QSize size;
        const auto found = known.constFind(key);
        if (found != known.constEnd()) {
            size = *found;
        } else if (const std::optional<QSize> laid = static_cast<LabelWidget*>(w)->layOut(key.font, key.text, wpx)) {
            size = *laid;
            if (known.size() >= 4096)
                known.clear();
            known.insert(std::move(key), size);
        } else {
            size = measuredText(w->font(), w->text(), wpx);
        }
        m_height = Screen::toTwipsY(size.height() + frame);
    } else {
        const QSize size = measuredText(w->font(), w->text(), 0);
        m_width = Screen::toTwipsX(size.width() + 2 + frame);
        m_height = Screen::toTwipsY(size.height() + frame);
    }
    applyGeometry();
}

void Label::setCaption(const QString& c)
{
    m_caption = c;
    refreshText();
}

void Label::setAutoSize(bool a)
{
    m_autoSize = a;
    Control::applyFont();
    if (a)
        fitToText();
}

void Label::setWordWrap(bool w)
{
    m_wordWrap = w;
    static_cast<QLabel*>(m_widget)->setWordWrap(w);
    Control::applyFont();
    if (m_autoSize)
        fitToText();
}

void Label::setAlignment(int a)
{
    m_alignment = a;
    Qt::Alignment h = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    static_cast<QLabel*>(m_widget)->setAlignment(h | Qt::AlignTop);
}

void Label::setBackStyle(int s) { m_backStyle = s; applyColors(); }

void Label::setBorderStyle(int s)
{
    m_borderStyle = s;
    static_cast<QLabel*>(m_widget)->setFrameStyle(s ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    Control::applyFont();
    if (m_autoSize)
        fitToText();
}

void Label::setUseMnemonic(bool u) { m_useMnemonic = u; refreshText(); }

void Label::setWidth(double v)
{
    Control::setWidth(v);
    if (m_autoSize && m_wordWrap)
        fitToText();
}

void Label::setFontSize(double pt)
{
    Control::setFontSize(pt);
    if (m_autoSize)
        fitToText();
}

void Label::applyColors()
{
    if (!m_widget)
        return;
    Control::applyColors();
    // A label in the face colour lets its container's face show: one colour by design, and
    // frames draw their face a shade apart on some styles.
    m_widget->setAutoFillBackground(m_backStyle == 1 && m_backColor != syscolor::ButtonFace);
}

void Label::applyFont()
{
    Control::applyFont();
    if (m_widget && m_autoSize)
        fitToText();
}

bool Label::userClick()
{
    if (!isShowing() || !m_enabled)
        return false;
    // The way a mouse click reaches a label: a left press and release on it.
    const QPoint at = m_widget->rect().center();
    if (m_widget->rect().isEmpty()) {
        raise(Click);
        return true;
    }
    const QPoint global = m_widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_widget, &release);
    return true;
}

Control* Label::cloneElement(int index) const
{
    auto* c = new Label(m_form, m_name, m_container);
    copyElementInto(c, index);
    return c;
}

void Label::reuseElement(Control* spare, int index) const
{
    auto* c = static_cast<Label*>(spare);
    c->restartAsNewElement();
    c->m_caption.clear();
    c->m_autoSize = false;
    c->m_wordWrap = false;
    c->m_useMnemonic = true;
    c->m_alignment = 0;
    c->m_backStyle = 1;
    c->m_borderStyle = 0;
    copyElementInto(c, index);
}

void Label::copyElementInto(Label* c, int index) const
{
    c->m_alignment = m_alignment;
    c->m_backStyle = m_backStyle;
    c->m_useMnemonic = m_useMnemonic;
    copyCommonTo(c);
    c->setIndex(index);
    c->setBorderStyle(m_borderStyle);
    c->setAlignment(m_alignment);
    c->setWordWrap(m_wordWrap);
    c->m_autoSize = m_autoSize;
    c->setCaption(m_caption);
}

}  // namespace rt
