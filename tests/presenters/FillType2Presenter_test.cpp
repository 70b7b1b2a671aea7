// Fill-in boxes on a picture on a window of the tests' own: the header, the picture and the
// boxes at their coordinates, the failures reported in a message box, the stored texts put back
// in box order and stored exactly as typed, the read-only replay, clearing, scrolling, and the
// correct answers shown and taken away.
#include "presenters/FillType2Presenter.h"
#include "presenters/TestHostWindow.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <vector>

using namespace rt;

namespace {

// The choice host with the F2 panel beside it, as a window that shows every type has both.
class FillPictureHost : public TestHostWindow {
public:
    // The F2 controls: the frame, its bar, the header labels, the picture box and the boxes placed
    // on it. They are declared before panel, which takes them when it is built, since members are
    // built in declaration order.
    Ctl<Frame> FraFillType2{this};
    Ctl<ScrollBar> VScFillType2{this};
    ControlArray<Label> lblfilltype2qus{this};
    Ctl<PictureBox> Picfilltype2{this};
    ControlArray<TextBox> txtfilltype2{this};

    presenters::FillType2Panel panel{FraFillType2, VScFillType2, lblfilltype2qus, Picfilltype2, txtfilltype2};
    presenters::FillType2Presenter fill{host, panel};

    // The display steps of one question, in the exam window's order.
    void showFill(int qid)
    {
        // As in the exam window: reset, hide the frame and bar, load the fonts, then run
        // DispFillType2 and RestoreFillType2Ans only for a loaded F2 question. Restore runs second
        // so that it fills the boxes the display has placed.
        frame.resetChoicePanel();
        FraFillType2->setVisible(false);
        VScFillType2->setVisible(false);
        frame.LoadFontSize();
        if (frame.PopulateQues(qid) && strQuestType == QLatin1String("F2")) {
            fill.DispFillType2();
            fill.RestoreFillType2Ans();
        }
    }

protected:
    void createControls() override
    {
        TestHostWindow::createControls();
        auto* f = design(FraFillType2, "FraFillType2", nullptr, 0, 2160, 12135, 4785);
        f->setBorderStyle(0);
        f->setVisible(false);
        // The same design as the F1 panel: a borderless, hidden frame with its bar on the right
        // edge, where 11880 plus 255 makes the frame's 12135.
        auto* bar = design(VScFillType2, "VScFillType2", f, 11880, 0, 255, 4785, true);
        bar->setSmallChange(360);
        bar->setLargeChange(360);
        bar->setVisible(false);
        fill.designControls(*this);
    }
};

// One window for every test in the file, shown again by each show().
FillPictureHost frmFillPicture;

// kOrange is expected on an open box, and kGreen while the correct answers are shown.
constexpr OleColor kOrange = 0xC0E0FF;
constexpr OleColor kGreen = 0xC0FFC0;

// One box's place, in the order addLayout writes CtlTop, CtlLeft, CtlHeight and CtlWidth.
struct Box {
    double top, left, height, width;
};

class FillType2PresenterTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Screen::setMetrics(15, 15, 800, 600);
        db.exec(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Addressing');"));
        // A 400 by 200 picture is saved in a pictures folder under the database folder. Questions
        // name it by a path relative to that folder, and the outside-folder case builds its path
        // the same way.
        QDir(db.dir()).mkdir(QStringLiteral("pictures"));
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(db.dir() + QStringLiteral("/pictures/f2_ports.png")));
    }

    void addQuestion(int qid, const QString& text, const QString& picture = QStringLiteral("pictures/f2_ports.png"))
    {
        db.db().Execute(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                                       "VALUES (?, ?, 'F2', 1, 'NA', 'NA')"),
                        {qid, text});
        // A null picture path writes no Type1ImagePath row; that is the "no picture row" case
        // below.
        if (!picture.isNull())
            db.db().Execute(QStringLiteral("INSERT INTO Type1ImagePath (QID, ImgPathType1) VALUES (?, ?)"), {qid, picture});
    }
    // The picture box's size and one box row per place, and one answer row per box.
    void addLayout(int qid, const std::vector<Box>& boxes, double width = 6000, double height = 3000)
    {
        // The PictureBox row sizes the picture box, at top and left 0. Each Box adds a TextBox row
        // and an answer row numbered from 1, so box k expects "answer k+1". The size defaults to
        // 6000 wide by 3000 high.
        db.db().Execute(QStringLiteral("INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, "
                                       "CtlWidth) VALUES (?, 'PictureBox', 1, 0, 0, ?, ?)"),
                        {qid, height, width});
        int n = 0;
        for (const Box& b : boxes) {
            db.db().Execute(QStringLiteral("INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, "
                                           "CtlHeight, CtlWidth) VALUES (?, 'TextBox', 1, ?, ?, ?, ?)"),
                            {qid, b.top, b.left, b.height, b.width});
            db.db().Execute(QStringLiteral("INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) "
                                           "VALUES (?, ?, ?, 1)"),
                            {qid, ++n, QStringLiteral("answer %1").arg(n)});
        }
    }
    void show(int qid)
    {
        frmFillPicture.Show();
        frmFillPicture.showFill(qid);
    }
    // Boxes are indexed from 0 while AnsSrNo starts at 1; the header is label 0.
    TextBox* box(int k) { return frmFillPicture.txtfilltype2(k); }
    Label* header() { return frmFillPicture.lblfilltype2qus(0); }
    PictureBox* picture() { return frmFillPicture.Picfilltype2.operator->(); }
    // The result is null both for a missing row and for a NULL AnsSel.
    QVariant stored(int qid, int srNo)
    {
        return db.scalar(QStringLiteral("SELECT AnsSel FROM FillNBlankType2 WHERE QID = ? AND AnsSrNo = ?"), {qid, srNo});
    }
    // Counts the visible boxes among 0 to 11, so boxes 0 to 11 must exist whenever this is called.
    int shownBoxes()
    {
        int n = 0;
        for (int k = 0; k < 12; ++k)
            n += box(k)->Visible() ? 1 : 0;
        return n;
    }
};

