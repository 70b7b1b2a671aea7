// The exam window's adaptive selection and its linear helpers, called directly (no command of
// the program starts an adaptive test): the first question, the next one picked by level from
// the grade of the one on screen, the serving marks and numbers, the end message, the check of
// a stored answer for every question type, and the plain moves by Index with their counts.
#include "exam/frmExam.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <sqlite3.h>
#include <vector>

using namespace rt;

namespace {

// The points of a right answer at each level, apart enough that every sum tells its parts.
constexpr int kBasicWeight = 1;
constexpr int kIntWeight = 10;
constexpr int kExpWeight = 100;

int weightOf(char level) { return level == 'B' ? kBasicWeight : level == 'I' ? kIntWeight : kExpWeight; }

class AdaptiveTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        prepareExamWindow();
        gblnExamMode = true;
        gintBeginWeight = kBasicWeight;
        gintIntWeight = kIntWeight;
        gintExpWeight = kExpWeight;
        gintAdapQuesCount = 50;
    }

    void addQuestion(int qid, const QString& type)
    {
        db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                               "VALUES (%1, 'Question %1', '%2', 1, 'NA', 'NA');")
                    .arg(qid)
                    .arg(type));
    }
    // A choice question whose option qid*10+1 is right and qid*10+2 wrong.
    void addChoice(int qid, const QString& type = QStringLiteral("S"))
    {
        addQuestion(qid, type);
        for (int n : {1, 2})
            db.exec(QStringLiteral("INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (%1, %2, '%3', %4);"
                                   "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES "
                                   "((SELECT count(*) + 1 FROM AnsIds), %1, %2);")
                        .arg(qid * 10 + n)
                        .arg(qid)
                        .arg(n == 1 ? "Right" : "Wrong")
                        .arg(n == 1 ? 1 : 0));
    }
    // The next position of the test, at a difficulty level.
    void addToTest(int qid, char level)
    {
        db.exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId, DiffLvl) VALUES ((SELECT count(*) + 1 FROM QuestIds), %1, '%2');")
                    .arg(qid)
                    .arg(QChar::fromLatin1(level)));
        gintQuestCount += 1;
    }
    void choiceAt(int qid, char level)
    {
        addChoice(qid);
        addToTest(qid, level);
    }
    // The candidate's stored choice on a single-choice question.
    void answer(int qid, bool right)
    {
        db.exec(QStringLiteral("DELETE FROM AnsSelected WHERE QId = %1; INSERT INTO AnsSelected VALUES (%1, %2);")
                    .arg(qid)
                    .arg(qid * 10 + (right ? 1 : 2)));
    }
    void openAdaptive()
    {
        gblnAdaptive = true;
        frmExam.Load();
        frmExam.Show();
    }
    void closeAll()
    {
        unloadAllWindows();
    }
    int scalar(const QString& sql) { return db.scalar(sql).toInt(); }
    int orderOf(int qid) { return scalar(QStringLiteral("SELECT ExamQIdsOrder FROM QuestIds WHERE QId = %1").arg(qid)); }
    int attempted(int qid) { return scalar(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = %1").arg(qid)); }
    int lastOrder() { return scalar(QStringLiteral("SELECT max(ExamQIdsOrder) FROM QuestIds")); }
    // The questions served so far, in serving order, numbered from the first one of this test
    // (the numbers go on from test to test within one run of the program).
    QString served()
    {
        QStringList out;
        Recordset rs = db.db().OpenRecordset(
            QStringLiteral("SELECT QId, ExamQIdsOrder FROM QuestIds WHERE Attempted = 1 ORDER BY ExamQIdsOrder, [Index]"));
        int first = -1;
        for (; !rs.Eof(); rs.MoveNext()) {
            if (first < 0)
                first = rs.Fields(1).toInt() - 1;
            out << QStringLiteral("%1@%2").arg(rs.Fields(0).toInt()).arg(rs.Fields(1).toInt() - first);
        }
        return out.join(' ');
    }
    // The question on screen as its header shows it: id and position.
    static QString where() { return frmExam.lblQId->Caption() + QLatin1Char(' ') + frmExam.lblslno->Caption(); }
};

TEST_F(AdaptiveTest, TheAdaptiveStartServesTheFirstBasicQuestionByIndex)
{
    choiceAt(21, 'I');
    choiceAt(24, 'B');
    choiceAt(23, 'E');
    choiceAt(22, 'B');
    openAdaptive();

    EXPECT_EQ(where(), "24 2 of 4");
    EXPECT_EQ(frmExam.lblQuest(1)->Caption(), "Question 24");
    EXPECT_EQ(served(), "24@1");
    EXPECT_EQ(scalar("SELECT count(*) FROM QuestIds WHERE ExamQIdsOrder <> 0"), 1);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(AdaptiveTest, TheNextQuestionComesFromThePoolsInTheOrderOfLevelAndGrade)
{
    // For each level on screen and grade, the pools in the order they are tried. With the
    // pools ahead of k used up, the first unserved question (by Index) of pool k is shown;
    // with all three used up the question on screen stays and no message is given.
    struct Case {
        char level;
        bool right;
        const char* pools;
    };
    const Case cases[] = {
        {'B', true, "IEB"}, {'B', false, "BIE"}, {'I', true, "EIB"},
        {'I', false, "BIE"}, {'E', true, "EIB"}, {'E', false, "IBE"},
    };
    auto code = [](char level) { return level == 'B' ? 1 : level == 'I' ? 2 : 3; };
    for (const Case& c : cases) {
        for (int usedUp = 0; usedUp <= 3; ++usedUp) {
            const QString left = QString::fromLatin1(c.pools).mid(usedUp);
            SCOPED_TRACE(QStringLiteral("%1 %2, pools left %3").arg(c.level).arg(c.right ? "right" : "wrong", left).toStdString());
            db.exec(QStringLiteral("DELETE FROM QuestIds; DELETE FROM Questions; DELETE FROM Answers; DELETE FROM AnsIds;"
                                   "DELETE FROM AnsSelected;"));
            gintQuestCount = 0;
            gintAdapScore = 0;
            msgboxscript::clearShown();

            // The first question, and the one a right answer to it leads to when the level on
            // screen is to be "I" or "E".
            choiceAt(101, 'B');
            if (c.level != 'B')
                choiceAt(102, c.level);
            // Two questions of each pool left, the first by Index with the higher id; they wait
            // as served until the level is on screen.
            for (char level : {'E', 'I', 'B'}) {
                if (!left.contains(QLatin1Char(level)))
                    continue;
                choiceAt(300 + code(level) * 10 + 9, level);
                choiceAt(300 + code(level) * 10 + 1, level);
            }
            db.exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId >= 300;"));

            openAdaptive();
            int onScreen = 101;
            if (c.level != 'B') {
                answer(101, true);
                frmExam.FetchAdapQues();
                onScreen = 102;
            }
            ASSERT_EQ(gintQId, onScreen);
            db.exec(QStringLiteral("UPDATE QuestIds SET Attempted = 0 WHERE QId >= 300;"));
            answer(onScreen, c.right);
            const int scoreBefore = gintAdapScore;
            const int orderBefore = lastOrder();

            frmExam.FetchAdapQues();

            const int expected = usedUp < 3 ? 300 + code(c.pools[usedUp]) * 10 + 9 : onScreen;
            EXPECT_EQ(gintQId, expected);
            EXPECT_EQ(frmExam.lblQId->Caption(), QString::number(expected));
            EXPECT_EQ(attempted(expected), 1);
            EXPECT_EQ(orderOf(expected), orderBefore + 1);
            EXPECT_EQ(gintAdapScore - scoreBefore, c.right ? weightOf(c.level) : 0);
            EXPECT_TRUE(prompts().isEmpty()) << prompts().join('|').toStdString();
            closeAll();
        }
    }
}

TEST_F(AdaptiveTest, EachQuestionIsMarkedAndNumberedWhenShownAndTheLastOneIsRegradedEachTime)
{
    choiceAt(1, 'B');
    choiceAt(2, 'I');
    choiceAt(3, 'E');
    choiceAt(4, 'B');
    choiceAt(5, 'I');
    choiceAt(6, 'E');
    openAdaptive();

    struct Step {
        bool right;          // the answer to the question on screen
        const char* shown;   // the question on screen after Next, with its position
        const char* served;  // questions served so far, with their serving numbers
        int score;
    };
    const Step steps[] = {
        {true, "2 2 of 6", "1@1 2@2", 1},
        {true, "3 3 of 6", "1@1 2@2 3@3", 11},
        {false, "5 5 of 6", "1@1 2@2 3@3 5@4", 11},
        {false, "4 4 of 6", "1@1 2@2 3@3 5@4 4@5", 11},
        // Nothing is left at "B" nor at "I".
        {false, "6 6 of 6", "1@1 2@2 3@3 5@4 4@5 6@6", 11},
        // Every question has been served: the one on screen stays, is graded again and takes
        // the next number each time.
        {true, "6 6 of 6", "1@1 2@2 3@3 5@4 4@5 6@7", 111},
        {true, "6 6 of 6", "1@1 2@2 3@3 5@4 4@5 6@8", 211},
    };
    EXPECT_EQ(where(), "1 1 of 6");
    EXPECT_EQ(served(), "1@1");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown);
        const int before = gintQId;
        answer(gintQId, s.right);
        frmExam.FetchAdapQues();
        EXPECT_EQ(where(), s.shown);
        // A new question is marked served before the candidate has answered it.
        if (gintQId != before) {
            EXPECT_EQ(attempted(gintQId), 1);
            EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM AnsSelected WHERE QId = %1").arg(gintQId)), 0);
        }
        EXPECT_EQ(served(), s.served);
        EXPECT_EQ(gintAdapScore, s.score);
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('|').toStdString();
}

TEST_F(AdaptiveTest, TheLastQuestionGivesTheEndMessageAndIsShownAgain)
{
    // The test ends once as many questions have been served as it holds. The message's title
    // depends on level and grade; after a right "B" the question is not shown again until the
    // next Next, otherwise it is graded and shown again at once (its weight counting twice).
    struct Case {
        char level;
        bool right;
        const char* title;
        bool shownAgain;
    };
    const Case cases[] = {
        {'B', true, "Exam Score", false}, {'B', false, "Trivane", true},   {'I', true, "Exam Score", true},
        {'I', false, "Exam Score", true}, {'E', true, "Trivane", true},    {'E', false, "Exam Score", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.level).arg(c.right ? "right" : "wrong").toStdString());
        db.exec(QStringLiteral("DELETE FROM QuestIds; DELETE FROM Questions; DELETE FROM Answers; DELETE FROM AnsIds;"
                               "DELETE FROM AnsSelected;"));
        gintQuestCount = 0;
        choiceAt(101, 'B');
        if (c.level != 'B')
            choiceAt(102, c.level);
        // Questions of every level that a longer test would go on to.
        choiceAt(201, 'B');
        choiceAt(202, 'I');
        choiceAt(203, 'E');
        if (c.level == 'E')
            db.exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = 202;"));
        gintAdapQuesCount = c.level == 'B' ? 1 : 2;
        openAdaptive();
        if (c.level != 'B') {
            answer(101, true);
            frmExam.FetchAdapQues();
        }
        const int onScreen = c.level == 'B' ? 101 : 102;
        ASSERT_EQ(gintQId, onScreen);
        db.exec(QStringLiteral("UPDATE QuestIds SET Attempted = 0 WHERE QId = 202;"));
        answer(onScreen, c.right);
        const QString servedBefore = served();
        gintAdapScore = 0;
        gblnRevUnans = true;
        msgboxscript::clearShown();

        frmExam.FetchAdapQues();

        ASSERT_EQ(msgboxscript::shown().size(), 1u);
        EXPECT_EQ(lastPrompt(), "You are at the Last Question");
        EXPECT_EQ(lastMessage().title, QString::fromLatin1(c.title));
        EXPECT_EQ(lastMessage().icon, vbInformation);
        EXPECT_EQ(lastMessage().buttons, vbOKOnly);
        EXPECT_FALSE(frmExam.cmdnext->Enabled());
        EXPECT_FALSE(gblnRevUnans);
        EXPECT_EQ(gintQId, onScreen);
        EXPECT_EQ(served(), servedBefore);
        const int w = c.right ? weightOf(c.level) : 0;
        EXPECT_EQ(gintAdapScore, c.shownAgain ? 2 * w : w);

        // The next Next: the question that was not shown again is shown again now, without a
        // message; one that was gives the message once more.
        msgboxscript::clearShown();
        frmExam.FetchAdapQues();
        EXPECT_EQ(msgboxscript::shown().size(), c.shownAgain ? 1u : 0u);
        EXPECT_EQ(gintQId, onScreen);
        EXPECT_EQ(where().section(' ', 0, 0), QString::number(onScreen));
        EXPECT_EQ(served(), servedBefore);
        EXPECT_EQ(gintAdapScore, c.shownAgain ? 4 * w : 2 * w);
        closeAll();
    }
}

