// The Learn Mode settings window (its choices, the checks of Next in their order, and the test it
// opens) and the question-list builder as the windows call it, with its progress on the mode
// window. The builder itself is tested in QuestionList_test.cpp.
#include "exam/frmExam.h"
#include "runtime/Clock.h"
#include "runtime/MsgBox.h"
#include "shell/FrmSettings.h"
#include "shell/Module1.h"
#include "shell/frmcustomizeques.h"
#include "shell/frmMode.h"
#include "support/Bank.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QStringList>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

using namespace rt;

using namespace bank;

namespace {

// Adds a helper that empties the test tables, so each call of the builder in a loop starts from no
// rows and its result is only what that call wrote.
class BuilderTest : public WindowTest {
protected:
    // Both QuestIds and AnsIds are cleared together; otherwise rows from the previous round would
    // still be counted by checks on the built list.
    void clearTest() { db.exec(QStringLiteral("DELETE FROM QuestIds; DELETE FROM AnsIds;")); }
};

// Calls FetchQuest directly, without the settings window, and checks what its progress does to the
// mode window: loaded, hidden, no option set and the progress bar hidden.
TEST_F(BuilderTest, TheProgressReloadsTheModeWindowHiddenWithNothingSelected)
{
    // The bank holds 250 questions, far more than the 10 requested, so the build is never short of
    // questions.
    addQuestions(db, 1, 250);
    // Exams is set to 9 before the build; the later check expects 2, so the mode window's load
    // must have run and rewritten it.
    db.exec(QStringLiteral("UPDATE AdminConfig SET NofQues = 10, Exams = 9;"));
    // The mode window must start unloaded, so its loaded state afterwards can only come from the
    // builder.
    ASSERT_FALSE(frmMode.isLoaded());

    // Both the random and the ordered build are run, and each must leave the mode window in the
    // same state.
    for (bool random : {true, false}) {
        SCOPED_TRACE(random);
        // Unloading first means the second round's isLoaded check proves that this call loaded the
        // mode window again, not the previous one.
        unloadAllWindows();
        clearTest();
        // Builds from the Questions table, asking for 10 questions, with the round's random flag.
        FrmSettings.FetchQuest(QStringLiteral("Questions"), 10, random, false, 1);

        ASSERT_TRUE(frmMode.isLoaded());
        EXPECT_FALSE(frmMode.Visible());
        EXPECT_FALSE(frmMode.optLearn->Value());
        EXPECT_FALSE(frmMode.optExam->Value());
        EXPECT_FALSE(frmMode.optResults->Value());
        EXPECT_FALSE(frmMode.optConfig->Value());
        EXPECT_FALSE(frmMode.prgMode->Visible());
        // The hidden progress bar is left holding 9.
        EXPECT_EQ(frmMode.prgMode->Value(), 9);
        // Its load ran: the exam counts are rewritten.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Exams FROM AdminConfig")).toInt(), 2);
        // The builder alone never loads the settings window.
        EXPECT_FALSE(FrmSettings.isLoaded());
    }
}

// Fixture for the settings window; every test here opens it the way the mode window's Next does.
class SettingsWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A fixed seed makes the random orders repeat from run to run, so checks such as "asked in
        // random order" give the same result each time.
        Random::seed(4242);
        // What the mode window's Next leaves: the configured questions per exam.
        gintQuestCount = 100;
    }

    // The window as the mode window's Next opens it.
    void open()
    {
        // Load fills the boxes from the bank and Show displays the window. Tests that reopen the
        // window unload it first so that Load runs again.
        FrmSettings.Load();
        FrmSettings.Show();
    }

    // Records a failure unless exactly one message was shown. If none was shown it returns an
    // empty ShownMessage, so the caller's field checks fail instead of reading the front of an
    // empty list.
    ShownMessage onlyMessage() const
    {
        EXPECT_EQ(msgboxscript::shown().size(), 1u);
        return msgboxscript::shown().empty() ? ShownMessage{} : msgboxscript::shown().front();
    }
};

