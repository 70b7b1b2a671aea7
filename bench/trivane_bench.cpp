// The main road of a candidate, timed on a large question bank and on the sample bank.
//
//   trivane_bench [--runs N] [--questions N[,N...]] [--seed S] [--bank large|sample|both]
//                 [--learn N] [--csv FILE] [--keep DIR]
//
// For each bank it builds a program folder of its own (the bank written by makebank, the
// pictures, help and settings beside it, a copy of the program), then times:
//   - start-up: the real program started as a process until its login window is shown;
//   - every step of the road, driven through the real windows offscreen in this process:
//     login, the mode window's Next for a mock exam, Next and Previous through the exam,
//     End Exam to the grade window, Save Results, and the same for a Learn Mode test, whose
//     saved result is then reopened from the saved-results window into its grade window;
//   - the peak memory of one whole road in a fresh process.
// Each figure is the median over the runs, with the 95th percentile where a step repeats.
// Building the folders and the answers a step needs are set-up and never timed. Beside each
// time stand the statements the step ran and the disk syncs it asked for (counted in a
// separate pass, so that counting costs nothing in the timed runs).
#include "exam/frmExam.h"
#include "presenters/QuestionTypes.h"
#include "results/frmGrade.h"
#include "results/frmResBrief.h"
#include "runtime/Clock.h"
#include "runtime/Database.h"
#include "runtime/Form.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/FrmSettings.h"
#include "shell/Module1.h"
#include "shell/frmLogin.h"
#include "shell/frmMode.h"

#include <sqlite3.h>
#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <stdexcept>
#include <vector>

using namespace rt;

namespace {

// ---------------------------------------------------------------------------------------------
// Counting statements and disk syncs.

long g_statements = 0;
long g_syncs = 0;

// A file system layer over the default one that counts every sync it passes on; everything
// else goes straight through.
namespace syncfs {

struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xWrite(real(f), b, n, o); }
int xTruncate(sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
int xSync(sqlite3_file* f, int flags)
{
    ++g_syncs;
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int i, int sz, int w, void volatile** p) { return real(f)->pMethods->xShmMap(real(f), i, sz, w, p); }
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

const sqlite3_io_methods g_methods = {3,       xClose,      xRead,        xWrite,        xTruncate, xSync,
                                      xFileSize, xLock,     xUnlock,      xCheckReservedLock, xFileControl,
                                      xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier,
                                      xShmUnmap, xFetch,    xUnfetch};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods ? &g_methods : nullptr;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* n, int s) { return g_real->xDelete(g_real, n, s); }
int xAccess(sqlite3_vfs*, const char* n, int f, int* o) { return g_real->xAccess(g_real, n, f, o); }
int xFullPathname(sqlite3_vfs*, const char* n, int sz, char* o) { return g_real->xFullPathname(g_real, n, sz, o); }
void* xDlOpen(sqlite3_vfs*, const char* n) { return g_real->xDlOpen(g_real, n); }
void xDlError(sqlite3_vfs*, int n, char* m) { g_real->xDlError(g_real, n, m); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* s))(void) { return g_real->xDlSym(g_real, h, s); }
void xDlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int xRandomness(sqlite3_vfs*, int n, char* o) { return g_real->xRandomness(g_real, n, o); }
int xSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return g_real->xCurrentTime(g_real, t); }
int xGetLastError(sqlite3_vfs*, int n, char* m) { return g_real->xGetLastError(g_real, n, m); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return g_real->xCurrentTimeInt64(g_real, t); }

// Becomes the default, so that the connection the windows use is opened through it.
void install()
{
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = sqlite3_vfs{};
    g_vfs.iVersion = 2;
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "trivane-bench-syncs";
    g_vfs.xOpen = xOpen;
    g_vfs.xDelete = xDelete;
    g_vfs.xAccess = xAccess;
    g_vfs.xFullPathname = xFullPathname;
    g_vfs.xDlOpen = xDlOpen;
    g_vfs.xDlError = xDlError;
    g_vfs.xDlSym = xDlSym;
    g_vfs.xDlClose = xDlClose;
    g_vfs.xRandomness = xRandomness;
    g_vfs.xSleep = xSleep;
    g_vfs.xCurrentTime = xCurrentTime;
    g_vfs.xGetLastError = xGetLastError;
    g_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    sqlite3_vfs_register(&g_vfs, 1);
}

}  // namespace syncfs

int countStatement(unsigned, void*, void*, void* x)
{
    // Statements inside triggers are reported as comments; only the statements run count.
    const char* sql = static_cast<const char*>(x);
    if (!sql || std::strncmp(sql, "--", 2) != 0)
        ++g_statements;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Figures.

struct Figure {
    QString step;
    std::vector<double> samples;  // milliseconds (or kilobytes for the memory figure)
    double first = -1;            // the first sample in the process; -1 when there is none
    std::vector<double> after;    // of each sample, what came after the handler: teardown and repaint
    double statements = -1;       // median per sample, from the counting pass; -1 when not counted
    double syncs = -1;
    QString target;
    bool memory = false;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank: the smallest sample with at least p of the samples at or below it.
    const size_t rank = (size_t)std::ceil(p * (double)v.size());
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

using Clk = std::chrono::steady_clock;
double msSince(Clk::time_point t0) { return std::chrono::duration<double, std::milli>(Clk::now() - t0).count(); }

// What the event loop would do right after the handler: deferred deletions of the controls
// that went, then every pending event, the repaint of what changed among them.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

[[noreturn]] void roadFailed(const QString& what) { throw std::runtime_error(what.toStdString()); }

void click(Control* c, const char* what)
{
    if (!c->userClick())
        roadFailed(QStringLiteral("could not click %1").arg(QLatin1String(what)));
}

// ---------------------------------------------------------------------------------------------
// The program folder.

struct Options {
    int runs = 10;
    // The large bank's sizes: one bank each, and each step's growth from the first to the last.
    std::vector<int> questions = {10000};
    int seed = 1;
    int learn = 1000;
    QString banks = QStringLiteral("both");
    QString csv;
    QString keep;
    // Internal: run the road once in this process and report its peak memory.
    QString peakChild;
};

// Copies a file over whatever an earlier run left at its place.
bool replaceFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

bool copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + QLatin1Char('/') + QDir(from).relativeFilePath(src);
        QDir().mkpath(QFileInfo(dst).absolutePath());
        if (!replaceFile(src, dst))
            return false;
    }
    return true;
}

// A program folder as the build makes it, around a bank of its own.
void buildProgramFolder(const QString& folder, const QStringList& makebankArgs)
{
    const QString source = QStringLiteral(TRIVANE_SOURCE_DIR);
    QDir().mkpath(folder);
    for (const char* sub : {"results", "Simures", "help"})
        QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(sub));
    const QString program = folder + QStringLiteral("/trivane");
    bool copied = copyTree(source + QStringLiteral("/data/pictures"), folder + QStringLiteral("/pictures"));
    for (const char* f : {"Imageicon.jpg", "correct.gif", "incorrect.gif"})
        copied = copied && replaceFile(source + QStringLiteral("/data/pictures/") + QLatin1String(f),
                                       folder + QLatin1Char('/') + QLatin1String(f));
    copied = copied && replaceFile(source + QStringLiteral("/data/help/Trivane.chm"), folder + QStringLiteral("/help/Trivane.chm"));
    copied = copied && replaceFile(source + QStringLiteral("/data/trivane.ini"), folder + QStringLiteral("/trivane.ini"));
    // The program finds its folder from where its executable lies, so it gets a copy of its own.
    copied = copied && replaceFile(QStringLiteral(TRIVANE_EXE), program);
    if (!copied)
        roadFailed(QStringLiteral("cannot build the program folder %1").arg(folder));
    QFile(program).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess makebank;
    makebank.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    makebank.start(QStringLiteral(MAKEBANK_EXE),
                   QStringList{QStringLiteral("--out"), folder + QLatin1Char('/') + Module1::databaseFileName(),
                               QStringLiteral("--force")} +
                       makebankArgs);
    if (!makebank.waitForFinished(120000) || makebank.exitStatus() != QProcess::NormalExit || makebank.exitCode() != 0)
        roadFailed(QStringLiteral("makebank failed"));
}

// ---------------------------------------------------------------------------------------------
// Start-up, as a process.

