// Drag and drop into a text, in the exam window: the text's lines and targets, the options in
// their stored order, dragging an option into a target with a scripted pointer, the answer saved
// when the candidate moves on and put back when the question comes again, the read-only replay,
// Show Ans and Reset, scrolling, and the grade of what was stored.
#include "exam/frmExam.h"
#include "exam/frmReview.h"
#include "presenters/DragDropPresenter.h"
#include "presenters/DragFixture.h"
#include "results/frmGrade.h"
#include "runtime/DragDrop.h"
#include "runtime/Grid.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "support/Bank.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <set>

using namespace rt;

namespace {

// Fifteen asterisks mark one gap in a question's text, and the window replaces each run with kRoom
// in the line's caption. The sixteen-asterisk case below shows that only fifteen are taken, so a
// sixteenth asterisk stays in the text after the room.
const QString kBlank = QStringLiteral("***************");
// Twenty-five spaces are the room a line keeps where a gap stood, so a target label can sit over
// it. Every expected caption below is built from this value and kBlank.
const QString kRoom = QString(25, QLatin1Char(' '));

// One row of the dragdroptype table as addRows inserts it. A correctSlot of 0 marks a distractor
// that fills no gap, as NAK does in dhcpQuestion.
struct Row {
    int srNo;
    const char* answer;
    int correctSlot;  // Dispcoranssrno
};

// Binds the shared drag fixture to the text type, with lblsetanswer as the targets and
// lblselectans as the options. SetUp adds category 1, which every question inserted here names
// through CatInd.
class DragDropPresenterTest : public DragPresenterTest {
protected:
    void SetUp() override
    {
        DragPresenterTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Services');"));
    }

    // Uses bound parameters, so texts with quotes, ampersands or line breaks are stored exactly as
    // written. The type string is DT for every text question in these tests.
    void addQuestion(int qid, const QString& type, const QString& text)
    {
        db.db().Execute(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                                       "VALUES (?, ?, ?, 1, 'NA', 'NA')"),
                        {qid, text, type});
    }
    // Each row goes in visible (AnsCtlVisible 1), with no drawn order (AnsRnd 0) and nothing
    // stored (AnsSel 0). That is the state a question has before the window first shows it.
    void addRows(int qid, const std::vector<Row>& rows)
    {
        for (const Row& r : rows)
            db.db().Execute(QStringLiteral("INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, "
                                           "Dispcoranssrno, AnsRnd, AnsSel) VALUES (?, ?, ?, 1, ?, 0, 0)"),
                            {qid, r.srNo, QString::fromUtf8(r.answer), r.correctSlot});
    }
    // A text of three lines with three gaps, the first at the very start of the text; four
    // options, the last a distractor. Then a choice question to move on to.
    void dhcpQuestion(int qid = 11)
    {
        addQuestion(qid, "DT",
                    kBlank + "is the first message.\r\nThe server answers with " + kBlank +
                        "\r\nThen come " + kBlank + " & the acknowledgement.");
        // Slots 1 to 3 give the correct text of gaps 1 to 3 in order. NAK's slot is 0, so Show Ans
        // never places it and a correct answer never stores row 4.
        addRows(qid, {{1, "DISCOVER", 1}, {2, "OFFER", 2}, {3, "REQUEST", 3}, {4, "NAK", 0}});
    }

    // Target k is the k-th gap in the order the gaps appear in the text.
    Label* target(int k) override { return frmExam.lblsetanswer(k); }
    // The option lookup compares trimmed captions, because each option's caption is padded with
    // two spaces on each side.
    Label* option(const QString& text) override { return offering(frmExam.lblselectans, text); }
    QStringList shownOptions() { return shown(frmExam.lblselectans); }
};