// The window's state straight after opening: all questions chosen, the bank count in the boxes,
// start 1 and 180 minutes.
TEST_F(SettingsWindowTest, TheWindowOpensOnAllTheQuestionsForThreeHours)
{
    // 100 questions, which also equals gintQuestCount set in SetUp.
    addQuestions(db, 1, 100);
    open();
    EXPECT_EQ(FrmSettings.Caption(), QStringLiteral("Settings"));
    EXPECT_EQ(FrmSettings.FrmSettings->Caption(), QStringLiteral("Exam Options"));
    EXPECT_TRUE(FrmSettings.optAll->Value());
    EXPECT_FALSE(FrmSettings.optBookMark->Value());
    EXPECT_FALSE(FrmSettings.Optselectnoques->Value());
    EXPECT_FALSE(FrmSettings.optCustom->Value());
    // mintTotalQuest holds the bank count that the boxes show.
    EXPECT_EQ(FrmSettings.mintTotalQuest, 100);
    EXPECT_EQ(FrmSettings.txtQuestNum->Text(), QStringLiteral("100"));
    EXPECT_EQ(FrmSettings.lblAvailQuest->Caption(), QStringLiteral("100"));
    EXPECT_EQ(FrmSettings.txtStartFrom->Text(), QStringLiteral("1"));
    EXPECT_EQ(FrmSettings.txtMin->Text(), QStringLiteral("180"));
    EXPECT_EQ(FrmSettings.chkRandQuest->Value(), (int)vbUnchecked);
    EXPECT_EQ(FrmSettings.chkRandAns->Value(), (int)vbUnchecked);
    // Right after the load the number boxes are still editable, although all questions are chosen.
    EXPECT_FALSE(FrmSettings.txtQuestNum->Locked());
    EXPECT_FALSE(FrmSettings.txtStartFrom->Locked());
    // "Select Number of Questions :", its box, "of", the count, "Starting From :" and the start
    // box read as one line.
    EXPECT_LT(FrmSettings.Optselectnoques->Left() + FrmSettings.Optselectnoques->Width(),
              FrmSettings.txtQuestNum->Left() + 1);
    EXPECT_LT(FrmSettings.txtQuestNum->Left(), FrmSettings.lblOf->Left());
    EXPECT_LT(FrmSettings.lblOf->Left(), FrmSettings.lblAvailQuest->Left());
    EXPECT_LT(FrmSettings.lblAvailQuest->Left(), FrmSettings.Label2->Left());
    EXPECT_LT(FrmSettings.Label2->Left(), FrmSettings.txtStartFrom->Left());
    EXPECT_TRUE(msgboxscript::shown().empty());

    // An empty bank offers nothing, from nothing.
    unloadAllWindows();
    // The window is unloaded before this, so the next open runs Load against the emptied table.
    db.exec(QStringLiteral("DELETE FROM Questions;"));
    open();
    // With no questions the start box shows 0, not 1.
    EXPECT_EQ(FrmSettings.txtQuestNum->Text(), QStringLiteral("0"));
    EXPECT_EQ(FrmSettings.txtStartFrom->Text(), QStringLiteral("0"));
    EXPECT_EQ(FrmSettings.lblAvailQuest->Caption(), QStringLiteral("0"));
}

TEST_F(SettingsWindowTest, EachChoiceSetsTheNumberBoxes)
{
    addQuestions(db, 1, 100);
    // Three bookmarks and a pool of two questions give each choice its own count: 100 for all, 3
    // for bookmarks, 2 for the pool.
    db.exec(QStringLiteral("INSERT INTO BookMark (QId) VALUES (5), (9), (12);"
                           "INSERT INTO Cust_Ques (Qid, catind) VALUES (1, 1), (2, 1);"));
    open();
    // Each case names a choice, gives a getter for its option, and lists the expected number,
    // available count and start box, plus whether both boxes end up locked.
    struct Case {
        const char* choice;
        std::function<OptionButton*()> option;
        QString number, available, start;
        bool locked;
    };
    const Case cases[] = {
        {"number of questions", [] { return &*FrmSettings.Optselectnoques; }, "100", "100", "1", false},
        {"bookmarks", [] { return &*FrmSettings.optBookMark; }, "3", "3", "1", true},
        {"all", [] { return &*FrmSettings.optAll; }, "100", "100", "1", true},
    };
    // The cases run in sequence, so each click switches away from the previous choice; "all" comes
    // last so its click is a real change from bookmarks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // The boxes are set to 7 and 9 before each click, so the expected values prove the click
        // rewrote them.
        FrmSettings.txtQuestNum->setText(QStringLiteral("7"));
        FrmSettings.txtStartFrom->setText(QStringLiteral("9"));
        ASSERT_TRUE(c.option()->userClick());
        EXPECT_TRUE(c.option()->Value());
        EXPECT_EQ(FrmSettings.txtQuestNum->Text(), c.number);
        EXPECT_EQ(FrmSettings.lblAvailQuest->Caption(), c.available);
        EXPECT_EQ(FrmSettings.txtStartFrom->Text(), c.start);
        // Only the number-of-questions choice leaves the boxes editable.
        EXPECT_EQ(FrmSettings.txtQuestNum->Locked(), c.locked);
        EXPECT_EQ(FrmSettings.txtStartFrom->Locked(), c.locked);
    }

    // Customising: the pool the customisation window leaves is counted after it closes.
    modalscript::onNextModal([](Form&) { ASSERT_TRUE(frmcustomizeques.userClose()); });
    ASSERT_TRUE(FrmSettings.optCustom->userClick());
    // Zero pending handlers confirms that the modal window opened and the handler ran.
    EXPECT_EQ(modalscript::pending(), 0);
    EXPECT_EQ(FrmSettings.txtQuestNum->Text(), QStringLiteral("2"));
    EXPECT_EQ(FrmSettings.lblAvailQuest->Caption(), QStringLiteral("2"));
    EXPECT_EQ(FrmSettings.txtStartFrom->Text(), QStringLiteral("1"));
    EXPECT_TRUE(FrmSettings.txtQuestNum->Locked());
    EXPECT_TRUE(msgboxscript::shown().empty());
}

