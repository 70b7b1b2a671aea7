// Drag and drop onto a picture, in the exam window: the picture found by its stored path, the
// targets where the bank's coordinates put them, the options in their grid in the drawn order,
// dropping with a scripted pointer, the save and the restore, a missing picture, the read-only
// replay, Show Ans, scrolling, and the grade of what was stored.
#include "exam/frmExam.h"
#include "exam/frmReview.h"
#include "presenters/DragFixture.h"
#include "presenters/DragType1Presenter.h"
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

#include <QDir>
#include <QFile>
#include <functional>
#include <QImage>
#include <set>

using namespace rt;

namespace {

// A target's rectangle, in the order stackQuestion binds it into a Coordinates row: top, left,
// height, width.
struct Place {
    double top, left, height, width;
};
// Three targets at one left, 600 apart, all inside the picture's 4500 by 2250 area.
const std::vector<Place> kTargets = {{300, 2400, 360, 1500}, {900, 2400, 360, 1500}, {1500, 2400, 360, 1500}};
// Option texts by row number. The first three are the correct texts for targets 0 to 2; Bits and
// Socket belong to no target.
const QStringList kTexts{"Segment", "Packet", "Frame", "Bits", "Socket"};

// Binds the shared fixture to the picture type, with lblsetans as the targets and lblansoption as
// the options.
class DragType1PresenterTest : public DragPresenterTest {
protected:
    void SetUp() override
    {
        DragPresenterTest::SetUp();
        QDir(db.dir()).mkdir(QStringLiteral("pictures"));
        QImage picture(300, 150, QImage::Format_RGB32);
        picture.fill(QColor(200, 220, 240));
        // The picture is written in lower case with a forward slash. stackQuestion names it
        // Pictures\Dt1.png, so loading it depends on the lookup ignoring case and separator.
        ASSERT_TRUE(picture.save(db.dir() + QStringLiteral("/pictures/dt1.png")));
        db.exec(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Fundamentals');"));
    }

    // Three targets on a picture written in another case with the other separator; five
    // options, the last two belonging to no target.
    void stackQuestion(int qid = 21, const QString& path = QStringLiteral("Pictures\\Dt1.png"),
                       const std::vector<Place>& targets = kTargets)
    {
        // The question text holds an ampersand, checked in the first test after the access-key
        // marking is stripped.
        db.db().Execute(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                                       "VALUES (?, 'Drag each unit & name to its layer.', 'DT1', 1, 'NA', 'NA')"),
                        {qid});
        // The stored path is taken relative to the folder. Absolute paths and paths that climb out
        // are refused, as PathsThatLeaveTheFolderNameNoPicture shows.
        db.db().Execute(QStringLiteral("INSERT INTO Type1ImagePath (QID, ImgPathType1) VALUES (?, ?)"), {qid, path});
        // The visible picture-box row gives the picture its size, 2250 high and 4500 wide. Its top
        // is placed under the question rather than taken from this row.
        db.db().Execute(QStringLiteral("INSERT INTO coordinates VALUES (?, 'PictureBox', 1, 960, 1080, 2250, 4500)"), {qid});
        // A Label row with visibility 0 yields no target, so only the three visible rows after it
        // show.
        db.db().Execute(QStringLiteral("INSERT INTO coordinates VALUES (?, 'Label', 0, 0, 0, 300, 300)"), {qid});
        for (const Place& t : targets)
            db.db().Execute(QStringLiteral("INSERT INTO coordinates VALUES (?, 'Label', 1, ?, ?, ?, ?)"),
                            {qid, t.top, t.left, t.height, t.width});
        // Rows 1 to 3 name themselves as correct (Dispcoranssrno 1 to 3), and rows 4 and 5 have 0.
        for (int i = 0; i < kTexts.size(); ++i)
            db.db().Execute(QStringLiteral("INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, "
                                           "Dispcoranssrno, AnsRnd, AnsSel) VALUES (?, ?, ?, 1, ?, 0, 0)"),
                            {qid, i + 1, kTexts[i], i < 3 ? i + 1 : 0});
    }

