// Lists and pictures: a list item's number of its own, a press on a picture inside another,
// a picture that cannot be loaded, a stretched picture shown at the box's size and again when it
// changes, and the pictures of a window whose frame is dragged.
#include "runtime/Control.h"

#include "runtime/Form.h"
#include "runtime/MsgBox.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

// A list and two pictures, one inside the other.
class FrmPictures : public rt::Form {
public:
    FrmPictures() : rt::Form(QStringLiteral("frmPictures")) {}

    rt::Ctl<rt::ListBox> lstA{this};
    rt::Ctl<rt::PictureBox> picOuter{this};
    rt::Ctl<rt::PictureBox> picInner{this};
    std::vector<QString> presses;  // "outer x y" or "inner x y", twips

protected:
    void createControls() override
    {
        setDesignClientSize(9000, 6000);
        design(lstA, "lstA", nullptr, 120, 120, 2400, 2000);
        auto* outer = design(picOuter, "picOuter", nullptr, 3000, 120, 4500, 3000);
        outer->setBorderStyle(0);
        auto* inner = design(picInner, "picInner", outer, 1500, 1500, 450, 450);
        inner->setBorderStyle(0);
        auto record = [this](const char* which) {
            return [this, which](int, int, double x, double y) {
                presses.push_back(QStringLiteral("%1 %2 %3").arg(which).arg(x).arg(y));
            };
        };
        outer->MouseDown = record("outer");
        inner->MouseDown = record("inner");
    }
};

class ListAndPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::msgboxscript::begin();
        frm.Show();
    }
    void TearDown() override
    {
        frm.Unload();
        rt::msgboxscript::end();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    FrmPictures frm;
};

TEST_F(ListAndPictureTest, ListItemsKeepANumberOfTheirOwn)
{
    for (const char* item : {"HTTP", "TCP", "UDP"})
        frm.lstA->AddItem(item);
    frm.lstA->setItemData(0, 7);
    frm.lstA->setItemData(2, -3);
    EXPECT_EQ(frm.lstA->ItemData(0), 7);
    EXPECT_EQ(frm.lstA->ItemData(1), 0);
    EXPECT_EQ(frm.lstA->ItemData(2), -3);
    for (int outside : {-1, 3}) {
        SCOPED_TRACE(outside);
        try {
            (void)frm.lstA->ItemData(outside);
            ADD_FAILURE() << "no error";
        } catch (const rt::RtError& e) {
            EXPECT_EQ(e.number(), 381);
        }
    }
    // Removing an item moves the numbers of the later ones with them.
    frm.lstA->RemoveItem(0);
    EXPECT_EQ(frm.lstA->ItemData(1), -3);
}