TEST_F(SettingsWindowTest, ClickingIntoAnEditableNumberBoxChoosesANumberOfQuestions)
{
    addQuestions(db, 1, 100);
    open();
    // 40 is typed while "all" is still chosen.
    FrmSettings.txtQuestNum->setText(QStringLiteral("40"));
    // Right after the load the boxes are editable: the click switches the choice and resets them.
    FrmSettings.txtQuestNum->GotFocus();
    EXPECT_TRUE(FrmSettings.Optselectnoques->Value());
    EXPECT_FALSE(FrmSettings.optAll->Value());
    // The box now shows 100, the bank total, and the typed 40 is discarded.
    EXPECT_EQ(FrmSettings.txtQuestNum->Text(), QStringLiteral("100"));

    // Once chosen, the candidate's numbers stay.
    FrmSettings.txtQuestNum->setText(QStringLiteral("40"));
    // Focusing the other box once the choice is already made resets nothing.
    FrmSettings.txtStartFrom->GotFocus();
    EXPECT_EQ(FrmSettings.txtQuestNum->Text(), QStringLiteral("40"));

    // A locked box changes nothing.
    ASSERT_TRUE(FrmSettings.optAll->userClick());
    // After "all" locks the boxes, focusing the start box does not switch the choice back.
    FrmSettings.txtStartFrom->GotFocus();
    EXPECT_TRUE(FrmSettings.optAll->Value());
}

TEST_F(SettingsWindowTest, TheNumberBoxesDropEveryTypedKeyButDigitsAndBackspace)
{
    addQuestions(db, 1, 100);
    open();
    // Choosing a number of questions unlocks both boxes, so the typing reaches them.
    ASSERT_TRUE(FrmSettings.Optselectnoques->userClick());
    struct Case {
        Ctl<TextBox>* box;
        QString prompt, title;
        int icon;
    };
    // The two boxes refuse keys with different messages: the questions box has an information icon
    // and its own title, while the start box has no icon and the application title.
    const Case cases[] = {
        {&FrmSettings.txtQuestNum, QStringLiteral("Please Enter only Numeric value for Number of Questions"),
         QStringLiteral("Number of Questions"), vbInformation},
        {&FrmSettings.txtStartFrom, QStringLiteral("Please Enter only Numeric value for starting question number"),
         QStringLiteral("Trivane"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt.toStdString());
        msgboxscript::clearShown();
        TextBox* box = &**c.box;
        box->setText(QString());
        // Key by key: 1 is kept, a is refused, 2 is kept, Enter and the minus sign are refused, 3
        // is kept and backspace removes it, then 4 is kept, giving "124" and three messages.
        box->userType(QStringLiteral("1a2\r-3\b4"));
        EXPECT_EQ(box->Text(), QStringLiteral("124"));
        ASSERT_EQ(msgboxscript::shown().size(), 3u) << "the letter, Enter and the minus sign";
        for (const ShownMessage& m : msgboxscript::shown()) {
            EXPECT_EQ(m.prompt, c.prompt);
            EXPECT_EQ(m.title, c.title);
            EXPECT_EQ(m.icon, c.icon);
            EXPECT_EQ(m.buttons, (int)vbOKOnly);
        }
    }
    // The time box has no filter of its own and takes four characters at most.
    msgboxscript::clearShown();
    FrmSettings.txtMin->setText(QString());
    // Five characters are typed; only the first four, "0180", are kept, and no message is shown.
    FrmSettings.txtMin->userType(QStringLiteral("01800"));
    EXPECT_EQ(FrmSettings.txtMin->Text(), QStringLiteral("0180"));
    EXPECT_TRUE(msgboxscript::shown().empty());
}

TEST_F(SettingsWindowTest, NextPressedByAnAssistiveToolUnderTheKeyMessageDoesNothing)
{
    addQuestions(db, 1, 100);
    // An existing QuestIds row holding 77 is how the test detects whether anything was written.
    db.exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 77);"));
    open();
    ASSERT_TRUE(FrmSettings.Optselectnoques->userClick());
    // 5 is a valid number, so Next would build the test if the press went through.
    FrmSettings.txtQuestNum->setText(QStringLiteral("5"));
    QWidget* next = FrmSettings.cmdNext->widget();
    bool pressLanded = false;
    // While the message is open, a screen reader activates Next as its "activate" command does:
    // the press action of the button's accessible object.
    msgboxscript::answerWith([&](const ShownMessage&) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(next);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press is shown first and lands once the button comes back up.
        pressLanded = QTest::qWaitFor([&] { return !static_cast<QAbstractButton*>(next)->isDown(); });
        return (int)vbOK;
    });
    // Typing x raises the numeric-value message, which is where the press is made.
    FrmSettings.txtQuestNum->userType(QStringLiteral("x"));
    QCoreApplication::processEvents();
    // Queued events and deferred deletions are processed, so a window that had been unloaded would
    // show as unloaded in the checks below.
    WindowTest::flushDeletes();

    EXPECT_TRUE(pressLanded);
    EXPECT_EQ(prompts(), QStringList{"Please Enter only Numeric value for Number of Questions"});
    EXPECT_EQ(lastMessage().title, QStringLiteral("Number of Questions"));
    EXPECT_TRUE(FrmSettings.isLoaded());
    EXPECT_TRUE(FrmSettings.Visible());
    // The box still reads 5 because the x was dropped.
    EXPECT_EQ(FrmSettings.txtQuestNum->Text(), QStringLiteral("5"));
    EXPECT_FALSE(frmExam.isLoaded());
    // Only the 77 row is there: no list was built.
    EXPECT_EQ(questIds(db), std::vector<int>{77});
    EXPECT_EQ(gintQuestCount, 100);

    // Without the message the same press goes through: the test is built and opened.
    QAccessible::queryAccessibleInterface(next)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press lands asynchronously, so the test waits for the exam window to load.
    EXPECT_TRUE(QTest::qWaitFor([] { return frmExam.isLoaded(); }));
    EXPECT_FALSE(FrmSettings.isLoaded());
    // With no random order, starting from 1, the first five questions are listed in order.
    EXPECT_EQ(questIds(db), range(1, 5));
}

