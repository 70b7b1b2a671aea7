// The printer: a window's image printed to a PDF file through the same path a candidate's
// print takes (only the dialog is scripted), its text still text on the page, the dialog's
// orientation and copies, Cancel, and a printer that cannot print.
#include "runtime/Printer.h"

#include "runtime/Form.h"
#include "runtime/RtError.h"
#include "support/Pdf.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

namespace {

class FrmPrintMe : public rt::Form {
public:
    FrmPrintMe() : rt::Form(QStringLiteral("frmPrintMe")) {}
    rt::Ctl<rt::Label> lblTitle{this};
    rt::Ctl<rt::CommandButton> cmdOK{this};

protected:
    void createControls() override
    {
        setCaption(QStringLiteral("Print me"));
        setDesignClientSize(6000, 3000);
        auto* title = design(lblTitle, "lblTitle", nullptr, 240, 240, 4000, 400);
        title->setFont(QStringLiteral("Arial"), 14);
        title->setCaption(QStringLiteral("Quarterly routing report"));
        design(cmdOK, "cmdOK", nullptr, 240, 1200, 1200, 375)->setCaption(QStringLiteral("OK"));
    }
};

FrmPrintMe frmPrintMe;

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::printer::reset();
        frmPrintMe.Show();
    }
    void TearDown() override
    {
        rt::printer::setDialogScript(nullptr);
        rt::printer::reset();
        rt::Form::destroyAllWindows();
    }
    // A dialog that prints to a PDF file with the given orientation and copies.
    void printToPdf(const QString& path, QPageLayout::Orientation orientation = QPageLayout::Portrait, int copies = 1)
    {
        rt::printer::setDialogScript([=](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(path);
            p.setPageOrientation(orientation);
            p.setCopyCount(copies);
            return true;
        });
    }

    QTemporaryDir dir;
};

TEST_F(PrinterTest, TheWindowsImageIsPrintedWithItsTextAsText)
{
    const QString path = dir.filePath("page.pdf");
    printToPdf(path);
    ASSERT_TRUE(rt::printer::showDialog(nullptr));
    EXPECT_EQ(rt::printer::orientation(), rt::printer::vbPRORPortrait);
    rt::printer::printForm(frmPrintMe);

    EXPECT_EQ(pdf::pages(path), 1);
    const QString text = pdf::text(path);
    EXPECT_TRUE(text.contains("Quarterly routing report")) << text.toStdString();
    EXPECT_TRUE(text.contains("OK")) << text.toStdString();
    const QSizeF page = pdf::pageSize(path);
    EXPECT_LT(page.width(), page.height());
}

TEST_F(PrinterTest, TheDialogsOrientationAndCopiesAreWhatTheCallerReads)
{
    const QString path = dir.filePath("landscape.pdf");
    printToPdf(path, QPageLayout::Landscape, 3);
    ASSERT_TRUE(rt::printer::showDialog(nullptr));
    EXPECT_EQ(rt::printer::orientation(), rt::printer::vbPRORLandscape);
    EXPECT_EQ(rt::printer::copies(), 3);
    rt::printer::printForm(frmPrintMe, rt::printer::copies());

    // One page per image, and the job itself is not copied again.
    EXPECT_EQ(pdf::pages(path), 3);
    EXPECT_EQ(pdf::text(path).count("Quarterly routing report"), 3);
    const QSizeF page = pdf::pageSize(path);
    EXPECT_GT(page.width(), page.height());
    // The choices stay for the next print.
    EXPECT_EQ(rt::printer::current().outputFileName(), path);
}

TEST_F(PrinterTest, CancelLeavesThePrinterAsItWas)
{
    printToPdf(dir.filePath("first.pdf"));
    ASSERT_TRUE(rt::printer::showDialog(nullptr));
    rt::printer::setDialogScript([](QPrinter&) { return false; });
    EXPECT_FALSE(rt::printer::showDialog(nullptr));
    EXPECT_EQ(rt::printer::current().outputFileName(), dir.filePath("first.pdf"));
}

TEST_F(PrinterTest, APrinterThatCannotPrintRaisesPrinterError)
{
    printToPdf(dir.filePath("no/such/folder/page.pdf"));
    ASSERT_TRUE(rt::printer::showDialog(nullptr));
    try {
        rt::printer::printForm(frmPrintMe);
        ADD_FAILURE() << "printed";
    } catch (const rt::RtError& e) {
        EXPECT_EQ(e.number(), 482);
        EXPECT_EQ(e.description(), "Printer error");
    }
}

}  // namespace
