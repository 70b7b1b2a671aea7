// The exam window as a whole: its three loads, the reset of the bank's answer state at a new
// test, the countdown's start, the controls of each mode, the end of the exam with its hand-over
// to the grade window, the minimum size and the remembered window state; then moving through a
// test: the answers and bookmarks stored at every move, Next and Previous at the ends of the
// list, the three review passes and the read-only modes; then the countdown with its pause and
// its time-out over every window that can be open, and the commands that open those windows.
#include "exam/frmExam.h"
#include "exam/frmReview.h"
#include "exam/frmExhibit.h"
#include "exam/frmFlashCard.h"
#include "results/frmGrade.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/ModBase.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "shell/frmAbout.h"
#include "shell/frmLogin.h"
#include "shell/frmMode.h"
#include "shell/frmfeedback.h"
#include "support/Bank.h"
#include "support/Geometry.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QMainWindow>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace rt;

namespace {

using bank::Option;

// Tab, or Shift+Tab, pressed in a widget of the exam window: the widget the focus lands on.
QWidget* tabFrom(QWidget* from, bool back = false)
{
    frmExam.window()->activateWindow();
    QApplication::setActiveWindow(frmExam.window());
    from->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(from, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return from->window()->focusWidget();
}
QWidget* tabFrom(rt::Control* from, bool back = false) { return tabFrom(from->widget(), back); }

class ExamWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        prepareExamWindow();
        gstrExamName = QStringLiteral("Kestrune 410-525 Practice Tests");
    }

    void addQuestion(int qid, const QString& type, const QString& text, const QString& expln = QStringLiteral("'NA'"))
    {
        db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                               "VALUES (%1, '%2', '%3', 1, 'NA', %4);")
                    .arg(qid)
                    .arg(text, type, expln));
    }
    // A choice question whose options are offered in the order given.
    void addChoice(int qid, const QString& type, const QString& text, const std::vector<Option>& options)
    {
        bank::addChoice(db, qid, type, text, options);
    }
    void addToTest(const std::vector<int>& qids) { bank::addToTest(db, qids); }
    // A test of two single-choice questions and a multiple-choice one, first 7, then 3, then 5.
    void smallTest()
    {
        addChoice(7, "S", "Which protocol encrypts remote logins?",
                  {{71, "Telnet", false}, {72, "SSH", true}, {73, "HTTP", false}});
        addChoice(3, "S", "Which layer routes packets?", {{31, "Network", true}, {32, "Session", false}});
        addChoice(5, "M", "Which two are private ranges? (Choose two.)",
                  {{51, "10.0.0.0/8", true}, {52, "8.8.8.0/24", false}, {53, "192.168.0.0/16", true}});
        addToTest({7, 3, 5});
    }
    void open()
    {
        frmExam.Load();
        frmExam.Show();
    }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    void runPostedWork() { QCoreApplication::processEvents(); }
};

TEST_F(ExamWindowTest, ANewTestShowsItsFirstQuestionWithIdAndPosition)
{
    smallTest();
    open();

    EXPECT_EQ(frmExam.Caption(), "EXAM");
    EXPECT_EQ(frmExam.strQuestType, "S");
    EXPECT_EQ(gintQId, 7);
    EXPECT_EQ(frmExam.mintCurQuesInd, 1);
    EXPECT_EQ(frmExam.lblQId->Caption(), "7");
    EXPECT_EQ(frmExam.lblslno->Caption(), "1 of 3");
    EXPECT_EQ(frmExam.lblQuest(1)->Caption(), "Which protocol encrypts remote logins?");
    EXPECT_TRUE(frmExam.lblQuest(1)->isShowing());
    EXPECT_EQ(frmExam.intAnsLbls, 3);
    EXPECT_EQ(frmExam.intOptAnsId, (std::vector<int>{0, 71, 72, 73}));
    EXPECT_EQ(frmExam.lblExamName->Caption(), "Kestrune 410-525 Practice Tests");
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

// Tab walks the check boxes of a multiple-choice question in the order shown, and Shift+Tab walks
// back; the options of a single-choice question are one stop where their column stands, entered
// at the first option while none is chosen, and Tab goes on from them where it goes on from the
// check boxes. Also after the options of other questions were loaded and unloaded in between.
TEST_F(ExamWindowTest, TabWalksTheOptionsInTheOrderShown)
{
    smallTest();
    open();
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    ASSERT_EQ(gintQId, 5);
    const std::vector<Control*> boxes = {frmExam.chkAnswer(1), frmExam.chkAnswer(2), frmExam.chkAnswer(3)};
    for (std::size_t k = 0; k + 1 < boxes.size(); ++k) {
        EXPECT_EQ(tabFrom(boxes[k]), boxes[k + 1]->widget()) << "Tab from " << k + 1;
        EXPECT_EQ(tabFrom(boxes[k + 1], true), boxes[k]->widget()) << "Shift+Tab from " << k + 2;
    }
    QWidget* onward = tabFrom(boxes.back());
    EXPECT_NE(onward, frmExam.cmdEndExam->widget());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(frmExam.cmdPrev->userClick());
        ASSERT_TRUE(frmExam.cmdPrev->userClick());
        ASSERT_EQ(gintQId, 7);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(tabFrom(frmExam.optAnswer(k)), onward) << k;
            EXPECT_EQ(tabFrom(onward, true), frmExam.optAnswer(1)->widget()) << k;
        }
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        ASSERT_EQ(gintQId, 5);
        EXPECT_EQ(tabFrom(frmExam.chkAnswer(2)), frmExam.chkAnswer(3)->widget());
        EXPECT_EQ(tabFrom(frmExam.chkAnswer(3)), onward);
    }
}

// What a candidate sees of the choice column on screen, and how it stands: each control's text,
// place and size (in twips and on screen), shown or not, enabled, colours, text size and choice;
// which elements are loaded; the order the shown controls of the panel stack in; and the order
// the column's controls that take the focus have in the window's focus chain.
QString choiceColumn()
{
    QStringList out;
    std::map<QWidget*, QString> names;
    auto add = [&](const QString& name, Control* c, const QString& caption, int value) {
        names[c->widget()] = name;
        const QRect g = c->widget()->geometry();
        out << QStringLiteral("%1 '%2' %3,%4 %5x%6 px %7,%8 %9x%10 shown %11/%12 enabled %13 back %14 fore %15 font %16 %17 "
                              "value %18 widget '%19' name '%20'")
                   .arg(name, caption)
                   .arg(c->Left()).arg(c->Top()).arg(c->Width()).arg(c->Height())
                   .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                   .arg(c->Visible()).arg(c->widget()->isVisible()).arg(c->Enabled())
                   .arg(c->BackColor()).arg(c->ForeColor()).arg(c->FontName()).arg(c->FontSize())
                   .arg(value)
                   .arg(c->widget()->property("text").toString(), c->widget()->accessibleName());
    };
    auto loaded = [](const std::vector<int>& v) {
        QStringList l;
        for (int i : v)
            l << QString::number(i);
        return l.join(',');
    };
    out << QStringLiteral("loaded: questions %1 options %2 boxes %3 texts %4")
               .arg(loaded(frmExam.lblQuest.indexes()), loaded(frmExam.optAnswer.indexes()),
                    loaded(frmExam.chkAnswer.indexes()), loaded(frmExam.lblAnswers.indexes()));
    for (int i : frmExam.lblQuest.indexes())
        if (i >= 1)
            add(QStringLiteral("question %1").arg(i), frmExam.lblQuest(i), frmExam.lblQuest(i)->Caption(), 0);
    for (int i : frmExam.optAnswer.indexes())
        if (i >= 1)
            add(QStringLiteral("option %1").arg(i), frmExam.optAnswer(i), frmExam.optAnswer(i)->Caption(),
                frmExam.optAnswer(i)->Value());
    for (int i : frmExam.chkAnswer.indexes())
        if (i >= 1)
            add(QStringLiteral("box %1").arg(i), frmExam.chkAnswer(i), frmExam.chkAnswer(i)->Caption(),
                frmExam.chkAnswer(i)->Value());
    for (int i : frmExam.lblAnswers.indexes())
        if (i >= 1)
            add(QStringLiteral("text %1").arg(i), frmExam.lblAnswers(i), frmExam.lblAnswers(i)->Caption(), 0);
    QStringList stack;
    for (QObject* o : frmExam.fraQuestion->widget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->isVisible())
            stack << (names.count(w) ? names[w] : w->objectName());
    }
    out << QStringLiteral("stacking: ") + stack.join(QStringLiteral(", "));
    QStringList chain;
    QWidget* start = frmExam.window();
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain())
        if (names.count(w) && w->focusPolicy() != Qt::NoFocus)
            chain << names[w];
    out << QStringLiteral("focus chain: ") + chain.join(QStringLiteral(", "));
    return out.join('\n');
}

// A choice question looks and stands the same whichever question was on screen before it, by
// Next or by Previous: after a question of another type (whose display loads the column anew),
// after a question of the same kind with more or fewer options, one answered, one whose answer
// Show Ans put on screen, and one of the other choice kind. Also in the read-only replay of a
// saved result, where options are disabled and coloured.
TEST_F(ExamWindowTest, AChoiceQuestionLooksTheSameWhicheverQuestionCameBefore)
{
    addChoice(30, "S", "Which protocol resolves names to addresses on a local network segment?",
              {{301, "DNS", true},
               {302, "ARP, which maps a known network address to the hardware address of the interface that "
                      "holds it on the local segment, and keeps what it learns for a while",
                false},
               {303, "NTP", false}});
    addChoice(31, "M", "Which two are link-state protocols? (Choose two.)", {{311, "OSPF", true}, {312, "IS-IS", true}});
    addQuestion(40, "SIM", "Configure R1");
    addChoice(41, "S", "Which port does SSH use?",
              {{411, "21", false}, {412, "22", true}, {413, "23", false}, {414, "A port chosen by the server", false}});
    addChoice(42, "S", "Which layer routes packets?", {{421, "Network", true}, {422, "Session", false}});
    addChoice(43, "M", "Which two are private ranges? (Choose two.)",
              {{431, "10.0.0.0/8", true}, {432, "8.8.8.0/24", false}, {433, "192.168.0.0/16", true}});
    addChoice(44, "S", "Which one is a routed protocol?", {{441, "IPv4", true}});
    struct Before {
        int qid;
        const char* how;
        int choose;     // the option chosen on it, 0 none
        bool showAns;   // Show Ans pressed on it before leaving
    };
    const std::vector<Before> befores = {{41, "more options, answered", 4, false}, {41, "more options, Show Ans", 0, true},
                                         {42, "fewer options, answered", 2, false}, {43, "the other choice kind", 1, true},
                                         {44, "one option, Show Ans", 0, true},       {30, "itself", 1, false},
                                         {31, "itself", 2, false}};
    for (bool savedResult : {false, true}) {
        for (int target : {30, 31}) {
            SCOPED_TRACE(QStringLiteral("question %1, saved result %2").arg(target).arg(savedResult).toStdString());
            auto startTest = [&](const std::vector<int>& qids) {
                unloadAllWindows();
                db.exec(QStringLiteral("DELETE FROM QuestIds; DELETE FROM AnsSelected;"));
                addToTest(qids);
                if (savedResult)
                    db.exec(QStringLiteral("INSERT INTO AnsSelected VALUES (30, 302); INSERT INTO AnsSelected VALUES (31, 311);"));
                gblnSavedResRev = savedResult;
                open();
            };
            auto leave = [&](const Before& b) {
                if (b.choose && frmExam.lblAnswers.exists(b.choose) && !savedResult) {
                    ASSERT_TRUE(frmExam.lblAnswers(b.choose)->userClick());
                }
                if (b.showAns && frmExam.cmdShowAns->isShowing() && frmExam.cmdShowAns->Enabled()) {
                    ASSERT_TRUE(frmExam.cmdShowAns->userClick());
                }
            };
            // After a question of another type: the column is loaded anew.
            startTest({40, target});
            ASSERT_TRUE(frmExam.cmdnext->userClick());
            QCoreApplication::processEvents();
            ASSERT_EQ(gintQId, target);
            const QString fresh = choiceColumn();
            for (const Before& b : befores) {
                if (b.qid == target)
                    continue;
                SCOPED_TRACE(b.how);
                SCOPED_TRACE(b.qid);
                startTest({b.qid, target});
                leave(b);
                ASSERT_TRUE(frmExam.cmdnext->userClick());
                QCoreApplication::processEvents();
                ASSERT_EQ(gintQId, target);
                EXPECT_EQ(choiceColumn().toStdString(), fresh.toStdString()) << "by Next";
                // By Previous, back from the other question.
                startTest({target, b.qid});
                ASSERT_TRUE(frmExam.cmdnext->userClick());
                leave(b);
                ASSERT_TRUE(frmExam.cmdPrev->userClick());
                QCoreApplication::processEvents();
                ASSERT_EQ(gintQId, target);
                EXPECT_EQ(choiceColumn().toStdString(), fresh.toStdString()) << "by Previous";
            }
        }
    }
    gblnSavedResRev = false;
    EXPECT_TRUE(prompts().isEmpty());
}

// An option that has the focus when Next is pressed goes with its question as every option does
// when it is unloaded: the focus does not stay on the control that takes its place.
TEST_F(ExamWindowTest, TheFocusDoesNotStayOnAnOptionOfTheQuestionLeft)
{
    addChoice(30, "S", "Which port does SSH use?", {{301, "21", false}, {302, "22", true}, {303, "23", false}});
    addChoice(31, "S", "Which layer routes packets?", {{311, "Network", true}, {312, "Session", false}, {313, "Link", false}});
    db.exec(QStringLiteral("DELETE FROM QuestIds;"));
    addToTest({30, 31});
    open();
    frmExam.window()->activateWindow();
    QApplication::setActiveWindow(frmExam.window());
    frmExam.optAnswer(2)->SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), frmExam.optAnswer(2)->widget());
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    ASSERT_EQ(gintQId, 31);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NE(QApplication::focusWidget(), frmExam.optAnswer(i)->widget()) << i;
        EXPECT_FALSE(frmExam.optAnswer(i)->hasFocus()) << i;
        EXPECT_FALSE(frmExam.optAnswer(i)->Value()) << i;
        EXPECT_EQ(frmExam.lblAnswers(i)->Caption(), QStringList({"Network", "Session", "Link"})[i - 1]);
    }
}

