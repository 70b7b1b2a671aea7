// Fill-in blanks in a text on a window of the tests' own: the lines at one pitch with a box at
// every blank, the stored texts put back in blank order, the texts stored exactly as typed, the
// read-only replay, clearing, scrolling, and the correct answers shown and reset.
#include "presenters/FillType1Presenter.h"
#include "presenters/TestHostWindow.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <vector>

using namespace rt;

namespace {

// The choice host with the F1 panel beside it, as a window that shows every type has both.
class FillTextHost : public TestHostWindow {
public:
    // The F1 controls the presenter lays out: the frame, its bar, one label per text line and one
    // box per blank. They are declared before panel because members are built in declaration
    // order, and panel takes them when it is built.
    Ctl<Frame> FrafillType1{this};
    Ctl<ScrollBar> VScFillType1{this};
    ControlArray<Label> lblqusfill{this};
    ControlArray<TextBox> txtfillans{this};

    // panel bundles the four controls, and fill works through it and the host; fill has to come
    // after panel for the same ordering reason.
    presenters::FillType1Panel panel{FrafillType1, VScFillType1, lblqusfill, txtfillans};
    presenters::FillType1Presenter fill{host, panel};

    // The display steps of one question, in the exam window's order.
    void showFill(int qid)
    {
        // The choice panel is reset and the F1 frame and bar are hidden first, so a question of
        // another type leaves them hidden. The presenter runs only when PopulateQues succeeds and
        // the loaded type is F1. RestoreFillType1Ans comes after PopulateFillType1qus because the
        // boxes it fills exist only once the layout has made them.
        frame.resetChoicePanel();
        FrafillType1->setVisible(false);
        VScFillType1->setVisible(false);
        frame.LoadFontSize();
        if (frame.PopulateQues(qid) && strQuestType == QLatin1String("F1")) {
            fill.PopulateFillType1qus();
            fill.RestoreFillType1Ans();
        }
    }

protected:
    void createControls() override
    {
        TestHostWindow::createControls();
        // The frame's design place. The bar below is its child: its left of 11880 plus its width
        // of 255 gives the frame's 12135, so it stands on the frame's right edge at the frame's
        // full 4785 height.
        auto* f = design(FrafillType1, "FrafillType1", nullptr, 0, 2160, 12135, 4785);
        f->setBorderStyle(0);
        f->setVisible(false);
        auto* bar = design(VScFillType1, "VScFillType1", f, 11880, 0, 255, 4785, true);
        // One click and one page both move the panel by the same 360.
        bar->setSmallChange(360);
        bar->setLargeChange(360);
        bar->setVisible(false);
        // Called after the frame and bar are designed; it lets the presenter add its own
        // design-time controls to this window.
        fill.designControls(*this);
    }
};

// One window is shared by every test in the file. show() shows it again each time, and the
// read-only test unloads it between its two passes.
FillTextHost frmFillText;

// Back colours the tests expect: kYellow on an open box, kGreen once ShowFillType1Ans has put in
// the correct answers.
constexpr OleColor kYellow = 0xFFFFC0;
constexpr OleColor kGreen = 0xC0FFC0;

// A blank in the question text is fifteen asterisks. On screen each one becomes the 25 spaces of
// kRoom, so "Loopback: " plus kBlank reads "Loopback: " followed by 25 spaces.
const QString kBlank = QStringLiteral("***************");
const QString kRoom = QString(25, QLatin1Char(' '));

class FillType1PresenterTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Fixes the screen metrics before each test; the position tolerance in the box test is
        // built from Screen::TwipsPerPixelX.
        Screen::setMetrics(15, 15, 800, 600);
        // Category 1, which every question added below names through CatInd.
        db.exec(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Addressing');"));
    }