std::vector<double> measureStartup(const QString& folder, const QString& configHome, int runs)
{
    std::vector<double> out;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("TRIVANE_EXIT_AFTER_LOGIN_SHOWN"), QStringLiteral("1"));
    // One start first that is not counted: the program file and the libraries come into the
    // page cache, as they are on any machine that has run the program before.
    for (int run = -1; run < runs; ++run) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        const Clk::time_point t0 = Clk::now();
        p.start(folder + QStringLiteral("/trivane"), QStringList{});
        QByteArray seen;
        bool shown = false;
        while (!shown && p.waitForReadyRead(30000)) {
            seen += p.readAllStandardOutput();
            shown = seen.contains("login window shown");
        }
        const double ms = msSince(t0);
        p.waitForFinished(30000);
        if (!shown)
            roadFailed(QStringLiteral("the program did not report its login window: %1")
                           .arg(QString::fromLocal8Bit(p.readAllStandardError())));
        if (run >= 0)
            out.push_back(ms);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The road through the windows, in this process.

struct Road {
    enum class Pass { WarmUp, Timed, Counting };
    Pass pass = Pass::Timed;
    // One list of samples per step, filled run by run.
    std::map<QString, std::vector<double>> samples;
    // The first sample of each step in the process: the window built for the first time.
    std::map<QString, double> first;
    // Of each timed sample, the part after the handler returned: the deferred deletion of the
    // controls that went and the repaint.
    std::map<QString, std::vector<double>> after;
    // Statements and syncs of each sample of a step, from the counting pass.
    std::map<QString, std::pair<std::vector<double>, std::vector<double>>> counts;

    template <class Action>
    void step(const QString& name, Action&& action)
    {
        const long s0 = g_statements, y0 = g_syncs;
        const Clk::time_point t0 = Clk::now();
        action();
        const double handler = msSince(t0);
        settle();
        const double ms = msSince(t0);
        switch (pass) {
        case Pass::WarmUp:
            first.try_emplace(name, ms);
            break;
        case Pass::Timed:
            samples[name].push_back(ms);
            after[name].push_back(ms - handler);
            break;
        case Pass::Counting:
            counts[name].first.push_back(double(g_statements - s0));
            counts[name].second.push_back(double(g_syncs - y0));
            break;
        }
    }
};

// The sizes the program's windows had when they were shown, for the floors' windows.
struct SeenSizes {
    QSize login, mode, exam, grade;
};
SeenSizes g_seen;

void noteSize(QSize& into, rt::Form& form)
{
    if (form.window() && form.window()->isVisible())
        into = form.window()->size();
}

const QString kLoginEnter = QStringLiteral("login Enter to the mode window shown");
const QString kModeNext = QStringLiteral("mode window Next (mock exam) to its first question");
const QString kNext = QStringLiteral("Next, mock exam of 100 (each)");
const QString kPrev = QStringLiteral("Previous, mock exam of 100 (each)");
const QString kGrade100 = QStringLiteral("End Exam to the grade window, 100 questions");
const QString kSave100 = QStringLiteral("Save Results, 100 questions");
const QString kLearnNext = QStringLiteral("settings Next (Learn Mode) to its first question");
const QString kGradeLearn = QStringLiteral("End Exam to the grade window, Learn Mode");
const QString kSaveLearn = QStringLiteral("Save Results, Learn Mode");
const QString kReopenLearn = QStringLiteral("reopen the saved Learn Mode result to its grade window");

void loginFromLoginWindow(Road& road)
{
    if (!frmLogin.isLoaded() || !frmLogin.Visible()) {
        frmLogin.Load();
        frmLogin.Show();
        settle();
    }
    frmLogin.cboUname->setText(QStringLiteral("Default User"));
    // As for a candidate, the event loop turns between what is done before a step and the step.
    settle();
    noteSize(g_seen.login, frmLogin);
    road.step(kLoginEnter, [] { click(frmLogin.cmdEnter.operator->(), "Enter"); });
    if (!frmMode.isLoaded() || !frmMode.Visible())
        roadFailed(QStringLiteral("the mode window is not shown"));
    noteSize(g_seen.mode, frmMode);
}

void endAndSave(Road& road, const QString& gradeStep, const QString& saveStep)
{
    msgboxscript::answer(vbYes);  // "Do you want to end the exam"
    road.step(gradeStep, [] { click(frmExam.cmdEndExam.operator->(), "End Exam"); });
    if (!frmGrade.isLoaded() || !frmGrade.Visible())
        roadFailed(QStringLiteral("the grade window is not shown"));
    noteSize(g_seen.grade, frmGrade);
    road.step(saveStep, [] { click(frmGrade.cmdSave.operator->(), "Save Results"); });
    if (frmGrade.savedFileName().isEmpty())
        roadFailed(QStringLiteral("the result was not saved: %1").arg(msgboxscript::shown().back().prompt));
    click(frmGrade.cmdClose.operator->(), "Close");
    settle();
}

// One mock exam: from the login window through the exam to the saved result, back at the login
// window. Every question is answered (the first option of a choice question) before Next.
void mockExam(Road& road, int run)
{
    loginFromLoginWindow(road);
    click(frmMode.optExam.operator->(), "Exam Mode");
    const int exams = std::max(1, frmMode.intExams);
    click(frmMode.optExamNum(1 + run % exams), "an exam");
    settle();
    road.step(kModeNext, [] { click(frmMode.cmdNext.operator->(), "mode Next"); });
    if (!frmExam.isLoaded() || !frmExam.Visible())
        roadFailed(QStringLiteral("the exam window is not shown"));
    noteSize(g_seen.exam, frmExam);
    const int count = gintQuestCount;
    for (int i = 1; i < count; ++i) {
        if ((frmExam.strQuestType == qtype::kSingle || frmExam.strQuestType == qtype::kMultiple) &&
            frmExam.lblAnswers.exists(1))
            click(frmExam.lblAnswers(1), "an option");
        settle();
        road.step(kNext, [] { click(frmExam.cmdnext.operator->(), "Next"); });
    }
    for (int i = 1; i < count; ++i)
        road.step(kPrev, [] { click(frmExam.cmdPrev.operator->(), "Previous"); });
    endAndSave(road, kGrade100, kSave100);
}

// One Learn Mode test of `questions` questions from the start of the bank, answered as set-up
// (the first option of every choice question), graded and saved.
void learnTest(Road& road, int questions)
{
    loginFromLoginWindow(road);
    click(frmMode.optLearn.operator->(), "Learn Mode");
    click(frmMode.cmdNext.operator->(), "mode Next");
    settle();
    if (!FrmSettings.isLoaded() || !FrmSettings.Visible())
        roadFailed(QStringLiteral("the settings window is not shown"));
    click(FrmSettings.Optselectnoques.operator->(), "Select Number of Questions");
    FrmSettings.txtQuestNum->setText(QString::number(questions));
    FrmSettings.txtStartFrom->setText(QStringLiteral("1"));
    settle();
    road.step(kLearnNext, [] { click(FrmSettings.cmdNext.operator->(), "settings Next"); });
    if (!frmExam.isLoaded() || !frmExam.Visible() || gintQuestCount != questions)
        roadFailed(QStringLiteral("the Learn Mode test did not open"));
    gconODBC->executeScript(QStringLiteral(
        "INSERT INTO AnsSelected (QId, Answer) SELECT QId, min(\"Index\") FROM Answers "
        "WHERE QId IN (SELECT QId FROM QuestIds) GROUP BY QId;"
        "UPDATE QuestIds SET Attempted = 1 WHERE QId IN (SELECT QId FROM AnsSelected);"));
    endAndSave(road, kGradeLearn, kSaveLearn);
}

