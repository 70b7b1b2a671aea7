// The two question types answered in windows of their own, as the exam window offers them: the
// lower bar's Drag & Drop for a matching question and Simulator for a router simulation, shown and
// usable for their type in every mode, a graded test included; Simulator opening its window to be
// answered; and a router simulation counting as answered once its window stored a typed command.
#include "exam/frmExam.h"
#include "exam/frmsimultor.h"
#include "results/frmGrade.h"
#include "runtime/MsgBox.h"
#include "shell/Module1.h"
#include "support/Bank.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <functional>

using namespace rt;

namespace {

constexpr int kMatching = 40;
constexpr int kSim = 21;
constexpr int kChoice = 7;

class AnswerWindowsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        prepareExamWindow();
        gstrExamName = QStringLiteral("Kestrune 410-525 Practice Tests");
        db.exec(QStringLiteral(
            "INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) VALUES "
            "(40, 'Match each port to its protocol', 'D', 1, 'NA', 'NA'),"
            "(21, 'Configure R1', 'SIM', 1, 'NA', 'NA');"
            "INSERT INTO DragNDrop (\"Index\", QId, Question, Answer, AnsSel, AnsRand) VALUES "
            "(401, 40, 'Port 22', 'SSH', 0, 0), (402, 40, 'Port 53', 'DNS', 0, 0);"
            "INSERT INTO Simulator_Confpath (Qid, Exp_Conf, Simuqname, Simuresfilename) "
            "VALUES (21, 'NA', 'Name the router Edge', NULL);"
            "INSERT INTO Simulator_commands (QId, Command, CmdPmt, DevName, Response, ResPmt, CmdVal1, CmdVal2, CmdVal3, "
            "CmdVal4) VALUES (21, 'enable', '>', 'R1', 'NA', '#', 'NA', 'NA', 'NA', 'NA'),"
            "(21, 'hostname <name>', '#', 'R1', 'NA', '#', 'Edge', 'NA', 'NA', 'NA');"));
        bank::addChoice(db, kChoice, "S", "Which protocol encrypts remote logins?",
                        {{71, "Telnet", false}, {72, "SSH", true}});
        bank::addToTest(db, {kMatching, kSim, kChoice});
    }
    void openExam()
    {
        frmExam.Load();
        frmExam.Show();
    }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    int attempted(int qid) { return db.scalar("SELECT Attempted FROM QuestIds WHERE QId = ?", {qid}).toInt(); }
    int typed() { return db.scalar("SELECT sum(CmdTyped) FROM Simulator_commands WHERE QId = 21").toInt(); }
    // The router simulation's result file as the console leaves it: its name stored, its lines
    // written.
    void writeResultFile(const QByteArray& content)
    {
        db.exec("UPDATE Simulator_Confpath SET Simuresfilename = '2117' WHERE Qid = 21;");
        QFile f(db.dir() + "/Simures/2117.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    // The router simulation window opened by a press on a button of the exam window; `inside`
    // runs while it is shown.
    static void whileSimOpen(Control* button, const std::function<void()>& inside)
    {
        bool shown = false;
        modalscript::onNextModal([&](Form& f) {
            EXPECT_EQ(&f, &frmsimultor);
            shown = true;
            inside();
        });
        ASSERT_TRUE(button->userClick());
        EXPECT_TRUE(shown);
        EXPECT_EQ(modalscript::pending(), 0);
    }
    static void toSim()
    {
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        ASSERT_EQ(gintQId, kSim);
    }
};

// What the lower bar offers at each question: the matching question's button, the simulation's,
// neither for a choice question; pressable while the test runs and while a graded test is looked
// at, where the window is the only place that shows the question and its answer.
TEST_F(AnswerWindowsTest, EachQuestionOffersTheButtonOfItsOwnWindowInEveryMode)
{
    enum class Mode { Learn, Exam, SavedResult, AfterGrading };
    struct Case {
        const char* what;
        Mode mode;
    };
    const Case cases[] = {
        {"Learn Mode", Mode::Learn},
        {"Exam Mode", Mode::Exam},
        {"a saved result replayed", Mode::SavedResult},
        {"the review after grading", Mode::AfterGrading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gblnExamMode = c.mode == Mode::Exam;
        gblnSavedResRev = c.mode == Mode::SavedResult;
        gblnRevAfterGrade = c.mode == Mode::AfterGrading;
        db.exec("UPDATE QuestIds SET Incorrect = 1;");
        openExam();
        if (c.mode == Mode::AfterGrading)
            frmExam.rev_incorrectques();

        struct Seen {
            int qid;
            bool dragDrop, simulator;
        };
        for (const Seen s : {Seen{kMatching, true, false}, Seen{kSim, false, true}, Seen{kChoice, false, false}}) {
            SCOPED_TRACE(s.qid);
            if (s.qid != kMatching) {
                ASSERT_TRUE(frmExam.cmdnext->userClick());
            }
            ASSERT_EQ(gintQId, s.qid);
            EXPECT_EQ(frmExam.cmdDND->isShowing(), s.dragDrop);
            EXPECT_EQ(frmExam.cmdSimulator->isShowing(), s.simulator);
            if (s.dragDrop) {
                EXPECT_EQ(frmExam.cmdDND->Caption(), " &Drag && Drop");
                EXPECT_TRUE(frmExam.cmdDND->Enabled());
            }
            if (s.simulator) {
                EXPECT_EQ(frmExam.cmdSimulator->Caption(), " &Simulator");
                EXPECT_TRUE(frmExam.cmdSimulator->Enabled());
            }
        }
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        unloadAllWindows();
        gblnSavedResRev = gblnRevAfterGrade = false;
    }
}

// Simulator opens the window to be answered, also after the close box of a Show Ans window left
// the show-answer flag set: nothing is marked typed that the candidate did not type.
TEST_F(AnswerWindowsTest, SimulatorOpensTheWindowToBeAnsweredEvenAfterAShownAnswerWasClosedByItsBox)
{
    openExam();
    toSim();
    whileSimOpen(frmExam.cmdShowAns.peek(), [] { EXPECT_TRUE(frmsimultor.userClose()); });
    ASSERT_TRUE(frmExam.mblnFromShAns);

    bool answering = false;
    whileSimOpen(frmExam.cmdSimulator.peek(), [&] {
        answering = !frmExam.mblnFromShAns;
        ASSERT_TRUE(frmsimultor.cmdsimuclose->userClick());
    });
    EXPECT_TRUE(answering);
    EXPECT_FALSE(frmsimultor.isLoaded());
    EXPECT_EQ(typed(), 0);
    // Save and Close made the question's (empty) result file.
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_Confpath WHERE Qid = 21 AND Simuresfilename IS NOT NULL"), 1);
    EXPECT_EQ(attempted(kSim), 0);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

// A router simulation counts as answered once its window stored something typed: a line of the
// console in its result file, or a command marked typed. Opening and closing it alone does not,
// and taking an answer away never makes the question unanswered again.
TEST_F(AnswerWindowsTest, ARouterSimulationCountsAsAnsweredOnceItsWindowStoredSomethingTyped)
{
    struct Case {
        const char* what;
        QByteArray lines;  // the console's lines in the result file before the window closes
        bool showAnswer;   // opened by Show Ans instead of Simulator
        const char* button;
        int typed, attempted;
    };
    const Case cases[] = {
        {"opened and saved with nothing typed", "", false, "cmdsimuclose", 0, 0},
        {"opened and cancelled with nothing typed", "", false, "cmdcancel", 0, 0},
        {"a command typed and saved", "R1>enable\r\n", false, "cmdsimuclose", 1, 1},
        {"a line typed, then cancelled", "R1>show running-config\r\n", false, "cmdcancel", 0, 1},
        {"the shown answer kept", "", true, "cmdsimuclose", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openExam();
        toSim();
        if (!c.lines.isEmpty())
            writeResultFile(c.lines);
        Control* opener = c.showAnswer ? frmExam.cmdShowAns.peek() : frmExam.cmdSimulator.peek();
        whileSimOpen(opener, [&] { ASSERT_TRUE(frmsimultor.findControl(QString::fromLatin1(c.button))->userClick()); });
        EXPECT_EQ(typed(), c.typed);
        EXPECT_EQ(attempted(kSim), c.attempted);
        // The unanswered pass counts the matching and choice questions besides.
        EXPECT_EQ(frmExam.CountUnansQues(), 3 - c.attempted);

        // Resetting unmarks the commands and takes the console's lines away with its file, so
        // that no Save and Close marks them again; the question stays answered.
        msgboxscript::answer(vbYes);
        ASSERT_TRUE(frmExam.cmdReset->userClick());
        EXPECT_EQ(typed(), 0);
        EXPECT_EQ(attempted(kSim), c.attempted);
        EXPECT_FALSE(QFileInfo::exists(db.dir() + "/Simures/2117.txt"));
        EXPECT_EQ(count("SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL"), 0);
        whileSimOpen(frmExam.cmdSimulator.peek(), [] {
            EXPECT_EQ(frmsimultor.txtsimuactx->Text(), "R1>");
            ASSERT_TRUE(frmsimultor.cmdsimuclose->userClick());
        });
        EXPECT_EQ(typed(), 0);
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        EXPECT_EQ(attempted(kSim), c.attempted);

        unloadAllWindows();
        msgboxscript::clearShown();
        db.exec("UPDATE QuestIds SET Attempted = 0; UPDATE Simulator_Confpath SET Simuresfilename = NULL;");
        // Save and Close named a file of its own at random; the next case starts without it.
        QDir results(db.dir() + "/Simures");
        for (const QString& name : results.entryList({"*.txt"}, QDir::Files))
            ASSERT_TRUE(results.remove(name));
    }
}

// The time running out with the window open closes it as Save and Close does; what it stored
// counts before the test is graded.
TEST_F(AnswerWindowsTest, ATimeOutOverTheSimulatorStoresTheTypedCommandsAsAnswered)
{
    gintExamMins = 1;
    openExam();
    toSim();
    for (int k = 0; k < 58; ++k)
        frmExam.tmrExamTime->fire();
    writeResultFile("R1>enable\r\nR1#hostname Edge\r\n");
    whileSimOpen(frmExam.cmdSimulator.peek(), [] {
        frmExam.tmrExamTime->fire();
        frmExam.tmrExamTime->fire();
    });
    EXPECT_EQ(prompts(), QStringList{"Sorry! You have exceeded the given time. The exam will end now"});
    EXPECT_FALSE(frmsimultor.isLoaded());
    EXPECT_FALSE(frmExam.isLoaded());
    ASSERT_TRUE(frmGrade.isLoaded());
    EXPECT_EQ(typed(), 2);
    EXPECT_EQ(attempted(kSim), 1);
    EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 21"), 0);
}

}  // namespace