TEST_F(DragDropPresenterTest, TheTextIsSplitIntoLinesWithATargetInEachGap)
{
    dhcpQuestion();
    addToTest({11});
    open();

    ASSERT_EQ(frmExam.strQuestType, "DT");
    EXPECT_TRUE(frmExam.FramDragTyp->isShowing());
    EXPECT_TRUE(frmExam.Fraselectans->isShowing());
    EXPECT_EQ(frmExam.lblnote1->Caption(), "Note1: Please Drag and Drop the above items to appropriate places ");
    EXPECT_EQ(frmExam.lblnote2->Caption(), "Note2 : Use Vertical Scrollbar to scroll up and down  as required ");
    EXPECT_TRUE(frmExam.lblnote2->isShowing());

    // One line label is made for each CRLF-separated line. A caption keeps the line's text, with
    // kRoom wherever a gap stood.
    ASSERT_EQ(frmExam.lblqusDrag.Count(), 3);
    EXPECT_EQ(frmExam.lblqusDrag(0)->Caption(), kRoom + "is the first message.");
    EXPECT_EQ(frmExam.lblqusDrag(1)->Caption(), "The server answers with " + kRoom);
    // An ampersand of the text shows as itself.
    EXPECT_EQ(frmExam.lblqusDrag(2)->Caption(), "Then come " + kRoom + " && the acknowledgement.");
    EXPECT_EQ(stripAccessKey(frmExam.lblqusDrag(2)->Caption()), "Then come " + kRoom + " & the acknowledgement.");
    // One line under the other, each as high as a target on it, and all as far apart.
    const double pitch = frmExam.lblqusDrag(1)->Top() - frmExam.lblqusDrag(0)->Top();
    // The lines are evenly spaced, and the spacing is larger than a target's height, so a target
    // on one line cannot cover the next line.
    EXPECT_EQ(frmExam.lblqusDrag(2)->Top() - frmExam.lblqusDrag(1)->Top(), pitch);
    EXPECT_GT(pitch, target(0)->Height());

    // There is one target per gap. Each starts as PlaceHolder in the target colour and takes the
    // top of the line that holds its gap.
    ASSERT_EQ(frmExam.lblsetanswer.Count(), 3);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(target(k)->isShowing());
        EXPECT_EQ(target(k)->Caption(), "PlaceHolder");
        EXPECT_EQ(target(k)->BackColor(), presenters::kTextTargetColour);
        EXPECT_EQ(target(k)->Top(), frmExam.lblqusDrag(k)->Top());
    }
    // The first gap opens its line; the others stand at the end of the text before them, on the
    // room their line keeps for them, before the text after them.
    EXPECT_EQ(target(0)->Left(), frmExam.lblqusDrag(0)->Left());
    Label* line2 = frmExam.lblqusDrag(2);
    EXPECT_GT(target(2)->Left(), line2->Left() + 600);
    EXPECT_LT(target(2)->Left() + target(2)->Width(), line2->Left() + line2->Width() - 1000);
    // Two gaps in a row have targets side by side, each on its own room.
    EXPECT_FALSE(frmExam.VScdragdrop->Visible());
}

TEST_F(DragDropPresenterTest, EdgesOfTheTextLayout)
{
    // Each case gives a text, the number of line labels and visible targets it must produce, and
    // an extra check run while that question is on screen.
    struct Case {
        const char* name;
        QString text;
        int lines, targets;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"two gaps in a row", "Order: " + kBlank + kBlank + " done", 1, 2,
         [this] {
             // The second stands where the room kept for the first ends, clear of it.
             EXPECT_GE(target(1)->Left(), target(0)->Left() + target(0)->Width());
             // Two back-to-back gaps keep two rooms back to back, with no space added between
             // them.
             EXPECT_EQ(frmExam.lblqusDrag(0)->Caption(), "Order: " + kRoom + kRoom + " done");
         }},
        {"spaces between two gaps are not written", kBlank + "   " + kBlank, 1, 2,
         [] { EXPECT_EQ(frmExam.lblqusDrag(0)->Caption(), kRoom + kRoom); }},
        {"no gap at all", "Nothing to fill in.", 1, 0,
         [] { EXPECT_FALSE(frmExam.lblsetanswer(0)->Visible()); }},
        {"a text ending in a line break", "Fill " + kBlank + "\r\n", 2, 1,
         [] {
             // A trailing CRLF still yields a second line, visible and with an empty caption.
             EXPECT_TRUE(frmExam.lblqusDrag(1)->Visible());
             EXPECT_EQ(frmExam.lblqusDrag(1)->Caption(), "");
         }},
        {"sixteen asterisks", "A " + kBlank + "* B", 1, 1,
         [] { EXPECT_EQ(frmExam.lblqusDrag(0)->Caption(), "A " + kRoom + "* B"); }},
        {"a long line wraps at the panel's width", QString(60, QLatin1Char('w')) + " " + QString(60, QLatin1Char('v')) + " " + kBlank, 1, 1,
         [] {
             // One long line of 60 w's, 60 v's and a gap at its end is more than the panel's
             // width.
             Label* line = frmExam.lblqusDrag(0);
             EXPECT_TRUE(line->WordWrap());
             // The line wraps inside the panel's width less 1860. The gap's target is placed at
             // the line's right edge, not after the last wrapped word.
             EXPECT_EQ(line->Width(), frmExam.FramDragTyp->Width() - 1860);
             EXPECT_EQ(frmExam.lblsetanswer(0)->Left(), line->Left() + line->Width());
         }},
    };
    // Each case gets a new question id and empties QuestIds, so the exam holds only that question.
    // The window is unloaded after each case, so the next case lays out from scratch.
    int qid = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++qid;
        addQuestion(qid, "DT", c.text);
        // Two option rows are added whatever the text holds, so there are options even when the
        // text has no gap.
        addRows(qid, {{1, "one", 1}, {2, "two", 2}});
        db.exec(QStringLiteral("DELETE FROM QuestIds;"));
        addToTest({qid});
        open();
        EXPECT_EQ(frmExam.lblqusDrag.Count(), c.lines);
        int shown = 0;
        // Targets can be loaded yet hidden, as target 0 is when the text has no gap, so only the
        // visible ones are counted.
        for (int k : frmExam.lblsetanswer.indexes())
            shown += frmExam.lblsetanswer(k)->Visible() ? 1 : 0;
        EXPECT_EQ(shown, c.targets);
        c.check();
        unloadAllWindows();
    }
}

