#include "runtime/CommandButton.h"

#include "runtime/ControlDetail.h"
#include "runtime/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace rt {

namespace {
class ButtonWidget : public QPushButton {
protected:
    // Enter and the keypad's Enter press the button that has the focus, in every window, as Space
    // does: buttons here are never the style's "auto default" buttons, which alone take Enter.
    void keyPressEvent(QKeyEvent* e) override
    {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!e->isAutoRepeat())
                click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        opt.palette = detail::sharedPalette(opt.palette);
        p.drawControl(QStyle::CE_PushButton, opt);
    }
};
}  // namespace

CommandButton::CommandButton(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    auto* w = new ButtonWidget;
    w->setAutoDefault(false);
    // An assistive tool's press reaches a hidden button too (Control::refusesOutsideAction).
    QObject::connect(w, &QPushButton::clicked, this, [this] {
        if (!refusesOutsideAction())
            raise(Click);
    });
    attachWidget(w);
}

void CommandButton::setCaption(const QString& c)
{
    m_caption = c;
    auto* w = static_cast<QPushButton*>(m_widget);
    w->setText(c);
    w->setAccessibleName(stripAccessKey(c));
    applyFont();
}

int CommandButton::captionRoomPx() const
{
    const QStyle* st = m_widget->style();
    return m_widget->width() - 2 * (st->pixelMetric(QStyle::PM_ButtonMargin) + st->pixelMetric(QStyle::PM_DefaultFrameWidth));
}

void CommandButton::setDefault(bool d)
{
    m_default = d;
    static_cast<QPushButton*>(m_widget)->setDefault(d);
    if (d) {
        // Enter anywhere in the window presses the default button.
        // A button that has the focus takes the key itself, as buttons do.
        for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* sc = new QShortcut(QKeySequence(key), m_widget, nullptr, nullptr, Qt::WindowShortcut);
            QObject::connect(sc, &QShortcut::activated, this, [this] {
                auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
                if (focused && focused != m_widget && focused->window() == m_widget->window() && focused->isEnabled()) {
                    focused->click();
                    return;
                }
                userClick();
            });
        }
    }
}

void CommandButton::setCancel(bool c)
{
    m_cancel = c;
    if (c) {
        // Esc presses the cancel button.
        auto* sc = new QShortcut(QKeySequence(Qt::Key_Escape), m_widget, nullptr, nullptr, Qt::WindowShortcut);
        QObject::connect(sc, &QShortcut::activated, this, [this] { userClick(); });
    }
}

void CommandButton::applyColors()
{
    if (!m_widget)
        return;
    QPalette pal = m_widget->palette();
    pal.setColor(QPalette::Button, toQColor(m_backColor));
    detail::setForeground(pal, QPalette::ButtonText, toQColor(m_foreColor));
    // A button in the colours its container shows shares its palette, as every control does.
    if (pal != m_widget->palette())
        m_widget->setPalette(pal);
}

Control* CommandButton::cloneElement(int index) const
{
    auto* c = new CommandButton(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    c->setCaption(m_caption);
    return c;
}

}  // namespace rt
