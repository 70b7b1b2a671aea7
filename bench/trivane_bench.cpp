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
//   - the floor of each step of the mock exam: the least work a correct program does for it,
//     run step by step right after the program's own step, in the same process;
//   - the peak memory of one whole road in a fresh process.
// Each figure is the median over the runs, with the 95th percentile where a step repeats.
// Beside the wall time stand the step's CPU time (this thread's) and, when the benchmark runs
// under callgrind, its instructions. Building the folders and the answers a step needs are
// set-up and never timed. The statements a step ran and the disk syncs it asked for are
// counted in a separate pass, so that counting costs nothing in the timed runs.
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
#include <time.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TRIVANE_BENCH_CALLGRIND 1
#endif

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
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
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
// Instructions per step, under callgrind.
//
// Run as
//   valgrind --tool=callgrind --separate-threads=yes --dump-instr=no build/bench/trivane_bench --runs 3
//       --bank large
// in a folder of scratch space: each timed step starts from zeroed counts and ends with a dump,
// callgrind.out.<pid>.<n>-01 (the main thread's) in the current folder, whose total this reads
// and then removes (with TRIVANE_BENCH_KEEP_DUMPS=1 in the environment it keeps them, each
// named after its step inside, for callgrind_annotate to show where a step's instructions go).
// Only the main thread's instructions count, as only its time counts in the CPU figure: the
// toolkit spreads large fills over a pool of threads, whose starts and waits would otherwise
// land in whichever step runs when they happen. None of the kernel's instructions count either,
// so a disk sync costs nothing here: the figure does not move with the machine's load or its
// disk.
namespace instructions {

bool g_on = false;
int g_part = 0;

void start()
{
#ifdef TRIVANE_BENCH_CALLGRIND
    if (g_on)
        CALLGRIND_ZERO_STATS;
#endif
}

// The step's instructions; -1 when they are not counted.
double stop(const QString& step)
{
#ifdef TRIVANE_BENCH_CALLGRIND
    if (!g_on)
        return -1;
    CALLGRIND_DUMP_STATS_AT(step.toUtf8().constData());
    const QString part = QStringLiteral("callgrind.out.%1.%2").arg(QCoreApplication::applicationPid()).arg(++g_part);
    QFile dump(QFile::exists(part + QStringLiteral("-01")) ? part + QStringLiteral("-01") : part);
    double count = -1;
    if (dump.open(QIODevice::ReadOnly)) {
        while (!dump.atEnd()) {
            const QByteArray line = dump.readLine();
            if (line.startsWith("summary:")) {
                count = line.mid(8).trimmed().toDouble();
                break;
            }
        }
        dump.close();
        if (!qEnvironmentVariableIsSet("TRIVANE_BENCH_KEEP_DUMPS"))
            for (const QString& other : QDir().entryList({part + QStringLiteral("*")}, QDir::Files))
                if (other == part || other.startsWith(part + QLatin1Char('-')))
                    QFile::remove(other);
    }
    if (count < 0) {
        std::fprintf(stderr, "no callgrind dump at %s: instructions are not counted\n", qPrintable(dump.fileName()));
        g_on = false;
    }
    return count;
#else
    (void)step;
    return -1;
#endif
}

void setUp()
{
#ifdef TRIVANE_BENCH_CALLGRIND
    g_on = RUNNING_ON_VALGRIND != 0;
#endif
}

}  // namespace instructions

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// ---------------------------------------------------------------------------------------------
// Figures.