// The Learn Mode result just saved, reopened from the saved-results window (its last row) into
// the grade window, and the way back to the login window.
void reopenSavedLearnTest(Road& road, int questions)
{
    msgboxscript::clearShown();
    frmLogin.Load();
    frmLogin.Show();
    frmLogin.cboUname->setText(QStringLiteral("Default User"));
    click(frmLogin.cmdEnter.operator->(), "Enter");
    click(frmMode.optResults.operator->(), "Open Previous Exam Reports");
    click(frmMode.cmdNext.operator->(), "mode Next");
    settle();
    if (!frmResBrief.isLoaded() || !frmResBrief.Visible())
        roadFailed(QStringLiteral("the saved-results window is not shown"));
    const int row = gconODBC->OpenRecordset(QStringLiteral("SELECT count(*) FROM ResultsBrief where UserName = ?"),
                                            {gstrUserName})
                        .Fields(0)
                        .toInt();
    road.step(kReopenLearn, [row] {
        if (!frmResBrief.msgResults->userDblClickCell(row, 0))
            roadFailed(QStringLiteral("could not double-click the saved result"));
    });
    if (!frmGrade.isLoaded() || !frmGrade.Visible() || !msgboxscript::shown().empty())
        roadFailed(QStringLiteral("the saved result did not reopen: %1")
                       .arg(msgboxscript::shown().empty() ? QString() : msgboxscript::shown().back().prompt));
    const int reopened = gconODBC->OpenRecordset(QStringLiteral("SELECT count(*) FROM QuestIds")).Fields(0).toInt();
    if (reopened != questions)
        roadFailed(QStringLiteral("the reopened result holds %1 questions").arg(reopened));
    click(frmGrade.cmdClose.operator->(), "Close");
    click(frmResBrief.cmdBack.operator->(), "saved results Close");
    click(frmMode.cmdBack.operator->(), "mode Back");
    settle();
}

// The process-wide state of a road: the bank's connection, scripted message boxes, timers that
// tick only when told, fixed draws.
class RoadSession {
public:
    explicit RoadSession(const QString& folder)
    {
        Module1::resetProgramState();
        Module1::setProgramFolder(folder);
        m_conn = Connection::open(folder + QLatin1Char('/') + Module1::databaseFileName());
        gconODBC = m_conn.get();
        msgboxscript::begin();
        modalscript::clear();
        Timer::setManualTicks(true);
        setProgramEndHandler([](int code) { throw ProgramEnded{code}; });
    }
    ~RoadSession()
    {
        Form::destroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        msgboxscript::end();
        setProgramEndHandler(nullptr);
        gconODBC = nullptr;
        m_conn.reset();
        Module1::setProgramFolder(QString());
        Module1::resetProgramState();
    }
    Connection& connection() { return *m_conn; }

    // Each run starts a minute after the one before, so that every saved result gets a name
    // of its own, as tests taken on a real clock do.
    static void beginRun(int run)
    {
        msgboxscript::clearShown();
        Random::seed(20240305u + (unsigned)run);
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(8, 0)).addSecs(60LL * (run + 10)));
    }

private:
    std::unique_ptr<Connection> m_conn;
};

// ---------------------------------------------------------------------------------------------
// Floors: the least SQL work of a step, with the SQLite C API on a connection of its own that
// is set up as the program's is. They run in the same process and the same runs as the road,
// so that a step's ratio to its floor holds whatever else the machine is doing.

const QString kFloorLogin = QStringLiteral("floor: login (the user, the bank counted, the exam list)");
const QString kFloorNext = QStringLiteral("floor: Next (store one answer, read the next question)");
const QString kFloorOpen = QStringLiteral("floor: open a mock exam of 100");
const QString kFloorGrade = QStringLiteral("floor: grade 100");

// What the SQL floors read for the windows to show: the window floors show the same texts.
struct FloorTexts {
    // By the question's place in the test (1-based; 0 unused): its text and its options.
    std::vector<std::pair<QString, QStringList>> questions;
    QStringList categories;
};

