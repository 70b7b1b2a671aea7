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
//     run step by step right after the program's own step, in a process of its own that does
//     each step when asked while this one waits (FloorProcess);
//   - on the large bank, the exam window maximised and restored with the longest question of
//     each kind on it, and dragged by its corner with the longest of three kinds, in a process
//     of its own on a screen of 1920 x 1080 (ResizeRows.h);
//   - the peak memory of one whole road in a fresh process.
// Each figure is the median over the runs, with the 95th percentile where a step repeats.
// Beside the wall time stand the step's CPU time (this thread's), the process's minor page
// faults and system time and, when the benchmark runs under callgrind, its instructions. Building the folders and the answers a step needs are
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

#include "BankState.h"
#include "BenchSupport.h"
#include "Counting.h"
#include "Floor.h"
#include "ResizeRows.h"

#include <fcntl.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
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
using namespace bench;

namespace {


// ---------------------------------------------------------------------------------------------
// Figures.

struct Figure {
    QString step;
    std::vector<double> samples;  // milliseconds (or kilobytes for the memory figure)
    std::vector<double> cpu;      // of each sample, this thread's CPU time, ms
    std::vector<double> instr;    // of each sample, its instructions (under callgrind only)
    std::vector<double> faults;   // of each sample, the process's minor page faults
    std::vector<double> sys;      // of each sample, the process's system time, ms (read as a mean)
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

double mean(const std::vector<double>& v)
{
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / double(v.size());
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
    // Internal: run the resize rows in this process (started on a screen of their size).
    QString resizeChild;
    // Internal: run the floor's side of the mock exam in this process, step by step as told
    // through the two pipes (the ends it reads and writes).
    QString floorChild;
    QString floorPipes;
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
    // Of each timed sample, what the kernel did for the process: minor page faults, system time.
    std::map<QString, std::vector<double>> faults, sys;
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
        const KernelWork k0 = kernelWork();
        // The instruction count's own start and stop (a dump written and read under callgrind)
        // stand outside the times.
        if (timed)
            instructions::start();
        g_step = name;
        const double c0 = threadCpuMs();
        const Clk::time_point t0 = Clk::now();
        action();
        const double handler = msSince(t0);
        settle();
        const double ms = msSince(t0);
        const double cpuMs = threadCpuMs() - c0;
        const double ins = timed ? instructions::stop(name) : -1;
        const KernelWork k1 = kernelWork();
        g_step.clear();
        switch (pass) {
        case Pass::WarmUp:
            first.try_emplace(name, ms);
            break;
        case Pass::Timed:
            samples[name].push_back(ms);
            cpu[name].push_back(cpuMs);
            if (ins >= 0)
                instr[name].push_back(ins);
            faults[name].push_back(double(k1.minorFaults - k0.minorFaults));
            sys[name].push_back(k1.systemMs - k0.systemMs);
            after[name].push_back(ms - handler);
            break;
        case Pass::Counting:
            counts[name].first.push_back(double(g_statements - s0));
            counts[name].second.push_back(double(g_syncs - y0));
            break;
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Steps measured in a process of their own (the floor, the resize rows): the process writes
// each sample of each step on a line of its own, and the road of this process takes them in as
// its own.

void writeSamples(QTextStream& out, const Road& road)
{
    // Instructions run to tens of millions: every digit is kept.
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(6);
    for (const auto& [name, ms] : road.samples) {
        // Instructions are counted only under callgrind.
        const auto instr = road.instr.find(name);
        for (size_t i = 0; i < ms.size(); ++i)
            out << "sample\t" << name << '\t' << ms[i] << '\t' << road.cpu.at(name)[i] << '\t'
                << (instr != road.instr.end() && i < instr->second.size() ? instr->second[i] : -1.0) << '\t'
                << road.faults.at(name)[i] << '\t' << road.sys.at(name)[i] << '\t' << road.after.at(name)[i] << '\n';
    }
    for (const auto& [name, ms] : road.first)
        out << "first\t" << name << '\t' << ms << '\n';
    for (const auto& [name, c] : road.counts)
        for (size_t i = 0; i < c.first.size(); ++i)
            out << "count\t" << name << '\t' << c.first[i] << '\t' << c.second[i] << '\n';
    out.flush();
}

// Takes in the samples among a process's lines; returns the lines that are not samples.
std::vector<QStringList> takeInSamples(Road& road, const QByteArray& output)
{
    std::vector<QStringList> rest;
    for (const QByteArray& raw : output.split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split(QLatin1Char('\t'));
        if (f.size() == 8 && f[0] == QLatin1String("sample")) {
            const QString& name = f[1];
            road.samples[name].push_back(f[2].toDouble());
            road.cpu[name].push_back(f[3].toDouble());
            if (f[4].toDouble() >= 0)
                road.instr[name].push_back(f[4].toDouble());
            road.faults[name].push_back(f[5].toDouble());
            road.sys[name].push_back(f[6].toDouble());
            road.after[name].push_back(f[7].toDouble());
        } else if (f.size() == 3 && f[0] == QLatin1String("first")) {
            road.first[f[1]] = f[2].toDouble();
        } else if (f.size() == 4 && f[0] == QLatin1String("count")) {
            road.counts[f[1]].first.push_back(f[2].toDouble());
            road.counts[f[1]].second.push_back(f[3].toDouble());
        } else if (!raw.isEmpty()) {
            rest.push_back(f);
        }
    }
    return rest;
}

// Starts this benchmark again in a process of its own with these arguments: under callgrind too
// when this one runs under it, so that it counts its own steps.
void startBenchProcess(QProcess& p, QStringList args)
{
    QString program = QCoreApplication::applicationFilePath();
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (instructions::g_on && !valgrind.isEmpty()) {
        args = QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("--separate-threads=yes"),
                           QStringLiteral("--dump-instr=no"), program} +
               args;
        program = valgrind;
    }
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    if (!p.waitForStarted(-1))
        roadFailed(QStringLiteral("cannot start %1").arg(program));
}


void noteSize(QSize& into, rt::Form& form)
{
    if (form.window() && form.window()->isVisible())
        into = form.window()->size();
}

// The floor of each step of the mock exam (Floor.h), run right after the program's step.
const QString kFloorLogin = QStringLiteral("floor: login (the user, the bank counted, a mode window)");
const QString kFloorOpen = QStringLiteral("floor: open a mock exam of 100 (its lists, an exam window)");
const QString kFloorNext = QStringLiteral("floor: Next (one answer stored, the next question shown)");
const QString kFloorPrev = QStringLiteral("floor: Previous (the question before shown, no write)");
const QString kFloorGrade = QStringLiteral("floor: End Exam (answer stored, graded, a grade window)");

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

// The program's bank, as its connection has it open.
QString programBank() { return QString::fromUtf8(sqlite3_db_filename(gconODBC->handle(), "main")); }

// The floor's side of the mock exam, in a process of its own (--floor-child) that runs each floor
// step when this process asks, right after the program's same step, while this process waits for
// it. Both sides meet the disk, the caches and the machine's load alike, step by step, and
// neither takes the fresh pages of the other's heap: in one process, the side that came second to
// memory the other had just freed took it without a fault and left the first side to fault in
// the pages it freed in turn. Its samples join this road's at the end.
//
// The two talk through a pipe each way, from and into buffers of this object's own: a step of
// the road allocates nothing for them, so that the program's heap holds only what the program's
// own steps left in it.
class FloorProcess {
public:
    explicit FloorProcess(const QString& folder) : m_bank(floorBank(folder))
    {
        int toFloor[2], fromFloor[2];
        if (::pipe(toFloor) != 0 || ::pipe(fromFloor) != 0)
            roadFailed(QStringLiteral("cannot make the floor's pipes"));
        m_out = toFloor[1];
        m_in = fromFloor[0];
        // The floor's process inherits its own two ends only.
        ::fcntl(m_out, F_SETFD, FD_CLOEXEC);
        ::fcntl(m_in, F_SETFD, FD_CLOEXEC);
        startBenchProcess(m_process, {QStringLiteral("--floor-child"), folder, QStringLiteral("--floor-pipes"),
                                      QStringLiteral("%1,%2").arg(toFloor[0]).arg(fromFloor[1])});
        ::close(toFloor[0]);
        ::close(fromFloor[1]);
    }
    ~FloorProcess()
    {
        closePipes();
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(-1);
        }
    }
    FloorProcess(const FloorProcess&) = delete;
    FloorProcess& operator=(const FloorProcess&) = delete;
    const QString& bank() const { return m_bank; }

    // Set-up, not timed: the run's clock and what its steps count; the floor's bank made the
    // program's (the tables that differed, as they stood, when asked for); the login window
    // shown; the first option of a choice question ticked; the grade window closed.
    void beginRun(int run, Road::Pass pass)
    {
        begin("run");
        put(run);
        put(int(pass));
        ask();
    }
    std::vector<bankstate::TableState> mirror(const QString& programBank, bool listed)
    {
        begin("mirror");
        put(programBank.toUtf8().constData());
        ask();
        std::vector<bankstate::TableState> tables;
        if (listed)
            for (const QByteArray& line : QByteArray(m_answer.data(), m_answered).split('\n'))
                if (const QList<QByteArray> t = line.split('\t'); t.size() == 5 && t[0] == "table")
                    tables.push_back({QString::fromUtf8(t[1]), t[2].toLongLong(), t[3].toLongLong(), t[4].toLongLong()});
        return tables;
    }
    void showLogin() { command("showLogin"); }
    void answer() { command("answer"); }
    void close() { command("close"); }

    // The floor's steps, each right after the program's: the event loop here turns first
    // (untimed, and with it whatever the program left to that turn), and the sizes the program's
    // windows were shown at go with the step.
    void login() { step("login"); }
    void open(int offset, const std::vector<sqlite3_int64>& order)
    {
        settle();
        beginStep("open");
        put(offset);
        for (size_t i = 0; i < order.size(); ++i)
            put(order[i], i == 0 ? '\t' : ',');
        ask();
    }
    void next() { step("next"); }
    void previous() { step("previous"); }
    void endExam() { step("endExam"); }

    // The process ends and its samples join the road's.
    void finish(Road& road)
    {
        command("end", false);
        closePipes();
        if (!m_process.waitForFinished(-1) || m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
            roadFailed(QStringLiteral("the floor's process failed"));
        takeInSamples(road, m_process.readAllStandardOutput());
    }

private:
    void step(const char* which)
    {
        settle();
        beginStep(which);
        ask();
    }
    void beginStep(const char* which)
    {
        begin("step");
        put(which);
        for (const QSize s : {g_seen.login, g_seen.mode, g_seen.exam, g_seen.grade}) {
            put(s.width());
            put(s.height());
        }
    }
    void command(const char* what, bool answered = true)
    {
        begin(what);
        ask(answered);
    }

    // A command: its name, then its values, each after a tab (or the separator given).
    void begin(const char* what)
    {
        m_what = what;
        m_length = 0;
        append(what, std::strlen(what));
    }
    void put(const char* text, char separator = '\t')
    {
        append(&separator, 1);
        append(text, std::strlen(text));
    }
    void put(long long number, char separator = '\t')
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        append(&separator, 1);
        append(digits, size_t(end - digits));
    }
    void append(const char* text, size_t n)
    {
        if (m_length + n + 1 > m_command.size())
            roadFailed(QStringLiteral("a command for the floor is too long"));
        std::memcpy(m_command.data() + m_length, text, n);
        m_length += n;
    }

    // Sends the command and waits until the floor has done it: its answer ends with a line "ok".
    void ask(bool answered = true)
    {
        m_command[m_length++] = '\n';
        for (size_t sent = 0; sent < m_length;) {
            const ssize_t n = ::write(m_out, m_command.data() + sent, m_length - sent);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                roadFailed(QStringLiteral("the floor's process is gone"));
            sent += size_t(n);
        }
        m_answered = 0;
        while (answered && !(m_answered >= 3 && std::memcmp(m_answer.data() + m_answered - 3, "ok\n", 3) == 0 &&
                             (m_answered == 3 || m_answer[m_answered - 4] == '\n'))) {
            const ssize_t n = ::read(m_in, m_answer.data() + m_answered, m_answer.size() - m_answered);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                roadFailed(QStringLiteral("the floor's process ended at %1").arg(QLatin1String(m_what)));
            m_answered += size_t(n);
        }
    }
    void closePipes()
    {
        for (int* fd : {&m_out, &m_in})
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
    }

    QString m_bank;
    QProcess m_process;
    int m_out = -1, m_in = -1;
    const char* m_what = "";
    std::array<char, 8192> m_command{};
    size_t m_length = 0;
    std::array<char, 65536> m_answer{};
    size_t m_answered = 0;
};

// With TRIVANE_BENCH_STATE naming a file, the counting run appends to it, right before each step
// of the mock exam that has a floor, every table of the program's bank beside the floor's: the
// bank's folder, the step, its place on the road (the question left, for Next and Previous), the
// table, its rows in the program's bank and in the floor's, and the rows that differ. The floor
// step runs right after the program's, and nothing between them touches the floor's bank, so
// these are the states both steps start from. The set-up that makes the floor's bank the
// program's before the mock exam is listed there too (place 0), with the tables that differed.
bool listingBankState(const Road& road, const FloorProcess* floor)
{
    return floor && road.pass == Road::Pass::Counting && qEnvironmentVariableIsSet("TRIVANE_BENCH_STATE");
}

void listBankState(const QString& step, int place, const std::vector<bankstate::TableState>& tables)
{
    QFile f(qEnvironmentVariable("TRIVANE_BENCH_STATE"));
    if (!f.open(QIODevice::Append | QIODevice::Text))
        roadFailed(QStringLiteral("cannot write %1").arg(f.fileName()));
    QTextStream out(&f);
    const QString folder = QFileInfo(programBank()).dir().dirName();
    for (const bankstate::TableState& t : tables)
        out << folder << '\t' << step << '\t' << place << '\t' << t.table << '\t' << t.program << '\t' << t.floor
            << '\t' << t.differing << '\n';
}

void noteBankState(const Road& road, FloorProcess* floor, const QString& step, int place = 1)
{
    if (listingBankState(road, floor))
        listBankState(step, place, bankstate::compare(programBank(), floor->bank()));
}

// Set-up, not timed: the floor's bank made to hold what the program's holds as the road comes to
// the mock exam. The Learn Mode test of the run before and its reopened result leave a thousand
// questions' lists (QuestIds, AnsIds, AnsSelected) and answer columns in the program's bank,
// which the mock exam must delete or reset as it opens, and their saved results in ResultsBrief;
// the floor runs neither road, and without this it would open from the lists of its own last
// mock exam of a hundred. From here on the floor's steps write what a correct program must, so
// each starts where the program's does, but for what the program writes beyond that
// (TRIVANE_BENCH_STATE lists both banks before each step; README, "Benchmarks").
void startFloorWhereProgramIs(const Road& road, FloorProcess* floor)
{
    const bool listed = listingBankState(road, floor);
    const std::vector<bankstate::TableState> differed = floor->mirror(programBank(), listed);
    if (listed)
        listBankState(QStringLiteral("set-up: the floor's bank made the program's"), 0, differed);
}

// A step of the floor, in the floor's process: the floor's own closing window goes after it.
template <class Action>
void floorStep(Road& road, Floor& floor, const QString& name, Action&& action)
{
    settle();
    road.step(name, std::forward<Action>(action));
    floor.takeApartRetired();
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

void loginFromLoginWindow(Road& road, FloorProcess* floor = nullptr)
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
    noteBankState(road, floor, kLoginEnter);
    stepToWindow(road, kLoginEnter, [] { click(frmLogin.cmdEnter.operator->(), "Enter"); }, frmMode, "mode",
                 g_seen.mode, kLoginGone);
    if (floor)
        floor->login();
}

void endAndSave(Road& road, const QString& gradeStep, const QString& goneStep, const QString& saveStep,
                FloorProcess* floor = nullptr)
{
    msgboxscript::answer(vbYes);  // "Do you want to end the exam"
    noteBankState(road, floor, gradeStep);
    stepToWindow(road, gradeStep, [] { click(frmExam.cmdEndExam.operator->(), "End Exam"); }, frmGrade, "grade",
                 g_seen.grade, goneStep);
    if (floor)
        floor->endExam();
    road.step(saveStep, [] { click(frmGrade.cmdSave.operator->(), "Save Results"); });
    if (frmGrade.savedFileName().isEmpty())
        roadFailed(QStringLiteral("the result was not saved: %1").arg(msgboxscript::shown().back().prompt));
    click(frmGrade.cmdClose.operator->(), "Close");
    settle();
    if (floor)
        floor->close();
}

// Untimed: from the login window, the default user entered, to the mode window.
void logIn()
{
    frmLogin.Load();
    frmLogin.Show();
    frmLogin.cboUname->setText(QStringLiteral("Default User"));
    settle();
    click(frmLogin.cmdEnter.operator->(), "Enter");
}

// From the mode window, Learn Mode: its settings window.
void toLearnModeSettings()
{
    click(frmMode.optLearn.operator->(), "Learn Mode");
    click(frmMode.cmdNext.operator->(), "mode Next");
    settle();
    if (!FrmSettings.isLoaded() || !FrmSettings.Visible())
        roadFailed(QStringLiteral("the settings window is not shown"));
}

bool choiceOnScreen()
{
    return (frmExam.strQuestType == qtype::kSingle || frmExam.strQuestType == qtype::kMultiple) &&
           frmExam.lblAnswers.exists(1);
}

// One mock exam: from the login window through the exam to the saved result, back at the login
// window. Every question is answered (the first option of a choice question) before Next. With
// a floor, each step of the program is followed by the floor's same step.
void mockExam(Road& road, int run, FloorProcess* floor)
{
    if (floor) {
        startFloorWhereProgramIs(road, floor);
        floor->showLogin();
    }
    loginFromLoginWindow(road, floor);
    click(frmMode.optExam.operator->(), "Exam Mode");
    const int exams = std::max(1, frmMode.intExams);
    const int exam = 1 + run % exams;
    click(frmMode.optExamNum(exam), "an exam");
    settle();
    noteBankState(road, floor, kModeNext);
    stepToWindow(road, kModeNext, [] { click(frmMode.cmdNext.operator->(), "mode Next"); }, frmExam, "exam",
                 g_seen.exam, kModeGone);
    const int count = gintQuestCount;
    if (floor) {
        // The floor asks the same questions in the same order: the draw of this run.
        std::vector<sqlite3_int64> order;
        for (Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QId FROM QuestIds ORDER BY Index"));
             !rs.Eof(); rs.MoveNext())
            order.push_back(rs.Fields(0).toInt());
        floor->open((exam - 1) * count, order);
    }
    for (int i = 1; i < count; ++i) {
        if (choiceOnScreen())
            click(frmExam.lblAnswers(1), "an option");
        settle();
        noteBankState(road, floor, kNext, i);
        road.step(kNext, [] { click(frmExam.cmdnext.operator->(), "Next"); });
        if (floor) {
            settle();
            floor->answer();
            floor->next();
        }
    }
    for (int i = count; i > 1; --i) {
        noteBankState(road, floor, kPrev, i);
        road.step(kPrev, [] { click(frmExam.cmdPrev.operator->(), "Previous"); });
        if (floor)
            floor->previous();
    }
    endAndSave(road, kGrade100, kExamGone100, kSave100, floor);
}

// One Learn Mode test of `questions` questions from the start of the bank, answered as set-up
// (the first option of every choice question), graded and saved.
void learnTest(Road& road, int questions)
{
    loginFromLoginWindow(road);
    toLearnModeSettings();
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
    logIn();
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
        fixClock(run);
    }
    static void fixClock(int run) { Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(8, 0)).addSecs(60LL * (run + 10))); }