// One refused setting: the choice, what the boxes hold, and what the candidate is told.
struct Refusal {
    const char* what;
    const char* choice;  // "all", "bookmarks", "number", "custom"
    QString number, start, minutes;
    QString prompt, title;
    const char* focus;  // null: the focus stays where it was
};

TEST_F(SettingsWindowTest, NextChecksTheSettingsInOrderAndWritesNothingOnARefusal)
{
    addQuestions(db, 1, 100);
    const QString examQuestions = QStringLiteral("Exam Questions");
    const QString examTime = QStringLiteral("Exam TIme");
    const QString app = QStringLiteral("Trivane");
    // Each case fills in valid values for every check that comes before its own, so the message it
    // gets shows where its check falls in the order; "no start" also leaves the time blank and
    // still gets the start message. Worked runs: bookmarks 3 from start 2 need 2-1+3 = 4 > 3; all
    // 100 from 2 need 101 > 100; 5 from 98 need 102 > 100. Because setText bypasses the key
    // filter, Next itself refuses "5x" and "-1".
    const Refusal cases[] = {
        {"no number", "number", "", "", "", "Please Enter the number of Questions", examQuestions, "txtQuestNum"},
        {"no start", "number", "5", "", "", "Please Enter the starting Question number", examQuestions,
         "txtStartFrom"},
        {"zero questions", "number", "0", "1", "180", "Number of Questions cannot be zero", "Number of Questions",
         "txtQuestNum"},
        {"zero start", "number", "5", "0", "180", "Starting Question Number cannot be zero", app, "txtStartFrom"},
        {"too few bookmarks", "bookmarks", "3", "2", "180", "Sufficient Questions not available", examQuestions,
         "txtQuestNum"},
        {"past the end of all", "all", "100", "2", "180", "Sufficient Questions not avialable", examQuestions,
         "txtQuestNum"},
        {"98 + 5", "number", "5", "98", "180", "Sufficient Questions not available", examQuestions, "txtQuestNum"},
        {"no time", "number", "5", "1", "", "Please Enter the Time", "Exam Time", "txtMin"},
        {"a letter in the time", "number", "5", "1", "1O", "Please Specify the Time Properly", examTime, "txtMin"},
        {"a blank in the time", "number", "5", "1", " 90", "Please Specify the Time Properly", examTime, "txtMin"},
        {"time 0", "number", "5", "1", "0", "Please Specify the Time Properly", examTime, "txtMin"},
        {"time 000", "number", "5", "1", "000", "Please Specify the Time Properly", examTime, "txtMin"},
        {"time 1000", "number", "5", "1", "1000", "Please Specify the Time Less than 1000 Minutes", examTime,
         "txtMin"},
        {"pasted text as the number", "number", "5x", "1", "180",
         "Please Enter only Numeric value for Number of Questions", "Number of Questions", "txtQuestNum"},
        {"pasted text as the start", "number", "5", "-1", "180",
         "Please Enter only Numeric value for starting question number", app, "txtStartFrom"},
    };
    // Three bookmarks for the bookmark case, and an existing list row that must survive every
    // refusal.
    db.exec(QStringLiteral("INSERT INTO BookMark (QId) VALUES (5), (9), (12);"
                           "INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 77);"));
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reopens a freshly loaded window with no messages recorded.
        unloadAllWindows();
        msgboxscript::clearShown();
        // gintExamMins is zeroed so that any write to it would show.
        gintExamMins = 0;
        open();
        const std::string choice = c.choice;
        // Any choice other than bookmarks or number falls to "all"; these cases never customise.
        OptionButton* option = choice == "bookmarks" ? &*FrmSettings.optBookMark
                               : choice == "number"  ? &*FrmSettings.Optselectnoques
                                                     : &*FrmSettings.optAll;
        // Accepted either when the click is taken or when the option is already chosen, as "all"
        // is right after the load.
        ASSERT_TRUE(option->userClick() || option->Value());
        FrmSettings.txtQuestNum->setText(c.number);
        FrmSettings.txtStartFrom->setText(c.start);
        FrmSettings.txtMin->setText(c.minutes);
        // Focus is put on Next first, so the focus check shows that the refusal moved it to the
        // named box.
        FrmSettings.cmdNext->SetFocus();
        ASSERT_TRUE(FrmSettings.cmdNext->userClick());

        const ShownMessage m = onlyMessage();
        EXPECT_EQ(m.prompt, c.prompt);
        EXPECT_EQ(m.title, c.title);
        // The refusals of Next all carry the information icon, also those under the
        // application title; only the start box's key message has none.
        EXPECT_EQ(m.icon, c.prompt.startsWith(QStringLiteral("Please Enter only Numeric value for starting"))
                              ? 0
                              : (int)vbInformation);
        ASSERT_NE(FrmSettings.ActiveControl(), nullptr);
        EXPECT_EQ(FrmSettings.ActiveControl()->Name(), QString::fromLatin1(c.focus));
        EXPECT_TRUE(FrmSettings.isLoaded());
        EXPECT_FALSE(frmExam.isLoaded());
        // After each refusal the list, the time and the question count are all unchanged.
        EXPECT_EQ(questIds(db), std::vector<int>{77});
        EXPECT_EQ(gintExamMins, 0);
        EXPECT_EQ(gintQuestCount, 100);
    }
}