TEST_F(DragDropPresenterTest, TheOrderIsDrawnOnceAndOfferedAgainUntilAQuestionIsSaved)
{
    dhcpQuestion();
    choiceQuestion(20);
    // Another question's stored order, which any save clears as well.
    addQuestion(30, "DT", "Elsewhere " + kBlank);
    addRows(30, {{1, "x", 1}});
    addToTest({11, 20});
    open();
    // This is set after open, so question 30 still has a drawn order while question 11 is on
    // screen. The save on Next must clear it even though question 30 was never shown.
    db.exec(QStringLiteral("UPDATE dragdroptype SET AnsRnd = 1 WHERE QID = 30;"));

    // The first show draws an order: each row gets a distinct AnsRnd from 1 to 4, so the four rows
    // are a permutation.
    const std::vector<int> order = column("SELECT AnsRnd FROM dragdroptype WHERE QID = 11 ORDER BY AnsSrNo");
    EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{1, 2, 3, 4}));
    const QStringList texts{"DISCOVER", "OFFER", "REQUEST", "NAK"};
    QStringList expected;
    for (int n : order)
        expected << "  " + texts[n - 1] + "  ";
    EXPECT_EQ(shownOptions(), expected);
    // Label i shows the text of the row whose number is row i+1's AnsRnd, and its Tag is that
    // number. For example, if row 1 has AnsRnd 3, label 0 offers REQUEST tagged 3, so a tag always
    // names the row of the text shown.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frmExam.lblselectans(i)->Tag(), QString::number(order[(size_t)i]));
    // The options' grid: three to a row, from the top left.
    EXPECT_EQ(frmExam.lblselectans(1)->Top(), frmExam.lblselectans(0)->Top());
    EXPECT_GT(frmExam.lblselectans(1)->Left(), frmExam.lblselectans(0)->Left());
    EXPECT_GT(frmExam.lblselectans(3)->Top(), frmExam.lblselectans(0)->Top());
    EXPECT_GE(frmExam.lblselectans(3)->Width(), 900);

    // Shown again without a save: the same order.
    frmExam.cleardrdropcontrol();
    // Clearing hides every option label.
    EXPECT_EQ(shownOptions(), QStringList{});
    // Showing the question again reads the stored AnsRnd instead of drawing a new order, so both
    // the screen and the table stay as they were.
    frmExam.DispQuestNOpts(11);
    EXPECT_EQ(shownOptions(), expected);
    EXPECT_EQ(column("SELECT AnsRnd FROM dragdroptype WHERE QID = 11 ORDER BY AnsSrNo"), order);

    // Moving on saves, and every stored order of the table goes.
    frmExam.cmdnext->userClick();
    EXPECT_EQ(frmExam.strQuestType, "S");
    // No row of the whole table keeps a drawn order, including question 30's row that was set
    // after open.
    EXPECT_EQ(count("SELECT count(*) FROM dragdroptype WHERE AnsRnd <> 0"), 0);
    // The panel of the question left is empty.
    EXPECT_EQ(frmExam.lblqusDrag.Count(), 1);
    // Clearing leaves one line label and one target label, and the notes are hidden with them.
    EXPECT_EQ(frmExam.lblsetanswer.Count(), 1);
    EXPECT_FALSE(frmExam.lblnote1->Visible());
    EXPECT_EQ(shownOptions(), QStringList{});
}