// The second row stands at 0,0 yet lands in box 1: boxes follow the rows as inserted, not their
// positions. The header takes the frame's width less 1860, the picture sits right under the header
// at the row's 6000 by 3000, and the boxes lie inside the picture at their own coordinates.
TEST_F(FillType2PresenterTest, HeaderPictureAndBoxesStandWhereTheLayoutPutsThem)
{
    addQuestion(1, QStringLiteral("Type the default port of each service (SSH & DNS)."));
    addLayout(1, {{660, 3600, 375, 1500}, {0, 0, 300, 900}, {1860, 3600, 375, 1500}}, 6000, 3000);
    show(1);

    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('|').toStdString();
    EXPECT_TRUE(frmFillPicture.FraFillType2->Visible());
    EXPECT_TRUE(header()->isShowing());
    EXPECT_EQ(stripAccessKey(header()->Caption()), "Type the default port of each service (SSH & DNS).");
    EXPECT_EQ(header()->Width(), frmFillPicture.FraFillType2->Width() - 1860);
    EXPECT_EQ(frmFillPicture.fill.intFill2LblTop, std::vector<int>{(int)header()->Top()});
    EXPECT_EQ(picture()->Top(), header()->Top() + header()->Height());
    EXPECT_EQ(picture()->Width(), 6000);
    EXPECT_EQ(picture()->Height(), 3000);
    // The loaded picture keeps the file's width of 400, though the box is 6000 wide.
    EXPECT_FALSE(picture()->Picture().isNull());
    EXPECT_EQ(picture()->Picture().width(), 400);

    const Box want[] = {{660, 3600, 375, 1500}, {0, 0, 300, 900}, {1860, 3600, 375, 1500}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(box(k)->isShowing());
        EXPECT_EQ(box(k)->Container(), picture());
        EXPECT_EQ(box(k)->Top(), want[k].top);
        EXPECT_EQ(box(k)->Left(), want[k].left);
        EXPECT_EQ(box(k)->Height(), want[k].height);
        EXPECT_EQ(box(k)->Width(), want[k].width);
        EXPECT_EQ(box(k)->BackColor(), kOrange);
        EXPECT_EQ(box(k)->Text(), "");
    }
    // The design boxes without a row stay out of sight.
    EXPECT_EQ(shownBoxes(), 3);
    // The header and a 3000-high picture fit the panel, so the bar stays hidden.
    EXPECT_FALSE(frmFillPicture.VScFillType2->Visible());
}

