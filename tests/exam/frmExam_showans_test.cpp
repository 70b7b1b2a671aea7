// Show Ans and Reset of the exam window for choice questions, and the stacking of its frames:
// the correct options shown in the controls the candidate answers with and taken away again,
// the candidate's own choices cleared after asking, nothing stored until the question is left.
#include "exam/frmExam.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "support/Bank.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <vector>

using namespace rt;

namespace {

// Each test starts with the window loaded and shown on a two-question test: question 9 (single
// choice) comes first, and Next leads to question 4 (multiple choice).
class ShowAnsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        prepareExamWindow();
        gstrExamName = QStringLiteral("Learn Mode");
        // Single choice: the correct option (92) is shown third. Multiple choice: 2 and 4 correct.
        addChoice(9, "S", {{90, false}, {91, false}, {92, true}});
        addChoice(4, "M", {{40, false}, {41, true}, {42, false}, {43, true}});
        // The order of the ids here is the order Next walks, so every test begins on question 9.
        bank::addToTest(db, {9, 4});
        frmExam.Load();
        frmExam.Show();
    }

    void addChoice(int qid, const char* type, const std::vector<std::pair<int, bool>>& options)
    {
        bank::addChoice(db, qid, type, QStringLiteral("Question %1").arg(qid), bank::numberedOptions(options));
    }

    // Returns the 1-based indexes of the chosen answer controls. It reads the check boxes when the
    // current type is "M" and the option buttons otherwise. For example, ticks on 1 and 2 plus the
    // shown answer 4 give {1, 2, 4}.
    static std::vector<int> chosen()
    {
        std::vector<int> out;
        const bool multiple = frmExam.strQuestType == QLatin1String("M");
        for (int i = 1; i <= frmExam.intAnsLbls; ++i)
            if (multiple ? frmExam.chkAnswer(i)->Value() == vbChecked : frmExam.optAnswer(i)->Value())
                out.push_back(i);
        return out;
    }
    // Picks out the answer texts whose back colour is 0xC0FFC0, the green that marks a correct
    // option. It returns their indexes in ascending order.
    static std::vector<int> green()
    {
        std::vector<int> out;
        for (int i = 1; i <= frmExam.intAnsLbls; ++i)
            if (frmExam.lblAnswers(i)->BackColor() == 0xC0FFC0)
                out.push_back(i);
        return out;
    }
    // Clearing the shown messages first means prompts and lastMessage report only what this click
    // raised. The click itself must be taken.
    void click(Ctl<CommandButton>& b)
    {
        msgboxscript::clearShown();
        EXPECT_TRUE(b->userClick());
    }
    // Counts the stored answer rows for one question; 0 means nothing has been saved for it yet.
    int stored(int qid) { return db.scalar(QStringLiteral("SELECT count(*) FROM AnsSelected WHERE QId = %1").arg(qid)).toInt(); }
};

TEST_F(ShowAnsTest, SingleChoiceShowsTheCorrectOptionAndTakesItAwayAgain)
{
    // The candidate's own pick is the wrong option 1, so the check below proves Show Ans replaces
    // it with option 3 rather than adding to it.
    frmExam.optAnswer(1)->setValue(true);
    click(frmExam.cmdShowAns);
    // A white back colour on the button marks Show Ans as active.
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), vbWhite);
    EXPECT_EQ(chosen(), std::vector<int>{3});
    EXPECT_EQ(green(), std::vector<int>{3});
    EXPECT_EQ(stored(9), 0);  // nothing is stored until the question is left

    // A second press ends Show Ans: the button returns to ButtonFace and both the green and the
    // choice disappear.
    click(frmExam.cmdShowAns);
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    EXPECT_EQ(chosen(), std::vector<int>{});
    EXPECT_EQ(green(), std::vector<int>{});
    EXPECT_EQ(frmExam.lblAnswers(3)->BackColor(), syscolor::WindowBackground);
}

TEST_F(ShowAnsTest, AShownAnswerLeftWithNextIsStoredAsTheCandidatesAnswer)
{
    // The correct option is left on screen when Next is pressed, so its id 92 is what gets stored
    // for question 9.
    click(frmExam.cmdShowAns);
    click(frmExam.cmdnext);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = 9")).toInt(), 92);
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    click(frmExam.cmdPrev);
    // Coming back shows the stored choice, option 3, without the green, because leaving the
    // question ended Show Ans.
    EXPECT_EQ(chosen(), std::vector<int>{3});
    EXPECT_EQ(green(), std::vector<int>{});
}

