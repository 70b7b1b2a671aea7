#pragma once
// The tree view: nodes with a unique key, a plain text, a picture from an image list, a tag and
// an expanded state, each under at most one parent. The tree keeps its nodes in the order they
// were added (the order a walk over all nodes sees), whatever their place on screen. A click on
// a node, or moving to one with the keys, raises NodeClick with the node.
#include "runtime/Control.h"

#include <QHash>
#include <QPixmap>

#include <functional>
#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace rt {

// The pictures a tree shows beside its nodes, numbered from 1 in the order they were added.
class ImageList {
public:
    void add(const QPixmap& picture) { m_images.push_back(picture); }
    int Count() const { return (int)m_images.size(); }
    // Null for a number the list does not hold (0 included: a node without a picture).
    QPixmap image(int number) const;
    void clear() { m_images.clear(); }

private:
    std::vector<QPixmap> m_images;
};

class TreeView;

class TreeNode {
public:
    const QString& Key() const { return m_key; }
    QString Text() const;
    void setText(const QString& text);
    int Image() const { return m_image; }
    void setImage(int number);
    const QString& Tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    bool Expanded() const;
    void setExpanded(bool expanded);
    // The parent node; null for a root.
    TreeNode* Parent() const { return m_parent; }
    // The node's children in the order they stand under it.
    std::vector<TreeNode*> children() const;
    int Children() const;

private:
    friend class TreeView;
    TreeNode(TreeView* tree, QTreeWidgetItem* item, QString key, TreeNode* parent)
        : m_tree(tree), m_item(item), m_key(std::move(key)), m_parent(parent)
    {
    }
    TreeView* m_tree;
    QTreeWidgetItem* m_item;
    QString m_key;
    QString m_tag;
    int m_image = 0;
    TreeNode* m_parent;
};

class TreeView : public Control {
public:
    // Error numbers: a key that names no node (35601), a key that is already taken (35602).
    static constexpr int kElementNotFound = 35601;
    static constexpr int kKeyNotUnique = 35602;

    TreeView(Form* f, const QString& name, Control* container);
    ~TreeView() override;
    ControlKind kind() const override { return ControlKind::TreeView; }

    // A new top-level node, last among the roots.
    TreeNode* addRoot(const QString& key, const QString& text, int image = 0);
    // A new node, last child of the node keyed parentKey (35601 when there is none).
    // An empty key or one that is taken raises 35602.
    TreeNode* addChild(const QString& parentKey, const QString& key, const QString& text, int image = 0);
    // The node with the key, or null.
    TreeNode* node(const QString& key) const;
    // Every node in the order of adding.
    std::vector<TreeNode*> nodes() const;
    int NodeCount() const { return (int)m_nodes.size(); }
    // Removes the node keyed key with everything under it (35601 when there is none).
    void Remove(const QString& key);
    void Clear();
    // The node the candidate is on; null when none.
    TreeNode* SelectedItem() const;

    // The pictures of the nodes; the list must outlive the tree's use of it.
    void setImageList(const ImageList* list);

    std::function<void(TreeNode& node)> NodeClick;
    // A user's click on a node's text: only an enabled tree that is on screen and not locked
    // takes it.
    bool userClickNode(TreeNode* node);
    // A locked tree is read: the keys, the wheel and its bar move through it, the candidate's
    // node shows where the focus is, but no node opens or closes and NodeClick is not raised.
    void setLocked(bool l) override;

    Control* cloneElement(int index) const override;

private:
    friend class TreeNode;
    TreeNode* add(TreeNode* parent, const QString& key, const QString& text, int image);
    void forget(TreeNode* node);
    void applyImage(TreeNode* node);
    void nodeClicked(QTreeWidgetItem* item);

    const ImageList* m_images = nullptr;
    std::vector<std::unique_ptr<TreeNode>> m_nodes;  // in the order of adding
    QHash<QString, TreeNode*> m_byKey;
    QHash<QTreeWidgetItem*, TreeNode*> m_byItem;
    // Set while code changes the nodes, so that only the candidate's moves raise NodeClick.
    bool m_changingByCode = false;
};

}  // namespace rt
