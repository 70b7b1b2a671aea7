#pragma once
// Compiled help: topics read straight out of a .chm file and shown in the program's own help
// window. Nothing is ever fetched from the network or from disk outside the help file: pages,
// pictures and style sheets come from inside the file or are not shown.
#include "runtime/ChmFile.h"

#include <QString>

class QTextBrowser;
class QTreeWidget;
class QWidget;

namespace rt {

namespace help {

// Shows a topic of a help file in the help window (created on first use, then reused; modeless).
// A missing file or topic shows nothing and reports nothing; returns whether the topic is shown.
// The help window belongs to the window the candidate works in (the active one): it stands above
// it and can be used while that window is modal, closing help gives the focus back to it, and
// help closes when that window is hidden or unloaded.
bool showTopic(const QString& helpFile, const QString& topic);
// Shows the help file at its default page, for the window given (null: the one the candidate
// works in).
bool showContents(const QString& helpFile, QWidget* from = nullptr);

// The application's help file: F1 in any window opens it at its default page (see Form), as
// Help > Contents does. Empty until set: F1 then does nothing.
void setApplicationHelpFile(const QString& helpFile);
// F1 in the window given (null: the one the candidate works in): the application's help file at
// its default page. Whatever goes wrong, nothing is shown and nothing is said.
void showApplicationHelp(QWidget* from = nullptr);

// The help window and what it shows; null and empty before anything was shown. The window
// opens in the middle of the screen with the help file's table of contents beside the page,
// and goes back and forward through the pages shown (Alt+Left, Alt+Right).
QWidget* window();
QTextBrowser* browser();
QTreeWidget* contentsList();
QString currentTopic();   // the name inside the file, "/software_license_agreement.htm"
// Tests: closes and forgets the help window.
void reset();

}  // namespace help

}  // namespace rt