// Refusals for having nothing to choose from; these leave the focus on whatever held it.
TEST_F(SettingsWindowTest, NothingToChooseFromIsRefusedWithTheFocusLeftWhereItWas)
{
    struct Case {
        const char* what;
        int bankSize;
        const char* choice;
        QString prompt;
    };
    const Case cases[] = {
        {"no bookmarks", 20, "bookmarks", "BookMarked questions are not available"},
        {"an empty bank as loaded", 0, "load", "Questions are not available"},
        {"an empty bank, all chosen again", 0, "all", "Questions are not available"},
        {"an empty bank, by number", 0, "number", "Questions are not available"},
        {"an empty pool", 20, "custom", "Number of Customize Questions cannot be zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own database, and gconODBC is pointed at it so the window reads it;
        // the fixture's database is restored at the end of the case.
        TestDb bank;
        if (c.bankSize)
            addQuestions(bank, 1, c.bankSize);
        gconODBC = &bank.db();
        msgboxscript::clearShown();
        open();
        const std::string choice = c.choice;
        if (choice == "bookmarks") {
            ASSERT_TRUE(FrmSettings.optBookMark->userClick());
        } else if (choice == "load") {
            // Opened on an empty bank, the window shows start 0, and Next is pressed with "all"
            // still chosen from the load.
            EXPECT_EQ(FrmSettings.txtStartFrom->Text(), QStringLiteral("0"));
        } else if (choice == "all") {
            // The click offers questions from "1" even when there are none.
            ASSERT_TRUE(FrmSettings.optBookMark->userClick());
            ASSERT_TRUE(FrmSettings.optAll->userClick());
            EXPECT_EQ(FrmSettings.txtStartFrom->Text(), QStringLiteral("1"));
        } else if (choice == "number") {
            ASSERT_TRUE(FrmSettings.Optselectnoques->userClick());
            FrmSettings.txtQuestNum->setText(QStringLiteral("5"));
        } else {
            // Every category unticked: the pool is emptied.
            modalscript::onNextModal([](Form&) {
                // Every category is unticked with setValue and then saved, so the pool is left
                // empty.
                for (int i : frmcustomizeques.chkcust.indexes())
                    frmcustomizeques.chkcust(i)->setValue(vbUnchecked);
                ASSERT_TRUE(frmcustomizeques.cmdsaveclose->userClick());
            });
            ASSERT_TRUE(FrmSettings.optCustom->userClick());
            EXPECT_EQ(FrmSettings.txtQuestNum->Text(), QStringLiteral("0"));
            EXPECT_EQ(FrmSettings.txtStartFrom->Text(), QStringLiteral("0"));
        }
        if (choice == "bookmarks") {
            EXPECT_EQ(FrmSettings.txtQuestNum->Text(), QStringLiteral("0"));
            EXPECT_EQ(FrmSettings.lblAvailQuest->Caption(), QStringLiteral("0"));
            EXPECT_EQ(FrmSettings.txtStartFrom->Text(), QStringLiteral("0"));
        }
        // Focus is on the random check box before Next; finding it there afterwards proves that
        // these refusals do not move the focus.
        FrmSettings.chkRandQuest->SetFocus();
        ASSERT_TRUE(FrmSettings.cmdNext->userClick());

        const ShownMessage m = onlyMessage();
        EXPECT_EQ(m.prompt, c.prompt);
        EXPECT_EQ(m.title, QStringLiteral("Trivane"));
        EXPECT_EQ(m.icon, (int)vbInformation);
        EXPECT_EQ(FrmSettings.ActiveControl()->Name(), QStringLiteral("chkRandQuest"));
        EXPECT_TRUE(FrmSettings.isLoaded());
        EXPECT_FALSE(frmExam.isLoaded());
        EXPECT_EQ(gintQuestCount, 100);

        unloadAllWindows();
        // Points gconODBC back at the fixture's database before the case's own database goes out
        // of scope.
        gconODBC = &db.db();
    }
}

TEST_F(SettingsWindowTest, ARunOfQuestionsMustFitTheBank)
{
    addQuestions(db, 1, 100);
    open();
    ASSERT_TRUE(FrmSettings.Optselectnoques->userClick());
    FrmSettings.txtQuestNum->setText(QStringLiteral("5"));
    FrmSettings.txtStartFrom->setText(QStringLiteral("98"));
    ASSERT_TRUE(FrmSettings.cmdNext->userClick());
    // 98 - 1 + 5 = 102, which is more than 100.
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("Sufficient Questions not available")});

    // 98 - 1 + 3 = 100: the last three questions, in order.
    msgboxscript::clearShown();
    // The start stays at 98 and only the count is lowered.
    FrmSettings.txtQuestNum->setText(QStringLiteral("3"));
    ASSERT_TRUE(FrmSettings.cmdNext->userClick());
    EXPECT_TRUE(msgboxscript::shown().empty());
    EXPECT_EQ(questIds(db), range(98, 100));
    EXPECT_EQ(gintQuestCount, 3);
    // The default 180 minutes from the time box is carried over.
    EXPECT_EQ(gintExamMins, 180);
    EXPECT_FALSE(FrmSettings.isLoaded());
    ASSERT_TRUE(frmExam.isLoaded());
    EXPECT_TRUE(frmExam.Visible());
    // Options in table order: 98 has 2, 99 has 3, 100 has none.
    EXPECT_EQ(column(db, QStringLiteral("SELECT AnsId FROM AnsIds order by Index")),
              (std::vector<int>{981, 982, 991, 992, 993}));
}