TEST_F(DragDropPresenterTest, DraggingAnOptionPaintsTheTargetAndDropsCaptionAndTag)
{
    dhcpQuestion();
    addToTest({11});
    open();
    Label* offer = option("OFFER");
    ASSERT_NE(offer, nullptr);
    // The option's left is remembered to show that dragging does not move the option itself.
    const double home = offer->Left();

    // A press followed by a 90-pixel move starts the drag, before any target is reached.
    pointer::press(*offer, 60, 60);
    pointer::moveTo(*offer, 150, 60);
    ASSERT_TRUE(DragManager::dragging());
    // The option's drag icon is the pointer while it is carried.
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    pointer::moveTo(*target(1), 100, 60);
    EXPECT_EQ(target(1)->BackColor(), presenters::kTextOptionColour);
    pointer::moveTo(*target(1), 300, 90);
    EXPECT_EQ(target(1)->BackColor(), presenters::kTextOptionColour);
    pointer::moveTo(*frmExam.lblqusDrag(0), 3000, 60);
    EXPECT_EQ(target(1)->BackColor(), presenters::kTextTargetColour);
    pointer::moveTo(*target(1), 100, 60);
    // The release over target 1 is what makes the drop.
    pointer::release();

    EXPECT_FALSE(DragManager::dragging());
    // The target takes the option's trimmed text and its Tag, gets its own colour back, and is
    // widened to at least 900.
    EXPECT_EQ(target(1)->Caption(), "OFFER");
    EXPECT_EQ(target(1)->Tag(), offer->Tag());
    EXPECT_EQ(target(1)->BackColor(), presenters::kTextTargetColour);
    EXPECT_GE(target(1)->Width(), 900);
    // The option stays where it was, and can fill another target too.
    EXPECT_TRUE(offer->Visible());
    EXPECT_EQ(offer->Left(), home);
    drop("OFFER", 2);
    EXPECT_EQ(target(2)->Caption(), "OFFER");
    // Another option on a filled target takes its place.
    drop("NAK", 1);
    EXPECT_EQ(target(1)->Caption(), "NAK");
    // NAK is row 4, so the tag names the row whichever label offered the text.
    EXPECT_EQ(target(1)->Tag(), "4");
    // A drop beside the targets changes nothing.
    Label* request = option("REQUEST");
    pointer::press(*request, 60, 60);
    pointer::moveTo(*request, 150, 60);
    pointer::moveTo(*frmExam.lblqusDrag(1), 100, 60);
    pointer::release();
    // Target 0 was never dropped on, so it still shows PlaceHolder after the stray release.
    EXPECT_EQ(target(0)->Caption(), "PlaceHolder");
}

