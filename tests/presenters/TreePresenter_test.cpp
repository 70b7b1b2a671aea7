// Tree questions in the exam window: the tree and the list of items built from the bank, "<<"
// and ">>" with their conditions, the rows stored on leaving, the items brought back under their
// opened nodes, remembered nodes that belong to no node any more, Show Ans, the read-only
// modes, the panel's bar, and the grading of what was stored.
#include "exam/frmExam.h"
#include "exam/frmReview.h"
#include "results/Grader.h"
#include "results/frmGrade.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/ModBase.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "support/Bank.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTreeWidget>

#include <functional>

using namespace rt;

namespace {

struct TreeRow {
    int id, parent;
    const char* name;
};
struct Item {
    int ansId;
    const char* text;
    int node;  // the node it belongs under
};

class TreeTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        prepareExamWindow();
    }

    void addTree(int qid, const QString& text, const std::vector<TreeRow>& nodes, const std::vector<Item>& items)
    {
        db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                               "VALUES (%1, '%2', 'TW', 1, 'NA', 'NA');")
                    .arg(qid)
                    .arg(QString(text).replace("'", "''")));
        for (const TreeRow& n : nodes)
            db.exec(QStringLiteral("INSERT INTO NodeQus VALUES (%1, %2, %3, '%4');").arg(qid).arg(n.id).arg(n.parent).arg(n.name));
        for (const Item& i : items)
            db.exec(QStringLiteral("INSERT INTO NodeAns VALUES (%1, %2, '%3', %4);").arg(qid).arg(i.ansId).arg(i.text).arg(i.node));
    }
    // The layers question: two headings, three nodes, three items.
    void addLayers(int qid, const QString& text = QStringLiteral("Place each protocol under its layer."))
    {
        addTree(qid, text, {{1, 0, "TCP/IP layers"}, {11, 1, "Application"}, {12, 1, "Transport"}, {2, 0, "Other"}, {21, 2, "Misc"}},
                {{5, "HTTP", 11}, {6, "TCP", 12}, {7, "UDP", 12}});
    }
    // A second tree whose ids differ from the first one's.
    void addAddresses(int qid)
    {
        addTree(qid, "Place each address.", {{3, 0, "IPv4"}, {31, 3, "Private"}, {32, 3, "Public"}},
                {{1, "10.0.0.1", 31}, {2, "8.8.8.8", 32}});
    }
    void addToTest(const std::vector<int>& qids) { bank::addToTest(db, qids); }
    void open()
    {
        frmExam.Load();
        frmExam.Show();
    }
    static TreeView& tree() { return *frmExam.TvwQuestion; }
    static ListBox& list() { return *frmExam.lstanswer; }
    static void click(const char* key)
    {
        TreeNode* n = tree().node(QString::fromLatin1(key));
        ASSERT_NE(n, nullptr) << key;
        ASSERT_TRUE(tree().userClickNode(n)) << key;
    }
    static void pick(int item) { list().setListIndex(item); }
    static void add() { ASSERT_TRUE(frmExam.cmdtreeadd->userClick()); }
    static void remove() { ASSERT_TRUE(frmExam.cmdtreeremove->userClick()); }
    static void next() { ASSERT_TRUE(frmExam.cmdnext->userClick()); }
    static void previous() { ASSERT_TRUE(frmExam.cmdPrev->userClick()); }

    // Every node as key=text[image]{tag}, with "+" when it is open, in the tree's order.
    static QStringList nodes()
    {
        QStringList out;
        for (const TreeNode* n : tree().nodes())
            out << QStringLiteral("%1=%2[%3]{%4}%5")
                       .arg(n->Key(), n->Text())
                       .arg(n->Image())
                       .arg(n->Tag(), n->Expanded() ? "+" : "");
        return out;
    }
    // The placed items only, as key under parent key.
    static QStringList placed()
    {
        QStringList out;
        for (const TreeNode* n : tree().nodes())
            if (n->Key().contains("CH"))
                out << n->Parent()->Key() + "/" + n->Key() + "=" + n->Text();
        return out;
    }
    static QStringList items()
    {
        QStringList out;
        for (int i = 0; i < list().ListCount(); ++i)
            out << QStringLiteral("%1:%2").arg(list().List(i)).arg(list().ItemData(i));
        return out;
    }
    // The question's stored rows in table order, each "Qid,LinkNodeid,AnsId".
    QStringList stored(int qid)
    {
        QStringList rows;
        Recordset rs = db.db().OpenRecordset("select Qid,LinkNodeid,AnsId from TvwAnsSelected where Qid=?", {qid});
        for (; !rs.Eof(); rs.MoveNext())
            rows << QStringLiteral("%1,%2,%3").arg(rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toString());
        return rows;
    }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
};