    void addQuestion(int qid, const QString& text, const QString& type = QStringLiteral("F1"))
    {
        // The type defaults to F1, the only type showFill lays out; a question of another type
        // leaves the panel hidden.
        db.db().Execute(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                                       "VALUES (?, ?, ?, 1, 'NA', 'NA')"),
                        {qid, text, type});
    }
    // One visible row per expected text, numbered from 1, with nothing stored yet.
    void addBlanks(int qid, const QStringList& answers)
    {
        // AnsSrNo counts 1, 2, 3 in list order, while boxes are indexed from 0, so the answer at
        // list position k pairs with box(k).
        int n = 0;
        for (const QString& a : answers)
            db.db().Execute(QStringLiteral("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) "
                                           "VALUES (?, ?, ?, 1)"),
                            {qid, ++n, a});
    }
    void show(int qid)
    {
        // The window is shown before the layout, so the isShowing checks in the tests see a
        // visible window.
        frmFillText.Show();
        frmFillText.showFill(qid);
    }
    Label* line(int i) { return frmFillText.lblqusfill(i); }
    TextBox* box(int k) { return frmFillText.txtfillans(k); }
    // The result is null both when there is no such row and when AnsSel is NULL.
    QVariant stored(int qid, int srNo)
    {
        return db.scalar(QStringLiteral("SELECT AnsSel FROM FillNBlankType1 WHERE QID = ? AND AnsSrNo = ?"), {qid, srNo});
    }
    // What the candidate reads on a line.
    static QString shown(const Label* l) { return stripAccessKey(l->Caption()); }
};

// Two blanks sit on the first two of three lines. intFillLastLine is the index of the last line,
// 2, while intFillBlanks and intFillBoxNo both count boxes, 2. Labels 0 to 2 and boxes 0 and 1
// exist, and no more.
TEST_F(FillType1PresenterTest, LinesStandAtOnePitchWithABoxRightAfterTheWordsBeforeEachBlank)
{
    addQuestion(1, QStringLiteral("Class C mask: ") + kBlank + QStringLiteral(" by default\r\nLoopback: ") + kBlank +
                       QStringLiteral(" for tests\r\nThe end"));
    addBlanks(1, {QStringLiteral("255.255.255.0"), QStringLiteral("127.0.0.1")});
    show(1);

    EXPECT_TRUE(frmFillText.FrafillType1->Visible());
    EXPECT_EQ(frmFillText.fill.intFillLastLine, 2);
    EXPECT_EQ(frmFillText.fill.intFillBlanks, 2);
    EXPECT_EQ(frmFillText.fill.intFillBoxNo, 2);
    ASSERT_TRUE(frmFillText.lblqusfill.exists(2));
    EXPECT_FALSE(frmFillText.lblqusfill.exists(3));
    EXPECT_FALSE(frmFillText.txtfillans.exists(2));

    EXPECT_EQ(shown(line(0)), QStringLiteral("Class C mask: ") + kRoom + QStringLiteral(" by default"));
    EXPECT_EQ(shown(line(1)), QStringLiteral("Loopback: ") + kRoom + QStringLiteral(" for tests"));
    EXPECT_EQ(shown(line(2)), QStringLiteral("The end"));
    const double pitch = line(1)->Top() - line(0)->Top();
    EXPECT_GT(pitch, 0);
    EXPECT_DOUBLE_EQ(line(2)->Top() - line(1)->Top(), pitch);
    for (int i = 0; i <= 2; ++i) {
        EXPECT_TRUE(line(i)->isShowing());
        EXPECT_EQ(line(i)->Left(), line(0)->Left());
    }

    // Each box sits on its blank's line at the line's height, 1695 wide, yellow and empty, since
    // addBlanks stored no text.
    for (int k = 0; k <= 1; ++k) {
        SCOPED_TRACE(k);
        const TextBox* b = box(k);
        EXPECT_TRUE(b->isShowing());
        EXPECT_EQ(b->Top(), line(k)->Top());
        EXPECT_EQ(b->Height(), line(k)->Height());
        EXPECT_EQ(b->Width(), 1695);
        EXPECT_EQ(b->BackColor(), kYellow);
        EXPECT_EQ(b->Text(), "");
    }
    // A screen reader names each box by its number and the words before it.
    EXPECT_EQ(box(0)->widget()->accessibleName(), "Blank 1: Class C mask:");
    EXPECT_EQ(box(1)->widget()->accessibleName(), "Blank 2: Loopback:");
    // Right after the words before the blank: further right after the longer words, and well
    // inside the line, which goes on past the box by the room it keeps for it.
    EXPECT_GT(box(0)->Left(), line(0)->Left() + 300);
    EXPECT_GT(box(0)->Left(), box(1)->Left());
    EXPECT_LT(box(0)->Left(), line(0)->Left() + line(0)->Width() - 600);
    // intFillLineTop and intFillBoxTop keep each line's and each box's top as whole numbers at
    // scroll value 0. The scroll test measures the moved tops against them.
    EXPECT_EQ(frmFillText.fill.intFillLineTop,
              (std::vector<int>{(int)line(0)->Top(), (int)line(1)->Top(), (int)line(2)->Top()}));
    EXPECT_EQ(frmFillText.fill.intFillBoxTop, (std::vector<int>{(int)box(0)->Top(), (int)box(1)->Top()}));
}