    Label* target(int k) override { return frmExam.lblsetans(k); }
    Label* option(const QString& text) override { return offering(frmExam.lblansoption, text); }
    QStringList shownOptions() { return shown(frmExam.lblansoption); }
    // Counts the visible labels among the twelve targets, since a hidden target can still hold a
    // caption.
    int shownTargets()
    {
        int n = 0;
        for (int i = 0; i < 12; ++i)
            n += frmExam.lblsetans(i)->Visible() ? 1 : 0;
        return n;
    }
};

TEST_F(DragType1PresenterTest, ThePictureAndItsTargetsStandWhereTheBankPutsThem)
{
    stackQuestion();
    addToTest({21});
    open();

    ASSERT_EQ(frmExam.strQuestType, "DT1");
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
    EXPECT_TRUE(frmExam.FraDragType1qus->isShowing());
    EXPECT_TRUE(frmExam.FraDragType1Ans->isShowing());
    Label* question = frmExam.lbldragtype1qus(0);
    EXPECT_EQ(stripAccessKey(question->Caption()), "Drag each unit & name to its layer.");
    // The question label is the frame's width less 1860, as the text type's lines are.
    EXPECT_EQ(question->Width(), frmExam.FraDragType1qus->Width() - 1860);

    PictureBox* picture = frmExam.PicDragType1.operator->();
    EXPECT_EQ(picture->Picture().size(), QSize(300, 150));
    EXPECT_EQ(picture->Width(), 4500);
    EXPECT_EQ(picture->Height(), 2250);
    // The picture is placed 100 below the question's bottom.
    EXPECT_EQ(picture->Top(), question->Top() + question->Height() + 100);

    EXPECT_EQ(shownTargets(), 3);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        Label* t = target(k);
        // The targets are children of the picture box, so their coordinates are relative to it and
        // they move with it.
        EXPECT_EQ(t->Container(), picture);
        EXPECT_TRUE(t->isShowing());
        EXPECT_EQ(t->Caption(), "PlaceHolder");
        EXPECT_EQ(t->BackColor(), presenters::kPictureTargetColour);
        EXPECT_EQ(t->Top(), kTargets[(size_t)k].top);
        EXPECT_EQ(t->Left(), kTargets[(size_t)k].left);
        EXPECT_EQ(t->Height(), kTargets[(size_t)k].height);
        EXPECT_EQ(t->Width(), kTargets[(size_t)k].width);
    }
    EXPECT_FALSE(frmExam.VscDragType1->Visible());
}

TEST_F(DragType1PresenterTest, TheOptionsFillTheGridInTheDrawnOrder)
{
    stackQuestion();
    addToTest({21});
    open();

    const std::vector<int> order = column("SELECT AnsRnd FROM DragDropType1 WHERE QID = 21 ORDER BY AnsSrNo");
    EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{1, 2, 3, 4, 5}));
    QStringList expected;
    for (int n : order)
        expected << "  " + kTexts[n - 1] + "  ";
    EXPECT_EQ(shownOptions(), expected);
    // There are four columns at these lefts and rows 480 apart. Option k goes to column k mod 4
    // and row k div 4, so option 4 starts the second row at left 840, top 720.
    const double lefts[] = {840, 3480, 5760, 8400}, tops[] = {240, 720, 1200};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        Label* o = frmExam.lblansoption(k);
        EXPECT_EQ(o->Left(), lefts[k % 4]);
        EXPECT_EQ(o->Top(), tops[k / 4]);
        EXPECT_EQ(o->Tag(), QString::number(order[(size_t)k]));
        EXPECT_EQ(o->BackColor(), presenters::kPictureOptionColour);
    }
    // Shown again without a save, in the same order.
    frmExam.clearDragtype1();
    // Shown again after clearDragtype1, the stored AnsRnd is read instead of drawing a new order.
    frmExam.DispQuestNOpts(21);
    EXPECT_EQ(shownOptions(), expected);
}

