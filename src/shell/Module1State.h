#pragma once
// The program-wide state of the start-up module, apart from its procedures that open windows:
// the model (grading, result files, stepping, the question-list builder) reads it without
// linking a widget. Module1.h includes it, so a window sees both halves under the one name.
//
// Flags are plain bool: true and false stand for the -1 and 0 the flags were designed around,
// and nothing stores them in that form. All of them start as zero, false, empty or no object.
#include "runtime/DataSource.h"
#include "runtime/Database.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <memory>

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

}  // namespace Module1
