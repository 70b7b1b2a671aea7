#include "runtime/RichTextBox.h"

#include "runtime/ControlDetail.h"
#include "runtime/Form.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

namespace rt {

RichTextBox::RichTextBox(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    m_backColor = syscolor::WindowBackground;
    m_foreColor = syscolor::WindowText;
    auto* w = new detail::SeveralLines<QTextEdit>;
    w->setAcceptRichText(false);
    // An assistive tool edits the document through a cursor of its own, past the read-only flag:
    // a text that reaches a box that refuses it goes back to what the program left there.
    QObject::connect(w, &QTextEdit::textChanged, this, [this] {
        if (!m_programEdit) {
            if (static_cast<QTextEdit*>(m_widget)->toPlainText() != m_knownPlain && refusesOutsideText(m_locked)) {
                putBackKnownText();
                return;
            }
            keepShownText();
        }
        raise(Change);
    });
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
    edit([&](QTextEdit* w) {
        w->setPlainText(plain);
        // New text is read from its first line.
        w->moveCursor(QTextCursor::Start);
        w->ensureCursorVisible();
    });
}

void RichTextBox::setLocked(bool l)
{
    m_locked = l;
    static_cast<detail::SeveralLines<QTextEdit>*>(m_widget)->setLocked(l);
}

void RichTextBox::formatRange(int start, int length, bool bold, OleColor color, double points)
{
    edit([&](QTextEdit* w) {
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
    });
}

void RichTextBox::edit(const std::function<void(QTextEdit*)>& work)
{
    {
        // The program's own change of the box: not refused, and what it leaves is kept.
        const QScopedValueRollback<bool> own(m_programEdit, true);
        work(static_cast<QTextEdit*>(m_widget));
    }
    keepShownText();
}

void RichTextBox::keepShownText()
{
    const QTextDocument* doc = static_cast<QTextEdit*>(m_widget)->document();
    m_known = QTextDocumentFragment(doc);
    m_knownPlain = doc->toPlainText();
}

// The text comes back with its formats, and the reader's place in it with it.
void RichTextBox::putBackKnownText()
{
    auto* w = static_cast<QTextEdit*>(m_widget);
    const QTextCursor reader = w->textCursor();
    const int anchor = reader.anchor(), position = reader.position();
    const int across = w->horizontalScrollBar()->value(), down = w->verticalScrollBar()->value();
    // Nothing changed, as the box and its handlers see it.
    const QSignalBlocker quiet(w);
    QTextCursor c(w->document());
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    if (!m_known.isEmpty())
        c.insertFragment(m_known);
    c.endEditBlock();
    QTextCursor back(w->document());
    const int end = w->document()->characterCount() - 1;
    back.setPosition(std::clamp(anchor, 0, end));
    back.setPosition(std::clamp(position, 0, end), QTextCursor::KeepAnchor);
    w->setTextCursor(back);
    w->horizontalScrollBar()->setValue(across);
    w->verticalScrollBar()->setValue(down);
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