TEST_F(DragType1PresenterTest, DroppedOptionsAreSavedAndComeBackOnTheirTargets)
{
    stackQuestion();
    choiceQuestion(30);
    addToTest({21, 30});
    open();

    Label* frame = option("Frame");
    pointer::press(*frame, 60, 60);
    pointer::moveTo(*frame, 150, 60);
    // Hovering over target 2 paints it the option colour, and moving over the bare picture
    // restores the target colour.
    pointer::moveTo(*target(2), 100, 100);
    EXPECT_EQ(target(2)->BackColor(), presenters::kPictureOptionColour);
    pointer::moveTo(*frmExam.PicDragType1, 100, 100);
    EXPECT_EQ(target(2)->BackColor(), presenters::kPictureTargetColour);
    pointer::moveTo(*target(2), 100, 100);
    pointer::release();
    EXPECT_EQ(target(2)->Caption(), "Frame");
    // Frame is row 3, so its tag is 3.
    EXPECT_EQ(target(2)->Tag(), "3");
    EXPECT_EQ(target(2)->BackColor(), presenters::kPictureTargetColour);
    drop("Socket", 0);
    EXPECT_EQ(target(0)->Caption(), "Socket");

    frmExam.cmdnext->userClick();
    // Row k+1 stores what target k held: row 1 stores 5 for Socket, and row 3 stores 3 for Frame.
    // Rows 4 and 5 have no target and store 0.
    EXPECT_EQ(column("SELECT AnsSel FROM DragDropType1 WHERE QID = 21 ORDER BY AnsSrNo"),
              (std::vector<int>{5, 0, 3, 0, 0}));
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 21"), 1);
    // The save also clears the drawn order, as it does for the text type.
    EXPECT_EQ(count("SELECT count(*) FROM DragDropType1 WHERE AnsRnd <> 0"), 0);

    frmExam.cmdPrev->userClick();
    ASSERT_EQ(frmExam.strQuestType, "DT1");
    EXPECT_EQ(target(0)->Caption(), "Socket");
    EXPECT_EQ(target(0)->Tag(), "5");
    EXPECT_EQ(target(1)->Caption(), "PlaceHolder");
    EXPECT_EQ(target(2)->Caption(), "Frame");
}

// Reset takes the dropped options off the targets as taking a shown answer away does, and the
// next save stores the empty targets.
TEST_F(DragType1PresenterTest, ResetEmptiesTheTargetsAndTheNextSaveStoresThemEmpty)
{
    stackQuestion();
    choiceQuestion(30);
    addToTest({21, 30});
    open();
    drop("Frame", 2);
    drop("Socket", 0);
    // Target 1 is painted the correct colour, as a shown answer leaves it, to check that Reset
    // restores the target colour as well.
    target(1)->setBackColor(presenters::kCorrectColour);

    msgboxscript::answer(vbNo);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    EXPECT_EQ(lastPrompt(), "Do you want to reset the answers?");
    EXPECT_EQ(target(2)->Caption(), "Frame");

    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(target(k)->Caption(), "PlaceHolder");
        EXPECT_EQ(target(k)->BackColor(), presenters::kPictureTargetColour);
        EXPECT_TRUE(target(k)->isShowing());
    }
    // Reset touches only the targets; all five options are still offered.
    EXPECT_EQ(shownOptions().size(), kTexts.size());

    frmExam.cmdnext->userClick();
    EXPECT_EQ(column("SELECT AnsSel FROM DragDropType1 WHERE QID = 21 ORDER BY AnsSrNo"),
              (std::vector<int>{0, 0, 0, 0, 0}));
    frmExam.cmdPrev->userClick();
    ASSERT_EQ(frmExam.strQuestType, "DT1");
    EXPECT_EQ(target(2)->Caption(), "PlaceHolder");
}