// Each case is laid out as its own question with no answer rows, and is cleared before the next
// case, so every layout starts from scratch.
TEST_F(FillType1PresenterTest, TheTextIsCutIntoLinesAndBlanksAsWritten)
{
    struct Case {
        const char* what;
        QString text;
        QStringList lines;  // as the candidate reads them
        int boxes;
    };
    // The three spaces between two blanks vanish: that case reads kRoom + kRoom, just as two
    // blanks written back to back do. Spaces before a blank also go, as the last case shows, while
    // spaces after it stay. The ampersand case expects the stripped caption to read "R&D and Q&&A:
    // " exactly as written.
    const QString two = kBlank + QStringLiteral("   ") + kBlank;
    const Case cases[] = {
        {"one line", QStringLiteral("No blank at all"), {QStringLiteral("No blank at all")}, 0},
        {"a blank first", kBlank + QStringLiteral(" is the mask"), {kRoom + QStringLiteral(" is the mask")}, 1},
        {"two blanks with blanks between", two, {kRoom + kRoom}, 2},
        {"thirty asterisks", kBlank + kBlank, {kRoom + kRoom}, 2},
        {"twenty asterisks", kBlank + QStringLiteral("*****"), {kRoom + QStringLiteral("*****")}, 1},
        {"an ampersand", QStringLiteral("R&D and Q&&A: ") + kBlank, {QStringLiteral("R&D and Q&&A: ") + kRoom}, 1},
        {"a line break at the end", QStringLiteral("Port: ") + kBlank + QStringLiteral("\r\n"),
         {QStringLiteral("Port: ") + kRoom, QString()}, 1},
        {"blanks only before the end", QStringLiteral("   ") + kBlank + QStringLiteral("   "), {kRoom + QStringLiteral("   ")}, 1},
    };
    int qid = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addQuestion(++qid, c.text);
        show(qid);
        ASSERT_EQ(frmFillText.lblqusfill.Count(), (int)c.lines.size());
        for (int i = 0; i < (int)c.lines.size(); ++i) {
            EXPECT_EQ(shown(line(i)), c.lines[i]);
            EXPECT_TRUE(line(i)->isShowing());
        }
        EXPECT_EQ(frmFillText.fill.intFillBlanks, c.boxes);
        // A question without blanks still keeps box 0, hidden, so the box array never holds fewer
        // than one box.
        EXPECT_EQ(frmFillText.txtfillans.Count(), std::max(c.boxes, 1));
        for (int k = 0; k < c.boxes; ++k)
            EXPECT_TRUE(box(k)->isShowing());
        if (c.boxes == 0) {
            EXPECT_FALSE(box(0)->Visible());
        }
        // The empty last line still takes its place in the pitch.
        if (c.lines.size() == 2) {
            EXPECT_GT(line(1)->Top(), line(0)->Top());
        }
        // Clearing acts here because strQuestType is F1 after each show.
        frmFillText.fill.clearfilltype1();
    }
}

// Question 1 has three spaces between its blanks and question 2 has none; both must put the boxes
// in the same places.
TEST_F(FillType1PresenterTest, BoxesStandWhereTheirBlanksStartAndTwentyFiveBlanksApart)
{
    addQuestion(1, kBlank + QStringLiteral("   ") + kBlank);
    addQuestion(2, kBlank + kBlank);
    show(1);
    // A blank at the start of the line: the box is at the start of the line.
    EXPECT_LT(box(0)->Left() - line(0)->Left(), 2 * Screen::TwipsPerPixelX() + 1);
    // The two boxes must stand more than 600 apart, for the room of the first blank. The gap is
    // then carried over exactly to question 2.
    const double apart = box(1)->Left() - box(0)->Left();
    EXPECT_GT(apart, 600);
    const double first = box(0)->Left();
    // Cleared before reshowing, so question 2's boxes are made afresh.
    frmFillText.fill.clearfilltype1();
    show(2);
    EXPECT_EQ(box(0)->Left(), first);
    EXPECT_EQ(box(1)->Left() - box(0)->Left(), apart);
}

