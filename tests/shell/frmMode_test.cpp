// The mode window: the exam counts it rewrites at every load, the exam list it builds, and
// where each choice of Next, Back and the close box leads.
#include "exam/frmExam.h"
#include "results/frmGrade.h"
#include "results/frmResBrief.h"
#include "runtime/Clock.h"
#include "runtime/MsgBox.h"
#include "shell/FrmSettings.h"
#include "shell/Module1.h"
#include "shell/frmAdminConfig.h"
#include "shell/frmLogin.h"
#include "shell/frmMode.h"
#include "support/AssistiveTool.h"
#include "support/Bank.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

#include <algorithm>
#include <set>
#include <vector>

using namespace rt;

using namespace bank;

namespace {

// A bank of n single-choice questions, QId 1..n in category 1, difficulty levels B, I, E in
// turn (every seventh without one). Question i has two options, Answers.Index 10i+1 and 10i+2,
// except every tenth question, which has none.
void makeBank(TestDb& t, int n)
{
    t.exec(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');"
                          "WITH RECURSIVE q(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM q WHERE i < %1) "
                          "INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd) "
                          "SELECT i, 'Question ' || i, 'S', CASE WHEN i % 7 = 0 THEN NULL WHEN i % 3 = 0 THEN 'B' "
                          "WHEN i % 3 = 1 THEN 'I' ELSE 'E' END, 1 FROM q;"
                          "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) "
                          "SELECT QId * 10 + 1, QId, 'yes', 1 FROM Questions WHERE QId % 10 <> 0;"
                          "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) "
                          "SELECT QId * 10 + 2, QId, 'no', 0 FROM Questions WHERE QId % 10 <> 0;")
               .arg(n));
}


// Each test drives the shared frmMode object through its controls as a user would. It then checks
// the tables of db, the global test variables and which windows end up loaded.
class ModeWindowTest : public WindowTest {
protected:
    // The window as the login window opens it.
    void openModeWindow()
    {
        // Load comes before Show because Load rewrites the exam counts and builds the exam list
        // that every test here inspects.
        frmMode.Load();
        frmMode.Show();
        // Tests that click the Configuration option need it shown, so it is made visible after
        // Show.
        frmMode.optConfig->setVisible(true);
    }

    // Exam Mode, then the exam list's element index, then Next: what a candidate clicks.
    void startExam(int index)
    {
        // Exam Mode is clicked first because the exam list and its frame stay disabled until it is
        // chosen, as TheExamListFollowsTheSizeOfTheBank checks.
        ASSERT_TRUE(frmMode.optExam->userClick());
        // The index counts from 1, since element 0 of the option array is a hidden template. With
        // a 550-question bank, index 6 is the Final Exam.
        ASSERT_TRUE(frmMode.optExamNum(index)->userClick());
        ASSERT_TRUE(frmMode.cmdNext->userClick());
    }
};

// Both configuration tables get their question and exam counts from the bank size at each load,
// not from what is stored.
TEST_F(ModeWindowTest, EveryLoadRewritesTheExamCountsOfBothConfigurationTables)
{
    // A bank of 550 gives 100 questions per exam and 5 exams, which matches the block-of-100 exams
    // checked further down.
    makeBank(db, 550);
    for (int load = 0; load < 2; ++load) {
        // Stale values are written before each load. The second pass therefore proves the rewrite
        // runs again rather than surviving from the first load.
        db.exec(QStringLiteral("UPDATE AdminConfig SET NofQues = 40, Exams = 9; UPDATE AdminDef SET NofQuesDef = 40, "
                               "ExamsDef = 9;"));
        openModeWindow();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT NofQues FROM AdminConfig")).toInt(), 100);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Exams FROM AdminConfig")).toInt(), 5);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT NofQuesDef FROM AdminDef")).toInt(), 100);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT ExamsDef FROM AdminDef")).toInt(), 5);
        EXPECT_EQ(frmMode.intExams, 5);
        // Back unloads the window, so the next pass calls Load on a fresh window.
        ASSERT_TRUE(frmMode.cmdBack->userClick());
        ASSERT_FALSE(frmMode.isLoaded());
    }
    // Neither load may raise a message box; the rewrite is silent.
    EXPECT_TRUE(msgboxscript::shown().empty());
}

