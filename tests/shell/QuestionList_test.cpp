// The question-list builder: which questions a test holds, in which order, with which option
// order, and that every draw comes to an end. It needs no window, and this test links none.
#include "runtime/Clock.h"
#include "shell/Module1State.h"
#include "shell/QuestionList.h"
#include "support/Bank.h"
#include "support/ModelTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

using namespace rt;

using namespace bank;

namespace {

class BuilderTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The seed the draws below were made with: a test re-seeds it to repeat the first draw.
        Random::seed(77);
    }
    void clearTest() { db.exec(QStringLiteral("DELETE FROM QuestIds; DELETE FROM AnsIds;")); }
};

TEST_F(BuilderTest, ARandomDrawWritesEachQuestionOfTheBlockOnceInDrawnOrder)
{
    addQuestions(db, 1, 300);
    EXPECT_EQ(QuestionList::FetchQuest(QStringLiteral("Questions"), 100, true, false, 101), 100);

    const std::vector<int> ids = questIds(db);
    EXPECT_EQ(sorted(ids), range(101, 200));
    EXPECT_NE(ids, range(101, 200));
    EXPECT_EQ(column(db, QStringLiteral("SELECT Index FROM QuestIds order by Index")), range(1, 100));
    EXPECT_EQ(gintQuestCount, 100);
    // New rows read as unanswered, not bookmarked and not incorrect; Learn Mode stores no level.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds WHERE Attempted = 0 AND Bookmarked = 0 "
                                       "AND Incorrect = 0 AND DiffLvl IS NULL"))
                  .toInt(),
              100);
}

TEST_F(BuilderTest, TheSameSeedDrawsTheSameOrderAndAnotherSeedAnother)
{
    addQuestions(db, 1, 100);
    QuestionList::FetchQuest(QStringLiteral("Questions"), 100, true, true, 1);
    const std::vector<int> first = questIds(db);
    const std::vector<int> firstOptions = column(db, QStringLiteral("SELECT AnsId FROM AnsIds order by Index"));

    clearTest();
    Random::seed(77);
    QuestionList::FetchQuest(QStringLiteral("Questions"), 100, true, true, 1);
    EXPECT_EQ(questIds(db), first);
    EXPECT_EQ(column(db, QStringLiteral("SELECT AnsId FROM AnsIds order by Index")), firstOptions);

    clearTest();
    Random::seed(78);
    QuestionList::FetchQuest(QStringLiteral("Questions"), 100, true, true, 1);
    EXPECT_NE(questIds(db), first);
}