TEST_F(AdaptiveTest, ServingNumbersGoOnAcrossLoadsWhileEachLoadStartsItsOwnCount)
{
    choiceAt(1, 'B');
    choiceAt(2, 'I');
    choiceAt(3, 'E');
    gintAdapQuesCount = 2;
    openAdaptive();
    const int first = orderOf(1);
    answer(1, true);
    frmExam.FetchAdapQues();
    answer(2, true);
    frmExam.FetchAdapQues();
    EXPECT_EQ(prompts(), QStringList{"You are at the Last Question"});
    EXPECT_EQ(orderOf(2), first + 1);
    closeAll();

    // A new test over the same list, as the list builder leaves it.
    db.exec(QStringLiteral("UPDATE QuestIds SET Attempted = 0, ExamQIdsOrder = 0; DELETE FROM AnsSelected;"));
    msgboxscript::clearShown();
    openAdaptive();
    EXPECT_EQ(orderOf(1), first + 2);
    answer(1, true);
    frmExam.FetchAdapQues();
    EXPECT_EQ(where(), "2 2 of 3");
    EXPECT_EQ(orderOf(2), first + 3);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('|').toStdString();
}

TEST_F(AdaptiveTest, TheAnswerCheckJudgesEveryQuestionType)
{
    // Each row: type, the content with the candidate's stored answer (%1 the question id), and
    // whether the answer counts as right.
    struct Case {
        const char* type;
        const char* rows;
        bool right;
    };
    const Case cases[] = {
        // Single choice: the first stored choice against the first correct option.
        {"S", "INSERT INTO Answers VALUES (%1*10+1,%1,'a',0),(%1*10+2,%1,'b',1),(%1*10+3,%1,'c',1);"
              "INSERT INTO AnsSelected VALUES (%1,%1*10+2);", true},
        {"S", "INSERT INTO Answers VALUES (%1*10+1,%1,'a',0),(%1*10+2,%1,'b',1),(%1*10+3,%1,'c',1);"
              "INSERT INTO AnsSelected VALUES (%1,%1*10+3);", false},
        {"S", "INSERT INTO Answers VALUES (%1*10+1,%1,'a',0),(%1*10+2,%1,'b',1);", false},
        {"S", "INSERT INTO Answers VALUES (%1*10+1,%1,'a',0);INSERT INTO AnsSelected VALUES (%1,%1*10+1);", false},
        // Multiple choice: exactly the correct options, no more and no fewer.
        {"M", "INSERT INTO Answers VALUES (%1*10+1,%1,'a',0),(%1*10+2,%1,'b',1),(%1*10+3,%1,'c',0),(%1*10+4,%1,'d',1);"
              "INSERT INTO AnsSelected VALUES (%1,%1*10+4),(%1,%1*10+2);", true},
        {"M", "INSERT INTO Answers VALUES (%1*10+1,%1,'a',0),(%1*10+2,%1,'b',1),(%1*10+3,%1,'c',0),(%1*10+4,%1,'d',1);"
              "INSERT INTO AnsSelected VALUES (%1,%1*10+1),(%1,%1*10+2),(%1,%1*10+4);", false},
        {"M", "INSERT INTO Answers VALUES (%1*10+1,%1,'a',0),(%1*10+2,%1,'b',1),(%1*10+3,%1,'c',0),(%1*10+4,%1,'d',1);"
              "INSERT INTO AnsSelected VALUES (%1,%1*10+2);", false},
        // Testlet and simlet: no sub-question scored nothing.
        {"TL", "INSERT INTO Testlet_ScsubQus (SubQid,Qid,score) VALUES (1,%1,1),(2,%1,1);", true},
        {"TL", "INSERT INTO Testlet_ScsubQus (SubQid,Qid,score) VALUES (1,%1,1),(2,%1,0);", false},
        {"TL", "", true},
        {"SML", "INSERT INTO Simlet_SubQus (Qid,SubQid,Score) VALUES (%1,1,1),(%1,2,1);", true},
        {"SML", "INSERT INTO Simlet_SubQus (Qid,SubQid,Score) VALUES (%1,1,0),(%1,2,1);", false},
        // Router simulation: every expected command typed; "NA" lines expect nothing.
        {"SIM", "INSERT INTO Simulator_commands (\"Index\",QId,Command,CmdTyped) VALUES "
                "(%1*10+1,%1,'enable',1),(%1*10+2,%1,'show run',1),(%1*10+3,%1,'NA',0);", true},
        {"SIM", "INSERT INTO Simulator_commands (\"Index\",QId,Command,CmdTyped) VALUES "
                "(%1*10+1,%1,'enable',1),(%1*10+2,%1,'show run',0);", false},
        // Matching: every row holds its own item; a row never written to does not count.
        {"D", "INSERT INTO DragNDrop (\"Index\",QId,Question,Answer,AnsSel) VALUES "
              "(%1*10+1,%1,'q','a',%1*10+1),(%1*10+2,%1,'q','a',NULL);", true},
        {"D", "INSERT INTO DragNDrop (\"Index\",QId,Question,Answer,AnsSel) VALUES "
              "(%1*10+1,%1,'q','a',%1*10+2),(%1*10+2,%1,'q','a',%1*10+1);", false},
        // Drag and drop into a text or onto a picture: every row, item rows without a slot too.
        {"DT", "INSERT INTO dragdroptype (QID,AnsSrNo,Answer,Dispcoranssrno,AnsSel) VALUES "
               "(%1,1,'x',2,2),(%1,2,'y',1,1),(%1,3,'z',0,0);", true},
        {"DT", "INSERT INTO dragdroptype (QID,AnsSrNo,Answer,Dispcoranssrno,AnsSel) VALUES "
               "(%1,1,'x',2,1),(%1,2,'y',1,2);", false},
        {"DT", "INSERT INTO dragdroptype (QID,AnsSrNo,Answer,Dispcoranssrno,AnsSel) VALUES "
               "(%1,1,'x',2,2),(%1,2,'y',1,1),(%1,3,'z',0,3);", false},
        {"DT1", "INSERT INTO DragDropType1 (QID,AnsSrNo,Answer,Dispcoranssrno,AnsSel) VALUES "
                "(%1,1,'x',1,1),(%1,2,'y',2,2);", true},
        {"DT1", "INSERT INTO DragDropType1 (QID,AnsSrNo,Answer,Dispcoranssrno,AnsSel) VALUES "
                "(%1,1,'x',1,1),(%1,2,'y',2,0);", false},
        // Fill in: letter case aside; a blank never filled in and a hidden one do not count.
        {"F1", "INSERT INTO FillNBlankType1 (QID,AnsSrNo,Answer,AnsCtlVisible,AnsSel) VALUES "
               "(%1,1,'OSPF',1,'ospf'),(%1,2,'area 0',1,NULL),(%1,3,'x',0,'y');", true},
        {"F1", "INSERT INTO FillNBlankType1 (QID,AnsSrNo,Answer,AnsCtlVisible,AnsSel) VALUES "
               "(%1,1,'OSPF',1,'ospf'),(%1,2,'area 0',1,'area 1');", false},
        {"F2", "INSERT INTO FillNBlankType2 (QID,AnsSrNo,Answer,CtlVisible,AnsSel) VALUES "
               "(%1,1,'Fa0/1',1,'FA0/1'),(%1,2,'x',0,'');", true},
        {"F2", "INSERT INTO FillNBlankType2 (QID,AnsSrNo,Answer,CtlVisible,AnsSel) VALUES (%1,1,'Fa0/1',1,'Fa0/2');", false},
        // Hot spot: the first marker in its zone; no marker is wrong.
        {"HS", "INSERT INTO HsIconCoord (CtlName,QID,AnsCor) VALUES ('Pichsicon',%1,-1),('Pichsicon',%1,0);", true},
        {"HS", "INSERT INTO HsIconCoord (CtlName,QID,AnsCor) VALUES ('Pichsicon',%1,0),('Pichsicon',%1,-1);", false},
        {"HS", "", false},
        // Tree: every answer item under its node.
        {"TW", "INSERT INTO NodeAns (Qid,AnsId,NodeAnswer,LinkNodeid) VALUES (%1,1,'a',10),(%1,2,'b',20);"
               "INSERT INTO TvwAnsSelected (Qid,LinkNodeid,AnsId) VALUES (%1,20,2),(%1,10,1);", true},
        {"TW", "INSERT INTO NodeAns (Qid,AnsId,NodeAnswer,LinkNodeid) VALUES (%1,1,'a',10),(%1,2,'b',20);"
               "INSERT INTO TvwAnsSelected (Qid,LinkNodeid,AnsId) VALUES (%1,10,1),(%1,10,2);", false},
        // Type codes no rule knows, letter case included.
        {"s", "INSERT INTO Answers VALUES (%1*10+1,%1,'a',1);INSERT INTO AnsSelected VALUES (%1,%1*10+1);", false},
        {"XX", "", false},
    };
    int qid = 500;
    for (const Case& c : cases) {
        qid += 1;
        if (*c.rows)
            db.exec(QString::fromLatin1(c.rows).arg(qid));
    }
    sqlite3* handle = db.db().handle();
    const int writesBefore = sqlite3_total_changes(handle);
    qid = 500;
    for (const Case& c : cases) {
        qid += 1;
        SCOPED_TRACE(QStringLiteral("%1 row for %2").arg(QString::fromLatin1(c.type)).arg(qid).toStdString());
        gintQId = qid;
        frmExam.strQuestType = QString::fromLatin1(c.type);
        EXPECT_EQ(frmExam.chkanscor(), c.right);
    }
    EXPECT_EQ(sqlite3_total_changes(handle), writesBefore);
}