// The number of numbered exams follows the bank: 550 gives 5, 199 gives 1 and 50 gives 0. At least
// an Exam1 entry and a Final Exam entry are always listed.
TEST_F(ModeWindowTest, TheExamListFollowsTheSizeOfTheBank)
{
    struct Case {
        int bankSize;
        int exams;
        std::vector<QString> captions;
    };
    // With 50 questions intExams is 0, yet the list still holds two entries. The bank-of-fifty
    // test shows that both of them start a Final Exam.
    const Case cases[] = {
        {550, 5, {"Exam1", "Exam2", "Exam3", "Exam4", "Exam5", "Final Exam"}},
        {199, 1, {"Exam1", "Final Exam"}},
        {50, 0, {"Exam1", "Final Exam"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bankSize);
        TestDb bank;
        makeBank(bank, c.bankSize);
        // Each case points the global connection at its own bank. It is restored to the fixture's
        // database after the windows are unloaded, so later code never sees a dropped bank.
        gconODBC = &bank.db();
        openModeWindow();

        EXPECT_EQ(frmMode.intExams, c.exams);
        const int n = (int)c.captions.size();
        // The extra element is the hidden template at index 0, which is why Count is one more than
        // the number of captions.
        ASSERT_EQ(frmMode.optExamNum.Count(), n + 1);
        EXPECT_FALSE(frmMode.optExamNum(0)->Visible());
        EXPECT_FALSE(frmMode.mnuExamLin(0)->Visible());
        // Tracks the previous option's Top for the spacing check. For 550 the tops run 300, 600,
        // 900, 1200, 1500 and then 1880 for the Final Exam.
        double previousTop = 0;
        for (int i = 1; i <= n; ++i) {
            SCOPED_TRACE(i);
            OptionButton* o = frmMode.optExamNum(i);
            EXPECT_EQ(o->Caption(), c.captions[i - 1]);
            EXPECT_EQ(frmMode.mnuExamLin(i)->Caption(), c.captions[i - 1]);
            EXPECT_EQ(frmMode.mnuExamAdap(i)->Caption(), c.captions[i - 1]);
            EXPECT_TRUE(o->Visible());
            EXPECT_FALSE(o->Enabled());
            EXPECT_EQ(o->Left(), 240);
            EXPECT_EQ(o->Value(), i == 1);
            const bool final = i == n;
            // Numbered entries sit 300 apart, the first at 300. The Final Exam entry sits 380
            // below its predecessor and is 100 wider.
            EXPECT_EQ(o->Top(), i == 1 ? 300 : previousTop + (final ? 380 : 300));
            EXPECT_EQ(o->Width(), final ? 1435 : 1335);
            previousTop = o->Top();
        }
        // At load the frame and every entry are disabled even though entry 1 is already selected.
        // Choosing Exam Mode enables them below.
        EXPECT_FALSE(frmMode.frmExams->Enabled());
        EXPECT_EQ(frmMode.fraMode->Caption(), QStringLiteral("Kestrune 410-525 Practice Tests"));
        EXPECT_FALSE(frmMode.prgMode->Visible());
        EXPECT_EQ(frmMode.prgMode->Max(), 11);
        EXPECT_EQ(frmMode.txtGuide->Text(), FrmMode::modeGuideText());

        // Exam Mode makes the list choosable.
        ASSERT_TRUE(frmMode.optExam->userClick());
        EXPECT_TRUE(frmMode.frmExams->Enabled());
        for (int i = 1; i <= n; ++i)
            EXPECT_TRUE(frmMode.optExamNum(i)->Enabled());

        // All windows are unloaded so the next case's Load builds the list from scratch for its
        // own bank size.
        unloadAllWindows();
        gconODBC = &db.db();
    }
}

// Checks fixed fragments of the guide, including its leading CR LF and the doubled space kept
// inside the first sentence.
TEST_F(ModeWindowTest, TheGuideStartsWithALineBreakAndNamesTheFourChoices)
{
    const QString text = FrmMode::modeGuideText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("\r\n  1. Learn Mode allows you to create your own exam on  editing")));
    EXPECT_TRUE(text.contains(QStringLiteral("Randomizing the Question and Answers etc\r\n\r\n  2. Exam Mode gives you")));
    EXPECT_TRUE(text.contains(QStringLiteral("saved results. and allow reviewing all questions")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("No. of questions per exam,Pass Percentage,Max time etc ")));
}

