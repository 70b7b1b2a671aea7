#include "runtime/Label.h"

#include "runtime/ControlDetail.h"
#include "runtime/Form.h"

#include <QApplication>
#include <QCache>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <algorithm>

namespace rt {

namespace {
// A wrapping text laid out at a width in a font, as the toolkit's plain-text drawing lays it
// out, and the size the font's metrics measure for it.
struct LaidOutText {
    QFont font;
    QString text;
    int width = 0;
    QTextLayout layout;
    QSize size;
};

// Text a label lays out itself: not empty, without tab, carriage return or alternative lengths,
// in a font without lines through, over or under it.
bool layableText(const QFont& font, const QString& text)
{
    if (text.isEmpty() || font.underline() || font.strikeOut() || font.overline())
        return false;
    for (QChar c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QChar(0x9c))
            return false;
    return true;
}

std::shared_ptr<const LaidOutText> layOutText(const QFont& font, const QString& text, int width)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto laid = std::make_shared<LaidOutText>();
    laid->font = font;
    laid->text = text;
    laid->width = width;
    QTextLayout& layout = laid->layout;
    layout.setText(shown);
    layout.setFont(font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const QFontMetrics fm(font);
    const qreal leading = fm.leading();
    qreal height = -leading;
    qreal widest = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(qMax<qreal>(0, width));
        height += leading;
        height = qCeil(height);
        line.setPosition(QPointF(0., height));
        height += line.ascent() + line.descent();
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    const QRect r = QRectF(0, 0, widest, height).toAlignedRect();
    laid->size = QSize(r.width(), std::max(r.height(), fm.height()));
    return laid;
}

// A label that wraps its text paints the layout its text was measured with, instead of laying
// the text out a second time at every paint. The drawing is that of the toolkit's plain-text
// drawing of a label aligned top left, line for line; any other label paints as the toolkit does.
class LabelWidget : public QLabel {
public:
    using QLabel::QLabel;

    void useLayout(std::shared_ptr<const LaidOutText> laid) { m_laid = std::move(laid); }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        const QRect cr = contentsRect();
        if (!m_laid || frameShape() != QFrame::NoFrame || margin() != 0 || indent() != 0 ||
            alignment() != (Qt::AlignLeft | Qt::AlignTop) || !wordWrap() || textFormat() != Qt::PlainText ||
            buddy() || m_laid->font != font() || m_laid->text != text() || m_laid->width != cr.width()) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter painter(this);
        QStyleOption opt;
        opt.initFrom(this);
        painter.setPen(QPen(opt.palette.brush(foregroundRole()), painter.pen().widthF()));
        const QRectF r(cr);
        const QTextLayout& layout = m_laid->layout;
        // The plain-text drawing stops at the first line that reaches the bottom, and clips to
        // the label what it lays out beyond it.
        int lines = 0;
        qreal height = 0, widest = 0;
        while (lines < layout.lineCount()) {
            const QTextLine line = layout.lineAt(lines++);
            height = line.y() + line.ascent() + line.descent();
            widest = qMax(widest, line.naturalTextWidth());
            if (height >= r.height())
                break;
        }
        if (!r.contains(QRectF(r.x(), r.y(), widest, height)))
            painter.setClipRect(r, Qt::IntersectClip);
        for (int i = 0; i < lines; ++i)
            layout.lineAt(i).draw(&painter, QPointF(r.x(), r.y()));
    }

private:
    std::shared_ptr<const LaidOutText> m_laid;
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
    if (!m_autoSize)
        return;
    auto* w = static_cast<QLabel*>(m_widget);
    // A border takes its room inside the label: the text fits within it.
    const int frame = 2 * w->frameWidth();
    const int wpx = m_wordWrap ? std::max(1, Screen::toPixelsX(m_width) - frame) : 0;
    // A label is fitted after each property that may change its size, and a window sets several
    // in a row (a kept option's text size and width, then its text): a fit to the text, font and
    // room of the fit before, of a label that still has the size that fit gave it, would only
    // find that size again.
    const QString text = w->text();
    if (m_fit.done && m_fit.wrapWidth == wpx && m_fit.frame == frame && m_fit.height == m_height &&
        (m_wordWrap || m_fit.width == m_width) && m_fit.text == text && m_fit.font == w->font())
        return;
    if (m_wordWrap) {
        // Each text is laid out once at a width in a font, and the labels showing it paint that
        // layout; the layouts of the texts shown last are kept for the labels that show them again.
        static QCache<TextSizeKey, std::shared_ptr<const LaidOutText>> laidOut(50000);
        auto* label = static_cast<LabelWidget*>(w);
        TextSizeKey key{w->font(), w->text(), wpx};
        QSize size;
        if (const auto* known = laidOut.object(key)) {
            size = (*known)->size;
            label->useLayout(*known);
        } else if (layableText(key.font, key.text)) {
            auto laid = layOutText(key.font, key.text, wpx);
            size = laid->size;
            label->useLayout(laid);
            const qsizetype cost = key.text.size() + 1;
            laidOut.insert(std::move(key), new std::shared_ptr<const LaidOutText>(std::move(laid)), cost);
        } else {
            size = measuredText(w->font(), w->text(), wpx);
            label->useLayout(nullptr);
        }
        m_height = Screen::toTwipsY(size.height() + frame);
    } else {
        const QSize size = measuredText(w->font(), w->text(), 0);
        m_width = Screen::toTwipsX(size.width() + 2 + frame);
        m_height = Screen::toTwipsY(size.height() + frame);
    }
    m_fit = Fit{true, w->font(), text, wpx, frame, m_width, m_height};
    applyGeometry();
}

double Label::textHeight() const
{
    const auto* w = static_cast<const QLabel*>(m_widget);
    const int frame = 2 * w->frameWidth();
    // No text needs no room.
    if (w->text().isEmpty())
        return 0;
    // Measured as the fit measures it: a wrapping text by the layout it is painted with.
    const int wpx = m_wordWrap ? std::max(1, Screen::toPixelsX(m_width) - frame) : 0;
    const QSize size = wpx > 0 && layableText(w->font(), w->text()) ? layOutText(w->font(), w->text(), wpx)->size
                                                                      : measuredText(w->font(), w->text(), wpx);
    return Screen::toTwipsY(size.height() + frame);
}

void Label::showWholeText(double atMost)
{
    if (m_autoSize)
        return;
    const double needed = std::min(textHeight(), atMost);
    if (m_height < needed)
        setHeight(needed);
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

void Label::matchElement(Control* kept) const
{
    Control::matchElement(kept);
    auto* c = static_cast<Label*>(kept);
    if (c->BackStyle() != BackStyle())
        c->setBackStyle(BackStyle());
    if (c->BorderStyle() != BorderStyle())
        c->setBorderStyle(BorderStyle());
    if (c->Alignment() != Alignment())
        c->setAlignment(Alignment());
    if (c->WordWrap() != WordWrap())
        c->setWordWrap(WordWrap());
    if (c->UseMnemonic() != UseMnemonic())
        c->setUseMnemonic(UseMnemonic());
    if (c->AutoSize() != AutoSize())
        c->setAutoSize(AutoSize());
    // A label that sizes itself takes its height from its text; any other keeps this one's.
    if (!AutoSize() && c->Height() != Height())
        c->setHeight(Height());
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
