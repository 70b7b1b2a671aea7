// The command-line router simulator, opened through its own procedures as no window opens it: the
// console's start, the prompt moved by accepted commands, "exit" and Ctrl+Z, refused commands,
// Reset, the transcript kept per question in "SimCmds.txt", the model answer while the exam window
// shows an answer, the read-only replay, and the exhibit.
#include "exam/frmSimulator.h"

#include "exam/frmExam.h"
#include "exam/frmExhibit.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

using namespace rt;

namespace {

// The text the console shows before its first Return. Tests compare it byte for byte, with no
// space between Press and the quote, so it must match the window's own start text exactly.
const QString kStart = QStringLiteral("Press\"Return\" to Start");
const QString kRefused = QStringLiteral("This command is not supported in this Simulation");
// Written on its own line whenever the console leaves configuration mode for "#", whether by
// "exit" at "(config)#" or by Ctrl+Z, and placed between the echoed line and the new "R1#".
const QString kConfigured = QStringLiteral("%SYS-5-CONFIG_I: Configured from console by console");
// Blocks of questions 3 and 9 that surround question 31's block. Each block is a "[QID : n]"
// header, the device name, the prompt, the console text and "[EOQ]". Question 9's block uses bare
// "\n" line ends, yet it is still read back on its own as device "SW" showing "SW>".
const QByteArray kOtherBlocks = "[QID : 3]\r\nR3\r\n#\r\nR3>en\r\nR3#\r\n[EOQ]\r\n[QID : 9]\nSW\n>\nSW>\n[EOQ]\n";

class SimulatorTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Screen::setMetrics(15, 15, 800, 600);
        // A Response of 'NA' adds no line: "enable" goes straight from the echoed line to the next
        // prompt, while "configure terminal" prints its text first.
        db.exec("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) VALUES"
                " (31, 'Give interface fa0/0 of R1 its address', 'SIM', 1, 'NA', 'NA');"
                "INSERT INTO SimCommands (\"Index\", QId, Command, Response, ResPmt, CmdPmt, DevName) VALUES"
                " (1, 31, 'enable', 'NA', '#', '>', 'R1'),"
                " (2, 31, 'configure terminal', 'Enter configuration commands, one per line.', '(config)#', '#', 'R1'),"
                " (3, 31, 'interface fa0/0', 'NA', '(config-if)#', '(config)#', 'R1'),"
                " (4, 31, 'ip address <addr> <mask>', 'NA', '(config-if)#', '(config-if)#', 'R1');"
                "INSERT INTO SimCmdValues (CmdInd, CmdVal) VALUES (4, '10.0.0.1'), (4, '255.0.0.0');");
        // The form takes its question from this global, so it must be set before open(); question
        // 32 elsewhere has no rows at all.
        gintQId = 31;
    }
    void open()
    {
        // Load comes before Show, so the console text, prompt and focus checked by the tests are
        // in place once the window is shown.
        frmSimulator.Load();
        frmSimulator.Show();
    }
    void close()
    {
        // The Close button is what writes the question's block to the transcript and unloads the
        // form; flushDeletes lets deferred widget deletions run before the next open().
        ASSERT_TRUE(frmSimulator.cmdClose->userClick());
        EXPECT_FALSE(frmSimulator.isLoaded());
        flushDeletes();
    }
    static TextBox* console() { return frmSimulator.txtSimCon.operator->(); }
    static QString text() { return console()->Text(); }
    // Types at the end of the console, each character a key.
    static void type(const QString& keys) { console()->userType(keys); }
    // The console's text from the line break before its n-th line from the end.
    static QString tail(int lines)
    {
        // Lines are split on CRLF only, as the console writes them; on "...\r\nR1#", tail(1) gives
        // "R1#".
        const QStringList all = text().split("\r\n");
        // std::max keeps the start at 0 when fewer lines exist than asked: two lines with lines =
        // 3 give mid(0), the whole text.
        return all.mid(std::max(0, (int)all.size() - lines)).join("\r\n");
    }
    static bool caretAtEnd()
    {
        // An end caret with no selection means the next key lands after the prompt rather than
        // over earlier text.
        const QTextCursor c = qobject_cast<QPlainTextEdit*>(console()->widget())->textCursor();
        return c.atEnd() && !c.hasSelection();
    }
    // Counts the question's commands marked as typed; an accepted command sets its mark and a
    // confirmed Reset clears them all.
    int typed() { return db.scalar("SELECT count(*) FROM SimCommands WHERE QId = 31 AND CmdTyped = 1").toInt(); }
    QByteArray transcript()
    {
        QFile f(db.dir() + "/SimCmds.txt");
        // A missing or unreadable file reads as "<missing>", so a failed read never matches an
        // expected transcript.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void setTranscript(const QByteArray& bytes)
    {
        QFile f(db.dir() + "/SimCmds.txt");
        // Truncate drops any earlier content, so the test starts from exactly the given blocks.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

TEST_F(SimulatorTest, TheWindowOpensOnTheTaskWithTheConsoleWaitingForReturn)
{
    open();
    EXPECT_EQ(frmSimulator.Caption(), "Simulator");
    EXPECT_EQ(frmSimulator.lblQuestID->Caption(), "QuestionID:");
    EXPECT_EQ(frmSimulator.lblQId->Caption(), "31");
    EXPECT_EQ(frmSimulator.lblTime->Caption(), "Time");
    EXPECT_EQ(frmSimulator.txtQues->Text(), "Give interface fa0/0 of R1 its address");
    EXPECT_TRUE(frmSimulator.txtQues->Locked());
    const QStringList guide = frmSimulator.Guidetxt->Text().split("\r\n");
    // The guidelines end with a line break, so the split yields a 19th, empty element.
    ASSERT_EQ(guide.size(), 19);
    EXPECT_EQ(guide.first(), "GUIDELINES");
    EXPECT_EQ(guide[2], "1)  Commands beyond the ");
    EXPECT_EQ(guide[14], "'enable'");
    EXPECT_EQ(guide[17], "strictly in lowercase.");
    EXPECT_EQ(guide[18], "");
    EXPECT_TRUE(frmSimulator.Guidetxt->Locked());
    EXPECT_EQ(text(), kStart);
    EXPECT_TRUE(caretAtEnd());
    EXPECT_TRUE(console()->hasFocus());
    EXPECT_FALSE(console()->Locked());
    // It looks like a terminal: light fixed-pitch text on black.
    EXPECT_EQ(console()->BackColor(), vbBlack);
    EXPECT_EQ(console()->FontName(), "Courier New");
    EXPECT_EQ(frmSimulator.cmdShwExh->Caption(), "&Show Exhibit");
    EXPECT_EQ(frmSimulator.cmdReset->Caption(), "&Reset");
    EXPECT_EQ(frmSimulator.cmdClose->Caption(), "&Close");
    EXPECT_FALSE(frmSimulator.consoleStarted());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimulatorTest, AcceptedCommandsAndExitMoveThePromptThroughTheModes)
{
    // Marks set beforehand are cleared when the question opens without a block in the transcript.
    db.exec("UPDATE SimCommands SET CmdTyped = 1;");
    open();
    // Opened without a block of its own, the question starts with no command typed.
    EXPECT_EQ(typed(), 0);
    struct Step {
        const char* keys;
        const char* tail;  // the console's last lines after the keys
        const char* prompt;
    };
    const Step steps[] = {
        {"\r", "Press\"Return\" to Start\r\nR1>", ">"},
        {"en\r", "R1>en\r\nR1#", "#"},
        {"conf   t  \r", "R1#conf   t  \r\nEnter configuration commands, one per line.\r\nR1(config)#", "(config)#"},
        {"int fa0/0\r", "R1(config)#int fa0/0\r\nR1(config-if)#", "(config-if)#"},
        {"ip address 10.0.0.1 255.0.0.0\r", "R1(config-if)#ip address 10.0.0.1 255.0.0.0\r\nR1(config-if)#", "(config-if)#"},
        // An empty command opens a new prompt line and is never refused.
        {"\r", "R1(config-if)#\r\nR1(config-if)#", "(config-if)#"},
        {"EXIT\r", "R1(config-if)#EXIT\r\nR1(config)#", "(config)#"},
        {" Exit \r", "R1(config)# Exit \r\n" "%SYS-5-CONFIG_I: Configured from console by console\r\nR1#", "#"},
        {"exit\r", "R1#exit\r\nR1>", ">"},
        // At ">" the console ends: the start text alone, and the next Return opens one prompt line.
        {"exit\r", "Press\"Return\" to Start", ">"},
        {"\r", "R1>", ">"},
        {"enable\r", "R1>enable\r\nR1#", "#"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        type(QString::fromUtf8(s.keys));
        // The number of lines taken is the count in the expected tail; the "conf   t  " step takes
        // 3: the echoed line, the response and the new prompt. Abbreviations, extra spaces and
        // upper case ("EXIT", " Exit ") are all accepted.
        EXPECT_EQ(tail(QString::fromUtf8(s.tail).split("\r\n").size()), QString::fromUtf8(s.tail));
        EXPECT_EQ(frmSimulator.prompt(), QString::fromUtf8(s.prompt));
        EXPECT_TRUE(caretAtEnd());
    }
    // After the restart, the first Return drops the start text and keeps only the line break
    // before "R1>". At the very first start, by contrast, the start text stays above the prompt.
    EXPECT_EQ(text(), "\r\nR1>enable\r\nR1#");
    // Four, one per command row; the second "enable" marks nothing new.
    EXPECT_EQ(typed(), 4);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimulatorTest, ARefusedCommandStaysOnItsLineForCorrection)
{
    open();
    type("\ren\r");
    // At this point the text ends in "R1#", after "\r" started the console and "en" moved it to
    // "#".
    const QString before = text();
    type("ex\r");
    EXPECT_EQ(prompts(), QStringList{kRefused});
    EXPECT_EQ(lastMessage().title, "Simulator");
    EXPECT_EQ(lastMessage().icon, (int)vbInformation);
    // The refused "ex" stays on the line with no line break, and the prompt is unchanged.
    EXPECT_EQ(text(), before + "ex");
    EXPECT_TRUE(caretAtEnd());
    EXPECT_TRUE(console()->hasFocus());
    EXPECT_EQ(frmSimulator.prompt(), "#");
    EXPECT_EQ(typed(), 1);

    // Deleted again, Return opens a new prompt line.
    type("\b\b\r");
    EXPECT_EQ(text(), before + "\r\nR1#");
    // A wrong value, then "exit" typed over it.
    type("configure t\r");
    type("int fa0/1\r");
    // Two refusals so far: "ex" and "int fa0/1", since only fa0/0 has a row.
    EXPECT_EQ(prompts().size(), 2);
    EXPECT_EQ(tail(1), "R1(config)#int fa0/1");
    // Nine backspaces erase exactly the nine characters of "int fa0/1", so "exit" is typed right
    // after "R1(config)#".
    type(QString(9, QChar('\b')) + "exit\r");
    EXPECT_EQ(tail(3), "R1(config)#exit\r\n" + kConfigured + "\r\nR1#");
    EXPECT_EQ(frmSimulator.prompt(), "#");
}

TEST_F(SimulatorTest, CtrlZLeavesConfigurationModeAtOnceAndUndoesNothing)
{
    open();
    type("\r");
    // At ">" and "#" nothing happens, also to what is typed on the line.
    type("abc");
    // Sent as a real key event with Control held, so the widget's key handling is tested alongside
    // the typed "\x1a" character used below.
    QTest::keyClick(console()->widget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tail(1), "R1>abc");
    type("\b\b\ben\r");
    type("\x1a");
    EXPECT_EQ(tail(1), "R1#");
    EXPECT_TRUE(prompts().isEmpty());

    type("conf t\rint fa0/0\r");
    ASSERT_EQ(frmSimulator.prompt(), "(config-if)#");
    type("ip");
    QTest::keyClick(console()->widget(), Qt::Key_Z, Qt::ControlModifier);
    // From "(config-if)#", Ctrl+Z goes to "#" in one step, where "exit" needs one per level. It
    // also leaves the partly typed "ip" on its line and reports that the response was recorded.
    EXPECT_EQ(tail(3), "R1(config-if)#ip\r\n" + kConfigured + "\r\nR1#");
    EXPECT_EQ(frmSimulator.prompt(), "#");
    EXPECT_TRUE(caretAtEnd());
    EXPECT_EQ(prompts(), QStringList{" Your response has been recorded"});
    EXPECT_EQ(lastMessage().title, "Simulator");
    EXPECT_EQ(lastMessage().icon, (int)vbInformation);

    // The real Return key works like the typed one.
    type("conf t");
    QTest::keyClick(console()->widget(), Qt::Key_Return);
    EXPECT_EQ(frmSimulator.prompt(), "(config)#");
    type("\x1a");
    EXPECT_EQ(tail(2), kConfigured + "\r\nR1#");
    // One report per Ctrl+Z that left configuration mode.
    EXPECT_EQ(prompts().size(), 2);
}

TEST_F(SimulatorTest, ResetStartsTheConsoleAgainAndItsBlockGoesAtClose)
{
    setTranscript(kOtherBlocks);
    open();
    type("\ren\r");
    msgboxscript::answer(vbNo);
    // Answered No, Reset keeps the console, the prompt and the typed marks as they were.
    ASSERT_TRUE(frmSimulator.cmdReset->userClick());
    EXPECT_EQ(tail(1), "R1#");
    EXPECT_EQ(typed(), 1);
    EXPECT_TRUE(console()->hasFocus());
    close();
    // Question 31's block goes after the existing blocks with CRLF line ends, holding the device,
    // the prompt "#" and the console text.
    EXPECT_EQ(transcript(), kOtherBlocks + "[QID : 31]\r\nR1\r\n#\r\n" + kStart.toUtf8() + "\r\nR1>en\r\nR1#\r\n[EOQ]\r\n");

    open();
    EXPECT_EQ(text(), kStart + "\r\nR1>en\r\nR1#");
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmSimulator.cmdReset->userClick());
    // Both Reset questions are counted: the one answered No and this one.
    EXPECT_EQ(prompts(), (QStringList{"Do You Want to Reset", "Do You Want to Reset"}));
    EXPECT_EQ(lastMessage().title, "Reset");
    EXPECT_EQ(lastMessage().buttons, (int)vbYesNo);
    EXPECT_EQ(text(), kStart);
    EXPECT_FALSE(frmSimulator.consoleStarted());
    EXPECT_EQ(typed(), 0);
    // The next Return starts afresh, with the prompt of the start.
    type("\r");
    EXPECT_EQ(text(), kStart + "\r\nR1>");
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmSimulator.cmdReset->userClick());
    EXPECT_EQ(text(), kStart);
    close();
    // Closing an unstarted console writes no block, and question 31's earlier block is removed.
    EXPECT_EQ(transcript(), kOtherBlocks);
}

TEST_F(SimulatorTest, AClosedConsoleComesBackAsItWasAndKeepsItsPlaceInTheTranscript)
{
    // The question's block between two others, written with the markers of other questions typed.
    setTranscript("[QID : 3]\r\nR3\r\n#\r\nR3>en\r\nR3#\r\n[EOQ]\r\n[QID : 31]\r\nR1\r\n>\r\nPress\"Return\" to Start\r\nR1>\r\n[EOQ]\r\n"
                  "[QID : 9]\nSW\n>\nSW>\n[EOQ]\n");
    // Only "enable" is marked, matching a restored block at ">"; the restored console keeps this
    // mark instead of clearing it.
    db.exec("UPDATE SimCommands SET CmdTyped = 1 WHERE \"Index\" = 1;");
    open();
    EXPECT_EQ(text(), kStart + "\r\nR1>");
    EXPECT_EQ(frmSimulator.devName(), "R1");
    EXPECT_EQ(frmSimulator.prompt(), ">");
    EXPECT_TRUE(frmSimulator.consoleStarted());
    EXPECT_TRUE(caretAtEnd());
    // A restored console keeps the marks of its commands.
    EXPECT_EQ(typed(), 1);
    type("en\r");
    // The candidate may write anywhere in the console, lines that read like markers too.
    console()->setText(text() + "\r\n[EOQ]\r\n[QID : 9]\r\n\\[EOQ]");
    const QString shown = text();
    close();
    EXPECT_TRUE(transcript().startsWith("[QID : 3]\r\nR3\r\n#\r\nR3>en\r\nR3#\r\n[EOQ]\r\n[QID : 31]\r\nR1\r\n#\r\n"));
    EXPECT_TRUE(transcript().endsWith("[EOQ]\r\n[QID : 9]\nSW\n>\nSW>\n[EOQ]\n"));

    open();
    EXPECT_EQ(text(), shown);
    EXPECT_EQ(frmSimulator.prompt(), "#");
    EXPECT_EQ(frmSimulator.devName(), "R1");
    close();
    // Question 9's block is still its own.
    gintQId = 9;
    open();
    EXPECT_EQ(text(), "SW>");
    EXPECT_EQ(frmSimulator.devName(), "SW");
}

TEST_F(SimulatorTest, OpenedForTheAnswerItShowsTheModelSequenceAndLeavesTheTranscriptAlone)
{
    const QByteArray before = kOtherBlocks + "[QID : 31]\r\nR1\r\n#\r\nR1>en\r\nR1#\r\n[EOQ]\r\n";
    setTranscript(before);
    // The flag the exam window sets when showing the answer; closing clears it again.
    frmExam.mblnFromShAns = true;
    open();
    // Each command follows its device and CmdPmt prompt, with any non-NA response on the next line
    // and the placeholders filled with the stored values.
    EXPECT_EQ(text(), "Commands"
                      "\r\nR1> enable"
                      "\r\nR1# configure terminal"
                      "\r\nEnter configuration commands, one per line."
                      "\r\nR1(config)# interface fa0/0"
                      "\r\nR1(config-if)# ip address 10.0.0.1 255.0.0.0");
    EXPECT_FALSE(console()->Enabled());
    EXPECT_FALSE(frmSimulator.cmdReset->Enabled());
    close();
    EXPECT_FALSE(frmExam.mblnFromShAns);
    EXPECT_EQ(transcript(), before);
    // Neither the transcript nor a temporary file is touched while showing the answer.
    EXPECT_FALSE(QFile::exists(db.dir() + "/SimCmds_tmp.txt"));
    EXPECT_EQ(typed(), 0);
}

TEST_F(SimulatorTest, AReplayedResultShowsTheConsoleReadOnly)
{
    setTranscript("[QID : 31]\r\nR1\r\n#\r\nR1>en\r\nR1#\r\n[EOQ]\r\n");
    // Replaying saved results shows only the block's console text; typing and Reset are disabled,
    // while Close still works.
    gblnSavedResRev = true;
    open();
    EXPECT_EQ(text(), "R1>en\r\nR1#");
    EXPECT_FALSE(console()->Enabled());
    EXPECT_FALSE(frmSimulator.cmdReset->Enabled());
    EXPECT_TRUE(frmSimulator.cmdClose->Enabled());
}

TEST_F(SimulatorTest, AQuestionWithoutCommandsTakesEveryCommandSilently)
{
    // Question 32 has no rows at all: the question text is empty, there is no device name, so the
    // prompt is ">" alone, and every command is taken without a message.
    gintQId = 32;
    open();
    EXPECT_EQ(frmSimulator.txtQues->Text(), "");
    type("\rshow running-config\r");
    EXPECT_EQ(text(), kStart + "\r\n>show running-config\r\n>");
    EXPECT_EQ(frmSimulator.prompt(), ">");
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimulatorTest, ShowExhibitOpensTheExhibitWithoutItsTime)
{
    open();
    bool shown = false;
    // The exhibit opens modally, so its checks run in this handler. Closing it here ends the modal
    // loop and lets the click return.
    modalscript::onNextModal([&](Form& f) {
        EXPECT_EQ(&f, &frmExhibit);
        EXPECT_EQ(frmExhibit.lblQId->Caption(), "31");
        EXPECT_FALSE(frmExhibit.lblTime->Visible());
        shown = true;
        frmExhibit.cmdClose_Click();
    });
    ASSERT_TRUE(frmSimulator.cmdShwExh->userClick());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(frmSimulator.isLoaded());
}

TEST_F(SimulatorTest, ATranscriptThatCannotBeWrittenIsReportedAndTheWindowStillCloses)
{
    // A directory named like the transcript makes the path neither readable nor writable as a
    // regular file.
    ASSERT_TRUE(QDir(db.dir()).mkdir("SimCmds.txt"));
    open();
    type("\ren\r");
    close();
    // Reported when the window opens (nothing can be read) and when it closes (nothing written).
    ASSERT_EQ(prompts().size(), 2);
    for (const QString& prompt : prompts())
        EXPECT_TRUE(prompt.contains("SimCmds.txt") && prompt.contains("not a regular file")) << prompt.toStdString();
    EXPECT_FALSE(QFile::exists(db.dir() + "/SimCmds_tmp.txt"));
    // The typed mark is kept in the database even though the transcript could not be written.
    EXPECT_EQ(typed(), 1);
}

}  // namespace