struct Figure {
    QString step;
    std::vector<double> samples;  // milliseconds (or kilobytes for the memory figure)
    std::vector<double> cpu;      // of each sample, this thread's CPU time, ms
    std::vector<double> instr;    // of each sample, its instructions (under callgrind only)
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

// The floors' copy of the bank, beside the program's in its folder.
QString floorBank(const QString& folder) { return folder + QStringLiteral("/floor-bank.sqlite"); }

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
    // The floors' own copy of the bank, on the same disk.
    if (!replaceFile(folder + QLatin1Char('/') + Module1::databaseFileName(), floorBank(folder)))
        roadFailed(QStringLiteral("cannot copy the bank for the floors"));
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
    std::map<QString, std::vector<double>> samples, cpu, instr;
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
        const bool timed = pass == Pass::Timed;
        const long s0 = g_statements, y0 = g_syncs;
        // The instruction count's own start and stop (a dump written and read under callgrind)
        // stand outside the times.
        if (timed)
            instructions::start();
        const double c0 = threadCpuMs();
        const Clk::time_point t0 = Clk::now();
        action();
        const double handler = msSince(t0);
        settle();
        const double ms = msSince(t0);
        const double cpuMs = threadCpuMs() - c0;
        const double ins = timed ? instructions::stop(name) : -1;
        switch (pass) {
        case Pass::WarmUp:
            first.try_emplace(name, ms);
            break;
        case Pass::Timed:
            samples[name].push_back(ms);
            cpu[name].push_back(cpuMs);
            if (ins >= 0)
                instr[name].push_back(ins);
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

// ---------------------------------------------------------------------------------------------
// Floors: the least work a correct program does for each step of the mock exam, its SQL with
// the SQLite C API and its windows in plain Qt widgets, in one step as the program does both.
//
// The floor runs on a copy of the bank in the same program folder (so on the same disk),
// through a connection set up as the program's is (write-ahead log, full sync, the same cache),
// and its windows run on the same offscreen platform, with the same fonts, style and window
// sizes. Each of its steps runs right after the program's same step, in the same process and
// the same runs, so that both meet the disk, the caches and the machine's load alike. It shows
// the same questions in the same order as the program's exam of the run, reads the same texts
// and answers what the road answers. It does what the program must and no more, and defers
// what the program defers:
//   - a window that goes is hidden inside the step and taken apart after it, once the new
//     window has been painted (the program takes it apart after that paint);
//   - the menus get their titles; their items are made when a menu is first opened, which the
//     road never does;
//   - the controls of a list share what their container has (font, enabled state);
//   - it runs the fewest statements: the test's list is written with one insert, a question is
//     read with two statements, an answer is stored with one insert and one update of both
//     flags in one commit, and an answer left as stored is not written again;
//   - Previous reads and repaints; it writes nothing.
const QString kFloorLogin = QStringLiteral("floor: login (the user, the bank counted, a mode window)");
const QString kFloorOpen = QStringLiteral("floor: open a mock exam of 100 (its lists, an exam window)");
const QString kFloorNext = QStringLiteral("floor: Next (one answer stored, the next question shown)");
const QString kFloorPrev = QStringLiteral("floor: Previous (the question before shown, no write)");
const QString kFloorGrade = QStringLiteral("floor: End Exam (answer stored, graded, a grade window)");

class Floor {
public:
    Floor(const QString& folder, const QString& bankCopy)
        : m_banner(folder + QStringLiteral("/pictures/banner.png")), m_icon(folder + QStringLiteral("/pictures/icon.png"))
    {
        if (sqlite3_open_v2(QFile::encodeName(bankCopy).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            roadFailed(QStringLiteral("the floor cannot open its bank"));
        sqlite3_busy_timeout(m_db, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA cache_size=-16384");
    }
    ~Floor()
    {
        m_retired.reset();
        m_window.reset();
        for (auto& [sql, stmt] : m_statements)
            sqlite3_finalize(stmt);
        sqlite3_close_v2(m_db);
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    sqlite3* handle() const { return m_db; }

    // Set-up, not timed: the login window the road starts from, shown and painted.
    void showLogin()
    {
        m_window = window(QStringLiteral("Login"), g_seen.login, 11880, 7680);
        banner(m_window->centralWidget(), 240, 120, 11415, 1095);
        present(*m_window);
        settle();
    }

    // The user checked, the bank counted into the configuration (one commit), the exam list's
    // configuration read; the login window goes and the mode window comes with one option per
    // exam.
    void login()
    {
        const QByteArray user = QByteArrayLiteral("Default User");
        QString name;
        each("SELECT Name FROM User WHERE Uname = ?", {user}, [&](sqlite3_stmt* s) { name = text(s, 0); });
        sqlite3_int64 questions = 0;
        each("SELECT count(*) FROM Questions", {}, [&](sqlite3_stmt* s) { questions = sqlite3_column_int64(s, 0); });
        exec("BEGIN");
        run("UPDATE AdminDef SET NofQuesDef = 100, ExamsDef = ?", {questions / 100});
        run("UPDATE AdminConfig SET NofQues = 100, Exams = ?", {questions / 100});
        exec("COMMIT");
        each("SELECT Etype, LearnMode, ExamMode, Exams, ExamName FROM AdminConfig WHERE \"Index\" = 1", {},
             [&](sqlite3_stmt* s) { m_examName = text(s, 4) + QStringLiteral(" Practice Tests"); });
        m_userName = name;
        retire();
        m_window = modeWindow((int)(questions / 100), m_examName);
        present(*m_window);
    }

    // The old lists emptied, the exam's block of the bank read by its position and written in
    // the order of the run with one insert, the option order written with one statement, the
    // answer columns of its questions reset, one commit; the bookmarks of its questions read;
    // the mode window goes and the exam window comes with the first question.
    void open(int offset, const std::vector<sqlite3_int64>& order)
    {
        exec("BEGIN");
        run("DELETE FROM QuestIds");
        run("DELETE FROM AnsIds");
        std::vector<sqlite3_int64> block;
        each("SELECT QId FROM Questions ORDER BY QId LIMIT ? OFFSET ?", {(sqlite3_int64)order.size(), offset},
             [&](sqlite3_stmt* s) { block.push_back(sqlite3_column_int64(s, 0)); });
        // The draw of the run: the block in the order the program asks it. A block that is not
        // the program's would compare the step with a floor on other questions.
        if (!std::is_permutation(block.begin(), block.end(), order.begin(), order.end()))
            roadFailed(QStringLiteral("the floor's questions are not the program's"));
        QByteArray list = "[";
        for (sqlite3_int64 qid : order)
            list += (list.size() > 1 ? "," : "") + QByteArray::number(qid);
        list += ']';
        run("INSERT INTO QuestIds (\"Index\", QId, DiffLvl) SELECT j.key + 1, q.QId, q.DiffLevel "
            "FROM json_each(?) j JOIN Questions q ON q.QId = j.value",
            {list});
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
        m_count = (int)block.size();
        m_marked.clear();
        each("SELECT QId FROM BookMarkExam UNION SELECT QId FROM BookMark WHERE QId IN (SELECT QId FROM QuestIds)", {},
             [&](sqlite3_stmt* s) { m_marked.insert(sqlite3_column_int64(s, 0)); });
        retire();
        m_window = examWindow();
        showQuestion(1);
        present(*m_window);
    }

    // Set-up, not timed, as the road's click on the first option of a choice question.
    void answer()
    {
        if (!choice() || m_options.empty() || m_shown.empty())
            return;
        m_options.front().button->setChecked(true);
        settle();
    }

    // The answer of the question left stored; the next question shown.
    void next()
    {
        if (storeAnswer()) {
            exec("BEGIN");
            storeChosen();
            exec("COMMIT");
        }
        showQuestion(m_index + 1);
    }

    // The question before shown with its stored answer; nothing is written, as the answer on
    // screen is the one stored.
    void previous() { showQuestion(m_index - 1); }

    // The answer on screen stored, the test's bookmarks of this exam gone, the test graded and
    // its verdicts written, in one commit; the exam window goes and the grade window comes.
    void endExam()
    {
        exec("BEGIN");
        if (storeAnswer())
            storeChosen();
        run("DELETE FROM BookMark WHERE Deleted = 1");
        run("DELETE FROM BookMarkExam");
        struct Row {
            sqlite3_int64 qid, category;
        };
        std::vector<Row> list;
        std::map<sqlite3_int64, QString> names;
        each("SELECT i.QId, q.CatInd, c.CatName FROM QuestIds i CROSS JOIN Questions q ON q.QId = i.QId "
             "JOIN Categories c ON c.\"Index\" = q.CatInd ORDER BY q.CatInd, q.QId",
             {}, [&](sqlite3_stmt* s) {
                 list.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)});
                 if (!names.count(list.back().category))
                     names[list.back().category] = text(s, 2);
             });
        std::map<sqlite3_int64, sqlite3_int64> correct, chosen;
        each("SELECT QId, \"Index\" FROM Answers WHERE QId IN (SELECT QId FROM QuestIds) AND CorrectAns = 1", {},
             [&](sqlite3_stmt* s) { correct.try_emplace(sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)); });
        each("SELECT QId, Answer FROM AnsSelected WHERE QId IN (SELECT QId FROM QuestIds)", {},
             [&](sqlite3_stmt* s) { chosen.try_emplace(sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)); });
        QByteArray wrong = "[", right = "[";
        std::map<sqlite3_int64, int> scores;
        for (const Row& r : list) {
            const auto c = correct.find(r.qid);
            const auto a = chosen.find(r.qid);
            const bool ok = c != correct.end() && a != chosen.end() && c->second == a->second;
            QByteArray& into = ok ? right : wrong;
            into += (into.size() > 1 ? "," : "") + QByteArray::number(r.qid);
            scores[r.category] += ok ? 1 : 0;
        }
        wrong += ']';
        right += ']';
        run("UPDATE QuestIds SET Incorrect = (QId IN (SELECT value FROM json_each(?1))) "
            "WHERE QId IN (SELECT value FROM json_each(?1)) OR QId IN (SELECT value FROM json_each(?2))",
            {wrong, right});
        exec("COMMIT");
        std::vector<std::pair<QString, int>> rows;
        for (const auto& [category, name] : names)
            rows.emplace_back(name, scores[category]);
        retire();
        m_window = gradeWindow(rows);
        present(*m_window);
    }

    // Not timed: the window hidden at the last step goes, after the new one's first paint.
    void takeApartRetired() { m_retired.reset(); }
    // Not timed, as the grade window's Close is not.
    void close()
    {
        m_retired.reset();
        m_window.reset();
        settle();
    }

private:
    // ---- SQL

    // A value bound to a statement: a number or a text.
    struct Value {
        Value(sqlite3_int64 v) : number(v) {}
        Value(int v) : number(v) {}
        Value(QByteArray v) : isText(true), text(std::move(v)) {}
        bool isText = false;
        sqlite3_int64 number = 0;
        QByteArray text;
    };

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
        return stmt;
    }
    // Runs a statement with its values; calls row for every row.
    template <class Row>
    void each(const char* sql, std::initializer_list<Value> values, Row&& row)
    {
        sqlite3_stmt* stmt = prepared(sql);
        int i = 0;
        for (const Value& v : values) {
            if (v.isText)
                sqlite3_bind_text(stmt, ++i, v.text.constData(), (int)v.text.size(), SQLITE_STATIC);
            else
                sqlite3_bind_int64(stmt, ++i, v.number);
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            row(stmt);
        if (rc != SQLITE_DONE)
            roadFailed(QStringLiteral("floor statement failed: %1: %2")
                           .arg(QLatin1String(sql), QString::fromUtf8(sqlite3_errmsg(m_db))));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    void run(const char* sql, std::initializer_list<Value> values = {})
    {
        each(sql, values, [](sqlite3_stmt*) {});
    }
    static QString text(sqlite3_stmt* s, int c)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    }

    bool choice() const { return m_type == qtype::kSingle || m_type == qtype::kMultiple; }

    // What the candidate left on screen differs from what is stored: only then is it written.
    bool storeAnswer()
    {
        if (!choice())
            return false;
        m_chosen.clear();
        for (size_t i = 0; i < m_shown.size() && i < m_options.size(); ++i)
            if (m_options[i].button->isChecked())
                m_chosen.push_back(m_shown[i].option);
        return m_chosen != m_stored;
    }
    // Inside the caller's transaction: the rows of the answer and both flags of the question.
    void storeChosen()
    {
        if (!m_stored.empty())
            run("DELETE FROM AnsSelected WHERE QId = ?", {m_qid});
        for (sqlite3_int64 option : m_chosen)
            run("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)", {m_qid, option});
        // Single choice is right when its choice is the first correct option; multiple choice
        // when every correct option is chosen.
        bool right = m_type == qtype::kMultiple;
        for (const Shown& s : m_shown) {
            if (!s.correct)
                continue;
            const bool chosen = std::find(m_chosen.begin(), m_chosen.end(), s.option) != m_chosen.end();
            if (m_type == qtype::kSingle) {
                right = !m_chosen.empty() && m_chosen.front() == s.option;
                break;
            }
            right = right && chosen;
        }
        run("UPDATE QuestIds SET Attempted = 1, Incorrect = ? WHERE QId = ?", {right ? 0 : 1, m_qid});
        m_stored = m_chosen;
    }

    // The question at a place of the list, with its options in the test's order, which of them
    // are correct and which are stored as chosen; then shown.
    void showQuestion(int index)
    {
        QString question;
        bool exhibit = false;
        each("SELECT q.QId, q.QName, q.QType, q.ExhibitPath FROM QuestIds i CROSS JOIN Questions q ON q.QId = i.QId "
             "WHERE i.\"Index\" = ?",
             {index}, [&](sqlite3_stmt* s) {
                 m_qid = sqlite3_column_int64(s, 0);
                 question = text(s, 1);
                 m_type = text(s, 2);
                 exhibit = text(s, 3) != QLatin1String("NA");
             });
        m_shown.clear();
        m_stored.clear();
        QStringList options;
        each("SELECT a.\"Index\", a.Answer, a.CorrectAns, s.Answer IS NOT NULL FROM AnsIds i "
             "JOIN Answers a ON a.\"Index\" = i.AnsId LEFT JOIN AnsSelected s ON s.QId = i.Qid AND s.Answer = a.\"Index\" "
             "WHERE i.Qid = ? ORDER BY i.\"Index\"",
             {m_qid}, [&](sqlite3_stmt* s) {
                 m_shown.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int(s, 2) != 0});
                 options << text(s, 1);
                 if (sqlite3_column_int(s, 3))
                     m_stored.push_back(m_shown.back().option);
             });
        m_index = index;
        show(question, options, exhibit);
    }

    // ---- windows

    static double px(double twips) { return Screen::toPixelsX(twips); }
    // The exam window is laid out for the screen it is on, as the program's is: its design is for
    // a screen of 800 x 600 pixels and every place and size is scaled from that (fonts are not).
    struct Scale {
        float x, y;
    };
    static inline Scale s_scale{1, 1};
    static Scale screenScale()
    {
        const double tx = std::max(1.0, Screen::TwipsPerPixelX()), ty = std::max(1.0, Screen::TwipsPerPixelY());
        return {float(Screen::Width() / tx) / 800.0f, float(Screen::Height() / ty) / 600.0f};
    }
    static QRect at(double left, double top, double width, double height)
    {
        const auto x = [](double v) { return double(s_scale.x * float(v)); };
        const auto y = [](double v) { return double(s_scale.y * float(v)); };
        return QRect(Screen::toPixelsX(x(left)), Screen::toPixelsY(y(top)), Screen::toPixelsX(x(width)),
                     Screen::toPixelsY(y(height)));
    }
    template <class W, class... Args>
    static W* make(QWidget* parent, double left, double top, double width, double height, Args&&... args)
    {
        auto* w = new W(std::forward<Args>(args)..., parent);
        w->setGeometry(at(left, top, width, height));
        return w;
    }
    static QLabel* label(QWidget* parent, double left, double top, double width, double height, const QString& text)
    {
        auto* l = make<QLabel>(parent, left, top, width, height, text);
        l->setTextFormat(Qt::PlainText);
        return l;
    }
    static QLabel* label(QWidget* parent, double left, double top, double width, double height, const QFont& font,
                         const QString& text)
    {
        QLabel* l = label(parent, left, top, width, height, text);
        l->setFont(font);
        return l;
    }
    // Shown without taking the activation from the program's windows, which go on as the
    // active ones.
    static void present(QWidget& w)
    {
        w.setAttribute(Qt::WA_ShowWithoutActivating);
        w.show();
    }
    // A top-level window that can give up its window-system side (its backing store) while its
    // widgets stay.
    class Window : public QMainWindow {
    public:
        void release() { destroy(); }
    };
    // The window on screen leaves it and gives its backing store's memory to the next window's
    // first paint, as the program's windows do; its widgets are taken apart once the next one
    // has been painted.
    void retire()
    {
        if (!m_window)
            return;
        m_window->hide();
        m_window->release();
        m_retired = std::move(m_window);
    }
    std::unique_ptr<Window> window(const QString& title, QSize size, double widthTwips, double heightTwips)
    {
        auto w = std::make_unique<Window>();
        w->setWindowTitle(title);
        auto* client = new QWidget(w.get());
        client->setFont(makeFont(QStringLiteral("Book Antiqua"), 11.25));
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
    // File, Options and Help, as the program's windows have them: their items are made when a
    // menu is first opened.
    static void menus(QMainWindow& w)
    {
        for (const char* title : {"&File", "&Options", "&Help"}) {
            QMenu* menu = w.menuBar()->addMenu(QLatin1String(title));
            QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
                if (menu->isEmpty())
                    menu->addAction(QStringLiteral("&Exit"));
            });
        }
    }

    std::unique_ptr<Window> modeWindow(int exams, const QString& examName)
    {
        const QFont bold = makeFont(QStringLiteral("Book Antiqua"), 11.25, true);
        auto w = window(QStringLiteral("Mode"), g_seen.mode, 11880, 8205);
        QWidget* client = w->centralWidget();
        banner(client, 240, 120, 11415, 1095);
        auto* guideFrame = make<QGroupBox>(client, 240, 1320, 4575, 6735, QStringLiteral("Please Read ..."));
        // The guide in a box of its own, which scrolls when the text runs below it.
        auto* guide = make<QPlainTextEdit>(guideFrame, 120, 360, 4335, 6255, FrmMode::modeGuideText());
        guide->setReadOnly(true);
        auto* modeFrame = make<QGroupBox>(client, 4920, 1320, 6735, 6735, examName);
        label(modeFrame, 240, 480, 3615, 300, bold, QStringLiteral("Select Exam Mode"));
        make<QRadioButton>(modeFrame, 480, 900, 3135, 375, QStringLiteral(" &Learn Mode"));
        make<QRadioButton>(modeFrame, 480, 1380, 3135, 375, QStringLiteral(" &Exam Mode"));
        label(modeFrame, 240, 2280, 3615, 300, bold, QStringLiteral("Report and configuration"));
        make<QRadioButton>(modeFrame, 480, 2700, 3855, 375, QStringLiteral("&Open Previous Exam Reports"));
        make<QRadioButton>(modeFrame, 480, 3180, 3855, 375, QStringLiteral("E&xam Configuration"));
        make<QPushButton>(modeFrame, 2520, 6000, 1815, 495, QStringLiteral("&Back"));
        make<QPushButton>(modeFrame, 4560, 6000, 1815, 495, QStringLiteral(" &Next"));
        // One option per exam and the final exam, in a frame as tall as the list, disabled with
        // it until Exam Mode is chosen.
        const double listHeight = std::max(2295.0, 300.0 * (exams + 1) + 380 + 300 + 120);
        auto* list = make<QGroupBox>(modeFrame, 4440, 360, 2055, listHeight, QStringLiteral("Select The Exam"));
        list->setEnabled(false);
        double top = 300;
        for (int i = 1; i <= exams; ++i, top += 300)
            make<QRadioButton>(list, 240, top, 1335, 300, QStringLiteral("Exam") + QString::number(i));
        make<QRadioButton>(list, 240, top + 80, 1435, 300, QStringLiteral("Final Exam"));
        menus(*w);
        return w;
    }

    std::unique_ptr<Window> examWindow()
    {
        s_scale = screenScale();
        struct Unscaled {
            ~Unscaled() { s_scale = Scale{1, 1}; }
        } unscaled;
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
        m_qidLabel = label(bar, 1680, 180, 600, 300, QString());
        label(bar, 2760, 180, 780, 300, bold, QStringLiteral("Sl.No."));
        m_placeLabel = label(bar, 3600, 180, 900, 300, QString());
        m_mark = make<QCheckBox>(bar, 5040, 150, 3135, 360, QStringLiteral("Bookmark this Question"));
        label(bar, 9720, 120, 2175, 405, makeFont(QStringLiteral("Book Antiqua"), 14.25, true), QStringLiteral("01:30:00"))
            ->setAlignment(Qt::AlignRight);
        make<QPushButton>(bar, 240, 600, 1215, 375, QStringLiteral("Rese&t"));
        m_panel = new QWidget(client);
        m_panel->setGeometry(at(0, 2160, 12135, 4785));
        m_panel->setAutoFillBackground(true);
        QPalette pal = m_panel->palette();
        pal.setColor(QPalette::Window, Qt::white);
        m_panel->setPalette(pal);
        m_question = label(m_panel, 240, 250, 9315, 300, QString());
        m_question->setWordWrap(true);
        m_options.clear();
        auto* lower = new QWidget(client);
        lower->setGeometry(at(0, 6945, 12135, 1005));
        m_exhibit = make<QPushButton>(lower, 1695, 120, 1335, 435, QStringLiteral(" &Exhibit"));
        double left = 6120;
        for (const char* caption : {" &Previous", "&Next", "Re&view", "End E&xam"}) {
            make<QPushButton>(lower, left, 120, 1335, 435, QLatin1String(caption));
            left += 1455;
        }
        label(lower, 240, 660, 1575, 300, QStringLiteral("Send feedback"));
        label(lower, 4200, 660, 7695, 300, bold, m_examName)->setAlignment(Qt::AlignRight);
        menus(*w);
        return w;
    }

    // The question's text and its options, one radio button and one word-wrapped label each,
    // below the text as tall as it wraps; options left over from a longer question are hidden.
    // The header shows its id and place, and the bookmark box its state.
    void show(const QString& question, const QStringList& options, bool exhibit)
    {
        const int width = m_question->width();
        m_question->setText(question);
        const int height = m_question->heightForWidth(width);
        int top = m_question->y() + height + (int)px(240);
        for (int i = 0; i < options.size(); ++i) {
            if (i == (int)m_options.size()) {
                auto* button = new QRadioButton(m_panel);
                button->setAutoExclusive(false);
                auto* text = new QLabel(m_panel);
                text->setTextFormat(Qt::PlainText);
                text->setWordWrap(true);
                m_options.push_back({button, text});
            }
            const Option& o = m_options[(size_t)i];
            const bool chosen = std::find(m_stored.begin(), m_stored.end(), m_shown[(size_t)i].option) != m_stored.end();
            if (o.button->isChecked() != chosen)
                o.button->setChecked(chosen);
            o.text->setText(options[i]);
            const int h = o.text->heightForWidth(width - (int)px(480));
            o.button->setGeometry(m_question->x() + (int)px(240), top, (int)px(255), (int)px(300));
            o.text->setGeometry(m_question->x() + (int)px(600), top, width - (int)px(480), h);
            o.button->show();
            o.text->show();
            top += h + (int)px(120);
        }
        for (size_t i = (size_t)options.size(); i < m_options.size(); ++i) {
            m_options[i].button->hide();
            m_options[i].text->hide();
        }
        m_question->setFixedHeight(height);
        m_qidLabel->setText(QString::number(m_qid));
        m_placeLabel->setText(QString::number(m_index) + QStringLiteral(" of ") + QString::number(m_count));
        m_mark->setChecked(m_marked.count(m_qid) != 0);
        m_exhibit->setVisible(exhibit);
    }

    std::unique_ptr<Window> gradeWindow(const std::vector<std::pair<QString, int>>& categories)
    {
        auto w = window(QStringLiteral("Grade"), g_seen.grade, 11880, 8055);
        QWidget* client = w->centralWidget();
        banner(client, 240, 120, 11415, 1095);
        auto* res = make<QGroupBox>(client, 240, 1320, 11415, 1095);
        const struct {
            double left, top;
            const char* text;
        } labels[] = {{0, 120, " Exam Name :"},   {1560, 120, nullptr},
                      {6360, 120, "Candidate Name :"}, {8400, 120, nullptr},
                      {120, 600, "Date : "},       {1560, 600, "5 Mar 2024"},
                      {6360, 600, "Time : "},      {8400, 600, "08:10:00"},
                      {9720, 600, "Result :"},     {10560, 600, "PASS"}};
        for (const auto& l : labels) {
            const QString text = l.text ? QString::fromLatin1(l.text) : l.left < 5000 ? m_examName : m_userName;
            label(res, l.left, l.top, 1215, 300, text)->adjustSize();
        }
        auto* scores = make<QWidget>(client, 840, 2520, 10215, 1935);
        for (const auto& [top, text] : {std::pair{120.0, "Maximum Score : 100"}, std::pair{720.0, "Pass Score : 70"},
                                        std::pair{1320.0, "Score Obtained : 40"}})
            label(scores, 7080, top, 1215, 300, QLatin1String(text))->adjustSize();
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
        auto* byCategory = make<QGroupBox>(client, 240, 4560, 11415, 2295, QStringLiteral("Category Wise Scoring"));
        auto* grid = make<QTableWidget>(byCategory, 820, 360, 10215, 1695, (int)categories.size(), 3);
        grid->setHorizontalHeaderLabels({QStringLiteral("S.No"), QStringLiteral("Category"), QStringLiteral("Score obtained")});
        grid->verticalHeader()->hide();
        for (int r = 0; r < (int)categories.size(); ++r) {
            grid->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
            grid->setItem(r, 1, new QTableWidgetItem(categories[(size_t)r].first));
            grid->setItem(r, 2, new QTableWidgetItem(QString::number(categories[(size_t)r].second)));
        }
        auto* buttons = make<QWidget>(client, 240, 6960, 11415, 855);
        for (const auto& [left, width, caption] :
             {std::tuple{1560.0, 1335.0, "&Print"}, std::tuple{3240.0, 2895.0, "Review Incorrect questions"},
              std::tuple{6480.0, 1935.0, "&Save Results"}, std::tuple{8760.0, 1215.0, "&Close "}})
            make<QPushButton>(buttons, left, 360, width, 375, QLatin1String(caption));
        menus(*w);
        return w;
    }

    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_statements;
    // The question on screen: its place, id, type, options (in the test's order) and the answer
    // stored for it; the answer the candidate left on it.
    struct Shown {
        sqlite3_int64 option;
        bool correct;
    };
    int m_index = 0, m_count = 0;
    sqlite3_int64 m_qid = 0;
    QString m_type;
    std::vector<Shown> m_shown;
    std::vector<sqlite3_int64> m_stored, m_chosen;
    std::set<sqlite3_int64> m_marked;
    QString m_examName, m_userName;

    QPixmap m_banner, m_icon;
    std::unique_ptr<Window> m_window, m_retired;
    QWidget* m_panel = nullptr;
    QLabel* m_question = nullptr;
    QLabel* m_qidLabel = nullptr;
    QLabel* m_placeLabel = nullptr;
    QCheckBox* m_mark = nullptr;
    QPushButton* m_exhibit = nullptr;
    struct Option {
        QRadioButton* button;
        QLabel* text;
    };
    std::vector<Option> m_options;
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