// AnsSel NULL and '' both come back as an empty box, and box 2 gets row 3's text. The fourth row,
// which is not visible, has no blank to go to.
TEST_F(FillType1PresenterTest, StoredTextsComeBackInBlankOrder)
{
    addQuestion(1, QStringLiteral("a ") + kBlank + QStringLiteral("\r\nb ") + kBlank + QStringLiteral("\r\nc ") + kBlank);
    // Rows stored out of order: the boxes follow the blank numbers.
    db.exec(QStringLiteral("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES "
                           "(1, 3, 'x', 1, 'Zürich & Co'), (1, 1, 'y', 1, NULL), (1, 2, 'z', 1, ''),"
                           "(1, 4, 'hidden', 0, 'not a blank');"));
    show(1);
    EXPECT_EQ(box(0)->Text(), "");
    EXPECT_EQ(box(1)->Text(), "");
    EXPECT_EQ(box(2)->Text(), QStringLiteral("Zürich & Co"));
    // Outside the read-only modes the boxes are open for typing, and three short lines need no
    // bar.
    for (int k = 0; k <= 2; ++k) {
        EXPECT_TRUE(box(k)->Enabled());
        EXPECT_FALSE(box(k)->Locked());
    }
    EXPECT_FALSE(frmFillText.VScFillType1->Visible());
}

TEST_F(FillType1PresenterTest, TypedTextsAreStoredExactly)
{
    // The texts hold a quote, a colon, a percent sign, spaces at both ends, a non-ASCII letter and
    // a null string. Every line but the last ends with a line break, so blank k sits on line k.
    const QStringList typed = {QStringLiteral("O'Brien"), QStringLiteral("10:30"), QStringLiteral("100%"),
                               QStringLiteral(" spaced "), QStringLiteral("Zürich"), QString()};
    QString text;
    for (int k = 0; k < typed.size(); ++k)
        text += QStringLiteral("Item %1: ").arg(k + 1) + kBlank + (k + 1 < typed.size() ? QStringLiteral("\r\n") : QString());
    addQuestion(1, text);
    addBlanks(1, {"a", "b", "c", "d", "e", "f"});
    // The QuestIds row starts at Attempted 0, so the save can be seen to set it to 1.
    db.exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId, Attempted) VALUES (1, 1, 0);"));
    show(1);
    for (int k = 0; k < typed.size(); ++k)
        box(k)->userType(typed[k]);
    frmFillText.fill.SaveFillType1Ans();

    // A null typed text must be stored as an empty string, not as NULL, which is what this loop
    // checks.
    for (int k = 0; k < typed.size(); ++k) {
        SCOPED_TRACE(k);
        const QVariant v = stored(1, k + 1);
        EXPECT_FALSE(v.isNull());
        EXPECT_EQ(v.toString(), typed[k].isNull() ? QStringLiteral("") : typed[k]);
    }
    // A typed text answers the question.
    EXPECT_EQ(db.scalar("SELECT Attempted FROM QuestIds WHERE QId = 1").toInt(), 1);

    // And they come back as they were typed.
    frmFillText.fill.clearfilltype1();
    show(1);
    for (int k = 0; k < typed.size(); ++k)
        EXPECT_EQ(box(k)->Text(), typed[k].isNull() ? QStringLiteral("") : typed[k]);
}

// Three back-to-back blanks, plus a row of question 2 with AnsSrNo 1. The save writes to QID 1
// only, box k to AnsSrNo k+1, and question 2's AnsSel stays NULL.
TEST_F(FillType1PresenterTest, BoxKIsWrittenAsBlankKPlusOneWhateverTheRowsNumbers)
{
    addQuestion(1, kBlank + kBlank + kBlank);
    db.exec(QStringLiteral("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES "
                           "(1, 1, 'a', 1), (1, 2, 'b', 1), (1, 3, 'c', 1), (2, 1, 'other', 1);"));
    show(1);
    box(0)->setText(QStringLiteral("one"));
    box(1)->setText(QStringLiteral("two"));
    box(2)->setText(QStringLiteral("three"));
    frmFillText.fill.SaveFillType1Ans();
    EXPECT_EQ(stored(1, 1).toString(), "one");
    EXPECT_EQ(stored(1, 2).toString(), "two");
    EXPECT_EQ(stored(1, 3).toString(), "three");
    EXPECT_TRUE(stored(2, 1).isNull());
}

