// Fill-in questions in the exam window: blanks in a text and boxes on a picture answered, left
// with Next and Previous and found again as typed; Show Ans, taking it away, Reset and the
// repaint when the question is left; the review list's jump; the grade of typed answers; and
// the typed texts through the result file and the read-only replay of a saved result.
#include "exam/frmExam.h"
#include "exam/frmReview.h"
#include "results/Grader.h"
#include "results/ResultFile.h"
#include "results/frmGrade.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "support/Bank.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QApplication>
#include <QMainWindow>
#include <QImage>
#include <QStringList>
#include <QtTest/QTest>
#include <map>
#include <vector>

using namespace rt;

namespace {

constexpr OleColor kYellow = 0xFFFFC0;
constexpr OleColor kOrange = 0xC0E0FF;
constexpr OleColor kGreen = 0xC0FFC0;

const QString kBlank = QStringLiteral("***************");

// The texts a candidate may type that a statement or a file line could get wrong.
const QStringList kAwkward = {QStringLiteral("O'Brien"), QStringLiteral("10:30"), QStringLiteral("100%"),
                              QStringLiteral(" spaced "), QStringLiteral("Zürich")};

// Tab, or Shift+Tab, pressed in a control of the exam window: the widget the focus lands on.
QWidget* tabFrom(rt::Control* from, bool back = false)
{
    // Both calls make the exam window the active one, so that the focus set next and the key click
    // that follows are handled as in the window the candidate is typing into.
    frmExam.window()->activateWindow();
    QApplication::setActiveWindow(frmExam.window());
    from->SetFocus();
    QTest::keyClick(from->widget(), back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    // The answer is read from the top-level window's focus widget, so a Tab that leaves the panel
    // shows up as some widget outside the blanks rather than as a failure to move.
    return from->widget()->window()->focusWidget();
}

// Tab walks the controls in the order given, and Shift+Tab walks them back.
void expectTabWalk(const std::vector<rt::Control*>& walk)
{
    // Testing k + 1 < size rather than k < size - 1 keeps the unsigned size from wrapping when the
    // list is empty; a list of n controls checks n - 1 forward and n - 1 backward steps.
    for (std::size_t k = 0; k + 1 < walk.size(); ++k) {
        EXPECT_EQ(tabFrom(walk[k]), walk[k + 1]->widget()) << "Tab from " << k;
        EXPECT_EQ(tabFrom(walk[k + 1], true), walk[k]->widget()) << "Shift+Tab from " << k + 1;
    }
}

// Fixture for these tests: each test starts from a prepared exam window and database with a white
// picture on disk, adds its own questions, builds the test from them and then opens the window
// with open().
class ExamFillTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        prepareExamWindow(QStringLiteral("Services"));
        // The picture questions refer to pictures/f2.png relative to the database folder, so the
        // folder and a plain 300 by 200 image are made before any question points at them.
        QDir(db.dir()).mkdir(QStringLiteral("pictures"));
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(db.dir() + QStringLiteral("/pictures/f2.png")));
        gstrExamName = QStringLiteral("Kestrune 410-525 Practice Tests");
    }

    // Inserts only the question row, with category 1 and 'NA' for exhibit and explanation; the
    // answer tables are filled by the callers below.
    void addQuestion(int qid, const QString& type, const QString& text)
    {
        db.db().Execute(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                                       "VALUES (?, ?, ?, 1, 'NA', 'NA')"),
                        {qid, text, type});
    }
    // A text with one line per expected answer, each ending in its blank.
    void addFillText(int qid, const QStringList& answers)
    {
        QStringList lines;
        // Line k reads "Item k+1: " followed by kBlank, and the lines are joined with CRLF, so two
        // answers give "Item 1: ****...\r\nItem 2: ****...". Each answer row gets AnsSrNo k + 1 in
        // the same order.
        for (int k = 0; k < answers.size(); ++k)
            lines << QStringLiteral("Item %1: ").arg(k + 1) + kBlank;
        addQuestion(qid, QStringLiteral("F1"), lines.join(QStringLiteral("\r\n")));
        for (int k = 0; k < answers.size(); ++k)
            db.db().Execute(QStringLiteral("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (?, ?, ?, 1)"),
                            {qid, k + 1, answers[k]});
    }
    // A picture with one box per expected answer, one under the other.
    void addFillPicture(int qid, const QStringList& answers)
    {
        // A picture question needs its image path, one visible PictureBox row and one TextBox row
        // per answer in Coordinates1, plus the expected answers in FillNBlankType2.
        addQuestion(qid, QStringLiteral("F2"), QStringLiteral("Type the values shown on the picture."));
        db.db().Execute(QStringLiteral("INSERT INTO Type1ImagePath (QID, ImgPathType1) VALUES (?, 'pictures/f2.png')"), {qid});
        db.db().Execute(QStringLiteral("INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, "
                                       "CtlWidth) VALUES (?, 'PictureBox', 1, 0, 0, 3000, 4500)"),
                        {qid});
        // Box k sits at Top 200 + 450k with height 375, so boxes 0, 1, 2 start at 200, 650, 1100
        // and leave a gap of 75 between them.
        for (int k = 0; k < answers.size(); ++k) {
            db.db().Execute(QStringLiteral("INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, "
                                           "CtlWidth) VALUES (?, 'TextBox', 1, ?, 1500, 375, 1800)"),
                            {qid, 200 + 450 * k});
            db.db().Execute(QStringLiteral("INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (?, ?, ?, 1)"),
                            {qid, k + 1, answers[k]});
        }
    }
    void addChoice(int qid)
    {
        // A single-choice question placed between fill-ins so that Next and Previous leave and
        // re-enter a fill-in panel through a different question type.
        addQuestion(qid, QStringLiteral("S"), QStringLiteral("Which port does SSH use?"));
        // The answer's index is qid * 10 + 1, so question 3 gets answer 31; the AnsIds row takes
        // count(*) + 1 as its own index, so each call appends the next index.
        db.exec(QStringLiteral("INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (%1, %2, '22', 1);"
                               "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES ((SELECT count(*) + 1 FROM AnsIds), %1, %2);")
                    .arg(qid * 10 + 1)
                    .arg(qid));
    }
    void addToTest(const std::vector<int>& qids) { bank::addToTest(db, qids); }
    void open()
    {
        frmExam.Load();
        frmExam.Show();
    }
    // Blank k of a text question and box k of a picture question, both counted from 0.
    static TextBox* textBox(int k) { return frmExam.txtfillans(k); }
    static TextBox* pictureBox(int k) { return frmExam.txtfilltype2(k); }
    static void typeInto(TextBox* box, const QString& text)
    {
        // Emptied first so that the box ends up holding exactly the given text whatever it held
        // before; an empty text leaves the box empty.
        box->setText(QString());
        box->userType(text);
    }
    QStringList storedTexts(const char* table, int qid)
    {
        QStringList out;
        // The typed answers of one question, read from the given table in AnsSrNo order.
        Recordset rs = db.db().OpenRecordset(QStringLiteral("SELECT AnsSel FROM %1 WHERE QID = ? ORDER BY AnsSrNo")
                                                 .arg(QString::fromLatin1(table)),
                                             {qid});
        for (; !rs.Eof(); rs.MoveNext())
            out << (rs.Fields(0).IsNull() ? QStringLiteral("<null>") : rs.Fields(0).toString());
        return out;
    }
    int shownPictureBoxes()
    {
        int n = 0;
        // Counts the picture boxes at indexes 0 to 11 that are actually on screen, not merely
        // marked visible.
        for (int k = 0; k < 12; ++k)
            n += pictureBox(k)->isShowing() ? 1 : 0;
        return n;
    }
};

