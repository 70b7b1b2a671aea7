// The category customisation window: its grid and check boxes, and what Save & Close, Cancel
// and the close box leave in the pool of a customised test.
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "shell/frmcustomizeques.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QScrollBar>

#include <set>
#include <utility>
#include <vector>

using namespace rt;

namespace {

using Pool = std::multiset<std::pair<int, int>>;  // (Qid, catind)

// Unticks the boxes of the given grid rows, as the candidate clicks them.
void untick(std::initializer_list<int> rows)
{
    for (int r : rows) {
        ASSERT_EQ(frmcustomizeques.chkcust(r)->Value(), (int)vbChecked);
        ASSERT_TRUE(frmcustomizeques.chkcust(r)->userClick());
        ASSERT_EQ(frmcustomizeques.chkcust(r)->Value(), (int)vbUnchecked);
    }
}

class CustomizeTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Four categories (one with no questions), and question 99 in a category that does not exist.
        db.exec(QStringLiteral(
            "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing'), (2, 'Switching'), (3, 'Wireless'), "
            "(4, 'Security');"
            "INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (1, 'q', 'S', 1), (2, 'q', 'S', 1), "
            "(3, 'q', 'S', 2), (4, 'q', 'S', 4), (5, 'q', 'S', 4), (6, 'q', 'S', 4), (99, 'q', 'S', 7);"
            "INSERT INTO Cust_Ques (Qid, catind) VALUES (42, 9);"));
    }

    void open()
    {
        frmcustomizeques.Load();
        frmcustomizeques.Show();
    }

    Pool pool()
    {
        Pool out;
        Recordset rs = db.db().OpenRecordset(QStringLiteral("SELECT Qid, catind FROM Cust_Ques"));
        while (!rs.Eof()) {
            out.insert({rs.Fields(0).toInt(), rs.Fields(1).toInt()});
            rs.MoveNext();
        }
        return out;
    }
};

// Box i stands within the height of row i, as the grid shows it now.
void expectLevelWithItsRow(int i)
{
    const Grid* g = frmcustomizeques.msflexcust.peek();
    const CheckBox* box = frmcustomizeques.chkcust.peek(i);
    ASSERT_TRUE(g && box);
    ASSERT_TRUE(g->RowIsVisible(i));
    EXPECT_TRUE(box->Visible());
    const double rowTop = g->Top() + g->RowPos(i);
    EXPECT_GE(box->Top(), rowTop) << "box " << i;
    EXPECT_LE(box->Top() + box->Height(), rowTop + g->RowHeight(i)) << "box " << i;
}

const Pool kEveryCategory = {{1, 1}, {2, 1}, {3, 2}, {4, 4}, {5, 4}, {6, 4}};

TEST_F(CustomizeTest, TheGridListsEveryCategoryWithItsQuestionsAndATickedBoxBesideEachRow)
{
    open();
    EXPECT_EQ(frmcustomizeques.Caption(), QStringLiteral("Customize Questions"));
    Grid* g = &*frmcustomizeques.msflexcust;
    ASSERT_EQ(g->Rows(), 5);
    ASSERT_EQ(g->Cols(), 3);
    EXPECT_EQ(g->FixedRows(), 1);
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral(" S.No   "));
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Category                                  "));
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("No.of Question Available"));
    const char* rows[][3] = {{"1", "Routing", "2"}, {"2", "Switching", "1"}, {"3", "Wireless", "0"},
                             {"4", "Security", "3"}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(g->TextMatrix(r, c), QString::fromLatin1(rows[r - 1][c])) << r << "," << c;

    ASSERT_EQ(frmcustomizeques.chkcust.Count(), 5);
    EXPECT_FALSE(frmcustomizeques.chkcust(0)->Visible());
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        CheckBox* box = frmcustomizeques.chkcust(i);
        EXPECT_TRUE(box->Visible());
        EXPECT_EQ(box->Value(), (int)vbChecked);
        EXPECT_EQ(box->Left(), 6960);
        EXPECT_EQ(box->Height(), 255);
        expectLevelWithItsRow(i);
        // Right of the grid.
        EXPECT_GT(box->Left(), g->Left() + g->Width());
    }
    EXPECT_EQ(frmcustomizeques.cmdsaveclose->Caption(), QStringLiteral("Save && Close"));
    EXPECT_EQ(pool(), (Pool{{42, 9}})) << "opening changes nothing";
}

