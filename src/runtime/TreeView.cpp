/*
 * Implements a tree of keyed nodes over a one-column QTreeWidget. TreeView owns each TreeNode
 * through m_nodes and finds it by key in m_byKey and by widget item in m_byItem; add, Remove and
 * Clear keep the three in step. Changes made by the program run with m_changingByCode raised
 * through FlagUp, so the widget signals they cause are neither reported as clicks nor undone by
 * the lock. Node images come from an ImageList numbered from 1.
 */
#include "runtime/TreeView.h"

#include "runtime/Form.h"
#include "runtime/RtError.h"

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QTreeWidget>

#include <algorithm>

namespace rt {

QPixmap ImageList::image(int number) const
{
    // Number 1 is m_images[0]. Zero, negative numbers and numbers past the end give a null pixmap,
    // which applyImage turns into no icon.
    if (number < 1 || number > (int)m_images.size())
        return QPixmap();
    return m_images[number - 1];
}

// ---------------------------------------------------------------- TreeNode

QString TreeNode::Text() const { return m_item->text(0); }

void TreeNode::setText(const QString& text) { m_item->setText(0, text); }

void TreeNode::setImage(int number)
{
    m_image = number;
    m_tree->applyImage(this);
}

bool TreeNode::Expanded() const { return m_item->isExpanded(); }

int TreeNode::Children() const { return m_item->childCount(); }

std::vector<TreeNode*> TreeNode::children() const
{
    std::vector<TreeNode*> out;
    for (int i = 0; i < m_item->childCount(); ++i)
        if (TreeNode* n = m_tree->m_byItem.value(m_item->child(i)))
            out.push_back(n);
    return out;
}

namespace {
// Holds a flag up for the length of a scope.
class FlagUp {
public:
    explicit FlagUp(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    // Restores the earlier value instead of clearing it, so nested FlagUps on the same flag leave
    // it raised until the outermost one ends.
    ~FlagUp() { m_flag = m_was; }
    FlagUp(const FlagUp&) = delete;
    FlagUp& operator=(const FlagUp&) = delete;

private:
    bool& m_flag;
    bool m_was;
};
}  // namespace

void TreeNode::setExpanded(bool expanded)
{
    FlagUp byCode(m_tree->m_changingByCode);
    m_item->setExpanded(expanded);
}

// ---------------------------------------------------------------- TreeView

TreeView::TreeView(Form* f, const QString& name, Control* container) : Control(f, name, container)
{
    m_backColor = syscolor::WindowBackground;
    m_foreColor = syscolor::WindowText;
    auto* w = new QTreeWidget;
    w->setColumnCount(1);
    w->setHeaderHidden(true);
    w->setRootIsDecorated(true);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setUniformRowHeights(true);
    // A click on a node's text; the expand marks beside the nodes open and close them without one.
    QObject::connect(w, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { nodeClicked(item); });
    // Moving to a node with the keys counts as clicking it; a press of the mouse is reported by
    // the click that follows it.
    QObject::connect(w, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Only when no mouse button is down: a press also changes the current item, but the
        // itemClicked that follows reports it, so it is not raised twice.
        if (!m_changingByCode && item && QApplication::mouseButtons() == Qt::NoButton)
            nodeClicked(item);
    });
    // A locked tree keeps every node as the program left it, open or closed, whatever reached
    // the widget (a key the view takes for itself, an assistive tool's action).
    auto keep = [this, w](QTreeWidgetItem* item, bool open) {
        if (!m_locked || m_changingByCode)
            return;
        FlagUp byCode(m_changingByCode);
        w->blockSignals(true);
        item->setExpanded(open);
        w->blockSignals(false);
    };
    // Each change is answered by reversing it: a collapse reopens the item and an expansion closes
    // it. Signals are blocked and the flag is up, so the reversal is not reversed again.
    QObject::connect(w, &QTreeWidget::itemCollapsed, this, [keep](QTreeWidgetItem* item) { keep(item, true); });
    QObject::connect(w, &QTreeWidget::itemExpanded, this, [keep](QTreeWidgetItem* item) { keep(item, false); });
    attachWidget(w);
}

void TreeView::setLocked(bool l)
{
    Control::setLocked(l);
    auto* w = static_cast<QTreeWidget*>(m_widget);
    // Besides the signal guard, a locked tree also stops the mouse from opening nodes with the
    // expand marks or a double click.
    w->setItemsExpandable(!l);
    w->setExpandsOnDoubleClick(!l);
}

TreeView::~TreeView() = default;

void TreeView::nodeClicked(QTreeWidgetItem* item)
{
    TreeNode* n = m_byItem.value(item);
    if (!n || m_locked)
        return;
    const QString key = n->Key();
    // The handler gets the node as it is when the handler runs: one removed meanwhile is gone.
    raise([this, key] {
        if (TreeNode* now = node(key); now && NodeClick)
            NodeClick(*now);
    });
}

TreeNode* TreeView::add(TreeNode* parent, const QString& key, const QString& text, int image)
{
    // An empty key is refused as not unique as well; nothing reaches the widget when a key is
    // refused.
    if (key.isEmpty() || m_byKey.contains(key))
        throw RtError(kKeyNotUnique, QStringLiteral("Key is not unique in collection"));
    FlagUp byCode(m_changingByCode);
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    // The QTreeWidgetItem belongs to its parent item or to the widget; the TreeNode only points to
    // it, and m_nodes owns the TreeNode.
    if (parent)
        parent->m_item->addChild(item);
    else
        static_cast<QTreeWidget*>(m_widget)->addTopLevelItem(item);
    auto owned = std::unique_ptr<TreeNode>(new TreeNode(this, item, key, parent));
    TreeNode* n = owned.get();
    m_nodes.push_back(std::move(owned));
    m_byKey.insert(key, n);
    m_byItem.insert(item, n);
    n->m_image = image;
    applyImage(n);
    return n;
}

TreeNode* TreeView::addRoot(const QString& key, const QString& text, int image)
{
    return add(nullptr, key, text, image);
}

TreeNode* TreeView::addChild(const QString& parentKey, const QString& key, const QString& text, int image)
{
    TreeNode* parent = node(parentKey);
    if (!parent)
        throw RtError(kElementNotFound, QStringLiteral("Element not found"));
    return add(parent, key, text, image);
}

TreeNode* TreeView::node(const QString& key) const { return m_byKey.value(key, nullptr); }

std::vector<TreeNode*> TreeView::nodes() const
{
    std::vector<TreeNode*> out;
    out.reserve(m_nodes.size());
    for (const auto& n : m_nodes)
        out.push_back(n.get());
    return out;
}

void TreeView::forget(TreeNode* n)
{
    m_byKey.remove(n->m_key);
    m_byItem.remove(n->m_item);
}

void TreeView::Remove(const QString& key)
{
    TreeNode* top = node(key);
    if (!top)
        throw RtError(kElementNotFound, QStringLiteral("Element not found"));
    FlagUp byCode(m_changingByCode);
    // The node and everything under it.
    std::vector<TreeNode*> gone{top};
    // gone grows while it is walked, breadth first: removing A, which has child B and grandchild
    // C, collects A, B, C. Indexing by i keeps the walk valid while push_back reallocates.
    for (size_t i = 0; i < gone.size(); ++i)
        for (TreeNode* child : gone[i]->children())
            gone.push_back(child);
    for (TreeNode* n : gone)
        forget(n);
    // Deleting the top item also deletes the child items under it, so only the top item is
    // deleted. Its nodes were dropped from the maps just before.
    delete top->m_item;
    m_nodes.erase(std::remove_if(m_nodes.begin(), m_nodes.end(),
                                 [&](const std::unique_ptr<TreeNode>& n) {
                                     return std::find(gone.begin(), gone.end(), n.get()) != gone.end();
                                 }),
                  m_nodes.end());
}

void TreeView::Clear()
{
    FlagUp byCode(m_changingByCode);
    m_byKey.clear();
    m_byItem.clear();
    // The maps are emptied before the widget, so signals sent while the widget clears find no node
    // for the items being removed.
    static_cast<QTreeWidget*>(m_widget)->clear();
    m_nodes.clear();
}

TreeNode* TreeView::SelectedItem() const
{
    return m_byItem.value(static_cast<QTreeWidget*>(m_widget)->currentItem(), nullptr);
}

void TreeView::setImageList(const ImageList* list)
{
    m_images = list;
    // Every existing node gets its icon again; a null list clears them all.
    for (const auto& n : m_nodes)
        applyImage(n.get());
}

void TreeView::applyImage(TreeNode* n)
{
    const QPixmap picture = m_images ? m_images->image(n->m_image) : QPixmap();
    n->m_item->setIcon(0, picture.isNull() ? QIcon() : QIcon(picture));
}

bool TreeView::userClickNode(TreeNode* n)
{
    // node(n->Key()) != n refuses a node that is no longer the one filed under its key.
    if (!n || !isShowing() || !m_enabled || m_locked || node(n->Key()) != n)
        return false;
    // A node under a closed one is not on screen to be clicked.
    for (TreeNode* up = n->Parent(); up; up = up->Parent())
        if (!up->Expanded())
            return false;
    {
        FlagUp byCode(m_changingByCode);
        // The current item is set with the flag up, so currentItemChanged does not report a second
        // click before nodeClicked below reports this one.
        static_cast<QTreeWidget*>(m_widget)->setCurrentItem(n->m_item);
    }
    nodeClicked(n->m_item);
    return true;
}

Control* TreeView::cloneElement(int index) const
{
    auto* c = new TreeView(m_form, m_name, m_container);
    copyCommonTo(c);
    c->setIndex(index);
    // The clone points to the same ImageList.
    c->setImageList(m_images);
    return c;
}

}  // namespace rt
