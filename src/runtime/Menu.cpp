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
// The item on screen already shows an enabled state or a visibility that does not change (only
// code changes them): setting it again would read the item's keys afresh and tell its menu of a
// change that is none.
void Menu::setEnabled(bool v)
{
    if (v == m_enabled)
        return;
    m_enabled = v;
    sync();
}
void Menu::setVisible(bool v)
{
    if (v == m_visible)
        return;
    m_visible = v;
    sync();
}
void Menu::setShortcut(const QString& s)
{
    m_shortcut = s;
    // Its keys work only once the item is in its menu.
    const Menu* top = this;
    while (top->m_parentMenu)
        top = top->m_parentMenu;
    if (!m_action && !s.isEmpty() && top->m_action)
        realize();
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

QAction* Menu::action()
{
    realize();
    populate();
    return m_action;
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
        // The items come first, so that the Click handler finds them to set.
        QObject::connect(m_menu, &QMenu::aboutToShow, this, [this] {
            populate();
            if (!refusesOutsideAction())
                raise(Click);
        });
    } else {
        m_action = new QAction(m_caption, host);
        // An assistive tool reaches the hidden items of a menu too (Control::refusesOutsideAction).
        QObject::connect(m_action, &QAction::triggered, this, [this] {
            if (!refusesOutsideAction())
                raise(Click);
        });
    }
    // Items made out of turn (one with a shortcut, one touched by code) still stand in their
    // place: before the first later sibling already there.
    QAction* before = nullptr;
    if (m_parentMenu) {
        const auto& siblings = m_parentMenu->m_children;
        auto it = std::find(siblings.begin(), siblings.end(), this);
        if (it != siblings.end())
            for (++it; it != siblings.end() && !before; ++it)
                before = (*it)->m_action;
    }
    host->insertAction(before, m_action);
    sync();
}

void Menu::populate()
{
    if (m_populated)
        return;
    // Items loaded only now join m_children before the walk below; until the flag is set a new
    // item waits for it rather than making itself.
    const std::vector<std::function<void()>> before = std::move(m_beforeItems);
    m_beforeItems.clear();
    for (const auto& load : before)
        load();
    if (m_children.empty())
        return;
    m_populated = true;
    // A copy: an item's realize never changes the list, but a clone loaded meanwhile would.
    const std::vector<Menu*> children = m_children;
    for (Menu* c : children)
        c->realize();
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
    m_populated = false;
}

bool Menu::isShowing() const
{
    for (const Menu* m = this; m; m = m->m_parentMenu)
        if (!m->m_visible)
            return false;
    return m_form->isLoaded() && m_form->VisibleNoLoad();
}

bool Menu::userClick()
{
    for (const Menu* m = this; m; m = m->m_parentMenu)
        if (!m->m_enabled || !m->m_visible)
            return false;
    if (!m_form->isLoaded() || !m_form->VisibleNoLoad())
        return false;
    if (m_children.empty()) {
        realize();
        m_action->trigger();
    }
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
    // A new item joins its menu now if the menu is already made; otherwise with the rest.
    if (m_parentMenu ? m_parentMenu->m_populated : m_action != nullptr)
        c->realize();
    return c;
}

}  // namespace rt