// The display of a question leaves no transaction open behind it, whatever the question's type,
// so that the next statement of any window is a unit of its own again; also when the question
// is missing from the bank.
TEST_F(ExamWindowTest, ShowingAQuestionLeavesNoTransactionOpen)
{
    smallTest();
    addQuestion(40, "SIM", "Configure R1");
    addQuestion(41, "D", "Match each port to its protocol");
    db.exec(QStringLiteral("DELETE FROM QuestIds;"));
    addToTest({7, 40, 5, 41, 3, 99});
    open();
    EXPECT_FALSE(gconODBC->inTransaction());
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        EXPECT_FALSE(gconODBC->inTransaction());
    }
    ASSERT_EQ(gintQId, 99);
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(frmExam.cmdPrev->userClick());
        EXPECT_FALSE(gconODBC->inTransaction());
    }
    EXPECT_EQ(gintQId, 7);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ExamWindowTest, ANewTestResetsTheAnswerStateOfItsQuestions)
{
    smallTest();
    // Answer state left over from an earlier test on this test's questions (7, 3 and 5), and
    // on question 901, which is not in this test.
    db.exec(QStringLiteral(
        "INSERT INTO AnsSelected VALUES (900, 9001);"
        "INSERT INTO AnsSelected VALUES (7, 72);"
        "INSERT INTO DragNDrop (\"Index\", QId, Question, Answer, AnsSel, AnsRand) VALUES (1, 7, 'a', 'b', 4, 3);"
        "INSERT INTO DragNDrop (\"Index\", QId, Question, Answer, AnsSel, AnsRand) VALUES (2, 901, 'a', 'b', 4, 3);"
        "INSERT INTO Simulator_commands (\"Index\", QId, Command, CmdTyped) VALUES (1, 3, 'show run', 1);"
        "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsRnd, AnsSel) VALUES (5, 1, 'x', 2, 2);"
        "INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsRnd, AnsSel) VALUES (7, 1, 'y', 3, 1);"
        "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsSel) VALUES (3, 1, 'ospf', 'rip');"
        "INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, AnsSel) VALUES (5, 1, '24', '');"
        "INSERT INTO HsIconCoord (CtlName, QID, AnsCor) VALUES ('Pichsicon', 907, 1);"
        "INSERT INTO TvwAnsSelected VALUES (908, 2, 3);"
        "INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, AnsSel) VALUES (7, 1, 2, 2);"
        "INSERT INTO Testlet_ScsubQus (SubQid, Qid, score) VALUES (1, 3, 1);"
        "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, AnsSel) VALUES (5, 1, 3, 3);"
        "INSERT INTO Simlet_SubQus (Qid, SubQid, Score) VALUES (7, 1, 1);"));
    open();

    // The lists of answers given are emptied whole.
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM HsIconCoord"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM TvwAnsSelected"), 0);
    // The answer columns of the test's questions are back to unanswered.
    EXPECT_EQ(count("SELECT AnsSel + AnsRand FROM DragNDrop WHERE QId = 7"), 0);
    EXPECT_EQ(count("SELECT CmdTyped FROM Simulator_commands"), 0);
    EXPECT_EQ(count("SELECT AnsSel + AnsRnd FROM dragdroptype"), 0);
    EXPECT_EQ(count("SELECT AnsSel + AnsRnd FROM DragDropType1"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM FillNBlankType1 WHERE AnsSel IS NULL"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM FillNBlankType2 WHERE AnsSel IS NULL"), 1);
    EXPECT_EQ(count("SELECT AnsSel FROM Testlet_ScAns"), 0);
    EXPECT_EQ(count("SELECT score FROM Testlet_ScsubQus"), 0);
    EXPECT_EQ(count("SELECT AnsSel FROM Simlet_Ans"), 0);
    EXPECT_EQ(count("SELECT Score FROM Simlet_SubQus"), 0);
    // A question outside the test keeps its columns until a test asks it.
    EXPECT_EQ(count("SELECT AnsSel + AnsRand FROM DragNDrop WHERE QId = 901"), 7);
    // The content itself stays.
    EXPECT_EQ(count("SELECT count(*) FROM dragdroptype WHERE Answer = 'x'"), 1);
}

TEST_F(ExamWindowTest, ANewTestDeletesOnlyTheResultFilesItNamesAndEmptiesTheTranscript)
{
    smallTest();
    const QString simures = db.dir() + "/Simures/";
    auto write = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(simures + "R1-config.txt", "typed");
    write(simures + "kept.txt", "not named");
    write(db.dir() + "/outside.txt", "outside the folder");
    write(db.dir() + "/SimCmds.txt", "Router>enable\r\n");
    db.exec(QStringLiteral("INSERT INTO Simulator_Confpath (Qid, Simuresfilename) VALUES (94, 'R1-config');"
                           "INSERT INTO Simulator_Confpath (Qid, Simuresfilename) VALUES (95, 'never-written');"
                           "INSERT INTO Simulator_Confpath (Qid, Simuresfilename) VALUES (96, '../outside');"
                           "INSERT INTO Simulator_Confpath (Qid, Simuresfilename) VALUES (97, NULL);"));
    open();

    EXPECT_FALSE(QFile::exists(simures + "R1-config.txt"));
    EXPECT_TRUE(QFile::exists(simures + "kept.txt"));
    EXPECT_TRUE(QFile::exists(db.dir() + "/outside.txt"));
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_Confpath"), 4);
    QFile transcript(db.dir() + "/SimCmds.txt");
    ASSERT_TRUE(transcript.exists());
    EXPECT_EQ(transcript.size(), 0);
    EXPECT_TRUE(frmExam.isLoaded());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ExamWindowTest, ANewTestEmptiesNoFileThatTheTranscriptLinksTo)
{
    smallTest();
    {
        QFile victim(db.dir() + "/victim.txt");
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("keep me\r\n");
    }
    ASSERT_TRUE(QFile::link(db.dir() + "/victim.txt", db.dir() + "/SimCmds.txt"));
    open();

    QFile victim(db.dir() + "/victim.txt");
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), QByteArray("keep me\r\n"));
    EXPECT_TRUE(QFileInfo(db.dir() + "/SimCmds.txt").isSymLink());
    EXPECT_TRUE(frmExam.isLoaded());
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(lastPrompt().contains("SimCmds.txt") && lastPrompt().contains("link")) << lastPrompt().toStdString();
}

TEST_F(ExamWindowTest, ANewTestRemovesNoResultFileThroughALinkAndSaysWhatItLeft)
{
    smallTest();
    auto write = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    auto content = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(gone)");
    };
    const QString simures = db.dir() + "/Simures";
    const QString outside = db.dir() + "/outside";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* named;         // what the message names
        QStringList removed;       // result files that go all the same
    };
    const Case cases[] = {
        {"the result folder is a link to a folder outside",
         [&] {
             ASSERT_TRUE(QDir(simures).removeRecursively());
             ASSERT_TRUE(QFile::link(outside, simures));
         },
         "/Simures", {}},
        {"a result file's name is a link to a file outside",
         [&] { ASSERT_TRUE(QFile::link(outside + "/R1-config.txt", simures + "/R1-config.txt")); }, "/Simures/R1-config.txt",
         {"plain"}},
        {"a folder stands at a result file's name",
         [&] { ASSERT_TRUE(QDir(simures).mkdir("R1-config.txt")); }, "/Simures/R1-config.txt", {"plain"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(simures).removeRecursively() || !QFileInfo::exists(simures));
        QFile::remove(simures);
        ASSERT_TRUE(QDir().mkpath(simures));
        ASSERT_TRUE(QDir().mkpath(outside));
        write(outside + "/R1-config.txt", "R1>enable\r\n");
        c.make();
        write(simures + "/plain.txt", "R2>enable\r\n");
        db.exec(QStringLiteral("DELETE FROM Simulator_Confpath;"
                               "INSERT INTO Simulator_Confpath (Qid, Simuresfilename) VALUES (94, 'R1-config');"
                               "INSERT INTO Simulator_Confpath (Qid, Simuresfilename) VALUES (95, 'plain');"));
        msgboxscript::clearShown();
        open();

        // Nothing outside the program folder is touched, and nothing was removed through the link.
        EXPECT_EQ(content(outside + "/R1-config.txt"), QByteArray("R1>enable\r\n"));
        for (const QString& name : {QStringLiteral("plain")})
            EXPECT_EQ(QFileInfo::exists(simures + "/" + name + ".txt"), !c.removed.contains(name)) << name.toStdString();
        // One message names what was left, and the test goes on.
        ASSERT_EQ(prompts().size(), 1) << prompts().join(" | ").toStdString();
        EXPECT_TRUE(lastPrompt().contains(db.dir() + c.named)) << lastPrompt().toStdString();
        EXPECT_TRUE(frmExam.isLoaded());
        EXPECT_TRUE(frmExam.tmrExamTime->Enabled());
        EXPECT_FALSE(frmExam.lblQId->Caption().isEmpty());
        EXPECT_EQ(count("SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL"), 0);
        unloadAllWindows();
        QFile::remove(simures);
        QDir(simures).removeRecursively();
        QDir(outside).removeRecursively();
    }
}

TEST_F(ExamWindowTest, TheCountdownStartsOneSecondBelowTheLimit)
{
    smallTest();
    struct Case {
        int minutes;
        const char* shown;
    };
    for (const Case c : {Case{180, "02:59:59"}, Case{60, "00:59:59"}, Case{61, "01:00:59"}, Case{1, "00:00:59"}}) {
        SCOPED_TRACE(c.minutes);
        gintExamMins = c.minutes;
        open();
        EXPECT_EQ(frmExam.lblTime->Caption(), c.shown);
        EXPECT_TRUE(frmExam.lblTime->isShowing());
        EXPECT_TRUE(frmExam.tmrExamTime->Enabled());
        unloadAllWindows();
    }
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ExamWindowTest, NoTimeAtAllSaysTimeUpAndAsksToEndTheExam)
{
    smallTest();
    gintExamMins = 0;
    msgboxscript::answer(vbOK);
    msgboxscript::answer(vbNo);
    open();

    ASSERT_FALSE(msgboxscript::shown().empty());
    const ShownMessage& timeUp = msgboxscript::shown().front();
    EXPECT_EQ(timeUp.prompt, "TIME UP");
    EXPECT_EQ(timeUp.title, "Exam Time");
    EXPECT_EQ(timeUp.icon, (int)vbInformation);
    EXPECT_EQ(timeUp.buttons, (int)vbOKOnly);
    EXPECT_TRUE(frmLogin.isLoaded());
    EXPECT_TRUE(frmLogin.Visible());

    runPostedWork();
    ASSERT_EQ(prompts(), (QStringList{"TIME UP", "Do you want to end the exam"}));
    // No: the test stays on screen with its clock stopped at nothing left.
    EXPECT_TRUE(frmExam.isLoaded());
    EXPECT_FALSE(frmExam.tmrExamTime->Enabled());
    EXPECT_EQ(frmExam.lblTime->Caption(), "00:00:00");
    EXPECT_FALSE(frmGrade.isLoaded());

    // Yes ends it like any other test.
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdEndExam->userClick());
    EXPECT_FALSE(frmExam.isLoaded());
    EXPECT_TRUE(frmGrade.isLoaded());
    EXPECT_EQ(prompts().size(), 3);
}

TEST_F(ExamWindowTest, EachModeShowsItsOwnButtonsAndBookmarkBox)
{
    // A Learn Mode question with an explanation, so that Flash Card has something to show.
    addQuestion(1, "S", "Which port does SSH use?", "'Port 22.'");
    addToTest({1});
    struct Case {
        bool examMode;
        bool showAns, learnBox, examBox, pause, flash;
    };
    for (const Case c : {Case{false, true, true, false, true, true}, Case{true, false, false, true, false, false}}) {
        SCOPED_TRACE(c.examMode ? "Exam Mode" : "Learn Mode");
        gblnExamMode = c.examMode;
        open();
        EXPECT_EQ(frmExam.cmdShowAns->isShowing(), c.showAns);
        EXPECT_EQ(frmExam.chkBookMark->isShowing(), c.learnBox);
        EXPECT_EQ(frmExam.BookMark->isShowing(), c.examBox);
        EXPECT_EQ(frmExam.cmdPauseTim->isShowing(), c.pause);
        EXPECT_EQ(frmExam.cmdFlash->isShowing(), c.flash);
        EXPECT_TRUE(frmExam.cmdReset->isShowing());
        EXPECT_TRUE(frmExam.cmdEndExam->isShowing());
        EXPECT_EQ(frmExam.cmdEndExam->Caption(), "End E&xam");
        // No colour legend outside the read-only modes.
        EXPECT_FALSE(frmExam.lblgreen->isShowing());
        EXPECT_FALSE(frmExam.lblincorans->isShowing());
        // Offered only for the types answered in windows of their own.
        EXPECT_FALSE(frmExam.cmdSimulator->isShowing());
        EXPECT_FALSE(frmExam.cmdDND->isShowing());
        EXPECT_FALSE(frmExam.cmdDND->Enabled());
        unloadAllWindows();
    }
}

TEST_F(ExamWindowTest, ANewTestStartsWithoutAReviewPass)
{
    smallTest();
    gblnRevBookmark = true;
    gblnRevUnans = true;
    gblnRevIncorrect = true;
    open();
    EXPECT_FALSE(gblnRevBookmark);
    EXPECT_FALSE(gblnRevUnans);
    EXPECT_FALSE(gblnRevIncorrect);
}

TEST_F(ExamWindowTest, PreviousStartsDisabledAndReviewFollowsTheConfiguration)
{
    smallTest();
    struct Case {
        int previous, review;
    };
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(QStringLiteral("Previous %1 Review %2").arg(c.previous).arg(c.review).toStdString());
        db.exec(QStringLiteral("UPDATE AdminConfig SET Previous = %1, Review = %2;").arg(c.previous).arg(c.review));
        open();
        EXPECT_FALSE(frmExam.cmdPrev->Enabled());
        EXPECT_TRUE(frmExam.cmdnext->Enabled());
        EXPECT_EQ(frmExam.cmdReview->Enabled(), c.review == 1);
        unloadAllWindows();
    }
}

// The read-only set-up both graded modes share.
void expectReadOnly()
{
    EXPECT_FALSE(frmExam.cmdReview->Enabled());
    EXPECT_FALSE(frmExam.cmdShowAns->Enabled());
    EXPECT_FALSE(frmExam.lblTime->Visible());
    EXPECT_FALSE(frmExam.cmdPauseTim->Visible());
    EXPECT_EQ(frmExam.cmdFlash->Caption(), "&Explanation");
    EXPECT_FALSE(frmExam.cmdFlash->Visible());
    EXPECT_FALSE(frmExam.chkBookMark->Visible());
    EXPECT_FALSE(frmExam.BookMark->Visible());
    EXPECT_EQ(frmExam.cmdEndExam->Caption(), "&Close");
    EXPECT_FALSE(frmExam.tmrExamTime->Enabled());
    EXPECT_FALSE(frmExam.cmdReset->Visible());
    EXPECT_TRUE(frmExam.cmdnext->Enabled());
}

TEST_F(ExamWindowTest, ASavedResultIsReplayedReadOnlyFromItsFirstQuestion)
{
    smallTest();
    gintQuestCount = 100;  // whatever the last test held
    db.exec(QStringLiteral("INSERT INTO AnsSelected VALUES (7, 71);"));
    gblnSavedResRev = true;
    open();

    EXPECT_EQ(gintQuestCount, 3);
    EXPECT_EQ(frmExam.lblQId->Caption(), "7");
    EXPECT_EQ(frmExam.lblslno->Caption(), "1 of 3");
    expectReadOnly();
    // The candidate's wrong choice red, the correct option green and selected, nothing enabled.
    EXPECT_EQ(frmExam.lblAnswers(1)->BackColor(), 0xC0C0FFu);
    EXPECT_EQ(frmExam.lblAnswers(2)->BackColor(), 0xC0FFC0u);
    EXPECT_TRUE(frmExam.optAnswer(2)->Value());
    EXPECT_FALSE(frmExam.optAnswer(1)->Value());
    EXPECT_FALSE(frmExam.optAnswer(1)->Enabled());
    EXPECT_FALSE(frmExam.lblQuest(1)->Enabled());
    EXPECT_TRUE(frmExam.lblgreen->isShowing());
    EXPECT_TRUE(frmExam.lblred->isShowing());
    EXPECT_EQ(frmExam.lblcorans->Caption(), "Correct Answer");
    EXPECT_EQ(frmExam.lblincorans->Caption(), "Incorrect Answer");
    // Nothing of the stored test was reset.
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 1);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ExamWindowTest, TheReviewAfterGradingOpensReadOnlyWithoutAQuestion)
{
    smallTest();
    db.exec(QStringLiteral("INSERT INTO AnsSelected VALUES (7, 71);"));
    gblnRevAfterGrade = true;
    open();

    EXPECT_EQ(frmExam.strQuestType, "UA");
    EXPECT_EQ(frmExam.lblQId->Caption(), "QId");
    EXPECT_FALSE(frmExam.fraQuestion->Visible());
    expectReadOnly();
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 1);
}

