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
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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
    road.step(kLoginEnter, [] { click(frmLogin.cmdEnter.operator->(), "Enter"); });
    if (!frmMode.isLoaded() || !frmMode.Visible())
        roadFailed(QStringLiteral("the mode window is not shown"));
}

void endAndSave(Road& road, const QString& gradeStep, const QString& saveStep)
{
    msgboxscript::answer(vbYes);  // "Do you want to end the exam"
    road.step(gradeStep, [] { click(frmExam.cmdEndExam.operator->(), "End Exam"); });
    if (!frmGrade.isLoaded() || !frmGrade.Visible())
        roadFailed(QStringLiteral("the grade window is not shown"));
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
    road.step(kModeNext, [] { click(frmMode.cmdNext.operator->(), "mode Next"); });
    if (!frmExam.isLoaded() || !frmExam.Visible())
        roadFailed(QStringLiteral("the exam window is not shown"));
    const int count = gintQuestCount;
    for (int i = 1; i < count; ++i) {
        if ((frmExam.strQuestType == QLatin1String("S") || frmExam.strQuestType == QLatin1String("M")) &&
            frmExam.lblAnswers.exists(1))
            click(frmExam.lblAnswers(1), "an option");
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

const QString kFloorNext = QStringLiteral("floor: Next (store one answer, read the next question)");
const QString kFloorOpen = QStringLiteral("floor: open a mock exam of 100");
const QString kFloorGrade = QStringLiteral("floor: grade 100");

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
        road.step(kFloorOpen, [&] { openMockExam(offset, count); });
        for (int index = 1; index < count; ++index)
            road.step(kFloorNext, [&] { next(index); });
        road.step(kFloorGrade, [&] { grade(count); });
    }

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
        each("SELECT QName, QType, ExhibitPath, CatInd FROM Questions WHERE QId = ?", {qid}, take);
        each("SELECT a.\"Index\", a.Answer FROM AnsIds i JOIN Answers a ON a.\"Index\" = i.AnsId WHERE i.Qid = ? "
             "ORDER BY i.\"Index\"",
             {qid}, take);
        each("SELECT Answer FROM AnsSelected WHERE QId = ?", {qid}, take);
        m_shownQid = qid;
        m_bytes += bytes;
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
    std::map<std::string, sqlite3_stmt*> m_statements;
    sqlite3_int64 m_shownQid = 0;
    long m_bytes = 0;
};

void runRoads(Road& road, const QString& folder, int runs, int learnQuestions)
{
    RoadSession session(folder);
    Floors floors(folder + QLatin1Char('/') + Module1::databaseFileName());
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
        if (road.pass == Road::Pass::Timed) {
            // The floors of the mock exam's steps, on the block the road's exam of this run took.
            const int exams = std::max(1, frmMode.intExams);
            const int exam = 1 + (run + 1) % exams;
            floors.run(road, (exam - 1) * 100, 100);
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
        QString step, floor;
        double ratio;
        double target;
        double afterRatio;  // the part after the handler, against the same floor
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
    r.figures.push_back(figure(kFloorOpen, kFloorOpen, QString()));
    r.figures.push_back(figure(kFloorNext, kFloorNext, QString()));
    r.figures.push_back(figure(kFloorGrade, kFloorGrade, QString()));
    // Each step against its floor, from the medians of the same runs.
    const auto ratio = [&](const QString& step, const QString& floorStep, double target) {
        const double f = median(road.samples[floorStep]);
        r.ratios.push_back({step, floorStep, f > 0 ? median(road.samples[step]) / f : 0, target,
                            f > 0 ? median(road.after[step]) / f : 0});
    };
    ratio(kModeNext, kFloorOpen, 3);
    ratio(kNext, kFloorNext, 2.5);
    ratio(kPrev, kFloorNext, 2.5);
    ratio(kGrade100, kFloorGrade, 3);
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
        out << "\nstep / its floor (medians of the same runs); after: the part after the handler / the floor\n";
        for (const BankReport::Ratio& q : r.ratios)
            out << QStringLiteral("%1 %2x  (target <= %3x)  after %4x\n")
                       .arg(q.step, -66)
                       .arg(fixed(q.ratio, 2), 7)
                       .arg(q.target)
                       .arg(fixed(q.afterRatio, 2));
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
