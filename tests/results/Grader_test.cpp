// The per-type correctness rules, the incorrect flag they record, and the per-category counting
// of a grading, on small fixture databases.
#include "results/Grader.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

namespace {

// A flag value no rule writes: a question whose flag still holds it was not touched.
constexpr int kUntouched = 7;

// One question per row, all graded together in one database: the fixture rows set its answer
// state, credit is the share of the question it earns, and incorrect is the flag expected in
// QuestIds afterwards.
struct RuleCase {
    const char* name;
    const char* type;
    // Fixture rows for the question; %1 stands for its id, %2 for ten times its id (option ids).
    const char* rows;
    // Between 0 and 1; only the testlet and simlet cases expect a fraction, as 0.75 for three of
    // four sub-questions right.
    double credit;
    int incorrect;  // 0, 1, or kUntouched
};

// Options of single and multiple choice are %2+1 (correct), %2+2 (correct for M), %2+3 (wrong).
const RuleCase kRules[] = {
    {"S chose the correct option", "S",
     "INSERT INTO Answers VALUES (%2+1, %1, 'a', 1); INSERT INTO Answers VALUES (%2+3, %1, 'c', 0);"
     "INSERT INTO AnsSelected VALUES (%1, %2+1);",
     1, 0},
    {"S chose a wrong option", "S",
     "INSERT INTO Answers VALUES (%2+1, %1, 'a', 1); INSERT INTO Answers VALUES (%2+3, %1, 'c', 0);"
     "INSERT INTO AnsSelected VALUES (%1, %2+3);",
     0, 1},
    {"S chose nothing", "S", "INSERT INTO Answers VALUES (%2+1, %1, 'a', 1);", 0, 1},
    {"S without a correct option", "S",
     "INSERT INTO Answers VALUES (%2+3, %1, 'c', 0); INSERT INTO AnsSelected VALUES (%1, %2+3);", 0, 1},
    {"S with a null choice", "S", "INSERT INTO Answers VALUES (%2+1, %1, 'a', 1); INSERT INTO AnsSelected VALUES (%1, NULL);",
     0, 1},
    {"M chose exactly the correct options", "M",
     "INSERT INTO Answers VALUES (%2+1, %1, 'a', 1); INSERT INTO Answers VALUES (%2+2, %1, 'b', 1);"
     "INSERT INTO Answers VALUES (%2+3, %1, 'c', 0);"
     "INSERT INTO AnsSelected VALUES (%1, %2+2); INSERT INTO AnsSelected VALUES (%1, %2+1);",
     1, 0},
    {"M chose the correct options and a wrong one", "M",
     "INSERT INTO Answers VALUES (%2+1, %1, 'a', 1); INSERT INTO Answers VALUES (%2+2, %1, 'b', 1);"
     "INSERT INTO Answers VALUES (%2+3, %1, 'c', 0);"
     "INSERT INTO AnsSelected VALUES (%1, %2+1); INSERT INTO AnsSelected VALUES (%1, %2+2);"
     "INSERT INTO AnsSelected VALUES (%1, %2+3);",
     0, 1},
    {"M chose one of two correct options", "M",
     "INSERT INTO Answers VALUES (%2+1, %1, 'a', 1); INSERT INTO Answers VALUES (%2+2, %1, 'b', 1);"
     "INSERT INTO AnsSelected VALUES (%1, %2+1);",
     0, 1},
    {"M chose nothing", "M", "INSERT INTO Answers VALUES (%2+1, %1, 'a', 1);", 0, 1},
    {"M without a correct option, nothing chosen", "M", "INSERT INTO Answers VALUES (%2+3, %1, 'c', 0);", 1, 0},
    {"SIM every command typed", "SIM",
     "INSERT INTO Simulator_commands (QId, Command, CmdTyped) VALUES (%1, 'enable', 1), (%1, 'conf t', 1),"
     " (%1, 'NA', 0);",
     1, 0},
    {"SIM one command not typed", "SIM",
     "INSERT INTO Simulator_commands (QId, Command, CmdTyped) VALUES (%1, 'enable', 1), (%1, 'conf t', 0);", 0, 1},
    {"SIM never typed", "SIM", "INSERT INTO Simulator_commands (QId, Command, CmdTyped) VALUES (%1, 'enable', 0);", 0, 1},
    {"SIM whose rows are all NA", "SIM",
     "INSERT INTO Simulator_commands (QId, Command, CmdTyped) VALUES (%1, 'NA', 0), (%1, 'na', 0);", 1, 0},
    {"D every row holds its item", "D",
     "INSERT INTO DragNDrop (\"Index\", QId, AnsSel) VALUES (%2+1, %1, %2+1), (%2+2, %1, %2+2), (%2+3, %1, NULL);", 1,
     0},
    {"D one row holds another item", "D",
     "INSERT INTO DragNDrop (\"Index\", QId, AnsSel) VALUES (%2+1, %1, %2+2), (%2+2, %1, %2+1);", 0, 1},
    {"D without rows", "D", "", 1, 0},
    {"DT every slot holds its item", "DT",
     "INSERT INTO dragdroptype (QID, AnsSrNo, AnsCtlVisible, Dispcoranssrno, AnsSel) VALUES (%1, 1, 1, 2, 2),"
     " (%1, 2, 1, 1, 1), (%1, 3, 1, 3, 3), (%1, 4, 1, 0, 9);",
     1, 0},
    {"DT one of three slots still empty", "DT",
     "INSERT INTO dragdroptype (QID, AnsSrNo, AnsCtlVisible, Dispcoranssrno, AnsSel) VALUES (%1, 1, 1, 1, 1),"
     " (%1, 2, 1, 2, 0), (%1, 3, 1, 3, 3);",
     0, 1},
    {"DT1 every target holds its item", "DT1",
     "INSERT INTO DragDropType1 (QID, AnsSrNo, AnsCtlVisible, Dispcoranssrno, AnsSel) VALUES (%1, 1, 1, 1, 1),"
     " (%1, 2, 1, 2, 2);",
     1, 0},
    {"DT1 two targets swapped", "DT1",
     "INSERT INTO DragDropType1 (QID, AnsSrNo, AnsCtlVisible, Dispcoranssrno, AnsSel) VALUES (%1, 1, 1, 1, 2),"
     " (%1, 2, 1, 2, 1);",
     0, 1},
    {"F1 typed in other letter case", "F1",
     "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES (%1, 1, 'abc', 1, 'ABC'),"
     " (%1, 2, 'x', 0, 'wrong but no blank');",
     1, 0},
    {"F1 typed with a blank in front", "F1",
     "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES (%1, 1, 'abc', 1, ' abc');", 0,
     1},
    {"F1 never filled in", "F1",
     "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES (%1, 1, 'abc', 1, NULL);", 0,
     1},
    {"F1 blank without an expected text", "F1",
     "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES (%1, 1, NULL, 1, '');", 0,
     1},
    {"F2 every box right", "F2",
     "INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible, AnsSel) VALUES (%1, 1, '80', 1, '80'),"
     " (%1, 2, 'Http', 1, 'hTTP');",
     1, 0},
    {"F2 one box wrong", "F2",
     "INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible, AnsSel) VALUES (%1, 1, '80', 1, '80'),"
     " (%1, 2, '443', 1, '433');",
     0, 1},
    {"HS marker in the zone", "HS", "INSERT INTO HsIconCoord (CtlName, QID, AnsCor) VALUES ('Pichsicon', %1, 1);", 1,
     0},
    {"HS marker outside the zone", "HS", "INSERT INTO HsIconCoord (CtlName, QID, AnsCor) VALUES ('Pichsicon', %1, 0);",
     0, 1},
    {"HS no marker", "HS", "", 0, 1},
    {"TL three of four sub-questions right", "TL",
     "INSERT INTO Testlet_Scmqus (Qid, NoofQus) VALUES (%1, 4);"
     "INSERT INTO Testlet_ScsubQus (SubQid, Qid, score) VALUES (1, %1, 1), (2, %1, 1), (3, %1, 1), (4, %1, 0);",
     0.75, 1},
    {"TL all four right", "TL",
     "INSERT INTO Testlet_Scmqus (Qid, NoofQus) VALUES (%1, 4);"
     "INSERT INTO Testlet_ScsubQus (SubQid, Qid, score) VALUES (1, %1, 1), (2, %1, 1), (3, %1, 1), (4, %1, 1);",
     1, 0},
    {"TL without its count row", "TL", "INSERT INTO Testlet_ScsubQus (SubQid, Qid, score) VALUES (1, %1, 1);", 0, 1},
    {"TL with a count of 0", "TL", "INSERT INTO Testlet_Scmqus (Qid, NoofQus) VALUES (%1, 0);", 0, 1},
    {"SML both sub-questions right", "SML",
     "INSERT INTO Simlet_Mqus (Qid, noofqus) VALUES (%1, 2);"
     "INSERT INTO Simlet_SubQus (Qid, SubQid, Score) VALUES (%1, 1, 1), (%1, 2, 1);",
     1, 0},
    {"SML one of two right", "SML",
     "INSERT INTO Simlet_Mqus (Qid, noofqus) VALUES (%1, 2);"
     "INSERT INTO Simlet_SubQus (Qid, SubQid, Score) VALUES (%1, 1, 0), (%1, 2, 1);",
     0.5, 1},
    {"TW every item placed, one extra", "TW",
     "INSERT INTO NodeAns (Qid, AnsId, LinkNodeid) VALUES (%1, 1, 10), (%1, 2, 20);"
     "INSERT INTO TvwAnsSelected VALUES (%1, 20, 2), (%1, 10, 1), (%1, 20, 3);",
     1, 0},
    {"TW one item under the wrong node", "TW",
     "INSERT INTO NodeAns (Qid, AnsId, LinkNodeid) VALUES (%1, 1, 10), (%1, 2, 20);"
     "INSERT INTO TvwAnsSelected VALUES (%1, 10, 1), (%1, 10, 2);",
     0, 1},
    {"TW nothing expected", "TW", "", 1, 0},
    {"lower-case type code", "s",
     "INSERT INTO Answers VALUES (%2+1, %1, 'a', 1); INSERT INTO AnsSelected VALUES (%1, %2+1);", 0, kUntouched},
    {"type code UA", "UA", "", 0, kUntouched},
};

// Each test gets its own TestDb, so questions and flags never carry over from one test to the
// next.
class GraderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Category 42, used further down, has no row here, which is why its name comes back empty
        // there.
        db.exec("INSERT INTO Categories VALUES (1, 'Routing'), (2, 'Switching'), (5, 'Security & Access'),"
                " (7, 'Wireless');");
    }
    // A question of the test: its Questions row and its QuestIds row at the next position.
    void addQuestion(int qid, const QString& type, const QVariant& cat = 1)
    {
        // The type is stored exactly as given, so the lower-case and unknown codes of kRules reach
        // the grader unchanged; a null QVariant stores a NULL category.
        db.db().Execute("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (?, 'q', ?, ?)", {qid, type, cat});
        // Seeding the flag with kUntouched lets a test tell a 0 the grader wrote from a flag it
        // never wrote.
        db.db().Execute("INSERT INTO QuestIds (QId, Incorrect) VALUES (?, ?)", {qid, kUntouched});
    }
    int incorrect(int qid) { return db.scalar("SELECT Incorrect FROM QuestIds WHERE QId = ?", {qid}).toInt(); }

    TestDb db;
};

