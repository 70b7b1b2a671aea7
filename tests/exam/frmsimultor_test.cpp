// The router simulation window over a running test: what it shows in each mode, what each way of
// closing it writes (Save and Close, Cancel, the close box, the time-out), Show Ans taking the
// answer away and Reset, and the grading of router simulations answered right, wrong and not at all.
#include "exam/frmsimultor.h"

#include "exam/frmExam.h"
#include "exam/RouterSim.h"
#include "results/Grader.h"
#include "results/frmGrade.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "support/Bank.h"
#include "support/Printers.h"
#include "support/ScrollBars.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <functional>

#include <unistd.h>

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
        // The exam window object outlives each test; a test that ended with Show Ans's window
        // still open (taken down by the teardown, not by its buttons) leaves the flag raised.
        frmExam.mblnFromShAns = false;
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

    // The answering console.
    static TextBox* console(FrmSimultor& w) { return w.txtsimuactx.operator->(); }
    static QPlainTextEdit* editor(FrmSimultor& w) { return qobject_cast<QPlainTextEdit*>(w.txtsimuactx->widget()); }
    // Commands typed key by key, each followed by Enter.
    static void enter(FrmSimultor& w, const QStringList& commands)
    {
        for (const QString& c : commands)
            console(w)->userType(c + "\r");
    }
    static bool caretAtEnd(FrmSimultor& w)
    {
        const QTextCursor c = editor(w)->textCursor();
        return c.atEnd() && !c.hasSelection();
    }
    // The question's stored result file.
    QByteArray resultFile(int qid)
    {
        const QVariant name = db.scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = ?", {qid});
        if (name.isNull())
            return "<no name>";
        QFile f(db.dir() + "/Simures/" + name.toString() + ".txt");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A fresh test: no marks, no result files, no windows.
    void newTest()
    {
        unloadAllWindows();
        db.exec("DELETE FROM QuestIds; UPDATE Simulator_commands SET CmdTyped = 0; UPDATE Simulator_Confpath SET Simuresfilename = NULL;");
        QDir folder(db.dir() + "/Simures");
        for (const QString& f : folder.entryList(QDir::Files))
            folder.remove(f);
    }
};

const QString kConfigMode = QStringLiteral("Enter configuration commands, one per line.");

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
        EXPECT_EQ(w.txtsimuactx->Text(), "R1>");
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
        EXPECT_EQ(w.txtsimuactx->Text(), "R1>en\r\nR1#conf t\r\nEnter configuration commands, one per line.\r\nR1(config)#");
        ASSERT_TRUE(w.cmdsimuclose->userClick());
    });
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_commands WHERE QId = 21 AND CmdTyped = 1"), 2);
    EXPECT_EQ(resultFiles(), 1);
    EXPECT_TRUE(prompts().isEmpty());
}

