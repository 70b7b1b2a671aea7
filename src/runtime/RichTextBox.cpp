#include "runtime/RichTextBox.h"

#include "runtime/Form.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

namespace rt {

RichTextBox::RichTextBox(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    m_backColor = syscolor::WindowBackground;
    m_foreColor = syscolor::WindowText;
    auto* w = new QTextEdit;
    w->setAcceptRichText(false);
    QObject::connect(w, &QTextEdit::textChanged, this, [this] { raise(Change); });
    attachWidget(w);
}

QString RichTextBox::Text() const
{
    return static_cast<QTextEdit*>(m_widget)->toPlainText().replace("\n", "\r\n");
}

void RichTextBox::setText(const QString& t)
{
    QString plain = t;
    plain.replace("\r\n", "\n");
    auto* w = static_cast<QTextEdit*>(m_widget);
    w->setPlainText(plain);
    // New text is read from its first line.
    w->moveCursor(QTextCursor::Start);
    w->ensureCursorVisible();
}

void RichTextBox::setLocked(bool l)
{
    m_locked = l;
    static_cast<QTextEdit*>(m_widget)->setReadOnly(l);
}

void RichTextBox::formatRange(int start, int length, bool bold, OleColor color, double points)
{
    auto* w = static_cast<QTextEdit*>(m_widget);
    QTextCursor c(w->document());
    c.setPosition(std::clamp(start, 0, w->document()->characterCount() - 1));
    c.setPosition(std::clamp(start + length, 0, w->document()->characterCount() - 1), QTextCursor::KeepAnchor);
    QTextCharFormat fmt;
    fmt.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    if (color != 0xFFFFFFFF)
        fmt.setForeground(toQColor(color));
    if (points > 0)
        fmt.setFont(makeFont(m_fontName, points, bold));
    c.mergeCharFormat(fmt);
}

Control* RichTextBox::cloneElement(int index) const
{
    auto* c = new RichTextBox(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    c->setLocked(m_locked);
    return c;
}

}  // namespace rt
