// The exam window as a whole: its three loads, the reset of the bank's answer state at a new
// test, the countdown's start, the controls of each mode, the end of the exam with its hand-over
// to the grade window, the minimum size and the remembered window state.
#include "exam/frmExam.h"
#include "results/frmGrade.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/ModBase.h"
#include "shell/Modresizeform.h"
#include "shell/Module1.h"
#include "shell/frmLogin.h"
#include "shell/frmMode.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <vector>

using namespace rt;

namespace {

struct Option {
    int index;  // Answers.Index
    const char* text;
    bool correct;
};

class ExamWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Screen::setMetrics(15, 15, 800, 600);
        Modresizeform::resetStoreForTests();
        QDir(db.dir()).mkdir(QStringLiteral("Simures"));
        db.exec(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');"));
        gintExamMins = 180;
        gstrExamName = QStringLiteral("Kestrune 410-525 Practice Tests");
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        Screen::resetToPrimaryScreen();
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
        addQuestion(qid, type, text);
        for (const Option& o : options) {
            db.exec(QStringLiteral("INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (%1, %2, '%3', %4);")
                        .arg(o.index)
                        .arg(qid)
                        .arg(QString::fromUtf8(o.text))
                        .arg(o.correct ? 1 : 0));
            db.exec(QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES "
                                   "((SELECT count(*) + 1 FROM AnsIds), %1, %2);")
                        .arg(o.index)
                        .arg(qid));
        }
    }
    void addToTest(const std::vector<int>& qids)
    {
        for (int qid : qids)
            db.exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES ((SELECT count(*) + 1 FROM QuestIds), %1);")
                        .arg(qid));
        gintQuestCount = (int)qids.size();
    }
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

TEST_F(ExamWindowTest, ANewTestResetsTheAnswerStateOfTheWholeBank)
{
    smallTest();
    // Answer state left over from an earlier test, on questions that are not in this one.
    db.exec(QStringLiteral(
        "INSERT INTO AnsSelected VALUES (900, 9001);"
        "INSERT INTO DragNDrop (\"Index\", QId, Question, Answer, AnsSel, AnsRand) VALUES (1, 901, 'a', 'b', 4, 3);"
        "INSERT INTO Simulator_commands (\"Index\", QId, Command, CmdTyped) VALUES (1, 902, 'show run', 1);"
        "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsRnd, AnsSel) VALUES (903, 1, 'x', 2, 2);"
        "INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsRnd, AnsSel) VALUES (904, 1, 'y', 3, 1);"
        "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsSel) VALUES (905, 1, 'ospf', 'rip');"
        "INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, AnsSel) VALUES (906, 1, '24', '');"
        "INSERT INTO HsIconCoord (CtlName, QID, AnsCor) VALUES ('Pichsicon', 907, 1);"
        "INSERT INTO TvwAnsSelected VALUES (908, 2, 3);"
        "INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, AnsSel) VALUES (909, 1, 2, 2);"
        "INSERT INTO Testlet_ScsubQus (SubQid, Qid, score) VALUES (1, 909, 1);"
        "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, AnsSel) VALUES (910, 1, 3, 3);"
        "INSERT INTO Simlet_SubQus (Qid, SubQid, Score) VALUES (910, 1, 1);"));
    open();

    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
    EXPECT_EQ(count("SELECT AnsSel + AnsRand FROM DragNDrop"), 0);
    EXPECT_EQ(count("SELECT CmdTyped FROM Simulator_commands"), 0);
    EXPECT_EQ(count("SELECT AnsSel + AnsRnd FROM dragdroptype"), 0);
    EXPECT_EQ(count("SELECT AnsSel + AnsRnd FROM DragDropType1"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM FillNBlankType1 WHERE AnsSel IS NULL"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM FillNBlankType2 WHERE AnsSel IS NULL"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM HsIconCoord"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM TvwAnsSelected"), 0);
    EXPECT_EQ(count("SELECT AnsSel FROM Testlet_ScAns"), 0);
    EXPECT_EQ(count("SELECT score FROM Testlet_ScsubQus"), 0);
    EXPECT_EQ(count("SELECT AnsSel FROM Simlet_Ans"), 0);
    EXPECT_EQ(count("SELECT Score FROM Simlet_SubQus"), 0);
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
        Form::destroyAllWindows();
        flushDeletes();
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
        // Never offered during a test.
        EXPECT_FALSE(frmExam.cmdSimulator->isShowing());
        EXPECT_FALSE(frmExam.cmdDND->isShowing());
        EXPECT_FALSE(frmExam.cmdDND->Enabled());
        Form::destroyAllWindows();
        flushDeletes();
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
        Form::destroyAllWindows();
        flushDeletes();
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
        Form::destroyAllWindows();
        flushDeletes();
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
        Form::destroyAllWindows();
        flushDeletes();
    }
}

TEST_F(ExamWindowTest, TheWindowKeepsItsMinimumSizeAndRemembersItsLastState)
{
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
        Form::destroyAllWindows();
        flushDeletes();
    }
    EXPECT_NEAR(widths[0], 12135 * 1.28, 1);
    EXPECT_EQ(widths[0], widths[1]);
    EXPECT_NEAR(tops[0], 6945 * 1.28, 1);
    EXPECT_EQ(tops[0], tops[1]);
}

TEST_F(ExamWindowTest, TypesWithoutAPanelShowTheirHeaderOnly)
{
    addQuestion(1, "D", "Match each port to its protocol");
    addQuestion(2, "SIM", "Configure R1");
    addQuestion(3, "ZZ", "A type the window does not know");
    db.exec(QStringLiteral("UPDATE Questions SET ExhibitPath = 'pictures/ex_acl.png' WHERE QId = 1;"
                           "INSERT INTO BookMarkExam VALUES (1);"
                           "INSERT INTO BookMark (QId, Deleted) VALUES (2, 0);"));
    struct Case {
        int qid;
        const char* type;
        bool exhibit, examMark, learnMark;
    };
    for (const Case c : {Case{1, "D", true, true, false}, Case{2, "SIM", false, false, true}, Case{3, "ZZ", false, false, false}}) {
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
        EXPECT_FALSE(frmExam.cmdSimulator->isShowing());
        EXPECT_FALSE(frmExam.cmdDND->isShowing());
        Form::destroyAllWindows();
        flushDeletes();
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
