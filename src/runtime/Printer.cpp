#include "runtime/Printer.h"

#include "runtime/Form.h"
#include "runtime/RtError.h"
#include "runtime/Screen.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

namespace rt::printer {

namespace {

QPrinter*& held()
{
    static QPrinter* printer = nullptr;
    return printer;
}

DialogScript& dialogScript()
{
    static DialogScript script;
    return script;
}

// The printer goes with the application, before the libraries it draws with.
void dropPrinter()
{
    delete held();
    held() = nullptr;
}

RtError printerError() { return RtError(kPrinterError, QStringLiteral("Printer error")); }

}  // namespace

QPrinter& current()
{
    if (!held()) {
        held() = new QPrinter(QPrinter::ScreenResolution);
        qAddPostRoutine(dropPrinter);
    }
    return *held();
}

bool showDialog(QWidget* parent)
{
    QPrinter& p = current();
    if (dialogScript())
        return dialogScript()(p);
    const PlacingPaused paused;
    QPrintDialog dialog(&p, parent);
    return dialog.exec() == QDialog::Accepted;
}

int orientation()
{
    return current().pageLayout().orientation() == QPageLayout::Landscape ? vbPRORLandscape : vbPRORPortrait;
}

void setOrientation(int o)
{
    current().setPageOrientation(o == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int copies() { return std::max(1, current().copyCount()); }

void printForm(Form& form, int times)
{
    form.ensureLoaded();
    QWidget* area = form.clientArea();
    if (!area || area->width() <= 0 || area->height() <= 0)
        throw printerError();
    QPrinter& p = current();
    // Each image is a page of its own; the printer makes no copies of the job besides.
    p.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&p))
        throw printerError();
    // The window at its own size on paper (its twips as inches), made smaller only when it
    // would not fit on the printable area.
    const QRect page = painter.viewport();
    const double natural = Screen::TwipsPerPixelX() / 1440.0 * p.resolution();
    const double fit = std::min(page.width() / (double)area->width(), page.height() / (double)area->height());
    const double scale = std::min(natural, fit);
    // Drawn once as a recording of the painting, not as a bitmap (which is what a widget draws
    // straight onto a printer), and played back on every page.
    QPicture image;
    {
        QPainter recorder(&image);
        area->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    bool ok = true;
    for (int i = 0; i < times && ok; ++i) {
        if (i > 0)
            ok = p.newPage();
        if (!ok)
            break;
        painter.save();
        painter.scale(scale, scale);
        painter.drawPicture(0, 0, image);
        painter.restore();
    }
    ok = painter.end() && ok;
    if (!ok || p.printerState() == QPrinter::Error)
        throw printerError();
}

void setDialogScript(DialogScript script) { dialogScript() = std::move(script); }

void reset()
{
    if (held()) {
        delete held();
        held() = new QPrinter(QPrinter::ScreenResolution);
    }
}

}  // namespace rt::printer
