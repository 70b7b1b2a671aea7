/*
 * Puts the shared program state into a known start around each window test. Message boxes, modal
 * windows, timers, program end, process start and the printer dialog are routed into test hooks.
 * Afterwards the fixture unloads every window, flushes the deferred deletions and restores each
 * hook and global.
 */
#include "support/WindowTest.h"

#include "runtime/Clock.h"
#include "runtime/Control.h"
#include "runtime/Form.h"
#include "runtime/Printer.h"
#include "runtime/Process.h"
#include "runtime/Screen.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

using namespace rt;

void WindowTest::SetUp()
{
    Module1::resetProgramState();
    gconODBC = &db.db();
    Module1::setProgramFolder(db.dir());
    msgboxscript::begin();
    modalscript::clear();
    Timer::setManualTicks(true);
    Random::seed(20240305);
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    // Ending the program throws ProgramEnded, so the code after the end call never runs; endedWith
    // keeps the status for the test to check.
    setProgramEndHandler([this](int code) {
        endedWith = code;
        throw ProgramEnded{code};
    });
    process::setStartHook([this](const QString& program) {
        started << program;
        return true;
    });
    // A printer dialog nobody scripted would wait for a candidate: it fails the test instead.
    printer::setDialogScript([](QPrinter&) {
        ADD_FAILURE() << "a printer dialog was shown that the test did not expect";
        return false;
    });
}

void WindowTest::TearDown()
{
    // Every placing a test began has ended and shown what it held back.
    EXPECT_EQ(PlaceOnce::depth(), 0);
    EXPECT_FALSE(PlaceOnce::holdsAny());
    unloadAllWindows();
    msgboxscript::end();
    modalscript::clear();
    Clock::setFixed(QDateTime());
    setProgramEndHandler(nullptr);
    process::setStartHook(nullptr);
    printer::setDialogScript(nullptr);
    printer::reset();
    Module1::setProgramFolder(QString());
    Module1::resetProgramState();
    gconODBC = nullptr;
    Screen::resetToPrimaryScreen();
}

void WindowTest::flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void WindowTest::unloadAllWindows()
{
    Form::destroyAllWindows();
    // Flushing at once leaves no half-deleted control of an old window behind for the next Load.
    flushDeletes();
}

QStringList WindowTest::prompts() const
{
    QStringList out;
    for (const ShownMessage& m : msgboxscript::shown())
        out << m.prompt;
    return out;
}

const ShownMessage& WindowTest::lastMessage() const
{
    // When no box has been shown, a static empty message is returned, so lastPrompt reads as empty
    // text.
    static const ShownMessage none;
    return msgboxscript::shown().empty() ? none : msgboxscript::shown().back();
}

void WindowTest::writeSettings(const QString& iniText)
{
    QFile f(db.dir() + QStringLiteral("/trivane.ini"));
    // ASSERT returns from this function only; the calling test goes on unless it checks for a
    // fatal failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(f.fileName());
    f.write(iniText.toUtf8());
}

void WindowTest::prepareExamWindow(const QString& category)
{
    Screen::setMetrics(15, 15, 800, 600);
    Modresizeform::resetStoreForTests();
    QDir(db.dir()).mkdir(QStringLiteral("Simures"));
    // Index is quoted because it is an SQL keyword.
    db.db().Execute(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, ?)"), {category});
    gintExamMins = 180;
}
