// The tree view: nodes kept in the order of adding with their keys, plain texts, pictures from an
// image list, tags and expanded state; removal of a node with everything under it; the errors of
// a taken or missing key; and NodeClick from a click on a node or a move with the keys.
#include "runtime/TreeView.h"

#include "runtime/Form.h"
#include "runtime/MsgBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <vector>

using namespace rt;

namespace {

class FrmTree : public Form {
public:
    FrmTree() : Form(QStringLiteral("frmTree")) {}

    Ctl<TreeView> tvw{this};
    ImageList images;
    std::vector<QString> clicked;  // keys, one per NodeClick

protected:
    void createControls() override
    {
        setDesignClientSize(6000, 6000);
        QPixmap one(16, 16), two(16, 16);
        one.fill(Qt::red);
        two.fill(Qt::blue);
        images.clear();
        images.add(one);
        images.add(two);
        auto* t = design(tvw, "tvw", nullptr, 120, 120, 4000, 5000);
        t->setImageList(&images);
        t->NodeClick = [this](TreeNode& n) { clicked.push_back(n.Key()); };
    }
};

class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        msgboxscript::begin();
        frm.Show();
        frm.clicked.clear();
    }
    void TearDown() override
    {
        frm.Unload();
        msgboxscript::end();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    FrmTree frm;
    TreeView& tree() { return *frm.tvw; }
    QTreeWidget* widget() { return static_cast<QTreeWidget*>(tree().widget()); }
    std::vector<QString> keys()
    {
        std::vector<QString> out;
        for (TreeNode* n : tree().nodes())
            out.push_back(n->Key());
        return out;
    }
    // Two headings with two nodes under the first and one under the second, added in mixed order.
    void build()
    {
        tree().addRoot("RC1", "Layers", 1)->setExpanded(true);
        tree().addRoot("RC2", "Other", 1);
        tree().addChild("RC1", "P11", "Application", 2);
        tree().addChild("RC2", "P21", "Misc", 2);
        tree().addChild("RC1", "P12", "Transport", 2);
    }
};

TEST_F(TreeViewTest, NodesKeepTheOrderOfAddingAndStandUnderTheirParents)
{
    build();
    EXPECT_EQ(keys(), (std::vector<QString>{"RC1", "RC2", "P11", "P21", "P12"}));
    EXPECT_EQ(tree().NodeCount(), 5);
    TreeNode* layers = tree().node("RC1");
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->Parent(), nullptr);
    std::vector<QString> under;
    for (TreeNode* c : layers->children())
        under.push_back(c->Text());
    EXPECT_EQ(under, (std::vector<QString>{"Application", "Transport"}));
    EXPECT_EQ(tree().node("P21")->Parent(), tree().node("RC2"));
    EXPECT_EQ(tree().node("nothing"), nullptr);
    // Keys are told apart exactly as written.
    EXPECT_EQ(tree().node("rc1"), nullptr);
    // On screen: the two headings at the top level, in the order added.
    ASSERT_EQ(widget()->topLevelItemCount(), 2);
    EXPECT_EQ(widget()->topLevelItem(0)->text(0), "Layers");
    EXPECT_EQ(widget()->topLevelItem(0)->child(1)->text(0), "Transport");
}

TEST_F(TreeViewTest, TextsShowAsWrittenAndTagsAndPicturesStayWithTheirNodes)
{
    TreeNode* n = tree().addRoot("RC1", "<b>A & B</b>", 2);
    n->setTag("17");
    EXPECT_EQ(n->Text(), "<b>A & B</b>");
    EXPECT_EQ(widget()->topLevelItem(0)->text(0), "<b>A & B</b>");
    EXPECT_EQ(n->Tag(), "17");
    EXPECT_EQ(n->Image(), 2);
    EXPECT_FALSE(widget()->topLevelItem(0)->icon(0).isNull());
    // A number the image list does not hold shows no picture.
    n->setImage(3);
    EXPECT_TRUE(widget()->topLevelItem(0)->icon(0).isNull());
    n->setImage(0);
    EXPECT_TRUE(widget()->topLevelItem(0)->icon(0).isNull());
}