// The picture box's single-line border: one dark line along all four sides of the box, on the
// white panel, with the box's own white (or the picture) right inside it.
TEST_F(FillType2PresenterTest, ThePictureHasOneLineOnAllFourSides)
{
    addQuestion(1, QStringLiteral("Type the port of each service."));
    addLayout(1, {{480, 480, 300, 900}}, 7095, 3855);  // wider and taller than the picture
    show(1);
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join('|').toStdString();
    // The picture box is grabbed as drawn. It must come out wider than 400 and taller than 200, so
    // its own white shows beyond the picture on the right and at the bottom.
    const QImage shown = picture()->widget()->grab().toImage();
    const int w = shown.width(), h = shown.height();
    ASSERT_GT(w, 400);
    ASSERT_GT(h, 200);
    const QColor white(Qt::white);
    struct Side {
        const char* name;
        QPoint from, step, inward;
    };
    const Side sides[] = {
        {"top", {0, 0}, {1, 0}, {0, 1}},
        {"bottom", {0, h - 1}, {1, 0}, {0, -1}},
        {"left", {0, 0}, {0, 1}, {1, 0}},
        {"right", {w - 1, 0}, {0, 1}, {-1, 0}},
    };
    // Each side is walked pixel by pixel from its corner. Every pixel must be dark, with lightness
    // under 100, and must equal the first one.
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        const int length = side.step.x() ? w : h;
        QColor first;
        int darkAll = 0, alike = 0;
        for (int i = 0; i < length; ++i) {
            const QColor c = shown.pixelColor(side.from + side.step * i);
            if (i == 0)
                first = c;
            darkAll += c.lightness() < 100 ? 1 : 0;
            alike += c == first ? 1 : 0;
        }
        EXPECT_EQ(darkAll, length);  // a line a candidate sees against the white panel
        EXPECT_EQ(alike, length);    // one line, of one colour
    }
    // One line thick: the box's white stands right inside it where the picture does not reach.
    EXPECT_EQ(shown.pixelColor(w - 2, h / 2), white);
    EXPECT_EQ(shown.pixelColor(w / 2, h - 2), white);
}

TEST_F(FillType2PresenterTest, ALongHeaderWrapsAndThePictureStandsUnderItsLastLine)
{
    addQuestion(1, QStringLiteral("Short."));
    // Forty copies of "word " make a 200-character header that must wrap past one line's height;
    // the picture then follows its last line.
    addQuestion(2, QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("word ")));
    addLayout(1, {{0, 0, 300, 900}});
    addLayout(2, {{0, 0, 300, 900}});
    show(1);
    const double oneLine = header()->Height();
    show(2);
    EXPECT_GT(header()->Height(), oneLine);
    EXPECT_EQ(picture()->Top(), header()->Top() + header()->Height());
}

TEST_F(FillType2PresenterTest, TwelveBoxesArePlacedAndAThirteenthRowIsReported)
{
    std::vector<Box> boxes;
    // Twelve boxes at tops 100, 340 and so on, up to 100 + 240*11 = 2740, all fit. Question 13
    // adds a thirteenth row at 3000.
    for (int k = 0; k < 12; ++k)
        boxes.push_back({100.0 + 240 * k, 200.0, 225, 1200});
    addQuestion(12, QStringLiteral("Twelve boxes"));
    addLayout(12, boxes, 5000, 3200);
    boxes.push_back({3000, 200, 225, 1200});
    addQuestion(13, QStringLiteral("Thirteen boxes"));
    addLayout(13, boxes, 7000, 4200);

    show(12);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(shownBoxes(), 12);
    EXPECT_EQ(box(11)->Top(), 100 + 240 * 11);
    frmFillPicture.fill.clearfilltype2();

    show(13);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_EQ(lastPrompt(), "340-Question 13 has more than twelve boxes; only twelve can be shown.");
    EXPECT_EQ(lastMessage().title, AppTitle());
    EXPECT_EQ(lastMessage().buttons, (int)vbOKOnly);
    EXPECT_EQ(shownBoxes(), 12);
    // The error ends the display: the picture box keeps the size it had.
    EXPECT_EQ(picture()->Width(), 5000);
    EXPECT_EQ(picture()->Height(), 3200);
    // What was placed can be answered and is stored, twelve boxes at most.
    box(0)->userType(QStringLiteral("first"));
    box(11)->userType(QStringLiteral("twelfth"));
    frmFillPicture.fill.SaveFillType2Ans();
    EXPECT_EQ(stored(13, 1).toString(), "first");
    EXPECT_EQ(stored(13, 12).toString(), "twelfth");
    // Row 13 has no box, so its AnsSel stays NULL.
    EXPECT_TRUE(stored(13, 13).isNull());
}

