// Counting what a step does: the SQL statements it runs and the disk syncs it asks for, its CPU
// time and, under callgrind, its instructions.
#include "Counting.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TRIVANE_BENCH_CALLGRIND 1
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace bench {

long g_statements = 0;
long g_syncs = 0;
QString g_step;
bool g_setUp = false;

namespace {
// With TRIVANE_BENCH_SQL naming a file, every statement counted is written to it after the step
// it ran in, expanded with its values, so that a step and its floor can be compared line by line.
std::FILE* g_listing = nullptr;
}  // namespace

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

static int countStatement(unsigned, void*, void* stmt, void* x)
{
    // Statements inside triggers are reported as comments; only the statements run count.
    const char* sql = static_cast<const char*>(x);
    if (g_setUp || (sql && std::strncmp(sql, "--", 2) == 0))
        return 0;
    ++g_statements;
    if (g_listing) {
        char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
        std::fprintf(g_listing, "%s\t%s\n", g_step.isEmpty() ? "-" : g_step.toUtf8().constData(),
                     expanded ? expanded : sql ? sql : "?");
        // The floor's process lists into the same file, step by step after the program's.
        std::fflush(g_listing);
        sqlite3_free(expanded);
    }
    return 0;
}

void countStatements(sqlite3* db, bool on)
{
    if (on && !g_listing && qEnvironmentVariableIsSet("TRIVANE_BENCH_SQL"))
        g_listing = std::fopen(QFile::encodeName(qEnvironmentVariable("TRIVANE_BENCH_SQL")).constData(), "a");
    sqlite3_trace_v2(db, on ? SQLITE_TRACE_STMT : 0, on ? countStatement : nullptr, nullptr);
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

KernelWork kernelWork()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {usage.ru_minflt, double(usage.ru_stime.tv_sec) * 1e3 + double(usage.ru_stime.tv_usec) / 1e3};
}

}  // namespace bench