TEST_F(ListAndPictureTest, APressOnAPictureInsideAnotherIsOnlyItsOwn)
{
    QWidget* outer = frm.picOuter->widget();
    QWidget* inner = frm.picInner->widget();
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
    QTest::mouseClick(outer, Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
    EXPECT_EQ(frm.presses, (std::vector<QString>{"inner 30 45", "outer 150 300"}));

    // A disabled picture takes none: the press goes to the one around it, unless that one is
    // disabled too.
    frm.presses.clear();
    frm.picInner->setEnabled(false);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
    EXPECT_EQ(frm.presses, (std::vector<QString>{"outer 1530 1545"}));
    frm.picInner->setEnabled(true);
    frm.picOuter->setEnabled(false);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
    QTest::mouseClick(outer, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    EXPECT_EQ(frm.presses.size(), 1u);
}

TEST_F(ListAndPictureTest, APictureThatCannotBeLoadedSaysWhetherTheFileIsMissingOrNoPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile bad(dir.filePath("broken.png"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
    }
    ASSERT_TRUE(QImage(8, 6, QImage::Format_RGB32).save(dir.filePath("good.png")));
    struct Case {
        const char* file;
        int error;  // 0: loaded
        const char* description;
    };
    const Case cases[] = {
        {"good.png", 0, ""},
        {"broken.png", 481, "Invalid picture: %1"},
        {"gone.png", 53, "File not found: %1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(c.file);
        frm.picOuter->LoadPicture(QString());
        try {
            frm.picOuter->LoadPicture(path);
            EXPECT_EQ(c.error, 0);
            EXPECT_EQ(frm.picOuter->Picture().size(), QSize(8, 6));
        } catch (const rt::RtError& e) {
            EXPECT_EQ(e.number(), c.error);
            EXPECT_EQ(e.description(), QString::fromLatin1(c.description).arg(path));
            EXPECT_TRUE(frm.picOuter->Picture().isNull());
        }
    }
}

class FrmPicture : public rt::Form {
public:
    FrmPicture() : rt::Form(QStringLiteral("frmPicture")) {}
    rt::Ctl<rt::PictureBox> picShown{this};

protected:
    void createControls() override
    {
        setDesignClientSize(6000, 4000);
        design(picShown, "picShown", nullptr, 120, 120, 600, 600);
        picShown->setStretch(true);
    }
};

QImage shownPicture(rt::PictureBox& box) { return static_cast<QLabel*>(box.widget())->pixmap().toImage(); }

QImage stretched(const QImage& picture, rt::PictureBox& box)
{
    return QPixmap::fromImage(picture)
        .scaled(box.widget()->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .toImage();
}

TEST(PictureBoxTest, AStretchedPictureShowsAtTheBoxSizeAndAChangedPictureShowsItsChange)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("icon.png"));
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.setPixelColor(0, 0, Qt::yellow);
    ASSERT_TRUE(red.save(file));

    // The same file in a window opened twice, and at a size the box is given later.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        FrmPicture frm;
        frm.Show();
        frm.picShown->LoadPicture(file);
        EXPECT_EQ(shownPicture(*frm.picShown), stretched(red, *frm.picShown));
        frm.picShown->setWidth(900);
        frm.picShown->setHeight(450);
        EXPECT_EQ(frm.picShown->widget()->size(), QSize(rt::Screen::toPixelsX(900), rt::Screen::toPixelsY(450)));
        EXPECT_EQ(shownPicture(*frm.picShown), stretched(red, *frm.picShown));
        // Moved and sized in one step, as a window laid out in proportion to its size does.
        frm.picShown->Move(60, 60, 300, 450);
        EXPECT_EQ(frm.picShown->widget()->size(), QSize(rt::Screen::toPixelsX(300), rt::Screen::toPixelsY(450)));
        EXPECT_EQ(shownPicture(*frm.picShown), stretched(red, *frm.picShown));
        frm.Unload();
    }

    // The file replaced by another picture: the window shows the new one.
    QImage blue(30, 10, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(file));
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    touched.close();
    FrmPicture frm;
    frm.Show();
    frm.picShown->LoadPicture(file);
    EXPECT_EQ(shownPicture(*frm.picShown), stretched(blue, *frm.picShown));

    // A picture painted on after it was shown shows the paint when it is set again.
    QPixmap changed = frm.picShown->Picture();
    {
        QPainter p(&changed);
        p.fillRect(QRect(0, 0, 10, 10), Qt::green);
    }
    frm.picShown->setPicture(changed);
    EXPECT_EQ(shownPicture(*frm.picShown), stretched(changed.toImage(), *frm.picShown));
    EXPECT_NE(shownPicture(*frm.picShown), stretched(blue, *frm.picShown));
    frm.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window laid out in proportion to its size: one picture drawn at the window's scale, as a
// question's picture is, and one stretched over a box that grows with the window.
class FrmDragged : public rt::Form {
public:
    FrmDragged() : rt::Form(QStringLiteral("frmDragged")) {}
    rt::Ctl<rt::PictureBox> picScaled{this};
    rt::Ctl<rt::PictureBox> picStretched{this};

protected:
    void createControls() override
    {
        setDesignClientSize(6000, 4000);
        design(picScaled, "picScaled", nullptr, 120, 120, 2400, 2400);
        design(picStretched, "picStretched", nullptr, 3000, 120, 1500, 1500);
        picStretched->setStretch(true);
    }
    void Form_Resize() override
    {
        const double f = ScaleWidth() / 6000;
        picScaled->setPictureScale(f, f);
        picStretched->Move(3000 * f, 120, 1500 * f, 1500 * f);
    }
};

// A picture fine enough that a rough scale shows: a check of one-pixel squares under a gradient.
QImage finePicture()
{
    QImage fine(97, 83, QImage::Format_RGB32);
    for (int y = 0; y < fine.height(); ++y)
        for (int x = 0; x < fine.width(); ++x)
            fine.setPixelColor(x, y, (x + y) % 2 ? QColor(255, 2 * y, 0) : QColor(0, 0, 2 * x));
    return fine;
}

QImage smoothAt(const QImage& picture, QSize size)
{
    return QPixmap::fromImage(picture).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
}

// A candidate drags the window's corner: the first size comes to a window that stood still and
// its pictures are smooth at once; the sizes that follow before it settles show the pictures at
// their sizes, roughly; once the settle timer ticks they are smooth, the same as a window shown
// at that size. A size the window had is not scaled again, also within a drag, and a window
// maximised takes its size at once and shows its pictures smooth.
TEST(PictureBoxTest, ADraggedWindowsPicturesFollowRoughlyAndAreSmoothOnceItsSizeSettles)
{
    const bool manual = rt::Timer::manualTicks();
    rt::Timer::setManualTicks(true);
    const QImage fine = finePicture();
    FrmDragged frm;
    frm.Show();
    frm.picScaled->setPicture(QPixmap::fromImage(fine));
    frm.picStretched->setPicture(QPixmap::fromImage(fine));
    QMainWindow* window = frm.window();
    const QSize opening = window->size();
    const auto shownSize = [&](rt::PictureBox& box) {
        return &box == frm.picScaled.operator->()
                   ? QSize(qRound(fine.width() * box.pictureScaleX()), qRound(fine.height() * box.pictureScaleY()))
                   : box.widget()->size();
    };
    const std::vector<rt::PictureBox*> boxes{frm.picScaled.operator->(), frm.picStretched.operator->()};

    window->resize(opening + QSize(60, 40));
    ASSERT_FALSE(frm.sizeMoving());
    for (rt::PictureBox* box : boxes)
        EXPECT_EQ(shownPicture(*box), smoothAt(fine, shownSize(*box))) << box->Name().toStdString();

    for (const QSize by : {QSize(130, 90), QSize(210, 150)}) {
        window->resize(opening + by);
        EXPECT_TRUE(frm.sizeMoving());
        for (rt::PictureBox* box : boxes) {
            SCOPED_TRACE(box->Name().toStdString());
            EXPECT_EQ(shownPicture(*box).size(), shownSize(*box));
            EXPECT_NE(shownPicture(*box), smoothAt(fine, shownSize(*box)));
        }
    }
    EXPECT_GT(frm.picScaled->pictureScaleX(), 1.0);

    frm.sizeSettleTimer().fire();
    EXPECT_FALSE(frm.sizeMoving());
    std::vector<qint64> settled;
    for (rt::PictureBox* box : boxes) {
        EXPECT_EQ(shownPicture(*box), smoothAt(fine, shownSize(*box))) << box->Name().toStdString();
        settled.push_back(static_cast<QLabel*>(box->widget())->pixmap().cacheKey());
    }

    // Away and back within one drag: the settled size shows the picture it had.
    const QSize at = window->size();
    window->resize(opening);
    window->resize(at);
    EXPECT_TRUE(frm.sizeMoving());
    for (size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(static_cast<QLabel*>(boxes[i]->widget())->pixmap().cacheKey(), settled[i])
            << boxes[i]->Name().toStdString();

    // Maximised within the drag's moment: one size at once, smooth at once.
    window->resize(opening);
    frm.setWindowState(rt::vbMaximized);
    EXPECT_FALSE(frm.sizeMoving());
    EXPECT_GT(frm.ScaleWidth(), 6000);
    for (rt::PictureBox* box : boxes)
        EXPECT_EQ(shownPicture(*box), smoothAt(fine, shownSize(*box))) << box->Name().toStdString();

    frm.sizeSettleTimer().fire();
    frm.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rt::Timer::setManualTicks(manual);
}

}  // namespace