// The guide is there to be read: what an assistive tool writes into it changes nothing.
TEST_F(ModeWindowTest, TheGuideKeepsItsTextWhateverAnAssistiveToolWrites)
{
    openModeWindow();
    // Writes through the accessibility layer rather than the control's own setter, which is how an
    // assistive tool reaches the read-only guide.
    writeAsAssistiveTool(frmMode.txtGuide->widget(), QStringLiteral("ATK9"));
    EXPECT_EQ(frmMode.txtGuide->Text(), FrmMode::modeGuideText());
}

// Exam k takes the k-th block of 100 question ids, so Exam3 holds ids 201 to 300, shuffled by the
// seeded generator.
TEST_F(ModeWindowTest, Exam3HoldsTheThirdHundredOfTheBankInSeededRandomOrder)
{
    makeBank(db, 550);
    openModeWindow();
    startExam(3);
    EXPECT_TRUE(msgboxscript::shown().empty());

    // The helper returns the QId column of QuestIds, presumably in Index order. The Index column
    // itself must run from 1 to 100.
    const std::vector<int> ids = questIds(db);
    ASSERT_EQ(ids.size(), 100u);
    EXPECT_EQ(column(db, QStringLiteral("SELECT Index FROM QuestIds order by Index")).front(), 1);
    EXPECT_EQ(column(db, QStringLiteral("SELECT Index FROM QuestIds order by Index")).back(), 100);
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(sorted[i], 201 + i);
    // Comparing against the sorted copy shows that the stored order is not simply the bank order.
    EXPECT_NE(ids, sorted) << "the block is asked in random order";

    // Every row carries its question's difficulty level; one without stores an empty text.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds q JOIN Questions b ON b.QId = q.QId "
                                       "WHERE q.DiffLvl = coalesce(b.DiffLevel, '')"))
                  .toInt(),
              100);
    // Question 210 is a multiple of 7, so it has a NULL level in the bank. Its QuestIds row must
    // store an empty text rather than NULL.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DiffLvl FROM QuestIds WHERE QId = 210")).toString(), QString(""));
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT DiffLvl FROM QuestIds WHERE QId = 210")).isNull());

    // Options in table order, numbered on across the test; questions without options leave no gap.
    std::vector<int> expectedAns, expectedQid;
    // Builds the expected AnsIds rows in list order, two per question. Question 201 gives 2011 and
    // 2012. The ten multiples of 10 in 201 to 300 add nothing, which leaves 180 rows numbered 1 to
    // 180.
    for (int qid : ids)
        if (qid % 10 != 0)
            for (int j = 1; j <= 2; ++j) {
                expectedAns.push_back(qid * 10 + j);
                expectedQid.push_back(qid);
            }
    EXPECT_EQ(column(db, QStringLiteral("SELECT AnsId FROM AnsIds order by Index")), expectedAns);
    EXPECT_EQ(column(db, QStringLiteral("SELECT Qid FROM AnsIds order by Index")), expectedQid);
    std::vector<int> numbers(expectedAns.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = (int)i + 1;
    EXPECT_EQ(column(db, QStringLiteral("SELECT Index FROM AnsIds order by Index")), numbers);

    // The same seed draws the same order.
    Random::seed(20240305);
    // Both lists are emptied first so that FetchQuest's rows are the only ones compared.
    db.exec(QStringLiteral("DELETE FROM QuestIds; DELETE FROM AnsIds;"));
    FrmSettings.FetchQuest(QStringLiteral("Questions"), 100, true, false, 201);
    EXPECT_EQ(questIds(db), ids);
}