private:
    std::unique_ptr<Connection> m_conn;
};

void runRoads(Road& road, const QString& folder, int runs, int learnQuestions)
{
    RoadSession session(folder);
    FloorProcess floor(folder);
    // One run of each road first, whose samples only give the first-time figures (the caches
    // warm up, as after the first test of a session), then the timed runs, then one run that
    // counts statements and syncs.
    for (int run = -1; run <= runs; ++run) {
        road.pass = run < 0 ? Road::Pass::WarmUp : run < runs ? Road::Pass::Timed : Road::Pass::Counting;
        if (road.pass == Road::Pass::Counting)
            countStatements(session.connection().handle(), true);
        RoadSession::beginRun(run + 1000);
        floor.beginRun(run + 1000, road.pass);
        mockExam(road, run + 1, &floor);
        RoadSession::beginRun(run + 2000);
        learnTest(road, learnQuestions);
        reopenSavedLearnTest(road, learnQuestions);
        settle();
    }
    countStatements(session.connection().handle(), false);
    floor.finish(road);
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
// The resize rows, in a process of their own on a screen of their size (ResizeRows.h). The
// process reports each sample of each step on a line of its own, and the road of this process
// takes them in as its own.

int runResizeChild(const Options& o)
{
    Screen::setMetrics(15, 15, kResizeScreen.width(), kResizeScreen.height());
    Road road;
    QTextStream out(stdout);
    {
        RoadSession session(o.resizeChild);
        RoadSession::beginRun(1);
        const std::vector<LongestQuestion> questions = longestOfEachKind(session.connection().handle());
        for (const LongestQuestion& q : questions)
            out << "question\t" << q.kind << '\t' << q.qid << '\t' << q.characters << '\n';
        const auto runner = [&road](Road::Pass pass) {
            return [&road, pass](const QString& name, const std::function<void()>& action) {
                road.pass = pass;
                road.step(name, action);
            };
        };
        logIn();
        toLearnModeSettings();
        resizeEachKind(questions, o.runs, runner(Road::Pass::WarmUp), runner(Road::Pass::Timed));
    }
    writeSamples(out, road);
    return 0;
}

// The resize rows' questions, and their samples taken into the road; each question's pair (its
// maximise and restore of the same run, added) becomes a step of its own.
std::vector<LongestQuestion> runResizeRows(Road& road, const QString& folder, int runs)
{
    const QString config = folder + QStringLiteral("/offscreen-%1x%2.json").arg(kResizeScreen.width()).arg(kResizeScreen.height());
    writeScreenConfig(config, kResizeScreen);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    p.setProcessEnvironment(env);
    startBenchProcess(p, {QStringLiteral("--resize-child"), folder, QStringLiteral("--runs"), QString::number(runs)});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        roadFailed(QStringLiteral("the resize rows' run failed"));
    std::vector<LongestQuestion> questions;
    for (const QStringList& f : takeInSamples(road, p.readAllStandardOutput()))
        if (f.size() == 4 && f[0] == QLatin1String("question"))
            questions.push_back({f[1], f[2].toLongLong(), f[3].toLongLong()});
    for (const LongestQuestion& q : questions) {
        const ResizeSteps steps = resizeSteps(q);
        for (auto* series : {&road.samples, &road.cpu, &road.instr, &road.faults, &road.sys, &road.after}) {
            const std::vector<double>& a = (*series)[steps.maximise];
            const std::vector<double>& b = (*series)[steps.restore];
            std::vector<double>& pair = (*series)[steps.pair];
            for (size_t i = 0; i < a.size() && i < b.size(); ++i)
                pair.push_back(a[i] + b[i]);
        }
        if (road.first.count(steps.maximise) && road.first.count(steps.restore))
            road.first[steps.pair] = road.first[steps.maximise] + road.first[steps.restore];
    }
    return questions;
}

// ---------------------------------------------------------------------------------------------
// The floor's side of the mock exam, in a process of its own (FloorProcess): one command a line
// on its input, each answered with "ok" once done; at the end, its samples.

int runFloorChild(const Options& o)
{
    Road road;
    const QStringList pipes = o.floorPipes.split(QLatin1Char(','));
    std::FILE* commands = pipes.size() == 2 ? fdopen(pipes[0].toInt(), "r") : nullptr;
    std::FILE* answers = pipes.size() == 2 ? fdopen(pipes[1].toInt(), "w") : nullptr;
    if (!commands || !answers)
        roadFailed(QStringLiteral("the floor has no pipes to the road"));
    {
        QTextStream out(answers);
        Floor floor(o.floorChild, floorBank(o.floorChild));
        char* input = nullptr;
        size_t room = 0;
        for (ssize_t n; (n = getline(&input, &room, commands)) > 0;) {
            QStringList f = QString::fromUtf8(input, int(n) - (input[n - 1] == '\n' ? 1 : 0)).split(QLatin1Char('\t'));
            QString what = f.value(0);
            if (what == QLatin1String("end"))
                break;
            // A step: which, the sizes the program's windows were shown at, then its own values.
            if (what == QLatin1String("step") && f.size() >= 10) {
                what = f[1];
                const auto size = [&f](int at) { return QSize(f[at].toInt(), f[at + 1].toInt()); };
                g_seen = {size(2), size(4), size(6), size(8)};
                f = QStringList{what} + f.mid(10);
            }
            if (what == QLatin1String("run")) {
                RoadSession::fixClock(f.value(1).toInt());
                road.pass = Road::Pass(f.value(2).toInt());
                countStatements(floor.handle(), road.pass == Road::Pass::Counting);
            } else if (what == QLatin1String("mirror")) {
                g_setUp = true;
                const std::vector<bankstate::TableState> differed = bankstate::mirror(f.value(1), floor.handle());
                g_setUp = false;
                for (const bankstate::TableState& t : differed)
                    out << "table\t" << t.table << '\t' << t.program << '\t' << t.floor << '\t' << t.differing << '\n';
            } else if (what == QLatin1String("showLogin")) {
                floor.showLogin();
            } else if (what == QLatin1String("answer")) {
                floor.answer();
            } else if (what == QLatin1String("close")) {
                floor.close();
            } else if (what == QLatin1String("login")) {
                floorStep(road, floor, kFloorLogin, [&] { floor.login(); });
            } else if (what == QLatin1String("open")) {
                std::vector<sqlite3_int64> order;
                for (const QString& id : f.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    order.push_back(id.toLongLong());
                const int offset = f.value(1).toInt();
                floorStep(road, floor, kFloorOpen, [&] { floor.open(offset, order); });
            } else if (what == QLatin1String("next")) {
                floorStep(road, floor, kFloorNext, [&] { floor.next(); });
            } else if (what == QLatin1String("previous")) {
                floorStep(road, floor, kFloorPrev, [&] { floor.previous(); });
            } else if (what == QLatin1String("endExam")) {
                floorStep(road, floor, kFloorGrade, [&] { floor.endExam(); });
            } else {
                roadFailed(QStringLiteral("the floor was asked for %1").arg(what));
            }
            out << "ok\n";
            out.flush();
        }
        std::free(input);
        countStatements(floor.handle(), false);
    }
    std::fclose(commands);
    std::fclose(answers);
    QTextStream samples(stdout);
    writeSamples(samples, road);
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
        double faults, floorFaults;
        double sys, floorSys;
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

    // The resize rows: the large banks only, whose longest questions are the ones to lay out.
    std::vector<LongestQuestion> resized;
    if (name.startsWith(QLatin1String("large"))) {
        std::fprintf(stderr, "[%s] the exam window resized at %d x %d, %d runs\n", qPrintable(name),
                     kResizeScreen.width(), kResizeScreen.height(), o.runs);
        resized = runResizeRows(road, folder, o.runs);
    }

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
        f.faults = road.faults[step];
        f.sys = road.sys[step];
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
    // No floor: a window action's target is absolute.
    for (const LongestQuestion& q : resized) {
        const ResizeSteps steps = resizeSteps(q);
        r.figures.push_back(figure(steps.pair, steps.pair, QStringLiteral("< 16 ms each")));
        r.figures.push_back(figure(steps.maximise, steps.maximise, QStringLiteral("< 16 ms")));
        r.figures.push_back(figure(steps.restore, steps.restore, QStringLiteral("< 16 ms")));
    }
    // A drag keeps up when each of its sizes is laid out and painted well within a frame.
    for (const LongestQuestion& q : resized) {
        if (!dragged(q))
            continue;
        const DragSteps steps = dragSteps(q);
        r.figures.push_back(figure(steps.each, steps.each,
                                   q.kind == qtype::kTestlet ? QStringLiteral("(< 5 ms, 13 M)") : QStringLiteral("(< 5 ms)")));
        r.figures.push_back(figure(steps.settles, steps.settles, QString()));
    }
    // Each step against its floor, from the medians of the same runs.
    const auto ratio = [&](const QString& step, const QString& floor) {
        const auto med = [](const std::vector<double>& v) { return v.empty() ? -1.0 : median(v); };
        r.ratios.push_back({step, med(road.samples[step]), med(road.samples[floor]), med(road.cpu[step]),
                            med(road.cpu[floor]), med(road.instr[step]), med(road.instr[floor]),
                            med(road.faults[step]), med(road.faults[floor]), mean(road.sys[step]),
                            mean(road.sys[floor])});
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
           "cpu: this thread's CPU time, ms; sys: the process's system time, ms, the mean of the samples\n"
           "(the kernel charges it a clock tick at a time, so one sample says little); faults: the\n"
           "process's minor page faults (pages the kernel handed over for memory touched the first time);\n"
           "Minstr: instructions, millions (under callgrind only);\n"
           "stmts, syncs: SQL statements run and disk syncs asked for per sample (median).\n"
           "Targets are those of the large bank; the ones in brackets are this benchmark's own.\n";
    const auto row = [&](const QStringList& c) {
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13  %14\n")
                   .arg(c[0], -68)
                   .arg(c[1], 5)
                   .arg(c[2], 8)
                   .arg(c[3], 8)
                   .arg(c[4], 8)
                   .arg(c[5], 8)
                   .arg(c[6], 7)
                   .arg(c[7], 7)
                   .arg(c[8], 6)
                   .arg(c[9], 6)
                   .arg(c[10], 8)
                   .arg(c[11], 6)
                   .arg(c[12], 5)
                   .arg(c[13]);
    };
    const auto count = [](double v) { return v < 0 ? QStringLiteral("-") : QString::number(v); };
    for (const BankReport& r : reports) {
        out << "\n" << r.name << " bank: " << r.questions << " questions\n";
        row({QStringLiteral("step"), QStringLiteral("n"), QStringLiteral("median"), QStringLiteral("p95"),
             QStringLiteral("max"), QStringLiteral("first"), QStringLiteral("after"), QStringLiteral("cpu"),
             QStringLiteral("sys"), QStringLiteral("faults"), QStringLiteral("Minstr"), QStringLiteral("stmts"),
             QStringLiteral("syncs"), QStringLiteral("target")});
        for (const Figure& f : r.figures) {
            if (f.memory) {
                const double kb = f.samples.front();
                row({f.step, QStringLiteral("1"), kb < 0 ? QStringLiteral("-") : fixed(kb / 1024.0) + QStringLiteral(" MB"),
                     QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                     QString(), f.target});
                continue;
            }
            const double mx = f.samples.empty() ? 0 : *std::max_element(f.samples.begin(), f.samples.end());
            row({f.step, QString::number(f.samples.size()), fixed(median(f.samples), 2),
                 fixed(percentile(f.samples, 0.95), 2), fixed(mx, 2), f.first < 0 ? QStringLiteral("-") : fixed(f.first, 2),
                 f.after.empty() ? QStringLiteral("-") : fixed(median(f.after), 2),
                 f.cpu.empty() ? QStringLiteral("-") : fixed(median(f.cpu), 2),
                 f.sys.empty() ? QStringLiteral("-") : fixed(mean(f.sys), 2),
                 f.faults.empty() ? QStringLiteral("-") : fixed(median(f.faults), 0),
                 f.instr.empty() ? QStringLiteral("-") : millions(median(f.instr)), count(f.statements), count(f.syncs),
                 f.target});
        }
        out << "\nstep / its floor, from the medians of the same runs (target: at most 1.3x). The floor is the\n"
               "least a correct program does for the step, run right after it. wall: the time to read on a\n"
               "quiet machine; cpu: this thread's CPU time, which a busy machine moves less (it leaves out the\n"
               "wait for the disk); instr: instructions under callgrind, which nothing moves; beside them,\n"
               "the step's and the floor's minor page faults (median) and system time (ms, mean), where a\n"
               "ratio says little\n";
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n")
                   .arg(QStringLiteral("step"), -68)
                   .arg(QStringLiteral("wall"), 7)
                   .arg(QStringLiteral("floor ms"), 9)
                   .arg(QStringLiteral("cpu"), 7)
                   .arg(QStringLiteral("floor ms"), 9)
                   .arg(QStringLiteral("instr"), 7)
                   .arg(QStringLiteral("floor M"), 9)
                   .arg(QStringLiteral("faults"), 7)
                   .arg(QStringLiteral("floor"), 6)
                   .arg(QStringLiteral("sys"), 6)
                   .arg(QStringLiteral("floor"), 6);
        const auto times = [](double step, double floor) {
            return step < 0 || floor <= 0 ? QStringLiteral("-") : fixed(step / floor, 2) + QLatin1Char('x');
        };
        for (const BankReport::Ratio& q : r.ratios)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n")
                       .arg(q.step, -68)
                       .arg(times(q.wall, q.floorWall), 7)
                       .arg(fixed(q.floorWall, 2), 9)
                       .arg(times(q.cpu, q.floorCpu), 7)
                       .arg(fixed(q.floorCpu, 2), 9)
                       .arg(times(q.instr, q.floorInstr), 7)
                       .arg(millions(q.floorInstr), 9)
                       .arg(fixed(q.faults, 0), 7)
                       .arg(fixed(q.floorFaults, 0), 6)
                       .arg(fixed(q.sys, 2), 6)
                       .arg(fixed(q.floorSys, 2), 6);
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
    out << "bank,questions,step,samples,median,p95,max,first,cpu,instructions,statements,syncs,unit,faults,sys\n";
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
                << ',' << fig.statements << ',' << fig.syncs << ',' << (fig.memory ? "MB" : "ms") << ','
                << fixed(fig.faults.empty() ? -1 : median(fig.faults), 0) << ','
                << fixed(fig.sys.empty() ? -1 : mean(fig.sys), 3) << '\n';
        }
}

// The toolkit's caches let entries go on timers of their own (fonts, pixmaps), and the heap gives
// what is freed at its top back to the system: the step that comes next takes fresh pages, a
// fault each. When that happens follows the clock, not the step (the program's opening of a mock
// exam took 69 fresh pages in about a third of the runs, when the floor's steps in between had
// let a timer tick before it). The road's processes, the program's and the floor's alike, keep
// what they free, so that no step pays for a timer that ticked before it; the process that
// measures the peak memory keeps the allocator's defaults, as the program runs with them.
void keepFreedMemory()
{
    // Blocks up to the largest the allocator takes from its heap (a window's backing store among
    // them) come from the heap, and the heap is never trimmed.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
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
        } else if (a == QLatin1String("--resize-child") && hasValue) {
            o.resizeChild = args[++i];
        } else if (a == QLatin1String("--floor-child") && hasValue) {
            o.floorChild = args[++i];
        } else if (a == QLatin1String("--floor-pipes") && hasValue) {
            o.floorPipes = args[++i];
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
    if (o.peakChild.isEmpty())
        keepFreedMemory();
    syncfs::install();
    instructions::setUp();
    // Under callgrind a run takes many times longer than at full speed, and what the program does
    // by the clock would come more often: a progress bar painted once its handler has run for a
    // frame. The runtime's steady clock stands still there, as it does within the frame that a
    // step of the road takes at full speed.
    if (instructions::g_on)
        SteadyClock::hold(true);

    try {
        if (!o.peakChild.isEmpty())
            return runPeakChild(o);
        if (!o.resizeChild.isEmpty())
            return runResizeChild(o);
        if (!o.floorChild.isEmpty())
            return runFloorChild(o);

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
