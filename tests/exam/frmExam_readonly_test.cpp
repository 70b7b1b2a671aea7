// The exam window showing a graded test, a saved result replayed or the incorrect questions
// reviewed after grading: every type shows its stored answer and takes none of what a candidate
// does to answer it, and nothing is stored.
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
    const std::vector<Answering> cases = answering();
    std::vector<int> qids;
    for (const Answering& c : cases)
        qids.push_back(c.qid);
    qids.push_back(kSingle);
    addToTest(qids);
    db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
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
            ASSERT_EQ(frmExam.strQuestType, QLatin1String(c.code));
            EXPECT_EQ(c.shown(frmExam), c.stored);
            c.answer(frmExam);
            EXPECT_EQ(c.shown(frmExam), c.stored);
            EXPECT_FALSE(DragManager::dragging());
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