// The part of a step that the program leaves to the event loop's next turn: a window that went
// while the window shown in its place waited for its first paint is taken apart now.
const QString kLoginGone = QStringLiteral("  then the login window taken apart (deferred)");
const QString kModeGone = QStringLiteral("  then the mode window taken apart (deferred)");
const QString kExamGone100 = QStringLiteral("  then the exam window taken apart (deferred), 100 questions");
const QString kExamGoneLearn = QStringLiteral("  then the exam window taken apart (deferred), Learn Mode");

// A step of the floor right after the program's: the event loop turns in between (untimed, and
// with it whatever the program left to that turn), and the floor's own closing window goes after.
template <class Action>
void floorStep(Road& road, Floor* floor, const QString& name, Action&& action)
{
    settle();
    road.step(name, std::forward<Action>(action));
    floor->takeApartRetired();
    settle();
}

// A step that shows a window in place of another: the click, the new window shown (or the
// road fails), its size noted, and then the old window's teardown, deferred past the new one's
// first paint, as a step of its own.
template <class Click>
void stepToWindow(Road& road, const QString& step, Click&& click, rt::Form& shown, const char* what, QSize& seen,
                  const QString& goneStep)
{
    road.step(step, std::forward<Click>(click));
    if (!shown.isLoaded() || !shown.Visible())
        roadFailed(QStringLiteral("the %1 window is not shown").arg(QLatin1String(what)));
    noteSize(seen, shown);
    road.step(goneStep, [] {});
}