TEST_F(SettingsWindowTest, TheTimeLimitIsAWholeNumberOfMinutesFrom1To999)
{
    addQuestions(db, 1, 30);
    struct Case {
        QString typed;
        int minutes;  // 0: refused
    };
    // Each typed time is paired with the minutes expected. "0180" is accepted as 180, while "0",
    // "000" and "1000" are refused.
    const Case cases[] = {{"0", 0}, {"000", 0}, {"999", 999}, {"1000", 0}, {"0180", 180}, {"1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        unloadAllWindows();
        msgboxscript::clearShown();
        gintExamMins = 0;
        open();
        FrmSettings.txtMin->setText(QString());
        // userType, rather than setText, sends the time through the box's four-character limit as
        // a user would type it.
        FrmSettings.txtMin->userType(c.typed);
        ASSERT_TRUE(FrmSettings.cmdNext->userClick());
        EXPECT_EQ(gintExamMins, c.minutes);
        EXPECT_EQ(frmExam.isLoaded(), c.minutes != 0);
        // Exactly one message is shown for a refused time, and none for an accepted one.
        EXPECT_EQ(msgboxscript::shown().size(), c.minutes != 0 ? 0u : 1u);
    }
}

TEST_F(SettingsWindowTest, ABookmarkedTestHoldsTheBookmarksAndCountsThemBeforeTheExamWindowLoads)
{
    addQuestions(db, 1, 50);
    // The bookmarks are inserted out of order, and the list is compared sorted because a random
    // order is requested.
    db.exec(QStringLiteral("INSERT INTO BookMark (QId) VALUES (12), (5), (31), (9);"));
    open();
    ASSERT_TRUE(FrmSettings.optBookMark->userClick());
    EXPECT_EQ(FrmSettings.txtQuestNum->Text(), QStringLiteral("4"));
    // Clicking the check box turns on random question order.
    ASSERT_TRUE(FrmSettings.chkRandQuest->userClick());
    ASSERT_TRUE(FrmSettings.cmdNext->userClick());

    EXPECT_TRUE(msgboxscript::shown().empty());
    const std::vector<int> ids = questIds(db);
    EXPECT_EQ(sorted(ids), (std::vector<int>{5, 9, 12, 31}));
    EXPECT_EQ(gintQuestCount, 4);
    ASSERT_TRUE(frmExam.isLoaded());
    EXPECT_TRUE(frmExam.Visible());
    // The first question's position counts the bookmarks, not the questions per exam.
    EXPECT_EQ(frmExam.lblslno->Caption(), QStringLiteral("1 of 4"));
    // The first question is a bookmark, as is every question in this test, so the exam window
    // shows its box ticked.
    EXPECT_EQ(frmExam.chkBookMark->Value(), (int)vbChecked);
    EXPECT_FALSE(FrmSettings.isLoaded());
    // Nothing is added to the bookmarks by opening the test on them.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM BookMark")).toInt(), 4);
}

TEST_F(SettingsWindowTest, BackAndTheCloseBoxReturnToTheModeWindowAndLeaveTheTestAsItWas)
{
    addQuestions(db, 1, 100);
    // An earlier test's list rows and 95 minutes, which must all survive Back and the close box.
    db.exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 40), (2, 41);"
                           "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (1, 401, 40);"));
    gintExamMins = 95;
    // Each exit is tried from a fresh open, because the loop body ends by unloading every window.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Back");
        open();
        ASSERT_TRUE(FrmSettings.Optselectnoques->userClick());
        FrmSettings.txtQuestNum->setText(QStringLiteral("3"));
        FrmSettings.txtMin->setText(QStringLiteral("20"));
        ASSERT_TRUE(FrmSettings.chkRandAns->userClick());
        // Settings are changed before leaving, to show that none of them is applied.
        if (closeBox)
            ASSERT_TRUE(FrmSettings.userClose());
        else
            ASSERT_TRUE(FrmSettings.cmdBack->userClick());

        EXPECT_FALSE(FrmSettings.isLoaded());
        ASSERT_TRUE(frmMode.isLoaded());
        EXPECT_TRUE(frmMode.Visible());
        EXPECT_EQ(questIds(db), (std::vector<int>{40, 41}));
        EXPECT_EQ(column(db, QStringLiteral("SELECT AnsId FROM AnsIds")), std::vector<int>{401});
        EXPECT_EQ(gintExamMins, 95);
        EXPECT_EQ(gintQuestCount, 100);
        EXPECT_FALSE(frmExam.isLoaded());
        unloadAllWindows();
    }
    // Every opening starts from the design state again.
    open();
    EXPECT_TRUE(FrmSettings.optAll->Value());
    EXPECT_EQ(FrmSettings.txtMin->Text(), QStringLiteral("180"));
    EXPECT_EQ(FrmSettings.chkRandAns->Value(), (int)vbUnchecked);
}

