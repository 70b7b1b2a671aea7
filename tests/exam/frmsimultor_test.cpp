// The router simulation window over a running test: what it shows in each mode, what each way of
// closing it writes (Save and Close, Cancel, the close box, the time-out), Show Ans taking the
// answer away and Reset, and the grading of router simulations answered right, wrong and not at all.
#include "exam/frmsimultor.h"

#include "exam/frmExam.h"
#include "exam/RouterSim.h"
#include "results/frmGrade.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "support/Bank.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>
#include <functional>

using namespace rt;

namespace {

const QString kModel = QStringLiteral("Commands"
                                      "\r\nR1>enable "
                                      "\r\nR1#configure terminal "
                                      "\r\nEnter configuration commands, one per line."
                                      "\r\nR1(config)#hostname Edge   ");

class SimultorTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Screen::setMetrics(15, 15, 800, 600);
        QDir(db.dir()).mkdir(QStringLiteral("Simures"));
        db.exec("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');");
        gintExamMins = 180;
        addSim(21);
    }

    // A router simulation with three commands and a row that is no command.
    void addSim(int qid, const QString& task = QStringLiteral("Name the router Edge & save"))
    {
        db.db().Execute("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) VALUES (?, 'Configure R1', 'SIM', 1, 'NA', 'NA')",
                        {qid});
        db.db().Execute("INSERT INTO Simulator_Confpath (Qid, Exp_Conf, Simuqname, Simuresfilename) VALUES (?, ?, ?, NULL)",
                        {qid, QStringLiteral("hostname R1\r\ninterface Gi0/0"), task});
        const char* rows[][6] = {
            {"enable", ">", "NA", "NA", "#", "NA"},
            {"configure terminal", "#", "Enter configuration commands, one per line.", "NA", "(config)#", "NA"},
            {"hostname <name>", "(config)#", "NA", "Edge", "(config)#", "NA"},
            {"NA", "#", "NA", "NA", "#", "NA"},
        };
        for (const auto& r : rows)
            db.db().Execute("INSERT INTO Simulator_commands (QId, Command, CmdPmt, DevName, Response, ResPmt, CmdVal1, CmdVal2, "
                            "CmdVal3, CmdVal4) VALUES (?, ?, ?, 'R1', ?, ?, ?, ?, 'NA', 'NA')",
                            {qid, r[0], r[1], r[2], r[4], r[3], r[5]});
    }
    void addToTest(const std::vector<int>& qids) { bank::addToTest(db, qids); }
    void openExam()
    {
        frmExam.Load();
        frmExam.Show();
    }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    int typed(int qid) { return db.scalar("SELECT sum(CmdTyped) FROM Simulator_commands WHERE QId = ?", {qid}).toInt(); }
    int resultFiles() { return (int)QDir(db.dir() + "/Simures").entryList(QDir::Files).size(); }

    // Opens the window through a command of the exam window; `inside` runs while it is shown.
    void whileOpen(const std::function<void()>& open, const std::function<void(FrmSimultor&)>& inside)
    {
        bool shown = false;
        modalscript::onNextModal([&](Form& f) {
            EXPECT_EQ(&f, &frmsimultor);
            shown = true;
            inside(frmsimultor);
        });
        open();
        EXPECT_TRUE(shown);
        EXPECT_EQ(modalscript::pending(), 0);
    }
    void showAns(const std::function<void(FrmSimultor&)>& inside)
    {
        whileOpen([] { ASSERT_TRUE(frmExam.cmdShowAns->userClick()); }, inside);
    }
    void simulator(const std::function<void(FrmSimultor&)>& inside)
    {
        whileOpen([] { frmExam.cmdSimulator_Click(); }, inside);
    }
    void writeResultFile(int qid, const QString& name, const QByteArray& content)
    {
        db.db().Execute("UPDATE Simulator_Confpath SET Simuresfilename = ? WHERE Qid = ?", {name, qid});
        QFile f(db.dir() + "/Simures/" + name + ".txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    void endExam()
    {
        msgboxscript::answer(vbYes);
        ASSERT_TRUE(frmExam.cmdEndExam->userClick());
        ASSERT_TRUE(frmGrade.isLoaded());
    }
};

TEST_F(SimultorTest, ShowAnsOpensTheWindowWithTheTaskInstructionsAndModelAnswer)
{
    addToTest({21});
    openExam();
    showAns([this](FrmSimultor& w) {
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(w.Caption(), "Simulator");
        EXPECT_EQ(w.lblQuestID->Caption(), "Question Id :");
        EXPECT_EQ(w.lblsimuqid->Caption(), "21");
        EXPECT_EQ(w.lblTime->Caption(), "Time");
        // The task of Simulator_Confpath, its ampersand shown as one.
        EXPECT_EQ(w.lblsimuqus(0)->Caption(), "Name the router Edge && save");
        EXPECT_EQ(w.lblsimuqus(0)->Width(), 9575);
        EXPECT_FALSE(w.vscsimuqus->Visible());
        EXPECT_EQ(w.lblsimuinstr1->Caption(), "Router Simulation");
        EXPECT_EQ(w.lblsimuinstr2(0)->Caption(), FrmSimultor::instructionText());
        EXPECT_TRUE(FrmSimultor::instructionText().contains("functionality of the  actual routers"));
        EXPECT_TRUE(FrmSimultor::instructionText().contains("task to perform   and information"));
        EXPECT_EQ(w.lblsimuinstr2(0)->Width(), 2715);
        EXPECT_TRUE(w.vscsimuinstr->isShowing());
        EXPECT_EQ(w.vscsimuinstr->Max(), presenters::wholeTwips(w.lblsimuinstr2(0)->Top() + w.lblsimuinstr2(0)->Height()));
        // The console area: the model answer, readable and scrollable, not writable.
        EXPECT_EQ(w.txtsimuactx->Text(), kModel);
        EXPECT_TRUE(w.txtsimuactx->Locked());
        EXPECT_TRUE(w.txtsimuactx->isShowing());
        EXPECT_EQ(w.txtsimuactx->BackColor(), vbBlack);
        EXPECT_EQ(w.cmdsimuexhibit->Caption(), "E&xhibit");
        EXPECT_EQ(w.cmdsimuclose->Caption(), "&Save and Close");
        EXPECT_EQ(w.cmdcancel->Caption(), "&Cancel");
        // Buttons in a row under the console area, right of the instructions.
        EXPECT_LT(w.Frasimuinstr->Left() + w.Frasimuinstr->Width(), w.frasimuactx->Left());
        EXPECT_LT(w.frasimuactx->Top() + w.frasimuactx->Height(), w.cmdsimuclose->Top());
        EXPECT_LT(w.cmdsimuexhibit->Left(), w.cmdsimuclose->Left());
        EXPECT_LT(w.cmdsimuclose->Left(), w.cmdcancel->Left());
        // Nothing is written while the window is open.
        EXPECT_EQ(db.scalar("SELECT sum(CmdTyped) FROM Simulator_commands").toInt(), 0);
        w.userClose();
    });
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimultorTest, EitherButtonOfShowAnsMarksEveryCommandTypedAndTheQuestionGradesRight)
{
    for (const char* button : {"cmdsimuclose", "cmdcancel"}) {
        SCOPED_TRACE(button);
        addToTest({21});
        openExam();
        showAns([&](FrmSimultor& w) { ASSERT_TRUE(w.findControl(QString::fromLatin1(button))->userClick()); });
        EXPECT_FALSE(frmsimultor.isLoaded());
        EXPECT_FALSE(frmExam.mblnFromShAns);
        // Every row of the question, the one that is no command too.
        EXPECT_EQ(count("SELECT count(*) FROM Simulator_commands WHERE QId = 21 AND CmdTyped = 1"), 4);
        // The answer stays shown; Show Ans is still white.
        EXPECT_EQ(frmExam.cmdShowAns->BackColor(), vbWhite);
        EXPECT_EQ(resultFiles(), 0);
        endExam();
        EXPECT_EQ(frmGrade.mintPerObt, 100);
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 21"), 0);
        unloadAllWindows();
        db.exec("DELETE FROM QuestIds;");
    }
    EXPECT_EQ(prompts(), (QStringList{"Do you want to end the exam", "Do you want to end the exam"}));
}

TEST_F(SimultorTest, TheSecondPressOfShowAnsAndResetMarkEveryCommandUntyped)
{
    addToTest({21});
    openExam();
    showAns([](FrmSimultor& w) { ASSERT_TRUE(w.cmdsimuclose->userClick()); });
    ASSERT_EQ(typed(21), 4);
    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
    EXPECT_EQ(typed(21), 0);
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    EXPECT_FALSE(frmsimultor.isLoaded());

    showAns([](FrmSimultor& w) { ASSERT_TRUE(w.cmdcancel->userClick()); });
    ASSERT_EQ(typed(21), 4);
    msgboxscript::answer(vbNo);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    EXPECT_EQ(typed(21), 4);
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdReset->userClick());
    EXPECT_EQ(typed(21), 0);
    EXPECT_EQ(prompts(), (QStringList{"Do you want to reset the answers?", "Do you want to reset the answers?"}));
}

