// The router simulation without a window: the typed-command check of result files (prompt text,
// abbreviations, blanks, values), the result files themselves, the model transcripts, the command
// matching of the command-line simulator, and the blocks of its console transcript.
#include "exam/RouterSim.h"
#include "runtime/Clock.h"
#include "support/ModelTest.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <random>
#include <thread>

using namespace rt;
using namespace RouterSim;

namespace {

class RouterSimTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        QDir(db.dir()).mkdir(QStringLiteral("Simures"));
    }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    QString simures(const QString& file) const { return db.dir() + "/Simures/" + file; }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The typed marks of the question's Simulator_commands rows, in Index order.
    std::vector<int> marks(int qid)
    {
        std::vector<int> out;
        Recordset rs = db.db().OpenRecordset("SELECT CmdTyped FROM Simulator_commands WHERE QId = ? ORDER BY Index", {qid});
        for (; !rs.Eof(); rs.MoveNext())
            out.push_back(rs.Fields(0).toInt());
        return out;
    }
    // Question 7: four expected commands of device R1 and a row that is no command.
    void routerQuestion()
    {
        db.exec("INSERT INTO Simulator_Confpath (Qid, Exp_Conf, Simuqname, Simuresfilename) VALUES (7, 'hostname R1', 'Task', NULL);"
                "INSERT INTO Simulator_commands (\"Index\", QId, Command, CmdPmt, DevName, Response, ResPmt, CmdVal1, CmdVal2, CmdVal3, CmdVal4) VALUES"
                " (1, 7, 'enable', '>', 'R1', 'NA', '#', 'NA', 'NA', 'NA', 'NA'),"
                " (2, 7, 'show ip route', '#', 'R1', 'Gateway of last resort is not set', '#', 'NA', 'NA', 'NA', 'NA'),"
                " (3, 7, 'ip address <addr> <mask>', '(config-if)#', 'R1', 'NA', '(config-if)#', '10.1.1.1', '255.0.0.0', 'NA', 'NA'),"
                " (4, 7, 'NA', '#', 'R1', 'NA', '#', 'NA', 'NA', 'NA', 'NA'),"
                " (5, 7, 'configure terminal', '#', 'R1', 'NA', '(config)#', 'NA', 'NA', 'NA', 'NA'),"
                " (6, 8, 'enable', '>', 'R2', 'NA', '#', 'NA', 'NA', 'NA', 'NA');");
    }
    void storeResultFile(const QString& name, const QByteArray& content)
    {
        db.db().Execute("UPDATE Simulator_Confpath SET Simuresfilename = ? WHERE Qid = 7", {name});
        write(simures(name + ".txt"), content);
    }
};

bool isLink(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Runs the call with a writer holding the FIFO open, so that a call that opens it anyway blocks
// in its read rather than in its open. If it has not come back after a while, the test lets go
// of the FIFO and keeps opening and closing a writer until the call has seen the end of every
// read and open it waits in, and fails instead of hanging.
template <typename F>
bool returnsWithoutWaitingOn(const QString& fifo, F call)
{
    const QByteArray name = QFile::encodeName(fifo);
    int writer = ::open(name.constData(), O_RDWR | O_NONBLOCK);
    if (writer < 0)
        return false;
    (void)!::write(writer, "R1>enable\r\n", 11);
    auto done = std::async(std::launch::async, call);
    bool returned = true;
    for (auto wait = std::chrono::seconds(5); done.wait_for(wait) != std::future_status::ready;
         wait = std::chrono::seconds(1)) {
        returned = false;
        if (writer >= 0)
            ::close(writer);
        writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            ::close(writer);
            writer = -1;
        }
    }
    if (writer >= 0)
        ::close(writer);
    return returned;
}

// The message an RtError of the call carries; empty when the call raised none.
QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const RtError& e) {
        return e.description();
    }
    return QString();
}

// ---------------------------------------------------------------- the typed-command check

