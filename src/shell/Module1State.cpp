/*
 * Defines the program-wide variables the header declares, each with its start value, and the
 * folder and file-name helpers. programFolder returns the folder set through setProgramFolder or,
 * while that is empty, the executable's own folder, and helpFilePath builds on it.
 * resetProgramState returns every variable to its start value except gwsODBC and gconODBC, which
 * keep whatever start-up or a test gave them.
 */
#include "shell/Module1State.h"

#include <QCoreApplication>

int gintQId = 0;
bool gblnRevUnans = false;
bool gblnRevBookmark = false;
bool gblnRevIncorrect = false;
bool gblnRevAfterGrade = false;

QString gstrUserName;
QString gstrCandName;
QString gstrExamName;
int gintExamMins = 0;
int gintQuestCount = 0;
bool gblnExamMode = false;
bool gblnAdaptive = false;
QDate gvarExamDate;
QTime gvarExamTime;
bool gblnSavedResRev = false;
bool gblnAdmin = false;
bool gblnFinalExam = false;
QString gstrWinState;

int gintAdapQuesCount = 0;
int gintAdapScore = 0;
int gintBeginWeight = 0;
int gintIntWeight = 0;
int gintExpWeight = 0;

std::unique_ptr<rt::Workspace> gwsODBC;
rt::Connection* gconODBC = nullptr;

namespace {

QString& programFolderOverride()
{
    // A function-local static, so the override is constructed on first use, whatever order the
    // files' globals are initialised in.
    static QString folder;
    return folder;
}

}  // namespace

namespace Module1 {

QString programFolder()
{
    const QString& folder = programFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void resetProgramState()
{
    gintQId = 0;
    gblnRevUnans = gblnRevBookmark = gblnRevIncorrect = gblnRevAfterGrade = false;
    gstrUserName.clear();
    gstrCandName.clear();
    gstrExamName.clear();
    gintExamMins = gintQuestCount = 0;
    gblnExamMode = gblnAdaptive = gblnSavedResRev = gblnAdmin = gblnFinalExam = false;
    gvarExamDate = QDate();
    gvarExamTime = QTime();
    gstrWinState.clear();
    gintAdapQuesCount = gintAdapScore = 0;
    gintBeginWeight = gintIntWeight = gintExpWeight = 0;
}

void setProgramFolder(const QString& folder)
{
    QString f = folder;
    // Trailing slashes are cut, but the loop always keeps one character. Example: "/opt/t//" is
    // stored as "/opt/t", while "/" stays "/".
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    programFolderOverride() = f;
}

QString databaseFileName() { return QStringLiteral("kestrune-trivane.mdb"); }
QString dataSourceName() { return QStringLiteral("vorq"); }
QString settingsFileName() { return QStringLiteral("trivane.ini"); }
QString helpFilePath() { return programFolder() + QStringLiteral("/help/Trivane.chm"); }

}  // namespace Module1