TEST_F(DragDropPresenterTest, TheSaveStoresEachTargetAndMovingBackPutsThemAgain)
{
    dhcpQuestion();
    choiceQuestion(20);
    addToTest({11, 20});
    open();
    drop("OFFER", 0);
    drop("DISCOVER", 1);
    // Drops change only the labels; QuestIds is not touched until the question is left.
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 11"), 0);

    frmExam.cmdnext->userClick();
    // Target 0 holds option 2 (not its own row's text), target 1 its own row's text, option 1.
    EXPECT_EQ(column("SELECT AnsSel FROM dragdroptype WHERE QID = 11 ORDER BY AnsSrNo"), (std::vector<int>{2, 1, 0, 0}));
    // A question with at least one filled target is marked attempted when it is saved.
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 11"), 1);

    // Prev rebuilds the targets from AnsSel: row k+1's number becomes target k's caption and Tag.
    // Row 3's 0 leaves target 2 as PlaceHolder.
    frmExam.cmdPrev->userClick();
    ASSERT_EQ(frmExam.strQuestType, "DT");
    EXPECT_EQ(target(0)->Caption(), "OFFER");
    EXPECT_EQ(target(0)->Tag(), "2");
    EXPECT_EQ(target(1)->Caption(), "DISCOVER");
    EXPECT_EQ(target(1)->Tag(), "1");
    EXPECT_EQ(target(2)->Caption(), "PlaceHolder");
    for (int k = 0; k < 3; ++k)
        EXPECT_GE(target(k)->Width(), 900);
    // Next on the other side of the list comes back the same way.
    frmExam.cmdnext->userClick();
    frmExam.cmdPrev->userClick();
    EXPECT_EQ(target(0)->Caption(), "OFFER");
    EXPECT_EQ(target(1)->Caption(), "DISCOVER");
}

TEST_F(DragDropPresenterTest, TargetsLeftEmptyStoreNothingAndLeaveTheQuestionUnanswered)
{
    dhcpQuestion();
    choiceQuestion(20);
    addToTest({11, 20});
    // Every row starts with a stale AnsSel of 3, to show that the save rewrites each row and not
    // only rows whose target was filled.
    db.exec(QStringLiteral("UPDATE dragdroptype SET AnsSel = 3 WHERE QID = 11;"));
    open();
    frmExam.cmdnext->userClick();
    EXPECT_EQ(column("SELECT AnsSel FROM dragdroptype WHERE QID = 11 ORDER BY AnsSrNo"), (std::vector<int>{0, 0, 0, 0}));
    // With no target filled, Attempted stays 0.
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 11"), 0);
}

TEST_F(DragDropPresenterTest, AReplayedResultShowsTheAnswerAndTakesNoDrop)
{
    dhcpQuestion();
    addToTest({11});
    // AnsSel names the row whose text a target held: row 1 gives DISCOVER on target 0 and row 2
    // gives REQUEST on target 1. The AnsRnd values 4, 3, 2, 1 reverse the rows, so the options
    // come as NAK, REQUEST, OFFER, DISCOVER.
    db.exec(QStringLiteral("UPDATE dragdroptype SET AnsSel = 1, AnsRnd = 4 WHERE QID = 11 AND AnsSrNo = 1;"
                           "UPDATE dragdroptype SET AnsSel = 3, AnsRnd = 3 WHERE QID = 11 AND AnsSrNo = 2;"
                           "UPDATE dragdroptype SET AnsRnd = 2 WHERE QID = 11 AND AnsSrNo = 3;"
                           "UPDATE dragdroptype SET AnsRnd = 1 WHERE QID = 11 AND AnsSrNo = 4;"));
    // gblnSavedResRev is set before open, so the window loads in replay mode.
    gblnSavedResRev = true;
    open();

    EXPECT_EQ(target(0)->Caption(), "DISCOVER");
    EXPECT_EQ(target(1)->Caption(), "REQUEST");
    EXPECT_EQ(target(2)->Caption(), "PlaceHolder");
    // The stored order is the one offered.
    EXPECT_EQ(shownOptions(), (QStringList{"  NAK  ", "  REQUEST  ", "  OFFER  ", "  DISCOVER  "}));
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(target(k)->Enabled());
    // All twelve option labels are disabled, not just the four in use.
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(frmExam.lblselectans(i)->Enabled());
    EXPECT_FALSE(frmExam.lblqusDrag(0)->Enabled());
    EXPECT_FALSE(frmExam.lblnote1->Enabled());

    // The scripted drag cannot start from a disabled label, so no drag is under way and target 2
    // keeps its PlaceHolder.
    drop("OFFER", 2);
    EXPECT_FALSE(DragManager::dragging());
    EXPECT_EQ(target(2)->Caption(), "PlaceHolder");
}