TEST_F(ModeWindowTest, AMockExamOpensTheExamWindowNamedAfterItAndSetsTheTestVariables)
{
    makeBank(db, 550);
    // MaxTime from the configuration reaches gintExamMins unchanged: 95 becomes 95 minutes.
    db.exec(QStringLiteral("UPDATE AdminConfig SET MaxTime = 95;"));
    openModeWindow();
    startExam(3);

    // Next unloads the mode window once the exam window is open.
    EXPECT_FALSE(frmMode.isLoaded());
    ASSERT_TRUE(frmExam.isLoaded());
    EXPECT_TRUE(frmExam.Visible());
    // Numbered exams get a leading space in the caption. The Final Exam test expects none.
    EXPECT_EQ(frmExam.Caption(), QStringLiteral(" Exam3"));
    EXPECT_TRUE(gblnExamMode);
    EXPECT_FALSE(gblnFinalExam);
    EXPECT_EQ(gintQuestCount, 100);
    EXPECT_EQ(gintExamMins, 95);
    EXPECT_EQ(gstrExamName, QStringLiteral("Kestrune 410-525 Practice Tests"));
    EXPECT_EQ(gvarExamDate, QDate(2024, 3, 5));
    EXPECT_EQ(gvarExamTime, QTime(14, 30, 15));
}

// Leftover rows from an earlier test, some for questions that Exam3 asks again (205, 210) and some
// for one it does not (5). The test checks which of them starting an exam clears, resets or keeps.
TEST_F(ModeWindowTest, AMockExamWritesItsListsAndResetsTheirAnswersWithOneCommit)
{
    makeBank(db, 550);
    // What the last test left: its list, and answers of questions the new exam asks again.
    db.exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 5), (2, 205);"
                           "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (1, 51, 5);"
                           "INSERT INTO AnsSelected (QId, Answer) VALUES (5, 51), (205, 2052);"
                           "INSERT INTO FillNBlankType1 VALUES (205, 1, 'cat', 1, 'dog'), (5, 1, 'cat', 1, 'dog');"
                           "INSERT INTO Simlet_Ans VALUES (210, 1, 1, 'a', 1, 1);"
                           "INSERT INTO HsIconCoord VALUES ('Image1', 'Image', 1, 2, 3, 4, 7, 'p.jpg', 1);"));
    openModeWindow();
    int commits = 0;
    // Counts commits on the raw SQLite handle. The callback returns 0 so each commit goes through;
    // a nonzero return would turn it into a rollback.
    sqlite3_commit_hook(
        db.db().handle(),
        [](void* n) {
            ++*static_cast<int*>(n);
            return 0;
        },
        &commits);
    startExam(3);
    // The hook is removed before the checks because it points at the local counter.
    sqlite3_commit_hook(db.db().handle(), nullptr, nullptr);

    // A single commit means the new lists and every answer reset are written in one transaction.
    EXPECT_EQ(commits, 1);
    std::vector<int> ids = questIds(db);
    std::sort(ids.begin(), ids.end());
    ASSERT_EQ(ids.size(), 100u);
    EXPECT_EQ(ids.front(), 201);
    EXPECT_EQ(ids.back(), 300);
    // The earlier list's answer rows are gone because AnsIds is rebuilt for the new list.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM AnsIds WHERE Qid = 5")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM AnsSelected")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM HsIconCoord")).toInt(), 0);
    // FillNBlankType1 is reset only for questions in the new exam. Question 205 loses its answer,
    // while question 5, outside Exam3, keeps 'dog'.
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT AnsSel FROM FillNBlankType1 WHERE QID = 205")).isNull());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AnsSel FROM FillNBlankType1 WHERE QID = 5")).toString(), QStringLiteral("dog"));
    // Simlet answers of a listed question are reset to 0 rather than deleted.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AnsSel FROM Simlet_Ans WHERE Qid = 210")).toInt(), 0);
    // The first question of the list is on screen.
    EXPECT_EQ(frmExam.lblQId->Caption(),
              db.scalar(QStringLiteral("SELECT QId FROM QuestIds WHERE Index = 1")).toString());
}

TEST_F(ModeWindowTest, TheFinalExamDrawsDistinctQuestionsFromTheWholeBank)
{
    makeBank(db, 550);
    openModeWindow();
    startExam(6);

    EXPECT_EQ(frmExam.Caption(), QStringLiteral("Final Exam"));
    // The Final Exam request flag is cleared once the draw is done, so it is false by the time the
    // test reads it.
    EXPECT_FALSE(gblnFinalExam) << "the request is used up by the draw";
    const std::vector<int> ids = questIds(db);
    ASSERT_EQ(ids.size(), 100u);
    const std::set<int> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), 100u);
    EXPECT_GE(*distinct.begin(), 1);
    EXPECT_LE(*distinct.rbegin(), 550);
    // With 100 draws from 550 ids, a maximum above 100 shows the draw reaches beyond the first
    // block.
    EXPECT_GT(*distinct.rbegin(), 100) << "not only the first block";
    EXPECT_EQ(gintQuestCount, 100);
}