class Floors {
public:
    explicit Floors(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            roadFailed(QStringLiteral("the floors cannot open the bank"));
        sqlite3_busy_timeout(m_db, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA cache_size=-16384");
    }
    ~Floors()
    {
        for (auto& [sql, stmt] : m_statements)
            sqlite3_finalize(stmt);
        sqlite3_close_v2(m_db);
    }
    Floors(const Floors&) = delete;
    Floors& operator=(const Floors&) = delete;

    // One run: a mock exam of `count` questions from position `offset` of the bank opened,
    // every question answered on the way to the last, and the test graded.
    void run(Road& road, int offset, int count)
    {
        m_texts = FloorTexts{};
        m_texts.questions.resize((size_t)count + 1);
        road.step(kFloorLogin, [&] { login(); });
        road.step(kFloorOpen, [&] { openMockExam(offset, count); });
        for (int index = 1; index < count; ++index)
            road.step(kFloorNext, [&] { next(index); });
        road.step(kFloorGrade, [&] { grade(count); });
    }
    const FloorTexts& texts() const { return m_texts; }

private:
    void exec(const char* sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const QString why = QString::fromUtf8(message ? message : "?");
            sqlite3_free(message);
            roadFailed(QStringLiteral("floor statement failed: %1: %2").arg(QLatin1String(sql), why));
        }
    }
    // A prepared statement, kept for the next use as the program keeps its own.
    sqlite3_stmt* prepared(const char* sql)
    {
        sqlite3_stmt*& stmt = m_statements[sql];
        if (!stmt && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            roadFailed(QStringLiteral("floor statement failed: %1: %2")
                           .arg(QLatin1String(sql), QString::fromUtf8(sqlite3_errmsg(m_db))));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return stmt;
    }
    // Runs a statement with integer values; calls row for every row.
    template <class Row>
    void each(const char* sql, std::initializer_list<sqlite3_int64> values, Row&& row)
    {
        sqlite3_stmt* stmt = prepared(sql);
        int i = 0;
        for (sqlite3_int64 v : values)
            sqlite3_bind_int64(stmt, ++i, v);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            row(stmt);
        if (rc != SQLITE_DONE)
            roadFailed(QStringLiteral("floor statement failed: %1: %2")
                           .arg(QLatin1String(sql), QString::fromUtf8(sqlite3_errmsg(m_db))));
        sqlite3_reset(stmt);
    }
    void run(const char* sql, std::initializer_list<sqlite3_int64> values = {})
    {
        each(sql, values, [](sqlite3_stmt*) {});
    }

    // The question at a place of the list: its row, its options in the test's order, the
    // answer stored for it.
    void showQuestion(int index)
    {
        sqlite3_int64 qid = 0;
        each("SELECT QId FROM QuestIds WHERE \"Index\" = ?", {index}, [&](sqlite3_stmt* s) { qid = sqlite3_column_int64(s, 0); });
        long bytes = 0;
        const auto take = [&](sqlite3_stmt* s) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                bytes += sqlite3_column_bytes(s, c);
        };
        const auto text = [](sqlite3_stmt* s, int c) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
        };
        std::pair<QString, QStringList> shown;
        each("SELECT QName, QType, ExhibitPath, CatInd FROM Questions WHERE QId = ?", {qid}, [&](sqlite3_stmt* s) {
            take(s);
            shown.first = text(s, 0);
        });
        each("SELECT a.\"Index\", a.Answer FROM AnsIds i JOIN Answers a ON a.\"Index\" = i.AnsId WHERE i.Qid = ? "
             "ORDER BY i.\"Index\"",
             {qid}, [&](sqlite3_stmt* s) {
                 take(s);
                 shown.second.push_back(text(s, 1));
             });
        each("SELECT Answer FROM AnsSelected WHERE QId = ?", {qid}, take);
        m_shownQid = qid;
        m_bytes += bytes;
        if (index >= 0 && (size_t)index < m_texts.questions.size())
            m_texts.questions[(size_t)index] = std::move(shown);
    }

    // The user checked and named, the bank counted into the configuration (one commit), the
    // exam list's configuration and the exam's name read.
    void login()
    {
        const QByteArray user = QByteArrayLiteral("Default User");
        sqlite3_stmt* stmt = prepared("SELECT Name FROM User WHERE Uname = ?");
        sqlite3_bind_text(stmt, 1, user.constData(), (int)user.size(), SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            m_bytes += sqlite3_column_bytes(stmt, 0);
        sqlite3_reset(stmt);
        sqlite3_int64 questions = 0;
        each("SELECT count(*) FROM Questions", {}, [&](sqlite3_stmt* s) { questions = sqlite3_column_int64(s, 0); });
        exec("BEGIN");
        run("UPDATE AdminDef SET NofQuesDef = 100, ExamsDef = ?", {questions / 100});
        run("UPDATE AdminConfig SET NofQues = 100, Exams = ?", {questions / 100});
        exec("COMMIT");
        each("SELECT Etype, LearnMode, ExamMode, Exams, ExamName FROM AdminConfig WHERE \"Index\" = 1", {},
             [&](sqlite3_stmt* s) { m_bytes += sqlite3_column_bytes(s, 4); });
    }
    // The answer of the question on screen stored (its first option), in one commit.
    void storeAnswer()
    {
        sqlite3_int64 option = 0;
        each("SELECT AnsId FROM AnsIds WHERE Qid = ? ORDER BY \"Index\" LIMIT 1", {m_shownQid},
             [&](sqlite3_stmt* s) { option = sqlite3_column_int64(s, 0); });
        exec("BEGIN");
        run("DELETE FROM AnsSelected WHERE QId = ?", {m_shownQid});
        run("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)", {m_shownQid, option});
        run("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?", {m_shownQid});
        exec("COMMIT");
    }

    void openMockExam(int offset, int count)
    {
        exec("BEGIN");
        run("DELETE FROM QuestIds");
        run("DELETE FROM AnsIds");
        std::vector<sqlite3_int64> block;
        each("SELECT QId FROM Questions ORDER BY QId LIMIT ? OFFSET ?", {count, offset},
             [&](sqlite3_stmt* s) { block.push_back(sqlite3_column_int64(s, 0)); });
        sqlite3_int64 index = 0;
        for (sqlite3_int64 qid : block)
            run("INSERT INTO QuestIds (\"Index\", QId, DiffLvl) SELECT ?, QId, DiffLevel FROM Questions WHERE QId = ?",
                {++index, qid});
        run("INSERT INTO AnsIds (\"Index\", AnsId, Qid) SELECT row_number() OVER (ORDER BY q.\"Index\", a.\"Index\"), "
            "a.\"Index\", q.QId FROM QuestIds q JOIN Answers a ON a.QId = q.QId");
        for (const char* sql :
             {"DELETE FROM AnsSelected", "DELETE FROM HsIconCoord", "DELETE FROM TvwAnsSelected",
              "UPDATE DragNDrop SET AnsRand = 0, AnsSel = 0 WHERE QId IN (SELECT QId FROM QuestIds)",
              "UPDATE Simulator_commands SET CmdTyped = 0 WHERE QId IN (SELECT QId FROM QuestIds)",
              "UPDATE dragdroptype SET AnsRnd = 0, AnsSel = 0 WHERE QID IN (SELECT QId FROM QuestIds)",
              "UPDATE DragDropType1 SET AnsRnd = 0, AnsSel = 0 WHERE QID IN (SELECT QId FROM QuestIds)",
              "UPDATE FillNBlankType1 SET AnsSel = NULL WHERE QID IN (SELECT QId FROM QuestIds)",
              "UPDATE FillNBlankType2 SET AnsSel = NULL WHERE QID IN (SELECT QId FROM QuestIds)",
              "UPDATE Testlet_ScAns SET AnsSel = 0 WHERE Qid IN (SELECT QId FROM QuestIds)",
              "UPDATE Testlet_ScsubQus SET score = 0 WHERE Qid IN (SELECT QId FROM QuestIds)",
              "UPDATE Simlet_Ans SET AnsSel = 0 WHERE Qid IN (SELECT QId FROM QuestIds)",
              "UPDATE Simlet_SubQus SET Score = 0 WHERE Qid IN (SELECT QId FROM QuestIds)"})
            run(sql);
        exec("COMMIT");
        showQuestion(1);
    }

    void next(int index)
    {
        storeAnswer();
        showQuestion(index + 1);
    }

    void grade(int count)
    {
        (void)count;
        storeAnswer();
        std::vector<std::pair<sqlite3_int64, sqlite3_int64>> list;  // question, category
        each("SELECT i.QId, q.CatInd, q.QType FROM QuestIds i CROSS JOIN Questions q ON q.QId = i.QId "
             "ORDER BY q.CatInd, q.QId",
             {}, [&](sqlite3_stmt* s) { list.emplace_back(sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)); });
        std::map<sqlite3_int64, sqlite3_int64> correct, chosen;
        each("SELECT QId, \"Index\" FROM Answers WHERE QId IN (SELECT QId FROM QuestIds) AND CorrectAns = 1", {},
             [&](sqlite3_stmt* s) { correct.try_emplace(sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)); });
        each("SELECT QId, Answer FROM AnsSelected WHERE QId IN (SELECT QId FROM QuestIds)", {},
             [&](sqlite3_stmt* s) { chosen.try_emplace(sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)); });
        std::set<sqlite3_int64> categories;
        for (const auto& [qid, cat] : list)
            if (categories.insert(cat).second)
                each("SELECT CatName FROM Categories WHERE \"Index\" = ?", {cat}, [&](sqlite3_stmt* s) {
                    m_bytes += sqlite3_column_bytes(s, 0);
                    m_texts.categories.push_back(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0)));
                });
        QString wrong = QStringLiteral("["), right = QStringLiteral("[");
        for (const auto& [qid, cat] : list) {
            const auto c = correct.find(qid);
            const auto a = chosen.find(qid);
            QString& into = c != correct.end() && a != chosen.end() && c->second == a->second ? right : wrong;
            if (into.size() > 1)
                into += QLatin1Char(',');
            into += QString::number(qid);
        }
        wrong += QLatin1Char(']');
        right += QLatin1Char(']');
        exec("BEGIN");
        sqlite3_stmt* stmt = prepared("UPDATE QuestIds SET Incorrect = (QId IN (SELECT value FROM json_each(?1))) "
                                      "WHERE QId IN (SELECT value FROM json_each(?1)) OR QId IN (SELECT value FROM json_each(?2))");
        const QByteArray w = wrong.toUtf8(), r = right.toUtf8();
        sqlite3_bind_text(stmt, 1, w.constData(), (int)w.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, r.constData(), (int)r.size(), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            roadFailed(QStringLiteral("floor grading failed: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
        sqlite3_reset(stmt);
        exec("COMMIT");
    }

    sqlite3* m_db = nullptr;
    FloorTexts m_texts;
    std::map<std::string, sqlite3_stmt*> m_statements;
    sqlite3_int64 m_shownQid = 0;
    long m_bytes = 0;
};

// ---------------------------------------------------------------------------------------------
// Window floors: the least window work of a step, in plain Qt widgets on the same platform,
// with the same fonts, style and window sizes as the program's windows. Each picture is decoded
// once per run. The window that closes at a step is destroyed inside it, before the new one is
// built: tearing it down after the new window's first paint was measured and is slower here, as
// the new window's backing store then takes fresh memory (page faults) instead of the old one's.
// A step's combined floor is its SQL floor plus its window floor; both run in the same process
// and runs as the road.

const QString kWinLogin = QStringLiteral("window floor: login (a mode window, one option and two menu items per exam)");
const QString kWinOpen = QStringLiteral("window floor: open a mock exam (an exam window of a choice question)");
const QString kWinNext = QStringLiteral("window floor: Next / Previous (a new question text and options)");
const QString kWinGrade = QStringLiteral("window floor: End Exam (a grade window of its labels and rows)");

class WindowFloors {
public:
    explicit WindowFloors(const QString& folder)
        : m_banner(folder + QStringLiteral("/pictures/banner.png")), m_icon(folder + QStringLiteral("/pictures/icon.png"))
    {
    }

    void run(Road& road, const FloorTexts& texts, int exams)
    {
        const int count = (int)texts.questions.size() - 1;
        std::unique_ptr<QMainWindow> login = loginWindow();
        login->show();
        settle();
        std::unique_ptr<QMainWindow> mode;
        road.step(kWinLogin, [&] {
            login.reset();
            mode = modeWindow(exams);
            mode->show();
        });
        std::unique_ptr<QMainWindow> exam;
        road.step(kWinOpen, [&] {
            mode.reset();
            exam = examWindow();
            showQuestion(texts.questions[1]);
            exam->show();
        });
        for (int index = 2; index <= count; ++index)
            road.step(kWinNext, [&] { showQuestion(texts.questions[(size_t)index]); });
        std::unique_ptr<QMainWindow> grade;
        road.step(kWinGrade, [&] {
            exam.reset();
            grade = gradeWindow(texts.categories);
            grade->show();
        });
        grade.reset();
        settle();
    }

private:
    static double px(double twips) { return Screen::toPixelsX(twips); }
    static QRect at(double left, double top, double width, double height)
    {
        return QRect(Screen::toPixelsX(left), Screen::toPixelsY(top), Screen::toPixelsX(width), Screen::toPixelsY(height));
    }
    template <class W, class... Args>
    static W* make(QWidget* parent, double left, double top, double width, double height, const QFont& font,
                   Args&&... args)
    {
        auto* w = new W(std::forward<Args>(args)..., parent);
        w->setGeometry(at(left, top, width, height));
        w->setFont(font);
        return w;
    }
    static QLabel* label(QWidget* parent, double left, double top, double width, double height, const QFont& font,
                         const QString& text)
    {
        auto* l = make<QLabel>(parent, left, top, width, height, font, text);
        l->setTextFormat(Qt::PlainText);
        return l;
    }
    std::unique_ptr<QMainWindow> window(const QString& title, QSize size, double widthTwips, double heightTwips)
    {
        auto w = std::make_unique<QMainWindow>();
        w->setWindowTitle(title);
        auto* client = new QWidget(w.get());
        client->setAutoFillBackground(true);
        w->setCentralWidget(client);
        w->resize(size.isValid() ? size : QSize(Screen::toPixelsX(widthTwips), Screen::toPixelsY(heightTwips)));
        return w;
    }
    void banner(QWidget* in, double left, double top, double width, double height)
    {
        auto* b = new QLabel(in);
        b->setGeometry(at(left, top, width, height));
        b->setPixmap(m_banner);
    }
    // File, Options and Help, as the program's windows have them; extra goes under File.
    static void menus(QMainWindow& w, const std::function<void(QMenu*)>& extra = {})
    {
        QMenu* file = w.menuBar()->addMenu(QStringLiteral("&File"));
        QMenu* trivane = file->addMenu(QStringLiteral("T&rivane"));
        trivane->addAction(QStringLiteral("&Learn Mode"));
        if (extra)
            extra(trivane);
        file->addSeparator();
        file->addAction(QStringLiteral("&Exit"));
        QMenu* options = w.menuBar()->addMenu(QStringLiteral("&Options"));
        for (const char* item : {"&Manage Saved Results", "User", "Admin", "Text Si&ze", "&Print Screen"})
            options->addAction(QLatin1String(item));
        QMenu* help = w.menuBar()->addMenu(QStringLiteral("&Help"));
        for (const char* item : {"C&ontents", "&Disclaimer", "&About"})
            help->addAction(QLatin1String(item));
    }

    std::unique_ptr<QMainWindow> loginWindow()
    {
        auto w = window(QStringLiteral("Login"), g_seen.login, 11880, 7680);
        banner(w->centralWidget(), 240, 120, 11415, 1095);
        return w;
    }

    std::unique_ptr<QMainWindow> modeWindow(int exams)
    {
        const QFont font = makeFont(QStringLiteral("Book Antiqua"), 11.25);
        const QFont bold = makeFont(QStringLiteral("Book Antiqua"), 11.25, true);
        auto w = window(QStringLiteral("Mode"), g_seen.mode, 11880, 8205);
        QWidget* client = w->centralWidget();
        banner(client, 240, 120, 11415, 1095);
        auto* guideFrame = make<QGroupBox>(client, 240, 1320, 4575, 6735, font, QStringLiteral("Please Read ..."));
        label(guideFrame, 120, 360, 4335, 6255, font, FrmMode::modeGuideText())->setWordWrap(true);
        auto* modeFrame = make<QGroupBox>(client, 4920, 1320, 6735, 6735, font, QStringLiteral("Exam Name Practice Tests"));
        label(modeFrame, 240, 480, 3615, 300, bold, QStringLiteral("Select Exam Mode"));
        make<QRadioButton>(modeFrame, 480, 900, 3135, 375, font, QStringLiteral(" &Learn Mode"));
        make<QRadioButton>(modeFrame, 480, 1380, 3135, 375, font, QStringLiteral(" &Exam Mode"));
        label(modeFrame, 240, 2280, 3615, 300, bold, QStringLiteral("Report and configuration"));
        make<QRadioButton>(modeFrame, 480, 2700, 3855, 375, font, QStringLiteral("&Open Previous Exam Reports"));
        make<QRadioButton>(modeFrame, 480, 3180, 3855, 375, font, QStringLiteral("E&xam Configuration"));
        make<QPushButton>(modeFrame, 2520, 6000, 1815, 495, font, QStringLiteral("&Back"));
        make<QPushButton>(modeFrame, 4560, 6000, 1815, 495, font, QStringLiteral(" &Next"));
        // One option per exam and the final exam, in a frame as tall as the list.
        const double listHeight = std::max(2295.0, 300.0 * (exams + 1) + 380 + 300 + 120);
        auto* list = make<QGroupBox>(modeFrame, 4440, 360, 2055, listHeight, font, QStringLiteral("Select The Exam"));
        QStringList names;
        for (int i = 1; i <= exams; ++i)
            names << QStringLiteral("Exam") + QString::number(i);
        names << QStringLiteral("Final Exam");
        double top = 300;
        for (int i = 0; i < names.size(); ++i) {
            auto* o = make<QRadioButton>(list, 240, top, i + 1 == names.size() ? 1435 : 1335, 300, font, names[i]);
            o->setEnabled(false);
            top += i + 2 == names.size() ? 380 : 300;
        }
        list->setEnabled(false);
        // Two menu items per exam: the linear and the adaptive exam lists.
        menus(*w, [&](QMenu* trivane) {
            for (const char* title : {"&Exam Mode", "&Cert Mode(Adaptive)"}) {
                QMenu* sub = trivane->addMenu(QLatin1String(title));
                for (const QString& n : names)
                    sub->addAction(n);
            }
        });
        return w;
    }

    std::unique_ptr<QMainWindow> examWindow()
    {
        const QFont font = makeFont(QStringLiteral("Book Antiqua"), 11.25);
        const QFont bold = makeFont(QStringLiteral("Book Antiqua"), 11.25, true);
        auto w = window(QStringLiteral("Exam"), g_seen.exam, 12135, 7950);
        QWidget* client = w->centralWidget();
        banner(client, 0, 0, 12135, 1095);
        auto* mark = new QLabel(client);
        mark->setGeometry(at(11280, 188, 720, 720));
        mark->setScaledContents(true);
        mark->setPixmap(m_icon);
        auto* bar = new QWidget(client);
        bar->setGeometry(at(0, 1095, 12135, 1065));
        label(bar, 240, 180, 1380, 300, bold, QStringLiteral("QuestionID:"));
        label(bar, 1680, 180, 600, 300, font, QStringLiteral("1"));
        label(bar, 2760, 180, 780, 300, bold, QStringLiteral("Sl.No."));
        label(bar, 3600, 180, 900, 300, font, QStringLiteral("1 of 100"));
        make<QCheckBox>(bar, 5040, 150, 3135, 360, font, QStringLiteral("Bookmark this Question"));
        label(bar, 9720, 120, 2175, 405, makeFont(QStringLiteral("Book Antiqua"), 14.25, true), QStringLiteral("01:30:00"))
            ->setAlignment(Qt::AlignRight);
        make<QPushButton>(bar, 240, 600, 1215, 375, font, QStringLiteral("Rese&t"));
        make<QPushButton>(bar, 1575, 600, 1455, 375, font, QStringLiteral("&Flash Card"));
        make<QPushButton>(bar, 3150, 600, 1575, 375, font, QStringLiteral(" P&ause Timer"));
        m_panel = new QWidget(client);
        m_panel->setGeometry(at(0, 2160, 12135, 4785));
        m_panel->setAutoFillBackground(true);
        QPalette pal = m_panel->palette();
        pal.setColor(QPalette::Window, Qt::white);
        m_panel->setPalette(pal);
        m_question = label(m_panel, 240, 250, 9315, 300, font, QString());
        m_question->setWordWrap(true);
        m_options.clear();
        auto* lower = new QWidget(client);
        lower->setGeometry(at(0, 6945, 12135, 1005));
        double left = 240;
        for (const char* caption : {"S&how Ans", " &Exhibit", " &Simulator"}) {
            make<QPushButton>(lower, left, 120, 1335, 435, font, QLatin1String(caption));
            left += 1455;
        }
        left = 6120;
        for (const char* caption : {" &Previous", "&Next", "Re&view", "End E&xam"}) {
            make<QPushButton>(lower, left, 120, 1335, 435, font, QLatin1String(caption));
            left += 1455;
        }
        label(lower, 240, 660, 1575, 300, font, QStringLiteral("Send feedback"));
        label(lower, 4200, 660, 7695, 300, bold, QStringLiteral("Exam Name Practice Tests"))->setAlignment(Qt::AlignRight);
        menus(*w);
        return w;
    }

    // The question's text and its options, one radio button and one word-wrapped label each,
    // below the text as tall as it wraps; options left over from a longer question are hidden.
    void showQuestion(const std::pair<QString, QStringList>& q)
    {
        const QFont font = m_question->font();
        const int width = m_question->width();
        m_question->setText(q.first);
        int top = m_question->y() + m_question->heightForWidth(width) + (int)px(240);
        for (int i = 0; i < q.second.size(); ++i) {
            if (i == (int)m_options.size()) {
                auto* button = new QRadioButton(m_panel);
                auto* text = new QLabel(m_panel);
                text->setTextFormat(Qt::PlainText);
                text->setWordWrap(true);
                text->setFont(font);
                m_options.emplace_back(button, text);
            }
            auto [button, text] = m_options[(size_t)i];
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
            text->setText(q.second[i]);
            const int h = text->heightForWidth(width - (int)px(480));
            button->setGeometry(m_question->x() + (int)px(240), top, (int)px(255), (int)px(300));
            text->setGeometry(m_question->x() + (int)px(600), top, width - (int)px(480), h);
            button->show();
            text->show();
            top += h + (int)px(120);
        }
        for (size_t i = (size_t)q.second.size(); i < m_options.size(); ++i) {
            m_options[i].first->hide();
            m_options[i].second->hide();
        }
        m_question->setFixedHeight(m_question->heightForWidth(width));
    }

    std::unique_ptr<QMainWindow> gradeWindow(const QStringList& categories)
    {
        const QFont font = makeFont(QStringLiteral("Book Antiqua"), 11.25);
        auto w = window(QStringLiteral("Grade"), g_seen.grade, 11880, 8055);
        QWidget* client = w->centralWidget();
        banner(client, 240, 120, 11415, 1095);
        auto* res = make<QGroupBox>(client, 240, 1320, 11415, 1095, font);
        const struct {
            double left, top;
            const char* text;
        } labels[] = {{0, 120, " Exam Name :"},   {1560, 120, "Exam Name Practice Tests"},
                      {6360, 120, "Candidate Name :"}, {8400, 120, "Default User"},
                      {120, 600, "Date : "},       {1560, 600, "5 Mar 2024"},
                      {6360, 600, "Time : "},      {8400, 600, "08:10:00"},
                      {9720, 600, "Result :"},     {10560, 600, "PASS"}};
        for (const auto& l : labels)
            label(res, l.left, l.top, 1215, 300, font, QLatin1String(l.text))->adjustSize();
        auto* scores = make<QWidget>(client, 840, 2520, 10215, 1935, font);
        for (const auto& [top, text] : {std::pair{120.0, "Maximum Score : 100"}, std::pair{720.0, "Pass Score : 70"},
                                        std::pair{1320.0, "Score Obtained : 40"}})
            label(scores, 7080, top, 1215, 300, font, QLatin1String(text))->adjustSize();
        // The percentage scale: the ruler, its figures and its caption, and the three bars.
        label(scores, 300, 960, 5955, 855, makeFont(QStringLiteral("Arial"), 11.5),
              FrmGrade::scaleRuler() + QStringLiteral("\n0      10       20     30      40     50     60      70     80    90    100"
                                                      "\n                        Percentage --->"));
        for (const auto& [left, width, colour] : {std::tuple{300.0, 2360.0, QColor(0, 192, 0)},
                                                  std::tuple{2660.0, 3595.0, QColor(192, 192, 192)},
                                                  std::tuple{960.0, 30.0, QColor(192, 0, 192)}}) {
            auto* bar = new QWidget(scores);
            bar->setGeometry(at(left, 615, width, 345));
            bar->setAutoFillBackground(true);
            QPalette pal = bar->palette();
            pal.setColor(QPalette::Window, colour);
            bar->setPalette(pal);
        }
        auto* byCategory = make<QGroupBox>(client, 240, 4560, 11415, 2295, font, QStringLiteral("Category Wise Scoring"));
        auto* grid = make<QTableWidget>(byCategory, 820, 360, 10215, 1695, font, (int)categories.size(), 3);
        grid->setHorizontalHeaderLabels({QStringLiteral("S.No"), QStringLiteral("Category"), QStringLiteral("Score obtained")});
        grid->verticalHeader()->hide();
        for (int r = 0; r < categories.size(); ++r) {
            grid->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
            grid->setItem(r, 1, new QTableWidgetItem(categories[r]));
            grid->setItem(r, 2, new QTableWidgetItem(QStringLiteral("40")));
        }
        auto* buttons = make<QWidget>(client, 240, 6960, 11415, 855, font);
        for (const auto& [left, width, caption] :
             {std::tuple{1560.0, 1335.0, "&Print"}, std::tuple{3240.0, 2895.0, "Review Incorrect questions"},
              std::tuple{6480.0, 1935.0, "&Save Results"}, std::tuple{8760.0, 1215.0, "&Close "}})
            make<QPushButton>(buttons, left, 360, width, 375, font, QLatin1String(caption));
        menus(*w);
        return w;
    }

    QPixmap m_banner, m_icon;
    QWidget* m_panel = nullptr;
    QLabel* m_question = nullptr;
    std::vector<std::pair<QRadioButton*, QLabel*>> m_options;
};

void runRoads(Road& road, const QString& folder, int runs, int learnQuestions)
{
    RoadSession session(folder);
    Floors floors(folder + QLatin1Char('/') + Module1::databaseFileName());
    WindowFloors windowFloors(folder);
    // One run of each road first, whose samples only give the first-time figures (the caches
    // warm up, as after the first test of a session), then the timed runs, then one run that
    // counts statements and syncs.
    for (int run = -1; run <= runs; ++run) {
        road.pass = run < 0 ? Road::Pass::WarmUp : run < runs ? Road::Pass::Timed : Road::Pass::Counting;
        if (road.pass == Road::Pass::Counting)
            sqlite3_trace_v2(session.connection().handle(), SQLITE_TRACE_STMT, countStatement, nullptr);
        RoadSession::beginRun(run + 1000);
        mockExam(road, run + 1);
        RoadSession::beginRun(run + 2000);
        learnTest(road, learnQuestions);
        reopenSavedLearnTest(road, learnQuestions);
        // The event loop turns once more, as it would before anything else: a window that went
        // after the last window's first paint is taken apart here, not inside the floors.
        settle();
        if (road.pass == Road::Pass::Timed) {
            // The floors of the mock exam's steps, on the block the road's exam of this run took.
            const int exams = std::max(1, frmMode.intExams);
            const int exam = 1 + (run + 1) % exams;
            floors.run(road, (exam - 1) * 100, 100);
            // Then the window work of the same steps, showing what the SQL floors read.
            windowFloors.run(road, floors.texts(), exams);
        }
    }
    sqlite3_trace_v2(session.connection().handle(), 0, nullptr, nullptr);
    road.pass = Road::Pass::Timed;
    Clock::setFixed(QDateTime());
}

// The road once, in a process of its own: its peak memory is that of the whole run.
long peakMemoryKb(const QString& folder, int learnQuestions)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            QStringList{QStringLiteral("--peak-child"), folder, QStringLiteral("--learn"), QString::number(learnQuestions)});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        roadFailed(QStringLiteral("the peak memory run failed"));
    const QByteArray out = p.readAllStandardOutput();
    const int at = out.indexOf("peak-kb ");
    return at < 0 ? -1 : out.mid(at + 8).trimmed().toLong();
}

long ownPeakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

int runPeakChild(const Options& o)
{
    Road road;
    {
        RoadSession session(o.peakChild);
        RoadSession::beginRun(1);
        mockExam(road, 1);
        RoadSession::beginRun(2);
        learnTest(road, o.learn);
    }
    std::printf("peak-kb %ld\n", ownPeakKb());
    return 0;
}

// ---------------------------------------------------------------------------------------------
// One bank, and the report.

struct BankReport {
    QString name;
    int questions = 0;
    int learnQuestions = 0;
    std::vector<Figure> figures;
    struct Ratio {
        QString step;
        double sqlFloor;       // median of the step's SQL floor, ms
        double combinedFloor;  // that plus the median of its window floor, ms
        double ratio;          // the step's median against its SQL floor
        double target;         // of the ratio to the SQL floor
        double afterRatio;     // the part after the handler, against the SQL floor
        double combinedRatio;  // the step's median against its combined floor
    };
    std::vector<Ratio> ratios;
};

int bankSize(const QString& folder)
{
    std::unique_ptr<Connection> c = Connection::open(folder + QLatin1Char('/') + Module1::databaseFileName());
    Recordset rs = c->OpenRecordset(QStringLiteral("select count(*) from Questions"));
    return rs.Fields(0).toInt();
}

