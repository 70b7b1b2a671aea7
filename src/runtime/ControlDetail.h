#pragma once
// What the control kinds' own files share and no window needs: the measures kept between fits,
// the fore colour of an enabled control, and the first-line look of check boxes and options.
#include <QHash>
#include <QKeyEvent>
#include <QPalette>
#include <QStyleOptionButton>
#include <utility>

class QAbstractButton;
class QColor;

namespace rt::detail {

// A measure of text kept for the next time it is asked for. The texts of a session are a few
// thousand at most; a bound keeps a long session small.
template <class Key, class Value, class Measure>
Value remembered(QHash<Key, Value>& kept, Key key, Measure measure)
{
    const auto found = kept.constFind(key);
    if (found != kept.constEnd())
        return *found;
    const Value value = measure();
    if (kept.size() >= 4096)
        kept.clear();
    kept.insert(std::move(key), value);
    return value;
}

// A fore colour is the text of an enabled control; a disabled one keeps the greyed text of the
// system, as disabled controls are drawn.
void setForeground(QPalette& pal, QPalette::ColorRole role, const QColor& c);

// The style keeps what it draws of a button under the palette's cache key, and every widget
// that holds a palette of its own holds a new key, however alike the colours: a window opened
// again would draw its buttons afresh each time. A palette with the colours of one seen before
// is that one (in the given colour group), so that alike buttons are drawn from the style's cache.
QPalette sharedPalette(const QPalette& pal);

// The box and caption of a check box or option button stand on the control's first line, at
// its top, where a label's text stands, the box level with the middle of the capitals: the
// windows put a label level with the control beside it, also when the control is taller than
// a line (scaled windows make it so). The whole control takes the click, as the designs assume.
void paintOnFirstLine(QAbstractButton* w, const QStyleOptionButton& opt, bool radio);

template <class Button, bool kRadio>
class FirstLineButton : public Button {
public:
    using Button::Button;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionButton opt;
        this->initStyleOption(&opt);
        paintOnFirstLine(this, opt, kRadio);
    }
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// A box of several lines (a text box's or a rich text box's) as the windows were designed for:
// Tab and Shift+Tab move the focus on and back from it as from any control, and Ctrl+Tab types
// the tab. One the candidate only reads keeps the keyboard's caret, so that the box the focus
// is in shows it, and the arrows move through the text.
template <class Edit>
class SeveralLines : public Edit {
public:
    SeveralLines() { this->setTabChangesFocus(true); }
    void setLocked(bool locked)
    {
        this->setReadOnly(locked);
        if (locked)
            this->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Tab && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier &&
            !this->isReadOnly()) {
            this->insertPlainText(QStringLiteral("\t"));
            e->accept();
            return;
        }
        Edit::keyPressEvent(e);
    }
};

}  // namespace rt::detail