TEST_F(ModeWindowTest, OnABankOfFiftyBothEntriesStartAFinalExamOfFifty)
{
    makeBank(db, 50);
    // Entry 1 (Exam1) and entry 2 (Final Exam) behave alike when the bank has no full block of
    // 100.
    for (int entry : {1, 2}) {
        SCOPED_TRACE(entry);
        openModeWindow();
        ASSERT_EQ(frmMode.intExams, 0);
        startExam(entry);
        EXPECT_TRUE(msgboxscript::shown().empty());
        EXPECT_EQ(frmExam.Caption(), QStringLiteral("Final Exam"));
        const std::vector<int> ids = questIds(db);
        // The Final Exam shrinks to the bank size: 50 distinct questions, and gintQuestCount is 50
        // as well.
        EXPECT_EQ(ids.size(), 50u);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 50u);
        EXPECT_EQ(gintQuestCount, 50);
        // Unloading lets the second entry start from a fresh mode window.
        unloadAllWindows();
    }
}

TEST_F(ModeWindowTest, TheExamMenuStartsTheExamItNames)
{
    makeBank(db, 550);
    openModeWindow();
    // The menu entry starts Exam2 directly, without Exam Mode being chosen first, and draws ids
    // 101 to 200.
    ASSERT_TRUE(frmMode.mnuExamLin(2)->userClick());
    const std::vector<int> ids = questIds(db);
    ASSERT_EQ(ids.size(), 100u);
    EXPECT_EQ(*std::min_element(ids.begin(), ids.end()), 101);
    EXPECT_EQ(*std::max_element(ids.begin(), ids.end()), 200);
    EXPECT_EQ(frmExam.Caption(), QStringLiteral(" Exam2"));
}

// As a candidate and a screen reader find the exam list: each option named after its exam and
// disabled with its frame until Exam Mode is chosen; and the exam menus, opened from the menu
// bar for the first time, list the exams and start the one picked.
TEST_F(ModeWindowTest, TheExamListAndItsMenusAreThereAsTheCandidateReachesThem)
{
    makeBank(db, 550);
    openModeWindow();
    const QStringList exams{"Exam1", "Exam2", "Exam3", "Exam4", "Exam5", "Final Exam"};
    // Fetches the accessibility interface of option i, which is what a screen reader queries.
    const auto said = [](int i) { return QAccessible::queryAccessibleInterface(frmMode.optExamNum(i)->widget()); };
    for (bool examMode : {false, true}) {
        SCOPED_TRACE(examMode ? "Exam Mode chosen" : "at load");
        if (examMode) {
            ASSERT_TRUE(frmMode.optExam->userClick());
        }
        for (int i = 1; i <= 6; ++i) {
            SCOPED_TRACE(i);
            QAccessibleInterface* a = said(i);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->role(), QAccessible::RadioButton);
            EXPECT_EQ(a->text(QAccessible::Name), exams[i - 1]);
            // The disabled state a screen reader sees tracks the widget's own enabled flag, and
            // both flip when Exam Mode is chosen.
            EXPECT_EQ(a->state().disabled, !examMode);
            EXPECT_EQ(a->state().checked, i == 1);
            EXPECT_EQ(frmMode.optExamNum(i)->widget()->isEnabled(), examMode);
        }
    }

    // File, Trivane, Exam Mode: each menu opened as the candidate opens it.
    const auto submenu = [](QMenu* in, const QString& title) -> QMenu* {
        // Each menu is popped up before its actions are read, so whatever the window fills in on
        // opening is present, as it is for a candidate.
        in->popup(QPoint(0, 0));
        for (QAction* a : in->actions())
            if (a->text() == title)
                return a->menu();
        return nullptr;
    };
    // The first menu-bar action is File.
    QMenu* file = frmMode.window()->menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    QMenu* trivane = submenu(file, QStringLiteral("T&rivane"));
    ASSERT_NE(trivane, nullptr);
    QMenu* examMenu = submenu(trivane, QStringLiteral("&Exam Mode"));
    ASSERT_NE(examMenu, nullptr);
    examMenu->popup(QPoint(0, 0));
    QStringList shown;
    QAction* exam2 = nullptr;
    for (QAction* a : examMenu->actions()) {
        // Hidden actions such as the template entry are skipped, so only the six listed exams are
        // compared.
        if (!a->isVisible())
            continue;
        shown << a->text();
        EXPECT_TRUE(a->isEnabled());
        if (a->text() == QLatin1String("Exam2"))
            exam2 = a;
    }
    EXPECT_EQ(shown, exams);
    ASSERT_NE(exam2, nullptr);
    // The open menus are closed before the trigger so that none stays up while the exam window
    // opens.
    for (QMenu* m : {examMenu, trivane, file})
        m->hide();
    exam2->trigger();
    EXPECT_EQ(frmExam.Caption(), QStringLiteral(" Exam2"));
    const std::vector<int> ids = questIds(db);
    ASSERT_EQ(ids.size(), 100u);
    EXPECT_EQ(*std::min_element(ids.begin(), ids.end()), 101);
}

