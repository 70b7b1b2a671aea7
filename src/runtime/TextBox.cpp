/*
 * Implements the text box control over one of two widgets, chosen once at construction: a plain
 * text edit for several lines or a line edit for one; every property method branches on that
 * choice. Writes by the program go through setText with m_settingText raised, so the widget's
 * change signal does not raise Change a second time. Changes coming from the widget are checked
 * against m_knownText and taken back when the box refuses them; otherwise they update m_knownText
 * and raise Change. Several-line text is held in the widget with "\n" line ends and handed to the
 * program with "\r\n".
 */
#include "runtime/TextBox.h"

#include "runtime/ControlDetail.h"
#include "runtime/Form.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

namespace rt {

namespace {
// A box of one line. One the candidate only reads keeps the keyboard's caret, as a box of
// several lines does: the box the focus is in shows it, and the arrows, Home and End move it
// through a text longer than the box, which scrolls along.
class OneLine : public QLineEdit {
public:
    OneLine()
    {
        // Repaints on every caret move of a read-only box, so the caret that paintEvent draws
        // follows the cursor.
        QObject::connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
            if (isReadOnly())
                update();
        });
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QLineEdit::paintEvent(e);
        // The caret is drawn by hand only for a read-only box that has the focus and no selection;
        // editable boxes keep the caret the line edit draws itself.
        if (!isReadOnly() || !hasFocus() || hasSelectedText())
            return;
        // The rectangle the line edit gives its caret is wider than the caret, which stands 5
        // pixels in from its left, as the edit draws it.
        const QRect around = cursorRect();
        QPainter paint(this);
        paint.setPen(palette().color(QPalette::Text));
        paint.drawLine(around.left() + 5, around.top(), around.left() + 5, around.bottom() - 1);
    }
};
}  // namespace

TextBox::TextBox(Form* f, const QString& name, Control* container, bool multiLine)
    : Control(f, name, container), m_multiLine(multiLine)
{
    m_backColor = syscolor::WindowBackground;
    m_foreColor = syscolor::WindowText;
    if (multiLine) {
        auto* w = new detail::SeveralLines<QPlainTextEdit>;
        QObject::connect(w, &QPlainTextEdit::textChanged, this, [this] {
            // Unlike the one-line handler, this one checks for a refused outside change only when
            // the program is not setting the text itself.
            if (!m_settingText && tookBackOutsideText())
                return;
            // QPlainTextEdit has no length limit of its own. Text past m_maxLength is cut here
            // with signals blocked, so the cut does not re-enter this handler, and the caret is
            // moved to the end.
            if (m_maxLength > 0) {
                auto* e = static_cast<QPlainTextEdit*>(m_widget);
                if (e->toPlainText().size() > m_maxLength) {
                    QSignalBlocker b(e);
                    e->setPlainText(e->toPlainText().left(m_maxLength));
                    e->moveCursor(QTextCursor::End);
                }
            }
            if (!m_settingText) {
                m_knownText = static_cast<QPlainTextEdit*>(m_widget)->toPlainText();
                raise(Change);
            }
        });
        attachWidget(w);
    } else {
        auto* w = new OneLine;
        QObject::connect(w, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (m_settingText || tookBackOutsideText())
                return;
            m_knownText = text;
            raise(Change);
        });
        attachWidget(w);
    }
}

QString TextBox::Text() const
{
    if (m_multiLine)
        return static_cast<QPlainTextEdit*>(m_widget)->toPlainText().replace("\n", "\r\n");
    return static_cast<QLineEdit*>(m_widget)->text();
}

void TextBox::setText(const QString& t)
{
    const QString old = Text();
    m_settingText = true;
    if (m_multiLine) {
        QString plain = t;
        plain.replace("\r\n", "\n");
        // The cut to m_maxLength comes after "\r\n" has become "\n", so each line break counts as
        // one character against the limit.
        static_cast<QPlainTextEdit*>(m_widget)->setPlainText(m_maxLength > 0 ? plain.left(m_maxLength) : plain);
    } else {
        static_cast<QLineEdit*>(m_widget)->setText(t);
    }
    m_settingText = false;
    // m_knownText keeps the widget's form of the text (with "\n"), because tookBackOutsideText
    // compares it with shownText.
    m_knownText = shownText();
    // Text set by code raises Change when it differs, as the windows expect.
    if (Text() != old)
        raise(Change);
}

QString TextBox::shownText() const
{
    if (m_multiLine)
        return static_cast<QPlainTextEdit*>(m_widget)->toPlainText();
    return static_cast<QLineEdit*>(m_widget)->text();
}

bool TextBox::tookBackOutsideText()
{
    // Under a modal window every change from outside goes back; on a locked, disabled or hidden
    // box one that changes the text does: the program's own text is set with m_settingText up.
    if (!m_form->refusesOutsideAction() && (shownText() == m_knownText || !refusesOutsideText(m_locked)))
        return false;
    m_settingText = true;
    if (m_multiLine)
        static_cast<QPlainTextEdit*>(m_widget)->setPlainText(m_knownText);
    else
        static_cast<QLineEdit*>(m_widget)->setText(m_knownText);
    m_settingText = false;
    return true;
}