TEST_F(ExamFillTest, TypedAnswersAreStoredExactlyAndComeBackWithNextAndPrevious)
{
    addFillText(1, {"a", "b"});
    addFillPicture(2, {"c", "d", "e"});
    addChoice(3);
    addToTest({1, 2, 3});
    // A text size that was never stored does not keep the questions from showing.
    db.exec(QStringLiteral("DELETE FROM user_font;"));
    open();

    ASSERT_EQ(frmExam.strQuestType, "F1");
    EXPECT_TRUE(frmExam.FrafillType1->isShowing());
    EXPECT_FALSE(frmExam.fraQuestion->Visible());
    EXPECT_EQ(frmExam.lblslno->Caption(), "1 of 3");
    // The label of the second line shows "Item 2: " with 25 spaces where the asterisks of the
    // blank were.
    EXPECT_EQ(stripAccessKey(frmExam.lblqusfill(1)->Caption()), QStringLiteral("Item 2: ") + QString(25, ' '));
    EXPECT_TRUE(textBox(1)->isShowing());
    typeInto(textBox(0), kAwkward[0]);
    typeInto(textBox(1), kAwkward[1]);

    ASSERT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_EQ(storedTexts("FillNBlankType1", 1), (QStringList{kAwkward[0], kAwkward[1]}));
    ASSERT_EQ(frmExam.strQuestType, "F2");
    EXPECT_FALSE(frmExam.FrafillType1->Visible());
    // After leaving the text question, the label and blank arrays are cut back to element 0, so a
    // later question starts with no leftover blanks.
    EXPECT_EQ(frmExam.lblqusfill.indexes(), std::vector<int>{0});
    EXPECT_EQ(frmExam.txtfillans.indexes(), std::vector<int>{0});
    EXPECT_TRUE(frmExam.FraFillType2->isShowing());
    EXPECT_EQ(stripAccessKey(frmExam.lblfilltype2qus(0)->Caption()), "Type the values shown on the picture.");
    EXPECT_EQ(shownPictureBoxes(), 3);
    typeInto(pictureBox(0), kAwkward[2]);
    typeInto(pictureBox(1), kAwkward[3]);
    typeInto(pictureBox(2), kAwkward[4]);

    ASSERT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_EQ(storedTexts("FillNBlankType2", 2), (QStringList{kAwkward[2], kAwkward[3], kAwkward[4]}));
    ASSERT_EQ(frmExam.strQuestType, "S");
    EXPECT_FALSE(frmExam.FraFillType2->Visible());
    // The single-choice question shows none of the picture boxes of the question before it.
    EXPECT_EQ(shownPictureBoxes(), 0);

    ASSERT_TRUE(frmExam.cmdPrev->userClick());
    ASSERT_EQ(frmExam.strQuestType, "F2");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(pictureBox(k)->Text(), kAwkward[2 + k]);
    ASSERT_TRUE(frmExam.cmdPrev->userClick());
    ASSERT_EQ(frmExam.strQuestType, "F1");
    EXPECT_EQ(textBox(0)->Text(), kAwkward[0]);
    EXPECT_EQ(textBox(1)->Text(), kAwkward[1]);
    // Filling in answers both questions, as the unanswered pass reads it; emptying the blanks
    // later does not make the question unanswered again.
    EXPECT_EQ(db.scalar("SELECT sum(Attempted) FROM QuestIds WHERE QId IN (1, 2)").toInt(), 2);
    typeInto(textBox(0), QString());
    typeInto(textBox(1), QString());
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    // Emptied blanks are stored as empty texts, yet Attempted stays 1 on the next line.
    EXPECT_EQ(storedTexts("FillNBlankType1", 1), (QStringList{"", ""}));
    EXPECT_EQ(db.scalar("SELECT Attempted FROM QuestIds WHERE QId = 1").toInt(), 1);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('|').toStdString();
}