TEST_F(ModeWindowTest, NextWithNothingSelectedAsksForAChoiceAndStartsNothing)
{
    makeBank(db, 550);
    openModeWindow();
    ASSERT_TRUE(frmMode.cmdNext->userClick());

    // Exactly one message appears, and it returns to the mode window with nothing stamped or
    // loaded.
    ASSERT_EQ(msgboxscript::shown().size(), 1u);
    const ShownMessage& m = msgboxscript::shown().front();
    EXPECT_EQ(m.prompt, QStringLiteral("Please Select a Option"));
    EXPECT_EQ(m.title, QStringLiteral("Select Option"));
    EXPECT_EQ(m.icon, (int)vbInformation);
    EXPECT_EQ(m.buttons, (int)vbOKOnly);
    // The date and time stay invalid, so the test stamp is set only when a choice goes ahead.
    EXPECT_FALSE(gvarExamDate.isValid());
    EXPECT_FALSE(gvarExamTime.isValid());
    EXPECT_TRUE(frmMode.Visible());
    EXPECT_FALSE(frmExam.isLoaded());
    EXPECT_FALSE(FrmSettings.isLoaded());
}

TEST_F(ModeWindowTest, LearnModeOpensTheSettingsWindowAndStampsTheTest)
{
    makeBank(db, 550);
    openModeWindow();
    // Choosing Learn Mode leaves the exam list disabled.
    ASSERT_TRUE(frmMode.optLearn->userClick());
    EXPECT_FALSE(frmMode.frmExams->Enabled());
    ASSERT_TRUE(frmMode.cmdNext->userClick());

    EXPECT_FALSE(frmMode.isLoaded());
    ASSERT_TRUE(FrmSettings.isLoaded());
    EXPECT_TRUE(FrmSettings.Visible());
    EXPECT_EQ(FrmSettings.Caption(), QStringLiteral("Settings"));
    EXPECT_FALSE(gblnExamMode);
    EXPECT_EQ(gintQuestCount, 100);
    EXPECT_EQ(gvarExamDate, QDate(2024, 3, 5));
    EXPECT_EQ(gvarExamTime, QTime(14, 30, 15));
    // Learn Mode draws nothing yet; QuestIds stays empty while gintQuestCount is still 100.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds")).toInt(), 0);
}

TEST_F(ModeWindowTest, SavedResultsKeepTheModeChoicesDisabledUntilTheirWindowCloses)
{
    makeBank(db, 550);
    openModeWindow();
    ASSERT_TRUE(frmMode.optResults->userClick());
    ASSERT_TRUE(frmMode.cmdNext->userClick());

    ASSERT_TRUE(frmResBrief.isLoaded());
    EXPECT_TRUE(frmResBrief.Visible());
    EXPECT_TRUE(gblnSavedResRev);
    EXPECT_TRUE(frmMode.Visible());
    // While saved results are open, the mode frame stays disabled and gblnSavedResRev is set.
    EXPECT_FALSE(frmMode.fraMode->Enabled());

    // Coming back to the mode window while the saved results are open changes nothing.
    frmMode.Show();
    EXPECT_FALSE(frmMode.fraMode->Enabled());

    frmResBrief.Show();
    // Closing the results window is what clears the flag and re-enables the frame.
    EXPECT_TRUE(frmResBrief.userClose());
    EXPECT_FALSE(gblnSavedResRev);
    EXPECT_TRUE(frmMode.Visible());
    EXPECT_TRUE(frmMode.fraMode->Enabled());
}

