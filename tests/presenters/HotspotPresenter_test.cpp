// Hotspot questions in the exam window: the text with the picture under it, the marker placed by
// a press on the picture, the row stored on leaving with its zone verdict (edges inside, one twip
// outside not), the marker brought back, Show Ans and Reset, the read-only modes, the panel's
// bar, content that is missing, and the grading of what was stored.
#include "exam/frmExam.h"
#include "results/Grader.h"
#include "results/frmGrade.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/ModBase.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "support/Bank.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

using namespace rt;

namespace {

// The zone of every question here, in twips of the picture: left, top, right, bottom.
constexpr double kZoneLeft = 1500, kZoneTop = 900, kZoneRight = 3000, kZoneBottom = 1800;

class HotspotTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        prepareExamWindow();
        QDir(db.dir()).mkdir(QStringLiteral("pictures"));
        writePicture(db.dir() + "/pictures/hs_panel.png", 400, 200, "PNG");
        writePicture(db.dir() + "/Imageicon.jpg", 24, 24, "JPG");
    }

    static void writePicture(const QString& path, int width, int height, const char* format)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(200, 210, 220));
        ASSERT_TRUE(picture.save(path, format)) << path.toStdString();
    }

    // A hotspot question on the 400 x 200 pixel picture (6000 x 3000 twips), its path written
    // the way the bank's authors wrote it.
    void addHotspot(int qid, const QString& text, const QString& path = QStringLiteral("Pictures\\HS_Panel.PNG"),
                    bool withZone = true, bool withPicture = true, double pictureHeight = 3000)
    {
        db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                               "VALUES (%1, '%2', 'HS', 1, 'NA', 'NA');")
                    .arg(qid)
                    .arg(QString(text).replace("'", "''")));
        if (withPicture)
            db.exec(QStringLiteral("INSERT INTO ImgCoord VALUES (%1, 'PictureBox', 1320, 840, 6000, %2, '%3');")
                        .arg(qid)
                        .arg(pictureHeight)
                        .arg(path));
        if (withZone)
            db.exec(QStringLiteral("INSERT INTO ImgCoord VALUES (%1, 'Image', %2, %3, %4, %5, 'NA');")
                        .arg(qid)
                        .arg(kZoneLeft)
                        .arg(kZoneTop)
                        .arg(kZoneRight)
                        .arg(kZoneBottom));
    }
    void addToTest(const std::vector<int>& qids) { bank::addToTest(db, qids); }
    // Two hotspot questions, 1 then 2.
    void twoQuestions()
    {
        addHotspot(1, "Click the console port.");
        addHotspot(2, "Click the AUX port.");
        addToTest({1, 2});
    }
    void open()
    {
        frmExam.Load();
        frmExam.Show();
    }
    // A press on the picture, as its MouseDown reports it (twips of the picture).
    static void press(double x, double y, int button = vbLeftButton) { frmExam.Pichstype->MouseDown(button, 0, x, y); }
    static void next() { ASSERT_TRUE(frmExam.cmdnext->userClick()); }
    static void previous() { ASSERT_TRUE(frmExam.cmdPrev->userClick()); }

    // The question's stored marker rows, each as its columns joined by "|".
    QStringList stored(int qid)
    {
        QStringList rows;
        Recordset rs = db.db().OpenRecordset(
            "select CtlName,CtlType,CtlTop,CtlLeft,CtlWidth,CtlHeight,QID,CtlPath,AnsCor from HsIconCoord where QID=?",
            {qid});
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.FieldCount(); ++i)
                fields << rs.Fields(i).toString();
            rows << fields.join('|');
        }
        return rows;
    }
    static QString row(double top, double left, int qid, int inZone, double width = 360, double height = 360)
    {
        return QStringLiteral("Pichsicon|PictureBox|%1|%2|%3|%4|%5|Imageicon.jpg|%6")
            .arg(top)
            .arg(left)
            .arg(width)
            .arg(height)
            .arg(qid)
            .arg(inZone);
    }
    static QPointF markerAt() { return {frmExam.Pichsicon->Left(), frmExam.Pichsicon->Top()}; }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
};