TEST_F(ExamFillTest, OnAScaledScreenTheLinesKeepOnePitchFromTheFirstQuestionOn)
{
    addFillText(1, {"a", "b", "c"});
    addToTest({1});
    // Scaled metrics make the line heights and positions fractional, which is why the pitch is
    // compared with EXPECT_DOUBLE_EQ and measured from the first two lines.
    Screen::setMetrics(15, 15, 1280, 1024);
    open();
    ASSERT_EQ(frmExam.strQuestType, "F1");
    const double pitch = frmExam.lblqusfill(1)->Top() - frmExam.lblqusfill(0)->Top();
    EXPECT_DOUBLE_EQ(frmExam.lblqusfill(2)->Top() - frmExam.lblqusfill(1)->Top(), pitch);
    EXPECT_DOUBLE_EQ(frmExam.lblqusfill(0)->Height(), frmExam.lblqusfill(1)->Height());
    // Box and line share their Top and height, on every line.
    for (int k = 0; k < 3; ++k) {
        // Box k is placed on line k with exactly that line's Top and Height.
        EXPECT_EQ(textBox(k)->Top(), frmExam.lblqusfill(k)->Top());
        EXPECT_EQ(textBox(k)->Height(), frmExam.lblqusfill(k)->Height());
    }
}