TEST_F(FillType1PresenterTest, RowsAndBlanksThatDoNotPairUpStoreWhatHasAPartner)
{
    // Two blanks and one row: the second box can be typed into but goes nowhere.
    addQuestion(1, kBlank + QStringLiteral(" ") + kBlank);
    addBlanks(1, {"a"});
    // One blank and three rows: the rows beyond the box are neither shown nor written.
    addQuestion(2, QStringLiteral("only ") + kBlank);
    db.exec(QStringLiteral("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES "
                           "(2, 1, 'a', 1, 'kept'), (2, 2, 'b', 1, 'extra'), (2, 3, 'c', 1, NULL);"));
    show(1);
    EXPECT_TRUE(box(1)->isShowing());
    box(0)->setText(QStringLiteral("first"));
    box(1)->setText(QStringLiteral("second"));
    frmFillText.fill.SaveFillType1Ans();
    // The second box has no row, and no row is added for it, so question 1 still has exactly one
    // row.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM FillNBlankType1 WHERE QID = 1").toInt(), 1);
    EXPECT_EQ(stored(1, 1).toString(), "first");

    frmFillText.fill.clearfilltype1();
    show(2);
    // Only box 0 exists for the one blank, so row 1's "kept" fills it and rows 2 and 3 stay out of
    // sight.
    EXPECT_EQ(box(0)->Text(), "kept");
    box(0)->setText(QStringLiteral("changed"));
    frmFillText.fill.SaveFillType1Ans();
    // Saving and then showing the answers on a question with more rows than boxes raises no
    // prompt. Rows 2 and 3 keep their "extra" and NULL.
    frmFillText.fill.ShowFillType1Ans();
    EXPECT_EQ(stored(2, 1).toString(), "changed");
    EXPECT_EQ(stored(2, 2).toString(), "extra");
    EXPECT_TRUE(stored(2, 3).isNull());
    EXPECT_TRUE(prompts().isEmpty());
}

// Both read-only modes show the stored texts in locked boxes that take no typing, under greyed
// lines; the boxes stay enabled, for the focus to reach them.
TEST_F(FillType1PresenterTest, ASavedResultAndTheReviewAfterGradingAreShownLockedUnderGreyedLines)
{
    addQuestion(1, QStringLiteral("Port: ") + kBlank + QStringLiteral("\r\nMask: ") + kBlank);
    db.exec(QStringLiteral("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES "
                           "(1, 1, '22', 1, '22'), (1, 2, '/24', 1, NULL);"));
    // A true savedResult sets only gblnSavedResRev, and a false one sets only gblnRevAfterGrade,
    // so each read-only mode is checked on its own.
    for (bool savedResult : {true, false}) {
        SCOPED_TRACE(savedResult);
        gblnSavedResRev = savedResult;
        gblnRevAfterGrade = !savedResult;
        show(1);
        EXPECT_EQ(box(0)->Text(), "22");
        EXPECT_EQ(box(1)->Text(), "");
        for (int k = 0; k <= 1; ++k) {
            EXPECT_TRUE(box(k)->Locked());
            EXPECT_TRUE(box(k)->Enabled());
            EXPECT_FALSE(line(k)->Enabled());
        }
        // Keys typed into a locked box leave it empty.
        QTest::keyClicks(box(1)->widget(), "zz");
        EXPECT_EQ(box(1)->Text(), "");
        // Unloaded between passes, so the second pass lays the question out on a fresh load.
        unloadAllWindows();
    }
}

TEST_F(FillType1PresenterTest, ClearingRemovesTheLinesAndBoxesOfAnF1QuestionOnly)
{
    addQuestion(1, QStringLiteral("a ") + kBlank + QStringLiteral("\r\nb ") + kBlank + QStringLiteral("\r\nc"));
    addBlanks(1, {"x", "y"});
    show(1);
    box(0)->setText(QStringLiteral("typed"));

    // Another type on screen: nothing changes.
    frmFillText.strQuestType = QStringLiteral("F2");
    frmFillText.fill.clearfilltype1();
    EXPECT_EQ(frmFillText.lblqusfill.Count(), 3);
    EXPECT_EQ(frmFillText.txtfillans.Count(), 2);
    EXPECT_EQ(box(0)->Text(), "typed");

    // With the type back at F1, clearing drops every line and box except index 0, whose caption,
    // text and visibility are reset.
    frmFillText.strQuestType = QStringLiteral("F1");
    frmFillText.fill.clearfilltype1();
    EXPECT_EQ(frmFillText.lblqusfill.indexes(), std::vector<int>{0});
    EXPECT_EQ(frmFillText.txtfillans.indexes(), std::vector<int>{0});
    EXPECT_EQ(line(0)->Caption(), "");
    EXPECT_FALSE(line(0)->Visible());
    EXPECT_EQ(box(0)->Text(), "");
    EXPECT_FALSE(box(0)->Visible());

    // The next question is laid out from scratch.
    show(1);
    EXPECT_EQ(shown(line(0)), QStringLiteral("a ") + kRoom);
    EXPECT_EQ(box(0)->Text(), "");
}