// A picture that cannot be shown ends the display: the message, the header and no box.
TEST_F(FillType2PresenterTest, AQuestionWhosePictureCannotBeShownIsReportedWithItsHeaderAndNoBox)
{
    // A picture that exists, but outside the program folder.
    QTemporaryDir outside;
    // The copy sits in a temporary folder, and its path relative to the database folder must start
    // with "../".
    ASSERT_TRUE(QFile::copy(db.dir() + QStringLiteral("/pictures/f2_ports.png"), outside.path() + QStringLiteral("/p.png")));
    const QString outsidePath = QDir(db.dir()).relativeFilePath(outside.path() + QStringLiteral("/p.png"));
    ASSERT_TRUE(outsidePath.startsWith(QStringLiteral("../")));
    // A file named .png that holds plain text.
    QFile notAPicture(db.dir() + QStringLiteral("/pictures/notes.png"));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();
    struct Case {
        const char* what;
        QString path;  // null: no Type1ImagePath row
        int error;
    };
    const Case cases[] = {
        {"missing file", QStringLiteral("pictures/gone.png"), 53},
        {"outside the program folder", outsidePath, 53},
        {"not a picture", QStringLiteral("pictures/notes.png"), 481},
        {"no picture row", QString(), 3021},
    };
    // Shown first, so that its picture would still stand there if a failure left it.
    addQuestion(1, QStringLiteral("With its picture"));
    addLayout(1, {{0, 0, 300, 900}});
    int qid = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(1);
        ASSERT_FALSE(picture()->Picture().isNull());
        frmFillPicture.fill.clearfilltype2();
        // The message list is emptied after question 1, so the one prompt checked comes from the
        // failing question.
        msgboxscript::clearShown();

        addQuestion(++qid, QStringLiteral("Two ports"), c.path);
        // Each failing question has two placed boxes and a 4000 by 2500 size, and none of them may
        // take effect.
        addLayout(qid, {{240, 480, 300, 900}, {720, 480, 300, 900}}, 4000, 2500);
        show(qid);
        ASSERT_EQ(prompts().size(), 1);
        // Only the number before the dash is checked.
        EXPECT_TRUE(lastPrompt().startsWith(QString::number(c.error) + QLatin1Char('-'))) << lastPrompt().toStdString();
        // What the bank lacks is said of the question it belongs to.
        if (c.error != 53) {
            EXPECT_TRUE(lastPrompt().contains(QStringLiteral("question %1").arg(qid), Qt::CaseInsensitive))
                << lastPrompt().toStdString();
        }
        EXPECT_TRUE(header()->isShowing());
        EXPECT_EQ(stripAccessKey(header()->Caption()), "Two ports");
        EXPECT_TRUE(picture()->Picture().isNull());
        EXPECT_EQ(shownBoxes(), 0);
        // The picture box keeps the size the question before gave it.
        EXPECT_EQ(picture()->Width(), 6000);
        EXPECT_EQ(picture()->Height(), 3000);
        // Leaving the question stores the boxes as they are: empty.
        frmFillPicture.fill.SaveFillType2Ans();
        EXPECT_EQ(stored(qid, 1).toString(), "");
        EXPECT_EQ(stored(qid, 2).toString(), "");
        frmFillPicture.fill.clearfilltype2();
    }
}

// Question 1 has a TextBox row but no PictureBox row; question 2's second TextBox row has a NULL
// top. Each reports one prompt and goes on, and one box still shows in each.
TEST_F(FillType2PresenterTest, MissingOrNullLayoutRowsAreReportedNotFatal)
{
    addQuestion(1, QStringLiteral("No picture box row"));
    db.exec(QStringLiteral("INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) "
                           "VALUES (1, 'TextBox', 1, 100, 100, 300, 900);"));
    addQuestion(2, QStringLiteral("A box without its top"));
    db.exec(QStringLiteral("INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) "
                           "VALUES (2, 'TextBox', 1, 100, 100, 300, 900), (2, 'TextBox', 1, NULL, 100, 300, 900);"));
    show(1);
    EXPECT_EQ(prompts(), QStringList{"3021-Question 1 gives its picture no size: it has no visible PictureBox row in Coordinates1."});
    EXPECT_EQ(shownBoxes(), 1);
    frmFillPicture.fill.clearfilltype2();
    show(2);
    EXPECT_EQ(lastPrompt(), "94-Invalid use of Null");
    EXPECT_EQ(shownBoxes(), 1);
}

