// The exam configuration window: what it shows, the checks of OK in their order, the row it
// saves, and the mode window it rebuilds (or leaves as it was).
#include "exam/frmExam.h"
#include "runtime/Clock.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "shell/frmAdminConfig.h"
#include "shell/frmMode.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <vector>

using namespace rt;

namespace {

// A bank of n single-choice questions with two options each, all in one category.
void makeBank(TestDb& t, int n)
{
    t.exec(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');"
                          "WITH RECURSIVE q(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM q WHERE i < %1) "
                          "INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd) "
                          "SELECT i, 'Question ' || i, 'S', 'B', 1 FROM q;"
                          "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) "
                          "SELECT QId * 10 + 1, QId, 'yes', 1 FROM Questions;"
                          "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) "
                          "SELECT QId * 10 + 2, QId, 'no', 0 FROM Questions;")
               .arg(n));
}

// The values of the six configuration boxes, in the window's order.
struct Values {
    QString name, exams, ques, pass, score, time;
};

class AdminConfigTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The fixed seed makes every random draw in these tests repeat from run to run.
        Random::seed(11);
        // 550 questions are enough for the five exams of 100 that the stored row asks for. With
        // 100 per exam, the third exam is QIds 201 to 300, as checked further down.
        makeBank(db, 550);
    }

    // The mode window as the login window leaves it, then Exam Configuration and Next.
    void open()
    {
        // The mode window is loaded and shown only on the first call. A later open() in the same
        // test reuses it with whatever choices the test left in it; after unloadAllWindows() it is
        // built afresh.
        if (!frmMode.isLoaded()) {
            frmMode.Load();
            frmMode.Show();
            frmMode.optConfig->setVisible(true);
        }
        // The assertion passes when the click goes through or when the option is already set.
        // Because an ASSERT in a helper returns only from the helper, the calling test goes on
        // after a failure here.
        ASSERT_TRUE(frmMode.optConfig->userClick() || frmMode.optConfig->Value());
        // Next on the mode window is what loads the configuration window, so the isLoaded check
        // below proves the route and not just a direct Load.
        ASSERT_TRUE(frmMode.cmdNext->userClick());
        ASSERT_TRUE(frmAdminConfig.isLoaded());
    }

    // The boxes are locked to the candidate; these values stand for what the stored row or
    // the defaults may hold.
    void show(const Values& v)
    {
        // setText writes straight into the boxes even though they are locked against typing. This
        // lets a case put any value, good or bad, in front of OK.
        frmAdminConfig.txtExamName->setText(v.name);
        frmAdminConfig.txtNumOfExams->setText(v.exams);
        frmAdminConfig.txtNoOfQues->setText(v.ques);
        frmAdminConfig.txtPassPer->setText(v.pass);
        frmAdminConfig.txtMaxScore->setText(v.score);
        frmAdminConfig.txtMaxTime->setText(v.time);
    }

    // The whole configuration table as one line of text.
    QString configRow()
    {
        // Each row is written as name=value pairs joined by spaces. Comparing this text before and
        // after an action shows whether anything at all was written to AdminConfig.
        QStringList out;
        Recordset rs = db.db().OpenRecordset(QStringLiteral("SELECT * FROM AdminConfig"));
        while (!rs.Eof()) {
            for (int i = 0; i < rs.FieldCount(); ++i)
                out << rs.columns()[i] + QLatin1Char('=') + rs.Fields(i).toString();
            rs.MoveNext();
        }
        return out.join(QLatin1Char(' '));
    }

    QVariant config(const char* column)
    {
        // The column name is pasted into the SQL. Only literal column names from these tests reach
        // it, and it always reads the row whose Index is 1.
        return db.scalar(QStringLiteral("SELECT %1 FROM AdminConfig WHERE \"Index\" = 1").arg(QLatin1String(column)));
    }

    std::vector<QString> examCaptions()
    {
        std::vector<QString> out;
        // Index 0 of the array is skipped: it remains when the list is emptied (Count 1 below) and
        // gives the Left that every exam option lines up with, so it is not an exam.
        for (int i : frmMode.optExamNum.indexes())
            if (i != 0)
                out.push_back(frmMode.optExamNum(i)->Caption());
        return out;
    }
};

