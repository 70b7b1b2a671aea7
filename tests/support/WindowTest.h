#pragma once
// The fixture of a test that drives real windows offscreen: a fresh database that gconODBC
// points at, its folder as the program folder, message boxes and modal windows scripted,
// process start and program end caught, printer dialogs refused unless a test scripts them,
// the clock and the random draws fixed, and every program-wide variable at its start value.
// Tear-down checks that no placing is left standing and nothing held back by one, unloads every
// window and puts the screen metrics back, so a fixture or test may set its own screen with
// Screen::setMetrics.
//
//   class MyWindowTest : public WindowTest {};
//   TEST_F(MyWindowTest, Something) { frmX.Show(); ...; EXPECT_EQ(lastPrompt(), "..."); }
#include "runtime/MsgBox.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QStringList>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Deferred deletions of unloaded windows' controls run now.
    static void flushDeletes();
    // Every window unloaded without its handlers and its controls gone, as at tear-down: the
    // next Load starts from a fresh window.
    static void unloadAllWindows();
    // The prompts of the message boxes shown so far, and the last box.
    QStringList prompts() const;
    const rt::ShownMessage& lastMessage() const;
    QString lastPrompt() const { return lastMessage().prompt; }
    // Writes the program folder's settings file; a file that cannot be written fails the test.
    void writeSettings(const QString& iniText);
    // What a test of the exam window starts from: an 800 x 600 screen, no stored window sizes,
    // the folder of the router simulations' results, category 1 of the bank and a three-hour test.
    void prepareExamWindow(const QString& category = QStringLiteral("Routing"));

    TestDb db;
    QStringList started;     // programs the code under test started
    int endedWith = -1;      // the status the program ended with, -1 while running
};
