#pragma once
// Counting what a step does: the SQL statements it runs and the disk syncs it asks for, its CPU
// time and, under callgrind, its instructions.
#include <QString>

struct sqlite3;

namespace bench {

// Statements run and syncs asked for since the process started.
extern long g_statements;
extern long g_syncs;
// The step running, which the statement listing names each statement after; empty between steps.
extern QString g_step;
// Set while the road sets a step up through a counted connection (the floor's bank made the
// program's): what runs then is neither counted nor listed.
extern bool g_setUp;

namespace syncfs {
// A file system layer over the default one, which becomes the default: it counts every sync it
// passes on, and everything else goes straight through.
void install();
}  // namespace syncfs

// Counts the statements a connection runs, or stops counting them.
void countStatements(sqlite3* db, bool on);

// This thread's CPU time, in milliseconds.
double threadCpuMs();

// What the kernel did for the whole process so far: the pages it had to hand over (minor faults:
// memory touched for the first time, such as a new backing store's) and its own time, in ms.
// A step's share is the difference; the toolkit's painting threads are counted in it too.
struct KernelWork {
    long minorFaults = 0;
    double systemMs = 0;
};
KernelWork kernelWork();

namespace instructions {
// Counted: the benchmark runs under callgrind.
extern bool g_on;
void setUp();
// A step starts from zeroed counts ...
void start();
// ... and ends with a dump, whose total is the step's instructions; -1 when they are not counted.
double stop(const QString& step);
}  // namespace instructions

}  // namespace bench