// As in a replayed result, the review after grading shows the graded answer: no option drops.
TEST_F(DragDropPresenterTest, TheReviewAfterGradingTakesNoDropAndStoresNone)
{
    dhcpQuestion();
    addQuestion(12, "DT", "Second " + kBlank);
    addRows(12, {{1, "y", 1}});
    addToTest({11, 12});
    // Both questions are marked incorrect, so rev_incorrectques has two questions to step through.
    db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
    gblnRevAfterGrade = true;
    open();
    // The review starts on the first incorrect question, 11.
    frmExam.rev_incorrectques();
    ASSERT_EQ(gintQId, 11);
    EXPECT_FALSE(target(0)->Enabled());
    EXPECT_FALSE(frmExam.lblselectans(0)->Enabled());
    drop("REQUEST", 0);
    EXPECT_FALSE(DragManager::dragging());
    EXPECT_EQ(target(0)->Caption(), "PlaceHolder");
    // Next moves on to question 12 without storing anything for question 11.
    frmExam.cmdnext->userClick();
    EXPECT_EQ(gintQId, 12);
    EXPECT_EQ(count("SELECT count(*) FROM dragdroptype WHERE AnsSel <> 0"), 0);
}

TEST_F(DragDropPresenterTest, ShowAnsPutsTheCorrectOptionsInAndTakesThemOutAgain)
{
    dhcpQuestion();
    choiceQuestion(20);
    addToTest({11, 20});
    open();
    // NAK on target 2 is a wrong drop that Show Ans must hide and must not bring back.
    drop("NAK", 2);

    frmExam.cmdShowAns->userClick();
    // The button is white while the answers are shown, and returns to ButtonFace when they are
    // taken away.
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), vbWhite);
    const QStringList correct{"DISCOVER", "OFFER", "REQUEST"};
    // Each target shows the text of its own row in the correct colour, at least 900 wide.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(target(k)->Caption(), correct[k]);
        EXPECT_EQ(target(k)->BackColor(), presenters::kCorrectColour);
        EXPECT_GE(target(k)->Width(), 900);
    }
    frmExam.cmdShowAns->userClick();
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    // The second click empties every target, including target 2, instead of restoring the
    // candidate's NAK.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(target(k)->Caption(), "PlaceHolder");
        EXPECT_EQ(target(k)->BackColor(), presenters::kTextTargetColour);
    }

    // A shown answer counts as the candidate's when the question is left.
    frmExam.cmdShowAns->userClick();
    frmExam.cmdnext->userClick();
    // Rows 1 to 3 store their own numbers, and NAK's row stores 0.
    EXPECT_EQ(column("SELECT AnsSel FROM dragdroptype WHERE QID = 11 ORDER BY AnsSrNo"), (std::vector<int>{1, 2, 3, 0}));
    frmExam.cmdPrev->userClick();
    // Restored from the save, the answers show in the plain target colour, not as shown answers.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(target(k)->Caption(), correct[k]);
        EXPECT_EQ(target(k)->BackColor(), presenters::kTextTargetColour);
    }
}

TEST_F(DragDropPresenterTest, ResetEmptiesTheTargetsWhenTheCandidateSaysYes)
{
    dhcpQuestion();
    addToTest({11});
    open();
    drop("OFFER", 1);
    // With vbNo scripted, the question is declined and the drop stays.
    msgboxscript::answer(vbNo);
    frmExam.cmdReset->userClick();
    EXPECT_EQ(target(1)->Caption(), "OFFER");
    msgboxscript::answer(vbYes);
    frmExam.cmdReset->userClick();
    // The prompt is checked only after the second click; the first click asks the same question.
    EXPECT_EQ(lastPrompt(), "Do you want to reset the answers?");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(target(k)->Caption(), "PlaceHolder");
        EXPECT_EQ(target(k)->BackColor(), presenters::kTextTargetColour);
    }
}