TEST_F(SettingsWindowTest, TheMenusOfferExitHelpAndAboutOnly)
{
    addQuestions(db, 1, 10);
    open();
    EXPECT_FALSE(FrmSettings.mnuTrivane->Enabled());
    // Each of these menus is disabled; the menu's name is printed so a failure names it.
    for (Menu* m : {&*FrmSettings.mnuSavRes, &*FrmSettings.mnuUser, &*FrmSettings.mnuAdminConfig,
                    &*FrmSettings.mnuTxtSize, &*FrmSettings.print})
        EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
    // mnuUser is disabled yet still checked.
    EXPECT_TRUE(FrmSettings.mnuUser->Checked());
    EXPECT_EQ(FrmSettings.exit->Caption(), QStringLiteral("&Exit"));
    EXPECT_EQ(FrmSettings.help->Caption(), QStringLiteral("&Help"));
    // Exit throws ProgramEnded, which the check catches, so the end of the program can be observed
    // while the test goes on.
    EXPECT_THROW(FrmSettings.exit_Click(), ProgramEnded);
}

TEST_F(SettingsWindowTest, ALearnModeTestOfTwoChosenCategoriesOpensRandomisedFromTheModeWindow)
{
    addQuestions(db, 1, 60);
    // Three categories, the questions dealt out in turn: 1, 4, 7, ... routing; 2, 5, 8, ...
    // switching; 3, 6, 9, ... wireless.
    db.exec(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing'), (2, 'Switching'), "
                           "(3, 'Wireless');"
                           "UPDATE Questions SET CatInd = (QId - 1) % 3 + 1;"));
    frmMode.Load();
    frmMode.Show();
    ASSERT_TRUE(frmMode.optLearn->userClick());
    // With Learn chosen, the mode window's Next opens the settings window and hides itself.
    ASSERT_TRUE(frmMode.cmdNext->userClick());
    ASSERT_TRUE(FrmSettings.isLoaded());
    EXPECT_FALSE(frmMode.Visible());

    // Leave out switching.
    modalscript::onNextModal([](Form&) {
        // The click on category 2 leaves out switching, which removes 20 of the 60 questions and
        // leaves 40.
        ASSERT_TRUE(frmcustomizeques.chkcust(2)->userClick());
        ASSERT_TRUE(frmcustomizeques.cmdsaveclose->userClick());
    });
    ASSERT_TRUE(FrmSettings.optCustom->userClick());
    EXPECT_EQ(FrmSettings.txtQuestNum->Text(), QStringLiteral("40"));
    EXPECT_EQ(FrmSettings.lblAvailQuest->Caption(), QStringLiteral("40"));
    ASSERT_TRUE(FrmSettings.chkRandQuest->userClick());
    ASSERT_TRUE(FrmSettings.chkRandAns->userClick());
    FrmSettings.txtMin->setText(QStringLiteral("45"));
    ASSERT_TRUE(FrmSettings.cmdNext->userClick());

    EXPECT_TRUE(msgboxscript::shown().empty());
    const std::vector<int> ids = questIds(db);
    std::vector<int> expected;
    // The expected questions are those where q % 3 != 2, that is, categories 1 and 3.
    for (int q = 1; q <= 60; ++q)
        if (q % 3 != 2)
            expected.push_back(q);
    EXPECT_EQ(sorted(ids), expected);
    // With the fixed seed, the shuffled order differs from the sorted order.
    EXPECT_NE(ids, expected) << "asked in random order";
    EXPECT_EQ(gintQuestCount, 40);
    EXPECT_EQ(gintExamMins, 45);
    // A Learn Mode test leaves gblnExamMode false.
    EXPECT_FALSE(gblnExamMode);
    // Every option of every question once, each question's options together.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM AnsIds")).toInt(),
              db.scalar(QStringLiteral("SELECT count(*) FROM Answers a JOIN QuestIds q ON q.QId = a.QId")).toInt());
    ASSERT_TRUE(frmExam.isLoaded());
    EXPECT_TRUE(frmExam.Visible());
    // A Learn Mode test offers the answer, the flash card and the pause.
    EXPECT_TRUE(frmExam.cmdShowAns->Visible());
    EXPECT_TRUE(frmExam.cmdFlash->Visible());
    EXPECT_TRUE(frmExam.cmdPauseTim->Visible());
    EXPECT_EQ(frmExam.lblslno->Caption(), QStringLiteral("1 of 40"));
    EXPECT_FALSE(FrmSettings.isLoaded());
    // The builder's progress loaded the mode window again, hidden.
    EXPECT_TRUE(frmMode.isLoaded());
    EXPECT_FALSE(frmMode.Visible());
}

