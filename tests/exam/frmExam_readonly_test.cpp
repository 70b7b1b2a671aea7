// The exam window showing a graded test, a saved result replayed or the incorrect questions
// reviewed after grading: every type shows its stored answer and takes none of what a candidate
// does to answer it, and nothing is stored.
#include "presenters/EveryTypeFixture.h"
#include "support/AssistiveTool.h"

#include <QAccessibleActionInterface>

using namespace rt;

namespace {

using ReadOnlyExamTest = EveryTypeTest;

// Typing into the fill-in boxes, dragging options onto the targets of a text and of a picture,
// pressing the hotspot picture, placing and taking away tree items, clicking the options of a
// simlet and a testlet: the screen still shows the stored answer, and after Next, question by
// question, not a row of the database has changed.
TEST_F(ReadOnlyExamTest, AGradedTestTakesNoAnswerOfAnyType)
{
    const std::vector<Answering> cases = answeringTest();
    for (const bool savedResult : {true, false}) {
        SCOPED_TRACE(savedResult ? "a saved result" : "after grading");
        gblnSavedResRev = savedResult;
        gblnRevAfterGrade = !savedResult;
        const QString before = everything();
        frmExam.Load();
        frmExam.Show();
        if (!savedResult)
            frmExam.rev_incorrectques();
        for (const Answering& c : cases) {
            SCOPED_TRACE(c.code);
            ASSERT_EQ(gintQId, c.qid);
            ASSERT_NO_FATAL_FAILURE(answerInVain(frmExam, c));
            ASSERT_TRUE(frmExam.cmdnext->userClick());
        }
        EXPECT_EQ(gintQId, kSingle);
        EXPECT_EQ(everything(), before);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        unloadAllWindows();
        gblnSavedResRev = gblnRevAfterGrade = false;
    }
}

// Both bookmark boxes stand hidden in both read-only modes, where an assistive tool still reaches
// them: its toggle of either, question by question, ticks neither, and after Next not a bookmark
// is stored nor a question flagged bookmarked.
TEST_F(ReadOnlyExamTest, TheHiddenBookmarkBoxesTakeNoToggleFromAnAssistiveTool)
{
    const std::vector<Answering> cases = answeringTest();
    for (const bool savedResult : {true, false}) {
        SCOPED_TRACE(savedResult ? "a saved result" : "after grading");
        gblnSavedResRev = savedResult;
        gblnRevAfterGrade = !savedResult;
        const QString before = everything();
        frmExam.Load();
        frmExam.Show();
        if (!savedResult)
            frmExam.rev_incorrectques();
        for (const Answering& c : cases) {
            SCOPED_TRACE(c.code);
            ASSERT_EQ(gintQId, c.qid);
            for (CheckBox* box : {&*frmExam.chkBookMark, &*frmExam.BookMark}) {
                ASSERT_FALSE(box->isShowing());
                actAsAssistiveTool(box->widget(), QAccessibleActionInterface::toggleAction());
                EXPECT_EQ(box->Value(), vbUnchecked);
            }
            ASSERT_TRUE(frmExam.cmdnext->userClick());
        }
        EXPECT_EQ(gintQId, kSingle);
        EXPECT_EQ(everything(), before);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        unloadAllWindows();
        gblnSavedResRev = gblnRevAfterGrade = false;
    }
}

}  // namespace
