// The frame every question display passes through, on a window of the tests' own: the header of
// each type, the Exhibit and Flash Card rules, the stored text size and the menu at its limits,
// the reset before the next question, and a question the bank lacks.
#include "presenters/TestHostWindow.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

TestHostWindow frmTestHost;

class QuestionFrameTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Screen::setMetrics(15, 15, 800, 600);
        db.exec(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');"));
    }
    // Text values are SQL literals: 'text' or NULL.
    void addQuestion(int qid, const char* type, const char* exhibit = "'NA'", const char* expln = "'NA'")
    {
        db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                               "VALUES (%1, 'Question %1', '%2', 1, %3, %4);")
                    .arg(qid)
                    .arg(QString::fromUtf8(type), QString::fromUtf8(exhibit), QString::fromUtf8(expln)));
    }
    void show(int qid)
    {
        frmTestHost.Show();
        frmTestHost.show(qid);
    }
};

TEST_F(QuestionFrameTest, OnlyAChoiceQuestionGetsTheQuestionPanelAndItsText)
{
    struct Case {
        const char* type;
        bool choice;
    };
    for (const Case c : {Case{"S", true}, Case{"M", true}, Case{"D", false}, Case{"SIM", false}, Case{"TL", false},
                         Case{"s", false}, Case{"XYZ", false}}) {
        SCOPED_TRACE(c.type);
        db.exec("DELETE FROM Questions;");
        addQuestion(1, c.type);
        show(1);
        EXPECT_EQ(frmTestHost.strQuestType, QString::fromUtf8(c.type));
        EXPECT_EQ(gintQId, 1);
        EXPECT_EQ(frmTestHost.fraQuestion->Visible(), c.choice);
        EXPECT_EQ(frmTestHost.intQuestLbls, c.choice ? 1 : 0);
        EXPECT_EQ(frmTestHost.lblQuest.exists(1), c.choice);
        EXPECT_EQ(frmTestHost.intQuesTops.size(), c.choice ? 2u : 1u);
        if (c.choice) {
            EXPECT_EQ(frmTestHost.lblQuest(1)->Caption(), "Question 1");
            EXPECT_TRUE(frmTestHost.lblQuest(1)->isShowing());
            EXPECT_EQ(frmTestHost.lblQuest(1)->Width(), frmTestHost.fraQuestion->Width() - 1860);
        }
        frmTestHost.clear();
    }
}

TEST_F(QuestionFrameTest, ExhibitAndFlashCardFollowTheQuestionsPaths)
{
    struct Case {
        const char* exhibit;
        const char* expln;
        bool examMode, readOnly;
        bool exhibitShown, flashShown;
    };
    const Case cases[] = {
        {"'NA'", "'NA'", false, false, false, false},
        {"'na'", "'Port 22'", false, false, true, true},   // the paths compare as written
        {"''", "NULL", false, false, true, true},          // an empty path names an exhibit; no text is no "NA"
        {"NULL", "'Port 22'", false, false, false, true},
        // Exam Mode and the graded modes leave Flash Card as the window set it.
        {"'pictures/ex_acl.png'", "'Port 22'", true, false, true, false},
        {"'NA'", "'NA'", true, false, false, true},
        {"'NA'", "'Port 22'", false, true, false, false},
    };
    int qid = 0;
    for (const Case& c : cases) {
        ++qid;
        SCOPED_TRACE(qid);
        addQuestion(qid, "S", c.exhibit, c.expln);
        gblnExamMode = c.examMode;
        gblnSavedResRev = c.readOnly;
        frmTestHost.Show();
        // What the window set before: shown in Exam Mode's second case, hidden otherwise.
        frmTestHost.cmdFlash->setVisible(c.examMode && qid == 6);
        frmTestHost.show(qid);
        EXPECT_EQ(frmTestHost.cmdExhibit->Visible(), c.exhibitShown);
        EXPECT_EQ(frmTestHost.cmdFlash->Visible(), c.flashShown);
        frmTestHost.clear();
    }
}