TEST_F(RouterSimTest, RemSpacesInCmdCollapsesRunsOfBlanksOnly)
{
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case c : {Case{"", ""}, Case{"show ip route", "show ip route"}, Case{"show   ip  route", "show ip route"},
                         Case{"show ip   ", "show ip"}, Case{"   show", " show"}, Case{"a\tb  c", "a\tb c"},
                         Case{" ", ""}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RemSpacesInCmd(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST_F(RouterSimTest, AResultLineShowsACommandByItsPromptTextAndAbbreviatedWords)
{
    struct Case {
        const char* line;
        const char* prompt;
        const char* expected;
        bool shows;
    };
    const Case cases[] = {
        {"R1#sh ip ro", "R1#", "show ip route", true},
        {"R1#show ip", "R1#", "show ip route", false},
        // The prompt text matches with its case; the command words without.
        {"r1#SH IP RO", "R1#", "show ip route", false},
        {"R1#SH IP RO", "R1#", "show ip route", true},
        {"R1#show ipx route", "R1#", "show ip route", false},
        // Any part of the expected word will do, not only its beginning.
        {"R1#fig t", "R1#", "configure terminal", true},
        {"some text R1#sh ip ro", "R1#", "show ip route", true},
        {"R1#  sh ip ro  ", "R1#", "show ip route", true},
        // Two blanks make an empty word: it counts, and lies inside any expected word.
        {"R1#show  ip route", "R1#", "show ip route", false},
        {"R1(config-if)#ip  10.1.1.1 255.0.0.0", "R1(config-if)#", "ip address 10.1.1.1 255.0.0.0  ", true},
        // An expected value left empty ("NA") is a word nothing matches.
        {"R1(config-if)#ip address  x", "R1(config-if)#", "ip address  x", false},
        {"R1(config-if)#ip address y x", "R1(config-if)#", "ip address  x", false},
        // Only the text up to the prompt's next occurrence counts.
        {"R1#sh ip ro R1#junk", "R1#", "show ip route", true},
        {"R1#junk R1#sh ip ro", "R1#", "show ip route", false},
        {"R1#", "R1#", "show ip route", false},
        {"R1#   ", "R1#", "show ip route", false},
        {"", "R1#", "show ip route", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(lineShowsCommand(QString::fromUtf8(c.line), QString::fromUtf8(c.prompt), QString::fromUtf8(c.expected)),
                  c.shows);
    }
}

TEST_F(RouterSimTest, AnExpectedCommandPutsTheValuesAfterItsFirstPlaceholder)
{
    EXPECT_EQ(expectedCommand("show ip route", {"a", "b", "c", "d"}), "show ip route");
    EXPECT_EQ(expectedCommand("ip address <addr> <mask>", {"10.1.1.1", "255.0.0.0", "NA", "NA"}),
              "ip address 10.1.1.1 255.0.0.0  ");
    EXPECT_EQ(expectedCommand("ip route <net> via <hop>", {"NA", "10.0.0.0", "NA", "NA"}), "ip route  10.0.0.0  ");
    // No value row: four empty values.
    EXPECT_EQ(expectedCommand("ip address <addr>", {}), "ip address    ");
}

TEST_F(RouterSimTest, TheCheckMarksTheCommandsTheResultFileShowsAndNeverClearsAMark)
{
    routerQuestion();
    db.exec("UPDATE Simulator_commands SET CmdTyped = 1 WHERE \"Index\" = 5;");
    storeResultFile("712", "R1>en\r\n"
                           "R1#sh ip\n"
                           "R1(config-if)#ip add 10.1.1.1 255.0.0.0\r"
                           "R1#NA\r\n");
    checkforcmdtyped(db.db(), 7);
    // enable, not show ip route (two words of three), ip address, never the "NA" row, and the
    // mark that was there stays; question 8 is not touched.
    EXPECT_EQ(marks(7), (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(marks(8), (std::vector<int>{0}));

    // Another command's prompt text in the line is only text to this command.
    db.exec("UPDATE Simulator_commands SET CmdTyped = 0;");
    storeResultFile("712", "R1>en R1#sh ip ro\r\n");
    checkforcmdtyped(db.db(), 7);
    EXPECT_EQ(marks(7), (std::vector<int>{0, 1, 0, 0, 0}));
}

TEST_F(RouterSimTest, TheCheckFindsNothingWithoutAFileOfTheFolder)
{
    routerQuestion();
    write(db.dir() + "/outside.txt", "R1>enable\r\n");
    for (const char* name : {"", "../outside", "missing", "999", "7a"}) {
        SCOPED_TRACE(name);
        db.db().Execute("UPDATE Simulator_Confpath SET Simuresfilename = ? WHERE Qid = 7", {QString::fromUtf8(name)});
        checkforcmdtyped(db.db(), 7);
        EXPECT_EQ(marks(7), (std::vector<int>{0, 0, 0, 0, 0}));
    }
    // No row at all, and nothing reported: this library shows no message box (it links no
    // widget), so a report could only be an error thrown to the window that called the check.
    EXPECT_NO_THROW(checkforcmdtyped(db.db(), 42));
}

TEST_F(RouterSimTest, SaveAndCloseMakesOneResultFileOfOneEmptyLineAndChecksItEachTime)
{
    routerQuestion();
    EXPECT_EQ(saverestofile(db.db(), 7), ResultFileOutcome::Stored);
    const QString name = db.scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 7").toString();
    EXPECT_TRUE(QRegularExpression("^7[0-9]{2}$").match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(read(simures(name + ".txt")), QByteArray("\r\n"));
    EXPECT_EQ(marks(7), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(QDir(db.dir() + "/Simures").entryList(QDir::Files).size(), 1);

    // The second run keeps the file and its name, and reads it again.
    write(simures(name + ".txt"), "R1#sh ip ro\r\n");
    EXPECT_EQ(saverestofile(db.db(), 7), ResultFileOutcome::Stored);
    EXPECT_EQ(db.scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 7").toString(), name);
    EXPECT_EQ(QDir(db.dir() + "/Simures").entryList(QDir::Files).size(), 1);
    EXPECT_EQ(marks(7), (std::vector<int>{0, 1, 0, 0, 0}));
}

TEST_F(RouterSimTest, ADrawnNameWhoseFileExistsIsStoredButTheFileNoRowNamedIsNoAnswer)
{
    routerQuestion();
    // Files of question 7's names that no row names, as a run stopped between making a file and
    // storing its name left them.
    for (int d = 0; d < 100; ++d)
        write(simures(QStringLiteral("7%1.txt").arg(d, 2, 10, QLatin1Char('0'))), "R1>enable\r\n");
    EXPECT_EQ(saverestofile(db.db(), 7), ResultFileOutcome::AlreadyThere);
    EXPECT_EQ(QDir(db.dir() + "/Simures").entryList(QDir::Files).size(), 100);
    const QString name = db.scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 7").toString();
    EXPECT_TRUE(QRegularExpression("^7[0-9]{2}$").match(name).hasMatch());
    // The stored name's file is the question's own, made afresh: "enable" was never typed.
    EXPECT_EQ(read(simures(name + ".txt")), "\r\n");
    EXPECT_EQ(resultFileLines(name), QStringList{""});
    EXPECT_EQ(marks(7), (std::vector<int>{0, 0, 0, 0, 0}));
    // The next Save and Close only checks the file it stored.
    EXPECT_EQ(saverestofile(db.db(), 7), ResultFileOutcome::Stored);
    EXPECT_EQ(marks(7), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(RouterSimTest, AResultFileIsMadeOnlyUnderANameAlreadyStored)
{
    routerQuestion();
    // The name cannot be stored (as when the program stops before it is): no file is made.
    db.exec("CREATE TRIGGER nostore BEFORE UPDATE OF Simuresfilename ON Simulator_Confpath "
            "WHEN NEW.Simuresfilename IS NOT NULL BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;");
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"Save and Close", [&] { saverestofile(db.db(), 7); }},
        {"a console line", [&] { recordConsoleLine(db.db(), 7, "R1>en"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString message = errorOf(c.call);
        EXPECT_TRUE(message.contains("disk I/O error")) << message.toStdString();
        EXPECT_TRUE(QDir(db.dir() + "/Simures").entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
        EXPECT_TRUE(db.scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 7").isNull());
    }
}

TEST_F(RouterSimTest, AQuestionWithoutItsRowGetsNoFileAndAMissingFolderIsMadeAgain)
{
    routerQuestion();
    EXPECT_EQ(saverestofile(db.db(), 8), ResultFileOutcome::NoRow);
    EXPECT_TRUE(QDir(db.dir() + "/Simures").entryList(QDir::Files).isEmpty());

    ASSERT_TRUE(QDir(db.dir() + "/Simures").removeRecursively());
    EXPECT_EQ(saverestofile(db.db(), 7), ResultFileOutcome::Stored);
    EXPECT_EQ(QDir(db.dir() + "/Simures").entryList(QDir::Files).size(), 1);
}

TEST_F(RouterSimTest, ResultNamesAreWholeNumbersInsideTheFolder)
{
    for (const char* ok : {"735", "-735", "0"})
        EXPECT_EQ(resultFilePath(QString::fromUtf8(ok)), db.dir() + "/Simures/" + ok + ".txt") << ok;
    for (const char* bad : {"", "-", "../735", "7 35", "735.txt", "7/35", "R1-config", "735\n"})
        EXPECT_TRUE(resultFilePath(QString::fromUtf8(bad)).isEmpty()) << bad;
    for (int k = 0; k < 20; ++k) {
        EXPECT_TRUE(QRegularExpression("^[0-9]{2}$").match(CreateRandNum()).hasMatch());
        EXPECT_TRUE(QRegularExpression("^[0-9]$").match(zerotoNine()).hasMatch());
    }
}

TEST_F(RouterSimTest, AResultFileIsReadAsUtf8OrElseAsWindows1252)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\n", "\r\na\r\nb"},
        {"CR and LF alone", "a\rb\nc", "\r\na\r\nb\r\nc"},
        {"one empty line", "\r\n", "\r\n"},
        {"empty", "", ""},
        {"UTF-8", "caf\xc3\xa9 \xe2\x82\xac", QStringLiteral("\r\ncaf\u00e9 \u20ac")},
        {"Windows-1252", "caf\xe9 \x80 \x81", QStringLiteral("\r\ncaf\u00e9 \u20ac \u0081")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(simures("735.txt"), c.bytes);
        EXPECT_EQ(disptextfilecontent("735"), c.text);
    }
    EXPECT_EQ(disptextfilecontent("736"), "");
    write(db.dir() + "/outside.txt", "secret");
    EXPECT_EQ(disptextfilecontent("../outside"), "");
}

TEST_F(RouterSimTest, TheModelTranscriptListsEachCommandWithItsValuesAndResponse)
{
    routerQuestion();
    EXPECT_EQ(ShSimuAns(db.db(), 7, false), "Commands"
                                            "\r\nR1>enable "
                                            "\r\nR1#show ip route "
                                            "\r\nGateway of last resort is not set"
                                            "\r\nR1(config-if)#ip address 10.1.1.1 255.0.0.0  "
                                            "\r\nR1#configure terminal ");
    db.exec("UPDATE Simulator_commands SET CmdTyped = 1 WHERE \"Index\" IN (3, 4);");
    EXPECT_EQ(ShSimuAns(db.db(), 7, true), "Commands\r\nR1(config-if)#ip address 10.1.1.1 255.0.0.0  ");
    EXPECT_EQ(ShSimuAns(db.db(), 42, false), "Commands");
}

TEST_F(RouterSimTest, ShowAnsMarksEveryRowOfTheQuestionAndTakingItAwayClearsThem)
{
    routerQuestion();
    markAllTyped(db.db(), 7);
    EXPECT_EQ(marks(7), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(marks(8), (std::vector<int>{0}));
    db.exec("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId = 8;");
    clearTypedCommands(db.db(), 7);
    EXPECT_EQ(marks(7), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(marks(8), (std::vector<int>{1}));
}

// ---------------------------------------------------------------- the command-line simulator's matching

class CommandMatchTest : public RouterSimTest {
protected:
    void SetUp() override
    {
        RouterSimTest::SetUp();
        db.exec("INSERT INTO SimCommands (\"Index\", QId, Command, Response, ResPmt, CmdPmt, DevName) VALUES"
                " (1, 5, 'enable', 'NA', '#', '>', 'R1'),"
                " (2, 5, 'configure terminal', 'Enter configuration commands', '(config)#', '#', 'R1'),"
                " (3, 5, 'interface fa0/0', 'NA', '(config-if)#', '(config)#', 'R1'),"
                " (4, 5, 'hostname <name>', 'NA', '(config)#', '(config)#', 'R1'),"
                " (5, 5, 'ip address <addr> <mask>', 'NA', '(config-if)#', '(config-if)#', 'R1'),"
                " (6, 5, 'ip route <net> <mask>', 'NA', '(config)#', '(config-router)#', 'R1'),"
                " (7, 6, 'enable', 'NA', '#', '>', 'R9');"
                "INSERT INTO SimCmdValues (CmdInd, CmdVal) VALUES (5, '10.0.0.1'), (5, '255.0.0.0'), (4, 'Edge'),"
                " (6, '0.0.0.0');");
    }
    int typed(int index) { return db.scalar("SELECT CmdTyped FROM SimCommands WHERE \"Index\" = ?", {index}).toInt(); }
};

TEST_F(CommandMatchTest, ACommandIsAcceptedAtItsPromptWithAbbreviatedKeywordsAndExactValues)
{
    struct Case {
        const char* prompt;
        const char* typed;
        CmdCheck result;
        int row;  // the row marked when accepted
    };
    const Case cases[] = {
        {">", "enable", CmdCheck::Accepted, 1},
        {">", "en", CmdCheck::Accepted, 1},
        {">", "e", CmdCheck::Accepted, 1},
        {">", "enable now", CmdCheck::Accepted, 1},
        {">", "En", CmdCheck::Refused, 1},
        {">", "enabled", CmdCheck::Refused, 1},
        {"#", "configure", CmdCheck::Refused, 2},
        {"#", "conf t", CmdCheck::Accepted, 2},
        {"(config-if)#", "ip address 10.0.0.1 255.0.0.0", CmdCheck::Accepted, 5},
        {"(config-if)#", "ip add 10.0.0.1 255.0.0.0", CmdCheck::Accepted, 5},
        {"(config-if)#", "ip address 10.0.0 255.0.0.0", CmdCheck::Refused, 5},
        // The second placeholder takes the second value row, not the first.
        {"(config-if)#", "ip address 10.0.0.1 10.0.0.1", CmdCheck::Refused, 5},
        {"(config-if)#", "ip address 255.0.0.0 10.0.0.1", CmdCheck::Refused, 5},
        {"(config-if)#", "ip address 10.0.0.1", CmdCheck::Refused, 5},
        // Two commands at one prompt: only the first stored is expected there.
        {"(config)#", "hostname Edge", CmdCheck::Refused, 4},
        {"(config)#", "int fa0/0", CmdCheck::Accepted, 3},
        // A placeholder with no value row of its own takes nothing.
        {"(config-router)#", "ip route 0.0.0.0 255.0.0.0", CmdCheck::Refused, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.prompt, c.typed).toStdString());
        db.exec("UPDATE SimCommands SET CmdTyped = 0;");
        ConsoleState state{QString::fromUtf8(c.prompt), QStringLiteral("NA")};
        EXPECT_EQ(ChkCmdTyped(db.db(), 5, state, QString::fromUtf8(c.typed)), c.result);
        const QString next = db.scalar("SELECT ResPmt FROM SimCommands WHERE \"Index\" = ?", {c.row}).toString();
        const QString response = db.scalar("SELECT Response FROM SimCommands WHERE \"Index\" = ?", {c.row}).toString();
        const bool accepted = c.result == CmdCheck::Accepted;
        EXPECT_EQ(state.prompt, accepted ? next : QString::fromUtf8(c.prompt));
        EXPECT_EQ(state.response, accepted ? response : QStringLiteral("NA"));
        EXPECT_EQ(count("SELECT sum(CmdTyped) FROM SimCommands"), accepted ? 1 : 0);
        EXPECT_EQ(typed(c.row), accepted ? 1 : 0);
    }
}

TEST_F(CommandMatchTest, APromptWithoutACommandTakesAnythingAndAnAcceptedCommandMayComeAgain)
{
    ConsoleState state{QStringLiteral("(config-line)#"), QStringLiteral("NA")};
    EXPECT_EQ(ChkCmdTyped(db.db(), 5, state, "anything at all"), CmdCheck::NoCommand);
    EXPECT_EQ(state.prompt, "(config-line)#");
    EXPECT_EQ(count("SELECT sum(CmdTyped) FROM SimCommands"), 0);

    state.prompt = ">";
    EXPECT_EQ(ChkCmdTyped(db.db(), 5, state, "en"), CmdCheck::Accepted);
    state.prompt = ">";
    EXPECT_EQ(ChkCmdTyped(db.db(), 5, state, "enable"), CmdCheck::Accepted);
    EXPECT_EQ(state.prompt, "#");
    EXPECT_EQ(typed(1), 1);
    // Another question's command at the same prompt is not this question's.
    EXPECT_EQ(typed(7), 0);
}

TEST_F(CommandMatchTest, TheModelSequenceShowsEveryCommandWithItsValuesInPlace)
{
    EXPECT_EQ(DispSimAns(db.db(), 5, false), "Commands"
                                             "\r\nR1> enable"
                                             "\r\nR1# configure terminal"
                                             "\r\nEnter configuration commands"
                                             "\r\nR1(config)# interface fa0/0"
                                             "\r\nR1(config)# hostname Edge"
                                             "\r\nR1(config-if)# ip address 10.0.0.1 255.0.0.0"
                                             "\r\nR1(config-router)# ip route 0.0.0.0 <mask>");
    db.exec("UPDATE SimCommands SET CmdTyped = 1 WHERE \"Index\" IN (2, 7);");
    EXPECT_EQ(DispSimAns(db.db(), 5, true), "Commands\r\nR1# configure terminal\r\nEnter configuration commands");
    EXPECT_EQ(DispSimAns(db.db(), 42, false), "Commands");
}

// ---------------------------------------------------------------- the console transcript

const QByteArray kOtherBlocks = "[QID : 3]\r\nR3\r\n#\r\nPress\"Return\" to Start\r\nR3>en\r\nR3#\r\n[EOQ]\r\n"
                                // written elsewhere with bare line feeds: kept as they are
                                "[QID : 9]\nSW\n>\nSW>\n[EOQ]\n";

TEST_F(RouterSimTest, ABlockIsWrittenLineByLineBetweenItsMarkers)
{
    EXPECT_EQ(composeBlock(12, {"R1", "(config)#", "R1>en\r\nR1#conf t\r\nR1(config)#"}),
              QByteArray("[QID : 12]\r\nR1\r\n(config)#\r\nR1>en\r\nR1#conf t\r\nR1(config)#\r\n[EOQ]\r\n"));
    EXPECT_EQ(composeBlock(-4, {"", "", ""}), QByteArray("[QID : -4]\r\n\r\n\r\n\r\n[EOQ]\r\n"));
}

TEST_F(RouterSimTest, AQuestionsBlockIsReplacedInPlaceAppendedOrRemovedAndTheOthersStayByteForByte)
{
    const QByteArray mine = "[QID : 12]\r\nR1\r\n>\r\nR1>\r\n[EOQ]\r\n";
    const int split = (int)kOtherBlocks.indexOf("[QID : 9]");
    const QByteArray before = kOtherBlocks.left(split) + mine + kOtherBlocks.mid(split);
    ASSERT_TRUE(before.startsWith("[QID : 3]") && before.contains(mine) && before.endsWith("[EOQ]\n"));
    ASSERT_EQ(findBlock(before, 12)->console, "R1>");

    const TranscriptBlock block{"R1", "#", "R1>en\r\nR1#"};
    const QByteArray blockBytes = composeBlock(12, block);
    EXPECT_EQ(rewriteTranscript(before, 12, block), kOtherBlocks.left(split) + blockBytes + kOtherBlocks.mid(split));
    EXPECT_EQ(rewriteTranscript(before, 12, std::nullopt), kOtherBlocks);
    EXPECT_EQ(rewriteTranscript(kOtherBlocks, 12, block), kOtherBlocks + blockBytes);
    EXPECT_EQ(rewriteTranscript(kOtherBlocks, 12, std::nullopt), kOtherBlocks);
    EXPECT_EQ(rewriteTranscript("", 12, block), blockBytes);
    // A last line without its line break keeps its text; the new block starts a line of its own.
    EXPECT_EQ(rewriteTranscript("[QID : 3]\r\nR3\r\n>\r\nR3>\r\n[EOQ]", 12, block),
              "[QID : 3]\r\nR3\r\n>\r\nR3>\r\n[EOQ]\r\n" + blockBytes);

    const std::optional<TranscriptBlock> other = findBlock(before, 9);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->devName, "SW");
    EXPECT_EQ(other->prompt, ">");
    EXPECT_EQ(other->console, "SW>");
    EXPECT_FALSE(findBlock(before, 1));
    EXPECT_FALSE(findBlock(before, 31));
}

TEST_F(RouterSimTest, LinesThatReadLikeMarkersAreEscapedAndComeBackAsTyped)
{
    const QString console = "R1>[EOQ]\r\n[EOQ]\r\n[QID : 3]\r\n\\[EOQ]\r\n\\\\[QID : -1]\r\n\\plain\r\n[QID : x]\r\n";
    const TranscriptBlock typed{"[EOQ]", "[QID : 3]", console};
    const QByteArray file = rewriteTranscript(kOtherBlocks, 12, typed);
    EXPECT_TRUE(file.contains("\r\n\\[EOQ]\r\n\\[QID : 3]\r\nR1>[EOQ]\r\n\\[EOQ]\r\n\\[QID : 3]\r\n\\\\[EOQ]\r\n"
                              "\\\\\\[QID : -1]\r\n\\plain\r\n[QID : x]\r\n\r\n[EOQ]\r\n"));
    const std::optional<TranscriptBlock> back = findBlock(file, 12);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->devName, typed.devName);
    EXPECT_EQ(back->prompt, typed.prompt);
    EXPECT_EQ(back->console, typed.console);
    // Question 3's block is still its own, whole.
    EXPECT_EQ(findBlock(file, 3)->console, "Press\"Return\" to Start\r\nR3>en\r\nR3#");
    EXPECT_TRUE(file.startsWith(kOtherBlocks));
}

TEST_F(RouterSimTest, ATranscriptThatIsNotUtf8IsReadAsWindows1252AndWrittenBackAsUtf8)
{
    const QByteArray latin = "[QID : 3]\r\nR3\r\n>\r\nR3>caf\xe9\r\n[EOQ]\r\n";
    EXPECT_EQ(findBlock(latin, 3)->console, QStringLiteral("R3>caf\u00e9"));
    EXPECT_EQ(rewriteTranscript(latin, 12, std::nullopt), QByteArray("[QID : 3]\r\nR3\r\n>\r\nR3>caf\xc3\xa9\r\n[EOQ]\r\n"));
}

TEST_F(RouterSimTest, TheTranscriptFileIsRewrittenThroughItsScratchFile)
{
    const QString path = db.dir() + "/SimCmds.txt";
    EXPECT_EQ(transcriptPath(), path);
    // Nothing to keep and no file: none is made.
    writeTranscriptBlock(12, std::nullopt);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(readTranscriptBlock(12));

    writeTranscriptBlock(12, TranscriptBlock{"R1", ">", "R1>"});
    EXPECT_EQ(read(path), composeBlock(12, {"R1", ">", "R1>"}));
    EXPECT_FALSE(QFile::exists(db.dir() + "/SimCmds_tmp.txt"));
    EXPECT_EQ(readTranscriptBlock(12)->prompt, ">");

    write(path, kOtherBlocks + read(path));
    writeTranscriptBlock(12, std::nullopt);
    EXPECT_EQ(read(path), kOtherBlocks);
    EXPECT_FALSE(QFile::exists(db.dir() + "/SimCmds_tmp.txt"));
}


// A new test finds the transcript an empty file of its own, readable and writable as any file the
// program writes, and no scratch file beside it, whatever the last test left.
TEST_F(RouterSimTest, EmptyingTheTranscriptLeavesAnEmptyFileOfItsOwnAndNoScratchFile)
{
    const QString path = db.dir() + "/SimCmds.txt", scratch = db.dir() + "/SimCmds_tmp.txt",
                  other = db.dir() + "/other.txt";
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const std::vector<Case> cases = {
        {"no transcript", [] {}},
        {"a transcript with blocks", [&] { write(path, kOtherBlocks); }},
        {"an empty transcript", [&] { write(path, ""); }},
        {"an empty transcript and a scratch file", [&] {
             write(path, "");
             write(scratch, "R1>");
         }},
        {"an empty transcript only its owner reads", [&] {
             write(path, "");
             ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
         }},
        {"an empty transcript another name shares", [&] {
             write(path, "");
             ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
         }},
    };
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& f : {path, scratch, other})
            QFile::remove(f);
        ASSERT_NO_FATAL_FAILURE(c.leave());
        emptyTranscript();
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_nlink, 1u);
        EXPECT_EQ(st.st_mode & 0777, 0644u & ~mask);
        EXPECT_FALSE(QFile::exists(scratch));
    }
}


// ---------------------------------------------------------------- links, FIFOs and sizes


TEST_F(RouterSimTest, NoRouterSimulationFileIsWrittenThroughALink)
{
    const QString victim = db.dir() + "/victim.txt";
    const QString path = db.dir() + "/SimCmds.txt", scratch = db.dir() + "/SimCmds_tmp.txt";
    struct Case {
        const char* what;
        QString link;
    };
    for (const Case& c : {Case{"scratch file", scratch}, Case{"transcript", path}}) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QFile::remove(scratch);
        write(victim, "keep me\r\n");
        ASSERT_TRUE(QFile::link(victim, c.link));
        const QString message = errorOf([] { writeTranscriptBlock(12, TranscriptBlock{"R1", ">", "R1>"}); });
        EXPECT_TRUE(message.contains(c.link) && message.contains("link")) << message.toStdString();
        EXPECT_EQ(read(victim), "keep me\r\n");
        EXPECT_TRUE(isLink(c.link));
        EXPECT_TRUE(c.link == path || !QFile::exists(path));
        QFile::remove(c.link);
    }

    // A link at every name a result file could be given: none is taken for the question's file.
    routerQuestion();
    write(victim, "R1>enable\r\n");
    for (int d = 0; d < 100; ++d)
        ASSERT_TRUE(QFile::link(victim, simures(QStringLiteral("7%1.txt").arg(d, 2, 10, QLatin1Char('0')))));
    const QString message = errorOf([&] { saverestofile(db.db(), 7); });
    EXPECT_TRUE(message.contains("link")) << message.toStdString();
    EXPECT_TRUE(db.scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 7").isNull());
    EXPECT_EQ(marks(7), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(read(victim), "R1>enable\r\n");
}

TEST_F(RouterSimTest, OnlyRegularFilesOfAcceptableSizeInsideTheirFolderAreRead)
{
    routerQuestion();
    write(db.dir() + "/outside.txt", "R1>enable\r\n");
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"link to a file outside", [&](const QString& p) { ASSERT_TRUE(QFile::link(db.dir() + "/outside.txt", p)); }, "link"},
        {"FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }, "not a regular file"},
        {"larger than any real file",
         [](const QString& p) {
             QFile big(p);
             ASSERT_TRUE(big.open(QIODevice::WriteOnly));
             ASSERT_TRUE(big.resize(32LL * 1024 * 1024 + 1));
         },
         "is larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The question's stored result file, read at opening and by the check.
        const QString result = simures("735.txt");
        QFile::remove(result);
        c.make(result);
        db.db().Execute("UPDATE Simulator_Confpath SET Simuresfilename = '735' WHERE Qid = 7");
        const bool fifo = QString(c.what) == "FIFO";
        // A FIFO is read, if at all, with a writer that lets go in the end, so a regression fails
        // the test rather than hanging it.
        const auto bounded = [&](const QString& p, const std::function<void()>& call) {
            if (fifo)
                EXPECT_TRUE(returnsWithoutWaitingOn(p, call)) << "waited on the FIFO";
            else
                call();
        };
        QString shown, checked;
        bounded(result, [&] {
            shown = errorOf([] { disptextfilecontent("735"); });
            checked = errorOf([&] { checkforcmdtyped(db.db(), 7); });
        });
        EXPECT_TRUE(shown.contains(c.says) && shown.contains("735.txt")) << shown.toStdString();
        EXPECT_EQ(checked, shown);
        EXPECT_EQ(marks(7), (std::vector<int>{0, 0, 0, 0, 0}));
        QFile::remove(result);

        // The console transcript.
        const QString transcript = db.dir() + "/SimCmds.txt";
        QFile::remove(transcript);
        c.make(transcript);
        QString read, written;
        bounded(transcript, [&] {
            read = errorOf([] { readTranscriptBlock(12); });
            // Nothing is written in place of what could not be read.
            written = errorOf([] { writeTranscriptBlock(12, TranscriptBlock{"R1", ">", "R1>"}); });
        });
        EXPECT_TRUE(read.contains(c.says) && read.contains("SimCmds.txt")) << read.toStdString();
        EXPECT_FALSE(written.isEmpty());
        EXPECT_FALSE(QFile::exists(db.dir() + "/SimCmds_tmp.txt"));
        QFile::remove(transcript);
    }
    // A folder of result files that is a link to another folder.
    ASSERT_TRUE(QDir(db.dir() + "/Simures").removeRecursively());
    QDir(db.dir()).mkdir("elsewhere");
    write(db.dir() + "/elsewhere/735.txt", "R1>enable\r\n");
    ASSERT_TRUE(QFile::link(db.dir() + "/elsewhere", db.dir() + "/Simures"));
    EXPECT_TRUE(errorOf([] { disptextfilecontent("735"); }).contains("link"));
    EXPECT_TRUE(errorOf([&] { checkforcmdtyped(db.db(), 7); }).contains("link"));
    EXPECT_EQ(marks(7), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(RouterSimTest, EveryFieldOfABlockComesBackWholeWhateverItHolds)
{
    struct Case {
        const char* what;
        TranscriptBlock block;
    };
    const Case cases[] = {
        {"line break and end marker in the device name", {"R1\r\n[EOQ]", ">", "R1>"}},
        {"line feed and another question's marker in the prompt", {"R1", "#\n[QID : 3]\n", "R1#"}},
        {"carriage returns alone in a console line", {"R1", ">", "R1>a\rb\r\r\nR1>\r[EOQ]"}},
        {"escape-looking text", {"\\%0A", "%0D%", "\\%\r\n\\%25\r\n\\\\[EOQ]\r\n%"}},
        {"empty fields and an empty console", {"", "", ""}},
        {"a console ending in a line break", {"R1", ">", "R1>\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = rewriteTranscript(kOtherBlocks, 12, c.block);
        const std::optional<TranscriptBlock> back = findBlock(file, 12);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->devName, c.block.devName);
        EXPECT_EQ(back->prompt, c.block.prompt);
        EXPECT_EQ(back->console, c.block.console);
        EXPECT_TRUE(file.startsWith(kOtherBlocks));
        EXPECT_EQ(findBlock(file, 3)->console, "Press\"Return\" to Start\r\nR3>en\r\nR3#");
        EXPECT_FALSE(findBlock(file, 31));
        // Replacing it again keeps the other blocks byte for byte.
        EXPECT_EQ(rewriteTranscript(file, 12, std::nullopt), kOtherBlocks);
    }

    // Random fields built of the pieces that could break a block.
    const QStringList pieces = {"\r", "\n", "\r\n", "[EOQ]", "[QID : 3]", "[QID : 12]", "\\", "%", "%0A", "R1", "#", " ",
                                QStringLiteral("\u00e9"), "x"};
    std::mt19937 gen(39);
    auto field = [&] {
        QString f;
        for (int n = (int)(gen() % 6); n > 0; --n)
            f += pieces[(int)(gen() % pieces.size())];
        return f;
    };
    int different = 0;
    QByteArray file = kOtherBlocks;
    for (int i = 0; i < 500; ++i) {
        const int qid = 10 + (int)(gen() % 4);
        const TranscriptBlock block{field(), field(), field()};
        file = rewriteTranscript(file, qid, block);
        const std::optional<TranscriptBlock> back = findBlock(file, qid);
        if (!back || back->devName != block.devName || back->prompt != block.prompt || back->console != block.console)
            ++different;
    }
    EXPECT_EQ(different, 0);
    EXPECT_TRUE(file.startsWith(kOtherBlocks));
    EXPECT_EQ(findBlock(file, 9)->console, "SW>");
}

TEST_F(RouterSimTest, ATranscriptWrittenBeforeLineBreaksWereEscapedReadsAsItDid)
{
    const QByteArray older = "[QID : 12]\r\n\\[EOQ]\r\n>\r\nR1>en\r\n\\\\[QID : 3]\r\n\\plain %41\r\n\\[EOQ]\r\n[EOQ]\r\n";
    const std::optional<TranscriptBlock> back = findBlock(older, 12);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->devName, "[EOQ]");
    EXPECT_EQ(back->prompt, ">");
    EXPECT_EQ(back->console, "R1>en\r\n\\[QID : 3]\r\n\\plain %41\r\n[EOQ]");
}

// ---------------------------------------------------------------- the answering console

TEST_F(RouterSimTest, TheConsoleWaitsAtEachExpectedCommandsPromptUntilTheCheckWouldMarkIt)
{
    routerQuestion();
    AnswerConsole console(consoleSteps(db.db(), 7));
    struct Step {
        const char* typed;
        bool taken;
        const char* response;
        const char* promptAfter;
    };
    // Index order, the row that is no command left out, the values in place of the placeholders.
    const Step steps[] = {
        {"sh ip ro", false, "", "R1>"},
        {"e", true, "", "R1#"},
        {"show ip", false, "", "R1#"},
        {"SH IP RO", true, "Gateway of last resort is not set", "R1(config-if)#"},
        {"ip address 10.1.1.1 255.0.0.1", false, "", "R1(config-if)#"},
        {"ip add 10.1.1.1 255.0.0.0", true, "", "R1#"},
        // The last command leaves the console at its ResPmt, where nothing more is expected.
        {"conf t", true, "", "R1(config)#"},
        {"conf t", false, "", "R1(config)#"},
    };
    EXPECT_EQ(console.prompt(), "R1>");
    QStringList written;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        written << console.prompt() + s.typed;
        QString response = "untouched";
        EXPECT_EQ(console.take(s.typed, &response), s.taken);
        if (s.taken) {
            EXPECT_EQ(response, s.response);
        }
        EXPECT_EQ(console.prompt(), s.promptAfter);
    }

    // The lines written come back with the responses of the commands they gave, and a console
    // replaying them stands where the typing left it; empty lines are passed over.
    AnswerConsole again(consoleSteps(db.db(), 7));
    written.insert(0, "");
    EXPECT_EQ(again.replay(written), "R1>sh ip ro\r\nR1>e\r\nR1#show ip\r\nR1#SH IP RO\r\nGateway of last resort is not set"
                                     "\r\nR1(config-if)#ip address 10.1.1.1 255.0.0.1\r\nR1(config-if)#ip add 10.1.1.1 255.0.0.0"
                                     "\r\nR1#conf t\r\nR1(config)#conf t");
    EXPECT_EQ(again.prompt(), "R1(config)#");

    // A response of several lines shows as console lines; a question without commands has the
    // bare user-mode prompt and expects nothing.
    db.exec("UPDATE Simulator_commands SET Response = 'Building...' || char(10) || 'Done.' || char(13) || 'OK' WHERE \"Index\" = 1;");
    AnswerConsole lines(consoleSteps(db.db(), 7));
    QString response;
    ASSERT_TRUE(lines.take("enable", &response));
    EXPECT_EQ(response, "Building...\r\nDone.\r\nOK");
    AnswerConsole none(consoleSteps(db.db(), 42));
    EXPECT_EQ(none.prompt(), ">");
    EXPECT_FALSE(none.take("enable"));
}

TEST_F(RouterSimTest, WhatIsTypedAfterThePromptIsOneBoundedLineOfPlainText)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        QString typed, line, command;
    };
    const Case cases[] = {
        {"  conf   t  ", "  conf   t  ", "conf t"},
        {"en\r\nable", "en  able", "en able"},
        {QString("a\tb") + QChar(1) + "c" + QChar(0x2028) + "d", "a bc d", "a bc d"},
        {QString(300, 'a'), QString(200, 'a'), QString(200, 'a')},
        // The bound never cuts a character in two.
        {QString(199, 'a') + smile, QString(199, 'a'), QString(199, 'a')},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(consoleLine(c.typed), c.line);
        EXPECT_EQ(consoleCommand(c.typed), c.command);
    }
    EXPECT_EQ(kMaxCommandChars, 200);
}

TEST_F(RouterSimTest, AConsoleLineMakesTheResultFileThatSaveAndCloseThenOnlyChecks)
{
    routerQuestion();
    EXPECT_EQ(recordConsoleLine(db.db(), 7, "R1>en"), RecordOutcome::Recorded);
    const QString name = db.scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 7").toString();
    EXPECT_TRUE(QRegularExpression("^7[0-9]{2}$").match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(read(simures(name + ".txt")), "R1>en\r\n");
    EXPECT_EQ(recordConsoleLine(db.db(), 7, "R1#sh ip ro"), RecordOutcome::Recorded);
    EXPECT_EQ(read(simures(name + ".txt")), "R1>en\r\nR1#sh ip ro\r\n");
    EXPECT_EQ(resultFileLines(name), (QStringList{"R1>en", "R1#sh ip ro"}));
    EXPECT_EQ(marks(7), (std::vector<int>{0, 0, 0, 0, 0}));

    // Save and Close finds the stored name: no new file, no "already exists", only the check.
    EXPECT_EQ(saverestofile(db.db(), 7), ResultFileOutcome::Stored);
    EXPECT_EQ(db.scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 7").toString(), name);
    EXPECT_EQ(QDir(db.dir() + "/Simures").entryList(QDir::Files), QStringList{name + ".txt"});
    EXPECT_EQ(marks(7), (std::vector<int>{1, 1, 0, 0, 0}));

    // A file Save and Close made empty, one whose last line has no line break, one in the older
    // code page (kept as the same text, now UTF-8), and one that went: each takes the next line.
    struct Case {
        const char* what;
        QByteArray before, after;
    };
    const Case cases[] = {
        {"made by Save and Close", "\r\n", "\r\nR1#conf t\r\n"},
        {"no last line break", "R1>en", "R1>en\r\nR1#conf t\r\n"},
        {"Windows-1252", "R1>\xE9t\r\n", "R1>\xC3\xA9t\r\nR1#conf t\r\n"},
        {"gone", QByteArray(), "R1#conf t\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before.isNull())
            QFile::remove(simures(name + ".txt"));
        else
            write(simures(name + ".txt"), c.before);
        EXPECT_EQ(recordConsoleLine(db.db(), 7, "R1#conf t"), RecordOutcome::Recorded);
        EXPECT_EQ(read(simures(name + ".txt")), c.after);
    }

    // Without its Simulator_Confpath row a question keeps no file; a missing folder is made again.
    EXPECT_EQ(recordConsoleLine(db.db(), 8, "R2>en"), RecordOutcome::NoRow);
    ASSERT_TRUE(QDir(db.dir() + "/Simures").removeRecursively());
    EXPECT_EQ(recordConsoleLine(db.db(), 7, "R1>en"), RecordOutcome::Recorded);
    EXPECT_EQ(QDir(db.dir() + "/Simures").entryList(QDir::Files), QStringList{name + ".txt"});
}

TEST_F(RouterSimTest, AConsoleLineTakesNoNameInUseAndNoFileBeyondItsBound)
{
    routerQuestion();
    const QString victim = db.dir() + "/victim.txt";
    write(victim, "keep me\r\n");
    // Every name but 742 taken, by files of no question and by links.
    for (int d = 0; d < 100; ++d) {
        const QString path = simures(QStringLiteral("7%1.txt").arg(d, 2, 10, QLatin1Char('0')));
        if (d == 42)
            continue;
        if (d % 2)
            write(path, "R1>enable\r\n");
        else
            ASSERT_TRUE(QFile::link(victim, path));
    }
    EXPECT_EQ(recordConsoleLine(db.db(), 7, "R1>en"), RecordOutcome::Recorded);
    EXPECT_EQ(db.scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 7").toString(), "742");
    EXPECT_EQ(read(simures("742.txt")), "R1>en\r\n");
    EXPECT_EQ(read(victim), "keep me\r\n");

    // With all hundred taken nothing is written and no name stored.
    db.exec("UPDATE Simulator_Confpath SET Simuresfilename = NULL;");
    QString message = errorOf([&] { recordConsoleLine(db.db(), 7, "R1>en"); });
    EXPECT_TRUE(message.contains("taken")) << message.toStdString();
    EXPECT_TRUE(db.scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 7").isNull());
    EXPECT_EQ(read(simures("742.txt")), "R1>en\r\n");
    EXPECT_EQ(read(victim), "keep me\r\n");

    // The stored name a link: refused, the file it points at unchanged.
    db.exec("UPDATE Simulator_Confpath SET Simuresfilename = '700';");
    message = errorOf([&] { recordConsoleLine(db.db(), 7, "R1>en"); });
    EXPECT_TRUE(message.contains("link") && message.contains("700.txt")) << message.toStdString();
    EXPECT_EQ(read(victim), "keep me\r\n");
    EXPECT_TRUE(isLink(simures("700.txt")));

    // A file one line short of its bound takes no further line and stays as it was.
    db.exec("UPDATE Simulator_Confpath SET Simuresfilename = '742';");
    const QByteArray nearlyFull = QByteArray(kMaxResultFileBytes - 9, 'x') + "\r\n";
    write(simures("742.txt"), nearlyFull);
    EXPECT_EQ(recordConsoleLine(db.db(), 7, "R1>enable"), RecordOutcome::Full);
    EXPECT_EQ(read(simures("742.txt")), nearlyFull);
    EXPECT_EQ(recordConsoleLine(db.db(), 7, "R1>en"), RecordOutcome::Recorded);
    EXPECT_EQ(read(simures("742.txt")).size(), kMaxResultFileBytes);

    // A folder that is a link to another: nothing is made there.
    ASSERT_TRUE(QDir(db.dir() + "/Simures").removeRecursively());
    QDir(db.dir()).mkdir("elsewhere");
    ASSERT_TRUE(QFile::link(db.dir() + "/elsewhere", db.dir() + "/Simures"));
    db.exec("UPDATE Simulator_Confpath SET Simuresfilename = NULL;");
    message = errorOf([&] { recordConsoleLine(db.db(), 7, "R1>en"); });
    EXPECT_TRUE(message.contains("link")) << message.toStdString();
    EXPECT_TRUE(QDir(db.dir() + "/elsewhere").entryList(QDir::Files).isEmpty());
}

// ---------------------------------------------------------------- second names, sizes, swapped folders

TEST_F(RouterSimTest, AResultFileWithASecondNameIsRefusedLikeALink)
{
    routerQuestion();
    const QString outside = db.dir() + "/outside.txt";
    write(outside, "R1>enable\r\n");
    auto links = [](const QString& path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (int)st.st_nlink : 0;
    };
    // The question's stored file is a second name of a file outside.
    ASSERT_EQ(::link(QFile::encodeName(outside).constData(), QFile::encodeName(simures("735.txt")).constData()), 0);
    db.exec("UPDATE Simulator_Confpath SET Simuresfilename = '735' WHERE Qid = 7;");
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"shown at opening", [] { disptextfilecontent("735"); }},
        {"the console's lines", [] { resultFileLines("735"); }},
        {"the check", [&] { checkforcmdtyped(db.db(), 7); }},
        {"a console line written", [&] { recordConsoleLine(db.db(), 7, "R1>en"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString message = errorOf(c.call);
        EXPECT_TRUE(message.contains(simures("735.txt")) && message.contains("link")) << message.toStdString();
        EXPECT_EQ(read(outside), "R1>enable\r\n");
        EXPECT_EQ(links(simures("735.txt")), 2);
        EXPECT_EQ(marks(7), (std::vector<int>{0, 0, 0, 0, 0}));
    }

    // A second name at every name Save and Close could draw: none is taken, no name stored.
    db.exec("UPDATE Simulator_Confpath SET Simuresfilename = NULL;");
    for (int d = 0; d < 100; ++d) {
        const QByteArray name = QFile::encodeName(simures(QStringLiteral("7%1.txt").arg(d, 2, 10, QLatin1Char('0'))));
        ::unlink(name.constData());
        ASSERT_EQ(::link(QFile::encodeName(outside).constData(), name.constData()), 0);
    }
    const QString message = errorOf([&] { saverestofile(db.db(), 7); });
    EXPECT_TRUE(message.contains("link")) << message.toStdString();
    EXPECT_TRUE(db.scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 7").isNull());
    EXPECT_EQ(marks(7), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(read(outside), "R1>enable\r\n");
    EXPECT_EQ(links(outside), 101);
}

TEST_F(RouterSimTest, AResultFileLargerThanTheProgramEverWritesIsRefusedWhenRead)
{
    routerQuestion();
    const QByteArray line = "R1>enable\r\n";
    struct Case {
        const char* what;
        qint64 size;
        bool read;
    };
    const Case cases[] = {
        {"at the bound", kMaxResultFileBytes, true},
        {"one byte over", kMaxResultFileBytes + 1, false},
        {"30 MiB", 30LL * 1024 * 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("UPDATE Simulator_commands SET CmdTyped = 0;");
        const QByteArray content = line + QByteArray(c.size - line.size() - 2, 'x') + "\r\n";
        storeResultFile("735", content);
        const QString shown = errorOf([] { disptextfilecontent("735"); });
        const QString checked = errorOf([&] { checkforcmdtyped(db.db(), 7); });
        const QString recorded = errorOf([&] { recordConsoleLine(db.db(), 7, "R1#conf t"); });
        if (c.read) {
            EXPECT_EQ(shown, "");
            EXPECT_EQ(checked, "");
            EXPECT_EQ(marks(7), (std::vector<int>{1, 0, 0, 0, 0}));
            EXPECT_EQ(recorded, "");
            EXPECT_EQ(recordConsoleLine(db.db(), 7, "R1#conf t"), RecordOutcome::Full);
        } else {
            const QString says = simures("735.txt") + " is larger than 64 KB, more than such a file ever holds; it was not read.";
            EXPECT_EQ(shown, says);
            EXPECT_EQ(checked, says);
            EXPECT_EQ(recorded, says);
            EXPECT_EQ(marks(7), (std::vector<int>{0, 0, 0, 0, 0}));
        }
        EXPECT_EQ(read(simures("735.txt")), content);
    }
    EXPECT_EQ(kMaxResultFileBytes, 64 * 1024);
}

TEST_F(RouterSimTest, AFolderSwappedForALinkUnderAReadOrWriteCarriesNothingElsewhere)
{
    routerQuestion();
    const QString folder = db.dir() + "/Simures", link = db.dir() + "/Simures.link", outside = db.dir() + "/outside";
    ASSERT_TRUE(QDir().mkpath(outside));
    // Outside, a file at the question's name that must never be read, and nothing may be made.
    write(outside + "/735.txt", "R1>enable\r\n");
    storeResultFile("735", "R1#conf t\r\n");
    ASSERT_TRUE(QFile::link(outside, link));
    // The folder and a link to the one outside change places, again and again, each time at once.
    const QByteArray f = QFile::encodeName(folder), l = QFile::encodeName(link);
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop)
            ::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, l.constData(), RENAME_EXCHANGE);
    });
    int outsideRead = 0;
    for (int i = 0; i < 2000; ++i) {
        QString shown;
        (void)errorOf([&] { shown = disptextfilecontent("735"); });
        outsideRead += shown.contains("enable");
        (void)errorOf([&] { checkforcmdtyped(db.db(), 7); });
        // Each write waits for the disk: fewer of them.
        if (i % 8 == 0)
            (void)errorOf([&] { recordConsoleLine(db.db(), 7, "R1#x"); });
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(outsideRead, 0);
    EXPECT_EQ(marks(7)[0], 0);
    EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"735.txt"});
    EXPECT_EQ(read(outside + "/735.txt"), "R1>enable\r\n");
}

}  // namespace
