#pragma once
// The start-up module and the program-wide state the windows hand to one another. The state
// itself, and what of the module needs no window, is declared in Module1State.h.
#include "runtime/DataSource.h"
#include "runtime/Control.h"
#include "runtime/Database.h"
#include "shell/Module1State.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <memory>

class QApplication;

// ---- procedures every window uses ----
// File > Exit, the login window's Exit and close box: starts the suite launcher when the
// program folder lies inside the suite folder, then ends the program at once. Never returns
// (unless a test's program-end handler does).
void ExitToLauncher();
// Help > Contents: the help file at its default page.
void ShowHelpContents();
// Help > Disclaimer: the licence agreement page of the help file.
void ShowDisclaimer();
// One topic (a page name inside the help file) of a help file; silent when either is missing.
void ShowHelpTopic(QString helpFile, QString topic);

namespace Module1 {

// The program's own pictures: the banner across the top of the main windows and the program
// icon. They are decoration: a missing or unreadable picture leaves the box empty, silently.
void showBanner(rt::PictureBox* box);
void showProgramIcon(rt::PictureBox* box);

// Start-up: registers the data source, opens the database and shows the login window. When
// the database cannot be opened the error is shown and the program ends (status 1).
void Main();

// The whole program: runtime set-up, Main, then the event loop. Returns the exit status.
int runProgram(QApplication& app);

}  // namespace Module1