TEST_F(AdminConfigTest, TheWindowShowsTheStoredRowInLockedBoxes)
{
    // These stored values must come back in the boxes and check boxes. ExamMode = 0 and Review = 0
    // should read as unchecked, while the untouched LearnMode and Previous still read as checked.
    db.exec(QStringLiteral("UPDATE AdminConfig SET PassPercentage = 65, MaxTime = 120, BeginScore = 1, IntScore = 2, "
                           "ExpScore = 3, ExamMode = 0, Review = 0;"));
    open();
    EXPECT_EQ(frmAdminConfig.Caption(), QStringLiteral("Exam Configuration"));
    // Exam name, exam count and question count come from the test database's stored row as it
    // already stands. The other six values are the ones just written above.
    const std::pair<Ctl<TextBox>*, QString> boxes[] = {
        {&frmAdminConfig.txtExamName, "Kestrune 410-525"},
        {&frmAdminConfig.txtNumOfExams, "5"},
        {&frmAdminConfig.txtNoOfQues, "100"},
        {&frmAdminConfig.txtPassPer, "65"},
        {&frmAdminConfig.txtMaxScore, "1000"},
        {&frmAdminConfig.txtMaxTime, "120"},
        {&frmAdminConfig.txtBS, "1"},
        {&frmAdminConfig.txtIS, "2"},
        {&frmAdminConfig.txtES, "3"},
    };
    for (const auto& [box, text] : boxes) {
        SCOPED_TRACE((*box)->Name().toStdString());
        EXPECT_EQ((*box)->Text(), text);
        EXPECT_TRUE((*box)->Locked());
    }
    EXPECT_EQ(frmAdminConfig.chkLearnMode->Value(), (int)vbChecked);
    EXPECT_EQ(frmAdminConfig.chkExamMode->Value(), (int)vbUnchecked);
    EXPECT_EQ(frmAdminConfig.chkSimulatorMode->Value(), (int)vbChecked);
    // The simulator box is hidden yet reads as checked; the save test relies on that hidden value
    // being written as 1.
    EXPECT_FALSE(frmAdminConfig.chkSimulatorMode->Visible());
    EXPECT_FALSE(frmAdminConfig.lblSimulatorMode->Visible());
    EXPECT_EQ(frmAdminConfig.chkPrevious->Value(), (int)vbChecked);
    EXPECT_EQ(frmAdminConfig.chkReview->Value(), (int)vbUnchecked);
    EXPECT_EQ(frmAdminConfig.fraConfig->Caption(), QStringLiteral("Configuration"));
    EXPECT_EQ(frmAdminConfig.cmdOk->ToolTipText(), QStringLiteral("Load the Mode selection form."));
    // The six configuration boxes stand top to bottom, each right of its label.
    EXPECT_LT(frmAdminConfig.txtExamName->Top(), frmAdminConfig.txtNumOfExams->Top());
    EXPECT_LT(frmAdminConfig.txtMaxTime->Top(), frmAdminConfig.txtMaxScore->Top());
    // The box's Left must be at least the label's Left plus Width, so the box starts at or past
    // the label's right edge.
    EXPECT_GT(frmAdminConfig.txtPassPer->Left(), frmAdminConfig.lblPassPer->Left() + frmAdminConfig.lblPassPer->Width() - 1);
    // The mode window stays loaded and visible underneath.
    EXPECT_TRUE(frmMode.Visible());
    EXPECT_TRUE(msgboxscript::shown().empty());
}