BankReport benchBank(const QString& name, const QString& folder, const QStringList& makebankArgs, const Options& o)
{
    std::fprintf(stderr, "[%s] building the program folder %s\n", qPrintable(name), qPrintable(folder));
    buildProgramFolder(folder, makebankArgs);
    BankReport r;
    r.name = name;
    r.questions = bankSize(folder);
    r.learnQuestions = std::min(o.learn, r.questions);

    std::fprintf(stderr, "[%s] start-up, %d runs\n", qPrintable(name), o.runs);
    const QString configHome = folder + QStringLiteral("/.config-home");
    QDir().mkpath(configHome);
    const std::vector<double> startup = measureStartup(folder, configHome, o.runs);

    std::fprintf(stderr, "[%s] the road through the windows, %d runs\n", qPrintable(name), o.runs);
    Road road;
    runRoads(road, folder, o.runs, r.learnQuestions);

    std::fprintf(stderr, "[%s] peak memory\n", qPrintable(name));
    const long peak = peakMemoryKb(folder, r.learnQuestions);

    const QString learn = QString::number(r.learnQuestions);
    auto figure = [&](const QString& step, const QString& label, const QString& target) {
        Figure f;
        f.step = label;
        f.samples = road.samples[step];
        f.after = road.after[step];
        const auto c = road.counts.find(step);
        if (c != road.counts.end()) {
            f.statements = median(c->second.first);
            f.syncs = median(c->second.second);
        }
        const auto one = road.first.find(step);
        if (one != road.first.end())
            f.first = one->second;
        f.target = target;
        return f;
    };
    Figure s;
    s.step = QStringLiteral("start-up: process start to login window shown");
    s.samples = startup;
    s.target = QStringLiteral("< 300 ms");
    r.figures.push_back(s);
    r.figures.push_back(figure(kLoginEnter, kLoginEnter, QStringLiteral("(< 16 ms)")));
    r.figures.push_back(figure(kModeNext, kModeNext, QStringLiteral("< 100 ms")));
    r.figures.push_back(figure(kNext, kNext, QStringLiteral("< 16 / p95 < 50")));
    r.figures.push_back(figure(kPrev, kPrev, QStringLiteral("< 16 / p95 < 50")));
    r.figures.push_back(figure(kGrade100, kGrade100, QStringLiteral("< 50 ms")));
    r.figures.push_back(figure(kSave100, kSave100, QStringLiteral("< 50 ms")));
    r.figures.push_back(figure(kLearnNext, kLearnNext + QStringLiteral(", ") + learn + QStringLiteral(" questions"),
                               QStringLiteral("(< 100 ms)")));
    r.figures.push_back(figure(kGradeLearn, kGradeLearn + QStringLiteral(", ") + learn + QStringLiteral(" questions"),
                               r.learnQuestions >= 1000 ? QStringLiteral("< 300 ms") : QStringLiteral("-")));
    r.figures.push_back(figure(kSaveLearn, kSaveLearn + QStringLiteral(", ") + learn + QStringLiteral(" questions"),
                               QStringLiteral("(< 50 ms)")));
    for (const QString& floor : {kFloorLogin, kFloorOpen, kFloorNext, kFloorGrade, kWinLogin, kWinOpen, kWinNext, kWinGrade})
        r.figures.push_back(figure(floor, floor, QString()));
    // Each step against its floors, from the medians of the same runs.
    const auto ratio = [&](const QString& step, const QString& sqlFloor, const QString& windowFloor, double target) {
        const double f = median(road.samples[sqlFloor]);
        const double c = f + median(road.samples[windowFloor]);
        const double m = median(road.samples[step]);
        r.ratios.push_back({step, f, c, f > 0 ? m / f : 0, target, f > 0 ? median(road.after[step]) / f : 0,
                            c > 0 ? m / c : 0});
    };
    ratio(kLoginEnter, kFloorLogin, kWinLogin, 0);
    ratio(kModeNext, kFloorOpen, kWinOpen, 3);
    ratio(kNext, kFloorNext, kWinNext, 2.5);
    ratio(kPrev, kFloorNext, kWinNext, 2.5);
    ratio(kGrade100, kFloorGrade, kWinGrade, 3);
    r.figures.push_back(figure(kReopenLearn, kReopenLearn + QStringLiteral(", ") + learn + QStringLiteral(" questions"),
                               r.learnQuestions >= 1000 ? QStringLiteral("< 100 ms") : QStringLiteral("-")));
    Figure m;
    m.step = QStringLiteral("peak memory of the whole road (one process)");
    m.samples = {double(peak)};
    m.target = QStringLiteral("< 150 MB");
    m.memory = true;
    r.figures.push_back(m);
    return r;
}

