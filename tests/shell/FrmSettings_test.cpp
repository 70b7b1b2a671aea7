// The question-list builder: which questions a test holds, in which order, with which option
// order, and that every draw comes to an end.
#include "runtime/Clock.h"
#include "runtime/MsgBox.h"
#include "shell/FrmSettings.h"
#include "shell/Module1.h"
#include "shell/frmMode.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <set>
#include <vector>

using namespace rt;

namespace {

// Questions with the given ids; question q has options 10q+1 .. 10q+k with k = q % 4 (so some
// have none), and difficulty "E" except every fifth, which has none.
void addQuestions(TestDb& t, int first, int last)
{
    t.exec(QStringLiteral("WITH RECURSIVE q(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM q WHERE i < %2) "
                          "INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd) "
                          "SELECT i, 'Question ' || i, 'S', CASE WHEN i % 5 = 0 THEN NULL ELSE 'E' END, 1 FROM q;"
                          "WITH RECURSIVE o(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM o WHERE j < 3) "
                          "INSERT INTO Answers (\"Index\", QId, Answer) "
                          "SELECT QId * 10 + j, QId, 'option' FROM Questions, o WHERE j <= QId % 4 "
                          "AND QId BETWEEN %1 AND %2;")
               .arg(first)
               .arg(last));
}

std::vector<int> column(TestDb& t, const QString& sql)
{
    std::vector<int> out;
    Recordset rs = t.db().OpenRecordset(sql);
    while (!rs.Eof()) {
        out.push_back(rs.Fields(0).toInt());
        rs.MoveNext();
    }
    return out;
}

std::vector<int> questIds(TestDb& t) { return column(t, QStringLiteral("SELECT QId FROM QuestIds order by Index")); }
std::vector<int> range(int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}
std::vector<int> sorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gconODBC = &db.db();
        Module1::setProgramFolder(db.dir());
        msgboxscript::begin();
        setProgramEndHandler([](int code) { throw ProgramEnded{code}; });
        Random::seed(77);
        gblnExamMode = gblnFinalExam = false;
        gintQuestCount = 0;
    }
    void TearDown() override
    {
        Form::destroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        msgboxscript::end();
        Module1::setProgramFolder(QString());
        gconODBC = nullptr;
    }
    void clearTest() { db.exec(QStringLiteral("DELETE FROM QuestIds; DELETE FROM AnsIds;")); }

    // The mode window as it stands while a mock exam is built: loaded and shown, so the
    // builder's progress does not reload it (and reset gblnExamMode).
    void examModeOn()
    {
        frmMode.Load();
        frmMode.Show();
        gblnExamMode = true;
    }

    TestDb db;
};

TEST_F(BuilderTest, ARandomDrawWritesEachQuestionOfTheBlockOnceInDrawnOrder)
{
    addQuestions(db, 1, 300);
    EXPECT_EQ(FrmSettings.FetchQuest(QStringLiteral("Questions"), 100, true, false, 101), 100);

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
    EXPECT_FALSE(FrmSettings.isLoaded()) << "the builder works without its window";
}

TEST_F(BuilderTest, TheSameSeedDrawsTheSameOrderAndAnotherSeedAnother)
{
    addQuestions(db, 1, 100);
    FrmSettings.FetchQuest(QStringLiteral("Questions"), 100, true, true, 1);
    const std::vector<int> first = questIds(db);
    const std::vector<int> firstOptions = column(db, QStringLiteral("SELECT AnsId FROM AnsIds order by Index"));

    clearTest();
    Random::seed(77);
    FrmSettings.FetchQuest(QStringLiteral("Questions"), 100, true, true, 1);
    EXPECT_EQ(questIds(db), first);
    EXPECT_EQ(column(db, QStringLiteral("SELECT AnsId FROM AnsIds order by Index")), firstOptions);

    clearTest();
    Random::seed(78);
    FrmSettings.FetchQuest(QStringLiteral("Questions"), 100, true, true, 1);
    EXPECT_NE(questIds(db), first);
}

TEST_F(BuilderTest, ExamModeStoresEachQuestionsDifficultyLevel)
{
    addQuestions(db, 1, 20);
    examModeOn();
    FrmSettings.FetchQuest(QStringLiteral("Questions"), 20, true, false, 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds WHERE DiffLvl = 'E'")).toInt(), 16);
    // A question without a level stores an empty text, not nothing.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds WHERE DiffLvl = ''")).toInt(), 4);

    // The sequential copy stores none, whatever the mode.
    clearTest();
    FrmSettings.FetchQuest(QStringLiteral("Questions"), 20, false, false, 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds WHERE DiffLvl IS NULL")).toInt(), 20);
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
        EXPECT_EQ(FrmSettings.FetchQuest(QStringLiteral("Questions"), c.max, false, false, c.start),
                  (int)c.expected.size());
        EXPECT_EQ(questIds(db), c.expected);
        EXPECT_EQ(column(db, QStringLiteral("SELECT Index FROM QuestIds order by Index")),
                  range(1, (int)c.expected.size()));
        EXPECT_EQ(gintQuestCount, (int)c.expected.size());
    }
    EXPECT_TRUE(msgboxscript::shown().empty());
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
        const int written = FrmSettings.FetchQuest(QString::fromLatin1(c.table), c.max, c.random, false, c.start);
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
    FrmSettings.FetchQuest(QStringLiteral("Questions"), 12, false, false, 1);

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
}

TEST_F(BuilderTest, ShuffledOptionsKeepEachQuestionsOptionsTogetherInANewOrder)
{
    addQuestions(db, 1, 40);
    FrmSettings.FetchQuest(QStringLiteral("Questions"), 40, true, true, 1);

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

TEST_F(BuilderTest, TheProgressReloadsTheModeWindowHiddenWithNothingSelected)
{
    addQuestions(db, 1, 250);
    db.exec(QStringLiteral("UPDATE AdminConfig SET NofQues = 10, Exams = 9;"));
    ASSERT_FALSE(frmMode.isLoaded());

    for (bool random : {true, false}) {
        SCOPED_TRACE(random);
        Form::destroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clearTest();
        FrmSettings.FetchQuest(QStringLiteral("Questions"), 10, random, false, 1);

        ASSERT_TRUE(frmMode.isLoaded());
        EXPECT_FALSE(frmMode.Visible());
        EXPECT_FALSE(frmMode.optLearn->Value());
        EXPECT_FALSE(frmMode.optExam->Value());
        EXPECT_FALSE(frmMode.optResults->Value());
        EXPECT_FALSE(frmMode.optConfig->Value());
        EXPECT_FALSE(frmMode.prgMode->Visible());
        EXPECT_EQ(frmMode.prgMode->Value(), 9);
        // Its load ran: the exam counts are rewritten.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Exams FROM AdminConfig")).toInt(), 2);
        EXPECT_FALSE(FrmSettings.isLoaded());
    }
}

TEST_F(BuilderTest, OnlyTheKnownSourceTablesAreAccepted)
{
    addQuestions(db, 1, 10);
    EXPECT_THROW(FrmSettings.FetchQuest(QStringLiteral("Questions; DELETE FROM User"), 5, false, false, 1), RtError);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM User")).toInt(), 1);
}

}  // namespace