TEST_F(SettingsWindowTest, APoolThatListsAQuestionTwiceGivesEachQuestionOnce)
{
    addQuestions(db, 1, 10);
    // What two ticked categories of one name leave behind (or an earlier run's pool).
    db.exec(QStringLiteral("INSERT INTO Cust_Ques (Qid, catind) VALUES (3, 1), (7, 1), (3, 1), (7, 1), (8, 1);"));
    for (bool random : {true, false}) {
        SCOPED_TRACE(random);
        open();
        modalscript::onNextModal([](Form&) { ASSERT_TRUE(frmcustomizeques.userClose()); });
        ASSERT_TRUE(FrmSettings.optCustom->userClick());
        EXPECT_EQ(FrmSettings.txtQuestNum->Text(), QStringLiteral("5"));
        // setValue sets the box directly for each round, so no click toggles it from its previous
        // state.
        FrmSettings.chkRandQuest->setValue(random ? vbChecked : vbUnchecked);
        ASSERT_TRUE(FrmSettings.cmdNext->userClick());

        EXPECT_TRUE(msgboxscript::shown().empty());
        EXPECT_EQ(sorted(questIds(db)), (std::vector<int>{3, 7, 8}));
        // The question count is the 3 distinct questions, not the 5 rows.
        EXPECT_EQ(gintQuestCount, 3);
        ASSERT_TRUE(frmExam.isLoaded());
        EXPECT_EQ(frmExam.lblslno->Caption(), QStringLiteral("1 of 3"));
        unloadAllWindows();
    }
}

}  // namespace
