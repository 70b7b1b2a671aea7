#include "runtime/Menu.h"

#include "runtime/Form.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace rt {

Menu::Menu(Form* f, const QString& name, Menu* parentMenu) : Control(f, name, nullptr), m_parentMenu(parentMenu)
{
    if (parentMenu)
        parentMenu->m_children.push_back(this);
}

void Menu::setCaption(const QString& c)
{
    m_caption = c;
    sync();
}
void Menu::setChecked(bool c)
{
    m_checked = c;
    sync();
}
void Menu::setEnabled(bool v)
{
    m_enabled = v;
    sync();
}
void Menu::setVisible(bool v)
{
    m_visible = v;
    sync();
}
void Menu::setShortcut(const QString& s)
{
    m_shortcut = s;
    sync();
}

void Menu::sync()
{
    if (!m_action)
        return;
    // A "-" item is a separator line; a separator with text would be drawn as a section
    // heading showing the "-".
    const bool separator = m_caption == QLatin1String("-");
    m_action->setSeparator(separator);
    m_action->setText(separator ? QString() : m_caption);
    m_action->setEnabled(m_enabled);
    m_action->setVisible(m_visible);
    m_action->setCheckable(m_checked);
    m_action->setChecked(m_checked);
    if (!m_shortcut.isEmpty())
        m_action->setShortcut(QKeySequence(m_shortcut));
}

void Menu::realize()
{
    if (m_action)
        return;
    QWidget* host = nullptr;
    if (m_parentMenu) {
        m_parentMenu->realize();
        host = m_parentMenu->m_menu;
    } else {
        host = m_form->window()->menuBar();
    }
    if (!m_children.empty()) {
        m_menu = new QMenu(m_caption, host);
        m_action = m_menu->menuAction();
        // Submenus of a disabled item stay shut, as the windows expect.
        QObject::connect(m_menu, &QMenu::aboutToShow, this, [this] { raise(Click); });
    } else {
        m_action = new QAction(m_caption, host);
        QObject::connect(m_action, &QAction::triggered, this, [this] { raise(Click); });
    }
    host->addAction(m_action);
    sync();
}

void Menu::removeItem()
{
    if (m_parentMenu) {
        auto& siblings = m_parentMenu->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // The item belongs to the menu it stands in, not to this control: without this it stays
    // on screen, and a list built again shows its items twice. It goes when the event loop
    // next turns, as the handler that unloads it may be running from it.
    if (m_action) {
        if (m_parentMenu && m_parentMenu->m_menu)
            m_parentMenu->m_menu->removeAction(m_action);
        else if (m_form->window())
            m_form->window()->menuBar()->removeAction(m_action);
        if (m_menu)
            m_menu->deleteLater();
        else
            m_action->deleteLater();
    }
    m_menu = nullptr;
    m_action = nullptr;
}

bool Menu::userClick()
{
    for (const Menu* m = this; m; m = m->m_parentMenu)
        if (!m->m_enabled || !m->m_visible)
            return false;
    if (!m_form->isLoaded() || !m_form->VisibleNoLoad())
        return false;
    if (m_action && !m_menu)
        m_action->trigger();
    else
        raise(Click);
    return true;
}

Control* Menu::cloneElement(int index) const
{
    auto* c = new Menu(m_form, m_name, m_parentMenu);
    c->setIndex(index);
    c->m_caption = m_caption;
    c->m_enabled = m_enabled;
    c->m_visible = true;
    if (m_action)
        c->realize();
    return c;
}

}  // namespace rt