TEST_F(AdaptiveTest, RemControlsUnloadsTheChoiceControlsOfTheQuestionOnScreen)
{
    for (const char* type : {"S", "M"}) {
        SCOPED_TRACE(type);
        db.exec(QStringLiteral("DELETE FROM QuestIds; DELETE FROM Questions; DELETE FROM Answers; DELETE FROM AnsIds;"));
        gintQuestCount = 0;
        addChoice(8, QString::fromLatin1(type));
        addToTest(8, 'B');
        addChoice(9, QString::fromLatin1(type));
        addToTest(9, 'B');
        gblnAdaptive = false;
        frmExam.Load();
        frmExam.Show();
        ASSERT_EQ(frmExam.intAnsLbls, 2);
        const bool multiple = QString::fromLatin1(type) == "M";
        EXPECT_EQ(multiple ? frmExam.chkAnswer.Count() : frmExam.optAnswer.Count(), 3);

        frmExam.RemControls();

        for (const std::vector<int>& loaded : {frmExam.lblQuest.indexes(), frmExam.lblAnswers.indexes(),
                                                frmExam.optAnswer.indexes(), frmExam.chkAnswer.indexes()})
            EXPECT_EQ(loaded, std::vector<int>{0});
        EXPECT_EQ(frmExam.intAnsLbls, 0);
        EXPECT_EQ(frmExam.intQuestLbls, 0);
        // The next question loads its own controls anew.
        frmExam.DispQuestNOpts(9);
        EXPECT_EQ(frmExam.lblQuest(1)->Caption(), "Question 9");
        EXPECT_EQ(frmExam.intAnsLbls, 2);
        closeAll();
    }
}