TEST_F(FillType2PresenterTest, TypedTextsAreStoredExactlyAndComeBackInBoxOrder)
{
    const QStringList typed = {QStringLiteral("O'Brien"), QStringLiteral("10:30"), QStringLiteral("100%"),
                               QStringLiteral(" spaced "), QStringLiteral("Zürich"), QString()};
    // The same six texts as in the F1 test, each given its own box 400 below the one before.
    std::vector<Box> boxes;
    for (int k = 0; k < (int)typed.size(); ++k)
        boxes.push_back({100.0 + 400 * k, 300, 300, 1500});
    addQuestion(1, QStringLiteral("Six boxes"));
    addLayout(1, boxes);
    db.exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId, Attempted) VALUES (1, 1, 0);"));
    show(1);
    for (int k = 0; k < typed.size(); ++k)
        box(k)->userType(typed[k]);
    frmFillPicture.fill.SaveFillType2Ans();
    for (int k = 0; k < typed.size(); ++k) {
        SCOPED_TRACE(k);
        const QVariant v = stored(1, k + 1);
        EXPECT_FALSE(v.isNull());
        EXPECT_EQ(v.toString(), typed[k].isNull() ? QStringLiteral("") : typed[k]);
    }
    // A typed text answers the question.
    EXPECT_EQ(db.scalar("SELECT Attempted FROM QuestIds WHERE QId = 1").toInt(), 1);

    // Stored out of order, the rows still come back to their own boxes.
    db.exec(QStringLiteral("CREATE TABLE reversed AS SELECT * FROM FillNBlankType2 ORDER BY AnsSrNo DESC;"
                           "DELETE FROM FillNBlankType2; INSERT INTO FillNBlankType2 SELECT * FROM reversed;"));
    // The table has been rebuilt in descending AnsSrNo order, so the rows are read back reversed,
    // yet each text returns to box AnsSrNo minus 1.
    frmFillPicture.fill.clearfilltype2();
    show(1);
    for (int k = 0; k < typed.size(); ++k)
        EXPECT_EQ(box(k)->Text(), typed[k].isNull() ? QStringLiteral("") : typed[k]);
}

// Two TextBox rows but three answer rows: box 2 is hidden, yet saving pairs it with AnsSrNo 3 and
// stores its text.
TEST_F(FillType2PresenterTest, BoxKIsWrittenAsKPlusOneAndAnUnplacedBoxWithARowToo)
{
    addQuestion(1, QStringLiteral("Two placed, three rows"));
    addLayout(1, {{100, 100, 300, 900}, {500, 100, 300, 900}});
    db.exec(QStringLiteral("INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (1, 3, 'c', 1);"));
    show(1);
    EXPECT_FALSE(box(2)->Visible());
    box(0)->setText(QStringLiteral("a"));
    box(1)->setText(QStringLiteral("b"));
    box(2)->setText(QStringLiteral("left in a hidden box"));
    frmFillPicture.fill.SaveFillType2Ans();
    EXPECT_EQ(stored(1, 1).toString(), "a");
    EXPECT_EQ(stored(1, 2).toString(), "b");
    EXPECT_EQ(stored(1, 3).toString(), "left in a hidden box");
}

// Both read-only modes lock all twelve boxes, shown or not, and grey the header; the boxes stay
// enabled, for the focus to reach them.
TEST_F(FillType2PresenterTest, ASavedResultAndTheReviewAfterGradingLockAllTwelveBoxes)
{
    addQuestion(1, QStringLiteral("Ports"));
    addLayout(1, {{100, 100, 300, 900}, {500, 100, 300, 900}});
    db.exec(QStringLiteral("UPDATE FillNBlankType2 SET AnsSel = '22' WHERE AnsSrNo = 1;"));
    for (bool savedResult : {true, false}) {
        SCOPED_TRACE(savedResult);
        gblnSavedResRev = savedResult;
        gblnRevAfterGrade = !savedResult;
        show(1);
        EXPECT_EQ(box(0)->Text(), "22");
        EXPECT_EQ(box(1)->Text(), "");
        for (int k = 0; k < 12; ++k) {
            EXPECT_TRUE(box(k)->Locked());
            EXPECT_TRUE(box(k)->Enabled());
        }
        // The header is greyed while the picture stays enabled.
        EXPECT_FALSE(header()->Enabled());
        EXPECT_TRUE(picture()->Enabled());
        QTest::keyClicks(box(1)->widget(), "zz");
        EXPECT_EQ(box(1)->Text(), "");
        unloadAllWindows();
    }
}