TEST_F(ShowAnsTest, MultipleChoiceKeepsTheCandidatesTicksAndTakesAllAway)
{
    click(frmExam.cmdnext);
    ASSERT_EQ(frmExam.strQuestType, QStringLiteral("M"));
    frmExam.chkAnswer(1)->setValue(vbChecked);
    frmExam.chkAnswer(2)->setValue(vbChecked);
    // The candidate's ticks on 1 and 2 stay and the correct boxes 2 and 4 are added. Only 2 and 4
    // turn green, although 1 also stays ticked.
    click(frmExam.cmdShowAns);
    EXPECT_EQ(chosen(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(green(), (std::vector<int>{2, 4}));
    click(frmExam.cmdShowAns);
    EXPECT_EQ(chosen(), std::vector<int>{});
    EXPECT_EQ(green(), std::vector<int>{});
}

TEST_F(ShowAnsTest, ResetAsksThenClearsTheChoicesOnScreenOnly)
{
    struct Case {
        int answer;
        std::vector<int> left;
    };
    // No leaves option 2 chosen; Yes clears every choice.
    for (const Case& c : {Case{vbNo, {2}}, Case{vbYes, {}}}) {
        frmExam.optAnswer(2)->setValue(true);
        // Setting the colour by hand puts the button in the active Show Ans state without pressing
        // it.
        frmExam.cmdShowAns->setBackColor(vbWhite);
        // The reply is queued before the click so that the Reset prompt takes it.
        msgboxscript::answer(c.answer);
        click(frmExam.cmdReset);
        EXPECT_EQ(lastMessage().prompt, QStringLiteral("Do you want to reset the answers?"));
        EXPECT_EQ(lastMessage().title, QStringLiteral("Reset"));
        // Show Ans ends whatever the answer.
        EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
        EXPECT_EQ(chosen(), c.left);
    }
    EXPECT_EQ(stored(9), 0);
}

TEST_F(ShowAnsTest, ResetOfMultipleChoiceUnticksEveryBox)
{
    click(frmExam.cmdnext);
    // The ticks include a wrong option, 3, to show that Reset clears every box and not only the
    // correct ones.
    for (int i : {1, 3, 4})
        frmExam.chkAnswer(i)->setValue(vbChecked);
    msgboxscript::answer(vbYes);
    click(frmExam.cmdReset);
    EXPECT_EQ(chosen(), std::vector<int>{});
}

TEST_F(ShowAnsTest, ArrangeExamFramesStacksTheBandsFromTheTop)
{
    // Frame2 and FraHSType are first moved out of place so that each position checked afterwards
    // must come from ArrangeExamFrames.
    frmExam.Frame2->setTop(3000);
    frmExam.FraHSType->Move(500, 100, 2000, 900);
    frmExam.ArrangeExamFrames();
    EXPECT_EQ(frmExam.picexam->Top(), 0);
    EXPECT_EQ(frmExam.Frame2->Top(), frmExam.picexam->Top() + frmExam.picexam->Height());
    EXPECT_EQ(frmExam.fraQuestion->Top(), frmExam.Frame2->Top() + frmExam.Frame2->Height());
    EXPECT_EQ(frmExam.Frame1->Top(), frmExam.fraQuestion->Top() + frmExam.fraQuestion->Height());
    // The four answer-type frames lie exactly over fraQuestion, at its top and height and at left
    // 0.
    for (Ctl<Frame>* f : {&frmExam.FraHSType, &frmExam.FraFillType2, &frmExam.FrafillType1, &frmExam.FraTreeviewType}) {
        EXPECT_EQ((*f)->Top(), frmExam.fraQuestion->Top());
        EXPECT_EQ((*f)->Height(), frmExam.fraQuestion->Height());
        EXPECT_EQ((*f)->Left(), 0);
    }
    EXPECT_EQ(frmExam.FraDragType1Ans->Top(), frmExam.FraDragType1qus->Top() + frmExam.FraDragType1qus->Height());
    // The designed height lies below the window's smallest size, which holds.
    EXPECT_EQ(frmExam.Height(), 8760);
}

}  // namespace