TEST_F(QuestionFrameTest, TheStoredTextSizeSetsTheMenuAtItsLimits)
{
    addQuestion(1, "S");
    struct Case {
        int stored;
        bool incBefore, decBefore;
        int size;
        bool incAfter, decAfter;
    };
    const Case cases[] = {
        {15, true, true, 15, false, true},
        {11, false, true, 11, true, false},
        {13, false, false, 13, false, false},  // in between: the items keep their state
        {13, true, true, 13, true, true},
        {40, true, true, 15, false, true},     // outside the menu's range: the nearest limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        db.exec(QStringLiteral("UPDATE user_font SET font_size = %1;").arg(c.stored));
        frmTestHost.Show();
        frmTestHost.mnuIncFont->setEnabled(c.incBefore);
        frmTestHost.mnuDecFont->setEnabled(c.decBefore);
        // The size is read at the first display after a load of the window.
        frmTestHost.frame.forgetFontSize();
        frmTestHost.show(1);
        EXPECT_EQ(frmTestHost.intFontSize, c.size);
        EXPECT_EQ(frmTestHost.lblQuest(1)->FontSize(), c.size);
        EXPECT_EQ(frmTestHost.mnuIncFont->Enabled(), c.incAfter);
        EXPECT_EQ(frmTestHost.mnuDecFont->Enabled(), c.decAfter);
        frmTestHost.clear();
    }
    // Without its row the size stays as it was.
    db.exec("DELETE FROM user_font;");
    frmTestHost.frame.forgetFontSize();
    frmTestHost.show(1);
    EXPECT_EQ(frmTestHost.intFontSize, 15);
    frmTestHost.frame.SaveFontSize();
    EXPECT_EQ(db.scalar("select count(*) from user_font").toInt(), 0);
}

TEST_F(QuestionFrameTest, TheResetEmptiesThePanelForTheNextQuestion)
{
    addQuestion(1, "S");
    db.exec("INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (11, 1, 'yes', 1);"
            "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (1, 11, 1);");
    gblnRevAfterGrade = true;
    show(1);
    ASSERT_EQ(frmTestHost.intOptAnsId.size(), 2u);
    ASSERT_TRUE(frmTestHost.lblexplninrev(0)->Visible());
    frmTestHost.clear();
    frmTestHost.frame.resetChoicePanel();
    EXPECT_EQ(frmTestHost.strQuestType, "UA");
    EXPECT_EQ(frmTestHost.intQuestLbls, 0);
    EXPECT_EQ(frmTestHost.intAnsLbls, 0);
    EXPECT_EQ(frmTestHost.intOptAnsId, std::vector<int>{0});
    EXPECT_EQ(frmTestHost.intExplTops, std::vector<int>{0});
    EXPECT_EQ(frmTestHost.intQuesTops, std::vector<int>{250});
    EXPECT_FALSE(frmTestHost.fraQuestion->Visible());
    EXPECT_FALSE(frmTestHost.vsbQuestion->Visible());
    EXPECT_FALSE(frmTestHost.lblexplninrev(0)->Visible());
}

TEST_F(QuestionFrameTest, AQuestionWithoutItsRowsShowsNothingAndFailsNothing)
{
    // No Questions row, and a question whose category is missing.
    db.exec("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) VALUES (2, 'Lost', 'S', 9, 'x', 'y');");
    for (int qid : {1, 2}) {
        SCOPED_TRACE(qid);
        frmTestHost.Show();
        frmTestHost.frame.resetChoicePanel();
        frmTestHost.cmdExhibit->setVisible(true);
        EXPECT_FALSE(frmTestHost.frame.PopulateQues(qid));
        EXPECT_EQ(gintQId, qid);
        EXPECT_EQ(frmTestHost.strQuestType, "UA");
        EXPECT_FALSE(frmTestHost.cmdExhibit->Visible());
        EXPECT_FALSE(frmTestHost.lblQuest.exists(1));
    }
    EXPECT_TRUE(prompts().isEmpty());
}

}  // namespace
