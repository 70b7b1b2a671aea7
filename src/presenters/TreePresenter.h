#pragma once
// Tree questions ("TW"): the question text above a two-level tree of headings (roots) and their
// nodes, and a list of answer items beside it. The candidate clicks a node, picks an item and
// presses "<<" to place the item under the node; clicking a placed item and pressing ">>" takes
// it away. An item stays in the list, so it can stand under several nodes, once under each.
// Leaving the question stores one row per placed item (its node and its id); coming back puts
// every stored item under its node again, with that node open.
//
// A node's key tells its kind: "RC" and the id for a root, "P" and the id for a node under a
// root, and the node's key, "CH" and the item's id for a placed item.
#include "presenters/QuestionFrame.h"
#include "presenters/QuestionHost.h"
#include "presenters/QuestionPanel.h"
#include "runtime/TreeView.h"

#include <QStringList>
#include <array>

namespace presenters {

// The tree panel's controls in the window that shows the question.
struct TreePanel {
    rt::Ctl<rt::Frame>& FraTreeviewType;
    rt::ControlArray<rt::Label>& lbltreequs;  // element 0 is the question text
    rt::Ctl<rt::TreeView>& TvwQuestion;
    rt::ImageList& ImageList1;                 // the pictures of roots, nodes and placed items
    rt::Ctl<rt::CommandButton>& cmdtreeadd;    // "<<"
    rt::Ctl<rt::CommandButton>& cmdtreeremove; // ">>"
    rt::Ctl<rt::ListBox>& lstanswer;
    rt::Ctl<rt::ScrollBar>& VSctreeview;
};

class TreePresenter {
public:
    TreePresenter(QuestionHost& host, QuestionFrame& frame, TreePanel panel) : h(host), m_frame(frame), p(panel) {}
    virtual ~TreePresenter() = default;
    TreePresenter(const TreePresenter&) = delete;
    TreePresenter& operator=(const TreePresenter&) = delete;

    // Designs the text, the tree, the two buttons and the list inside FraTreeviewType, which the
    // window has designed with its bar, fills the image list and binds the events.
    void designControls(rt::Form& form);
    // The same in two parts: the bar's events, then the controls inside.
    void designPanel();
    void designInside(rt::Form& form);

    // Fills the panel for the question on screen, with its stored answer, and shows it.
    void DispTreeview();
    // The question's text.
    void PopulateTreeviewqus();
    // The list position of the item with the id; 0 when no item has it.
    int FindTreeAnsIndex(int AnsId);
    // Shows the bar when the tree reaches below the panel, ranged to the tree's bottom.
    void SetTreeviewScroll();
    void TvwQuestion_NodeClick(rt::TreeNode& Node);
    void cmdtreeadd_Click();
    void cmdtreeremove_Click();
    void SaveTreeviewAns();
    // Empties the tree and the list; the remembered node goes too.
    void Cleartreelist();
    void VSctreeview_Change();
    void VSctreeview_Scroll() { VSctreeview_Change(); }

    // Show Ans: every placed item taken away and every item put under the node it belongs to.
    void showAnswer();
    // Taking a shown answer away: every placed item goes.
    void removeAnswerNodes();
    // The question laid out from the panel's top for the panel's size now, and the bar ranged
    // for it: the text as wide as the panel allows, the tree, the buttons and the list under it.
    // The answer stays.
    void layOut();
    // The names of the controls layOut places.
    static QStringList placedByPresenter();
    const QuestionPanel& panel() const { return m_panel; }

    // While a graded test is on screen nothing on the panel takes input: the tree and the list
    // are locked for reading, the buttons disabled.
    void disableForReview();

    // The key of the node last clicked; empty before the first click and after ">>".
    const QString& nodeKey() const { return strNodeKey; }

protected:
    // The display's last step: the read-only modes' disabled panel. A window that does it itself at the
    // end of its own display leaves it out.
    virtual void finishDisplay();

    QuestionHost& h;
    QuestionFrame& m_frame;
    TreePanel p;

private:
    // An item under the node keyed nodeKey, which is opened; nothing when that node is missing
    // or already holds the item.
    void placeItem(const QString& nodeKey, int ansId, const QString& text);
    // The tree, the buttons and the list at their gaps under the question text.
    void placeUnderText();

    QString strNodeKey;
    // The Tops as laid out (whole twips) of the question text and of the tree, the two buttons
    // and the list; the bar moves them from there.
    int intTreeQusTop = 0;
    std::array<int, 4> m_underTops{};
    // The tree, the two buttons and the list, in the order of m_underTops.
    std::array<rt::Control*, 4> underText();
    QuestionPanel m_panel{p.FraTreeviewType, p.VSctreeview, BarShows::WhenContentRunsPast,
                          [this](const QuestionPanel::Visit& at) {
                              at(p.lbltreequs(0), intTreeQusTop);
                              const std::array<rt::Control*, 4> under = underText();
                              for (std::size_t i = 0; i < under.size(); ++i)
                                  at(under[i], m_underTops[i]);
                          }};
};

}  // namespace presenters