TEST_F(ModeWindowTest, ConfigurationOpensOverTheModeWindow)
{
    makeBank(db, 550);
    openModeWindow();
    ASSERT_TRUE(frmMode.optConfig->userClick());
    ASSERT_TRUE(frmMode.cmdNext->userClick());
    ASSERT_TRUE(frmAdminConfig.isLoaded());
    EXPECT_TRUE(frmAdminConfig.Visible());
    EXPECT_EQ(frmAdminConfig.Caption(), QStringLiteral("Exam Configuration"));
    // Unlike the other choices, Configuration leaves the mode window visible and its choices
    // enabled.
    EXPECT_TRUE(frmMode.Visible());
    EXPECT_TRUE(frmMode.fraMode->Enabled());
    EXPECT_EQ(gvarExamDate, QDate(2024, 3, 5));
}

TEST_F(ModeWindowTest, TheConfigurationDecidesWhichModesAreOffered)
{
    makeBank(db, 550);
    struct Case {
        int learnMode, examMode;
    };
    // Each flag switches both the option and its menu on or off on its own, and the saved-results
    // option is offered in every combination.
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(QStringLiteral("LearnMode %1 ExamMode %2").arg(c.learnMode).arg(c.examMode).toStdString());
        db.exec(QStringLiteral("UPDATE AdminConfig SET LearnMode = %1, ExamMode = %2;").arg(c.learnMode).arg(c.examMode));
        openModeWindow();
        EXPECT_EQ(frmMode.optLearn->Enabled(), c.learnMode == 1);
        EXPECT_EQ(frmMode.mnuLM->Enabled(), c.learnMode == 1);
        EXPECT_EQ(frmMode.optExam->Enabled(), c.examMode == 1);
        EXPECT_EQ(frmMode.mnuCMLin->Enabled(), c.examMode == 1);
        // Without Exam Mode no exam list is built.
        EXPECT_EQ(frmMode.optExamNum.Count(), c.examMode == 1 ? 7 : 1);
        EXPECT_TRUE(frmMode.optResults->Enabled());
        unloadAllWindows();
    }
}

// The focus starts at the choice of mode, not in the read-only guide: the first option a candidate
// can choose, where the arrow keys then choose. A configuration that offers no Learn Mode starts
// it at Exam Mode, and one that offers neither at the saved results.
TEST_F(ModeWindowTest, TheFocusStartsAtTheFirstModeTheCandidateCanChoose)
{
    makeBank(db, 550);
    struct Case {
        int learnMode, examMode;
        // The case names are object names, compared with both ActiveControl and the focused
        // widget.
        const char* first;   // where the focus starts
        const char* chosen;  // the option Down chooses from there
    };
    for (const Case c : {Case{1, 1, "optLearn", "optExam"}, Case{0, 1, "optExam", "optResults"},
                         Case{0, 0, "optResults", "optConfig"}}) {
        SCOPED_TRACE(c.first);
        db.exec(QStringLiteral("UPDATE AdminConfig SET LearnMode = %1, ExamMode = %2;").arg(c.learnMode).arg(c.examMode));
        openModeWindow();
        // The window is activated explicitly so the application has a focus widget to report.
        frmMode.window()->activateWindow();
        QApplication::setActiveWindow(frmMode.window());
        ASSERT_NE(frmMode.ActiveControl(), nullptr);
        EXPECT_EQ(frmMode.ActiveControl()->Name(), c.first);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), c.first);
        EXPECT_NE(focus, frmMode.txtGuide->widget());
        // Down moves to the next option in the group and selects it, which is why the chosen
        // option's Value must be true.
        QTest::keyClick(focus, Qt::Key_Down);
        Control* now = frmMode.ActiveControl();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->Name(), c.chosen);
        EXPECT_TRUE(static_cast<OptionButton*>(now)->Value());
        unloadAllWindows();
    }
}