TEST_F(CustomizeTest, EachWayOutLeavesItsOwnPool)
{
    struct Case {
        const char* what;
        std::function<void(CustomizeTest&)> act;
        Pool expected;
    };
    const Case cases[] = {
        {"Save & Close, all ticked", [](CustomizeTest&) { ASSERT_TRUE(frmcustomizeques.cmdsaveclose->userClick()); },
         kEveryCategory},
        {"Save & Close, Switching and Wireless unticked",
         [](CustomizeTest&) {
             untick({2, 3});
             ASSERT_TRUE(frmcustomizeques.cmdsaveclose->userClick());
         },
         {{1, 1}, {2, 1}, {4, 4}, {5, 4}, {6, 4}}},
        {"Save & Close, none ticked",
         [](CustomizeTest&) {
             untick({1, 2, 3, 4});
             ASSERT_TRUE(frmcustomizeques.cmdsaveclose->userClick());
         },
         {}},
        {"Cancel, whatever is ticked",
         [](CustomizeTest&) {
             untick({1, 4});
             ASSERT_TRUE(frmcustomizeques.cmdcancel->userClick());
         },
         kEveryCategory},
        {"the close box",
         [](CustomizeTest&) {
             untick({1});
             ASSERT_TRUE(frmcustomizeques.userClose());
         },
         {{42, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM Cust_Ques; INSERT INTO Cust_Ques (Qid, catind) VALUES (42, 9);"));
        open();
        c.act(*this);
        EXPECT_EQ(pool(), c.expected);
        EXPECT_FALSE(frmcustomizeques.isLoaded());
        flushDeletes();
    }
    EXPECT_TRUE(msgboxscript::shown().empty());
}

TEST_F(CustomizeTest, NamesAreValuesAndTwoCategoriesOfOneNameGoTogether)
{
    db.exec(QStringLiteral(
        "UPDATE Categories SET CatName = 'Switching' WHERE \"Index\" = 4;"
        "UPDATE Categories SET CatName = 'O''Brien''s \"lab\" -- ; DROP TABLE Questions' WHERE \"Index\" = 1;"));
    open();
    EXPECT_EQ(frmcustomizeques.msflexcust->TextMatrix(1, 1), QStringLiteral("O'Brien's \"lab\" -- ; DROP TABLE Questions"));

    // Only the second of the two "Switching" rows ticked: the questions of both come in.
    untick({1, 2});
    ASSERT_TRUE(frmcustomizeques.cmdsaveclose->userClick());
    EXPECT_EQ(pool(), (Pool{{3, 2}, {4, 4}, {5, 4}, {6, 4}}));

    // Both ticked: once per ticked box. The quoted name finds its own questions.
    open();
    untick({3});
    ASSERT_TRUE(frmcustomizeques.cmdsaveclose->userClick());
    EXPECT_EQ(pool(), (Pool{{1, 1}, {2, 1}, {3, 2}, {4, 4}, {5, 4}, {6, 4}, {3, 2}, {4, 4}, {5, 4}, {6, 4}}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Questions")).toInt(), 7);
    EXPECT_TRUE(msgboxscript::shown().empty());
}

// The grid grows to show every category, and the buttons move down below it, as long as the
// window still fits the screen; each box stands level with its row.
TEST_F(CustomizeTest, TheGridShowsEveryCategoryWithItsBoxLevelWithIt)
{
    db.exec(QStringLiteral(
        "WITH RECURSIVE c(i) AS (SELECT 5 UNION ALL SELECT i + 1 FROM c WHERE i < 12) "
        "INSERT INTO Categories (\"Index\", CatName) SELECT i, 'Category ' || i FROM c;"
        "UPDATE Categories SET CatName = 'IP Addressing and Subnetting' WHERE \"Index\" = 2;"));
    open();
    Grid* g = &*frmcustomizeques.msflexcust;
    ASSERT_EQ(g->Rows(), 13);
    ASSERT_EQ(frmcustomizeques.chkcust.Count(), 13);
    for (int i = 1; i <= 12; ++i)
        expectLevelWithItsRow(i);
    for (CommandButton* b : {&*frmcustomizeques.cmdcancel, &*frmcustomizeques.cmdsaveclose}) {
        EXPECT_GT(b->Top(), g->Top() + g->Height());
        EXPECT_LE(b->Top() + b->Height(), frmcustomizeques.ScaleHeight());
    }
    EXPECT_LE(frmcustomizeques.Height(), Screen::Height());
    // The longest name has room in its column.
    EXPECT_GE(g->ColWidth(1), Screen::toTwipsX(QFontMetrics(g->widget()->font()).horizontalAdvance(g->TextMatrix(2, 1))));

    // Row 12 is still tied to box 12.
    untick({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (50, 'q', 'S', 12);"));
    ASSERT_TRUE(frmcustomizeques.cmdsaveclose->userClick());
    EXPECT_EQ(pool(), (Pool{{50, 12}}));
}

// More categories than the screen can show: the grid scrolls, and the boxes go with their
// rows; a box whose row is out of view is out of view too.
TEST_F(CustomizeTest, BoxesFollowTheirRowsWhenTheGridScrolls)
{
    Screen::setMetrics(15, 15, 800, 600);
    db.exec(QStringLiteral(
        "WITH RECURSIVE c(i) AS (SELECT 5 UNION ALL SELECT i + 1 FROM c WHERE i < 60) "
        "INSERT INTO Categories (\"Index\", CatName) SELECT i, 'Category ' || i FROM c;"));
    open();
    Grid* g = &*frmcustomizeques.msflexcust;
    ASSERT_EQ(g->Rows(), 61);
    EXPECT_LE(frmcustomizeques.Height(), Screen::Height());
    EXPECT_TRUE(g->RowIsVisible(1));
    EXPECT_FALSE(g->RowIsVisible(60));
    expectLevelWithItsRow(1);
    EXPECT_FALSE(frmcustomizeques.chkcust(60)->Visible());

    auto* table = static_cast<QAbstractScrollArea*>(g->widget());
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    EXPECT_TRUE(g->RowIsVisible(60));
    expectLevelWithItsRow(60);
    EXPECT_FALSE(frmcustomizeques.chkcust(1)->Visible());

    // Row 60 is tied to box 60.
    ASSERT_TRUE(frmcustomizeques.chkcust(60)->userClick());
    db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (70, 'q', 'S', 60);"));
    ASSERT_TRUE(frmcustomizeques.cmdsaveclose->userClick());
    Pool expected = kEveryCategory;
    expected.insert({99, 7});  // category 7 exists now
    EXPECT_EQ(pool(), expected);
}

}  // namespace
