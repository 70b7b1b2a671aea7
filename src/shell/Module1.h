#pragma once
// The start-up module and the program-wide state the windows hand to one another.
//
// Flags are plain bool: true and false stand for the -1 and 0 the flags were designed around,
// and nothing stores them in that form. All of them start as zero, false, empty or no object.
#include "runtime/DataSource.h"
#include "runtime/Control.h"
#include "runtime/Database.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <memory>

class QApplication;

// ---- the question on screen and the review passes ----
extern int gintQId;
extern bool gblnRevUnans;
extern bool gblnRevBookmark;
extern bool gblnRevIncorrect;
extern bool gblnRevAfterGrade;

// ---- the candidate and the test ----
extern QString gstrUserName;
extern QString gstrCandName;
extern QString gstrExamName;
extern int gintExamMins;
extern int gintQuestCount;
extern bool gblnExamMode;
extern bool gblnAdaptive;
extern QDate gvarExamDate;   // invalid until a test starts
extern QTime gvarExamTime;   // invalid until a test starts
extern bool gblnSavedResRev;
extern bool gblnAdmin;
extern bool gblnFinalExam;
extern QString gstrWinState;

// ---- adaptive tests (never started: every test is linear) ----
extern int gintAdapQuesCount;
extern int gintAdapScore;
extern int gintBeginWeight;
extern int gintIntWeight;
extern int gintExpWeight;

// ---- the database ----
// The workspace start-up creates; it holds nothing but its name and user.
extern std::unique_ptr<rt::Workspace> gwsODBC;
// The one connection every window runs its SQL through: gconODBC->OpenRecordset(...),
// gconODBC->Execute(...). It does not own the connection (start-up keeps that for the whole
// run), so a test points it at its own database: gconODBC = &testDb.db();
extern rt::Connection* gconODBC;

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

// The folder of the executable, without a trailing "/". Everything the program reads or
// writes beside itself (database, pictures, help, results) is found from here.
QString programFolder();
// Tests: run as if the executable lay in folder (an empty folder restores the real one).
void setProgramFolder(const QString& folder);
// Tests: every program-wide variable back to its start value (zero, false, empty); the
// connection pointer is left as it is.
void resetProgramState();

// The names start-up registers and opens; windows and tests may read them.
QString databaseFileName();   // "kestrune-trivane.mdb"
QString dataSourceName();     // "vorq"
QString settingsFileName();   // "trivane.ini", beside the executable
QString helpFilePath();       // programFolder() + "/help/Trivane.chm"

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