TEST_F(ExamWindowTest, TheCloseBoxAnsweredNoKeepsTheTestRunning)
{
    smallTest();
    open();
    msgboxscript::answer(vbNo);
    EXPECT_FALSE(frmExam.userClose());

    const ShownMessage& asked = lastMessage();
    EXPECT_EQ(asked.prompt, "Do you want to end the exam");
    EXPECT_EQ(asked.title, "End Exam");
    EXPECT_EQ(asked.buttons, (int)vbYesNo);
    EXPECT_EQ(asked.icon, 0);
    EXPECT_TRUE(frmExam.isLoaded());
    EXPECT_TRUE(frmExam.Visible());
    EXPECT_TRUE(frmExam.tmrExamTime->Enabled());
    EXPECT_FALSE(frmGrade.isLoaded());
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
}

TEST_F(ExamWindowTest, EndingTheExamSavesTheQuestionOnScreenAndHandsOverToGrading)
{
    smallTest();
    db.exec(QStringLiteral("INSERT INTO BookMarkExam VALUES (3);"
                           "INSERT INTO BookMark (QId, Deleted) VALUES (5, 0);"
                           "INSERT INTO BookMark (QId, Deleted) VALUES (11, 1);"));
    gblnExamMode = true;
    struct Case {
        const char* how;
        std::function<bool()> end;
    };
    for (const Case& c : {Case{"close box", [] { return frmExam.userClose(); }},
                          Case{"End Exam", [] { return frmExam.cmdEndExam->userClick(); }}}) {
        SCOPED_TRACE(c.how);
        db.exec(QStringLiteral("DELETE FROM AnsSelected; UPDATE QuestIds SET Attempted = 0, Incorrect = 0;"));
        gblnRevBookmark = true;
        open();
        frmExam.setWindowState(vbMaximized);
        ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());   // SSH, the right answer
        ASSERT_TRUE(frmExam.BookMark->userClick());        // bookmarked in this exam
        msgboxscript::answer(vbYes);
        c.end();

        EXPECT_EQ(lastPrompt(), "Do you want to end the exam");
        EXPECT_FALSE(frmExam.isLoaded());
        ASSERT_TRUE(frmGrade.isLoaded());
        EXPECT_TRUE(frmGrade.Visible());
        EXPECT_EQ(frmGrade.WindowState(), (int)vbMaximized);
        EXPECT_EQ(count("SELECT count(*) FROM AnsSelected WHERE QId = 7 AND Answer = 72"), 1);
        EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 1);
        EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 7"), 1);
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 7"), 0);
        // The exam's bookmarks, this question's included, go with the exam; lasting ones stay.
        EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM BookMark"), 1);
        EXPECT_EQ(count("SELECT QId FROM BookMark"), 5);
        EXPECT_FALSE(gblnRevBookmark);
        unloadAllWindows();
    }
}

TEST_F(ExamWindowTest, ClosingAGradedTestAsksNothingAndSavesNothing)
{
    smallTest();
    for (bool savedResult : {true, false}) {
        SCOPED_TRACE(savedResult ? "saved result" : "review after grading");
        gblnSavedResRev = savedResult;
        gblnRevAfterGrade = !savedResult;
        gblnRevIncorrect = true;
        open();
        frmExam.setWindowState(vbMaximized);
        EXPECT_TRUE(frmExam.userClose());

        EXPECT_TRUE(prompts().isEmpty());
        EXPECT_FALSE(frmExam.isLoaded());
        EXPECT_FALSE(gblnRevAfterGrade);
        EXPECT_FALSE(gblnRevIncorrect);
        ASSERT_TRUE(frmGrade.isLoaded());
        EXPECT_EQ(frmGrade.WindowState(), (int)vbMaximized);
        EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
        unloadAllWindows();
    }
}

TEST_F(ExamWindowTest, TheWindowKeepsItsMinimumSizeAndRemembersItsLastState)
{
    // A screen that holds the window at the sizes below (no window outgrows its screen).
    Screen::setMetrics(15, 15, 1024, 768);
    smallTest();
    open();
    frmExam.setWidth(9000);
    frmExam.setHeight(6000);
    EXPECT_EQ(frmExam.Width(), 12255);
    EXPECT_EQ(frmExam.Height(), 8760);
    frmExam.Move(0, 0, 14010, 9510);
    EXPECT_EQ(frmExam.Width(), 14010);
    EXPECT_EQ(frmExam.Height(), 9510);

    frmExam.setWindowState(vbMaximized);
    EXPECT_EQ(gstrWinState, "2");
    frmExam.setWindowState(vbMinimized);
    EXPECT_EQ(gstrWinState, "2");
    frmExam.setWindowState(vbNormal);
    EXPECT_EQ(gstrWinState, "0");
    frmExam.setWindowState(vbMinimized);
    EXPECT_EQ(gstrWinState, "0");
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ExamWindowTest, EveryLoadIsScaledToTheScreenAlike)
{
    Screen::setMetrics(15, 15, 1024, 768);
    smallTest();
    std::vector<double> widths, tops;
    for (int load = 0; load < 2; ++load) {
        frmExam.Load();
        EXPECT_EQ(gintScreenPixels[0], 1024);
        EXPECT_EQ(gintScreenPixels[1], 768);
        EXPECT_EQ(gintTwipsPerPixelX, 15);
        EXPECT_TRUE(gblnScaleFlags[0]);
        EXPECT_FALSE(gblnScaleFlags[1]);
        EXPECT_EQ(frmExam.Top(), 0);
        widths.push_back(frmExam.fraQuestion->Width());
        tops.push_back(frmExam.Frame1->Top());
        msgboxscript::answer(vbYes);
        frmExam.cmdEndExam_Click();
        ASSERT_FALSE(frmExam.isLoaded());
        unloadAllWindows();
    }
    EXPECT_NEAR(widths[0], 11880 * 1.28, 1);
    EXPECT_EQ(widths[0], widths[1]);
    EXPECT_NEAR(tops[0], 6945 * 1.28, 1);
    EXPECT_EQ(tops[0], tops[1]);
}

// Scaled to the screen when it loads, the window fits the screen: its frame, title bar and
// close box are all on it.
TEST_F(ExamWindowTest, TheScaledWindowFitsTheScreen)
{
    smallTest();
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(screen.width());
        Screen::setMetrics(15, 15, screen.width(), screen.height());
        frmExam.Load();
        EXPECT_GE(frmExam.Left(), 0);
        EXPECT_GE(frmExam.Top(), 0);
        EXPECT_LE(frmExam.Left() + frmExam.Width(), Screen::Width());
        EXPECT_LE(frmExam.Top() + frmExam.Height(), Screen::Height());
        EXPECT_GT(frmExam.ScaleWidth(), 0.95 * Screen::Width());
        unloadAllWindows();
    }
}

// Each question type has its own panel in the question area, with its bar inside it; the simlet
// puts its instructions at the left, its simulation panel at the right and its sub-questions
// below. Read at the design scale (an 800 x 600 screen), in twips of their containers.
TEST_F(ExamWindowTest, EachTypePanelAndItsBarStandWhereTheyAreDesigned)
{
    smallTest();
    frmExam.Load();
    ASSERT_NO_FATAL_FAILURE(expectPlaced({
        {frmExam.FramDragTyp.peek(), 0, 2040, 11880, 2175},
        {frmExam.VScdragdrop.peek(), 11595, 0, 285, 2175},
        {frmExam.Fraselectans.peek(), 0, 4320, 11880, 2655},
        {frmExam.lblnote1.peek(), 1095, 1800, 8205, 255},
        {frmExam.lblnote2.peek(), 1080, 2280, 8205, 255},
        {frmExam.FraDragType1qus.peek(), 240, 2160, 11415, 3120},
        {frmExam.VscDragType1.peek(), 11160, 0, 255, 3120},
        {frmExam.FraDragType1Ans.peek(), 120, 5280, 11295, 1575},
        {frmExam.FrafillType1.peek(), 360, 2280, 11175, 4635},
        {frmExam.VScFillType1.peek(), 10920, 0, 255, 4635},
        {frmExam.FraFillType2.peek(), 120, 2160, 11295, 4815},
        {frmExam.VScFillType2.peek(), 11040, 0, 255, 4695},
        {frmExam.FraHSType.peek(), 120, 2160, 11295, 4815},
        {frmExam.VSchotspot.peek(), 11040, 0, 255, 4815},
        {frmExam.FraTreeviewType.peek(), 0, 2040, 11175, 4935},
        {frmExam.VSctreeview.peek(), 10920, 0, 255, 4935},
        {frmExam.frascnario.peek(), 240, 2160, 11295, 2775},
        {frmExam.VScTestletQus.peek(), 11040, 120, 255, 2640},
        {frmExam.HScTestletQus.peek(), 0, 2505, 11040, 255},
        {frmExam.fratestletqus.peek(), 120, 4920, 11295, 1815},
        {frmExam.VSctestletsubqus.peek(), 11040, 120, 255, 1695},
        {frmExam.framsiminst.peek(), 120, 2040, 4215, 2775},
        {frmExam.VScsiminst.peek(), 4080, 120, 135, 2655},
        {frmExam.Framsimactx.peek(), 4440, 2160, 7095, 2895},
        {frmExam.Command1.peek(), 5760, 2400, 1215, 375},
        {frmExam.framsimletqus.peek(), 120, 4950, 11295, 1935},
        {frmExam.VScsimletqus.peek(), 11040, 120, 255, 1815},
    }));
    EXPECT_EQ(frmExam.Command1->Caption(), "Ex&hibit");
    // The drop targets of a picture wait in two columns of six until a question places them.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        Label* target = frmExam.lblsetans(i);
        EXPECT_DOUBLE_EQ(target->Left(), i < 6 ? 120 : 840);
        EXPECT_DOUBLE_EQ(target->Top(), 240 + 360 * (i % 6));
        EXPECT_DOUBLE_EQ(target->Width(), 585);
        EXPECT_DOUBLE_EQ(target->Height(), 270);
    }
}

// Where a control stands in the window's inner area: in twips as the layout places it, and in
// pixels as it is drawn.
QRectF placedRect(const Control* c)
{
    double left = c->Left(), top = c->Top();
    for (const Control* in = c->Container(); in; in = in->Container()) {
        left += in->Left();
        top += in->Top();
    }
    return QRectF(left, top, c->Width(), c->Height());
}

QRectF drawnRect(const Control* c)
{
    const QWidget* w = c->widget();
    return QRectF(QPointF(w->mapTo(frmExam.clientArea(), QPoint(0, 0))), QSizeF(w->size()));
}