TEST_F(GraderTest, EveryTypeIsJudgedFromItsRowsAndRecordsTheVerdictItsCreditComesFrom)
{
    // Ids follow kRules order from 1, so each case's id is its index plus one; the second loop
    // counts the same way to find the case again.
    int qid = 0;
    for (const RuleCase& c : kRules) {
        ++qid;
        addQuestion(qid, c.type);
        // Cases with an empty rows string add only the question. In the text %2 becomes ten times
        // the id and %1 the id, leaving %2+1 as an SQL sum: for id 3 the options are 30+1, 30+2
        // and 30+3, that is 31, 32 and 33.
        if (*c.rows)
            db.exec(QString::fromUtf8(c.rows)
                        .replace("%2", QString::number(qid * 10))
                        .replace("%1", QString::number(qid)));
    }
    // One grading pass judges every question and writes the flags the loop below reads back.
    const Grader::TestGrade g = Grader::gradeTest(db.db());
    // Every listed question gets a grade, including the lower-case code and UA, which no rule
    // judges.
    ASSERT_EQ(g.questions.size(), std::size(kRules));

    qid = 0;
    double total = 0;
    for (const RuleCase& c : kRules) {
        ++qid;
        SCOPED_TRACE(c.name);
        // Looked up by id, so the check doesn't depend on the order of the grade list.
        const auto it = std::find_if(g.questions.begin(), g.questions.end(),
                                     [&](const Grader::QuestionGrade& q) { return q.qid == qid; });
        ASSERT_NE(it, g.questions.end());
        // Credit and flag go together: any credit under 1 sets the flag to 1, so the testlet with
        // three of four right earns 0.75 and still counts as incorrect. A multiple choice with no
        // correct option and nothing chosen earns full credit, while a single choice without a
        // correct option earns none.
        EXPECT_DOUBLE_EQ(it->judgement.credit, c.credit);
        // kUntouched here means gradeTest left the flag alone, as it does for 's' and 'UA'.
        EXPECT_EQ(incorrect(qid), c.incorrect);
        // One question judged on its own comes to the same.
        const Grader::Judgement alone = Grader::judgeQuestion(db.db(), qid, c.type);
        EXPECT_DOUBLE_EQ(alone.credit, c.credit);
        // The verdict is "y" where the flag is 1, "n" where it is 0, and empty where no rule
        // applied.
        EXPECT_EQ(alone.verdict, c.incorrect == kUntouched ? "" : c.incorrect ? "y" : "n");
        // Collects the expected test total, fractional credits included.
        total += c.credit;
    }
    // testQuestions counts every graded question, the ungraded types too, and testRight is the
    // plain sum of credits, not rounded per question.
    EXPECT_EQ(g.testQuestions, (int)std::size(kRules));
    EXPECT_FLOAT_EQ(g.testRight, (float)total);
}