TEST_F(TreeTest, TheTreeAndTheListAreBuiltFromTheBankUnderTheText)
{
    addLayers(1, "Place each protocol & port under its layer.");
    addToTest({1});
    open();

    EXPECT_EQ(frmExam.strQuestType, "TW");
    EXPECT_TRUE(frmExam.FraTreeviewType->isShowing());
    EXPECT_EQ(nodes(), (QStringList{"RC1=TCP/IP layers[1]{1}+", "P11=Application[2]{11}", "P12=Transport[2]{12}",
                                    "RC2=Other[1]{2}+", "P21=Misc[2]{21}"}));
    EXPECT_EQ(items(), (QStringList{"HTTP:5", "TCP:6", "UDP:7"}));
    EXPECT_EQ(list().ListIndex(), -1);

    const Label* text = frmExam.lbltreequs(0);
    EXPECT_TRUE(text->isShowing());
    EXPECT_EQ(text->Caption(), "Place each protocol && port under its layer.");
    EXPECT_EQ(text->Width(), frmExam.FraTreeviewType->Width() - 1860);
    const double b = text->Top() + text->Height();
    EXPECT_DOUBLE_EQ(tree().Top(), b + 100);
    EXPECT_DOUBLE_EQ(frmExam.cmdtreeadd->Top(), b + 100);
    EXPECT_DOUBLE_EQ(frmExam.cmdtreeremove->Top(), b + 960);
    EXPECT_DOUBLE_EQ(list().Top(), b);
    // The tree on the left, the buttons between, the list on the right.
    EXPECT_LT(tree().Left() + tree().Width(), frmExam.cmdtreeadd->Left());
    EXPECT_LT(frmExam.cmdtreeadd->Left() + frmExam.cmdtreeadd->Width(), list().Left());
    EXPECT_EQ(frmExam.cmdtreeadd->Caption(), "<<");
    EXPECT_EQ(frmExam.cmdtreeremove->Caption(), ">>");
    EXPECT_FALSE(frmExam.VSctreeview->Visible());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(TreeTest, PlacingAnItemNeedsANodeUnderAHeadingAnItemAndAPlaceNotTakenYet)
{
    addLayers(1);
    addToTest({1});
    struct Case {
        const char* name;
        std::function<void()> before;
        QStringList placed;
    };
    const Case cases[] = {
        {"no node clicked yet", [] { pick(0); }, {}},
        {"a heading", [] { click("RC1"); pick(0); }, {}},
        {"no item picked", [] { click("P11"); }, {}},
        {"a node and an item", [] { click("P11"); pick(0); }, {"P11/P11CH5=HTTP"}},
        {"the same place twice",
         [] {
             click("P11");
             pick(0);
             add();
         },
         {"P11/P11CH5=HTTP"}},
        {"a placed item", [] { click("P11"); pick(0); add(); click("P11CH5"); pick(1); }, {"P11/P11CH5=HTTP"}},
        {"the key emptied by >>", [] { click("P12"); remove(); pick(1); }, {}},
        {"one item under two nodes", [] { click("P11"); pick(1); add(); click("P12"); }, {"P11/P11CH6=TCP", "P12/P12CH6=TCP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        c.before();
        add();
        EXPECT_EQ(placed(), c.placed);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        unloadAllWindows();
    }
}

TEST_F(TreeTest, APlacedItemOpensItsNodeAndTheItemStaysInTheListPicked)
{
    addLayers(1);
    addToTest({1});
    open();
    click("P12");
    pick(2);
    add();
    EXPECT_EQ(nodes(), (QStringList{"RC1=TCP/IP layers[1]{1}+", "P11=Application[2]{11}", "P12=Transport[2]{12}+",
                                    "RC2=Other[1]{2}+", "P21=Misc[2]{21}", "P12CH7=UDP[3]{7}"}));
    EXPECT_EQ(list().ListIndex(), 2);
    EXPECT_EQ(items(), (QStringList{"HTTP:5", "TCP:6", "UDP:7"}));
    // The node stays remembered: the next item goes under it at once.
    pick(1);
    add();
    EXPECT_EQ(placed(), (QStringList{"P12/P12CH7=UDP", "P12/P12CH6=TCP"}));
}

TEST_F(TreeTest, RemovingTakesOnlyAClickedPlacedItemAndForgetsTheNodeEveryTime)
{
    addLayers(1);
    addToTest({1});
    open();
    click("P11");
    pick(0);
    add();
    pick(1);
    add();
    click("P11CH5");
    remove();
    EXPECT_EQ(placed(), QStringList{"P11/P11CH6=TCP"});
    // Nothing remembered any more.
    remove();
    EXPECT_EQ(placed(), QStringList{"P11/P11CH6=TCP"});
    // A node or a heading is never taken away.
    click("P11");
    remove();
    click("RC1");
    remove();
    EXPECT_EQ(tree().NodeCount(), 6);
    pick(2);
    add();
    EXPECT_EQ(placed(), QStringList{"P11/P11CH6=TCP"});
    EXPECT_EQ(items().size(), 3);
}

TEST_F(TreeTest, ClickingAHeadingFoldsItUpUntilItsMarkOpensIt)
{
    addLayers(1);
    addToTest({1});
    open();
    click("RC1");
    EXPECT_FALSE(tree().node("RC1")->Expanded());
    EXPECT_FALSE(tree().userClickNode(tree().node("P11")));
    // The mark beside the heading opens it again.
    auto* w = static_cast<QTreeWidget*>(tree().widget());
    w->expandItem(w->topLevelItem(0));
    EXPECT_TRUE(tree().node("RC1")->Expanded());
    EXPECT_TRUE(tree().userClickNode(tree().node("P11")));
}

TEST_F(TreeTest, LeavingStoresOneRowPerPlacedItemAndComingBackPutsThemUnderTheirOpenedNodes)
{
    addLayers(1);
    addLayers(2, "Again.");
    addToTest({1, 2});
    open();
    click("P12");
    pick(2);
    add();
    click("P11");
    pick(0);
    add();
    click("P12");
    pick(1);
    add();
    next();
    EXPECT_EQ(stored(1), (QStringList{"1,12,7", "1,11,5", "1,12,6"}));
    // A placed item answers the question.
    EXPECT_EQ(count("select Attempted from QuestIds where QId=1"), 1);
    // The next tree starts empty of placed items.
    EXPECT_TRUE(placed().isEmpty());
    EXPECT_EQ(items().size(), 3);
    previous();

    EXPECT_EQ(nodes(), (QStringList{"RC1=TCP/IP layers[1]{1}+", "P11=Application[2]{11}+", "P12=Transport[2]{12}+",
                                    "RC2=Other[1]{2}+", "P21=Misc[2]{21}", "P12CH7=UDP[3]{7}", "P11CH5=HTTP[3]{5}",
                                    "P12CH6=TCP[3]{6}"}));
    next();
    EXPECT_EQ(stored(1), (QStringList{"1,12,7", "1,11,5", "1,12,6"}));
    EXPECT_TRUE(stored(2).isEmpty());
    EXPECT_EQ(count("select Attempted from QuestIds where QId=2"), 0);

    // Taking every item away leaves no row.
    previous();
    for (const char* key : {"P12CH7", "P11CH5", "P12CH6"}) {
        click(key);
        remove();
    }
    next();
    EXPECT_TRUE(stored(1).isEmpty());
    // Once answered, the question stays out of the unanswered ones.
    EXPECT_EQ(count("select Attempted from QuestIds where QId=1"), 1);
    EXPECT_EQ(frmExam.CountUnansQues(), 1);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(TreeTest, StoredRowsAndRememberedNodesThatNameNothingAreLeftAlone)
{
    addLayers(1);
    addAddresses(2);
    addToTest({1, 2});
    open();
    // A node of the first tree remembered when the second one shows.
    click("P11");
    next();
    pick(0);
    add();
    remove();
    EXPECT_TRUE(placed().isEmpty());

    // Stored rows: an item under a node of another tree, an item the list lacks.
    db.exec("INSERT INTO TvwAnsSelected VALUES (1, 99, 5);");
    db.exec("INSERT INTO TvwAnsSelected VALUES (1, 12, 42);");
    db.exec("INSERT INTO TvwAnsSelected VALUES (1, 11, 5);");
    previous();
    // The unknown item shows under the text of the list's first item.
    EXPECT_EQ(placed(), (QStringList{"P12/P12CH42=HTTP", "P11/P11CH5=HTTP"}));

    // A placed item clicked, then taken away by Show Ans: ">>" finds nothing to remove.
    click("P11CH5");
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    remove();
    EXPECT_TRUE(placed().isEmpty());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(TreeTest, ShowAnsPutsExactlyTheRightItemsUnderTheirNodesAndTakesThemAwayAgain)
{
    addLayers(1);
    addLayers(2, "Again.");
    addToTest({1, 2});
    open();
    click("P21");
    pick(0);
    add();
    click("P11");
    pick(1);
    add();

    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), vbWhite);
    EXPECT_EQ(placed(), (QStringList{"P11/P11CH5=HTTP", "P12/P12CH6=TCP", "P12/P12CH7=UDP"}));
    EXPECT_TRUE(tree().node("P11")->Expanded());
    EXPECT_TRUE(tree().node("P12")->Expanded());
    EXPECT_EQ(items(), (QStringList{"HTTP:5", "TCP:6", "UDP:7"}));

    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_TRUE(placed().isEmpty());
    EXPECT_EQ(items(), (QStringList{"HTTP:5", "TCP:6", "UDP:7"}));

    // A shown answer still on screen when the question is left is the answer stored.
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    next();
    EXPECT_EQ(stored(1), (QStringList{"1,11,5", "1,12,6", "1,12,7"}));
}

// Reset takes the placed items away as taking a shown answer away does, the list beside the tree
// stays, and the next save stores no item.
TEST_F(TreeTest, ResetTakesThePlacedItemsAwayAndTheNextSaveStoresNone)
{
    addLayers(1);
    addLayers(2, "Again.");
    addToTest({1, 2});
    open();
    click("P11");
    pick(0);
    add();
    click("P12");
    pick(1);
    add();
    ASSERT_EQ(placed(), (QStringList{"P11/P11CH5=HTTP", "P12/P12CH6=TCP"}));

    msgboxscript::answer(vbNo);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    EXPECT_EQ(placed().size(), 2);

    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    EXPECT_EQ(lastPrompt(), "Do you want to reset the answers?");
    EXPECT_TRUE(placed().isEmpty());
    EXPECT_EQ(items(), (QStringList{"HTTP:5", "TCP:6", "UDP:7"}));
    EXPECT_NE(tree().node("P11"), nullptr);

    next();
    EXPECT_TRUE(stored(1).isEmpty());
}

TEST_F(TreeTest, AReplayedResultShowsTheStoredItemsLockedForReadingWithNothingToUse)
{
    addLayers(1);
    addLayers(2, "Again.");
    addToTest({1, 2});
    db.exec("INSERT INTO TvwAnsSelected VALUES (1, 12, 6);");
    gblnSavedResRev = true;
    open();

    EXPECT_EQ(placed(), QStringList{"P12/P12CH6=TCP"});
    EXPECT_TRUE(tree().node("P12")->Expanded());
    EXPECT_FALSE(frmExam.lbltreequs(0)->Enabled());
    for (const Control* c : std::initializer_list<const Control*>{frmExam.cmdtreeadd.peek(), frmExam.cmdtreeremove.peek()})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    // The panel is read, not answered: its bar still scrolls it, and the tree and the list take
    // the focus and go through their rows, but take no change.
    for (const Control* c : std::initializer_list<const Control*>{frmExam.TvwQuestion.peek(), frmExam.lstanswer.peek()}) {
        EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
        EXPECT_TRUE(c->Locked()) << c->Name().toStdString();
    }
    EXPECT_TRUE(frmExam.FraTreeviewType->Enabled());
    EXPECT_TRUE(frmExam.VSctreeview->Enabled());
    EXPECT_FALSE(tree().userClickNode(tree().node("P11")));
    next();
    EXPECT_EQ(stored(1), QStringList{"1,12,6"});
}

// As in a replayed result, the review after grading shows the graded answer: nothing on the
// panel takes input.
TEST_F(TreeTest, TheReviewAfterGradingTakesNothingAndStoresNothing)
{
    addLayers(1);
    addLayers(2, "Again.");
    addToTest({1, 2});
    db.exec("UPDATE QuestIds SET Incorrect = 1;");
    gblnRevAfterGrade = true;
    open();
    frmExam.rev_incorrectques();
    ASSERT_EQ(frmExam.strQuestType, "TW");

    EXPECT_TRUE(frmExam.FraTreeviewType->Enabled());
    EXPECT_FALSE(frmExam.cmdtreeadd->Enabled());
    EXPECT_FALSE(frmExam.cmdtreeremove->Enabled());
    EXPECT_TRUE(frmExam.TvwQuestion->Locked());
    EXPECT_TRUE(frmExam.lstanswer->Locked());
    EXPECT_FALSE(tree().userClickNode(tree().node("P11")));
    EXPECT_FALSE(frmExam.cmdtreeadd->userClick());
    EXPECT_EQ(placed(), QStringList{});
    next();
    EXPECT_EQ(count("select count(*) from TvwAnsSelected"), 0);
}

TEST_F(TreeTest, ATallTextPushesThePanelDownAndTheBarScrollsIt)
{
    QString tall = QStringLiteral("Place each protocol.");
    for (int i = 0; i < 14; ++i)
        tall += QStringLiteral("\r\nLine %1 of a long scenario.").arg(i);
    addLayers(1, tall);
    addToTest({1});
    open();

    const Label* text = frmExam.lbltreequs(0);
    const double top = text->Top();
    const double b = top + text->Height();
    ASSERT_GT(b + 100 + tree().Height(), frmExam.FraTreeviewType->Height());
    EXPECT_TRUE(frmExam.VSctreeview->isShowing());
    EXPECT_EQ(frmExam.VSctreeview->Max(), presenters::wholeTwips(b + 100 + tree().Height()));

    frmExam.VSctreeview->setValue(720);
    EXPECT_EQ(text->Top(), top - 720);
    EXPECT_DOUBLE_EQ(tree().Top(), b - 720 + 100);
    EXPECT_DOUBLE_EQ(frmExam.cmdtreeadd->Top(), b - 720 + 100);
    EXPECT_DOUBLE_EQ(frmExam.cmdtreeremove->Top(), b - 720 + 960);
    // The list moves with the panel, right at the text's bottom as the display put it.
    EXPECT_DOUBLE_EQ(list().Top(), b - 720);
    frmExam.VSctreeview->setValue(0);
    EXPECT_EQ(text->Top(), top);
    EXPECT_DOUBLE_EQ(list().Top(), b);
}

TEST_F(TreeTest, TheReviewListClearsATreeOrAMarkerBeforeItShowsAnotherQuestion)
{
    addLayers(1);
    db.exec("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
            "VALUES (2, 'Click the port.', 'HS', 1, 'NA', 'NA');"
            "INSERT INTO ImgCoord VALUES (2, 'PictureBox', 1320, 840, 6000, 3000, 'none.png');"
            "INSERT INTO ImgCoord VALUES (2, 'Image', 0, 0, 100, 100, 'NA');");
    addToTest({1, 2});
    open();
    click("P11");
    pick(0);
    add();
    // Review stores the answer on screen and opens the list; a double-click on a row jumps.
    auto jumpTo = [](int row) {
        modalscript::onNextModal([row](Form&) { frmReview.msgReview->userDblClickCell(row, 2); });
        ASSERT_TRUE(frmExam.cmdReview->userClick());
    };
    jumpTo(2);
    ASSERT_EQ(frmExam.strQuestType, "HS");
    EXPECT_EQ(tree().NodeCount(), 0);
    EXPECT_EQ(list().ListCount(), 0);
    frmExam.Pichstype->MouseDown(vbLeftButton, 0, 50, 50);
    ASSERT_TRUE(frmExam.Pichsicon->Visible());
    jumpTo(1);
    ASSERT_EQ(frmExam.strQuestType, "TW");
    EXPECT_FALSE(frmExam.Pichsicon->Visible());
    EXPECT_EQ(placed(), QStringList{"P11/P11CH5=HTTP"});
    EXPECT_EQ(count("select count(*) from HsIconCoord"), 1);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(TreeTest, GradingCountsEveryExpectedPlacementAndIgnoresExtraOnes)
{
    addLayers(1, "Right, with one extra.");
    addLayers(2, "Wrong.");
    addLayers(3, "Empty.");
    addToTest({1, 2, 3});
    open();
    // Right: each item under its node, and UDP under Misc as well.
    for (auto [node, item] : {std::pair{"P11", 0}, std::pair{"P12", 1}, std::pair{"P12", 2}, std::pair{"P21", 2}}) {
        click(node);
        pick(item);
        add();
    }
    next();
    // Wrong: UDP under Application.
    for (auto [node, item] : {std::pair{"P11", 0}, std::pair{"P12", 1}, std::pair{"P11", 2}}) {
        click(node);
        pick(item);
        add();
    }
    next();
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdEndExam->userClick());
    ASSERT_TRUE(frmGrade.isLoaded());

    EXPECT_TRUE(Grader::judgeQuestion(db.db(), 1, "TW").right);
    EXPECT_FALSE(Grader::judgeQuestion(db.db(), 2, "TW").right);
    EXPECT_FALSE(Grader::judgeQuestion(db.db(), 3, "TW").right);
    EXPECT_EQ(frmGrade.mintPerObt, 33);
    EXPECT_EQ(frmGrade.mintScoreObt, 330);
}

}  // namespace