void TextBox::setMaxLength(int n)
{
    m_maxLength = n;
    // Only the line edit gets a limit of its own, and 0 or less sets it to 32767; several-line
    // boxes are cut in the textChanged handler instead.
    if (!m_multiLine)
        static_cast<QLineEdit*>(m_widget)->setMaxLength(n > 0 ? n : 32767);
}

void TextBox::setLocked(bool l)
{
    m_locked = l;
    if (m_multiLine)
        static_cast<detail::SeveralLines<QPlainTextEdit>*>(m_widget)->setLocked(l);
    else
        static_cast<QLineEdit*>(m_widget)->setReadOnly(l);
}

void TextBox::setPasswordChar(const QString& c)
{
    m_passwordChar = c;
    // A non-empty PasswordChar switches the line edit to the style's own mask character, not the
    // character given. Several-line boxes ignore the setting.
    if (!m_multiLine)
        static_cast<QLineEdit*>(m_widget)->setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setBorderStyle(int s)
{
    m_borderStyle = s;
    if (m_multiLine)
        static_cast<QPlainTextEdit*>(m_widget)->setFrameShape(s ? QFrame::StyledPanel : QFrame::NoFrame);
    else
        static_cast<QLineEdit*>(m_widget)->setFrame(s != 0);
}

void TextBox::setAlignment(int a)
{
    m_alignment = a;
    if (!m_multiLine)
        static_cast<QLineEdit*>(m_widget)->setAlignment(a == vbRightJustify ? Qt::AlignRight
                                                        : a == vbCenter  ? Qt::AlignHCenter
                                                                         : Qt::AlignLeft);
}

int TextBox::SelStart() const
{
    if (m_multiLine)
        return static_cast<QPlainTextEdit*>(m_widget)->textCursor().selectionStart();
    auto* e = static_cast<QLineEdit*>(m_widget);
    // With nothing selected, the line edit's selectionStart is -1, so the caret position is
    // returned instead.
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void TextBox::setSelStart(int s)
{
    if (m_multiLine) {
        auto* e = static_cast<QPlainTextEdit*>(m_widget);
        QTextCursor c = e->textCursor();
        c.setPosition(std::clamp(s, 0, (int)e->toPlainText().size()));
        e->setTextCursor(c);
    } else {
        static_cast<QLineEdit*>(m_widget)->setCursorPosition(s);
    }
}

int TextBox::SelLength() const
{
    if (m_multiLine)
        return static_cast<QPlainTextEdit*>(m_widget)->textCursor().selectedText().size();
    return static_cast<QLineEdit*>(m_widget)->selectedText().size();
}

void TextBox::setSelLength(int n)
{
    // The selection starts at the current SelStart. With SelStart 2 and n 3 in "abcdef", "cde" is
    // selected; on several lines the end is capped at the text length.
    const int start = SelStart();
    if (m_multiLine) {
        auto* e = static_cast<QPlainTextEdit*>(m_widget);
        QTextCursor c = e->textCursor();
        c.setPosition(start);
        c.setPosition(std::min(start + n, (int)e->toPlainText().size()), QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    } else {
        static_cast<QLineEdit*>(m_widget)->setSelection(start, n);
    }
}

void TextBox::userType(const QString& text)
{
    // Typing is ignored altogether on a hidden or disabled box, while a locked box still raises
    // KeyPress for each character.
    if (!isShowing() || !m_enabled)
        return;
    for (QChar ch : text) {
        int ascii = ch.unicode();
        if (KeyPress)
            m_form->dispatch([&] { KeyPress(ascii); });
        // A character whose code is 0 after KeyPress is not typed, and neither is any character on
        // a locked box.
        if (ascii == 0 || m_locked)
            continue;
        // Code 8 removes the last character through setText, which raises Change itself when the
        // text was not empty.
        if (ascii == 8) {
            QString t = Text();
            if (!t.isEmpty())
                setText(t.left(t.size() - 1));
            continue;
        }
        if (m_maxLength > 0 && Text().size() >= m_maxLength)
            continue;
        // Typed text raises Change through the widget, like a key press.
        if (m_multiLine) {
            auto* e = static_cast<QPlainTextEdit*>(m_widget);
            // Each character goes in at the end of the text, whatever the caret or selection.
            e->moveCursor(QTextCursor::End);
            e->insertPlainText(QString(QChar(ascii)));
        } else {
            auto* e = static_cast<QLineEdit*>(m_widget);
            e->end(false);
            e->insert(QString(QChar(ascii)));
        }
    }
}

Control* TextBox::cloneElement(int index) const
{
    // The clone is built with the same several-line choice, since the widget kind is fixed at
    // construction; then the shared properties and this box's own are copied.
    auto* c = new TextBox(m_form, m_name, m_container, m_multiLine);
    copyCommonTo(c);
    c->setIndex(index);
    c->setMaxLength(m_maxLength);
    c->setLocked(m_locked);
    c->setPasswordChar(m_passwordChar);
    c->setAlignment(m_alignment);
    c->setBorderStyle(m_borderStyle);
    return c;
}

}  // namespace rt