TEST_F(BuilderTest, ExamModeStoresEachQuestionsDifficultyLevel)
{
    addQuestions(db, 1, 20);
    gblnExamMode = true;
    QuestionList::FetchQuest(QStringLiteral("Questions"), 20, true, false, 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds WHERE DiffLvl = 'E'")).toInt(), 16);
    // A question without a level stores an empty text, not nothing.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds WHERE DiffLvl = ''")).toInt(), 4);

    // The sequential copy stores none, whatever the mode.
    clearTest();
    QuestionList::FetchQuest(QStringLiteral("Questions"), 20, false, false, 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds WHERE DiffLvl IS NULL")).toInt(), 20);
}

// The draw as one statement per question and step (count in the source table, count in the
// list, the level, the row written), against the builder's draw, which reads the block once
// and writes the list in a few statements: the same seed leaves the same list behind.
void drawOneByOne(Connection& c, const QString& table, int maxQuests, int start, bool examMode)
{
    std::vector<int> remaining;
    {
        Recordset rs = c.OpenRecordset(QStringLiteral("SELECT QId FROM ") + table +
                                           QStringLiteral(" Order By QId LIMIT ? OFFSET ?"),
                                       {maxQuests, start - 1});
        for (; !rs.Eof(); rs.MoveNext())
            if (!rs["QId"].IsNull() && (remaining.empty() || remaining.back() != rs["QId"].toInt()))
                remaining.push_back(rs["QId"].toInt());
    }
    int index = 1;
    {
        Recordset rs = c.OpenRecordset(QStringLiteral("SELECT Index FROM QuestIds order by Index "));
        if (!rs.Eof()) {
            rs.MoveLast();
            index = rs["Index"].toInt() + 1;
        }
    }
    const auto count = [&](const QString& sql, int qid) {
        Recordset rs = c.OpenRecordset(sql, {qid});
        return rs.Eof() ? 0 : rs.Fields(0).toInt();
    };
    int written = 0;
    do {
        if (remaining.empty())
            break;
        const std::size_t pick =
            std::min(remaining.size() - 1, (std::size_t)std::floor((double)remaining.size() * Random::Rnd()));
        const int candidate = remaining[pick];
        remaining[pick] = remaining.back();
        remaining.pop_back();
        if (count(QStringLiteral("SELECT Count (*) FROM ") + table + QStringLiteral(" where QId = ? "), candidate) == 0)
            continue;
        if (count(QStringLiteral("SELECT Count (*) FROM QuestIds where QId = ? "), candidate) != 0)
            continue;
        if (examMode) {
            Recordset lvl = c.OpenRecordset(QStringLiteral("SELECT DiffLevel FROM ") + table +
                                                QStringLiteral(" where QId = ? "),
                                            {candidate});
            const QString level = lvl.Eof() ? QString() : lvl["DiffLevel"].toString();
            lvl.Close();
            c.Execute(QStringLiteral("INSERT INTO QuestIds (Index,QId,DiffLvl) VALUES (?,?,?)"),
                      {index, candidate, level.isNull() ? QStringLiteral("") : level});
        } else {
            c.Execute(QStringLiteral("INSERT INTO QuestIds (Index,QId) VALUES (?,?)"), {index, candidate});
        }
        ++index;
        ++written;
    } while (written < maxQuests);
}

// Every column of every row of the list, in row order, as text (null apart from empty).
QStringList listRows(Connection& c)
{
    QStringList out;
    for (Recordset rs = c.OpenRecordset(QStringLiteral("SELECT * FROM QuestIds ORDER BY rowid")); !rs.Eof();
         rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs.FieldCount(); ++i)
            row << (rs.Fields(i).IsNull() ? QStringLiteral("<null>") : rs.Fields(i).toString());
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

TEST_F(BuilderTest, TheDrawLeavesTheListThatOneStatementPerQuestionLeaves)
{
    struct Case {
        const char* table;
        bool examMode;
        int max, start;
    };
    // An exam's block with levels and without; Learn Mode from the bookmarks, where a question
    // is bookmarked twice, one bookmark names no question of the bank, and the list already
    // holds one question of the block.
    const Case cases[] = {
        {"Questions", true, 20, 11}, {"Questions", true, 50, 1}, {"Questions", false, 15, 5}, {"BookMark", false, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        TestDb oneByOne;
        for (TestDb* t : {&db, &oneByOne}) {
            t->exec(QStringLiteral("DELETE FROM QuestIds; DELETE FROM Questions; DELETE FROM Answers; DELETE FROM BookMark;"
                                   "INSERT INTO BookMark (QId) VALUES (3), (5), (5), (8), (9), (900), (12), (14);"
                                   "INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 8);"));
            addQuestions(*t, 1, 60);
        }
        if (c.examMode)
            gblnExamMode = true;
        gblnExamMode = c.examMode;
        Random::seed(91);
        drawOneByOne(oneByOne.db(), QLatin1String(c.table), c.max, c.start, c.examMode);
        Random::seed(91);
        QuestionList::FetchQuest(QLatin1String(c.table), c.max, true, false, c.start);
        EXPECT_EQ(listRows(db.db()), listRows(oneByOne.db()));
        EXPECT_GT(listRows(db.db()).size(), 1);
    }
}

TEST_F(BuilderTest, ASequentialCopyKeepsQuestionIdOrderAndStopsAtTheEndOfTheTable)
{
    addQuestions(db, 1, 30);
    struct Case {
        int max, start;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {10, 1, range(1, 10)},
        {10, 5, range(5, 14)},
        {10, 26, range(26, 30)},  // only what remains, without a word
        {10, 31, {}},             // a start past the end writes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        clearTest();
        EXPECT_EQ(QuestionList::FetchQuest(QStringLiteral("Questions"), c.max, false, false, c.start),
                  (int)c.expected.size());
        EXPECT_EQ(questIds(db), c.expected);
        EXPECT_EQ(column(db, QStringLiteral("SELECT Index FROM QuestIds order by Index")),
                  range(1, (int)c.expected.size()));
        EXPECT_EQ(gintQuestCount, (int)c.expected.size());
    }
    // "Without a word" holds by construction: the builder links no message box.
}

TEST_F(BuilderTest, EveryDrawEndsWhenTheEligibleQuestionsAreUsedUp)
{
    addQuestions(db, 1, 50);
    db.exec(QStringLiteral("INSERT INTO BookMark (QId) VALUES (5), (9), (5), (12), (9), (NULL);"));
    struct Case {
        const char* table;
        int max, start;
        bool random, final;
        std::vector<int> expected;  // the questions, in any order
    };
    const Case cases[] = {
        {"Questions", 100, 1, true, true, range(1, 50)},   // a Final Exam larger than the bank
        {"Questions", 100, 21, true, false, range(21, 50)},  // a block running past the end
        {"Questions", 10, 60, true, false, {}},              // a block starting past the end
        {"BookMark", 6, 1, true, false, {5, 9, 12}},         // a pool with duplicates
        {"BookMark", 6, 1, false, false, {5, 9, 12}},
        {"cust_ques", 5, 1, true, false, {}},                // an empty pool
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " from " + std::to_string(c.start));
        clearTest();
        gblnFinalExam = c.final;
        const int written = QuestionList::FetchQuest(QString::fromLatin1(c.table), c.max, c.random, false, c.start);
        const std::vector<int> ids = questIds(db);
        EXPECT_EQ(sorted(ids), c.expected);
        EXPECT_EQ(written, (int)c.expected.size());
        EXPECT_EQ(gintQuestCount, (int)c.expected.size());
        EXPECT_FALSE(gblnFinalExam);
    }
}

TEST_F(BuilderTest, OptionsInTableOrderAreNumberedOnAcrossTheTest)
{
    addQuestions(db, 1, 12);
    QuestionList::FetchQuest(QStringLiteral("Questions"), 12, false, false, 1);

    // Questions 4, 8 and 12 have no options and leave no gap in the numbering.
    std::vector<int> ansIds, qids;
    for (int q = 1; q <= 12; ++q)
        for (int j = 1; j <= q % 4; ++j) {
            ansIds.push_back(q * 10 + j);
            qids.push_back(q);
        }
    EXPECT_EQ(column(db, QStringLiteral("SELECT AnsId FROM AnsIds order by Index")), ansIds);
    EXPECT_EQ(column(db, QStringLiteral("SELECT Qid FROM AnsIds order by Index")), qids);
    EXPECT_EQ(column(db, QStringLiteral("SELECT Index FROM AnsIds order by Index")), range(1, (int)ansIds.size()));

    // A list in any order, with a question listed twice and one whose options were stored out
    // of their order: the list's order, then each question's options by their index.
    clearTest();
    db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType) VALUES (20, 'Question 20', 'S');"
                           "INSERT INTO Answers (\"Index\", QId, Answer) VALUES (203, 20, 'c'), (201, 20, 'a'), (202, 20, 'b');"
                           "INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 7), (2, 20), (3, 12), (4, 2), (5, 7);"));
    QuestionList::RandAns(false);
    EXPECT_EQ(column(db, QStringLiteral("SELECT AnsId FROM AnsIds order by Index")),
              (std::vector<int>{71, 72, 73, 201, 202, 203, 21, 22, 71, 72, 73}));
    EXPECT_EQ(column(db, QStringLiteral("SELECT Qid FROM AnsIds order by Index")),
              (std::vector<int>{7, 7, 7, 20, 20, 20, 2, 2, 7, 7, 7}));
    EXPECT_EQ(column(db, QStringLiteral("SELECT Index FROM AnsIds order by Index")), range(1, 11));
}