void loginFromLoginWindow(Road& road, Floor* floor = nullptr)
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
    stepToWindow(road, kLoginEnter, [] { click(frmLogin.cmdEnter.operator->(), "Enter"); }, frmMode, "mode",
                 g_seen.mode, kLoginGone);
    if (floor)
        floorStep(road, floor, kFloorLogin, [floor] { floor->login(); });
}

void endAndSave(Road& road, const QString& gradeStep, const QString& goneStep, const QString& saveStep,
                Floor* floor = nullptr)
{
    msgboxscript::answer(vbYes);  // "Do you want to end the exam"
    stepToWindow(road, gradeStep, [] { click(frmExam.cmdEndExam.operator->(), "End Exam"); }, frmGrade, "grade",
                 g_seen.grade, goneStep);
    if (floor)
        floorStep(road, floor, kFloorGrade, [floor] { floor->endExam(); });
    road.step(saveStep, [] { click(frmGrade.cmdSave.operator->(), "Save Results"); });
    if (frmGrade.savedFileName().isEmpty())
        roadFailed(QStringLiteral("the result was not saved: %1").arg(msgboxscript::shown().back().prompt));
    click(frmGrade.cmdClose.operator->(), "Close");
    settle();
    if (floor)
        floor->close();
}

bool choiceOnScreen()
{
    return (frmExam.strQuestType == qtype::kSingle || frmExam.strQuestType == qtype::kMultiple) &&
           frmExam.lblAnswers.exists(1);
}