TEST_F(AdminConfigTest, OkChecksTheValuesInOrderAndARefusalChangesNothing)
{
    // Every value here passes, so each with() case below breaks exactly one box and the expected
    // message comes from that box alone.
    const Values good{"Kestrune 410-525", "5", "100", "70", "1000", "180"};
    struct Case {
        Values values;
        QString prompt, title;
        const char* focus;
    };
    // Copies the good values and applies one change, leaving good itself untouched for the next
    // case.
    const auto with = [&](std::function<void(Values&)> change) {
        Values v = good;
        change(v);
        return v;
    };
    // The first four cases break several boxes at once and fix the order of the checks: name,
    // exams, questions, pass, score, time. In the fourth case, pass 100 and score 1000 are
    // accepted at their limits, so the check reaches the time of -1. Within one box the order is
    // empty, non-digit, zero, then range. So "-5" fails as non-numeric before any zero check,
    // while "000" passes the digit check and fails as zero. The 20-digit pass value must still get
    // the over-100 message rather than slipping through as a wrapped number.
    const Case cases[] = {
        {{"", "", "x", "500", "", "0"}, "Please enter a exam name", "Exam Name", "txtExamName"},
        // Several bad values: the first box in the order is reported.
        {{"X", "0", "", "0", "0", "0"}, "Number of exams cannot be zero", "Exams", "txtNumOfExams"},
        {{"X", "5", "0", "", "1001", "0"}, "Number of questions per exam cannot be zero", "Exam Questions",
         "txtNoOfQues"},
        {{"X", "5", "1", "100", "1000", "-1"}, "Please Enter only Numeric value for Maximimum Time", "Exam Time",
         "txtMaxTime"},
        {with([](Values& v) { v.exams = ""; }), "Please Enter the Number of Exams", "Exams", "txtNumOfExams"},
        {with([](Values& v) { v.exams = "3a"; }), "Please Enter only Numeric value for Number of Exams", "Exams",
         "txtNumOfExams"},
        {with([](Values& v) { v.exams = "0"; }), "Number of exams cannot be zero", "Exams", "txtNumOfExams"},
        {with([](Values& v) { v.exams = "6"; }), "Number of exams should be less than the default number of exams",
         "Exams", "txtNumOfExams"},
        {with([](Values& v) { v.ques = ""; }), "Please Enter the Number of Questions", "Exam Questions", "txtNoOfQues"},
        {with([](Values& v) { v.ques = "-5"; }), "Please Enter only Numeric value for Number of Questions",
         "Exam Questions", "txtNoOfQues"},
        {with([](Values& v) { v.ques = "000"; }), "Number of questions per exam cannot be zero", "Exam Questions",
         "txtNoOfQues"},
        {with([](Values& v) { v.pass = ""; }), "Please Enter the Pass score", "Pass Score", "txtPassPer"},
        {with([](Values& v) { v.pass = "7.5"; }), "Please Enter only Numeric value for Score", "Pass Score",
         "txtPassPer"},
        {with([](Values& v) { v.pass = "101"; }), "Pass Percentage should be Less than or Equal to 100",
         "Pass Percentage", "txtPassPer"},
        {with([](Values& v) { v.pass = "0"; }), "Pass Percentage cannot be zero", "Pass Percentage", "txtPassPer"},
        {with([](Values& v) { v.score = ""; }), "Please Enter the Maximum score", "Maximim Score", "txtMaxScore"},
        {with([](Values& v) { v.score = "1 000"; }), "Please Enter only Numeric value for Maximum Score",
         "Maximim Score", "txtMaxScore"},
        {with([](Values& v) { v.score = "0"; }), "Maximum score cannot be zero", "Maximim Score", "txtMaxScore"},
        {with([](Values& v) { v.score = "1001"; }), "Maximum score cannot be greater than 1000", "Maximim Score",
         "txtMaxScore"},
        {with([](Values& v) { v.time = ""; }), "Please Enter the Maximum time", "Exam Time", "txtMaxTime"},
        {with([](Values& v) { v.time = "3h"; }), "Please Enter only Numeric value for Maximimum Time", "Exam Time",
         "txtMaxTime"},
        {with([](Values& v) { v.time = "1000"; }), "Please Specify the Time Less than 1000 Minutes", "Exam Time",
         "txtMaxTime"},
        {with([](Values& v) { v.time = "0"; }), "Maximum time cannot be less than or equal to zero", "Exam Time",
         "txtMaxTime"},
        {with([](Values& v) { v.pass = "99999999999999999999"; }), "Pass Percentage should be Less than or Equal to 100",
         "Pass Percentage", "txtPassPer"},
    };
    open();
    const QString before = configRow();
    const std::vector<QString> list = examCaptions();
    // Six captions means five exams plus the Final Exam.
    ASSERT_EQ(list.size(), 6u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt.toStdString());
        msgboxscript::clearShown();
        show(c.values);
        // Resetting the Review box before each click keeps every check box the same from case to
        // case, so only the six text boxes vary.
        frmAdminConfig.chkReview->setValue(vbUnchecked);
        ASSERT_TRUE(frmAdminConfig.cmdOk->userClick());

        // Exactly one message is shown, because a refusal stops at the first failing check.
        ASSERT_EQ(msgboxscript::shown().size(), 1u);
        const ShownMessage& m = msgboxscript::shown().front();
        EXPECT_EQ(m.prompt, c.prompt);
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.icon, (int)vbInformation);
        EXPECT_EQ(m.buttons, (int)vbOKOnly);
        ASSERT_NE(frmAdminConfig.ActiveControl(), nullptr);
        // Focus must land on the box that failed, as named by the case.
        EXPECT_EQ(frmAdminConfig.ActiveControl()->Name(), QString::fromLatin1(c.focus));
        EXPECT_TRUE(frmAdminConfig.isLoaded());
        // A refused OK writes nothing and leaves the window open, as the two checks above show.
        EXPECT_EQ(configRow(), before);
        // The mode window keeps its exam list.
        EXPECT_EQ(examCaptions(), list);
    }
}

