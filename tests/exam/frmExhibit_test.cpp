// The exhibit viewer: where it puts pictures of each size and which scroll bars it offers, how the
// bars move the picture, its header in each mode, the paths that show nothing (no row, no file,
// no picture, a path out of the program folder), and its Close.
#include "exam/frmExhibit.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace rt;

namespace {

class ExhibitTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // 15 twips a pixel: a picture of w x h pixels is 15w x 15h twips.
        Screen::setMetrics(15, 15, 800, 600);
        QDir(db.dir()).mkdir(QStringLiteral("pictures"));
        gintQId = 12;
    }

    static void writePicture(const QString& path, double widthTwips, double heightTwips)
    {
        QImage image((int)(widthTwips / 15), (int)(heightTwips / 15), QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
    }
    // Question 12 with its exhibit picture of the given size in twips.
    void exhibitOf(double widthTwips, double heightTwips)
    {
        writePicture(db.dir() + "/pictures/exhibit.png", widthTwips, heightTwips);
        setExhibitPath(QStringLiteral("pictures/exhibit.png"));
    }
    void setExhibitPath(const QVariant& path)
    {
        db.db().Execute(QStringLiteral("DELETE FROM Questions"));
        db.db().Execute(QStringLiteral("INSERT INTO Questions (QId, QName, QType, ExhibitPath) VALUES (12, 'q', 'S', ?)"),
                        {path});
    }
    void open()
    {
        frmExhibit.Load();
        frmExhibit.Show();
    }
};

TEST_F(ExhibitTest, EachPictureIsCentredWithTheBarsItsSizeNeeds)
{
    struct Case {
        double w, h;              // the picture, twips
        double left, top;         // where it is placed in the viewport
        bool vbar;
        int vmax;
        bool hbar;
        int hmax;
    };
    const Case cases[] = {
        {6000, 4005, 2107.5, 1185, false, 0, false, 0},
        {8010, 9000, 1102.5, -312.5, true, 7686, false, 0},
        {15000, 3000, -2392.5, 1687.5, false, 0, true, 12246},
        {10215, 6375, 0, 0, false, 0, false, 0},
        // Exactly as tall as the viewport is not taller.
        {6000, 6375, 2107.5, 0, false, 0, false, 0},
        // One pixel taller gets the extra 1000 twips.
        {6000, 6390, 2107.5, 992.5, true, 6382, false, 0},
        {11010, 4005, -397.5, 1185, false, 0, true, 10252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.w).arg(c.h).toStdString());
        exhibitOf(c.w, c.h);
        open();
        const PictureBox* picture = frmExhibit.picExhibitImg.peek();
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->Picture().isNull());
        EXPECT_EQ(picture->Width(), c.w);
        EXPECT_EQ(picture->Height(), c.h);
        EXPECT_EQ(picture->Left(), c.left);
        EXPECT_EQ(picture->Top(), c.top);
        EXPECT_EQ(frmExhibit.VScrexhibit->Visible(), c.vbar);
        EXPECT_EQ(frmExhibit.hscrexhibit->Visible(), c.hbar);
        if (c.vbar) {
            EXPECT_EQ(frmExhibit.VScrexhibit->Max(), c.vmax);
        }
        if (c.hbar) {
            EXPECT_EQ(frmExhibit.hscrexhibit->Max(), c.hmax);
        }
        EXPECT_EQ(frmExhibit.VScrexhibit->Value(), 0);
        EXPECT_EQ(frmExhibit.hscrexhibit->Value(), 0);
        frmExhibit.cmdClose_Click();
        flushDeletes();
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(ExhibitTest, TheBarsPlaceThePictureFromTheirValueNotFromItsCentredPlace)
{
    exhibitOf(8010, 9000);
    open();
    frmExhibit.VScrexhibit->setValue(500);
    // The viewport's own top in the window (720) minus the value.
    EXPECT_EQ(frmExhibit.picExhibitImg->Top(), 220);
    EXPECT_EQ(frmExhibit.picExhibitImg->Left(), 1102.5);
    frmExhibit.cmdClose_Click();
    flushDeletes();

    exhibitOf(11010, 4005);
    open();
    frmExhibit.hscrexhibit->setValue(100);
    EXPECT_EQ(frmExhibit.picExhibitImg->Left(), -100);
    EXPECT_EQ(frmExhibit.picExhibitImg->Top(), 1185);
    frmExhibit.hscrexhibit->setValue(0);
    EXPECT_EQ(frmExhibit.picExhibitImg->Left(), 0);
}