std::string rectText(const QRectF& r)
{
    return QStringLiteral("%1,%2 to %3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).toStdString();
}

// Twips scaled in single precision may miss a shared edge by a fraction of a twip.
constexpr double kTwipsSlack = 0.01;

bool liesInside(const QRectF& inner, const QRectF& outer, double slack)
{
    return inner.left() >= outer.left() - slack && inner.top() >= outer.top() - slack &&
           inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

bool overlap(const QRectF& a, const QRectF& b, double slack)
{
    return a.left() < b.right() - slack && b.left() < a.right() - slack && a.top() < b.bottom() - slack &&
           b.top() < a.bottom() - slack;
}

// What a candidate reads or uses lies wholly inside the window's inner area and inside its frame,
// and nothing covers it: the banner and the program's mark, the choice and drag-and-drop panels with their bars, the bars of the
// testlet and the fill-in panels, the simlet's Exhibit under its sub-question panel, the upper
// bar's buttons over the panels that start under them, the picture drag-and-drop question over
// its options, and the tree's "<<" and ">>" laid out under a question. On the screen the window
// was designed for and on a larger one (whose vertical scale, above 1.40, makes the tree's
// buttons taller than their spacing): as the layout places them at the load, maximised, restored
// and at the smallest size the window keeps, and not a pixel cut or covered as first drawn.
TEST_F(ExamWindowTest, WhatACandidateUsesLiesInsideTheWindowAndItsFrameUncovered)
{
    db.exec("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
            "VALUES (40, 'Place each protocol under its layer.', 'TW', 1, 'NA', 'NA');");
    db.exec("INSERT INTO NodeQus VALUES (40, 1, 0, 'TCP/IP layers');");
    db.exec("INSERT INTO NodeQus VALUES (40, 11, 1, 'Transport');");
    db.exec("INSERT INTO NodeAns VALUES (40, 5, 'TCP', 11);");
    addToTest({40});

    using Get = std::function<Control*()>;
    struct Inside {
        Get control;
        Get frame;  // null: the window itself
    };
    const std::vector<Inside> inside = {
        // the banner and the program's mark
        {[] { return frmExam.picexam.peek(); }, nullptr},
        {[] { return frmExam.Picture1.peek(); }, nullptr},
        // choice questions and the text drag-and-drop panels
        {[] { return frmExam.fraQuestion.peek(); }, nullptr},
        {[] { return frmExam.vsbQuestion.peek(); }, [] { return frmExam.fraQuestion.peek(); }},
        {[] { return frmExam.FramDragTyp.peek(); }, nullptr},
        {[] { return frmExam.VScdragdrop.peek(); }, [] { return frmExam.FramDragTyp.peek(); }},
        {[] { return frmExam.Fraselectans.peek(); }, nullptr},
        // the bars of the testlet and of the fill-in text
        {[] { return frmExam.frascnario.peek(); }, nullptr},
        {[] { return frmExam.VScTestletQus.peek(); }, [] { return frmExam.frascnario.peek(); }},
        {[] { return frmExam.HScTestletQus.peek(); }, [] { return frmExam.frascnario.peek(); }},
        {[] { return frmExam.fratestletqus.peek(); }, nullptr},
        {[] { return frmExam.FrafillType1.peek(); }, nullptr},
        {[] { return frmExam.VScFillType1.peek(); }, [] { return frmExam.FrafillType1.peek(); }},
        // the simlet
        {[] { return frmExam.framsiminst.peek(); }, nullptr},
        {[] { return frmExam.VScsiminst.peek(); }, [] { return frmExam.framsiminst.peek(); }},
        {[] { return frmExam.Framsimactx.peek(); }, nullptr},
        {[] { return frmExam.Command1.peek(); }, [] { return frmExam.Framsimactx.peek(); }},
        {[] { return frmExam.framsimletqus.peek(); }, nullptr},
        // the upper bar and the panels that start under it
        {[] { return frmExam.Frame2.peek(); }, nullptr},
        {[] { return frmExam.cmdReset.peek(); }, [] { return frmExam.Frame2.peek(); }},
        {[] { return frmExam.cmdFlash.peek(); }, [] { return frmExam.Frame2.peek(); }},
        {[] { return frmExam.cmdPauseTim.peek(); }, [] { return frmExam.Frame2.peek(); }},
        {[] { return frmExam.lblTime.peek(); }, [] { return frmExam.Frame2.peek(); }},
        {[] { return frmExam.FraTreeviewType.peek(); }, nullptr},
        // the picture drag-and-drop question and its options
        {[] { return frmExam.FraDragType1qus.peek(); }, nullptr},
        {[] { return frmExam.VscDragType1.peek(); }, [] { return frmExam.FraDragType1qus.peek(); }},
        {[] { return frmExam.FraDragType1Ans.peek(); }, nullptr},
        // the tree's buttons
        {[] { return frmExam.cmdtreeadd.peek(); }, [] { return frmExam.FraTreeviewType.peek(); }},
        {[] { return frmExam.cmdtreeremove.peek(); }, [] { return frmExam.FraTreeviewType.peek(); }},
        // the lower bar
        {[] { return frmExam.Frame1.peek(); }, nullptr},
        {[] { return frmExam.cmdEndExam.peek(); }, [] { return frmExam.Frame1.peek(); }},
        {[] { return frmExam.lblExamName.peek(); }, [] { return frmExam.Frame1.peek(); }},
    };
    const std::vector<std::pair<Get, Get>> apart = {
        {[] { return frmExam.VScTestletQus.peek(); }, [] { return frmExam.HScTestletQus.peek(); }},
        {[] { return frmExam.VScTestletQus.peek(); }, [] { return frmExam.fratestletqus.peek(); }},
        {[] { return frmExam.HScTestletQus.peek(); }, [] { return frmExam.fratestletqus.peek(); }},
        {[] { return frmExam.Command1.peek(); }, [] { return frmExam.framsimletqus.peek(); }},
        {[] { return frmExam.VScsiminst.peek(); }, [] { return frmExam.framsimletqus.peek(); }},
        {[] { return frmExam.cmdReset.peek(); }, [] { return frmExam.FramDragTyp.peek(); }},
        {[] { return frmExam.cmdReset.peek(); }, [] { return frmExam.FraTreeviewType.peek(); }},
        {[] { return frmExam.cmdReset.peek(); }, [] { return frmExam.framsiminst.peek(); }},
        {[] { return frmExam.cmdFlash.peek(); }, [] { return frmExam.FramDragTyp.peek(); }},
        {[] { return frmExam.cmdFlash.peek(); }, [] { return frmExam.FraTreeviewType.peek(); }},
        {[] { return frmExam.cmdFlash.peek(); }, [] { return frmExam.framsiminst.peek(); }},
        {[] { return frmExam.cmdPauseTim.peek(); }, [] { return frmExam.FramDragTyp.peek(); }},
        {[] { return frmExam.cmdPauseTim.peek(); }, [] { return frmExam.FraTreeviewType.peek(); }},
        {[] { return frmExam.cmdPauseTim.peek(); }, [] { return frmExam.framsiminst.peek(); }},
        {[] { return frmExam.FraDragType1qus.peek(); }, [] { return frmExam.FraDragType1Ans.peek(); }},
        {[] { return frmExam.cmdtreeadd.peek(); }, [] { return frmExam.cmdtreeremove.peek(); }},
    };

    // In twips (the layout) or in pixels (the drawing): the rectangle of a control and of the
    // window's inner area, and how far a shared edge may be missed.
    struct Measure {
        const char* unit;
        std::function<QRectF(const Control*)> rect;
        std::function<QRectF()> window;
        double slack;
    };
    const Measure twips{"twips", placedRect,
                        [] { return QRectF(0, 0, frmExam.ScaleWidth(), frmExam.ScaleHeight()); }, kTwipsSlack};
    const Measure pixels{"pixels", drawnRect,
                         [] {
                             return QRectF(0, 0, Screen::toPixelsX(frmExam.ScaleWidth()),
                                           Screen::toPixelsY(frmExam.ScaleHeight()));
                         },
                         0};
    auto check = [&](const char* when, const Measure& m) {
        SCOPED_TRACE(std::string(when) + ", in " + m.unit);
        const QRectF window = m.window();
        for (const Inside& row : inside) {
            Control* c = row.control();
            ASSERT_NE(c, nullptr);
            const QRectF at = m.rect(c);
            EXPECT_TRUE(liesInside(at, window, m.slack))
                << c->Name().toStdString() << " at " << rectText(at) << ", the window's inner area " << rectText(window);
            if (!row.frame)
                continue;
            Control* frame = row.frame();
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(liesInside(at, m.rect(frame), m.slack)) << c->Name().toStdString() << " at " << rectText(at)
                                                                << ", its frame " << frame->Name().toStdString()
                                                                << " at " << rectText(m.rect(frame));
        }
        for (const auto& [first, second] : apart) {
            Control* a = first();
            Control* b = second();
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(overlap(m.rect(a), m.rect(b), m.slack))
                << a->Name().toStdString() << " at " << rectText(m.rect(a)) << " and " << b->Name().toStdString()
                << " at " << rectText(m.rect(b));
        }
    };

    for (const QSize screen : {QSize(800, 600), QSize(1280, 1024)}) {
        SCOPED_TRACE(screen.width());
        Screen::setMetrics(15, 15, screen.width(), screen.height());
        Modresizeform::resetStoreForTests();
        open();
        ASSERT_EQ(frmExam.strQuestType, "TW");
        check("at the load", twips);
        check("at the load", pixels);
        frmExam.setWindowState(vbMaximized);
        check("maximised", twips);
        frmExam.setWindowState(vbNormal);
        check("restored", twips);
        frmExam.Move(0, 0, 12255, 8760);
        check("at its smallest size", twips);
        unloadAllWindows();
    }
}

// What a candidate could tell of the exam window's controls: where each stands (in twips and
// on screen), its font and whether it is shown; the order Tab walks the controls that take the
// focus; and the stacking of the controls inside each frame.
struct WindowSnapshot {
    std::map<QString, QString> controls;
    QStringList tabStops;
    std::map<QString, QStringList> stacking;
};

QString controlKey(const Control* c)
{
    return c->isArrayElement() ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
}

WindowSnapshot snapshotExamWindow()
{
    WindowSnapshot shot;
    std::map<const QWidget*, const Control*> byWidget;
    for (const Control* c : frmExam.controlsNoLoad()) {
        if (c->widget())
            byWidget[c->widget()] = c;
        if (!c->hasGeometry())
            continue;
        const Geometry g = geometryOf(*c);
        const QRect px = c->widget() ? c->widget()->geometry() : QRect();
        shot.controls[controlKey(c)] = QStringLiteral("%1 %2 %3 %4 | %5,%6 %7x%8 | %9 %10 %11 | %12")
                                           .arg(g.left)
                                           .arg(g.top)
                                           .arg(g.width)
                                           .arg(g.height)
                                           .arg(px.x())
                                           .arg(px.y())
                                           .arg(px.width())
                                           .arg(px.height())
                                           .arg(c->FontName())
                                           .arg(c->FontSize())
                                           .arg(c->FontBold())
                                           .arg(c->Visible());
    }
    auto nameOf = [&](const QWidget* w) {
        for (const QWidget* at = w; at; at = at->parentWidget())
            if (auto it = byWidget.find(at); it != byWidget.end())
                return at == w ? controlKey(it->second)
                               : QStringLiteral("%1 in %2").arg(w->metaObject()->className(), controlKey(it->second));
        return QString::fromLatin1(w->metaObject()->className());
    };
    QWidget* top = frmExam.window();
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus)
            shot.tabStops << nameOf(w);
    auto stackingIn = [&](const QWidget* parent) {
        QStringList children;
        for (const QObject* o : parent->children())
            if (o->isWidgetType() && byWidget.count(static_cast<const QWidget*>(o)))
                children << controlKey(byWidget[static_cast<const QWidget*>(o)]);
        return children;
    };
    shot.stacking["(the window)"] = stackingIn(frmExam.clientArea());
    for (const Control* c : frmExam.controlsNoLoad())
        if (c->kind() == ControlKind::Frame || c->kind() == ControlKind::PictureBox)
            shot.stacking[controlKey(c)] = stackingIn(c->widget());
    return shot;
}

// Each type's panel with its controls, the review tooltip, the legend of a graded test's colours
// and the buttons of the answer windows are designed the first time the window uses one of them. Designed then, in any order, before or after the window shows, while
// it is maximised, or on a later load of a window the layout already knows, they stand, scale
// after a maximise and a restore, stack and take their place in the tab order exactly as those
// designed at the load.
TEST_F(ExamWindowTest, APanelDesignedOnFirstUseStandsScalesAndTabsAsOneDesignedAtLoad)
{
    Screen::setMetrics(15, 15, 1024, 768);
    smallTest();
    // One control of each type's panel: touching it designs the panel.
    const std::vector<std::pair<QString, std::function<Control*()>>> panels = {
        {"lblnote1", [] { return frmExam.lblnote1.peek(); }},         // DT
        {"PicDragType1", [] { return frmExam.PicDragType1.peek(); }}, // DT1
        {"txtfillans", [] { return frmExam.txtfillans.peek(0); }},    // F1
        {"Picfilltype2", [] { return frmExam.Picfilltype2.peek(); }}, // F2
        {"Pichstype", [] { return frmExam.Pichstype.peek(); }},       // HS
        {"TvwQuestion", [] { return frmExam.TvwQuestion.peek(); }},   // TW
        {"txttestletqus", [] { return frmExam.txttestletqus.peek(); }}, // TL
        {"txtsimletqus", [] { return frmExam.txtsimletqus.peek(); }}, // SML
        {"revtooltip", [] { return frmExam.revtooltip.peek(); }},     // the review tooltip
        {"lblgreen", [] { return frmExam.lblgreen.peek(); }},         // the legend of a graded test
        {"cmdSimulator", [] { return frmExam.cmdSimulator.peek(); }}, // the answer windows' buttons
    };
    auto touch = [&](std::vector<int> order) {
        for (int k : order) {
            SCOPED_TRACE(panels[k].first.toStdString());
            ASSERT_NE(panels[k].second(), nullptr);
        }
    };
    auto maximiseAndRestore = [] {
        frmExam.setWindowState(vbMaximized);
        frmExam.setWindowState(vbNormal);
    };
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"after the show, a fill-in shown in between",
         [&] {
             open();
             touch({6, 8, 10, 2});
             // As the fill-in's display does: its panel over the rest and boxes loaded.
             frmExam.FrafillType1->widget()->raise();
             frmExam.txtfillans.Load(1);
             frmExam.txtfillans.Load(2);
             touch({0, 5, 9, 7, 1, 4, 3});
             maximiseAndRestore();
         }},
        {"while maximised",
         [&] {
             open();
             frmExam.setWindowState(vbMaximized);
             touch({10, 8, 7, 6, 5, 4, 3, 9, 2, 1, 0});
             frmExam.setWindowState(vbNormal);
         }},
        {"before the show",
         [&] {
             frmExam.Load();
             touch({3, 1, 9, 5, 7});
             frmExam.Show();
             touch({0, 2, 4, 6, 8, 10});
             maximiseAndRestore();
         }},
        {"on a second load of a window already laid out",
         [&] {
             open();
             maximiseAndRestore();
             unloadAllWindows();
             open();
             touch({4, 0, 10});
             // As the drag-and-drop display does: its panels over the rest.
             frmExam.FramDragTyp->widget()->raise();
             frmExam.Fraselectans->widget()->raise();
             touch({6, 2, 1, 3, 9, 5, 7, 8});
             maximiseAndRestore();
         }},
        {"on a load that opens maximised",
         [&] {
             gstrWinState = QStringLiteral("2");
             open();
             touch({5, 8, 6, 9, 7, 0, 1, 10, 2, 3, 4});
             frmExam.setWindowState(vbNormal);
         }},
    };
    struct AtLoad {
        explicit AtLoad(bool on) { frmExam.setPanelsDesignedAtLoad(on); }
        ~AtLoad() { frmExam.setPanelsDesignedAtLoad(false); }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowSnapshot late, atLoad;
        for (bool designedAtLoad : {false, true}) {
            AtLoad mode(designedAtLoad);
            Modresizeform::resetStoreForTests();
            gstrWinState.clear();
            if (!designedAtLoad) {
                // Nothing of the other types is designed by a load that shows a choice question.
                frmExam.Load();
                for (const auto& [name, control] : panels)
                    EXPECT_EQ(frmExam.findControl(name), nullptr) << name.toStdString();
                unloadAllWindows();
            }
            c.run();
            (designedAtLoad ? atLoad : late) = snapshotExamWindow();
            unloadAllWindows();
        }
        EXPECT_EQ(late.controls, atLoad.controls);
        EXPECT_EQ(late.tabStops, atLoad.tabStops);
        EXPECT_EQ(late.stacking, atLoad.stacking);
        EXPECT_GT(late.tabStops.size(), 20);
    }
}

TEST_F(ExamWindowTest, TypesWithoutAPanelShowTheirHeaderOnly)
{
    addQuestion(1, "D", "Match each port to its protocol");
    addQuestion(2, "SIM", "Configure R1");
    addQuestion(3, "ZZ", "A type the window does not know");
    db.exec(QStringLiteral("UPDATE Questions SET ExhibitPath = 'pictures/ex_acl.png' WHERE QId = 1;"
                           "INSERT INTO BookMarkExam VALUES (1);"
                           "INSERT INTO BookMark (QId, Deleted) VALUES (2, 0);"));
    // Each type answered in a window of its own offers the lower bar's button that opens it.
    struct Case {
        int qid;
        const char* type;
        bool exhibit, examMark, learnMark;
        bool dragDrop, simulator;
    };
    for (const Case c : {Case{1, "D", true, true, false, true, false}, Case{2, "SIM", false, false, true, false, true},
                         Case{3, "ZZ", false, false, false, false, false}}) {
        SCOPED_TRACE(c.type);
        db.exec(QStringLiteral("DELETE FROM QuestIds;"));
        addToTest({c.qid, 7});
        open();
        EXPECT_EQ(frmExam.strQuestType, QString::fromUtf8(c.type));
        EXPECT_EQ(frmExam.lblQId->Caption(), QString::number(c.qid));
        EXPECT_EQ(frmExam.lblslno->Caption(), "1 of 2");
        EXPECT_FALSE(frmExam.fraQuestion->Visible());
        EXPECT_EQ(frmExam.intQuestLbls, 0);
        EXPECT_FALSE(frmExam.lblQuest.exists(1));
        EXPECT_EQ(frmExam.cmdExhibit->isShowing(), c.exhibit);
        EXPECT_EQ(frmExam.BookMark->Value() == vbChecked, c.examMark);
        EXPECT_EQ(frmExam.chkBookMark->Value() == vbChecked, c.learnMark);
        EXPECT_EQ(frmExam.cmdSimulator->isShowing() && frmExam.cmdSimulator->Enabled(), c.simulator);
        EXPECT_EQ(frmExam.cmdDND->isShowing() && frmExam.cmdDND->Enabled(), c.dragDrop);
        unloadAllWindows();
    }
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ExamWindowTest, FileExitEndsTheProgramWithoutEndingTheExam)
{
    smallTest();
    open();
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    EXPECT_THROW(frmExam.exit->userClick(), ProgramEnded);
    EXPECT_EQ(endedWith, 0);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
}