TEST_F(ExamFillTest, BoxesLeftEmptyStoreTheEmptyTextAndANewTestForgetsEverything)
{
    addFillText(1, {"a", "b"});
    addFillPicture(2, {"c"});
    addToTest({1, 2});
    open();
    // Only the second blank is typed into; the first is left untouched and must still be stored.
    typeInto(textBox(1), QStringLiteral("only the second"));
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    ASSERT_TRUE(frmExam.cmdPrev->userClick());
    EXPECT_EQ(storedTexts("FillNBlankType1", 1), (QStringList{"", "only the second"}));
    EXPECT_EQ(storedTexts("FillNBlankType2", 2), QStringList{""});
    // No blank of the text question is stored as NULL after the save; untouched blanks become "".
    EXPECT_EQ(db.scalar("SELECT count(*) FROM FillNBlankType1 WHERE AnsSel IS NULL").toInt(), 0);
    // One filled blank answers the text; boxes all left empty answer nothing.
    EXPECT_EQ(db.scalar("SELECT Attempted FROM QuestIds WHERE QId = 1").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT Attempted FROM QuestIds WHERE QId = 2").toInt(), 0);
    // Only question 2, whose single box was left empty, counts as unanswered.
    EXPECT_EQ(frmExam.CountUnansQues(), 1);

    // Unloading and opening again starts a new test: every stored answer goes back to NULL and the
    // blanks show empty.
    unloadAllWindows();
    open();
    EXPECT_EQ(storedTexts("FillNBlankType1", 1), (QStringList{"<null>", "<null>"}));
    EXPECT_EQ(storedTexts("FillNBlankType2", 2), QStringList{"<null>"});
    EXPECT_EQ(textBox(1)->Text(), "");
}

TEST_F(ExamFillTest, ShowAnsFillsInTheAnswersAndTakingThemAwayEmptiesTheBoxes)
{
    QStringList many;
    for (int k = 0; k < 20; ++k)
        many << QStringLiteral("answer %1").arg(k + 1);
    addFillText(1, many);
    addFillPicture(2, {"443", "53"});
    addToTest({1, 2});
    open();

    // Scrolled down, a press takes the panel back to the top first.
    ScrollBar* bar = frmExam.VScFillType1.operator->();
    // Twenty lines do not fit the panel, so its scroll bar is shown.
    ASSERT_TRUE(bar->Visible());
    bar->setValue(720);
    const double scrolledTop = frmExam.lblqusfill(0)->Top();
    typeInto(textBox(0), QStringLiteral("mine"));
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(frmExam.lblqusfill(0)->Top(), scrolledTop + 720);
    // While the answers are shown the button turns white and every blank holds its expected answer
    // on kGreen; a second press turns the button back to ButtonFace and empties the blanks on
    // kYellow, and the typed "mine" does not come back.
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), vbWhite);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(textBox(k)->Text(), many[k]);
        EXPECT_EQ(textBox(k)->BackColor(), kGreen);
    }
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(textBox(k)->Text(), "");
        EXPECT_EQ(textBox(k)->BackColor(), kYellow);
    }

    ASSERT_TRUE(frmExam.cmdnext->userClick());
    ASSERT_EQ(frmExam.strQuestType, "F2");
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(pictureBox(0)->Text(), "443");
    EXPECT_EQ(pictureBox(1)->Text(), "53");
    EXPECT_EQ(pictureBox(1)->BackColor(), kGreen);
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(pictureBox(0)->Text(), "");
    // On a picture the emptied boxes return to kOrange rather than to the text question's kYellow.
    EXPECT_EQ(pictureBox(0)->BackColor(), kOrange);

    // Leaving while the answer is shown: the boxes get their colour back, the shown answer is
    // what is stored.
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    ASSERT_TRUE(frmExam.cmdPrev->userClick());
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    EXPECT_EQ(storedTexts("FillNBlankType2", 2), (QStringList{"443", "53"}));
    // All 12 boxes, including the ones not used by this question, are repainted kOrange when the
    // question is left.
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(pictureBox(k)->BackColor(), kOrange);
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    // Coming back shows the stored shown answer as an ordinary typed text, on kOrange, with Show
    // Ans no longer active.
    EXPECT_EQ(pictureBox(0)->Text(), "443");
    EXPECT_EQ(pictureBox(0)->BackColor(), kOrange);
}