// One mock exam: from the login window through the exam to the saved result, back at the login
// window. Every question is answered (the first option of a choice question) before Next. With
// a floor, each step of the program is followed by the floor's same step.
void mockExam(Road& road, int run, Floor* floor)
{
    if (floor)
        floor->showLogin();
    loginFromLoginWindow(road, floor);
    click(frmMode.optExam.operator->(), "Exam Mode");
    const int exams = std::max(1, frmMode.intExams);
    const int exam = 1 + run % exams;
    click(frmMode.optExamNum(exam), "an exam");
    settle();
    stepToWindow(road, kModeNext, [] { click(frmMode.cmdNext.operator->(), "mode Next"); }, frmExam, "exam",
                 g_seen.exam, kModeGone);
    const int count = gintQuestCount;
    if (floor) {
        // The floor asks the same questions in the same order: the draw of this run.
        std::vector<sqlite3_int64> order;
        for (Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QId FROM QuestIds ORDER BY Index"));
             !rs.Eof(); rs.MoveNext())
            order.push_back(rs.Fields(0).toInt());
        floorStep(road, floor, kFloorOpen, [&] { floor->open((exam - 1) * count, order); });
    }
    for (int i = 1; i < count; ++i) {
        if (choiceOnScreen())
            click(frmExam.lblAnswers(1), "an option");
        settle();
        road.step(kNext, [] { click(frmExam.cmdnext.operator->(), "Next"); });
        if (floor) {
            settle();
            floor->answer();
            floorStep(road, floor, kFloorNext, [floor] { floor->next(); });
        }
    }
    for (int i = 1; i < count; ++i) {
        road.step(kPrev, [] { click(frmExam.cmdPrev.operator->(), "Previous"); });
        if (floor)
            floorStep(road, floor, kFloorPrev, [floor] { floor->previous(); });
    }
    endAndSave(road, kGrade100, kExamGone100, kSave100, floor);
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
    endAndSave(road, kGradeLearn, kExamGoneLearn, kSaveLearn);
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

void runRoads(Road& road, const QString& folder, int runs, int learnQuestions)
{
    RoadSession session(folder);
    Floor floor(folder, floorBank(folder));
    // One run of each road first, whose samples only give the first-time figures (the caches
    // warm up, as after the first test of a session), then the timed runs, then one run that
    // counts statements and syncs.
    for (int run = -1; run <= runs; ++run) {
        road.pass = run < 0 ? Road::Pass::WarmUp : run < runs ? Road::Pass::Timed : Road::Pass::Counting;
        if (road.pass == Road::Pass::Counting) {
            sqlite3_trace_v2(session.connection().handle(), SQLITE_TRACE_STMT, countStatement, nullptr);
            sqlite3_trace_v2(floor.handle(), SQLITE_TRACE_STMT, countStatement, nullptr);
        }
        RoadSession::beginRun(run + 1000);
        mockExam(road, run + 1, &floor);
        RoadSession::beginRun(run + 2000);
        learnTest(road, learnQuestions);
        reopenSavedLearnTest(road, learnQuestions);
        settle();
    }
    sqlite3_trace_v2(session.connection().handle(), 0, nullptr, nullptr);
    sqlite3_trace_v2(floor.handle(), 0, nullptr, nullptr);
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
        mockExam(road, 1, nullptr);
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
    // A step beside its floor, from the medians of the same runs: wall time and CPU time in ms,
    // instructions (-1 when not counted).
    struct Ratio {
        QString step;
        double wall, floorWall;
        double cpu, floorCpu;
        double instr, floorInstr;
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

    // Under callgrind the road's own process runs in valgrind but the one that measures the peak
    // does not, and what it would report is not the program's: it is left out.
    long peak = -1;
    if (!instructions::g_on) {
        std::fprintf(stderr, "[%s] peak memory\n", qPrintable(name));
        peak = peakMemoryKb(folder, r.learnQuestions);
    }

    const QString learn = QString::number(r.learnQuestions);
    auto figure = [&](const QString& step, const QString& label, const QString& target) {
        Figure f;
        f.step = label;
        f.samples = road.samples[step];
        f.cpu = road.cpu[step];
        f.instr = road.instr[step];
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
    r.figures.push_back(figure(kLoginGone, kLoginGone, QString()));
    r.figures.push_back(figure(kModeNext, kModeNext, QStringLiteral("< 100 ms")));
    r.figures.push_back(figure(kModeGone, kModeGone, QString()));
    r.figures.push_back(figure(kNext, kNext, QStringLiteral("< 16 / p95 < 50")));
    r.figures.push_back(figure(kPrev, kPrev, QStringLiteral("< 16 / p95 < 50")));
    r.figures.push_back(figure(kGrade100, kGrade100, QStringLiteral("< 50 ms")));
    r.figures.push_back(figure(kExamGone100, kExamGone100, QString()));
    r.figures.push_back(figure(kSave100, kSave100, QStringLiteral("< 50 ms")));
    r.figures.push_back(figure(kLearnNext, kLearnNext + QStringLiteral(", ") + learn + QStringLiteral(" questions"),
                               QStringLiteral("(< 100 ms)")));
    r.figures.push_back(figure(kGradeLearn, kGradeLearn + QStringLiteral(", ") + learn + QStringLiteral(" questions"),
                               r.learnQuestions >= 1000 ? QStringLiteral("< 300 ms") : QStringLiteral("-")));
    r.figures.push_back(figure(kExamGoneLearn, kExamGoneLearn, QString()));
    r.figures.push_back(figure(kSaveLearn, kSaveLearn + QStringLiteral(", ") + learn + QStringLiteral(" questions"),
                               QStringLiteral("(< 50 ms)")));
    r.figures.push_back(figure(kReopenLearn, kReopenLearn + QStringLiteral(", ") + learn + QStringLiteral(" questions"),
                               r.learnQuestions >= 1000 ? QStringLiteral("< 100 ms") : QStringLiteral("-")));
    for (const QString& floor : {kFloorLogin, kFloorOpen, kFloorNext, kFloorPrev, kFloorGrade})
        r.figures.push_back(figure(floor, floor, QString()));
    // Each step against its floor, from the medians of the same runs.
    const auto ratio = [&](const QString& step, const QString& floor) {
        const auto med = [](const std::vector<double>& v) { return v.empty() ? -1.0 : median(v); };
        r.ratios.push_back({step, med(road.samples[step]), med(road.samples[floor]), med(road.cpu[step]),
                            med(road.cpu[floor]), med(road.instr[step]), med(road.instr[floor])});
    };
    ratio(kLoginEnter, kFloorLogin);
    ratio(kModeNext, kFloorOpen);
    ratio(kNext, kFloorNext);
    ratio(kPrev, kFloorPrev);
    ratio(kGrade100, kFloorGrade);
    Figure m;
    m.step = QStringLiteral("peak memory of the whole road (one process)");
    m.samples = {double(peak)};
    m.target = QStringLiteral("< 150 MB");
    m.memory = true;
    r.figures.push_back(m);
    return r;
}

QString fixed(double v, int decimals = 1) { return QString::number(v, 'f', decimals); }

// Instructions in millions, to three places.
QString millions(double v) { return v < 0 ? QStringLiteral("-") : fixed(v / 1e6, 3); }

void printReport(const std::vector<BankReport>& reports, int runs)
{
    QTextStream out(stdout);
    out << "\nTrivane benchmarks: times in ms. median: over " << runs
        << " runs; p95 and max: over every sample (a repeated step gives many per run);\n"
           "first: the step's first run in the process (its window built for the first time);\n"
           "after: of the median, what came after the handler returned (the deferred deletion of the\n"
           "controls that went and the repaint; median of the samples);\n"
           "cpu: this thread's CPU time, ms; Minstr: instructions, millions (under callgrind only);\n"
           "stmts, syncs: SQL statements run and disk syncs asked for per sample (median).\n"
           "Targets are those of the large bank; the ones in brackets are this benchmark's own.\n";
    const auto row = [&](const QStringList& c) {
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11  %12\n")
                   .arg(c[0], -68)
                   .arg(c[1], 5)
                   .arg(c[2], 8)
                   .arg(c[3], 8)
                   .arg(c[4], 8)
                   .arg(c[5], 8)
                   .arg(c[6], 7)
                   .arg(c[7], 7)
                   .arg(c[8], 8)
                   .arg(c[9], 6)
                   .arg(c[10], 5)
                   .arg(c[11]);
    };
    const auto count = [](double v) { return v < 0 ? QStringLiteral("-") : QString::number(v); };
    for (const BankReport& r : reports) {
        out << "\n" << r.name << " bank: " << r.questions << " questions\n";
        row({QStringLiteral("step"), QStringLiteral("n"), QStringLiteral("median"), QStringLiteral("p95"),
             QStringLiteral("max"), QStringLiteral("first"), QStringLiteral("after"), QStringLiteral("cpu"),
             QStringLiteral("Minstr"), QStringLiteral("stmts"), QStringLiteral("syncs"), QStringLiteral("target")});
        for (const Figure& f : r.figures) {
            if (f.memory) {
                const double kb = f.samples.front();
                row({f.step, QStringLiteral("1"), kb < 0 ? QStringLiteral("-") : fixed(kb / 1024.0) + QStringLiteral(" MB"),
                     QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), f.target});
                continue;
            }
            const double mx = f.samples.empty() ? 0 : *std::max_element(f.samples.begin(), f.samples.end());
            row({f.step, QString::number(f.samples.size()), fixed(median(f.samples), 2),
                 fixed(percentile(f.samples, 0.95), 2), fixed(mx, 2), f.first < 0 ? QStringLiteral("-") : fixed(f.first, 2),
                 f.after.empty() ? QStringLiteral("-") : fixed(median(f.after), 2),
                 f.cpu.empty() ? QStringLiteral("-") : fixed(median(f.cpu), 2),
                 f.instr.empty() ? QStringLiteral("-") : millions(median(f.instr)), count(f.statements), count(f.syncs),
                 f.target});
        }
        out << "\nstep / its floor, from the medians of the same runs (target: at most 1.3x). The floor is the\n"
               "least a correct program does for the step, run right after it. wall: the time to read on a\n"
               "quiet machine; cpu: this thread's CPU time, which a busy machine moves less (it leaves out the\n"
               "wait for the disk); instr: instructions under callgrind, which nothing moves\n";
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                   .arg(QStringLiteral("step"), -68)
                   .arg(QStringLiteral("wall"), 7)
                   .arg(QStringLiteral("floor ms"), 9)
                   .arg(QStringLiteral("cpu"), 7)
                   .arg(QStringLiteral("floor ms"), 9)
                   .arg(QStringLiteral("instr"), 7)
                   .arg(QStringLiteral("floor M"), 9);
        const auto times = [](double step, double floor) {
            return step < 0 || floor <= 0 ? QStringLiteral("-") : fixed(step / floor, 2) + QLatin1Char('x');
        };
        for (const BankReport::Ratio& q : r.ratios)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                       .arg(q.step, -68)
                       .arg(times(q.wall, q.floorWall), 7)
                       .arg(fixed(q.floorWall, 2), 9)
                       .arg(times(q.cpu, q.floorCpu), 7)
                       .arg(fixed(q.floorCpu, 2), 9)
                       .arg(times(q.instr, q.floorInstr), 7)
                       .arg(millions(q.floorInstr), 9);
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
    // Each step beside its floor: the step may grow no more than its floor does, plus ten points.
    const auto growthOf = [](const std::vector<double>& m) {
        return m.front() > 0 && m.back() >= 0 ? QStringLiteral("%1%").arg(fixed((m.back() / m.front() - 1) * 100, 0))
                                              : QStringLiteral("-");
    };
    out << "\ngrowth of each step beside its floor's, from the smallest bank to the largest (medians): wall, cpu, instr\n";
    QString head2 = QStringLiteral("%1").arg(QStringLiteral("step"), -68);
    for (const char* what : {"wall", "cpu", "instr"})
        head2 += QStringLiteral(" %1").arg(QLatin1String(what), 8);
    out << head2 << "\n";
    for (size_t i = 0; i < sweep.front().ratios.size(); ++i) {
        std::vector<double> wall[2], cpu[2], instr[2];
        for (const BankReport& r : sweep) {
            const BankReport::Ratio q = i < r.ratios.size() ? r.ratios[i] : BankReport::Ratio{};
            wall[0].push_back(q.wall), wall[1].push_back(q.floorWall);
            cpu[0].push_back(q.cpu), cpu[1].push_back(q.floorCpu);
            instr[0].push_back(q.instr), instr[1].push_back(q.floorInstr);
        }
        for (int k = 0; k < 2; ++k)
            out << QStringLiteral("%1 %2 %3 %4\n")
                       .arg(k == 0 ? sweep.front().ratios[i].step : QStringLiteral("  its floor"), -68)
                       .arg(growthOf(wall[k]), 8)
                       .arg(growthOf(cpu[k]), 8)
                       .arg(growthOf(instr[k]), 8);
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
    out << "bank,questions,step,samples,median,p95,max,first,cpu,instructions,statements,syncs,unit\n";
    for (const BankReport& r : reports)
        for (const Figure& fig : r.figures) {
            if (fig.memory && fig.samples.front() < 0)
                continue;
            const double scale = fig.memory ? 1.0 / 1024.0 : 1.0;
            std::vector<double> v = fig.samples;
            for (double& x : v)
                x *= scale;
            out << r.name << ',' << r.questions << ",\"" << fig.step << "\"," << v.size() << ',' << fixed(median(v), 3)
                << ',' << fixed(percentile(v, 0.95), 3) << ','
                << fixed(v.empty() ? 0 : *std::max_element(v.begin(), v.end()), 3) << ',' << fixed(fig.first, 3) << ','
                << fixed(fig.cpu.empty() ? -1 : median(fig.cpu), 3) << ',' << fixed(fig.instr.empty() ? -1 : median(fig.instr), 0)
                << ',' << fig.statements << ',' << fig.syncs << ',' << (fig.memory ? "MB" : "ms") << '\n';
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
    // The painting spreads large fills over the global thread pool, whose threads end after half
    // a minute without work. They stay, so that no step pays for starting them again: on the
    // road a step follows the one before within milliseconds, but under callgrind it does not.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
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
    instructions::setUp();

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