TEST_F(ModeWindowTest, BackReturnsToTheLoginWindow)
{
    makeBank(db, 550);
    openModeWindow();
    ASSERT_TRUE(frmMode.cmdBack->userClick());
    EXPECT_FALSE(frmMode.isLoaded());
    ASSERT_TRUE(frmLogin.isLoaded());
    EXPECT_TRUE(frmLogin.Visible());
}

TEST_F(ModeWindowTest, TheCloseBoxUnloadsTheTestWindowsAndShowsTheLoginWindow)
{
    makeBank(db, 550);
    gintExamMins = 180;
    openModeWindow();
    // The exam and grade windows are loaded so the close box has test windows to unload.
    frmExam.Load();
    frmGrade.Load();
    ASSERT_TRUE(frmMode.optResults->userClick());
    ASSERT_TRUE(frmMode.cmdNext->userClick());
    ASSERT_TRUE(frmResBrief.isLoaded());

    // The close box unloads every test window, clears gblnSavedResRev and shows the login window.
    EXPECT_TRUE(frmMode.userClose());
    EXPECT_FALSE(frmMode.isLoaded());
    EXPECT_FALSE(frmExam.isLoaded());
    EXPECT_FALSE(frmGrade.isLoaded());
    EXPECT_FALSE(frmResBrief.isLoaded());
    ASSERT_TRUE(frmLogin.isLoaded());
    EXPECT_TRUE(frmLogin.Visible());
    EXPECT_FALSE(gblnSavedResRev);
    // The saved-results window was open, so the exam window closes read-only, asking nothing.
    EXPECT_TRUE(msgboxscript::shown().empty());
}

TEST_F(ModeWindowTest, AnUnloadByCodeLeadsNowhere)
{
    makeBank(db, 550);
    gintExamMins = 180;
    openModeWindow();
    frmExam.Load();
    // Unloading from code skips what the close box does: the exam window stays loaded and no login
    // window opens.
    rt::Unload(frmMode);
    EXPECT_TRUE(frmExam.isLoaded());
    EXPECT_FALSE(frmLogin.isLoaded());
}

TEST_F(ModeWindowTest, ExitEndsTheProgram)
{
    makeBank(db, 550);
    openModeWindow();
    // Exit does not return; it throws ProgramEnded.
    EXPECT_THROW(frmMode.mnuExit_Click(), ProgramEnded);
}

TEST_F(ModeWindowTest, AMissingConfigurationRowIsReportedAndOffersNeitherMode)
{
    makeBank(db, 550);
    db.exec(QStringLiteral("DELETE FROM AdminConfig;"));
    openModeWindow();
    // A missing configuration row produces one prompt, and both modes are then withheld.
    ASSERT_EQ(prompts(),
              QStringList{QStringLiteral("The exam configuration is missing, so Learn Mode and Exam Mode are not available.")});
    EXPECT_FALSE(frmMode.optLearn->Enabled());
    EXPECT_FALSE(frmMode.optExam->Enabled());
    // Only the template remains, since without the row no exam list is built.
    EXPECT_EQ(frmMode.optExamNum.Count(), 1);
    // The frame caption falls back to "Exam Name" instead of the configured exam name.
    EXPECT_EQ(frmMode.fraMode->Caption(), QStringLiteral("Exam Name"));
}

TEST_F(ModeWindowTest, ExamModeWithTheListTakenAwayRebuildsItAndAsksForAChoice)
{
    makeBank(db, 550);
    openModeWindow();
    ASSERT_TRUE(frmMode.optExam->userClick());
    // What the configuration window does before it checks the values it saves.
    for (int i = 1; i < 7; ++i)
        frmMode.optExamNum.Unload(i);
    // Next rebuilds all seven entries, enabled, then asks for a choice, so no exam starts and
    // nothing is drawn.
    ASSERT_TRUE(frmMode.cmdNext->userClick());

    EXPECT_EQ(prompts(), QStringList{QStringLiteral("Please Select a Option")});
    EXPECT_EQ(frmMode.optExamNum.Count(), 7);
    EXPECT_TRUE(frmMode.optExamNum(3)->Enabled());
    EXPECT_FALSE(frmExam.isLoaded());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds")).toInt(), 0);
}

}  // namespace