TEST_F(ExamFillTest, ResetEmptiesTheBoxesInATextAndOnAPictureAndTheNextSaveStoresThemEmpty)
{
    addFillText(1, {"a", "b"});
    addFillPicture(2, {"c", "d"});
    addChoice(3);
    addToTest({1, 2, 3});
    open();
    typeInto(textBox(0), QStringLiteral("typed"));
    // The green colour is set by hand so the reset can be seen to put kYellow back.
    textBox(1)->setBackColor(kGreen);

    // Answering No to the Reset prompt leaves the typed text as it was.
    msgboxscript::answer(vbNo);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    EXPECT_EQ(lastPrompt(), "Do you want to reset the answers?");
    EXPECT_EQ(lastMessage().title, "Reset");
    EXPECT_EQ(textBox(0)->Text(), "typed");

    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    for (int k = 0; k <= 1; ++k) {
        EXPECT_EQ(textBox(k)->Text(), "");
        EXPECT_EQ(textBox(k)->BackColor(), kYellow);
    }

    ASSERT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_EQ(storedTexts("FillNBlankType1", 1), (QStringList{"", ""}));
    typeInto(pictureBox(0), QStringLiteral("gone"));
    typeInto(pictureBox(1), QStringLiteral("gone too"));
    pictureBox(1)->setBackColor(kGreen);
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    // Three prompts in all: the refused reset, the accepted one on the text and this one on the
    // picture.
    EXPECT_EQ(prompts().size(), 3);
    for (int k = 0; k <= 1; ++k) {
        EXPECT_EQ(pictureBox(k)->Text(), "");
        EXPECT_EQ(pictureBox(k)->BackColor(), kOrange);
        // Reset empties and recolours the boxes but keeps them shown.
        EXPECT_TRUE(pictureBox(k)->isShowing());
    }
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_EQ(storedTexts("FillNBlankType2", 2), (QStringList{"", ""}));
}

// A candidate filling in the blanks with the keyboard: Tab goes from each blank to the next, in
// reading order, and Shift+Tab back; also when the question comes back after another one.
TEST_F(ExamFillTest, TabWalksTheBlanksInReadingOrder)
{
    // Three blanks on two lines: two on the first line and one on the second, so reading order is
    // left to right on line one, then line two.
    addQuestion(1, QStringLiteral("F1"),
                QStringLiteral("First ") + kBlank + QStringLiteral(" and ") + kBlank + QStringLiteral("\r\nThen ") + kBlank);
    for (int k = 1; k <= 3; ++k)
        db.db().Execute(QStringLiteral("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (1, ?, 'x', 1)"),
                        {k});
    addFillText(2, {"a", "b", "c", "d"});
    addToTest({1, 2});
    open();
    // One box is made per kBlank in the text, giving 3 here regardless of the number of lines.
    ASSERT_EQ(frmExam.txtfillans.Count(), 3);
    expectTabWalk({textBox(0), textBox(1), textBox(2)});
    // The blank typed into after a Tab is the next one.
    textBox(0)->SetFocus();
    QTest::keyClicks(textBox(0)->widget(), QStringLiteral("one"));
    QTest::keyClick(textBox(0)->widget(), Qt::Key_Tab);
    // The typed keys go to whatever widget holds the focus after Tab, so "two" landing in blank 1
    // shows Tab moved the focus there.
    QTest::keyClicks(frmExam.window()->focusWidget(), QStringLiteral("two"));
    EXPECT_EQ(textBox(0)->Text(), "one");
    EXPECT_EQ(textBox(1)->Text(), "two");

    ASSERT_TRUE(frmExam.cmdnext->userClick());
    ASSERT_EQ(frmExam.txtfillans.Count(), 4);
    expectTabWalk({textBox(0), textBox(1), textBox(2), textBox(3)});
    // After going back from the four-line question, the tab order of the three blanks is built
    // again and still holds.
    ASSERT_TRUE(frmExam.cmdPrev->userClick());
    ASSERT_EQ(frmExam.txtfillans.Count(), 3);
    expectTabWalk({textBox(0), textBox(1), textBox(2)});
    // Shift+Tab from the second blank stays among the blanks and does not jump to the End Exam
    // button.
    EXPECT_NE(tabFrom(textBox(1), true), frmExam.cmdEndExam->widget());
}