TEST_F(DragType1PresenterTest, TheSaveStoresEveryRowByItsTarget)
{
    // The question shown before left captions on targets 3 and 4, which this one does not place.
    stackQuestion(20, QStringLiteral("pictures/dt1.png"),
                  {{100, 100, 300, 900}, {500, 100, 300, 900}, {900, 100, 300, 900}, {1300, 100, 300, 900},
                   {1700, 100, 300, 900}});
    // Question 20 has five targets and question 21 has three. Drops on targets 3 and 4 of question
    // 20 leave captions that question 21 does not place.
    stackQuestion(21);
    choiceQuestion(30);
    addToTest({20, 21, 30});
    open();
    drop("Bits", 3);
    drop("Socket", 4);
    frmExam.cmdnext->userClick();
    ASSERT_EQ(gintQId, 21);
    // Target 3 still holds Bits but is hidden on question 21.
    EXPECT_EQ(target(3)->Caption(), "Bits");
    EXPECT_FALSE(target(3)->Visible());

    // Nothing placed: every row 0 and the question not attempted.
    frmExam.cmdnext->userClick();
    // Rows 4 and 5 line up with targets 3 and 4, yet they store 0: captions on targets the
    // question does not place are not saved.
    EXPECT_EQ(column("SELECT AnsSel FROM DragDropType1 WHERE QID = 21 ORDER BY AnsSrNo"),
              (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 21"), 0);

    // Its own text on target 0, another option on target 1, nothing on target 2.
    frmExam.cmdPrev->userClick();
    drop("Segment", 0);
    drop("Frame", 1);
    frmExam.cmdnext->userClick();
    // Segment, row 1, on target 0 stores 1 in row 1, and Frame, row 3, on target 1 stores 3 in row
    // 2.
    EXPECT_EQ(column("SELECT AnsSel FROM DragDropType1 WHERE QID = 21 ORDER BY AnsSrNo"),
              (std::vector<int>{1, 3, 0, 0, 0}));
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 21"), 1);
}

TEST_F(DragType1PresenterTest, AMissingPictureIsReportedAndOffersNothing)
{
    stackQuestion(20);
    stackQuestion(21, QStringLiteral("Pictures\\Missing.png"));
    addToTest({20, 21});
    open();
    // Question 20's picture loads first, so the check after Next shows that the old picture is
    // cleared rather than left in place.
    ASSERT_FALSE(frmExam.PicDragType1->Picture().isNull());
    frmExam.cmdnext->userClick();

    ASSERT_EQ(gintQId, 21);
    // Error 53 with the path as stored, shown once in an OK-only box titled with the application's
    // title.
    EXPECT_EQ(prompts(), QStringList{"53-File not found: Pictures\\Missing.png"});
    EXPECT_EQ(lastMessage().title, AppTitle());
    EXPECT_EQ(lastMessage().buttons, (int)vbOKOnly);
    // The question and the frames show; no picture (not the last one), no target, no option.
    EXPECT_TRUE(frmExam.lbldragtype1qus(0)->isShowing());
    EXPECT_TRUE(frmExam.FraDragType1Ans->isShowing());
    EXPECT_TRUE(frmExam.PicDragType1->Picture().isNull());
    EXPECT_EQ(shownTargets(), 0);
    EXPECT_EQ(shownOptions(), QStringList{});
    // Leaving it stores nothing on any row and does not mark it attempted.
    frmExam.cmdPrev->userClick();
    // Leaving a question with no targets saves no selection and leaves it not attempted.
    EXPECT_EQ(count("SELECT count(*) FROM DragDropType1 WHERE QID = 21 AND AnsSel <> 0"), 0);
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 21"), 0);
}

TEST_F(DragType1PresenterTest, PathsThatLeaveTheFolderNameNoPicture)
{
    QDir(db.dir()).mkpath(QStringLiteral("outside"));
    // A parent step with backslashes, a path that climbs out after entering pictures, an absolute
    // path to the real picture and a drive path are all refused. Each is reported as error 53 with
    // the path as written.
    const std::vector<QString> paths = {QStringLiteral("..\\dt1.png"), QStringLiteral("pictures/../../dt1.png"),
                                        db.dir() + QStringLiteral("/pictures/dt1.png"), QStringLiteral("C:\\pictures\\dt1.png"),
                                        QString()};
    int qid = 40;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        ++qid;
        stackQuestion(qid, path);
        db.exec(QStringLiteral("DELETE FROM QuestIds;"));
        addToTest({qid});
        msgboxscript::clearShown();
        open();
        EXPECT_EQ(prompts(), QStringList{"53-File not found: " + path});
        EXPECT_EQ(shownTargets(), 0);
        unloadAllWindows();
    }
}

TEST_F(DragType1PresenterTest, ADamagedBankIsReportedByWhatIsWrongWithWhichQuestion)
{
    // A file of the picture's name that holds no picture.
    {
        // The file exists under the picture's name but holds text, so it is found but cannot be
        // shown as a picture.
        QFile bad(db.dir() + "/pictures/broken.png");
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
    }
    struct Case {
        const char* what;
        std::function<void(int)> damage;
        QString message;
    };
    // Each case spoils one part of a new question and expects exactly one message, led by an error
    // number and naming the question by its id.
    const Case cases[] = {
        {"picture that is no picture", [&](int q) { db.db().Execute("UPDATE Type1ImagePath SET ImgPathType1 = 'pictures/broken.png' WHERE QID = ?", {q}); },
         "481-The picture of question %1, \"pictures/broken.png\", is no picture that can be shown."},
        {"no picture row", [&](int q) { db.db().Execute("DELETE FROM Type1ImagePath WHERE QID = ?", {q}); },
         "3021-Question %1 names no picture: it has no Type1ImagePath row."},
        {"no picture box row", [&](int q) { db.db().Execute("DELETE FROM coordinates WHERE QID = ? AND CtlType = 'PictureBox'", {q}); },
         "3021-Question %1 gives its picture no size: it has no visible PictureBox row in Coordinates."},
        {"no option rows", [&](int q) { db.db().Execute("DELETE FROM DragDropType1 WHERE QID = ?", {q}); },
         "3021-Question %1 has no options: it has no visible DragDropType1 row."},
        {"thirteen different options",
         [&](int q) {
             for (int i = 0; i < 13; ++i)
                 db.db().Execute("INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) "
                                 "VALUES (?, ?, ?, 1, 0, 0, 0)",
                                 {q, 100 + i, QStringLiteral("extra %1").arg(i)});
             // AnsSrNo is renumbered from rowid, so the thirteen added rows and the five existing
             // ones all have distinct numbers, eighteen different options in all.
             db.db().Execute("UPDATE DragDropType1 SET AnsSrNo = rowid WHERE QID = ?", {q});
         },
         "340-Question %1 has more than twelve different options; only twelve can be shown."},
    };
    int qid = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++qid;
        stackQuestion(qid, QStringLiteral("pictures/dt1.png"));
        c.damage(qid);
        db.exec(QStringLiteral("DELETE FROM QuestIds;"));
        addToTest({qid});
        msgboxscript::clearShown();
        open();
        // The message is checked with this case's question id filled in.
        EXPECT_EQ(prompts(), QStringList{c.message.arg(qid)});
        // Whatever is damaged, the question text still shows.
        EXPECT_TRUE(frmExam.lbldragtype1qus(0)->isShowing());
        unloadAllWindows();
    }
}

