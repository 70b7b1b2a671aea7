// The exam window as a whole: its three loads, the reset of the bank's answer state at a new
// test, the countdown's start, the controls of each mode, the choice column and the way Tab walks
// it, and the end of the exam with its hand-over to the grade window. The window's size and
// placement, moving through a test, and the countdown with the windows over the test each have a
// file of their own beside this one (frmExam_layout_test.cpp, frmExam_moves_test.cpp,
// frmExam_countdown_test.cpp), on the fixture of ExamWindowFixture.h.
#include "exam/ExamWindowFixture.h"
#include "exam/frmExam.h"
#include "results/frmGrade.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/ModBase.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "shell/frmLogin.h"
#include "shell/frmMode.h"
#include "support/Bank.h"
#include "support/Files.h"
#include "support/AssistiveTool.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMainWindow>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRadioButton>
#include <QtTest/QTest>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

using namespace rt;

namespace {

using bank::Option;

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

// An assistive tool still reaches the options no one sees during a test: the hidden templates of
// the option columns and an option of the question left. Its toggle of one takes nothing: the
// choice on screen stays chosen, and Next stores it.
TEST_F(ExamWindowTest, AHiddenOptionTakesNoToggleFromAnAssistiveTool)
{
    smallTest();
    open();
    const QPointer<QWidget> left = frmExam.optAnswer(3)->widget();
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    ASSERT_EQ(gintQId, 3);
    ASSERT_FALSE(frmExam.optAnswer.exists(3));
    ASSERT_TRUE(frmExam.optAnswer(2)->userClick());
    for (QWidget* hidden : {frmExam.optAnswer(0)->widget(), frmExam.chkAnswer(0)->widget(), left.data()}) {
        ASSERT_NE(hidden, nullptr);
        ASSERT_FALSE(hidden->isVisible());
        actAsAssistiveTool(hidden, QAccessibleActionInterface::toggleAction());
    }
    EXPECT_FALSE(frmExam.optAnswer(0)->Value());
    EXPECT_EQ(frmExam.chkAnswer(0)->Value(), vbUnchecked);
    EXPECT_FALSE(frmExam.optAnswer(1)->Value());
    EXPECT_TRUE(frmExam.optAnswer(2)->Value());
    EXPECT_TRUE(static_cast<QRadioButton*>(frmExam.optAnswer(2)->widget())->isChecked());
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected WHERE QId = 3 AND Answer = 32"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 1);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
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

// A console line's write or a result's save stopped before its rename (the program killed)
// leaves a scratch file behind. The next test's start takes the program's own away, says
// nothing about them, and leaves what only looks like one.
TEST_F(ExamWindowTest, ANewTestRemovesTheScratchFilesAStoppedWriteLeft)
{
    smallTest();
    const QString simures = db.dir() + "/Simures", results = db.dir() + "/results";
    for (const QString& path :
         {simures + "/.write-k1LLed.tmp", results + "/.write-Sav3d0.tmp", simures + "/keep.write-k1LLed.tmp"})
        files::writeAll(path, "R1>enable\r\nR1#conf t\r\n");
    open();

    EXPECT_FALSE(QFileInfo::exists(simures + "/.write-k1LLed.tmp"));
    EXPECT_FALSE(QFileInfo::exists(results + "/.write-Sav3d0.tmp"));
    EXPECT_TRUE(QFileInfo::exists(simures + "/keep.write-k1LLed.tmp"));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(" | ").toStdString();
    EXPECT_TRUE(frmExam.tmrExamTime->Enabled());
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
    // The candidate's wrong choice red, the correct option green and selected, nothing that takes
    // a change: the options locked for reading, the texts disabled.
    EXPECT_EQ(frmExam.lblAnswers(1)->BackColor(), 0xC0C0FFu);
    EXPECT_EQ(frmExam.lblAnswers(2)->BackColor(), 0xC0FFC0u);
    EXPECT_TRUE(frmExam.optAnswer(2)->Value());
    EXPECT_FALSE(frmExam.optAnswer(1)->Value());
    EXPECT_TRUE(frmExam.optAnswer(1)->Locked());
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

}  // namespace