// With strQuestType at F1, clearfilltype2 still empties and hides all twelve boxes, while the
// header caption and the picture stay.
TEST_F(FillType2PresenterTest, ClearingEmptiesAndHidesTheTwelveBoxesWhateverIsOnScreen)
{
    addQuestion(1, QStringLiteral("Ports"));
    addLayout(1, {{100, 100, 300, 900}, {500, 100, 300, 900}});
    show(1);
    box(0)->setText(QStringLiteral("typed"));
    const QString caption = header()->Caption();
    frmFillPicture.strQuestType = QStringLiteral("F1");
    frmFillPicture.fill.clearfilltype2();
    EXPECT_EQ(shownBoxes(), 0);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(box(k)->Text(), "");
    EXPECT_EQ(header()->Caption(), caption);
    EXPECT_FALSE(picture()->Picture().isNull());
}

// Question 1's 2000-high picture fits and question 2's 9000-high one does not. The bar's Max is
// the picture's bottom through wholeTwips. Scrolling by 720 lifts the header by 720, the picture
// follows the header, and the boxes keep their top of 100 inside the picture.
TEST_F(FillType2PresenterTest, APictureBelowThePanelGetsTheBarWhichMovesTheHeaderAndThePicture)
{
    addQuestion(1, QStringLiteral("Fits"));
    addLayout(1, {{100, 100, 300, 900}}, 6000, 2000);
    addQuestion(2, QStringLiteral("Tall"));
    addLayout(2, {{100, 100, 300, 900}}, 6000, 9000);
    show(1);
    EXPECT_FALSE(frmFillPicture.VScFillType2->Visible());

    show(2);
    ScrollBar* bar = frmFillPicture.VScFillType2.operator->();
    const double bottom = picture()->Top() + picture()->Height();
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(bar->Max(), presenters::wholeTwips(bottom));
    const double headerTop = header()->Top(), headerLeft = header()->Left();
    bar->setValue(720);
    EXPECT_EQ(header()->Top(), headerTop - 720);
    EXPECT_EQ(header()->Left(), headerLeft);
    EXPECT_EQ(picture()->Top(), header()->Top() + header()->Height());
    EXPECT_EQ(box(0)->Top(), 100);
    bar->setValue(0);
    EXPECT_EQ(header()->Top(), headerTop);
}

// Box 5 is not placed; its text survives both showing and hiding the answers, which touch only the
// placed boxes.
TEST_F(FillType2PresenterTest, ShowAnsFillsTheBoxesAndTakingItAwayEmptiesTheShownOnes)
{
    addQuestion(1, QStringLiteral("Ports"));
    addLayout(1, {{100, 100, 300, 900}, {500, 100, 300, 900}});
    show(1);
    box(5)->setText(QStringLiteral("hidden"));
    frmFillPicture.fill.ShowFillType2Ans();
    EXPECT_EQ(box(0)->Text(), "answer 1");
    EXPECT_EQ(box(1)->Text(), "answer 2");
    EXPECT_EQ(box(0)->BackColor(), kGreen);
    EXPECT_EQ(box(1)->BackColor(), kGreen);

    // Leaving the question keeps the texts and gives back the colour.
    frmFillPicture.fill.repaintBoxes();
    EXPECT_EQ(box(0)->Text(), "answer 1");
    EXPECT_EQ(box(0)->BackColor(), kOrange);

    // The answers are shown again, and then HideFillType2Ans empties the placed boxes and gives
    // back orange.
    frmFillPicture.fill.ShowFillType2Ans();
    frmFillPicture.fill.HideFillType2Ans();
    for (int k = 0; k <= 1; ++k) {
        EXPECT_EQ(box(k)->Text(), "");
        EXPECT_EQ(box(k)->BackColor(), kOrange);
    }
    EXPECT_EQ(box(5)->Text(), "hidden");
}

}  // namespace