TEST_F(HotspotTest, TheQuestionShowsItsTextWithThePictureRightUnderIt)
{
    addHotspot(1, "Click the port for the console & the AUX modem?");
    addToTest({1});
    open();

    EXPECT_EQ(frmExam.strQuestType, "HS");
    EXPECT_TRUE(frmExam.FraHSType->isShowing());
    Label* text = frmExam.lblhsqus(0);
    EXPECT_TRUE(text->isShowing());
    EXPECT_EQ(text->Caption(), "Click the port for the console && the AUX modem?");
    EXPECT_EQ(text->Width(), frmExam.FraHSType->Width() - 1860);
    PictureBox* picture = frmExam.Pichstype.peek();
    EXPECT_DOUBLE_EQ(picture->Top(), text->Top() + text->Height());
    EXPECT_EQ(picture->Width(), 6000);
    EXPECT_EQ(picture->Height(), 3000);
    EXPECT_EQ(picture->Picture().size(), QSize(400, 200));
    EXPECT_FALSE(frmExam.Pichsicon->Visible());
    EXPECT_FALSE(frmExam.VSchotspot->Visible());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(HotspotTest, APressOfAnyButtonPutsTheMarkerAtThePointAndAPressOnTheMarkerDoesNot)
{
    twoQuestions();
    open();
    QWidget* picture = frmExam.Pichstype->widget();
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    EXPECT_TRUE(frmExam.Pichsicon->isShowing());
    EXPECT_EQ(markerAt(), QPointF(1500, 900));
    QTest::mouseClick(picture, Qt::RightButton, Qt::ShiftModifier, QPoint(20, 30));
    EXPECT_EQ(markerAt(), QPointF(300, 450));
    QTest::mouseClick(picture, Qt::MiddleButton, Qt::NoModifier, QPoint(300, 150));
    EXPECT_EQ(markerAt(), QPointF(4500, 2250));
    // One marker, and a press on it stays with it.
    QTest::mouseClick(frmExam.Pichsicon->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(markerAt(), QPointF(4500, 2250));
}

TEST_F(HotspotTest, OnAWindowScaledToALargerScreenPressesStillCountInThePicturesTwips)
{
    Screen::setMetrics(15, 15, 1280, 1024);
    twoQuestions();
    open();
    // The picture is scaled with the window, one factor both ways (the smaller of the screen's
    // 1.6 across and 1.71 down); the marker keeps its own size.
    const PictureBox* picture = frmExam.Pichstype.operator->();
    EXPECT_NEAR(picture->pictureScaleX(), 1.6, 1e-6);
    EXPECT_EQ(picture->pictureScaleY(), picture->pictureScaleX());
    EXPECT_NEAR(picture->Width(), 6000 * 1.6, 0.01);
    QTest::mouseClick(frmExam.Pichstype->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(160, 96));
    EXPECT_NEAR(frmExam.Pichsicon->Left(), 2400, 0.01);
    EXPECT_NEAR(frmExam.Pichsicon->Top(), 1440, 0.01);
    EXPECT_EQ(frmExam.Pichsicon->Width(), 360);
    EXPECT_EQ(frmExam.Pichsicon->Height(), 360);
    next();
    EXPECT_EQ(stored(1), QStringList{row(900, 1500, 1, 1)});
}

TEST_F(HotspotTest, LeavingStoresTheMarkerWithWhetherItsCornerLiesInTheZone)
{
    twoQuestions();
    open();
    struct Case {
        const char* name;
        double x, y;
        int inZone;
    };
    const Case cases[] = {
        {"top-left corner", kZoneLeft, kZoneTop, 1},
        {"bottom-right corner", kZoneRight, kZoneBottom, 1},
        {"left edge", kZoneLeft, 1300, 1},
        {"right edge", kZoneRight, 1300, 1},
        {"top edge", 2000, kZoneTop, 1},
        {"bottom edge", 2000, kZoneBottom, 1},
        {"inside", 2210, 1405, 1},
        {"one twip left", kZoneLeft - 1, 1300, 0},
        {"one twip right", kZoneRight + 1, 1300, 0},
        {"one twip above", 2000, kZoneTop - 1, 0},
        {"one twip below", 2000, kZoneBottom + 1, 0},
        {"far away", 5000, 2500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(c.x, c.y);
        next();
        EXPECT_EQ(stored(1), QStringList{row(c.y, c.x, 1, c.inZone)});
        previous();
    }
    // A placed marker answers the question, wherever it lies; the one never marked stays
    // unanswered.
    EXPECT_EQ(count("select Attempted from QuestIds where QId=1"), 1);
    EXPECT_EQ(count("select Attempted from QuestIds where QId=2"), 0);
    EXPECT_EQ(frmExam.CountUnansQues(), 1);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(HotspotTest, ComingBackShowsTheMarkerWhereItWasAndLeavingAgainStoresTheSame)
{
    twoQuestions();
    open();
    press(2210, 1405);
    next();
    EXPECT_FALSE(frmExam.Pichsicon->Visible());
    EXPECT_TRUE(stored(2).isEmpty());
    previous();

    EXPECT_TRUE(frmExam.Pichsicon->isShowing());
    EXPECT_EQ(markerAt(), QPointF(2210, 1405));
    EXPECT_EQ(frmExam.Pichsicon->Width(), 360);
    EXPECT_EQ(frmExam.Pichsicon->Height(), 360);
    EXPECT_EQ(frmExam.Pichsicon->Picture().size(), QSize(24, 24));
    next();
    EXPECT_EQ(stored(1), QStringList{row(1405, 2210, 1, 1)});
}

TEST_F(HotspotTest, LeavingWithoutAMarkerTakesTheStoredOneAway)
{
    twoQuestions();
    open();
    press(2000, 1000);
    next();
    ASSERT_EQ(stored(1).size(), 1);
    previous();
    // Reset asks first; No keeps the marker.
    msgboxscript::answer(vbNo);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    EXPECT_EQ(lastPrompt(), "Do you want to reset the answers?");
    EXPECT_EQ(lastMessage().title, "Reset");
    EXPECT_TRUE(frmExam.Pichsicon->Visible());
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    EXPECT_FALSE(frmExam.Pichsicon->Visible());
    // The stored marker stays until the question is left.
    EXPECT_EQ(stored(1).size(), 1);
    next();
    EXPECT_TRUE(stored(1).isEmpty());
    EXPECT_EQ(count("select count(*) from HsIconCoord"), 0);
    // Once answered, the question stays out of the unanswered ones.
    EXPECT_EQ(count("select Attempted from QuestIds where QId=1"), 1);
}

TEST_F(HotspotTest, ShowAnsPutsTheMarkerOnTheZonesCornerAndTakesItAwayAgain)
{
    twoQuestions();
    open();
    press(5000, 2500);
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), vbWhite);
    EXPECT_TRUE(frmExam.Pichsicon->isShowing());
    EXPECT_EQ(markerAt(), QPointF(kZoneLeft, kZoneTop));
    // The second press takes it away, the candidate's own marker with it.
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    EXPECT_FALSE(frmExam.Pichsicon->Visible());

    // A shown answer still on screen when the question is left is the answer stored.
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    next();
    EXPECT_EQ(stored(1), QStringList{row(kZoneTop, kZoneLeft, 1, 1)});
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(HotspotTest, AReplayedResultShowsTheMarkerAndTakesNoPress)
{
    twoQuestions();
    db.exec("INSERT INTO HsIconCoord VALUES ('Pichsicon','PictureBox',1200,2400,500,400,1,'Imageicon.jpg',1);");
    gblnSavedResRev = true;
    open();

    EXPECT_TRUE(frmExam.Pichsicon->isShowing());
    EXPECT_EQ(markerAt(), QPointF(2400, 1200));
    // The stored size replaces the one the marker's picture gave it.
    EXPECT_EQ(frmExam.Pichsicon->Width(), 500);
    EXPECT_EQ(frmExam.Pichsicon->Height(), 400);
    EXPECT_FALSE(frmExam.lblhsqus(0)->Enabled());
    // The panel is read, not answered: its bar still scrolls it.
    EXPECT_TRUE(frmExam.FraHSType->Enabled());
    EXPECT_TRUE(frmExam.VSchotspot->Enabled());
    EXPECT_FALSE(frmExam.Pichstype->Enabled());
    QTest::mouseClick(frmExam.Pichstype->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(markerAt(), QPointF(2400, 1200));
    next();
    EXPECT_EQ(stored(1), QStringList{row(1200, 2400, 1, 1, 500, 400)});
}

// As in a replayed result, the review after grading shows the graded answer: the picture takes
// no press, and its bar still scrolls it.
TEST_F(HotspotTest, TheReviewAfterGradingTakesNoPressAndStoresNothing)
{
    twoQuestions();
    db.exec("UPDATE QuestIds SET Incorrect = 1;");
    gblnRevAfterGrade = true;
    open();
    frmExam.rev_incorrectques();
    ASSERT_EQ(frmExam.strQuestType, "HS");

    EXPECT_FALSE(frmExam.Pichstype->Enabled());
    EXPECT_FALSE(frmExam.lblhsqus(0)->Enabled());
    EXPECT_TRUE(frmExam.FraHSType->Enabled());
    EXPECT_TRUE(frmExam.VSchotspot->Enabled());
    QTest::mouseClick(frmExam.Pichstype->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    EXPECT_FALSE(frmExam.Pichsicon->Visible());
    next();
    EXPECT_EQ(count("select count(*) from HsIconCoord"), 0);
}

TEST_F(HotspotTest, ContentThatIsMissingLeavesTheQuestionUsable)
{
    addHotspot(1, "No picture file.", "pictures/gone.png");
    addHotspot(2, "No zone.", "pictures/hs_panel.png", false);
    addHotspot(3, "No picture row.", "", true, false);
    addToTest({1, 2, 3});
    open();

    // Nothing to show: an empty picture at its size, which still takes the marker.
    EXPECT_TRUE(frmExam.Pichstype->Picture().isNull());
    EXPECT_EQ(frmExam.Pichstype->Width(), 6000);
    press(2000, 1000);
    next();
    EXPECT_EQ(stored(1), QStringList{row(1000, 2000, 1, 1)});

    // Without its zone the answer cannot be right; Show Ans has nothing to show.
    EXPECT_FALSE(frmExam.Pichstype->Picture().isNull());
    press(2000, 1000);
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(markerAt(), QPointF(2000, 1000));
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    press(2000, 1000);
    next();
    EXPECT_EQ(stored(2), QStringList{row(1000, 2000, 2, 0)});

    // Without its picture row the previous question's picture does not stay.
    ASSERT_EQ(gintQId, 3);
    EXPECT_TRUE(frmExam.Pichstype->Picture().isNull());

    // Without the marker's picture file a stored marker still shows, with the designed picture.
    QFile::remove(db.dir() + "/Imageicon.jpg");
    previous();
    previous();
    ASSERT_EQ(gintQId, 1);
    EXPECT_TRUE(frmExam.Pichsicon->isShowing());
    EXPECT_FALSE(frmExam.Pichsicon->Picture().isNull());
    EXPECT_EQ(markerAt(), QPointF(2000, 1000));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(HotspotTest, TheBarShowsOnlyWhenThePictureRunsBelowThePanelAndScrollsTextPictureAndMarker)
{
    twoQuestions();
    open();
    const double textBottom = frmExam.lblhsqus(0)->Top() + frmExam.lblhsqus(0)->Height();
    const double panel = frmExam.FraHSType->Height();

    // Ending exactly at the panel's bottom fits; one twip more does not.
    db.exec(QStringLiteral("UPDATE ImgCoord SET CtlHeight = %1 WHERE CtlType = 'PictureBox';").arg(panel - textBottom));
    next();
    previous();
    EXPECT_FALSE(frmExam.VSchotspot->Visible());
    db.exec(QStringLiteral("UPDATE ImgCoord SET CtlHeight = %1 WHERE CtlType = 'PictureBox';").arg(panel - textBottom + 1));
    next();
    previous();
    EXPECT_TRUE(frmExam.VSchotspot->isShowing());
    EXPECT_EQ(frmExam.VSchotspot->Max(), presenters::wholeTwips(panel + 1));

    press(2000, 1000);
    const double textTop = frmExam.lblhsqus(0)->Top();
    frmExam.VSchotspot->setValue(720);
    EXPECT_EQ(frmExam.lblhsqus(0)->Top(), textTop - 720);
    EXPECT_DOUBLE_EQ(frmExam.Pichstype->Top(), textBottom - 720);
    EXPECT_EQ(markerAt(), QPointF(2000, 1000));
    // Show Ans takes the panel back to the top.
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(frmExam.VSchotspot->Value(), 0);
    EXPECT_EQ(frmExam.lblhsqus(0)->Top(), textTop);
    EXPECT_DOUBLE_EQ(frmExam.Pichstype->Top(), textBottom);
}

TEST_F(HotspotTest, ResizingTheWindowKeepsThePictureAndTheMarkerInPlace)
{
    twoQuestions();
    open();
    press(2210, 1405);
    frmExam.setWidth(frmExam.Width() * 1.5);
    frmExam.setHeight(frmExam.Height() * 1.25);

    const Label* text = frmExam.lblhsqus(0);
    EXPECT_EQ(text->Width(), frmExam.FraHSType->Width() - 1860);
    EXPECT_DOUBLE_EQ(frmExam.Pichstype->Top(), text->Top() + text->Height());
    EXPECT_EQ(frmExam.Pichstype->Width(), 6000);
    EXPECT_EQ(frmExam.Pichstype->Height(), 3000);
    EXPECT_EQ(markerAt(), QPointF(2210, 1405));
    EXPECT_EQ(frmExam.Pichsicon->Width(), 360);
    next();
    EXPECT_EQ(stored(1), QStringList{row(1405, 2210, 1, 1)});
}

TEST_F(HotspotTest, GradingCountsAMarkerInTheZoneRightAndOneOutsideOrNoneWrong)
{
    addHotspot(1, "Right.");
    addHotspot(2, "Wrong.");
    addHotspot(3, "Empty.");
    addToTest({1, 2, 3});
    open();
    press(kZoneRight, kZoneBottom);
    next();
    press(kZoneRight + 1, kZoneBottom);
    next();
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdEndExam->userClick());
    ASSERT_TRUE(frmGrade.isLoaded());

    EXPECT_TRUE(Grader::judgeQuestion(db.db(), 1, "HS").right);
    EXPECT_FALSE(Grader::judgeQuestion(db.db(), 2, "HS").right);
    EXPECT_FALSE(Grader::judgeQuestion(db.db(), 3, "HS").right);
    // One of three right: 33 per cent.
    EXPECT_EQ(frmGrade.mintPerObt, 33);
    EXPECT_EQ(frmGrade.mintScoreObt, 330);
}

}  // namespace