class LinearHelperTest : public AdaptiveTest {
protected:
    // Questions 61 to 66 at positions 1 to 6, single and multiple choice by turns, no levels.
    void sixQuestions()
    {
        for (int q = 61; q <= 66; ++q) {
            addChoice(q, q % 2 ? QStringLiteral("S") : QStringLiteral("M"));
            addToTest(q, ' ');
        }
    }
    void openLinear()
    {
        gblnAdaptive = false;
        frmExam.Load();
        frmExam.Show();
    }
};

TEST_F(LinearHelperTest, FetchNormQuesStepsByIndexAndAtTheEndShowsTheLastQuestionAgain)
{
    sixQuestions();
    openLinear();
    for (int pos = 2; pos <= 6; ++pos) {
        frmExam.FetchNormQues();
        EXPECT_EQ(where(), QStringLiteral("%1 %2 of 6").arg(60 + pos).arg(pos));
        EXPECT_EQ(frmExam.lblQuest(1)->Caption(), QStringLiteral("Question %1").arg(60 + pos));
        EXPECT_EQ(frmExam.intAnsLbls, 2);
    }
    EXPECT_TRUE(prompts().isEmpty());

    frmExam.FetchNormQues();
    ASSERT_EQ(msgboxscript::shown().size(), 1u);
    EXPECT_EQ(lastPrompt(), "You are at the Last Question");
    EXPECT_EQ(lastMessage().title, "Exam Questions");
    EXPECT_EQ(lastMessage().icon, vbInformation);
    EXPECT_FALSE(frmExam.cmdnext->Enabled());
    EXPECT_EQ(where(), "66 6 of 6");
    EXPECT_EQ(frmExam.mintCurQuesInd, 6);
}