TEST_F(AdminConfigTest, OkSavesTheShownValuesAtTheirLimitsAndAlwaysTheBothTypes)
{
    // Etype 'A' and BeginScore 4 are stored before the window opens. After OK, Etype must read 'B'
    // and BeginScore must still read 4 even though 9 was shown.
    db.exec(QStringLiteral("UPDATE AdminConfig SET Etype = 'A', BeginScore = 4;"));
    open();
    // 100, 1000 and 999 are the highest values the checks accept for pass, score and time; 1000
    // minutes is refused.
    show({"Another name", "5", "100", "100", "1000", "999"});
    frmAdminConfig.txtBS->setText(QStringLiteral("9"));
    // The stored Previous is shown checked, so this click clears it and it is saved as 0.
    ASSERT_TRUE(frmAdminConfig.chkPrevious->userClick());
    ASSERT_TRUE(frmAdminConfig.chkSimulatorMode->Value() == vbChecked);
    ASSERT_TRUE(frmAdminConfig.cmdOk->userClick());

    EXPECT_TRUE(msgboxscript::shown().empty());
    // A successful OK unloads the configuration window.
    EXPECT_FALSE(frmAdminConfig.isLoaded());
    EXPECT_EQ(config("Etype").toString(), QStringLiteral("B"));
    EXPECT_EQ(config("Exams").toInt(), 5);
    EXPECT_EQ(config("NofQues").toInt(), 100);
    EXPECT_EQ(config("PassPercentage").toInt(), 100);
    EXPECT_EQ(config("MaxScore").toInt(), 1000);
    EXPECT_EQ(config("MaxTime").toInt(), 999);
    EXPECT_EQ(config("LearnMode").toInt(), 1);
    EXPECT_EQ(config("ExamMode").toInt(), 1);
    EXPECT_EQ(config("SimulatorMode").toInt(), 1);
    EXPECT_EQ(config("Previous").toInt(), 0);
    EXPECT_EQ(config("Review").toInt(), 1);
    // The name and the weights are shown, never written.
    EXPECT_EQ(config("ExamName").toString(), QStringLiteral("Kestrune 410-525"));
    EXPECT_EQ(config("BeginScore").toInt(), 4);
    // The save updates the single row in place rather than adding a second one.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM AdminConfig")).toInt(), 1);
}