TEST_F(DragType1PresenterTest, ContentBeyondTheTwelveTargetsIsReportedAndTheWindowGoesOn)
{
    std::vector<Place> thirteen;
    // Thirteen targets 150 apart, one more than the twelve target labels.
    for (int i = 0; i < 13; ++i)
        thirteen.push_back({100.0 + 150 * i, 100, 150, 600});
    stackQuestion(21, QStringLiteral("pictures/dt1.png"), thirteen);
    choiceQuestion(30);
    addToTest({21, 30});
    open();
    EXPECT_EQ(prompts(), QStringList{"340-Question 21 has more than twelve drop targets; only twelve can be shown."});
    // The first twelve targets show, and after the message Next still moves on to the choice
    // question.
    EXPECT_EQ(shownTargets(), 12);
    frmExam.cmdnext->userClick();
    EXPECT_EQ(frmExam.strQuestType, "S");
}

TEST_F(DragType1PresenterTest, AReplayedResultShowsTheAnswerAndTakesNoDrop)
{
    stackQuestion();
    addToTest({21});
    // With AnsRnd equal to AnsSrNo the options keep row order. Row 2 stores 2 and row 3 stores 4,
    // so targets 1 and 2 show Packet and Bits.
    db.exec(QStringLiteral("UPDATE DragDropType1 SET AnsRnd = AnsSrNo WHERE QID = 21;"
                           "UPDATE DragDropType1 SET AnsSel = 2 WHERE QID = 21 AND AnsSrNo = 2;"
                           "UPDATE DragDropType1 SET AnsSel = 4 WHERE QID = 21 AND AnsSrNo = 3;"));
    gblnSavedResRev = true;
    open();

    EXPECT_EQ(target(0)->Caption(), "PlaceHolder");
    EXPECT_EQ(target(1)->Caption(), "Packet");
    EXPECT_EQ(target(2)->Caption(), "Bits");
    EXPECT_EQ(shownOptions(), (QStringList{"  Segment  ", "  Packet  ", "  Frame  ", "  Bits  ", "  Socket  "}));
    // The panels are read, not answered: their bars still scroll them.
    EXPECT_TRUE(frmExam.FraDragType1qus->Enabled());
    EXPECT_TRUE(frmExam.VscDragType1->Enabled());
    EXPECT_FALSE(frmExam.PicDragType1->Enabled());
    EXPECT_FALSE(frmExam.lbldragtype1qus(0)->Enabled());
    // All twelve targets and all twelve options are disabled, not only those in use.
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(target(i)->Enabled());
        EXPECT_FALSE(frmExam.lblansoption(i)->Enabled());
    }
    drop("Segment", 0);
    EXPECT_FALSE(DragManager::dragging());
    EXPECT_EQ(target(0)->Caption(), "PlaceHolder");
}