TEST_F(ExamWindowTest, AQuestionTheBankLacksShowsAnEmptyQuestionArea)
{
    addToTest({404});
    open();
    EXPECT_EQ(frmExam.strQuestType, "UA");
    EXPECT_EQ(gintQId, 404);
    EXPECT_EQ(frmExam.lblQId->Caption(), "404");
    EXPECT_EQ(frmExam.lblslno->Caption(), "1 of 1");
    EXPECT_FALSE(frmExam.fraQuestion->Visible());
    EXPECT_FALSE(frmExam.cmdExhibit->Visible());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ExamWindowTest, AnEmptyTestOpensWithNoQuestionAndTheClockRunning)
{
    open();
    EXPECT_EQ(frmExam.strQuestType, "UA");
    EXPECT_FALSE(frmExam.fraQuestion->Visible());
    EXPECT_TRUE(frmExam.tmrExamTime->Enabled());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ExamWindowTest, ACandidatePicksExam1AndSeesItsFirstQuestion)
{
    // 100 single-choice questions, so that the mode window offers Exam1 (questions 1 to 100).
    for (int q = 1; q <= 100; ++q)
        addChoice(q, "S", QStringLiteral("Question %1 & its text").arg(q), {{q * 10 + 1, "Yes", true}, {q * 10 + 2, "No", false}});
    frmLogin.Show();
    frmLogin.cboUname->setText("Default User");
    ASSERT_TRUE(frmLogin.cmdEnter->userClick());
    ASSERT_TRUE(frmMode.optExam->userClick());
    ASSERT_TRUE(frmMode.optExamNum(1)->userClick());
    ASSERT_TRUE(frmMode.cmdNext->userClick());

    ASSERT_TRUE(frmExam.isLoaded());
    EXPECT_TRUE(frmExam.Visible());
    EXPECT_EQ(frmExam.Caption(), " Exam1");
    EXPECT_EQ(frmExam.lblslno->Caption(), "1 of 100");
    const int first = count("SELECT QId FROM QuestIds WHERE Index = 1");
    EXPECT_EQ(frmExam.lblQId->Caption(), QString::number(first));
    EXPECT_EQ(frmExam.lblQuest(1)->Caption(), QStringLiteral("Question %1 && its text").arg(first));
    EXPECT_EQ(frmExam.intOptAnsId, (std::vector<int>{0, first * 10 + 1, first * 10 + 2}));
    EXPECT_EQ(frmExam.lblAnswers(1)->Caption(), "Yes");
    EXPECT_EQ(frmExam.lblTime->Caption(), "02:59:59");
    EXPECT_TRUE(frmExam.BookMark->isShowing());
    EXPECT_FALSE(frmExam.cmdShowAns->isShowing());
    // The column under the question text: options left of their texts, one under the other.
    const Label* question = frmExam.lblQuest(1);
    EXPECT_EQ(frmExam.optAnswer(1)->Top(), question->Top() + question->Height() + 170);
    EXPECT_EQ(frmExam.optAnswer(1)->Left(), question->Left() + 240);
    EXPECT_LT(frmExam.optAnswer(1)->Left(), frmExam.lblAnswers(1)->Left());
    EXPECT_GT(frmExam.optAnswer(2)->Top(), frmExam.lblAnswers(1)->Top() + frmExam.lblAnswers(1)->Height());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

// ---------------------------------------------------------------- moving through a test

// What the database holds for one question of the test.
struct Want {
    std::vector<int> answers;  // AnsSelected.Answer
    int attempted = 0, incorrect = 0, bookmarked = 0;
    int examMarks = 0, learnMarks = 0;  // rows in BookMarkExam and in BookMark
};

class ExamMoveTest : public ExamWindowTest {
protected:
    // Six questions at indexes 1 to 6 (QIds 11 to 16), single and multiple choice by turns.
    void sixQuestions()
    {
        addChoice(11, "S", "Which port does SSH use?", {{111, "23", false}, {112, "22", true}});
        addChoice(12, "M", "Which two are link-state protocols? (Choose two.)",
                  {{121, "OSPF", true}, {122, "RIP", false}, {123, "IS-IS", true}});
        addChoice(13, "S", "Which layer routes packets?", {{131, "Network", true}, {132, "Session", false}});
        addChoice(14, "M", "Which two are private ranges? (Choose two.)",
                  {{141, "10.0.0.0/8", true}, {142, "172.16.0.0/12", true}, {143, "8.8.8.0/24", false}});
        addChoice(15, "S", "Which protocol resolves names?", {{151, "ARP", false}, {152, "DNS", true}});
        addChoice(16, "M", "Which one is a routed protocol?", {{161, "IPv4", true}, {162, "OSPF", false}});
        addToTest({11, 12, 13, 14, 15, 16});
        for (int q = 11; q <= 16; ++q)
            want[q] = Want{};
    }

    static QString describe(int qid, const Want& w)
    {
        QStringList answers;
        for (int a : w.answers)
            answers << QString::number(a);
        return QStringLiteral("%1: [%2] attempted %3 incorrect %4 bookmarked %5 exam marks %6 learn marks %7")
            .arg(qid)
            .arg(answers.join(' '))
            .arg(w.attempted)
            .arg(w.incorrect)
            .arg(w.bookmarked)
            .arg(w.examMarks)
            .arg(w.learnMarks);
    }
    // Everything stored about the test's questions, and the number of rows of the three tables,
    // so that a row written for any other question shows too.
    static QString storedIn(Connection& c)
    {
        auto scalar = [&c](const QString& sql, const Params& p = {}) {
            Recordset rs = c.OpenRecordset(sql, p);
            return rs.Eof() ? 0 : rs.Fields(0).toInt();
        };
        QStringList lines;
        Recordset rs = c.OpenRecordset(QStringLiteral("SELECT QId, Attempted, Incorrect, Bookmarked FROM QuestIds ORDER BY QId"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const int qid = rs.Fields(0).toInt();
            Want w;
            Recordset a = c.OpenRecordset(QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = ? ORDER BY Answer"), {qid});
            for (; !a.Eof(); a.MoveNext())
                w.answers.push_back(a.Fields(0).toInt());
            w.attempted = rs.Fields(1).toInt();
            w.incorrect = rs.Fields(2).toInt();
            w.bookmarked = rs.Fields(3).toInt();
            w.examMarks = scalar(QStringLiteral("SELECT count(*) FROM BookMarkExam WHERE QId = ?"), {qid});
            w.learnMarks = scalar(QStringLiteral("SELECT count(*) FROM BookMark WHERE QId = ?"), {qid});
            lines << describe(qid, w);
        }
        lines << QStringLiteral("rows %1 %2 %3")
                     .arg(scalar(QStringLiteral("SELECT count(*) FROM AnsSelected")))
                     .arg(scalar(QStringLiteral("SELECT count(*) FROM BookMarkExam")))
                     .arg(scalar(QStringLiteral("SELECT count(*) FROM BookMark")));
        return lines.join('\n');
    }
    QString stored() { return storedIn(db.db()); }
    QString expected() const
    {
        QStringList lines;
        size_t answers = 0;
        int examMarks = 0, learnMarks = 0;
        for (const auto& [qid, w] : want) {
            lines << describe(qid, w);
            answers += w.answers.size();
            examMarks += w.examMarks;
            learnMarks += w.learnMarks;
        }
        lines << QStringLiteral("rows %1 %2 %3").arg(answers).arg(examMarks).arg(learnMarks);
        return lines.join('\n');
    }

    // The question on screen as the header shows it: its id and position.
    static QString where() { return frmExam.lblQId->Caption() + QLatin1Char(' ') + frmExam.lblslno->Caption(); }
    static QString at(int qid, int pos, int of) { return QStringLiteral("%1 %2 of %3").arg(qid).arg(pos).arg(of); }

    // One press of Next or Previous, and the messages it showed.
    QStringList press(Ctl<CommandButton>& button)
    {
        msgboxscript::clearShown();
        EXPECT_TRUE(button->userClick());
        return prompts();
    }
    static QStringList lastQuestion(int times = 1) { return QStringList(times, QStringLiteral("You are at the last question")); }
    static QStringList firstQuestion() { return {QStringLiteral("You are at the first question")}; }

    // Which options of the choice question on screen are chosen (1-based control indexes).
    static std::vector<int> chosenOnScreen()
    {
        std::vector<int> out;
        const bool multiple = frmExam.strQuestType == "M";
        for (int i = 1; i <= frmExam.intAnsLbls; ++i)
            if (multiple ? frmExam.chkAnswer(i)->Value() == vbChecked : frmExam.optAnswer(i)->Value())
                out.push_back(i);
        return out;
    }

    std::map<int, Want> want;
};

TEST_F(ExamMoveTest, AWholeTestForwardAndBackUnderEveryFilterHasEveryAnswerStoredAfterEveryMove)
{
    sixQuestions();
    gblnExamMode = true;
    open();

    struct Step {
        int qid;
        std::vector<int> clicks;  // option texts clicked, by control index
        bool mark;
        Want after;
    };
    const std::vector<Step> steps = {
        {11, {2}, true, {{112}, 1, 0, 1, 1, 0}},
        {12, {1, 2}, false, {{121, 122}, 1, 1, 0, 0, 0}},
        {13, {}, false, {{}, 0, 1, 0, 0, 0}},
        {14, {1, 2}, true, {{141, 142}, 1, 0, 1, 1, 0}},
        {15, {}, false, {{}, 0, 1, 0, 0, 0}},
        // Every option ticked is not an answer.
        {16, {1, 2}, false, {{161, 162}, 1, 1, 0, 0, 0}},
    };
    const int n = (int)steps.size();
    EXPECT_FALSE(frmExam.cmdPrev->Enabled());
    for (int k = 0; k < n; ++k) {
        const Step& s = steps[k];
        SCOPED_TRACE(s.qid);
        EXPECT_EQ(where(), at(s.qid, k + 1, n));
        for (int i : s.clicks)
            ASSERT_TRUE(frmExam.lblAnswers(i)->userClick());
        if (s.mark) {
            ASSERT_TRUE(frmExam.BookMark->userClick());
        }
        // The tick is stored at once; the answer when the candidate leaves the question.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM BookMarkExam WHERE QId = %1").arg(s.qid)), s.mark ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AnsSelected WHERE QId = %1").arg(s.qid)), 0);

        EXPECT_EQ(press(frmExam.cmdnext), k + 1 < n ? QStringList() : lastQuestion());
        want[s.qid] = s.after;
        EXPECT_EQ(stored(), expected());
        EXPECT_TRUE(frmExam.cmdPrev->Enabled());
    }
    // Next on the last question showed it again with its stored answer, and stopped there.
    EXPECT_EQ(where(), at(16, 6, 6));
    EXPECT_EQ(chosenOnScreen(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(frmExam.cmdnext->Enabled());
    EXPECT_EQ(lastMessage().icon, (int)vbInformation);
    EXPECT_EQ(lastMessage().buttons, (int)vbOKOnly);
    EXPECT_EQ(lastMessage().title, "Trivane");

    // Back to the first question: each answer and bookmark comes back on screen as stored.
    for (int k = n - 1; k >= 0; --k) {
        const Step& s = steps[k];
        SCOPED_TRACE(s.qid);
        EXPECT_EQ(where(), at(s.qid, k + 1, n));
        EXPECT_EQ(chosenOnScreen(), s.clicks);
        EXPECT_EQ(frmExam.BookMark->Value() == vbChecked, s.mark);
        EXPECT_EQ(press(frmExam.cmdPrev), k > 0 ? QStringList() : firstQuestion());
        EXPECT_EQ(stored(), expected());
    }
    EXPECT_EQ(where(), at(11, 1, 6));
    EXPECT_FALSE(frmExam.cmdPrev->Enabled());
    EXPECT_TRUE(frmExam.cmdnext->Enabled());

    // Each review pass, as the review list starts it, from its first question to its last and
    // back, counting positions within the pass.
    struct Pass {
        const char* name;
        bool* flag;
        void (FrmExam::*start)();
        std::vector<int> qids;
    };
    for (const Pass& p : {Pass{"bookmarked", &gblnRevBookmark, &FrmExam::rev_bookmarkques, {11, 14}},
                          Pass{"unanswered", &gblnRevUnans, &FrmExam::rev_unansques, {13, 15}},
                          Pass{"incorrect", &gblnRevIncorrect, &FrmExam::rev_incorrectques, {12, 13, 15, 16}}}) {
        SCOPED_TRACE(p.name);
        const int m = (int)p.qids.size();
        *p.flag = true;
        msgboxscript::clearShown();
        (frmExam.*p.start)();
        EXPECT_TRUE(prompts().isEmpty());
        for (int k = 0; k < m; ++k) {
            EXPECT_EQ(where(), at(p.qids[k], k + 1, m));
            EXPECT_EQ(press(frmExam.cmdnext), k + 1 < m ? QStringList() : lastQuestion());
            EXPECT_EQ(stored(), expected());
        }
        EXPECT_EQ(where(), at(p.qids[m - 1], m, m));
        EXPECT_FALSE(frmExam.cmdnext->Enabled());
        for (int k = m - 1; k >= 0; --k) {
            EXPECT_EQ(where(), at(p.qids[k], k + 1, m));
            EXPECT_EQ(press(frmExam.cmdPrev), k > 0 ? QStringList() : firstQuestion());
            EXPECT_EQ(stored(), expected());
        }
        EXPECT_EQ(where(), at(p.qids[0], 1, m));
        *p.flag = false;
    }

    // The exam's bookmarks end with it; the answers stay for the grading.
    msgboxscript::answer(vbYes);
    ASSERT_TRUE(frmExam.cmdEndExam->userClick());
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 7);
}

TEST_F(ExamMoveTest, LeavingAChoiceQuestionStoresTheChoiceAndJudgesIt)
{
    const std::vector<Option> oneRight = {{11, "a", false}, {12, "b", true}};
    const std::vector<Option> noneRight = {{11, "a", false}, {12, "b", false}};
    const std::vector<Option> twoRight = {{11, "a", true}, {12, "b", false}, {13, "c", true}};
    struct Case {
        const char* name;
        const char* type;
        const std::vector<Option>& options;
        std::vector<int> clicks;
        std::vector<int> rows;
        int attempted, incorrect;
    };
    const Case cases[] = {
        {"single, nothing chosen", "S", oneRight, {}, {}, 0, 1},
        {"single, wrong", "S", oneRight, {1}, {11}, 1, 1},
        {"single, right", "S", oneRight, {2}, {12}, 1, 0},
        {"single without a correct option", "S", noneRight, {2}, {12}, 1, 1},
        {"multiple, nothing ticked", "M", twoRight, {}, {}, 0, 1},
        {"multiple, exactly the correct ones", "M", twoRight, {1, 3}, {11, 13}, 1, 0},
        {"multiple, every option", "M", twoRight, {1, 2, 3}, {11, 12, 13}, 1, 1},
        {"multiple, a correct one missing", "M", twoRight, {3}, {13}, 1, 1},
        {"multiple without a correct option, nothing ticked", "M", noneRight, {}, {}, 0, 0},
        {"multiple without a correct option, one ticked", "M", noneRight, {2}, {12}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("DELETE FROM Questions; DELETE FROM Answers; DELETE FROM AnsIds; DELETE FROM QuestIds;"
                               "DELETE FROM AnsSelected;"));
        addChoice(1, c.type, "Which?", c.options);
        addChoice(2, "S", "And then?", {{21, "x", true}});
        addToTest({1, 2});
        // The flag starts at the opposite of the verdict, so that the save is seen writing it.
        db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = %1;").arg(1 - c.incorrect));
        open();
        for (int i : c.clicks)
            ASSERT_TRUE(frmExam.lblAnswers(i)->userClick());
        EXPECT_TRUE(press(frmExam.cmdnext).isEmpty());

        std::vector<int> rows;
        Recordset rs = db.db().OpenRecordset("SELECT Answer FROM AnsSelected WHERE QId = 1 ORDER BY Answer");
        for (; !rs.Eof(); rs.MoveNext())
            rows.push_back(rs.Fields(0).toInt());
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), (int)c.rows.size());
        EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 1"), c.attempted);
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 1"), c.incorrect);
        unloadAllWindows();
    }
}

// A candidate with the keyboard only: Tab reaches the options as one stop, at the first; Down
// moves to the next option and chooses it; Next, reached with Tab and pressed with Space, stores
// that option, judged, as after a click. Coming back, Tab enters the options at the stored
// choice.
TEST_F(ExamMoveTest, AChoiceAnsweredWithTheKeyboardOnlyIsStoredOnNext)
{
    addChoice(1, "S", "Which protocol encrypts remote logins?", {{11, "Telnet", false}, {12, "SSH", true}, {13, "HTTP", false}});
    addChoice(2, "S", "Which layer routes packets?", {{21, "Network", true}, {22, "Session", false}});
    addToTest({1, 2});
    open();
    QWidget* before = tabFrom(frmExam.optAnswer(1), true);  // the stop before the options
    ASSERT_NE(before, nullptr);
    ASSERT_NE(before, frmExam.optAnswer(1)->widget());

    EXPECT_EQ(tabFrom(before), frmExam.optAnswer(1)->widget());
    EXPECT_EQ(chosenOnScreen(), std::vector<int>{});
    auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    };
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), frmExam.optAnswer(2)->widget());
    EXPECT_EQ(chosenOnScreen(), std::vector<int>{2});
    key(Qt::Key_Down);
    key(Qt::Key_Down);  // round past the last to the first
    EXPECT_EQ(chosenOnScreen(), std::vector<int>{1});
    key(Qt::Key_Down);
    EXPECT_EQ(chosenOnScreen(), std::vector<int>{2});

    // On to Next with Tab, and Space presses it.
    for (int tabs = 0; tabs < 40 && QApplication::focusWidget() != frmExam.cmdnext->widget(); ++tabs)
        key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), frmExam.cmdnext->widget());
    EXPECT_EQ(chosenOnScreen(), std::vector<int>{2});  // Tab chose nothing on its way
    msgboxscript::clearShown();
    key(Qt::Key_Space);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join('|').toStdString();
    ASSERT_EQ(gintQId, 2);
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected WHERE QId = 1"), 1);
    EXPECT_EQ(count("SELECT Answer FROM AnsSelected WHERE QId = 1"), 12);
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 1"), 1);
    EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 1"), 0);

    ASSERT_TRUE(press(frmExam.cmdPrev).isEmpty());
    ASSERT_EQ(gintQId, 1);
    EXPECT_EQ(chosenOnScreen(), std::vector<int>{2});
    EXPECT_EQ(tabFrom(before), frmExam.optAnswer(2)->widget());
}