TEST_F(GraderTest, ACommandMarkedTypedWithTheWordTrueCountsAsTyped)
{
    addQuestion(1, "SIM");
    db.exec("INSERT INTO Simulator_commands (QId, Command, CmdTyped) VALUES (1, 'enable', 0);");
    // CmdTyped is written by an update with the SQL literal true instead of 1; the grader still
    // takes the single command as typed and gives full credit.
    db.db().Execute("update Simulator_commands set CmdTyped=true where QId=?", {1});
    EXPECT_DOUBLE_EQ(Grader::judgeQuestion(db.db(), 1, "SIM").credit, 1);
}

TEST_F(GraderTest, SetIncorrectFlagWritesOnlyForYAndN)
{
    addQuestion(4, "S");
    // The cases run in order on one question, so each expected flag is what remains after that
    // call: only exactly "y" writes 1 and "n" writes 0. "Y" and the empty verdict after "n" leave
    // 0, while "N" and "yes" after "y" leave 1.
    const struct {
        const char* verdict;
        int flag;
    } cases[] = {{"y", 1}, {"n", 0}, {"Y", 0}, {"", 0}, {"y", 1}, {"N", 1}, {"yes", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verdict);
        Grader::SetIncorrectFlag(db.db(), 4, c.verdict);
        EXPECT_EQ(incorrect(4), c.flag);
    }
}