// Blanks of a text longer than its panel: the blank Tab reaches is scrolled into view by the
// panel's bar, and what is typed goes into the blank the candidate sees.
TEST_F(ExamFillTest, ABlankReachedWithTabIsScrolledIntoView)
{
    QStringList answers;
    for (int k = 1; k <= 30; ++k)
        answers << QStringLiteral("a%1").arg(k);
    addFillText(1, answers);
    addToTest({1});
    open();
    ScrollBar* bar = frmExam.VScFillType1.operator->();
    ASSERT_TRUE(bar->Visible());
    const double frame = frmExam.FrafillType1->Height();
    // A control counts as in view when its whole height lies between 0 and the panel's height, in
    // panel coordinates that shift as the bar scrolls.
    auto inView = [frame](const Control* c) { return c->Top() >= 0 && c->Top() + c->Height() <= frame; };
    int hidden = 0;
    // hidden is the index of the first blank not wholly in view; the assert below makes sure at
    // least one of the 30 is out of view.
    while (inView(textBox(hidden)))
        ++hidden;
    ASSERT_LT(hidden, 30);
    const double lineTop = frmExam.lblqusfill(0)->Top();

    textBox(hidden - 1)->SetFocus();
    QCoreApplication::processEvents();
    // Focusing a blank already in view leaves the bar at 0.
    ASSERT_EQ(bar->Value(), 0);  // a blank in view moves nothing
    QTest::keyClick(textBox(hidden - 1)->widget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(frmExam.window()->focusWidget(), textBox(hidden)->widget());
    EXPECT_GT(bar->Value(), 0);
    EXPECT_TRUE(inView(textBox(hidden)));
    EXPECT_DOUBLE_EQ(frmExam.lblqusfill(0)->Top(), lineTop - bar->Value());
    QTest::keyClicks(textBox(hidden)->widget(), QStringLiteral("seen"));
    EXPECT_EQ(textBox(hidden)->Text(), "seen");
    // Shift+Tab up to the first blank brings the text's top back.
    for (int k = hidden; k > 0; --k) {
        QTest::keyClick(frmExam.window()->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(frmExam.window()->focusWidget(), textBox(0)->widget());
    EXPECT_TRUE(inView(textBox(0)));
    EXPECT_DOUBLE_EQ(frmExam.lblqusfill(0)->Top(), lineTop - bar->Value());
}

TEST_F(ExamFillTest, TheReviewListClearsTheFillInPanelBeforeItJumps)
{
    addFillPicture(1, {"a", "b", "c"});
    addFillPicture(2, {"d"});
    addFillText(3, {"e", "f"});
    addFillText(4, {"g"});
    addToTest({1, 2, 3, 4});
    open();
    typeInto(pictureBox(2), QStringLiteral("third"));
    // The double click on the review list is scheduled for when the review window opens modally;
    // position is the row in the list and 2 the column clicked.
    auto jumpTo = [](int position) {
        modalscript::onNextModal([position](Form&) { frmReview.msgReview->userDblClickCell(position, 2); });
        ASSERT_TRUE(frmExam.cmdReview->userClick());
    };
    jumpTo(2);
    EXPECT_EQ(gintQId, 2);
    // The jump saved question 1 first, so its third box's text is stored with the first two empty.
    EXPECT_EQ(storedTexts("FillNBlankType2", 1), (QStringList{"", "", "third"}));
    // Question 2 has one box, and box 2 was emptied so the text typed for question 1 does not show
    // on a later question.
    EXPECT_EQ(shownPictureBoxes(), 1);
    EXPECT_EQ(pictureBox(2)->Text(), "");

    jumpTo(3);
    EXPECT_EQ(gintQId, 3);
    EXPECT_EQ(frmExam.txtfillans.Count(), 2);
    jumpTo(4);
    EXPECT_EQ(gintQId, 4);
    // Going from a two-blank text to a one-blank text cuts both arrays back to element 0.
    EXPECT_EQ(frmExam.txtfillans.indexes(), std::vector<int>{0});
    EXPECT_EQ(frmExam.lblqusfill.indexes(), std::vector<int>{0});
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('|').toStdString();
}

TEST_F(ExamFillTest, TheGradeJudgesTypedTextsWithoutRegardToCaseAndWithoutTrimming)
{
    // Matching ignores case but not spaces: "ABC" and "port 22" pass, while " abc" with its
    // leading space fails.
    addFillText(1, {"abc", "Port 22"});  // typed in other case: right
    addFillText(2, {"abc"});             // typed with a blank in front: wrong
    addFillPicture(3, {"10.1.1.1"});     // left empty: wrong
    addFillPicture(4, {"Zürich"});       // typed in capitals: right
    // Question 5 is never reached before the exam ends, so its answer stays NULL and is scored
    // wrong.
    addFillText(5, {"never seen"});      // never shown: wrong
    addToTest({1, 2, 3, 4, 5});
    open();
    typeInto(textBox(0), QStringLiteral("ABC"));
    typeInto(textBox(1), QStringLiteral("port 22"));
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    typeInto(textBox(0), QStringLiteral(" abc"));
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    typeInto(pictureBox(0), QStringLiteral("ZÜRICH"));
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdEndExam->userClick());

    ASSERT_TRUE(frmGrade.isLoaded());
    // Two of the five questions are right, which gives 40.
    EXPECT_EQ(frmGrade.mintPerObt, 40);
    const Grader::TestGrade grade = Grader::gradeTest(db.db());
    std::map<int, bool> right;
    for (const Grader::QuestionGrade& q : grade.questions)
        right[q.qid] = q.judgement.right;
    EXPECT_EQ(right, (std::map<int, bool>{{1, true}, {2, false}, {3, false}, {4, true}, {5, false}}));
    // The review of incorrect questions lists the fill-ins scored wrong.
    EXPECT_EQ(bank::rows(db, "SELECT QId FROM QuestIds WHERE Incorrect = 1 ORDER BY QId"), QStringList({"2", "3", "5"}));
}

TEST_F(ExamFillTest, TypedTextsGoThroughTheResultFileAndTheReplayExactly)
{
    addFillText(1, {kAwkward[0], kAwkward[1]});
    addFillPicture(2, {"x", "y", "z", "w"});
    addToTest({1, 2});
    open();
    typeInto(textBox(0), kAwkward[0]);
    typeInto(textBox(1), kAwkward[1]);
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    typeInto(pictureBox(0), kAwkward[2]);
    typeInto(pictureBox(1), kAwkward[3]);
    typeInto(pictureBox(2), kAwkward[4]);
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdEndExam->userClick());
    ASSERT_TRUE(frmGrade.isLoaded());

    // The result file is composed from the database and parsed back, so the check covers writing
    // and reading alike: one block per question.
    const std::vector<ResultFile::Block> blocks = ResultFile::parse(ResultFile::compose(db.db(), false));
    ASSERT_EQ(blocks.size(), 2u);
    std::map<QString, QStringList> typed;
    for (const ResultFile::Block& b : blocks)
        for (const ResultFile::Line& l : b.lines)
            if (l.key == QLatin1String("anssel"))
                typed[b.qtype] << l.value;
    EXPECT_EQ(typed["F1"], (QStringList{kAwkward[0], kAwkward[1]}));
    // The fourth picture box, never typed into, comes through as an empty text, not as a missing
    // line.
    EXPECT_EQ(typed["F2"], (QStringList{kAwkward[2], kAwkward[3], kAwkward[4], ""}));

    // The replay shows them as typed, and nothing it does is stored.
    unloadAllWindows();
    // Set before open so the window opens as the replay of a saved result.
    gblnSavedResRev = true;
    open();
    ASSERT_EQ(frmExam.strQuestType, "F1");
    EXPECT_EQ(textBox(0)->Text(), kAwkward[0]);
    EXPECT_EQ(textBox(1)->Text(), kAwkward[1]);
    // In the replay the blanks are locked against typing but stay enabled, while the question
    // labels are disabled.
    EXPECT_TRUE(textBox(0)->Locked());
    EXPECT_TRUE(textBox(0)->Enabled());
    EXPECT_FALSE(frmExam.lblqusfill(0)->Enabled());
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    ASSERT_EQ(frmExam.strQuestType, "F2");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(pictureBox(k)->Text(), kAwkward[2 + k]);
    EXPECT_TRUE(pictureBox(0)->Locked());
    EXPECT_FALSE(frmExam.lblfilltype2qus(0)->Enabled());
    ASSERT_TRUE(frmExam.cmdPrev->userClick());
    // Moving through the replay stored nothing: the saved texts, including the empty fourth box,
    // are unchanged.
    EXPECT_EQ(storedTexts("FillNBlankType1", 1), (QStringList{kAwkward[0], kAwkward[1]}));
    EXPECT_EQ(storedTexts("FillNBlankType2", 2), (QStringList{kAwkward[2], kAwkward[3], kAwkward[4], ""}));
}

}  // namespace