TEST_F(ExamMoveTest, AChangedAnswerReplacesTheStoredOneAndAttemptedStays)
{
    sixQuestions();
    open();
    // A single-choice answer changed: still exactly one row, now the right one.
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    press(frmExam.cmdnext);
    press(frmExam.cmdPrev);
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    press(frmExam.cmdnext);
    want[11] = {{112}, 1, 0, 0, 0, 0};
    // Left once by Previous without an answer.
    want[12] = {{}, 0, 1, 0, 0, 0};
    EXPECT_EQ(stored(), expected());

    // A multiple-choice answer taken back: no row, yet the question stays attempted.
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    press(frmExam.cmdnext);
    want[12] = {{121}, 1, 1, 0, 0, 0};
    EXPECT_EQ(stored(), expected());
    want[13] = {{}, 0, 1, 0, 0, 0};
    press(frmExam.cmdPrev);
    EXPECT_EQ(chosenOnScreen(), (std::vector<int>{1}));
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    press(frmExam.cmdnext);
    want[12] = {{}, 1, 1, 0, 0, 0};
    EXPECT_EQ(stored(), expected());
}

// The answer rows as stored, with their row ids: rewriting a row gives it a new id.
QStringList answerRows(Connection& c)
{
    QStringList rows;
    for (Recordset rs = c.OpenRecordset(QStringLiteral("SELECT rowid, QId, Answer FROM AnsSelected ORDER BY rowid"));
         !rs.Eof(); rs.MoveNext())
        rows << QStringLiteral("%1 %2 %3").arg(rs.Fields(0).toInt()).arg(rs.Fields(1).toInt()).arg(rs.Fields(2).toInt());
    return rows;
}

// The data version of the file as a second connection sees it: it moves with every commit
// that wrote to the file.
long long dataVersion(Connection& other)
{
    return other.OpenRecordset(QStringLiteral("PRAGMA data_version")).Fields(0).Value().toLongLong();
}

TEST_F(ExamMoveTest, MovingOverAnswersLeftAsTheyWereWritesNothingToTheFile)
{
    sixQuestions();
    open();
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    press(frmExam.cmdnext);
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    ASSERT_TRUE(frmExam.lblAnswers(3)->userClick());
    press(frmExam.cmdnext);
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    press(frmExam.cmdnext);
    // The fourth question left unanswered once: judged wrong.
    press(frmExam.cmdPrev);
    want[11] = {{112}, 1, 0, 0, 0, 0};
    want[12] = {{121, 123}, 1, 0, 0, 0, 0};
    want[13] = {{131}, 1, 0, 0, 0, 0};
    want[14] = {{}, 0, 1, 0, 0, 0};
    ASSERT_EQ(stored(), expected());
    const QStringList rows = answerRows(db.db());

    // Back to the first question and forward to the fourth again, every answer as it was: not
    // one commit writes to the file, and the rows keep their ids and order.
    const std::unique_ptr<Connection> watch = Connection::open(db.path());
    const long long before = dataVersion(*watch);
    for (Ctl<CommandButton>* button :
         {&frmExam.cmdPrev, &frmExam.cmdPrev, &frmExam.cmdnext, &frmExam.cmdnext, &frmExam.cmdnext, &frmExam.cmdPrev})
        EXPECT_TRUE(press(*button).isEmpty());
    EXPECT_EQ(where(), at(13, 3, 6));
    EXPECT_EQ(dataVersion(*watch), before);
    EXPECT_EQ(answerRows(db.db()), rows);
    EXPECT_EQ(stored(), expected());

    // An answer changed on the way back is written as before.
    press(frmExam.cmdPrev);
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    press(frmExam.cmdPrev);
    EXPECT_NE(dataVersion(*watch), before);
    want[12] = {{123}, 1, 1, 0, 0, 0};
    EXPECT_EQ(stored(), expected());
}

// The statements the connection runs while the log lives.
class StatementLog {
public:
    explicit StatementLog(Connection& c) : m_db(c.handle())
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementLog::note, this);
    }
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // The statements run since the last call that contain every one of the parts.
    int take(std::initializer_list<const char*> parts)
    {
        int n = 0;
        for (const QString& sql : m_sql) {
            bool all = true;
            for (const char* part : parts)
                all = all && sql.contains(QLatin1String(part), Qt::CaseInsensitive);
            n += all ? 1 : 0;
        }
        return n;
    }
    void clear() { m_sql.clear(); }

private:
    static int note(unsigned, void* self, void*, void* text)
    {
        const char* sql = static_cast<const char*>(text);
        // Statements inside triggers come as comments.
        if (sql && std::strncmp(sql, "--", 2) != 0)
            static_cast<StatementLog*>(self)->m_sql << QString::fromUtf8(sql);
        return 0;
    }
    sqlite3* m_db;
    QStringList m_sql;
};

TEST_F(ExamMoveTest, AnAnswerLeftAsItWasJudgedIsNotJudgedAgainAndAChangedOneIs)
{
    sixQuestions();
    open();
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    StatementLog log(db.db());
    const auto judged = [&log] { return log.take({"SELECT", "FROM Answers", "CorrectAns = 1"}); };
    // Question 11 answered, 12 and 13 left unanswered: each is judged as it is first left, an
    // unanswered one as wrong.
    for (Ctl<CommandButton>* button : {&frmExam.cmdnext, &frmExam.cmdnext, &frmExam.cmdPrev}) {
        log.clear();
        EXPECT_TRUE(press(*button).isEmpty());
        EXPECT_EQ(judged(), 1);
    }
    want[11] = {{112}, 1, 0, 0, 0, 0};
    want[12] = {{}, 0, 1, 0, 0, 0};
    want[13] = {{}, 0, 1, 0, 0, 0};
    ASSERT_EQ(stored(), expected());

    // Back and forth over them as they were: none is judged again, nor written.
    for (Ctl<CommandButton>* button : {&frmExam.cmdPrev, &frmExam.cmdnext, &frmExam.cmdnext, &frmExam.cmdPrev}) {
        log.clear();
        EXPECT_TRUE(press(*button).isEmpty());
        EXPECT_EQ(judged(), 0);
        EXPECT_EQ(log.take({"update QuestIds set"}), 0);
        EXPECT_EQ(log.take({"AnsSelected"}), log.take({"SELECT", "AnsSelected"}));
    }
    EXPECT_EQ(where(), at(12, 2, 6));
    EXPECT_EQ(stored(), expected());

    // Answers changed on the way are written and judged: 12 now right, 11 now wrong.
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    ASSERT_TRUE(frmExam.lblAnswers(3)->userClick());
    log.clear();
    press(frmExam.cmdPrev);
    EXPECT_EQ(judged(), 1);
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    log.clear();
    press(frmExam.cmdnext);
    EXPECT_EQ(judged(), 1);
    want[11] = {{111}, 1, 1, 0, 0, 0};
    want[12] = {{121, 123}, 1, 0, 0, 0, 0};
    EXPECT_EQ(stored(), expected());

    // A new test knows nothing of the verdicts of the last: a question left unanswered in both
    // is judged again in the new one.
    unloadAllWindows();
    db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 0;"));
    open();
    log.clear();
    for (int i = 0; i < 3; ++i)
        press(frmExam.cmdnext);
    EXPECT_EQ(judged(), 3);
    want[11] = {{}, 1, 1, 0, 0, 0};
    want[12] = {{}, 1, 1, 0, 0, 0};
    want[13] = {{}, 0, 1, 0, 0, 0};
    EXPECT_EQ(stored(), expected());
}

TEST_F(ExamMoveTest, AMoveCountsTheBookmarkTablesOnceAndTheTextSizeIsReadOncePerLoad)
{
    sixQuestions();
    db.exec(QStringLiteral("INSERT INTO BookMark (QId) VALUES (13); INSERT INTO BookMarkExam (QId) VALUES (12);"));
    gblnExamMode = true;
    StatementLog log(db.db());
    open();
    EXPECT_EQ(log.take({"from user_font"}), 1);
    ASSERT_TRUE(frmExam.BookMark->userClick());
    log.clear();
    for (Ctl<CommandButton>* button : {&frmExam.cmdnext, &frmExam.cmdnext, &frmExam.cmdPrev, &frmExam.cmdnext}) {
        log.clear();
        EXPECT_TRUE(press(*button).isEmpty());
        EXPECT_EQ(log.take({"SELECT", "BookMark"}), 1);
        EXPECT_EQ(log.take({"from user_font"}), 0);
    }
    // The boxes and flags as the tables have them.
    EXPECT_EQ(where(), at(13, 3, 6));
    EXPECT_EQ(frmExam.BookMark->Value(), vbUnchecked);
    EXPECT_EQ(frmExam.chkBookMark->Value(), vbChecked);
    want[11] = {{}, 0, 1, 1, 1, 0};
    want[12] = {{}, 0, 1, 1, 1, 0};
    want[13] = {{}, 0, 1, 0, 0, 1};
    EXPECT_EQ(stored(), expected());

    // A size stored while the window is closed shows at its next load.
    unloadAllWindows();
    db.exec(QStringLiteral("UPDATE user_font SET font_size = 14;"));
    log.clear();
    open();
    EXPECT_EQ(log.take({"from user_font"}), 1);
    EXPECT_EQ(frmExam.lblAnswers(1)->FontSize(), 14);
}

TEST_F(ExamMoveTest, EachBookmarkBoxKeepsAtMostOneRowInItsOwnTable)
{
    sixQuestions();
    struct Case {
        bool examMode;
        Ctl<CheckBox> FrmExam::*box;
        Ctl<CheckBox> FrmExam::*hiddenBox;
        const char* table;
        const char* otherTable;
    };
    for (const Case& c : {Case{true, &FrmExam::BookMark, &FrmExam::chkBookMark, "BookMarkExam", "BookMark"},
                          Case{false, &FrmExam::chkBookMark, &FrmExam::BookMark, "BookMark", "BookMarkExam"}}) {
        SCOPED_TRACE(c.table);
        db.exec("DELETE FROM BookMark; DELETE FROM BookMarkExam; UPDATE QuestIds SET Bookmarked = 0;");
        // A bookmark of the other mode on the second question.
        db.exec(QStringLiteral("INSERT INTO %1 (QId) VALUES (12);").arg(c.otherTable));
        gblnExamMode = c.examMode;
        open();
        CheckBox* box = (frmExam.*c.box).peek();
        auto rows = [&](const char* table, int qid) {
            return count(QStringLiteral("SELECT count(*) FROM %1 WHERE QId = %2").arg(table).arg(qid));
        };

        ASSERT_TRUE(box->userClick());
        EXPECT_EQ(rows(c.table, 11), 1);
        ASSERT_TRUE(box->userClick());
        EXPECT_EQ(rows(c.table, 11), 0);
        ASSERT_TRUE(box->userClick());
        EXPECT_EQ(rows(c.table, 11), 1);
        EXPECT_EQ(rows(c.otherTable, 11), 0);

        press(frmExam.cmdnext);
        EXPECT_EQ(rows(c.table, 11), 1);
        EXPECT_EQ(count("SELECT Bookmarked FROM QuestIds WHERE QId = 11"), 1);
        // The next question's boxes come from the tables: the hidden one shows the other mode's.
        EXPECT_EQ(box->Value(), vbUnchecked);
        EXPECT_EQ((frmExam.*c.hiddenBox)->Value(), vbChecked);

        // Leaving it keeps that bookmark as it is and does not count it for this mode.
        press(frmExam.cmdPrev);
        EXPECT_EQ(rows(c.otherTable, 12), 1);
        EXPECT_EQ(count("SELECT Bookmarked FROM QuestIds WHERE QId = 12"), 0);
        EXPECT_EQ(box->Value(), vbChecked);

        // A bookmark taken off later is gone at once; the question stays in the bookmark filter.
        ASSERT_TRUE(box->userClick());
        EXPECT_EQ(rows(c.table, 11), 0);
        press(frmExam.cmdnext);
        EXPECT_EQ(rows(c.table, 11), 0);
        EXPECT_EQ(count("SELECT Bookmarked FROM QuestIds WHERE QId = 11"), 1);

        // A box set by code writes nothing: a ticked box turned off for a question the table
        // holds twice leaves both rows.
        db.exec(QStringLiteral("INSERT INTO %1 (QId) VALUES (13); INSERT INTO %1 (QId) VALUES (13);"
                               "UPDATE QuestIds SET Bookmarked = (QId = 13);")
                    .arg(c.table));
        ASSERT_TRUE(box->userClick());
        gblnRevBookmark = true;
        frmExam.rev_bookmarkques();
        EXPECT_EQ(where(), at(13, 1, 1));
        EXPECT_EQ(box->Value(), vbUnchecked);
        EXPECT_EQ(rows(c.table, 13), 2);
        gblnRevBookmark = false;
        unloadAllWindows();
    }
}