QString fixed(double v, int decimals = 1) { return QString::number(v, 'f', decimals); }

void printReport(const std::vector<BankReport>& reports, int runs)
{
    QTextStream out(stdout);
    out << "\nTrivane benchmarks: times in ms. median: over " << runs
        << " runs; p95 and max: over every sample (a repeated step gives many per run);\n"
           "first: the step's first run in the process (its window built for the first time);\n"
           "after: of the median, what came after the handler returned (the deferred deletion of the\n"
           "controls that went and the repaint; median of the samples);\n"
           "stmts, syncs: SQL statements run and disk syncs asked for per sample (median).\n"
           "Targets are those of the large bank; the ones in brackets are this benchmark's own.\n";
    const auto row = [&](const QString& step, const QString& n, const QString& med, const QString& p95,
                         const QString& mx, const QString& first, const QString& after, const QString& stmts,
                         const QString& syncs, const QString& target) {
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9  %10\n")
                   .arg(step, -66)
                   .arg(n, 5)
                   .arg(med, 8)
                   .arg(p95, 8)
                   .arg(mx, 8)
                   .arg(first, 8)
                   .arg(after, 7)
                   .arg(stmts, 6)
                   .arg(syncs, 5)
                   .arg(target);
    };
    const auto count = [](double v) { return v < 0 ? QStringLiteral("-") : QString::number(v); };
    for (const BankReport& r : reports) {
        out << "\n" << r.name << " bank: " << r.questions << " questions\n";
        row(QStringLiteral("step"), QStringLiteral("n"), QStringLiteral("median"), QStringLiteral("p95"),
            QStringLiteral("max"), QStringLiteral("first"), QStringLiteral("after"), QStringLiteral("stmts"),
            QStringLiteral("syncs"), QStringLiteral("target"));
        for (const Figure& f : r.figures) {
            if (f.memory) {
                row(f.step, QStringLiteral("1"), fixed(f.samples.front() / 1024.0) + QStringLiteral(" MB"), QString(),
                    QString(), QString(), QString(), QString(), QString(), f.target);
                continue;
            }
            const double mx = f.samples.empty() ? 0 : *std::max_element(f.samples.begin(), f.samples.end());
            row(f.step, QString::number(f.samples.size()), fixed(median(f.samples), 2),
                fixed(percentile(f.samples, 0.95), 2), fixed(mx, 2), f.first < 0 ? QStringLiteral("-") : fixed(f.first, 2),
                f.after.empty() ? QStringLiteral("-") : fixed(median(f.after), 2), count(f.statements), count(f.syncs),
                f.target);
        }
        out << "\nstep / its floors (medians of the same runs). combined: the SQL floor and the window floor\n"
               "together, the ratio to read; sql: the SQL floor alone (mostly one disk sync, so it moves with\n"
               "the disk); after: the part after the handler / the SQL floor\n";
        out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                   .arg(QStringLiteral("step"), -66)
                   .arg(QStringLiteral("combined"), 9)
                   .arg(QStringLiteral("floor ms"), 9)
                   .arg(QStringLiteral("sql"), 7)
                   .arg(QStringLiteral("floor ms"), 9)
                   .arg(QStringLiteral("after"), 6);
        for (const BankReport::Ratio& q : r.ratios)
            out << QStringLiteral("%1 %2x %3 %4x %5 %6x  (targets: combined <= 1.3x%7)\n")
                       .arg(q.step, -66)
                       .arg(fixed(q.combinedRatio, 2), 8)
                       .arg(fixed(q.combinedFloor, 2), 9)
                       .arg(fixed(q.ratio, 2), 6)
                       .arg(fixed(q.sqlFloor, 2), 9)
                       .arg(fixed(q.afterRatio, 2), 5)
                       .arg(q.target > 0 ? QStringLiteral(", sql <= %1x").arg(q.target) : QString());
    }
    out.flush();
}