TEST_F(DragType1PresenterTest, ShowAnsPutsTheCorrectTextsOnTheTargets)
{
    stackQuestion();
    choiceQuestion(30);
    addToTest({21, 30});
    open();

    frmExam.cmdShowAns->userClick();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(target(k)->Caption(), kTexts[k]);
        EXPECT_EQ(target(k)->BackColor(), presenters::kCorrectColour);
    }
    frmExam.cmdShowAns->userClick();
    // Taking the answers away empties all twelve targets in the target colour.
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(target(k)->Caption(), "PlaceHolder");
        EXPECT_EQ(target(k)->BackColor(), presenters::kPictureTargetColour);
    }
    // Moving on while it is shown: the targets get their colour back and keep the texts, which
    // are stored as the answer.
    frmExam.cmdShowAns->userClick();
    frmExam.cmdnext->userClick();
    // Leaving with answers shown turns the button back to ButtonFace.
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(target(k)->Caption(), kTexts[k]);
        EXPECT_EQ(target(k)->BackColor(), presenters::kPictureTargetColour);
    }
    // The texts on targets 0 to 2 are rows 1 to 3, so each of those rows stores its own number.
    EXPECT_EQ(column("SELECT AnsSel FROM DragDropType1 WHERE QID = 21 ORDER BY AnsSrNo"),
              (std::vector<int>{1, 2, 3, 0, 0}));
}

TEST_F(DragType1PresenterTest, APictureBelowTheFrameScrollsWithTheQuestion)
{
    stackQuestion();
    // A picture 6000 high no longer fits the frame, so the bar appears.
    db.exec(QStringLiteral("UPDATE coordinates SET CtlHeight = 6000 WHERE Qid = 21 AND CtlType = 'PictureBox';"));
    addToTest({21});
    open();

    PictureBox* picture = frmExam.PicDragType1.operator->();
    ASSERT_TRUE(frmExam.VscDragType1->Visible());
    // The bar's maximum is the picture's bottom.
    EXPECT_EQ(frmExam.VscDragType1->Max(), (int)(picture->Top() + picture->Height()));
    Label* question = frmExam.lbldragtype1qus(0);
    const double questionTop = question->Top(), pictureTop = picture->Top();
    // Moving the bar to 1000 moves the question and the picture up by 1000 together.
    frmExam.VscDragType1->setValue(1000);
    EXPECT_EQ(question->Top(), questionTop - 1000);
    EXPECT_EQ(picture->Top(), pictureTop - 1000);
    // The targets go with the picture; the options stay.
    EXPECT_EQ(target(0)->Top(), kTargets[0].top);
    EXPECT_EQ(frmExam.lblansoption(0)->Top(), 240);
    frmExam.VscDragType1->setValue(0);
    EXPECT_EQ(question->Top(), questionTop);
    EXPECT_EQ(picture->Top(), pictureTop);
}

TEST_F(DragType1PresenterTest, TheReviewListHidesTargetsAndOptionsBeforeItShowsAnotherQuestion)
{
    stackQuestion();
    choiceQuestion(30);
    addToTest({21, 30});
    open();
    // Cell (2, 2) of the review list picks the choice question 30.
    modalscript::onNextModal([](Form&) { ASSERT_TRUE(frmReview.msgReview->userDblClickCell(2, 2)); });
    frmReview.Load();
    frmReview.Show(vbModal);

    EXPECT_EQ(gintQId, 30);
    EXPECT_EQ(shownTargets(), 0);
    EXPECT_EQ(shownOptions(), QStringList{});
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(DragType1PresenterTest, GradingJudgesWhatTheTargetsHeld)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> drops;
        int incorrect;
        int percent;
    };
    // "wrong" places Bits on target 2 while the first two are right. One wrong target makes the
    // only question incorrect, so the score is 0.
    const std::vector<Case> cases = {
        {"right", {{"Segment", 0}, {"Packet", 1}, {"Frame", 2}}, 0, 100},
        {"wrong", {{"Segment", 0}, {"Packet", 1}, {"Bits", 2}}, 1, 0},
        {"empty", {}, 1, 0},
    };
    stackQuestion();
    addToTest({21});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (const auto& [text, k] : c.drops)
            drop(QString::fromLatin1(text), k);
        msgboxscript::answer(vbYes);
        frmExam.cmdEndExam_Click();
        ASSERT_TRUE(frmGrade.isLoaded());
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 21"), c.incorrect);
        EXPECT_EQ(frmGrade.mintPerObt, c.percent);
        unloadAllWindows();
    }
}

}  // namespace