TEST_F(GraderTest, CategoriesComeInIndexOrderNumberedFromOne)
{
    // Category 7: both right; 2: right, wrong, right; 5: one of eight right.
    int qid = 100;
    // Each call adds the next id from 101 as a single choice whose only option, id times ten plus
    // one, is correct; a wrong answer selects id times ten plus two, which has no Answers row.
    const auto single = [&](int cat, bool right) {
        ++qid;
        addQuestion(qid, "S", cat);
        db.db().Execute("INSERT INTO Answers VALUES (?, ?, 'a', 1)", {qid * 10 + 1, qid});
        db.db().Execute("INSERT INTO AnsSelected VALUES (?, ?)", {qid, right ? qid * 10 + 1 : qid * 10 + 2});
    };
    single(7, true);
    single(2, true);
    single(5, true);
    single(7, true);
    single(2, false);
    // Seven wrong answers here plus the right one above make eight questions with one right in
    // category 5.
    for (int i = 0; i < 7; ++i)
        single(5, false);
    single(2, true);
    // A question of the list that the bank no longer holds is neither graded nor counted.
    db.exec("INSERT INTO QuestIds (QId) VALUES (999);");

    // Question 999 sits in QuestIds with no Questions row, and it stays out of both the question
    // count and the categories.
    const Grader::TestGrade g = Grader::gradeTest(db.db());
    struct Row {
        int sno;
        int cat;
        QString name;
        int questions, right, percent;
    };
    // Rows are numbered from 1 in category index order, not in the order first seen (7 came
    // first). Percent is right over questions rounded half to even: 2 of 3 is 66.67 and gives 67,
    // while 1 of 8 is exactly 12.5 and gives 12.
    const std::vector<Row> expected = {
        {1, 2, "Switching", 3, 2, 67}, {2, 5, "Security & Access", 8, 1, 12}, {3, 7, "Wireless", 2, 2, 100}};
    ASSERT_EQ(g.categories.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Grader::CategoryGrade& c = g.categories[i];
        EXPECT_EQ(c.sno, expected[i].sno);
        EXPECT_EQ(c.catInd.toInt(), expected[i].cat);
        EXPECT_EQ(c.name, expected[i].name);
        EXPECT_EQ(c.questions, expected[i].questions);
        EXPECT_EQ(c.right, expected[i].right);
        EXPECT_EQ(c.percent, expected[i].percent);
    }
    // 13 is 3 + 8 + 2, without question 999, and 5 right is 2 + 1 + 2.
    EXPECT_EQ(g.testQuestions, 13);
    EXPECT_FLOAT_EQ(g.testRight, 5);
}

