// The exam window showing a graded test, a saved result replayed or the incorrect questions
// reviewed after grading: every type shows its stored answer and takes none of what a candidate
// does to answer it, the matching and router-simulation questions in their own windows opened
// from the lower bar, and nothing is stored.
#include "presenters/EveryTypeFixture.h"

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

// A matching or router-simulation question has no panel: its lower bar's button is shown and
// pressable in both graded modes and opens its window, which shows the stored answer to its end
// and takes nothing. However the window closes, not a row or a result file changes, also after
// Next.
TEST_F(ReadOnlyExamTest, TheMatchingAndSimulationButtonsOpenTheirWindowsReadOnlyAndNothingIsStored)
{
    storeOwnWindowAnswers();
    addToTest({kMatching, kSim, kSingle});
    db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
    for (const bool savedResult : {true, false}) {
        for (const CloseBy way : {CloseBy::Button, CloseBy::OtherButton, CloseBy::CloseBox}) {
            SCOPED_TRACE(std::string(savedResult ? "a saved result, " : "after grading, ") + closeName(way));
            gblnSavedResRev = savedResult;
            gblnRevAfterGrade = !savedResult;
            const QString before = storedWithFiles();
            frmExam.Load();
            frmExam.Show();
            if (!savedResult)
                frmExam.rev_incorrectques();

            ASSERT_EQ(gintQId, kMatching);
            EXPECT_TRUE(frmExam.cmdDND->isShowing());
            EXPECT_TRUE(frmExam.cmdDND->Enabled());
            EXPECT_EQ(frmExam.cmdDND->Caption(), " &Drag && Drop");
            ASSERT_NO_FATAL_FAILURE(readMatchingWindow(frmExam.cmdDND.peek(), way));
            EXPECT_EQ(storedWithFiles(), before);

            ASSERT_TRUE(frmExam.cmdnext->userClick());
            ASSERT_EQ(gintQId, kSim);
            EXPECT_FALSE(frmExam.cmdDND->isShowing());
            EXPECT_TRUE(frmExam.cmdSimulator->isShowing());
            EXPECT_TRUE(frmExam.cmdSimulator->Enabled());
            ASSERT_NO_FATAL_FAILURE(readSimulationWindow(frmExam.cmdSimulator.peek(), way));
            EXPECT_EQ(storedWithFiles(), before);
            // Show Ans stays as the graded modes leave it.
            EXPECT_FALSE(frmExam.cmdShowAns->Enabled());

            ASSERT_TRUE(frmExam.cmdnext->userClick());
            EXPECT_EQ(gintQId, kSingle);
            EXPECT_FALSE(frmExam.cmdSimulator->isShowing());
            EXPECT_EQ(storedWithFiles(), before);
            EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
            unloadAllWindows();
            gblnSavedResRev = gblnRevAfterGrade = false;
        }
    }
}

}  // namespace