TEST_F(ExamMoveTest, OnlyTheChoiceTypesHaveASaveSoFar)
{
    sixQuestions();
    open();
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    for (const char* type : {"D", "SIM", "DT", "DT1", "F1", "F2", "HS", "TW", "TL", "SML", "UA", "s", ""}) {
        SCOPED_TRACE(type);
        frmExam.SaveAnswer(QString::fromLatin1(type));
        EXPECT_EQ(stored(), expected());
    }
    frmExam.SaveAnswer(QStringLiteral("S"));
    want[11] = {{112}, 1, 0, 0, 0, 0};
    EXPECT_EQ(stored(), expected());
}

TEST_F(ExamMoveTest, AnsweringTheLastUnansweredQuestionEndsThePassOnIt)
{
    sixQuestions();
    db.exec("UPDATE QuestIds SET Attempted = 1 WHERE \"Index\" NOT IN (2, 5);");
    open();
    gblnRevUnans = true;
    frmExam.rev_unansques();
    EXPECT_EQ(where(), at(12, 1, 2));
    EXPECT_TRUE(press(frmExam.cmdnext).isEmpty());
    EXPECT_EQ(where(), at(15, 2, 2));

    // Answered, the question leaves the pass: Next steps back one position per message, from
    // index 5 down to 2, to the nearest unanswered question, still counted from 1.
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    EXPECT_EQ(press(frmExam.cmdnext), lastQuestion(4));
    EXPECT_EQ(where(), at(12, 1, 2));
    EXPECT_EQ(count("SELECT Answer FROM AnsSelected WHERE QId = 15"), 152);
    EXPECT_FALSE(frmExam.cmdnext->Enabled());
    EXPECT_EQ(press(frmExam.cmdPrev), firstQuestion());
    EXPECT_EQ(where(), at(12, 1, 2));
    EXPECT_TRUE(frmExam.cmdnext->Enabled());

    // The last unanswered question answered too: one message, and the move ends on it.
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());
    EXPECT_EQ(press(frmExam.cmdnext), lastQuestion());
    EXPECT_EQ(where(), at(12, 1, 2));
    EXPECT_EQ(chosenOnScreen(), (std::vector<int>{1}));
    EXPECT_FALSE(frmExam.cmdnext->Enabled());
    EXPECT_EQ(count("SELECT Answer FROM AnsSelected WHERE QId = 12"), 121);
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Attempted = 0"), 0);
    EXPECT_EQ(press(frmExam.cmdPrev), firstQuestion());
    EXPECT_EQ(where(), at(12, 1, 2));
    EXPECT_FALSE(frmExam.cmdPrev->Enabled());
    EXPECT_TRUE(gblnRevUnans);
}

TEST_F(ExamMoveTest, AnEmptyListEndsEachMoveAfterOneMessage)
{
    open();
    EXPECT_EQ(press(frmExam.cmdnext), lastQuestion());
    EXPECT_EQ(press(frmExam.cmdPrev), firstQuestion());
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
}

TEST_F(ExamMoveTest, AStarterOverAnEmptyFilterSaysSoAndTheNextMoveIsUnfiltered)
{
    sixQuestions();
    struct Case {
        bool* flag;
        void (FrmExam::*start)();
        const char* message;
    };
    for (const Case& c : {Case{&gblnRevBookmark, &FrmExam::rev_bookmarkques, "Bookmarked questions are not available"},
                          Case{&gblnRevUnans, &FrmExam::rev_unansques, "Unanswered questions are not available"},
                          Case{&gblnRevIncorrect, &FrmExam::rev_incorrectques, "Incorrect questions are not available"}}) {
        SCOPED_TRACE(c.message);
        // Every question answered, right, and none bookmarked.
        db.exec("UPDATE QuestIds SET Attempted = 1, Incorrect = 0, Bookmarked = 0;");
        open();
        ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
        press(frmExam.cmdnext);
        msgboxscript::clearShown();
        *c.flag = true;
        (frmExam.*c.start)();
        EXPECT_EQ(prompts(), QStringList{c.message});
        EXPECT_EQ(lastMessage().icon, 0);
        EXPECT_EQ(lastMessage().buttons, (int)vbOKOnly);
        EXPECT_EQ(lastMessage().title, "Trivane");
        EXPECT_FALSE(*c.flag);
        EXPECT_EQ(where(), at(12, 2, 6));
        EXPECT_EQ(frmExam.intAnsLbls, 3);
        EXPECT_TRUE(press(frmExam.cmdnext).isEmpty());
        EXPECT_EQ(where(), at(13, 3, 6));
        unloadAllWindows();
    }
}

TEST_F(ExamMoveTest, MovesInTheReadOnlyModesWriteNoAnswer)
{
    sixQuestions();
    db.exec("INSERT INTO AnsSelected VALUES (11, 111); INSERT INTO AnsSelected VALUES (12, 122);"
            "UPDATE QuestIds SET Attempted = 1, Incorrect = 1 WHERE QId IN (11, 12);"
            "UPDATE QuestIds SET Incorrect = 1 WHERE QId = 15;");
    const QString before = stored();
    struct Case {
        const char* name;
        bool* flag;
        std::vector<int> qids;
    };
    for (const Case& c : {Case{"saved result", &gblnSavedResRev, {11, 12, 13, 14, 15, 16}},
                          Case{"after grading", &gblnRevAfterGrade, {11, 12, 15}}}) {
        SCOPED_TRACE(c.name);
        *c.flag = true;
        open();
        if (gblnRevAfterGrade)
            frmExam.rev_incorrectques();
        const int n = (int)c.qids.size();
        // The correct options are marked chosen on screen: a save would store them.
        EXPECT_EQ(chosenOnScreen(), (std::vector<int>{2}));
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(where(), at(c.qids[k], k + 1, n));
            EXPECT_EQ(press(frmExam.cmdnext), k + 1 < n ? QStringList() : lastQuestion());
            EXPECT_EQ(stored(), before);
        }
        for (int k = n - 1; k >= 0; --k) {
            EXPECT_EQ(where(), at(c.qids[k], k + 1, n));
            EXPECT_EQ(press(frmExam.cmdPrev), k > 0 ? QStringList() : firstQuestion());
            EXPECT_EQ(stored(), before);
        }
        unloadAllWindows();
        gblnSavedResRev = gblnRevAfterGrade = false;
    }
}

TEST_F(ExamMoveTest, ATestEndedWhileTheEndOfListMessageWaitsIsNotOpenedAgain)
{
    sixQuestions();
    open();
    for (int k = 0; k < 5; ++k)
        press(frmExam.cmdnext);
    ASSERT_EQ(where(), at(16, 6, 6));
    // The test ends while the message is on screen, as the countdown ends it at the time-out.
    msgboxscript::answerWith([](const ShownMessage&) {
        msgboxscript::answer(vbYes);
        rt::Unload(frmExam);
        return (int)vbOK;
    });
    QStringList shown = press(frmExam.cmdnext);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Do you want to end the exam", "You are at the last question"}));
    EXPECT_FALSE(frmExam.isLoaded());
    EXPECT_TRUE(frmGrade.isLoaded());
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Incorrect = 1"), 6);
}

TEST_F(ExamMoveTest, AMoveTakesThePanelsBackToTheTopAndEndsShowAns)
{
    sixQuestions();
    open();
    for (Ctl<CommandButton>* button : {&frmExam.cmdnext, &frmExam.cmdPrev}) {
        frmExam.vsbQuestion->setValue(720);
        frmExam.VScFillType1->setValue(360);
        frmExam.HScTestletQus->setValue(360);
        frmExam.cmdShowAns->setBackColor(vbWhite);
        press(*button);
        EXPECT_EQ(frmExam.vsbQuestion->Value(), 0);
        EXPECT_EQ(frmExam.VScFillType1->Value(), 0);
        EXPECT_EQ(frmExam.HScTestletQus->Value(), 0);
        EXPECT_EQ(frmExam.cmdShowAns->BackColor(), syscolor::ButtonFace);
    }
}

TEST_F(ExamMoveTest, KillingTheProgramRightAfterANextLosesNoAnswer)
{
    sixQuestions();
    gblnExamMode = true;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The program: a connection of its own to the database file, a candidate answering and
        // moving on, then nothing until it is killed.
        close(ready[0]);
        int status = 0;
        try {
            std::unique_ptr<Connection> own = Connection::open(db.path());
            gconODBC = own.get();
            open();
            const bool done = frmExam.lblAnswers(2)->userClick() && frmExam.BookMark->userClick() &&
                              frmExam.cmdnext->userClick() && frmExam.lblAnswers(1)->userClick() &&
                              frmExam.lblAnswers(3)->userClick() && frmExam.cmdnext->userClick() &&
                              frmExam.lblAnswers(2)->userClick() && frmExam.cmdnext->userClick();
            status = done && msgboxscript::shown().empty() ? 0 : 1;
        } catch (...) {
            status = 2;
        }
        if (status != 0)
            _exit(status);
        const char go = 'k';
        if (write(ready[1], &go, 1) != 1)
            _exit(3);
        for (;;)
            pause();
    }
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char got = 0;
    // A watchdog, not a timing: a child that never gets there must not hang the suite.
    const bool reached = poll(&wait, 1, 120000) == 1 && read(ready[0], &got, 1) == 1;
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(reached) << "the child stopped with status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // What a restarted program finds: every answer given before the last move.
    std::unique_ptr<Connection> reopened = Connection::open(db.path());
    want[11] = {{112}, 1, 0, 1, 1, 0};
    want[12] = {{121, 123}, 1, 0, 0, 0, 0};
    want[13] = {{132}, 1, 1, 0, 0, 0};
    EXPECT_EQ(storedIn(*reopened), expected());
}


TEST_F(ExamMoveTest, ASaveWhoseTransactionCannotBeginIsReportedAndWritesNothing)
{
    sixQuestions();
    gblnExamMode = true;
    open();
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    ASSERT_TRUE(frmExam.BookMark->userClick());
    const QString before = stored();
    {
        RefusedBegin refused(db.db());
        EXPECT_EQ(press(frmExam.cmdnext), QStringList{"Run-time error '3146':\r\n\r\nnot authorized"});
        EXPECT_EQ(stored(), before);
        // The candidate stays on the question, with the answer and the bookmark as given.
        EXPECT_EQ(where(), at(11, 1, 6));
        EXPECT_EQ(chosenOnScreen(), (std::vector<int>{2}));
        EXPECT_EQ(frmExam.BookMark->Value(), vbChecked);
        EXPECT_FALSE(db.db().inTransaction());
    }
    // Once the database takes writes again, the next move stores them.
    EXPECT_TRUE(press(frmExam.cmdnext).isEmpty());
    EXPECT_EQ(where(), at(12, 2, 6));
    want[11] = {{112}, 1, 0, 1, 1, 0};
    EXPECT_EQ(stored(), expected());
}


// ---------------------------------------------------------------- the countdown and the windows over the test

const QString kTimeOut = QStringLiteral("Sorry! You have exceeded the given time. The exam will end now");

class ExamClockTest : public ExamWindowTest {
protected:
    // The small test, its first question (7) with an exhibit and an explanation.
    void clockTest(int minutes)
    {
        smallTest();
        db.exec(QStringLiteral("UPDATE Questions SET ExhibitPath = 'pictures/ex_acl.png', "
                               "Expln = 'SSH encrypts the whole session.' WHERE QId = 7;"));
        gintExamMins = minutes;
    }
    static void tick(int times = 1)
    {
        for (int k = 0; k < times; ++k)
            frmExam.tmrExamTime->fire();
    }
    // The next modal window, once its own modal loop runs, gets one tick of the countdown.
    static void tickInsideNextModal()
    {
        modalscript::onNextModal([](Form&) {
            QTimer::singleShot(0, [] {
                if (frmExam.isLoaded())
                    frmExam.tmrExamTime->fire();
            });
        });
    }
    // What a candidate finds after a time-out: one message, the test graded with the answer that
    // was on screen (question 7 answered right: one of three), and nothing left of the test.
    void expectEndedByTimeOut(int percent = 33)
    {
        EXPECT_EQ(prompts(), QStringList{kTimeOut});
        EXPECT_EQ(lastMessage().title, "Exam Time...");
        EXPECT_EQ(lastMessage().icon, (int)vbInformation);
        EXPECT_EQ(lastMessage().buttons, (int)vbOKOnly);
        EXPECT_FALSE(frmExam.isLoaded());
        ASSERT_TRUE(frmGrade.isLoaded());
        EXPECT_TRUE(frmGrade.Visible());
        EXPECT_FALSE(frmGrade.cmdrevincor->Enabled());
        EXPECT_EQ(frmGrade.mintPerObt, percent);
        EXPECT_EQ(count("SELECT count(*) FROM AnsSelected WHERE QId = 7 AND Answer = 72"), 1);
        EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 7"), 1);
        EXPECT_FALSE(frmExhibit.isLoaded());
        EXPECT_FALSE(frmFlashCard.isLoaded());
        EXPECT_FALSE(frmReview.isLoaded());
        EXPECT_FALSE(frmfeedback.isLoaded());
        EXPECT_FALSE(frmAbout.isLoaded());
        EXPECT_EQ(modalscript::pending(), 0);
    }
    void nextCase()
    {
        unloadAllWindows();
        msgboxscript::clearShown();
    }
    // A real move of the pointer to a point of a control (pixels inside it), passed on to its
    // containers as the window system does.
    static void moveOver(Control* c, QPoint at = QPoint(3, 3))
    {
        QWidget* w = c->widget();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    }
    static void moveOverWindow(QPoint at)
    {
        QWidget* area = frmExam.clientArea();
        ASSERT_EQ(area->childAt(at), nullptr);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(area->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(area, &move);
    }
};

TEST_F(ExamClockTest, AOneMinuteLimitCountsDownAndEndsTheTestOnTheSixtiethTick)
{
    clockTest(1);
    open();
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());  // SSH, right, and never saved by a move
    EXPECT_EQ(frmExam.lblTime->Caption(), "00:00:59");
    tick();
    EXPECT_EQ(frmExam.lblTime->Caption(), "00:00:58");
    tick(58);
    EXPECT_EQ(frmExam.lblTime->Caption(), "00:00:00");
    EXPECT_TRUE(frmExam.isLoaded());
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_FALSE(frmGrade.isLoaded());

    tick();
    expectEndedByTimeOut();
    // The test is gone for good: no later tick or handler brings the window back.
    EXPECT_FALSE(frmExam.isLoaded());
}