TEST_F(SimultorTest, TheCloseBoxWritesNothingAndLeavesShowAnsOn)
{
    addToTest({21});
    openExam();
    showAns([](FrmSimultor& w) { EXPECT_TRUE(w.userClose()); });
    EXPECT_FALSE(frmsimultor.isLoaded());
    EXPECT_EQ(typed(21), 0);
    EXPECT_TRUE(frmExam.mblnFromShAns);
    EXPECT_EQ(frmExam.cmdShowAns->BackColor(), vbWhite);
    EXPECT_EQ(resultFiles(), 0);

    // Opened to answer, the close box makes no result file either.
    frmExam.mblnFromShAns = false;
    simulator([](FrmSimultor& w) { EXPECT_TRUE(w.userClose()); });
    EXPECT_EQ(resultFiles(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL"), 0);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimultorTest, OpenedToAnswerItShowsTheResultFileAndSaveAndCloseChecksIt)
{
    addToTest({21});
    openExam();
    // Cancel only closes.
    simulator([](FrmSimultor& w) {
        EXPECT_EQ(w.txtsimuactx->Text(), "");
        ASSERT_TRUE(w.cmdcancel->userClick());
    });
    EXPECT_EQ(resultFiles(), 0);
    EXPECT_EQ(typed(21), 0);

    simulator([](FrmSimultor& w) { ASSERT_TRUE(w.cmdsimuclose->userClick()); });
    EXPECT_FALSE(frmsimultor.isLoaded());
    const QString name = db.scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 21").toString();
    QFile made(db.dir() + "/Simures/" + name + ".txt");
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_EQ(made.readAll(), QByteArray("\r\n"));
    EXPECT_EQ(typed(21), 0);

    writeResultFile(21, name, "R1>en\r\nR1#conf t\r\n");
    simulator([](FrmSimultor& w) {
        EXPECT_EQ(w.txtsimuactx->Text(), "R1>en\r\nR1#conf t");
        ASSERT_TRUE(w.cmdsimuclose->userClick());
    });
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_commands WHERE QId = 21 AND CmdTyped = 1"), 2);
    EXPECT_EQ(resultFiles(), 1);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimultorTest, TheSavedViewListsOnlyTheTypedCommandsAndWritesNothing)
{
    db.exec("UPDATE Simulator_commands SET CmdTyped = 1 WHERE Command = 'enable';");
    gblnSavedResRev = true;
    gintQId = 21;
    frmsimultor.Load();
    frmsimultor.Show();
    EXPECT_EQ(frmsimultor.txtsimuactx->Text(), "Commands\r\nR1>enable ");
    EXPECT_FALSE(frmsimultor.Frasimuinstr->Enabled());
    EXPECT_FALSE(frmsimultor.frasimuqus->Enabled());
    EXPECT_FALSE(frmsimultor.cmdsimuexhibit->Enabled());
    EXPECT_TRUE(frmsimultor.txtsimuactx->isShowing());
    ASSERT_TRUE(frmsimultor.cmdsimuclose->userClick());
    EXPECT_FALSE(frmsimultor.isLoaded());
    EXPECT_EQ(typed(21), 1);
    EXPECT_EQ(resultFiles(), 0);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimultorTest, TheTaskScrollsWhenItIsTallerThanItsPanel)
{
    QString longTask;
    for (int k = 0; k < 40; ++k)
        longTask += QStringLiteral("Configure interface %1 with its address and enable it. ").arg(k);
    db.db().Execute("UPDATE Simulator_Confpath SET Simuqname = ? WHERE Qid = 21", {longTask});
    gintQId = 21;
    frmsimultor.Load();
    frmsimultor.Show();
    Label* task = frmsimultor.lblsimuqus(0);
    ASSERT_GT(task->Top() + task->Height(), 2295);
    EXPECT_TRUE(frmsimultor.vscsimuqus->isShowing());
    EXPECT_EQ(frmsimultor.vscsimuqus->Max(), presenters::wholeTwips(task->Top() + task->Height()));
    frmsimultor.vscsimuqus->setValue(1000);
    EXPECT_EQ(task->Top(), 240 - 1000);
    EXPECT_EQ(task->Left(), 120);
    frmsimultor.vscsimuqus->setValue(0);
    EXPECT_EQ(task->Top(), 240);

    // The instructions come back under their title, not at their design place.
    Label* title = frmsimultor.lblsimuinstr1.operator->();
    Label* text = frmsimultor.lblsimuinstr2(0);
    EXPECT_EQ(text->Top(), 720);
    frmsimultor.vscsimuinstr->setValue(360);
    EXPECT_EQ(title->Top(), 240 - 360);
    EXPECT_EQ(text->Top(), title->Top() + title->Height() + 50);
    frmsimultor.vscsimuinstr->setValue(0);
    EXPECT_EQ(title->Top(), 240);
    EXPECT_EQ(text->Top(), 240 + title->Height() + 50);
}

TEST_F(SimultorTest, WithoutItsConfigurationRowTheWindowShowsTheQuestionText)
{
    db.exec("DELETE FROM Simulator_Confpath;");
    gintQId = 21;
    frmsimultor.Load();
    frmsimultor.Show();
    EXPECT_EQ(frmsimultor.lblsimuqus(0)->Caption(), "Configure R1");
    EXPECT_FALSE(frmsimultor.vscsimuqus->Visible());
    EXPECT_EQ(frmsimultor.txtsimuactx->Text(), "");
    // No configuration: the Exhibit button has nothing to show.
    EXPECT_FALSE(frmsimultor.cmdsimuexhibit->Enabled());
    ASSERT_TRUE(frmsimultor.cmdsimuclose->userClick());
    // Its name could not be stored: no file is made.
    EXPECT_EQ(resultFiles(), 0);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimultorTest, ExhibitShowsTheQuestionsConfigurationAsPlainText)
{
    db.exec("UPDATE Simulator_Confpath SET Exp_Conf = 'hostname R1 & <b>core</b>';");
    gintQId = 21;
    frmsimultor.Load();
    frmsimultor.Show();
    ASSERT_TRUE(frmsimultor.cmdsimuexhibit->userClick());
    EXPECT_EQ(lastPrompt(), "hostname R1 & <b>core</b>");
    EXPECT_EQ(lastMessage().title, "Exhibit");
    EXPECT_TRUE(frmsimultor.isLoaded());
}

TEST_F(SimultorTest, TheCountdownRunsInTheWindowAndItsTimeOutClosesItLikeSaveAndClose)
{
    addToTest({21});
    gintExamMins = 1;
    openExam();
    for (int k = 0; k < 58; ++k)
        frmExam.tmrExamTime->fire();
    QStringList seen;
    showAns([&](FrmSimultor& w) {
        seen << w.lblTime->Caption();
        frmExam.tmrExamTime->fire();
        seen << w.lblTime->Caption();
        // The last second runs out with the window open.
        frmExam.tmrExamTime->fire();
    });
    EXPECT_EQ(seen, (QStringList{"Time", "00:00:00"}));
    EXPECT_EQ(prompts(), QStringList{"Sorry! You have exceeded the given time. The exam will end now"});
    EXPECT_FALSE(frmsimultor.isLoaded());
    EXPECT_FALSE(frmExam.isLoaded());
    EXPECT_FALSE(frmExam.mblnFromShAns);
    // Marked before the grade window graded the test.
    EXPECT_EQ(typed(21), 4);
    ASSERT_TRUE(frmGrade.isLoaded());
    EXPECT_EQ(frmGrade.mintPerObt, 100);
}

TEST_F(SimultorTest, RouterSimulationsGradeRightWrongAndUnansweredEndToEnd)
{
    addSim(22);
    addSim(23);
    addSim(24);
    addToTest({21, 22, 23, 24});
    openExam();
    // 21: the model answer shown and kept.
    showAns([](FrmSimultor& w) { ASSERT_TRUE(w.cmdsimuclose->userClick()); });
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    // 22: a transcript that shows two of the three commands.
    writeResultFile(22, "2217", "R1>en\r\nR1#conf t\r\nR1(config)#hostname Core\r\n");
    simulator([](FrmSimultor& w) { ASSERT_TRUE(w.cmdsimuclose->userClick()); });
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    // 23: a transcript that shows all three.
    writeResultFile(23, "2305", "R1>enable\r\nR1#configure terminal\r\nR1(config)#hostname Edge\r\n");
    simulator([](FrmSimultor& w) { ASSERT_TRUE(w.cmdsimuclose->userClick()); });
    // 24: never opened.
    endExam();
    EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 21"), 0);
    EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 22"), 1);
    EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 23"), 0);
    EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 24"), 1);
    EXPECT_EQ(frmGrade.mintPerObt, 50);
}

}  // namespace