TEST_F(LinearHelperTest, InTheUnansweredPassTheEndShowsTheLastAnsweredQuestionThenTheLastAgain)
{
    addChoice(61);
    addToTest(61, ' ');
    addChoice(62);
    addToTest(62, ' ');
    addQuestion(63, "SIM");
    addToTest(63, ' ');
    openLinear();
    answer(62, true);
    gblnRevUnans = true;
    frmExam.FetchNormQues();
    frmExam.FetchNormQues();
    ASSERT_EQ(gintQId, 63);
    ASSERT_EQ(frmExam.intQuestLbls, 0);

    int onScreenAtMessage = 0;
    msgboxscript::answerWith([&](const ShownMessage&) {
        onScreenAtMessage = gintQId;
        return vbOK;
    });
    frmExam.FetchNormQues();

    EXPECT_EQ(prompts(), QStringList{"You are at the Last Unaswered Question"});
    EXPECT_EQ(lastMessage().title, "Exam Questions");
    EXPECT_EQ(onScreenAtMessage, 62);
    EXPECT_EQ(gintQId, 63);
    EXPECT_EQ(frmExam.lblQId->Caption(), "63");
    EXPECT_EQ(frmExam.mintCurQuesInd, 3);
    EXPECT_FALSE(frmExam.cmdnext->Enabled());
}