TEST_F(BuilderTest, ShuffledOptionsKeepEachQuestionsOptionsTogetherInANewOrder)
{
    addQuestions(db, 1, 40);
    QuestionList::FetchQuest(QStringLiteral("Questions"), 40, true, true, 1);

    const std::vector<int> order = questIds(db);
    std::vector<int> expectedQids;
    for (int q : order)
        for (int j = 1; j <= q % 4; ++j)
            expectedQids.push_back(q);
    EXPECT_EQ(column(db, QStringLiteral("SELECT Qid FROM AnsIds order by Index")), expectedQids);
    EXPECT_EQ(column(db, QStringLiteral("SELECT Index FROM AnsIds order by Index")),
              range(1, (int)expectedQids.size()));

    bool someReordered = false;
    for (int q = 1; q <= 40; ++q) {
        const std::vector<int> options = column(
            db, QStringLiteral("SELECT AnsId FROM AnsIds WHERE Qid = %1 order by Index").arg(q));
        std::vector<int> table;
        for (int j = 1; j <= q % 4; ++j)
            table.push_back(q * 10 + j);
        EXPECT_EQ(sorted(options), table) << "question " << q;
        someReordered = someReordered || options != table;
    }
    EXPECT_TRUE(someReordered);
}

TEST_F(BuilderTest, OnlyTheKnownSourceTablesAreAccepted)
{
    addQuestions(db, 1, 10);
    EXPECT_THROW(QuestionList::FetchQuest(QStringLiteral("Questions; DELETE FROM User"), 5, false, false, 1), RtError);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM User")).toInt(), 1);
}

// ---- the settings window ----

}  // namespace