TEST_F(DragDropPresenterTest, ALongTextScrollsLinesAndTargetsTogether)
{
    QStringList lines;
    for (int i = 1; i <= 14; ++i)
        lines << QStringLiteral("Line %1 ").arg(i) + (i == 12 ? kBlank : QString());
    addQuestion(11, "DT", lines.join(QStringLiteral("\r\n")));
    addRows(11, {{1, "twelve", 1}});
    choiceQuestion(20);
    addToTest({11, 20});
    open();

    ASSERT_TRUE(frmExam.VScdragdrop->Visible());
    Label* last = frmExam.lblqusDrag(13);
    // The bar's maximum is the bottom of the last line.
    EXPECT_EQ(frmExam.VScdragdrop->Max(), (int)(last->Top() + last->Height()));
    const double lineTop = frmExam.lblqusDrag(11)->Top(), targetTop = target(0)->Top();
    EXPECT_EQ(targetTop, lineTop);

    // Moving the bar to 720 moves each line and its target up by 720 together.
    frmExam.VScdragdrop->setValue(720);
    EXPECT_EQ(frmExam.lblqusDrag(11)->Top(), lineTop - 720);
    EXPECT_EQ(target(0)->Top(), targetTop - 720);
    EXPECT_EQ(frmExam.lblqusDrag(0)->Left(), 840);
    frmExam.VScdragdrop->setValue(0);
    EXPECT_EQ(frmExam.lblqusDrag(11)->Top(), lineTop);
    EXPECT_EQ(target(0)->Top(), targetTop);

    // Moving on takes the bar back first; the bar of a question not on screen moves nothing.
    frmExam.VScdragdrop->setValue(360);
    frmExam.cmdnext->userClick();
    EXPECT_EQ(frmExam.VScdragdrop->Value(), 0);
    // Once the choice question is showing, the drag panel's bar no longer moves its labels.
    const double top = frmExam.lblqusDrag(0)->Top();
    frmExam.VScdragdrop->setValue(360);
    EXPECT_EQ(frmExam.lblqusDrag(0)->Top(), top);
}

TEST_F(DragDropPresenterTest, OptionContentOutsideTheRulesShowsWhatIsThereAndEnds)
{
    struct Case {
        const char* name;
        std::vector<Row> rows;
        QStringList shown;  // in any order
    };
    // Thirteen rows, all distractors with slot 0, one more than the twelve option labels.
    std::vector<Row> thirteen;
    for (int i = 1; i <= 13; ++i)
        thirteen.push_back({i, "", 0});
    // The texts live in a static list of byte arrays, so the pointer each Row keeps still points
    // at live text when the rows are inserted.
    static QList<QByteArray> names;
    for (int i = 1; i <= 13; ++i) {
        names << QStringLiteral("option %1").arg(i).toUtf8();
        thirteen[(size_t)i - 1].answer = names.back().constData();
    }
    // The cases are no rows, a text given by two rows, row numbers starting at 3, and more texts
    // than option labels.
    const std::vector<Case> cases = {
        {"no option row", {}, {}},
        {"two rows with one text", {{1, "same", 1}, {2, "same", 0}, {3, "other", 0}}, {"same", "other"}},
        {"numbers not starting at 1", {{3, "c", 0}, {4, "d", 0}, {5, "e", 0}}, {"c", "d", "e"}},
        {"thirteen texts for twelve labels", thirteen, {}},
    };
    // Each case gets a new question id and empties QuestIds, so only that question is in the exam.
    int qid = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++qid;
        addQuestion(qid, "DT", "Text " + kBlank);
        addRows(qid, c.rows);
        db.exec(QStringLiteral("DELETE FROM QuestIds;"));
        addToTest({qid});
        open();
        // None of these cases opens a message box.
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        QStringList shown;
        for (const QString& s : shownOptions())
            shown << s.trimmed();
        // Only the count is checked for thirteen texts: twelve labels show, and which text is left
        // out is not fixed.
        if (c.rows.size() == 13) {
            EXPECT_EQ(shown.size(), 12);
        } else {
            // The order is drawn at random, so both lists are sorted before they are compared. Two
            // rows with one text show that text once.
            shown.sort();
            QStringList expected = c.shown;
            expected.sort();
            EXPECT_EQ(shown, expected);
        }
        // Every position of the rows that take part keeps its drawn number.
        if (!c.rows.empty() && c.rows.front().srNo == 1) {
            // Every row of a set numbered from 1 has a nonzero AnsRnd after the show; the set
            // numbered from 3 is not checked.
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dragdroptype WHERE QID = %1 AND AnsRnd = 0").arg(qid)), 0);
        }
        unloadAllWindows();
    }
}