// Each step's median on every bank of the sweep, and its growth from the smallest bank to the
// largest.
void printGrowth(const std::vector<BankReport>& sweep)
{
    QTextStream out(stdout);
    out << "\ngrowth with the bank (medians, ms):\n";
    QString head = QStringLiteral("%1").arg(QStringLiteral("step"), -66);
    for (const BankReport& r : sweep)
        head += QStringLiteral(" %1").arg(QString::number(r.questions), 9);
    out << head << QStringLiteral(" %1\n").arg(QStringLiteral("growth"), 8);
    for (size_t i = 0; i < sweep.front().figures.size(); ++i) {
        const Figure& f0 = sweep.front().figures[i];
        if (f0.memory)
            continue;
        QString line = QStringLiteral("%1").arg(f0.step, -66);
        std::vector<double> medians;
        for (const BankReport& r : sweep) {
            const double m = i < r.figures.size() ? median(r.figures[i].samples) : 0;
            medians.push_back(m);
            line += QStringLiteral(" %1").arg(fixed(m, 2), 9);
        }
        const double growth = medians.front() > 0 ? (medians.back() / medians.front() - 1) * 100 : 0;
        out << line << QStringLiteral(" %1%\n").arg(fixed(growth, 0), 7);
    }
    // Each step beside its combined floor: the step may grow no more than its floor does.
    out << "\ngrowth of each step beside its combined floor's (medians, ms):\n";
    out << head << QStringLiteral(" %1\n").arg(QStringLiteral("growth"), 8);
    const auto growthOf = [](const std::vector<double>& m) { return m.front() > 0 ? (m.back() / m.front() - 1) * 100 : 0; };
    for (size_t i = 0; i < sweep.front().ratios.size(); ++i) {
        std::vector<double> steps, floors;
        for (const BankReport& r : sweep) {
            const bool has = i < r.ratios.size();
            floors.push_back(has ? r.ratios[i].combinedFloor : 0);
            steps.push_back(has && r.ratios[i].combinedRatio > 0 ? r.ratios[i].combinedRatio * r.ratios[i].combinedFloor : 0);
        }
        for (const auto& [name, medians] : {std::pair{sweep.front().ratios[i].step, steps},
                                            std::pair{QStringLiteral("  its combined floor"), floors}}) {
            QString line = QStringLiteral("%1").arg(name, -66);
            for (double m : medians)
                line += QStringLiteral(" %1").arg(fixed(m, 2), 9);
            out << line << QStringLiteral(" %1%\n").arg(fixed(growthOf(medians), 0), 7);
        }
    }
    out.flush();
}

void writeCsv(const QString& path, const std::vector<BankReport>& reports)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return;
    }
    QTextStream out(&f);
    out << "bank,questions,step,samples,median,p95,max,first,statements,syncs,unit\n";
    for (const BankReport& r : reports)
        for (const Figure& fig : r.figures) {
            const double scale = fig.memory ? 1.0 / 1024.0 : 1.0;
            std::vector<double> v = fig.samples;
            for (double& x : v)
                x *= scale;
            out << r.name << ',' << r.questions << ",\"" << fig.step << "\"," << v.size() << ',' << fixed(median(v), 3)
                << ',' << fixed(percentile(v, 0.95), 3) << ','
                << fixed(v.empty() ? 0 : *std::max_element(v.begin(), v.end()), 3) << ',' << fixed(fig.first, 3) << ','
                << fig.statements << ',' << fig.syncs << ',' << (fig.memory ? "MB" : "ms") << '\n';
        }
}

std::optional<Options> parseArgs(const QStringList& args)
{
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        const bool hasValue = i + 1 < args.size();
        auto number = [&](int& into, int least) {
            bool ok = false;
            into = args[++i].toInt(&ok);
            return ok && into >= least;
        };
        if (a == QLatin1String("--runs") && hasValue) {
            if (!number(o.runs, 1)) return std::nullopt;
        } else if (a == QLatin1String("--questions") && hasValue) {
            o.questions.clear();
            for (const QString& part : args[++i].split(QLatin1Char(','))) {
                bool ok = false;
                const int n = part.toInt(&ok);
                if (!ok || n < 100)
                    return std::nullopt;
                o.questions.push_back(n);
            }
        } else if (a == QLatin1String("--seed") && hasValue) {
            if (!number(o.seed, 0)) return std::nullopt;
        } else if (a == QLatin1String("--learn") && hasValue) {
            if (!number(o.learn, 1)) return std::nullopt;
        } else if (a == QLatin1String("--bank") && hasValue) {
            o.banks = args[++i];
            if (o.banks != QLatin1String("large") && o.banks != QLatin1String("sample") && o.banks != QLatin1String("both"))
                return std::nullopt;
        } else if (a == QLatin1String("--csv") && hasValue) {
            o.csv = args[++i];
        } else if (a == QLatin1String("--keep") && hasValue) {
            o.keep = args[++i];
        } else if (a == QLatin1String("--peak-child") && hasValue) {
            o.peakChild = args[++i];
        } else {
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program itself starts up, so that the windows lay out and paint as they do there.
    QApplication::setApplicationName(QStringLiteral("Trivane"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    installFontSubstitutions();

    const std::optional<Options> options = parseArgs(app.arguments());
    if (!options) {
        std::fprintf(stderr,
                     "usage: trivane_bench [--runs N] [--questions N[,N...]] [--seed S] [--bank large|sample|both]\n"
                     "                     [--learn N] [--csv FILE] [--keep DIR]\n");
        return 2;
    }
    const Options& o = *options;
    syncfs::install();

    try {
        if (!o.peakChild.isEmpty())
            return runPeakChild(o);

        QTemporaryDir temp;
        const QString root = o.keep.isEmpty() ? temp.path() : o.keep;
        // The program writes its data source beside the folders, never into the user's own store.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config-home")));

        std::vector<BankReport> reports;
        if (o.banks != QLatin1String("sample"))
            for (int n : o.questions) {
                const QString name = o.questions.size() == 1 ? QStringLiteral("large") : QStringLiteral("large-%1").arg(n);
                reports.push_back(benchBank(name, root + QLatin1Char('/') + name,
                                            {QStringLiteral("--questions"), QString::number(n), QStringLiteral("--seed"),
                                             QString::number(o.seed)},
                                            o));
            }
        if (o.banks != QLatin1String("large"))
            reports.push_back(benchBank(QStringLiteral("sample"), root + QStringLiteral("/sample"),
                                        {QStringLiteral("--sample")}, o));
        printReport(reports, o.runs);
        if (o.banks != QLatin1String("sample") && o.questions.size() > 1)
            printGrowth(std::vector<BankReport>(reports.begin(), reports.begin() + (long)o.questions.size()));
        if (!o.csv.isEmpty())
            writeCsv(o.csv, reports);
    } catch (const RtError& e) {
        std::fprintf(stderr, "trivane_bench: error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trivane_bench: %s\n", e.what());
        return 1;
    } catch (const ProgramEnded& e) {
        std::fprintf(stderr, "trivane_bench: the program ended (%d) on the road\n", e.code);
        return 1;
    }
    return 0;
}
