#pragma once
#include "runtime/Control.h"

class QAction;
class QMenu;

namespace rt {

class Menu : public Control {
public:
    Menu(Form* f, const QString& name, Menu* parentMenu);
    ControlKind kind() const override { return ControlKind::Menu; }
    bool hasGeometry() const override { return false; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& c);
    bool Checked() const { return m_checked; }
    void setChecked(bool c);
    void setEnabled(bool v) override;
    void setVisible(bool v) override;
    const QString& Shortcut() const { return m_shortcut; }
    void setShortcut(const QString& s);
    Menu* parentMenu() const { return m_parentMenu; }
    const std::vector<Menu*>& children() const { return m_children; }
    // The item on screen, made now if it was not yet; a menu's own items with it.
    QAction* action();
    // An item is on screen when it and every menu it stands in are visible, on a window shown.
    bool isShowing() const override;
    bool userClick() override;
    Control* cloneElement(int index) const override;
    // Puts the item in its menu (or a top-level menu in the menu bar). The items of a menu are
    // made when it first opens; an item with a shortcut is made at once, as its keys work
    // before its menu was ever opened.
    void realize();
    // An element unloaded from its array leaves its menu: its item goes with it.
    void removeItem();
    // Have this menu's items been made (it was opened, or code asked for its item)?
    bool itemsMade() const { return m_populated; }
    // Runs just before this menu's items are first made: items that wait to be loaded until
    // their menu is opened are loaded then.
    void beforeItemsMade(std::function<void()> load) { m_beforeItems.push_back(std::move(load)); }

private:
    void sync();
    // Makes the items of this menu, in their order, the first time it opens.
    void populate();
    QString m_caption;
    QString m_shortcut;
    bool m_checked = false;
    Menu* m_parentMenu;
    std::vector<Menu*> m_children;
    QAction* m_action = nullptr;
    QMenu* m_menu = nullptr;
    bool m_populated = false;
    std::vector<std::function<void()>> m_beforeItems;
};

}  // namespace rt