TEST_F(TreeViewTest, ATakenOrMissingKeyIsAnError)
{
    build();
    struct Case {
        const char* name;
        std::function<void()> act;
        int number;
    };
    const Case cases[] = {
        {"root with a taken key", [&] { tree().addRoot("P11", "x"); }, TreeView::kKeyNotUnique},
        {"child with a taken key", [&] { tree().addChild("RC2", "RC1", "x"); }, TreeView::kKeyNotUnique},
        {"empty key", [&] { tree().addRoot("", "x"); }, TreeView::kKeyNotUnique},
        {"missing parent", [&] { tree().addChild("RC9", "P91", "x"); }, TreeView::kElementNotFound},
        {"removing a missing node", [&] { tree().Remove("P99"); }, TreeView::kElementNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.act();
            ADD_FAILURE() << "no error";
        } catch (const RtError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
        EXPECT_EQ(tree().NodeCount(), 5);
    }
}

TEST_F(TreeViewTest, RemovingANodeTakesEverythingUnderIt)
{
    build();
    tree().addChild("P11", "P11CH1", "HTTP", 1);
    tree().Remove("RC1");
    EXPECT_EQ(keys(), (std::vector<QString>{"RC2", "P21"}));
    EXPECT_EQ(tree().node("P11CH1"), nullptr);
    EXPECT_EQ(widget()->topLevelItemCount(), 1);
    // The keys are free again.
    tree().addRoot("RC1", "Layers again");
    EXPECT_EQ(keys(), (std::vector<QString>{"RC2", "P21", "RC1"}));

    tree().Clear();
    EXPECT_EQ(tree().NodeCount(), 0);
    EXPECT_EQ(widget()->topLevelItemCount(), 0);
    EXPECT_TRUE(frm.clicked.empty());
}

TEST_F(TreeViewTest, AnExpandedNodeShowsItsChildrenAlsoWhenTheyComeLater)
{
    build();
    TreeNode* layers = tree().node("RC1");
    TreeNode* other = tree().node("RC2");
    EXPECT_TRUE(layers->Expanded());
    EXPECT_FALSE(other->Expanded());
    EXPECT_FALSE(widget()->visualItemRect(widget()->topLevelItem(0)->child(0)).isEmpty());
    EXPECT_TRUE(widget()->visualItemRect(widget()->topLevelItem(1)->child(0)).isEmpty());
    // A node under a closed one cannot be clicked.
    EXPECT_FALSE(tree().userClickNode(tree().node("P21")));
    EXPECT_TRUE(tree().userClickNode(tree().node("P11")));
    layers->setExpanded(false);
    EXPECT_FALSE(layers->Expanded());
    EXPECT_FALSE(tree().userClickNode(tree().node("P11")));
    EXPECT_EQ(frm.clicked, (std::vector<QString>{"P11"}));
}

TEST_F(TreeViewTest, AClickOnANodeOrAMoveWithTheKeysRaisesNodeClick)
{
    build();
    QTreeWidget* w = widget();
    const QRect transport = w->visualItemRect(w->topLevelItem(0)->child(1));
    ASSERT_FALSE(transport.isEmpty());
    QTest::mouseClick(w->viewport(), Qt::LeftButton, Qt::NoModifier, transport.center());
    EXPECT_EQ(frm.clicked, (std::vector<QString>{"P12"}));
    EXPECT_EQ(tree().SelectedItem(), tree().node("P12"));

    // One row down: the next heading.
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Down);
    EXPECT_EQ(frm.clicked, (std::vector<QString>{"P12", "RC2"}));
}

TEST_F(TreeViewTest, ADisabledOrHiddenTreeTakesNoClick)
{
    build();
    tree().setEnabled(false);
    EXPECT_FALSE(tree().userClickNode(tree().node("RC1")));
    tree().setEnabled(true);
    tree().setVisible(false);
    EXPECT_FALSE(tree().userClickNode(tree().node("RC1")));
    tree().setVisible(true);
    EXPECT_TRUE(tree().userClickNode(tree().node("RC1")));
    EXPECT_EQ(frm.clicked, (std::vector<QString>{"RC1"}));
}

// A locked tree is read: the focus reaches it, the keys go through its rows, and neither a key, a
// double click nor whatever reaches the widget opens or closes a node or raises NodeClick; code
// still does. Unlocked, it takes them again.
TEST_F(TreeViewTest, ALockedTreeIsGoneThroughAndKeepsItsNodesOpenOrClosed)
{
    build();
    tree().node("RC2")->setExpanded(false);
    tree().setLocked(true);
    EXPECT_TRUE(tree().Locked());
    EXPECT_TRUE(tree().Enabled());
    QTreeWidget* w = widget();
    QTreeWidgetItem* layers = w->topLevelItem(0);
    QTreeWidgetItem* other = w->topLevelItem(1);
    w->setFocus();
    w->setCurrentItem(layers);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Home})
        QTest::keyClick(w, key);
    EXPECT_EQ(w->currentItem(), layers);
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Minus, Qt::Key_Space})
        QTest::keyClick(w, key);
    QTest::mouseDClick(w->viewport(), Qt::LeftButton, Qt::NoModifier, w->visualItemRect(layers).center());
    w->setCurrentItem(other);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Plus, Qt::Key_Asterisk})
        QTest::keyClick(w, key);
    // Whatever else reaches the widget.
    w->collapseItem(layers);
    w->expandItem(other);
    EXPECT_TRUE(tree().node("RC1")->Expanded());
    EXPECT_FALSE(tree().node("RC2")->Expanded());
    EXPECT_FALSE(tree().userClickNode(tree().node("RC1")));
    EXPECT_TRUE(frm.clicked.empty());

    tree().node("RC2")->setExpanded(true);
    EXPECT_TRUE(tree().node("RC2")->Expanded());
    tree().setLocked(false);
    EXPECT_TRUE(tree().userClickNode(tree().node("RC1")));
    w->collapseItem(layers);
    EXPECT_FALSE(tree().node("RC1")->Expanded());
    EXPECT_EQ(frm.clicked, (std::vector<QString>{"RC1"}));
}

TEST_F(TreeViewTest, AnErrorInTheClickHandlerIsReportedAndTheProgramGoesOn)
{
    build();
    tree().NodeClick = [](TreeNode&) { throw RtError(35601, "Element not found"); };
    EXPECT_TRUE(tree().userClickNode(tree().node("RC1")));
    ASSERT_FALSE(msgboxscript::shown().empty());
    EXPECT_EQ(msgboxscript::shown().back().prompt, "Run-time error '35601':\r\n\r\nElement not found");
    EXPECT_EQ(tree().NodeCount(), 5);
}

}  // namespace