TEST_F(FillType1PresenterTest, TheBarShowsOnlyWhenALineEndsBelowThePanelAndMovesEverythingByItsValue)
{
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("Line %1 ").arg(i) + (i % 10 == 0 ? kBlank : QString()) + QStringLiteral("\r\n");
    text += QStringLiteral("last");
    addQuestion(1, text);
    addBlanks(1, {"a", "b", "c"});
    show(1);

    ScrollBar* bar = frmFillText.VScFillType1.operator->();
    const Label* last = line(30);
    const double bottom = last->Top() + last->Height();
    ASSERT_GT(bottom, frmFillText.FrafillType1->Height());
    EXPECT_TRUE(bar->Visible());
    // The bar's Max is the lowest line's bottom passed through wholeTwips.
    EXPECT_EQ(bar->Max(), presenters::wholeTwips(bottom));

    std::vector<double> lefts;
    for (int k = 0; k <= 2; ++k)
        lefts.push_back(box(k)->Left());
    // At value 720, every line and box top is its stored top less 720, the lefts stay put, and
    // each box stays on its line.
    bar->setValue(720);
    for (int i = 0; i <= 30; ++i)
        EXPECT_EQ(line(i)->Top(), frmFillText.fill.intFillLineTop[i] - 720);
    for (int k = 0; k <= 2; ++k) {
        EXPECT_EQ(box(k)->Top(), frmFillText.fill.intFillBoxTop[k] - 720);
        EXPECT_EQ(box(k)->Left(), lefts[k]);
        EXPECT_EQ(box(k)->Top(), line(k * 10)->Top());
    }
    // Back at 0, the tops return to the stored ones.
    bar->setValue(0);
    EXPECT_EQ(line(30)->Top(), frmFillText.fill.intFillLineTop[30]);

    // With another type on screen the bar moves nothing.
    frmFillText.strQuestType = QStringLiteral("S");
    bar->setValue(720);
    EXPECT_EQ(line(30)->Top(), frmFillText.fill.intFillLineTop[30]);
    EXPECT_EQ(box(2)->Top(), frmFillText.fill.intFillBoxTop[2]);
}

// The panel is set to exactly the lowest line's bottom, and then to one less. The bar is hidden
// first, so only SetFillType1Scroll decides. Equal needs no bar; one short needs it, with Max
// again the bottom through wholeTwips.
TEST_F(FillType1PresenterTest, ALowestLineEndingExactlyAtThePanelsBottomNeedsNoBar)
{
    addQuestion(1, QStringLiteral("one\r\ntwo"));
    show(1);
    ScrollBar* bar = frmFillText.VScFillType1.operator->();
    const double bottom = line(1)->Top() + line(1)->Height();
    frmFillText.FrafillType1->setHeight(bottom);
    bar->setVisible(false);
    frmFillText.fill.SetFillType1Scroll();
    EXPECT_FALSE(bar->Visible());
    frmFillText.FrafillType1->setHeight(bottom - 1);
    frmFillText.fill.SetFillType1Scroll();
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(bar->Max(), presenters::wholeTwips(bottom));
}

// Rows are stored as 2 then 1, and box 1 holds typed text. ShowFillType1Ans writes each expected
// text by AnsSrNo over what was typed and turns the boxes green. ResetF1Ans empties them and makes
// them yellow again.
TEST_F(FillType1PresenterTest, ShowAnsFillsTheExpectedTextsAndResetEmptiesTheBoxes)
{
    addQuestion(1, QStringLiteral("HTTPS ") + kBlank + QStringLiteral("\r\nDNS ") + kBlank);
    db.exec(QStringLiteral("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES "
                           "(1, 2, '53', 1), (1, 1, '443', 1);"));
    show(1);
    box(1)->setText(QStringLiteral("mine"));
    frmFillText.fill.ShowFillType1Ans();
    EXPECT_EQ(box(0)->Text(), "443");
    EXPECT_EQ(box(1)->Text(), "53");
    EXPECT_EQ(box(0)->BackColor(), kGreen);
    EXPECT_EQ(box(1)->BackColor(), kGreen);
    frmFillText.fill.ResetF1Ans();
    for (int k = 0; k <= 1; ++k) {
        EXPECT_EQ(box(k)->Text(), "");
        EXPECT_EQ(box(k)->BackColor(), kYellow);
    }
}

}  // namespace