TEST_F(DragDropPresenterTest, AWideOptionPushesTheNextOneUnderItButNotPastTheLast)
{
    std::vector<Row> rows;
    // Options 1 and 12 carry 120 extra x's so they are wide, while the other ten stay short. A
    // static list keeps their pointers valid.
    static QList<QByteArray> texts;
    for (int i = 1; i <= 12; ++i) {
        texts << (QStringLiteral("option %1 ").arg(i) + QString(i == 1 || i == 12 ? 120 : 0, QLatin1Char('x'))).toUtf8();
        rows.push_back({i, texts.back().constData(), 0});
    }
    addQuestion(11, "DT", "Text " + kBlank);
    addRows(11, rows);
    addToTest({11});
    open();
    // Shown again with a stored order in which the wide ones come first and last.
    for (int i = 1; i <= 12; ++i)
        db.exec(QStringLiteral("UPDATE dragdroptype SET AnsRnd = %1 WHERE QID = 11 AND AnsSrNo = %1;").arg(i));
    // AnsRnd was set equal to AnsSrNo, so the redisplay puts the wide option 1 on label 0 and the
    // wide option 12 on label 11.
    frmExam.cleardrdropcontrol();
    frmExam.DispQuestNOpts(11);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
    Label* wide = frmExam.lblselectans(0);
    Label* next = frmExam.lblselectans(1);
    // The wide label is at least 5000 across, so the option after it goes under it, at the same
    // left and 350 lower, instead of to its right.
    EXPECT_GE(wide->Width(), 5000);
    EXPECT_EQ(next->Left(), wide->Left());
    EXPECT_EQ(next->Top(), wide->Top() + 350);
    // The wide last option still shows; it is not pushed off the grid.
    EXPECT_TRUE(frmExam.lblselectans(11)->Visible());

    // Emptied, every option goes back to its place on the grid.
    frmExam.cleardrdropcontrol();
    // 5160 and 240 are label 1's place in the grid, the second column of the first row.
    EXPECT_EQ(next->Left(), 5160);
    EXPECT_EQ(next->Top(), 240);
}

TEST_F(DragDropPresenterTest, TheReviewListEmptiesThePanelBeforeItShowsAnotherQuestion)
{
    dhcpQuestion();
    choiceQuestion(20);
    addToTest({11, 20});
    open();
    drop("OFFER", 0);
    // The review list is modal, so the double click is scripted before Show. Cell (2, 2) picks the
    // choice question 20.
    modalscript::onNextModal([](Form&) { ASSERT_TRUE(frmReview.msgReview->userDblClickCell(2, 2)); });
    frmReview.Load();
    frmReview.Show(vbModal);

    EXPECT_EQ(gintQId, 20);
    EXPECT_EQ(frmExam.strQuestType, "S");
    // Jumping from the list clears the drag panel down to one hidden target, with the notes and
    // options hidden too.
    EXPECT_EQ(frmExam.lblqusDrag.Count(), 1);
    EXPECT_EQ(frmExam.lblsetanswer.Count(), 1);
    EXPECT_FALSE(frmExam.lblsetanswer(0)->Visible());
    EXPECT_FALSE(frmExam.lblnote1->Visible());
    EXPECT_FALSE(frmExam.lblnote2->Visible());
    EXPECT_EQ(shownOptions(), QStringList{});
    // The list jumps without saving.
    EXPECT_EQ(count("SELECT count(*) FROM dragdroptype WHERE AnsSel <> 0"), 0);
    // The jump raises no message box.
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(DragDropPresenterTest, GradingJudgesWhatTheTargetsHeld)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> drops;
        int incorrect;
        int percent;
    };
    // "right" puts each row's own text in its gap, "wrong" swaps the first two, and "empty" drops
    // nothing. The exam has a single question, so the score is either 100 or 0.
    const std::vector<Case> cases = {
        {"right", {{"DISCOVER", 0}, {"OFFER", 1}, {"REQUEST", 2}}, 0, 100},
        {"wrong", {{"OFFER", 0}, {"DISCOVER", 1}, {"REQUEST", 2}}, 1, 0},
        {"empty", {}, 1, 0},
    };
    dhcpQuestion();
    addToTest({11});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (const auto& [text, k] : c.drops)
            drop(QString::fromLatin1(text), k);
        // vbYes answers the end-exam confirmation, so grading runs.
        msgboxscript::answer(vbYes);
        frmExam.cmdEndExam_Click();
        ASSERT_TRUE(frmGrade.isLoaded());
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 11"), c.incorrect);
        EXPECT_EQ(frmGrade.mintPerObt, c.percent);
        // Unloading lets the next case open the exam again on the same question.
        unloadAllWindows();
    }
}

}  // namespace