TEST_F(GraderTest, TestletSharesRoundIntoTheCategoryButAddUpExactlyForTheTest)
{
    // Category 1: a testlet worth 0.5 alone (0 + 0.5 stays 0). Category 2: a right single
    // choice first, then the same testlet share (1 + 0.5 goes to 2).
    const auto testlet = [&](int qid, int cat) {
        addQuestion(qid, "TL", cat);
        db.db().Execute("INSERT INTO Testlet_Scmqus (Qid, NoofQus) VALUES (?, 2)", {qid});
        db.db().Execute("INSERT INTO Testlet_ScsubQus (SubQid, Qid, score) VALUES (1, ?, 1), (2, ?, 0)", {qid, qid});
    };
    testlet(1, 1);
    addQuestion(2, "S", 2);
    db.exec("INSERT INTO Answers VALUES (21, 2, 'a', 1); INSERT INTO AnsSelected VALUES (2, 21);");
    testlet(3, 2);

    const Grader::TestGrade g = Grader::gradeTest(db.db());
    // Each testlet has two sub-questions with one scored, so it is worth 0.5. A category's right
    // count is rounded half to even: 0.5 gives 0 and 1.5 gives 2, so category 2 shows 2 of 2 and
    // 100 percent.
    ASSERT_EQ(g.categories.size(), 2u);
    EXPECT_EQ(g.categories[0].right, 0);
    EXPECT_EQ(g.categories[0].percent, 0);
    EXPECT_EQ(g.categories[1].right, 2);
    EXPECT_EQ(g.categories[1].percent, 100);
    // The test total adds the unrounded credits: 0.5 + 1 + 0.5 is 2.
    EXPECT_FLOAT_EQ(g.testRight, 2.0f);
}

TEST_F(GraderTest, MissingContentNeverStopsTheGrading)
{
    // No test at all; then a question whose category has no row, one without a category, and a
    // question without a type code.
    Grader::TestGrade g = Grader::gradeTest(db.db());
    // An empty database grades to zero questions and no categories without throwing.
    EXPECT_EQ(g.testQuestions, 0);
    EXPECT_TRUE(g.categories.empty());

    // Category 42 has no Categories row, question 2 has a NULL category, and question 3 below has
    // no type code and no Incorrect value.
    addQuestion(1, "S", 42);
    addQuestion(2, "S", QVariant());
    db.db().Execute("INSERT INTO Questions (QId, QName, CatInd) VALUES (3, 'q', 42)");
    db.exec("INSERT INTO QuestIds (QId) VALUES (3);");
    g = Grader::gradeTest(db.db());
    EXPECT_EQ(g.testQuestions, 3);
    // Two groups: the NULL category first, then 42 holding questions 1 and 3. Neither group has a
    // name, and all three questions still count.
    ASSERT_EQ(g.categories.size(), 2u);
    EXPECT_TRUE(g.categories[0].catInd.isNull());
    EXPECT_EQ(g.categories[0].name, "");
    EXPECT_EQ(g.categories[1].name, "");
    EXPECT_EQ(g.categories[1].questions, 2);
    // No question has any answer rows, so nothing earns credit.
    EXPECT_FLOAT_EQ(g.testRight, 0);
}

TEST_F(GraderTest, WithinACategoryQuestionsComeInQuestionIdOrder)
{
    // Added out of id order across two categories; the expected list, 2 and 9, then 3 and 5, shows
    // questions grouped by category index and sorted by id within each group.
    addQuestion(5, "S", 2);
    addQuestion(2, "S", 1);
    addQuestion(9, "S", 1);
    addQuestion(3, "S", 2);
    const Grader::TestGrade g = Grader::gradeTest(db.db());
    std::vector<int> order;
    for (const Grader::QuestionGrade& q : g.questions)
        order.push_back(q.qid);
    EXPECT_EQ(order, (std::vector<int>{2, 9, 3, 5}));
    // Every question was answered wrong: each flag is written.
    for (int qid : {2, 3, 5, 9})
        EXPECT_EQ(incorrect(qid), 1) << qid;
}

TEST_F(GraderTest, WholeNumbersRoundHalfToEven)
{
    const struct {
        double value;
        int rounded;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {12.5, 12}, {72.5, 72}, {68.75, 69}, {69.5, 70}, {-0.5, 0}, {66.666, 67}};
    // Exact halves go to the even neighbour: 2.5 and 12.5 go down to 2 and 12, 1.5 and 69.5 go up
    // to 2 and 70, and -0.5 goes to 0. Other values go to the nearest whole number, as 68.75 to
    // 69.
    for (const auto& c : cases)
        EXPECT_EQ(Grader::roundHalfEven(c.value), c.rounded) << c.value;
}

}  // namespace