// A keyboard candidate reads a picture larger than the viewport to its far edges: Tab goes from
// Close to the vertical bar and on to the horizontal one, and their keys step the picture as the
// bars' arrows and track do, End bringing its bottom, or its right edge, into the viewport.
TEST_F(ExhibitTest, TheKeyboardReachesBothBarsAndScrollsThePictureToItsEdges)
{
    exhibitOf(15000, 9000);
    open();
    frmExhibit.window()->activateWindow();
    QApplication::setActiveWindow(frmExhibit.window());
    // A key pressed where the focus is; the focus after it.
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        return QApplication::focusWidget();
    };
    QWidget* close = frmExhibit.cmdClose->widget();
    ScrollBar* down = frmExhibit.VScrexhibit.operator->();
    ScrollBar* across = frmExhibit.hscrexhibit.operator->();
    ASSERT_TRUE(down->isShowing() && across->isShowing());
    ASSERT_EQ(QApplication::focusWidget(), close);

    const PictureBox* picture = frmExhibit.picExhibitImg.peek();
    const Frame* viewport = frmExhibit.fraexhibit.peek();
    struct Step {
        Qt::Key key;
        QWidget* focus;  // where the focus is after the key
        ScrollBar* bar;
        int value;  // -1: the bar's Max
    };
    for (const Step& s : {Step{Qt::Key_Tab, down->widget(), down, 0}, Step{Qt::Key_PageDown, down->widget(), down, 1000},
                          Step{Qt::Key_Down, down->widget(), down, 1360}, Step{Qt::Key_End, down->widget(), down, -1},
                          Step{Qt::Key_Tab, across->widget(), across, 0},
                          Step{Qt::Key_Right, across->widget(), across, 360},
                          Step{Qt::Key_PageDown, across->widget(), across, 720},
                          Step{Qt::Key_End, across->widget(), across, -1}}) {
        SCOPED_TRACE(QKeySequence(s.key).toString().toStdString());
        EXPECT_EQ(press(s.key), s.focus);
        EXPECT_EQ(s.bar->Value(), s.value < 0 ? s.bar->Max() : s.value);
    }
    EXPECT_DOUBLE_EQ(picture->Top(), 720 - down->Max());
    EXPECT_DOUBLE_EQ(picture->Left(), -across->Max());
    EXPECT_GT(picture->Top() + picture->Height(), 0);
    EXPECT_LE(picture->Top() + picture->Height(), viewport->Height());
    EXPECT_GT(picture->Left() + picture->Width(), 0);
    EXPECT_LE(picture->Left() + picture->Width(), viewport->Width());
    press(Qt::Key_Home);
    EXPECT_EQ(picture->Left(), 0);
    EXPECT_EQ(press(Qt::Key_Tab), close);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(ExhibitTest, TheHeaderNamesTheQuestionAndHidesTheTimeInTheReadOnlyModes)
{
    exhibitOf(6000, 4005);
    struct Case {
        const char* mode;
        bool savedResult, afterGrade, timeShown;
    };
    for (const Case c : {Case{"test", false, false, true}, Case{"saved result", true, false, false},
                         Case{"review after grading", false, true, false}}) {
        SCOPED_TRACE(c.mode);
        gblnSavedResRev = c.savedResult;
        gblnRevAfterGrade = c.afterGrade;
        open();
        EXPECT_EQ(frmExhibit.Caption(), "Exhibit");
        EXPECT_EQ(frmExhibit.lblQuestID->Caption(), "QuestionID:");
        EXPECT_EQ(frmExhibit.lblQId->Caption(), "12");
        EXPECT_EQ(frmExhibit.lblTime->Caption(), "Time");
        EXPECT_EQ(frmExhibit.lblTime->isShowing(), c.timeShown);
        EXPECT_EQ(frmExhibit.cmdClose->Caption(), "&Close");
        EXPECT_TRUE(frmExhibit.cmdClose->isShowing());
        // The id label and the time label sit in the top band, left and right of each other.
        EXPECT_LT(frmExhibit.lblQuestID->Left() + frmExhibit.lblQuestID->Width(), frmExhibit.lblQId->Left());
        EXPECT_LT(frmExhibit.lblQId->Left(), frmExhibit.lblTime->Left());
        frmExhibit.cmdClose_Click();
        flushDeletes();
    }
}