TEST_F(ExamClockTest, EachTickTakesOneSecondAndBorrowsAcrossMinutesAndHours)
{
    struct Case {
        int minutes, ticks;
        const char* shown;
    };
    for (const Case c : {Case{61, 59, "01:00:00"}, Case{61, 60, "00:59:59"}, Case{180, 1, "02:59:58"},
                         Case{180, 60, "02:58:59"}, Case{2, 60, "00:00:59"}, Case{600, 3600, "08:59:59"}}) {
        SCOPED_TRACE(QStringLiteral("%1 minutes, %2 ticks").arg(c.minutes).arg(c.ticks).toStdString());
        gintExamMins = c.minutes;
        if (count("SELECT count(*) FROM QuestIds") == 0)
            smallTest();
        open();
        tick(c.ticks);
        EXPECT_EQ(frmExam.lblTime->Caption(), c.shown);
        EXPECT_TRUE(frmExam.isLoaded());
        nextCase();
    }
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ExamClockTest, PauseStopsTheClockAndTheTimeOutAndRestartGoesOnFromTheSameTime)
{
    clockTest(1);
    open();
    EXPECT_EQ(frmExam.cmdPauseTim->Caption(), " P&ause Timer");
    tick(10);
    ASSERT_TRUE(frmExam.cmdPauseTim->userClick());
    EXPECT_EQ(frmExam.cmdPauseTim->Caption(), "&Restart Timer");
    EXPECT_FALSE(frmExam.tmrExamTime->Enabled());
    tick(100);
    EXPECT_EQ(frmExam.lblTime->Caption(), "00:00:49");
    // Answers and the other commands stay available while the clock stands.
    EXPECT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_EQ(frmExam.lblQId->Caption(), "3");

    ASSERT_TRUE(frmExam.cmdPauseTim->userClick());
    EXPECT_EQ(frmExam.cmdPauseTim->Caption(), "P&ause Timer");
    EXPECT_TRUE(frmExam.tmrExamTime->Enabled());
    tick();
    EXPECT_EQ(frmExam.lblTime->Caption(), "00:00:48");

    // Paused with nothing left, nothing ends; restarted, the next tick ends the test.
    tick(48);
    ASSERT_TRUE(frmExam.cmdPauseTim->userClick());
    tick(5);
    EXPECT_TRUE(frmExam.isLoaded());
    EXPECT_TRUE(prompts().isEmpty());
    ASSERT_TRUE(frmExam.cmdPauseTim->userClick());
    tick();
    EXPECT_EQ(prompts(), QStringList{kTimeOut});
    EXPECT_FALSE(frmExam.isLoaded());
}

TEST_F(ExamClockTest, TheTimeRunsOnInTheOpenExhibitAndExplanationCard)
{
    clockTest(180);
    struct Case {
        const char* what;
        Ctl<CommandButton>* button;
        Form* child;
        Label* (*time)();
    };
    const Case cases[] = {
        {"exhibit", &frmExam.cmdExhibit, &frmExhibit, [] { return frmExhibit.lblTime.operator->(); }},
        {"explanation card", &frmExam.cmdFlash, &frmFlashCard, [] { return frmFlashCard.lblTime.operator->(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        QStringList seen;
        modalscript::onNextModal([&](Form& shown) {
            EXPECT_EQ(&shown, c.child);
            seen << c.time()->Caption();
            tick();
            seen << c.time()->Caption() << frmExam.lblTime->Caption();
            tick();
            seen << c.time()->Caption();
            shown.findControl(QStringLiteral("cmdClose"))->userClick();
        });
        ASSERT_TRUE((*c.button)->userClick());
        EXPECT_EQ(seen, (QStringList{"Time", "02:59:58", "02:59:58", "02:59:57"}));
        EXPECT_FALSE(c.child->isLoaded());
        // Closed, the window is no longer written to (which would load it again).
        tick();
        EXPECT_EQ(frmExam.lblTime->Caption(), "02:59:56");
        EXPECT_FALSE(c.child->isLoaded());
        EXPECT_TRUE(prompts().isEmpty());
        nextCase();
    }
}

TEST_F(ExamClockTest, ATimeOutClosesEveryWindowOverTheTestAndGradesTheAnswerOnScreen)
{
    clockTest(1);
    struct Case {
        const char* what;
        std::function<void()> runOut;  // opens the window; the last second runs out while it is open
    };
    const Case cases[] = {
        {"no window", [] { tick(); }},
        {"exhibit",
         [] {
             tickInsideNextModal();
             ASSERT_TRUE(frmExam.cmdExhibit->userClick());
         }},
        {"explanation card",
         [] {
             tickInsideNextModal();
             ASSERT_TRUE(frmExam.cmdFlash->userClick());
         }},
        {"feedback window",
         [] {
             tickInsideNextModal();
             ASSERT_TRUE(frmExam.lblsendfeedback->userClick());
         }},
        {"About box",
         [] {
             ASSERT_TRUE(frmExam.mnuAbout->userClick());
             ASSERT_TRUE(frmAbout.Visible());
             tick();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
        tick(59);
        c.runOut();
        expectEndedByTimeOut();
        nextCase();
    }
}

TEST_F(ExamClockTest, ATimeOutWithTheReviewListOpenEndsThroughItsEndExam)
{
    clockTest(1);
    gblnExamMode = true;
    db.exec(QStringLiteral("INSERT INTO BookMarkExam VALUES (3);"));
    open();
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    ASSERT_TRUE(frmExam.BookMark->userClick());
    tick(58);
    QString listTime;
    modalscript::onNextModal([&](Form& shown) {
        EXPECT_EQ(&shown, &frmReview);
        QTimer::singleShot(0, [&] {
            frmExam.tmrExamTime->fire();
            listTime = frmReview.lblTime->Caption();
            frmExam.tmrExamTime->fire();
        });
    });
    ASSERT_TRUE(frmExam.cmdReview->userClick());
    EXPECT_EQ(listTime, "00:00:00");
    expectEndedByTimeOut();
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
    EXPECT_EQ(count("SELECT Bookmarked FROM QuestIds WHERE QId = 7"), 1);
}

TEST_F(ExamClockTest, TheTimeOutWaitsWhileAMessageBoxIsOpen)
{
    clockTest(1);
    open();
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    tick(59);

    // The time runs out while the candidate is asked whether to end the exam: the question is
    // answered first.
    msgboxscript::answerWith([](const ShownMessage&) {
        tick();
        EXPECT_TRUE(frmExam.isLoaded());
        return (int)vbNo;
    });
    ASSERT_TRUE(frmExam.cmdEndExam->userClick());
    EXPECT_EQ(prompts(), QStringList{"Do you want to end the exam"});
    EXPECT_TRUE(frmExam.isLoaded());
    EXPECT_EQ(frmExam.lblTime->Caption(), "00:00:00");

    // Any other box on screen holds the time-out back as well.
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Trivane"), QStringLiteral("You are at the last question"));
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        tick(3);
        EXPECT_TRUE(frmExam.isLoaded());
        box.hide();
    }

    msgboxscript::clearShown();
    tick();
    expectEndedByTimeOut();
}

TEST_F(ExamClockTest, OnlyOneTimeOutEverRuns)
{
    clockTest(1);
    open();
    ASSERT_TRUE(frmExam.lblAnswers(2)->userClick());
    tick(59);
    int ticksInside = 0;
    // While the time-out's message waits, the candidate presses Restart and the clock ticks on.
    msgboxscript::answerWith([&](const ShownMessage&) {
        EXPECT_TRUE(frmExam.cmdPauseTim->userClick());
        EXPECT_TRUE(frmExam.tmrExamTime->Enabled());
        for (; ticksInside < 3; ++ticksInside)
            tick();
        return (int)vbOK;
    });
    tick();
    EXPECT_EQ(ticksInside, 3);
    expectEndedByTimeOut();
}

TEST_F(ExamClockTest, ExhibitAndFlashCardOpenModallyForTheQuestionOnScreen)
{
    clockTest(180);
    open();
    QString exhibitId, card;
    modalscript::onNextModal([&](Form&) {
        exhibitId = frmExhibit.lblQId->Caption();
        frmExhibit.cmdClose_Click();
    });
    ASSERT_TRUE(frmExam.cmdExhibit->userClick());
    modalscript::onNextModal([&](Form&) {
        card = frmFlashCard.txtFlash->Text();
        frmFlashCard.cmdClose_Click();
    });
    ASSERT_TRUE(frmExam.cmdFlash->userClick());
    EXPECT_EQ(exhibitId, "7");
    EXPECT_EQ(card, "SSH encrypts the whole session.");
    EXPECT_EQ(modalscript::pending(), 0);
    EXPECT_TRUE(frmExam.isLoaded());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ExamClockTest, ReviewStoresTheQuestionOnScreenEndsAnyPassAndOpensAFreshList)
{
    smallTest();
    open();
    ASSERT_TRUE(frmExam.lblAnswers(1)->userClick());   // Telnet, wrong
    ASSERT_TRUE(frmExam.chkBookMark->userClick());
    gblnRevUnans = true;
    bool modal = false;
    modalscript::onNextModal([&](Form& shown) {
        modal = &shown == &frmReview && frmReview.Visible();
        // Closing without choosing anything still keeps what Review stored.
        frmReview.cmdClose->userClick();
    });
    ASSERT_TRUE(frmExam.cmdReview->userClick());
    EXPECT_TRUE(modal);
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected WHERE QId = 7 AND Answer = 71"), 1);
    EXPECT_EQ(count("SELECT Attempted FROM QuestIds WHERE QId = 7"), 1);
    EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 7"), 1);
    EXPECT_EQ(count("SELECT Bookmarked FROM QuestIds WHERE QId = 7"), 1);
    EXPECT_FALSE(gblnRevUnans);
    EXPECT_TRUE(frmExam.cmdPrev->Enabled());

    // A list that hid itself (as a pass it starts does) is unloaded once the test is active
    // again, so the next Review builds it anew.
    modalscript::onNextModal([](Form&) { frmReview.Hide(); });
    ASSERT_TRUE(frmExam.cmdReview->userClick());
    EXPECT_FALSE(frmReview.isLoaded());
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

// Review stores a ticked bookmark box and unticks it; once the list closes, however it closed, the
// box shows what is stored for the question on screen, so that one click takes the bookmark away.
TEST_F(ExamClockTest, WhenTheReviewListClosesTheBookmarkBoxShowsTheStoredBookmark)
{
    struct Case {
        const char* mode;
        bool examMode;
        const char* table;
    };
    for (const Case c : {Case{"Learn Mode", false, "BookMark"}, Case{"Exam Mode", true, "BookMarkExam"}}) {
        SCOPED_TRACE(c.mode);
        gblnExamMode = c.examMode;
        smallTest();
        open();
        Ctl<CheckBox>& box = c.examMode ? frmExam.BookMark : frmExam.chkBookMark;
        const QString rows = QStringLiteral("SELECT count(*) FROM %1 WHERE QId = 7").arg(QLatin1String(c.table));
        ASSERT_TRUE(box->userClick());
        ASSERT_EQ(count(rows), 1);

        modalscript::onNextModal([](Form&) { ASSERT_TRUE(frmReview.cmdClose->userClick()); });
        ASSERT_TRUE(frmExam.cmdReview->userClick());
        EXPECT_EQ(gintQId, 7);
        EXPECT_EQ(box->Value(), vbChecked);
        EXPECT_EQ(count(rows), 1);
        // One click removes it.
        ASSERT_TRUE(box->userClick());
        EXPECT_EQ(box->Value(), vbUnchecked);
        EXPECT_EQ(count(rows), 0);

        // Closed by its close box, the same.
        ASSERT_TRUE(box->userClick());
        modalscript::onNextModal([](Form&) { EXPECT_TRUE(frmReview.userClose()); });
        ASSERT_TRUE(frmExam.cmdReview->userClick());
        EXPECT_EQ(box->Value(), vbChecked);

        // The list's End Exam answered No keeps the test and its bookmarks.
        msgboxscript::answer(vbNo);
        modalscript::onNextModal([](Form&) {
            ASSERT_TRUE(frmReview.cmdGrade->userClick());
            ASSERT_TRUE(frmReview.cmdClose->userClick());
        });
        ASSERT_TRUE(frmExam.cmdReview->userClick());
        EXPECT_EQ(box->Value(), vbChecked);
        EXPECT_EQ(count(rows), 1);
        EXPECT_EQ(prompts(), QStringList{"Do you want to end the exam"});

        unloadAllWindows();
        msgboxscript::clearShown();
        db.exec(QStringLiteral("DELETE FROM QuestIds; DELETE FROM BookMark; DELETE FROM BookMarkExam;"
                               "DELETE FROM Answers; DELETE FROM AnsIds; DELETE FROM Questions;"));
    }
}

TEST_F(ExamClockTest, FeedbackOpensModallyAndAboutModeless)
{
    smallTest();
    open();
    QString subject;
    modalscript::onNextModal([&](Form& shown) {
        EXPECT_EQ(&shown, &frmfeedback);
        subject = frmfeedback.txtsubject->Text();
        rt::Unload(frmfeedback);
    });
    ASSERT_TRUE(frmExam.lblsendfeedback->userClick());
    EXPECT_EQ(subject, "Question Number. 7 (Kestrune 410-525 Practice Tests)");
    EXPECT_EQ(modalscript::pending(), 0);

    ASSERT_TRUE(frmExam.mnuAbout->userClick());
    EXPECT_TRUE(frmAbout.Visible());
    EXPECT_FALSE(frmAbout.isModalShowing());
    // The test goes on beside it.
    EXPECT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_EQ(frmExam.lblQId->Caption(), "3");
}

TEST_F(ExamClockTest, TheReviewTooltipFollowsThePointer)
{
    smallTest();
    open();
    EXPECT_EQ(frmExam.revtooltip->Text(),
              "Lists all the questions for this exam and allows to select a specific question. Also allows retaking "
              "unanswered,bookmarked, & incorrect questions.");
    EXPECT_EQ(frmExam.revtooltip->Container(), frmExam.fraQuestion.peek());
    EXPECT_FALSE(frmExam.revtooltip->isShowing());

    struct Step {
        const char* over;
        Control* control;
        bool shown;
    };
    const Step steps[] = {
        {"Review", frmExam.cmdReview.peek(), true},
        {"End Exam", frmExam.cmdEndExam.peek(), false},
        {"Review", frmExam.cmdReview.peek(), true},
        // Controls that have no say leave it as it is, their containers included.
        {"Reset", frmExam.cmdReset.peek(), true},
        {"the question id", frmExam.lblQId.peek(), true},
        {"an option's text", frmExam.lblAnswers(1), true},
        {"Next", frmExam.cmdnext.peek(), false},
        {"Review", frmExam.cmdReview.peek(), true},
        {"Show Ans", frmExam.cmdShowAns.peek(), false},
        {"Review", frmExam.cmdReview.peek(), true},
        {"the lower bar", frmExam.Frame1.peek(), false},
        {"Review", frmExam.cmdReview.peek(), true},
        {"the upper bar", frmExam.Frame2.peek(), false},
        {"Review", frmExam.cmdReview.peek(), true},
        {"the question frame", frmExam.fraQuestion.peek(), false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.over);
        // Containers are entered at a corner that no control inside covers.
        const bool container = s.control->isContainer();
        moveOver(s.control, container ? QPoint(s.control->widget()->width() - 2, 1) : QPoint(3, 3));
        if (container) {
            ASSERT_EQ(s.control->widget()->childAt(QPoint(s.control->widget()->width() - 2, 1)), nullptr);
        }
        EXPECT_EQ(frmExam.revtooltip->isShowing(), s.shown);
    }
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ExamClockTest, TheWindowsOwnEmptyAreaHidesTheReviewTooltip)
{
    // A question without a panel leaves the question area empty.
    addQuestion(1, "D", "Match each port to its protocol");
    addToTest({1});
    open();
    moveOver(frmExam.cmdReview.peek());
    EXPECT_TRUE(frmExam.revtooltip->Visible());
    const QPoint empty(Screen::toPixelsX(6000), Screen::toPixelsY(4000));
    moveOverWindow(empty);
    EXPECT_FALSE(frmExam.revtooltip->Visible());
}

}  // namespace
