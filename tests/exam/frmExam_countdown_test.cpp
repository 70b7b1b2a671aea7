// The exam window's countdown: its ticks, its pause and its time-out over every window that can
// be open over the test, and the commands that open those windows (the exhibit, the explanation
// card, the review list, feedback and about) with the review tooltip that follows the pointer.
#include "exam/ExamWindowFixture.h"
#include "exam/frmExam.h"
#include "exam/frmExhibit.h"
#include "exam/frmFlashCard.h"
#include "exam/frmReview.h"
#include "results/frmGrade.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "shell/frmAbout.h"
#include "shell/frmfeedback.h"
#include "support/Printers.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <vector>

using namespace rt;

namespace {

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
    const QString pauseCaption = frmExam.cmdPauseTim->Caption();
    // While the time-out's message waits, the window under it takes no press of Restart; should
    // the clock run again all the same, its ticks end nothing more.
    msgboxscript::answerWith([&](const ShownMessage&) {
        EXPECT_FALSE(frmExam.cmdPauseTim->userClick());
        EXPECT_FALSE(frmExam.tmrExamTime->Enabled());
        EXPECT_EQ(frmExam.cmdPauseTim->Caption(), pauseCaption);
        frmExam.tmrExamTime->setEnabled(true);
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