// A graded test on screen, a saved result replayed or the incorrect questions reviewed after
// grading: the window lists only the commands typed, takes no typing and writes nothing. The task
// and the instructions are read, not answered: their texts are disabled, and their bars still
// scroll them, by the keys and by the mouse.
TEST_F(SimultorTest, TheGradedViewListsOnlyTheTypedCommandsTakesNoAnswerAndStillScrolls)
{
    QString longTask;
    for (int k = 0; k < 40; ++k)
        longTask += QStringLiteral("Configure interface %1 with its address and enable it. ").arg(k);
    db.db().Execute("UPDATE Simulator_Confpath SET Simuqname = ? WHERE Qid = 21", {longTask});
    db.exec("UPDATE Simulator_commands SET CmdTyped = 1 WHERE Command = 'enable';");
    for (const bool savedResult : {true, false}) {
        SCOPED_TRACE(savedResult ? "a saved result" : "after grading");
        gblnSavedResRev = savedResult;
        gblnRevAfterGrade = !savedResult;
        gintQId = 21;
        frmsimultor.Load();
        frmsimultor.Show();
        FrmSimultor& w = frmsimultor;
        EXPECT_EQ(w.txtsimuactx->Text(), "Commands\r\nR1>enable ");
        EXPECT_TRUE(w.txtsimuactx->isShowing());
        w.window()->activateWindow();
        QApplication::setActiveWindow(w.window());
        w.txtsimuactx->widget()->setFocus();
        QTest::keyClicks(w.txtsimuactx->widget(), "configure terminal");
        QTest::keyClick(w.txtsimuactx->widget(), Qt::Key_Return);
        EXPECT_EQ(w.txtsimuactx->Text(), "Commands\r\nR1>enable ");
        EXPECT_FALSE(w.cmdsimuexhibit->Enabled());
        for (Control* text : {(Control*)w.lblsimuqus(0), (Control*)w.lblsimuinstr1.operator->(), (Control*)w.lblsimuinstr2(0)})
            EXPECT_FALSE(text->Enabled()) << text->Name().toStdString();

        for (ScrollBar* bar : {w.vscsimuinstr.operator->(), w.vscsimuqus.operator->()}) {
            SCOPED_TRACE(bar->Name().toStdString());
            ASSERT_TRUE(bar->isShowing());
            ASSERT_TRUE(bar->widget()->isEnabled());
            bar->widget()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(bar->widget(), Qt::Key_PageDown);
            EXPECT_EQ(bar->Value(), 360);
            ASSERT_TRUE(clickBarPart(static_cast<QScrollBar*>(bar->widget()), QStyle::SC_ScrollBarAddLine));
            EXPECT_EQ(bar->Value(), 720);
        }
        EXPECT_DOUBLE_EQ(w.lblsimuinstr1->Top(), 240 - 720);
        EXPECT_DOUBLE_EQ(w.lblsimuqus(0)->Top(), 240 - 720);

        ASSERT_TRUE(w.cmdsimuclose->userClick());
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(typed(21), 1);
        EXPECT_EQ(resultFiles(), 0);
        EXPECT_TRUE(prompts().isEmpty());
        gblnSavedResRev = gblnRevAfterGrade = false;
    }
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

// A keyboard candidate reads the task and the instructions to their last lines: Tab goes from the
// console, where the window opens, through the buttons to the task's bar and the instructions'
// bar and back to the console; End shows the task's end, and Page Down on the instructions' bar
// brings their last line into the panel.
TEST_F(SimultorTest, TheKeyboardReadsTheTaskAndTheInstructionsToTheirLastLines)
{
    QString longTask;
    for (int k = 0; k < 40; ++k)
        longTask += QStringLiteral("Configure interface %1 with its address and enable it. ").arg(k);
    db.db().Execute("UPDATE Simulator_Confpath SET Simuqname = ? WHERE Qid = 21", {longTask});
    addToTest({21});
    openExam();
    showAns([](FrmSimultor& w) {
        w.window()->activateWindow();
        QApplication::setActiveWindow(w.window());
        // A key pressed where the focus is; the focus after it.
        const auto press = [](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key);
            return QApplication::focusWidget();
        };
        ScrollBar* task = w.vscsimuqus.operator->();
        ScrollBar* bar = w.vscsimuinstr.operator->();
        ASSERT_TRUE(task->isShowing() && bar->isShowing());
        // The window opens with the console first, whose Tab leaves it.
        ASSERT_EQ(QApplication::focusWidget(), w.txtsimuactx->widget());
        for (QWidget* stop : {w.cmdsimuexhibit->widget(), w.cmdsimuclose->widget(), w.cmdcancel->widget(), task->widget()})
            EXPECT_EQ(press(Qt::Key_Tab), stop);
        EXPECT_EQ(press(Qt::Key_End), task->widget());
        EXPECT_EQ(task->Value(), task->Max());
        EXPECT_DOUBLE_EQ(w.lblsimuqus(0)->Top(), 240 - task->Max());
        EXPECT_EQ(press(Qt::Key_Tab), bar->widget());

        Label* text = w.lblsimuinstr2(0);
        const Frame* panel = w.Frasimuinstr.operator->();
        const auto bottom = [text] { return text->Top() + text->Height(); };
        ASSERT_GT(bottom(), panel->Height());
        int pages = 0;
        while (pages < 40 && bottom() > panel->Height()) {
            ASSERT_EQ(press(Qt::Key_PageDown), bar->widget());
            ++pages;
            ASSERT_EQ(bar->Value(), 360 * pages);
        }
        // The last line stands in the panel, under its top edge.
        EXPECT_LE(bottom(), panel->Height());
        EXPECT_GT(bottom(), panel->Height() - bar->LargeChange());
        const QRect shown = text->widget()->geometry();
        EXPECT_LE(shown.bottom(), panel->widget()->height());
        EXPECT_GT(shown.bottom(), 0);
        EXPECT_DOUBLE_EQ(w.lblsimuinstr1->Top(), 240 - bar->Value());
        press(Qt::Key_Home);
        EXPECT_EQ(bar->Value(), 0);
        EXPECT_DOUBLE_EQ(w.lblsimuinstr1->Top(), 240);
        EXPECT_EQ(press(Qt::Key_Tab), w.txtsimuactx->widget());
        w.userClose();
    });
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(SimultorTest, WithoutItsConfigurationRowTheWindowShowsTheQuestionText)
{
    db.exec("DELETE FROM Simulator_Confpath;");
    gintQId = 21;
    frmsimultor.Load();
    frmsimultor.Show();
    EXPECT_EQ(frmsimultor.lblsimuqus(0)->Caption(), "Configure R1");
    EXPECT_FALSE(frmsimultor.vscsimuqus->Visible());
    EXPECT_EQ(frmsimultor.txtsimuactx->Text(), "R1>");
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

TEST_F(SimultorTest, OpenedToAnswerTheConsoleTakesCommandsAfterItsPromptAndWritesEachAtEnter)
{
    addToTest({21});
    openExam();
    simulator([this](FrmSimultor& w) {
        TextBox* con = console(w);
        // In its frame, typed in at once.
        EXPECT_TRUE(con->isShowing());
        EXPECT_GE(con->Left(), 0);
        EXPECT_GE(con->Top(), 0);
        EXPECT_LE(con->Left() + con->Width(), w.frasimuactx->Width());
        EXPECT_LE(con->Top() + con->Height(), w.frasimuactx->Height());
        EXPECT_FALSE(con->Locked());
        EXPECT_FALSE(editor(w)->isReadOnly());
        EXPECT_TRUE(con->hasFocus());
        EXPECT_EQ(con->Text(), "R1>");
        EXPECT_TRUE(caretAtEnd(w));
        EXPECT_EQ(w.consolePrompt(), "R1>");

        con->userType("en");
        EXPECT_EQ(resultFiles(), 0);
        con->userType("\r");
        EXPECT_EQ(con->Text(), "R1>en\r\nR1#");
        EXPECT_EQ(resultFile(21), "R1>en\r\n");
        // A command not expected here is written and the prompt stays; a bare Enter writes
        // nothing and so leaves no line.
        enter(w, {"show run", ""});
        EXPECT_EQ(con->Text(), "R1>en\r\nR1#show run\r\nR1#");
        // The device answers; the line is written, and stands, with its blanks as one.
        enter(w, {"conf   t "});
        EXPECT_EQ(con->Text(), "R1>en\r\nR1#show run\r\nR1#conf t\r\n" + kConfigMode + "\r\nR1(config)#");
        EXPECT_EQ(w.consolePrompt(), "R1(config)#");
        EXPECT_EQ(resultFile(21), "R1>en\r\nR1#show run\r\nR1#conf t\r\n");
        EXPECT_TRUE(caretAtEnd(w));
        // The marks come with Save and Close.
        EXPECT_EQ(typed(21), 0);
        ASSERT_TRUE(w.cmdsimuclose->userClick());
    });
    EXPECT_FALSE(frmsimultor.isLoaded());
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_commands WHERE QId = 21 AND CmdTyped = 1"), 2);
    EXPECT_EQ(resultFiles(), 1);
    // The file the console made is the one Save and Close finds: no "File already exists".
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimultorTest, TheModelCommandsTypedInFullOrShortGradeRightAndAnythingLessGradesWrong)
{
    struct Case {
        const char* what;
        QStringList commands;
        const char* promptAfter;
        int marked;
        bool right;
    };
    const Case cases[] = {
        {"in full", {"enable", "configure terminal", "hostname Edge"}, "R1(config)#", 3, true},
        {"abbreviated", {"en", "conf t", "host edge"}, "R1(config)#", 3, true},
        {"after wrong tries", {"conf t", "e", "co te", "hostname", "hostn Edge"}, "R1(config)#", 3, true},
        {"a wrong value", {"en", "conf t", "hostname Core"}, "R1(config)#", 2, false},
        {"a step left out", {"en", "hostname Edge"}, "R1#", 1, false},
        {"nothing typed", {}, "R1>", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newTest();
        addToTest({21});
        openExam();
        simulator([&](FrmSimultor& w) {
            enter(w, c.commands);
            EXPECT_EQ(w.consolePrompt(), c.promptAfter);
            ASSERT_TRUE(w.cmdsimuclose->userClick());
        });
        EXPECT_EQ(count("SELECT count(*) FROM Simulator_commands WHERE QId = 21 AND CmdTyped = 1 AND Command <> 'NA'"),
                  c.marked);
        const Grader::Judgement judged = Grader::judgeQuestion(db.db(), 21, "SIM");
        EXPECT_EQ(judged.right, c.right);
        EXPECT_EQ(judged.verdict, c.right ? "n" : "y");
        endExam();
        EXPECT_EQ(frmGrade.mintPerObt, c.right ? 100 : 0);
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 21"), c.right ? 0 : 1);
    }
}

TEST_F(SimultorTest, TheCaretNeverEditsThePromptOrTheLinesAbove)
{
    addToTest({21});
    openExam();
    simulator([this](FrmSimultor& w) {
        TextBox* con = console(w);
        QPlainTextEdit* edit = editor(w);
        enter(w, {"en"});
        const QString standing = "R1>en\r\nR1#";
        // Backspace at the prompt, Delete or Backspace over the lines above: nothing goes.
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(con->Text(), standing);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        EXPECT_EQ(con->Text(), standing);
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(con->Text(), standing);
        // Keys typed with the caret on an earlier line go to the end of the candidate's line,
        // where Backspace works as usual.
        QTextCursor caret = edit->textCursor();
        caret.setPosition(1);
        edit->setTextCursor(caret);
        QTest::keyClicks(edit, "conf tx");
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(con->Text(), standing + "conf t");
        // A cut of the lines above, or a paste over everything: the lines come back as they
        // stood, and so does the line being typed.
        caret.setPosition(0);
        caret.setPosition(4, QTextCursor::KeepAnchor);
        edit->setTextCursor(caret);
        edit->cut();
        EXPECT_EQ(con->Text(), standing + "conf t");
        edit->selectAll();
        edit->insertPlainText("R1#enable");
        EXPECT_EQ(con->Text(), standing + "conf t");
        EXPECT_TRUE(caretAtEnd(w));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(con->Text(), standing + "conf t\r\n" + kConfigMode + "\r\nR1(config)#");
        EXPECT_EQ(resultFile(21), "R1>en\r\nR1#conf t\r\n");
        // Tab leaves the console for the buttons instead of typing into it.
        QApplication::setActiveWindow(w.window());
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_NE(w.window()->focusWidget(), edit);
        EXPECT_EQ(con->Text(), standing + "conf t\r\n" + kConfigMode + "\r\nR1(config)#");
        ASSERT_TRUE(w.cmdcancel->userClick());
    });
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimultorTest, WhatIsTypedAfterThePromptStaysOneLineOfPlainTextWithinItsBound)
{
    gintQId = 21;
    frmsimultor.Load();
    frmsimultor.Show();
    TextBox* con = console(frmsimultor);
    // A pasted text of several lines is one command line.
    editor(frmsimultor)->insertPlainText("show\nip\troute");
    EXPECT_EQ(con->Text(), "R1>show ip route");
    con->userType("\r");
    EXPECT_EQ(resultFile(21), "R1>show ip route\r\n");
    con->userType(QString(250, 'a'));
    EXPECT_EQ(con->Text(), "R1>show ip route\r\nR1>" + QString(200, 'a'));
    con->userType("\r");
    EXPECT_EQ(resultFile(21), "R1>show ip route\r\nR1>" + QString(200, 'a').toUtf8() + "\r\n");
    EXPECT_EQ(frmsimultor.consolePrompt(), "R1>");
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimultorTest, CancelAndTheCloseBoxKeepTheLinesWrittenAndTheConsoleGoesOnFromThemWhenReopened)
{
    addToTest({21});
    openExam();
    simulator([](FrmSimultor& w) {
        enter(w, {"en"});
        // Typed, never entered: not written.
        console(w)->userType("conf");
        ASSERT_TRUE(w.cmdcancel->userClick());
    });
    EXPECT_EQ(resultFile(21), "R1>en\r\n");
    EXPECT_EQ(typed(21), 0);

    simulator([](FrmSimultor& w) {
        EXPECT_EQ(console(w)->Text(), "R1>en\r\nR1#");
        EXPECT_TRUE(caretAtEnd(w));
        EXPECT_EQ(w.consolePrompt(), "R1#");
        enter(w, {"conf t"});
        EXPECT_TRUE(w.userClose());
    });
    EXPECT_EQ(resultFile(21), "R1>en\r\nR1#conf t\r\n");
    EXPECT_EQ(typed(21), 0);
    // Enough lines that the console scrolls.
    QFile file(db.dir() + "/Simures/" + db.scalar("SELECT Simuresfilename FROM Simulator_Confpath WHERE Qid = 21").toString() + ".txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("R1>show run\r\n").repeated(20) + "R1>en\r\nR1#conf t\r\n");
    file.close();

    simulator([](FrmSimultor& w) {
        EXPECT_EQ(console(w)->Text(), QString("R1>show run\r\n").repeated(20) + "R1>en\r\nR1#conf t\r\n" + kConfigMode +
                                          "\r\nR1(config)#");
        // The prompt line is in view, below the lines that fill the console.
        EXPECT_TRUE(editor(w)->viewport()->rect().contains(editor(w)->cursorRect()));
        enter(w, {"host Edge"});
        ASSERT_TRUE(w.cmdsimuclose->userClick());
    });
    EXPECT_EQ(typed(21), 3);
    EXPECT_EQ(resultFiles(), 1);
    EXPECT_TRUE(prompts().isEmpty());

    // A file Save and Close made before anything was typed takes the lines typed later.
    newTest();
    addToTest({21});
    openExam();
    simulator([](FrmSimultor& w) { ASSERT_TRUE(w.cmdsimuclose->userClick()); });
    EXPECT_EQ(resultFile(21), "\r\n");
    simulator([](FrmSimultor& w) {
        EXPECT_EQ(console(w)->Text(), "R1>");
        enter(w, {"en"});
        ASSERT_TRUE(w.cmdsimuclose->userClick());
    });
    EXPECT_EQ(resultFile(21), "\r\nR1>en\r\n");
    EXPECT_EQ(typed(21), 1);
    EXPECT_EQ(resultFiles(), 1);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimultorTest, TheTimeOutChecksTheCommandsEnteredAsSaveAndCloseDoes)
{
    addToTest({21});
    gintExamMins = 1;
    openExam();
    for (int k = 0; k < 59; ++k)
        frmExam.tmrExamTime->fire();
    simulator([](FrmSimultor& w) {
        enter(w, {"en", "conf t", "hostname Edge"});
        console(w)->userType("end");
        frmExam.tmrExamTime->fire();
    });
    EXPECT_EQ(prompts(), QStringList{"Sorry! You have exceeded the given time. The exam will end now"});
    EXPECT_FALSE(frmsimultor.isLoaded());
    EXPECT_EQ(resultFile(21), "R1>en\r\nR1#conf t\r\nR1(config)#hostname Edge\r\n");
    EXPECT_EQ(typed(21), 3);
    ASSERT_TRUE(frmGrade.isLoaded());
    EXPECT_EQ(frmGrade.mintPerObt, 100);
}

TEST_F(SimultorTest, ShowAnsAndTheSavedViewKeepTheConsoleReadOnly)
{
    addToTest({21});
    openExam();
    showAns([](FrmSimultor& w) {
        EXPECT_TRUE(editor(w)->isReadOnly());
        console(w)->userType("en\r");
        EXPECT_EQ(console(w)->Text(), kModel);
        ASSERT_TRUE(w.cmdcancel->userClick());
    });
    EXPECT_EQ(resultFiles(), 0);
    unloadAllWindows();

    gblnSavedResRev = true;
    gintQId = 21;
    frmsimultor.Load();
    frmsimultor.Show();
    EXPECT_TRUE(editor(frmsimultor)->isReadOnly());
    console(frmsimultor)->userType("en\r");
    // The commands Show Ans marked, as the saved view lists them.
    EXPECT_EQ(console(frmsimultor)->Text(), kModel);
    EXPECT_EQ(resultFiles(), 0);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimultorTest, ACommandThatCannotBeWrittenIsReportedAndThePromptStays)
{
    gintQId = 21;
    // A result file at its bound.
    writeResultFile(21, "2150", QByteArray(RouterSim::kMaxResultFileBytes - 2, 'x') + "\r\n");
    frmsimultor.Load();
    frmsimultor.Show();
    enter(frmsimultor, {"en"});
    EXPECT_EQ(lastPrompt(), "The record of this question's commands is full: the command was not recorded.");
    // The command stays typed after the prompt: no line stands that the file does not hold.
    EXPECT_TRUE(console(frmsimultor)->Text().endsWith("xx\r\nR1>en"));
    EXPECT_EQ(resultFile(21).size(), RouterSim::kMaxResultFileBytes);
    ASSERT_TRUE(frmsimultor.cmdcancel->userClick());

    // A stored file that is a link: the error is reported, nothing is written through it.
    QFile::remove(db.dir() + "/Simures/2150.txt");
    QFile victim(db.dir() + "/victim.txt");
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("keep me\r\n");
    victim.close();
    ASSERT_TRUE(QFile::link(db.dir() + "/victim.txt", db.dir() + "/Simures/2150.txt"));
    frmsimultor.Load();
    frmsimultor.Show();
    EXPECT_TRUE(lastPrompt().contains("link")) << lastPrompt().toStdString();
    const int shown = (int)prompts().size();
    enter(frmsimultor, {"en"});
    EXPECT_EQ(prompts().size(), shown + 1);
    EXPECT_TRUE(lastPrompt().contains("link")) << lastPrompt().toStdString();
    EXPECT_EQ(console(frmsimultor)->Text(), "R1>en");
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "keep me\r\n");
    victim.close();
    ASSERT_TRUE(frmsimultor.cmdcancel->userClick());

    // A question without its Simulator_Confpath row keeps no record: said once per opening.
    db.exec("DELETE FROM Simulator_Confpath;");
    const int before = (int)prompts().size();
    frmsimultor.Load();
    frmsimultor.Show();
    enter(frmsimultor, {"en", "enable"});
    EXPECT_EQ(prompts().mid(before),
              QStringList{"This question has no record for the commands typed: they are not recorded and cannot be graded."});
    EXPECT_EQ(console(frmsimultor)->Text(), "R1>en\r\nR1>enable\r\nR1>");
}

TEST_F(SimultorTest, TheConsoleOpenedAgainShowsExactlyTheLinesItShowedWhenItClosed)
{
    addToTest({21});
    openExam();
    const QString standing = "R1>en\r\nR1#conf t\r\n" + kConfigMode + "\r\nR1(config)#";
    QString atClose;
    simulator([&](FrmSimultor& w) {
        // Bare Enters, blanks only, and a command typed with runs of blanks.
        enter(w, {"", "en", "", "   ", "conf   t ", ""});
        EXPECT_EQ(console(w)->Text(), standing);
        // A line past its bound is cut as it is typed: the candidate sees where it ends.
        console(w)->userType(QString(250, 'a'));
        EXPECT_EQ(console(w)->Text(), standing + QString(200, 'a'));
        console(w)->userType("\r");
        atClose = console(w)->Text();
        EXPECT_EQ(atClose, standing + QString(200, 'a') + "\r\nR1(config)#");
        ASSERT_TRUE(w.cmdsimuclose->userClick());
    });
    EXPECT_EQ(resultFile(21), "R1>en\r\nR1#conf t\r\nR1(config)#" + QByteArray(200, 'a') + "\r\n");
    simulator([&](FrmSimultor& w) {
        EXPECT_EQ(console(w)->Text(), atClose);
        enter(w, {"", "host   Edge"});
        atClose = console(w)->Text();
        EXPECT_TRUE(w.userClose());
    });
    simulator([&](FrmSimultor& w) {
        EXPECT_EQ(console(w)->Text(), atClose);
        ASSERT_TRUE(w.cmdcancel->userClick());
    });
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(SimultorTest, SaveAndCloseTakesOverNoFileThatNoRowNames)
{
    addToTest({21});
    openExam();
    // Files at every name the question's file could take, that no row names.
    for (int d = 0; d < 100; ++d) {
        QFile f(db.dir() + QStringLiteral("/Simures/21%1.txt").arg(d, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("R1>enable\r\nR1#configure terminal\r\n");
    }
    simulator([](FrmSimultor& w) { ASSERT_TRUE(w.cmdsimuclose->userClick()); });
    EXPECT_EQ(prompts(), QStringList{"File already exists give a diffrent name"});
    EXPECT_EQ(resultFile(21), "\r\n");
    EXPECT_EQ(typed(21), 0);
    simulator([](FrmSimultor& w) {
        EXPECT_EQ(console(w)->Text(), "R1>");
        ASSERT_TRUE(w.cmdcancel->userClick());
    });
    endExam();
    EXPECT_EQ(frmGrade.mintPerObt, 0);
    EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 21"), 1);
}

TEST_F(SimultorTest, AResultFileLargerThanAnyTheProgramWritesIsReportedAndTheWindowGoesOn)
{
    gintQId = 21;
    writeResultFile(21, "2150", "R1>enable\r\n" + QByteArray(RouterSim::kMaxResultFileBytes, 'x'));
    const QString says = "Run-time error '76':\r\n\r\n" + db.dir() +
                         "/Simures/2150.txt is larger than 64 KB, more than such a file ever holds; it was not read.";
    frmsimultor.Load();
    frmsimultor.Show();
    EXPECT_EQ(prompts(), QStringList{says});
    EXPECT_EQ(console(frmsimultor)->Text(), "R1>");
    ASSERT_TRUE(frmsimultor.cmdsimuclose->userClick());
    EXPECT_EQ(prompts(), (QStringList{says, says}));
    EXPECT_FALSE(frmsimultor.isLoaded());
    EXPECT_EQ(typed(21), 0);
}

TEST_F(SimultorTest, ANewTestRemovesTheResultFilesNoRowNamesAndNothingThroughALink)
{
    const QString folder = db.dir() + "/Simures/";
    const QString outside = db.dir() + "/outside.txt";
    auto write = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(outside, "R1>enable\r\n");
    writeResultFile(21, "2117", "R1>en\r\n");
    // Of the result files' name form, named by no row: plain files, a second name of a file
    // outside, a link and a folder; beside them files of other names.
    for (const char* name : {"2118.txt", "-2119.txt", "2120.txt"})
        write(folder + name, "R1>enable\r\n");
    ASSERT_EQ(::link(QFile::encodeName(outside).constData(), QFile::encodeName(folder + "2121.txt").constData()), 0);
    ASSERT_TRUE(QFile::link(outside, folder + "2122.txt"));
    ASSERT_TRUE(QDir(folder).mkdir("2123.txt"));
    for (const char* name : {"kept.txt", "21x.txt", "2124.tmp", "2125.txt.bak"})
        write(folder + name, "not a result file\r\n");

    addToTest({21});
    openExam();
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"2122.txt", "2123.txt", "2124.tmp", "2125.txt.bak", "21x.txt", "kept.txt"}));
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "R1>enable\r\n");
    EXPECT_TRUE(QFileInfo(folder + "2122.txt").isSymLink());
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL"), 0);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(" | ").toStdString();

    // The question's console starts empty.
    simulator([](FrmSimultor& w) {
        EXPECT_EQ(console(w)->Text(), "R1>");
        ASSERT_TRUE(w.cmdcancel->userClick());
    });
}

}  // namespace