TEST_F(ExhibitTest, APathThatNamesNoPictureInTheProgramFolderShowsAnEmptyViewer)
{
    // A picture outside the program folder, and a link inside the folder that leads to it.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    writePicture(outside.filePath("secret.png"), 6000, 4005);
    ASSERT_TRUE(QFile::link(outside.filePath("secret.png"), db.dir() + "/pictures/link.png"));
    const QString outsideName = QDir(outside.path()).dirName();
    // A file that is no picture.
    QFile text(db.dir() + "/pictures/notes.png");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    struct Case {
        const char* what;
        bool row;
        QVariant path;
    };
    const Case cases[] = {
        {"no row", false, QVariant()},
        {"a missing file", true, QStringLiteral("pictures/gone.png")},
        {"Null", true, QVariant()},
        {"an empty path", true, QStringLiteral("")},
        {"the pictures folder", true, QStringLiteral("pictures")},
        {"a file that is no picture", true, QStringLiteral("pictures/notes.png")},
        {"a path up out of the folder", true, QStringLiteral("../%1/secret.png").arg(outsideName)},
        {"an absolute path", true, outside.filePath("secret.png")},
        {"a link out of the folder", true, QStringLiteral("pictures/link.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.db().Execute(QStringLiteral("DELETE FROM Questions"));
        if (c.row)
            setExhibitPath(c.path);
        open();
        ASSERT_TRUE(frmExhibit.isLoaded());
        EXPECT_TRUE(frmExhibit.Visible());
        const PictureBox* picture = frmExhibit.picExhibitImg.peek();
        EXPECT_TRUE(picture->Picture().isNull());
        EXPECT_EQ(picture->Width(), 9735);
        EXPECT_EQ(picture->Height(), 5775);
        EXPECT_EQ(picture->Left(), 240);
        EXPECT_EQ(picture->Top(), 300);
        EXPECT_FALSE(frmExhibit.VScrexhibit->Visible());
        EXPECT_FALSE(frmExhibit.hscrexhibit->Visible());
        EXPECT_EQ(frmExhibit.lblQId->Caption(), "12");
        frmExhibit.cmdClose_Click();
        flushDeletes();
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(ExhibitTest, APathWrittenWithBackslashesFindsItsPicture)
{
    writePicture(db.dir() + "/pictures/ex_acl.png", 6000, 4005);
    setExhibitPath(QStringLiteral("pictures\\ex_acl.png"));
    open();
    EXPECT_FALSE(frmExhibit.picExhibitImg->Picture().isNull());
    EXPECT_EQ(frmExhibit.picExhibitImg->Width(), 6000);
    EXPECT_EQ(FrmExhibit::exhibitFile(QStringLiteral("pictures\\ex_acl.png")),
              QFileInfo(db.dir() + "/pictures/ex_acl.png").canonicalFilePath());
}

TEST_F(ExhibitTest, CloseEndsTheModalViewerAndUnloadsIt)
{
    exhibitOf(6000, 4005);
    frmExhibit.Load();
    bool sawTime = false;
    modalscript::onNextModal([&](Form&) {
        sawTime = frmExhibit.lblTime->isShowing();
        ASSERT_TRUE(frmExhibit.cmdClose->userClick());
    });
    frmExhibit.Show(vbModal);
    EXPECT_TRUE(sawTime);
    EXPECT_FALSE(frmExhibit.isLoaded());
    EXPECT_EQ(modalscript::pending(), 0);

    // The close box only closes it too.
    open();
    EXPECT_TRUE(frmExhibit.userClose());
    EXPECT_FALSE(frmExhibit.isLoaded());
}

}  // namespace