TEST_F(AdminConfigTest, ShowDefaultFillsTheWindowAndOnlyOkSavesIt)
{
    // The defaults table gets values that differ from the stored row, so every box that Show
    // Default fills can be told apart.
    db.exec(QStringLiteral("UPDATE AdminDef SET ExamNameDef = 'Default exam', PassPercentageDef = 55, "
                           "MaxScoreDef = 900, MaxTimeDef = 120, LearnModeDef = 0, ReviewDef = 0, "
                           "BeginScoreDef = 7;"));
    // Cancel runs first, then OK, in the same fixture. Cancel unloads the window, so the second
    // open() loads it again over the unchanged row.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        open();
        const QString before = configRow();
        ASSERT_TRUE(frmAdminConfig.cmdDefault->userClick());
        EXPECT_EQ(frmAdminConfig.txtExamName->Text(), QStringLiteral("Default exam"));
        EXPECT_EQ(frmAdminConfig.txtPassPer->Text(), QStringLiteral("55"));
        EXPECT_EQ(frmAdminConfig.txtMaxScore->Text(), QStringLiteral("900"));
        EXPECT_EQ(frmAdminConfig.txtMaxTime->Text(), QStringLiteral("120"));
        EXPECT_EQ(frmAdminConfig.txtBS->Text(), QStringLiteral("7"));
        EXPECT_EQ(frmAdminConfig.chkLearnMode->Value(), (int)vbUnchecked);
        EXPECT_EQ(frmAdminConfig.chkReview->Value(), (int)vbUnchecked);
        EXPECT_EQ(configRow(), before) << "Show Default writes nothing";

        // Only the button differs between the two passes; both must unload the window.
        ASSERT_TRUE((ok ? frmAdminConfig.cmdOk : frmAdminConfig.cmdCancel)->userClick());
        EXPECT_FALSE(frmAdminConfig.isLoaded());
        if (!ok) {
            EXPECT_EQ(configRow(), before);
            continue;
        }
        EXPECT_EQ(config("PassPercentage").toInt(), 55);
        EXPECT_EQ(config("MaxScore").toInt(), 900);
        EXPECT_EQ(config("MaxTime").toInt(), 120);
        EXPECT_EQ(config("LearnMode").toInt(), 0);
        EXPECT_EQ(config("Review").toInt(), 0);
        // As in the save test, the shown default name and the shown BeginScore of 7 are not
        // written: the name stays the stored one and BeginScore stays 0.
        EXPECT_EQ(config("ExamName").toString(), QStringLiteral("Kestrune 410-525"));
        EXPECT_EQ(config("BeginScore").toInt(), 0);
    }
    EXPECT_TRUE(msgboxscript::shown().empty());
}

TEST_F(AdminConfigTest, OkRebuildsTheModeWindowsExamListFromTheSavedRow)
{
    open();
    show({"Kestrune 410-525", "3", "100", "70", "1000", "180"});
    ASSERT_TRUE(frmAdminConfig.cmdOk->userClick());

    // Saving three exams rebuilds the list as Exam1 to Exam3 followed by the Final Exam.
    EXPECT_EQ(examCaptions(), (std::vector<QString>{"Exam1", "Exam2", "Exam3", "Final Exam"}));
    // The exams stand 300 apart, while the Final Exam stands 380 below the third.
    const double tops[] = {300, 600, 900, 1280};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        OptionButton* o = frmMode.optExamNum(i);
        EXPECT_EQ(o->Top(), tops[i - 1]);
        EXPECT_EQ(o->Left(), frmMode.optExamNum(0)->Left());
        EXPECT_TRUE(o->Visible());
        // The options are disabled while Learn Mode is the chosen mode; clicking optExam below
        // makes them choosable.
        EXPECT_FALSE(o->Enabled());
        // Only the first exam is selected.
        EXPECT_EQ(o->Value(), i == 1);
        EXPECT_EQ(frmMode.mnuExamLin(i)->Caption(), o->Caption());
    }
    // The Final Exam option is 100 wider than the exam above it.
    EXPECT_EQ(frmMode.optExamNum(4)->Width(), frmMode.optExamNum(3)->Width() + 100);
    // The menu keeps no item past the new list, so the fourth and fifth exam entries of the old
    // list are gone.
    EXPECT_FALSE(frmMode.mnuExamLin.exists(5));
    EXPECT_TRUE(frmMode.optLearn->Enabled());
    EXPECT_TRUE(frmMode.optLearn->Value());
    EXPECT_TRUE(frmMode.mnuLM->Enabled());
    EXPECT_TRUE(frmMode.optExam->Enabled());
    EXPECT_TRUE(frmMode.frmExams->Enabled());
    EXPECT_TRUE(frmMode.mnuCMLin->Enabled());
    EXPECT_TRUE(frmMode.mnuCMAdap->Enabled());

    // The list is the mode window's own: Exam Mode makes it choosable and the third exam is
    // the third hundred of the bank.
    ASSERT_TRUE(frmMode.optExam->userClick());
    ASSERT_TRUE(frmMode.optExamNum(3)->userClick());
    // Next builds the exam from the list that was just rebuilt.
    ASSERT_TRUE(frmMode.cmdNext->userClick());
    EXPECT_TRUE(msgboxscript::shown().empty());
    EXPECT_EQ(frmExam.Caption(), QStringLiteral(" Exam3"));
    // Exam3 with 100 questions per exam takes the third hundred of the bank: QIds 201 to 300.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT min(QId) FROM QuestIds")).toInt(), 201);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT max(QId) FROM QuestIds")).toInt(), 300);
}