TEST_F(LinearHelperTest, AnEndThatCouldNeverFindAQuestionGivesOneMessageAndKeepsTheQuestionOnScreen)
{
    struct Case {
        const char* name;
        bool questions;
        bool unanswered;
        const char* message;
    };
    const Case cases[] = {
        {"empty list", false, false, "You are at the Last Question"},
        {"empty list, unanswered pass", false, true, "You are at the Last Unaswered Question"},
        // The pass goes back to the position before its last move, here the last one itself.
        {"unanswered pass back at the end", true, true, "You are at the Last Unaswered Question"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("DELETE FROM QuestIds; DELETE FROM Questions; DELETE FROM Answers; DELETE FROM AnsIds;"));
        gintQuestCount = 0;
        int onScreen = 0;
        if (c.questions) {
            addChoice(61);
            addToTest(61, ' ');
            addChoice(62);
            addToTest(62, ' ');
            addChoice(63);
            addToTest(63, ' ');
        }
        openLinear();
        if (c.questions) {
            // Next, Next and Previous leave position 3 as the one before the last move; the
            // one-step move then goes to position 3 without touching it.
            ASSERT_TRUE(frmExam.cmdnext->userClick());
            ASSERT_TRUE(frmExam.cmdnext->userClick());
            ASSERT_TRUE(frmExam.cmdPrev->userClick());
            frmExam.FetchNormQues1(63);
            onScreen = 63;
            ASSERT_EQ(gintQId, 63);
        }
        gblnRevUnans = c.unanswered;
        msgboxscript::begin();
        // A second message would mean the search goes round again, and then it would never end.
        msgboxscript::answer(vbOK);
        msgboxscript::answerWith([](const ShownMessage&) -> int { throw std::runtime_error("the message came again"); });

        EXPECT_NO_THROW(frmExam.FetchNormQues());

        EXPECT_EQ(prompts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_FALSE(frmExam.cmdnext->Enabled());
        EXPECT_EQ(frmExam.mintCurQuesInd, c.questions ? 3 : 0);
        if (c.questions) {
            EXPECT_EQ(gintQId, onScreen);
            EXPECT_EQ(frmExam.lblQuest(1)->Caption(), "Question 63");
        }
        gblnRevUnans = false;
        closeAll();
    }
}

TEST_F(LinearHelperTest, FetchNormQues1MovesOnePositionAndShowsTheQuestionItIsGiven)
{
    sixQuestions();
    openLinear();
    for (int i = 0; i < 4; ++i)
        frmExam.FetchNormQues();
    ASSERT_EQ(where(), "65 5 of 6");

    frmExam.FetchNormQues1(62);
    EXPECT_EQ(where(), "62 6 of 6");
    EXPECT_EQ(frmExam.mintCurQuesInd, 6);
    EXPECT_EQ(frmExam.strQuestType, "M");
    EXPECT_EQ(frmExam.lblQuest(1)->Caption(), "Question 62");
    EXPECT_EQ(frmExam.chkAnswer.indexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(frmExam.optAnswer.indexes(), std::vector<int>{0});

    // Nothing lies beyond the last position: nothing changes.
    frmExam.FetchNormQues1(61);
    EXPECT_EQ(where(), "62 6 of 6");
    EXPECT_EQ(frmExam.mintCurQuesInd, 6);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(LinearHelperTest, TheCountsSetTheSizeOfThePassAndOnlyTheUnansweredOneItsPosition)
{
    // Each count during a bookmark pass standing at its third question, shown in the position
    // label (the position is shown within 1 and the pass's size).
    struct Case {
        const char* name;
        std::function<int()> count;
        const char* flags;
        int result;
        const char* label;
    };
    const Case cases[] = {
        {"incorrect", [] { return frmExam.CountIncorrectQues(); }, "UPDATE QuestIds SET Incorrect = 1 WHERE [Index] <= 5;", 5,
         "3 of 5"},
        {"bookmarked", [] { return frmExam.CountBookmarkQues(); }, "UPDATE QuestIds SET Bookmarked = 1 WHERE [Index] = 6;", 5,
         "3 of 5"},
        {"unanswered", [] { return frmExam.CountUnansQues(); }, "UPDATE QuestIds SET Attempted = 1 WHERE [Index] = 1;", 5,
         "1 of 5"},
    };
    sixQuestions();
    openLinear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 0, Attempted = 0, Bookmarked = 0;"
                               "UPDATE QuestIds SET Bookmarked = 1 WHERE [Index] <= 4;"));
        gblnRevBookmark = true;
        frmExam.rev_bookmarkques();
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        ASSERT_EQ(where(), "63 3 of 4");
        db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 0, Attempted = 0;") + QString::fromLatin1(c.flags));

        EXPECT_EQ(c.count(), c.result);
        frmExam.RemControls();
        frmExam.DispQuestNOpts(gintQId);
        EXPECT_EQ(frmExam.lblslno->Caption(), QString::fromLatin1(c.label));
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('|').toStdString();
}

}  // namespace
