#pragma once
// The printer. There is one for the whole run: the printer dialog changes its settings and
// they stay for the next print (the dialog's choices become the defaults). A window prints an
// image of its client area, drawn through the printer's own engine so that the text on the
// page stays text, fitted to the printable area and never larger than the window's own size.
//
//   if (!rt::printer::showDialog(window())) return;   // the candidate cancelled
//   rt::printer::printForm(*this, 1);                  // RtError 482 when the printer fails
//
// Tests put a script in place of the dialog: it may point the printer at a PDF file, choose an
// orientation or a number of copies, or cancel. Everything after the dialog runs as it does
// for a candidate.
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace rt {

class Form;

namespace printer {

// The error raised when printing fails, with the description "Printer error".
constexpr int kPrinterError = 482;

// Orientation values of the page: 1 portrait, 2 landscape.
enum Orientation : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };

// The printer of the run, with the settings chosen so far.
QPrinter& current();

// Shows the printer dialog over parent (modal). Returns false when it was cancelled, and the
// printer then keeps the settings it had.
bool showDialog(QWidget* parent);

// What the dialog left: the orientation and the number of copies (at least 1).
int orientation();
void setOrientation(int orientation);
int copies();

// Prints an image of the window's client area on `times` pages, one after another, as one
// print job. Raises RtError(kPrinterError, "Printer error") when the printer cannot print.
void printForm(Form& form, int times = 1);

// Tests: every dialog goes to the script instead of the screen; it gets the printer and
// returns whether the dialog was accepted. An empty script restores the real dialog.
using DialogScript = std::function<bool(QPrinter&)>;
void setDialogScript(DialogScript script);
// Tests: the printer back to its first settings.
void reset();

}  // namespace printer
}  // namespace rt