TEST_F(AdminConfigTest, AModeThatIsNotAllowedIsNotOffered)
{
    struct Case {
        const char* what;
        bool learn, exam;
    };
    for (const Case c : {Case{"no Exam Mode", true, false}, Case{"no Learn Mode", false, true}}) {
        SCOPED_TRACE(c.what);
        open();
        // Clearing Learn Mode tests the case where only Exam Mode is allowed, and clearing Exam
        // Mode tests the reverse.
        CheckBox* cleared = c.exam ? &*frmAdminConfig.chkLearnMode : &*frmAdminConfig.chkExamMode;
        ASSERT_TRUE(cleared->userClick());
        ASSERT_EQ(cleared->Value(), (int)vbUnchecked);
        ASSERT_TRUE(frmAdminConfig.cmdOk->userClick());
        EXPECT_TRUE(msgboxscript::shown().empty());

        EXPECT_EQ(frmMode.optLearn->Enabled(), c.learn);
        EXPECT_EQ(frmMode.optLearn->Value(), c.learn);
        EXPECT_EQ(frmMode.mnuLM->Enabled(), c.learn);
        EXPECT_EQ(frmMode.optExam->Enabled(), c.exam);
        EXPECT_EQ(frmMode.frmExams->Enabled(), c.exam);
        EXPECT_EQ(frmMode.mnuCMLin->Enabled(), c.exam);
        EXPECT_EQ(frmMode.mnuCMAdap->Enabled(), c.exam);
        // 7 is index 0 plus five exams plus the Final Exam; 1 leaves index 0 alone.
        EXPECT_EQ(frmMode.optExamNum.Count(), c.exam ? 7 : 1);
        EXPECT_EQ(frmMode.mnuExamLin.Count(), c.exam ? 7 : 1);

        // Unloading every window and re-allowing both modes lets the next case's open() load a
        // fresh mode window from a row with both modes on.
        unloadAllWindows();
        db.exec(QStringLiteral("UPDATE AdminConfig SET LearnMode = 1, ExamMode = 1;"));
    }
}

TEST_F(AdminConfigTest, ARefusedSaveLeavesTheModeWindowUsable)
{
    open();
    // A pass percentage of 101 is refused. The window is then closed with its close box instead of
    // being fixed.
    show({"Kestrune 410-525", "5", "100", "101", "1000", "180"});
    ASSERT_TRUE(frmAdminConfig.cmdOk->userClick());
    ASSERT_EQ(msgboxscript::shown().size(), 1u);
    ASSERT_TRUE(frmAdminConfig.userClose());

    msgboxscript::clearShown();
    // The mode window still holds its five exams and the Final Exam from the stored row.
    EXPECT_EQ(frmMode.optExamNum.Count(), 7);
    ASSERT_TRUE(frmMode.optExam->userClick());
    ASSERT_TRUE(frmMode.optExamNum(2)->userClick());
    ASSERT_TRUE(frmMode.cmdNext->userClick());
    EXPECT_TRUE(msgboxscript::shown().empty());
    ASSERT_TRUE(frmExam.isLoaded());
    EXPECT_EQ(frmExam.Caption(), QStringLiteral(" Exam2"));
    // Exam2 starts at QId 101, so the stored 100 questions per exam still apply after the refusal.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT min(QId) FROM QuestIds")).toInt(), 101);
}

TEST_F(AdminConfigTest, CancelChoosesLearnModeAndTheCloseBoxChangesNothing)
{
    open();
    ASSERT_TRUE(frmMode.optExam->userClick());
    ASSERT_TRUE(frmMode.optExamNum(2)->Enabled());
    const QString before = configRow();
    // Exam Mode chosen in the mode window while the configuration is open.
    ASSERT_TRUE(frmAdminConfig.chkReview->userClick());
    ASSERT_TRUE(frmAdminConfig.cmdCancel->userClick());

    EXPECT_FALSE(frmAdminConfig.isLoaded());
    EXPECT_EQ(configRow(), before);
    // Cancel chooses Learn Mode and disables every exam option, undoing the Exam Mode chosen in
    // the mode window.
    EXPECT_TRUE(frmMode.optLearn->Value());
    EXPECT_FALSE(frmMode.frmExams->Enabled());
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(frmMode.optExamNum(i)->Enabled()) << i;

    // The close box: the mode window is left exactly as it was.
    ASSERT_TRUE(frmMode.optExam->userClick());
    // The mode window is still loaded, so this open() only chooses Exam Configuration again and
    // presses Next.
    open();
    // Exam Mode is chosen again with the configuration open, so the close box can be seen to keep
    // that choice.
    ASSERT_TRUE(frmMode.optExam->userClick());
    ASSERT_TRUE(frmAdminConfig.userClose());
    EXPECT_TRUE(frmMode.optExam->Value());
    EXPECT_TRUE(frmMode.optExamNum(2)->Enabled());
    EXPECT_EQ(configRow(), before);
    EXPECT_TRUE(msgboxscript::shown().empty());
}

TEST_F(AdminConfigTest, CancelDoesNotChooseALearnModeThatIsNotAllowed)
{
    // When Learn Mode is not allowed, its option is disabled, and Cancel must not choose it
    // anyway.
    db.exec(QStringLiteral("UPDATE AdminConfig SET LearnMode = 0;"));
    open();
    ASSERT_FALSE(frmMode.optLearn->Enabled());
    ASSERT_TRUE(frmAdminConfig.cmdCancel->userClick());
    EXPECT_FALSE(frmMode.optLearn->Value());
}

TEST_F(AdminConfigTest, NumberChkAcceptsOnlyRunsOfDigits)
{
    open();
    struct Case {
        QString text;
        bool digits;
    };
    // An empty text counts as digits because emptiness is checked on its own first. Signs, points,
    // spaces, letters and a non-ASCII digit are all refused.
    const Case cases[] = {{"", true},     {"0", true},   {"0123456789", true}, {"-1", false},
                          {"1.5", false}, {"1 2", false}, {"12a", false},       {"\u0661", false}};
    for (const Case& c : cases)
        EXPECT_EQ(frmAdminConfig.NumberChk(c.text), c.digits) << c.text.toStdString();
}

TEST_F(AdminConfigTest, TheProceduresNothingCallsStillDoTheirWork)
{
    open();
    // The check reports true right after loading. It turns false when a box differs from what the
    // window loaded: first the Previous box, which the second click puts back, then a time of 181.
    EXPECT_TRUE(frmAdminConfig.CheckForUpdate());
    ASSERT_TRUE(frmAdminConfig.chkPrevious->userClick());
    EXPECT_FALSE(frmAdminConfig.CheckForUpdate());
    ASSERT_TRUE(frmAdminConfig.chkPrevious->userClick());
    frmAdminConfig.txtMaxTime->setText(QStringLiteral("181"));
    EXPECT_FALSE(frmAdminConfig.CheckForUpdate());

    frmAdminConfig.txtNumOfExams->setText(QStringLiteral("4"));
    // Four exams give 137 suggested questions, which matches the 550-question bank divided four
    // ways, 137.5, cut down to 137.
    frmAdminConfig.SuggestQuestionsPerExam();
    EXPECT_EQ(frmAdminConfig.txtNoOfQues->Text(), QStringLiteral("137"));
}

// Every label shows its whole caption and stands clear of the frame round it.
TEST_F(AdminConfigTest, LabelsShowTheirWholeCaptionInsideTheirFrames)
{
    open();
    for (rt::Control* c : frmAdminConfig.Controls()) {
        // Only labels that are visible are measured.
        if (c->kind() != rt::ControlKind::Label || !c->Visible())
            continue;
        SCOPED_TRACE(c->Name().toStdString());
        const auto* l = static_cast<rt::Label*>(c);
        const QWidget* w = l->widget();
        // The access-key marker is stripped before measuring, since it is not drawn as a
        // character.
        EXPECT_LE(QFontMetrics(w->font()).horizontalAdvance(rt::stripAccessKey(l->Caption())), w->width());
        if (const rt::Control* frame = l->Container()) {
            // A label's bottom must stay at least three pixels, converted to twips, above the
            // bottom of the frame that contains it.
            EXPECT_LE(l->Top() + l->Height(), frame->Height() - 3 * rt::Screen::TwipsPerPixelY());
        }
    }
}

}  // namespace
