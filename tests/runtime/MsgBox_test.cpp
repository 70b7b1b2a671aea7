// Message boxes answered from a script, and untrapped errors reported in one while the program
// goes on.
#include "runtime/MsgBox.h"

#include "runtime/Form.h"
#include "runtime/RtError.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <optional>
#include <stdexcept>

namespace {

class MsgBoxTest : public ::testing::Test {
protected:
    // Each test starts and ends with begin() and end(), so boxes shown in one test neither reach
    // nor answer another.
    void SetUp() override { rt::msgboxscript::begin(); }
    void TearDown() override { rt::msgboxscript::end(); }
};

TEST_F(MsgBoxTest, AnswersComeFromTheScriptAndWhatWasShownIsRecorded)
{
    struct Case {
        const char* prompt;
        int buttons;
        const char* title;
        std::optional<int> queued;
        int answer;
        const char* shownTitle;
        int group, icon;
    };
    // An empty title is shown as "Trivane"; the recorded buttons are the group alone, with icon
    // and default-button bits removed; an unscripted box answers with its default button, which is
    // the second (No) for vbDefaultButton2 and Cancel for vbDefaultButton3 on Yes/No/Cancel.
    const std::vector<Case> cases = {
        {"Do you want to end the exam", rt::vbYesNo, "End Exam", rt::vbNo, rt::vbNo, "End Exam", rt::vbYesNo, 0},
        {"Do you want to end the exam", rt::vbYesNo, "End Exam", rt::vbYes, rt::vbYes, "End Exam", rt::vbYesNo, 0},
        {"Delete?", rt::vbYesNo | rt::vbQuestion, "", rt::vbYes, rt::vbYes, "Trivane", rt::vbYesNo, rt::vbQuestion},
        // Unscripted boxes take their default button and do not wait.
        {"TIME UP", rt::vbInformation, "Exam Time", std::nullopt, rt::vbOK, "Exam Time", rt::vbOKOnly,
         rt::vbInformation},
        {"x", rt::vbOKOnly, "", std::nullopt, rt::vbOK, "Trivane", rt::vbOKOnly, 0},
        {"Sure?", rt::vbYesNo | rt::vbDefaultButton2, "Q", std::nullopt, rt::vbNo, "Q", rt::vbYesNo, 0},
        {"Save?", rt::vbYesNoCancel | rt::vbDefaultButton3 | rt::vbExclamation, "", std::nullopt, rt::vbCancel,
         "Trivane", rt::vbYesNoCancel, rt::vbExclamation},
        {"Printer", rt::vbRetryCancel | rt::vbCritical, "Print", std::nullopt, rt::vbRetry, "Print",
         rt::vbRetryCancel, rt::vbCritical},
        {"Go on?", rt::vbOKCancel, "", std::nullopt, rt::vbOK, "Trivane", rt::vbOKCancel, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        // Starting again for each case restarts the record, so shown() holds only this case's box.
        rt::msgboxscript::begin();
        if (c.queued)
            rt::msgboxscript::answer(*c.queued);
        EXPECT_EQ(rt::MsgBox(QString::fromLatin1(c.prompt), c.buttons, QString::fromLatin1(c.title)), c.answer);
        ASSERT_EQ(rt::msgboxscript::shown().size(), 1u);
        const rt::ShownMessage& m = rt::msgboxscript::shown().front();
        EXPECT_EQ(m.prompt, QString::fromLatin1(c.prompt));
        EXPECT_EQ(m.title, QString::fromLatin1(c.shownTitle));
        EXPECT_EQ(m.buttons, c.group);
        EXPECT_EQ(m.icon, c.icon);
        EXPECT_EQ(m.answer, c.answer);
        EXPECT_EQ(m.scripted, c.queued.has_value());
    }
}

TEST_F(MsgBoxTest, QueuedAnswersGoToTheBoxesInOrder)
{
    rt::msgboxscript::answer(rt::vbNo);
    // Queued fixed answers and answering functions are used in the order they were queued; the
    // function gets the box as shown and picks from its prompt.
    rt::msgboxscript::answerWith([](const rt::ShownMessage& m) {
        return m.prompt.startsWith("Second") ? rt::vbCancel : rt::vbOK;
    });
    EXPECT_EQ(rt::MsgBox("First", rt::vbYesNo), rt::vbNo);
    EXPECT_EQ(rt::MsgBox("Second", rt::vbOKCancel), rt::vbCancel);
    EXPECT_EQ(rt::MsgBox("Third", rt::vbYesNo), rt::vbYes);  // the queue is empty: default button
    ASSERT_EQ(rt::msgboxscript::shown().size(), 3u);
    EXPECT_TRUE(rt::msgboxscript::shown()[1].scripted);
    EXPECT_FALSE(rt::msgboxscript::shown()[2].scripted);
}

// A window whose handlers fail: the button reads an element of lblItem that was never designed,
// and the timer throws a standard exception, to show how untrapped errors are reported.
class FrmFails : public rt::Form {
public:
    FrmFails() : rt::Form(QStringLiteral("frmFails")) {}
    rt::Ctl<rt::CommandButton> cmdFail{this};
    rt::Ctl<rt::CommandButton> cmdOK{this};
    rt::ControlArray<rt::Label> lblItem{this};
    rt::Ctl<rt::Timer> tmrA{this};
    bool failReachedEnd = false;
    int okPresses = 0;

protected:
    void createControls() override
    {
        design(cmdFail, "cmdFail", nullptr, 120, 120, 1200, 375)->setCaption("&Fail");
        design(cmdOK, "cmdOK", nullptr, 120, 600, 1200, 375)->setCaption("&OK");
        designElement(lblItem, "lblItem", 0, nullptr, 120, 1000, 1200, 255);
        timer(tmrA, "tmrA", 1000, true);
        cmdFail->Click = [this] {
            (void)lblItem(5);  // no such element, and no error trap
            failReachedEnd = true;
        };
        cmdOK->Click = [this] { ++okPresses; };
        tmrA->TimerEvent = [] { throw std::runtime_error("Overflow in the tick"); };
    }
};

TEST_F(MsgBoxTest, AnUntrappedErrorIsReportedAndTheProgramGoesOn)
{
    FrmFails frm;
    frm.Show();
    EXPECT_TRUE(frm.cmdFail->userClick());
    // failReachedEnd stays false: the handler stops at the error and the line after it never runs.
    EXPECT_FALSE(frm.failReachedEnd);
    ASSERT_EQ(rt::msgboxscript::shown().size(), 1u);
    const rt::ShownMessage& m = rt::msgboxscript::shown().front();
    // The missing element gives run-time error 340 in a critical OK-only box titled "Trivane".
    EXPECT_EQ(m.prompt, "Run-time error '340':\r\n\r\nControl array element '5' doesn't exist");
    EXPECT_EQ(m.title, "Trivane");
    EXPECT_EQ(m.buttons, rt::vbOKOnly);
    EXPECT_EQ(m.icon, rt::vbCritical);

    // The window and its other controls work on.
    EXPECT_TRUE(frm.isLoaded());
    EXPECT_TRUE(frm.cmdOK->userClick());
    EXPECT_EQ(frm.okPresses, 1);

    // Any other failure in a handler is reported the same way.
    frm.tmrA->fire();
    ASSERT_EQ(rt::msgboxscript::shown().size(), 2u);
    // An exception that is no RtError is reported as error 5 with its own message.
    EXPECT_EQ(rt::msgboxscript::shown()[1].prompt, "Run-time error '5':\r\n\r\nOverflow in the tick");
    EXPECT_EQ(rt::msgboxscript::shown()[1].title, "Trivane");

    // Outside any window too.
    rt::reportUntrapped([] { throw rt::RtError(53, "File not found"); });
    ASSERT_EQ(rt::msgboxscript::shown().size(), 3u);
    EXPECT_EQ(rt::msgboxscript::shown()[2].prompt, "Run-time error '53':\r\n\r\nFile not found");

    // DeferredDelete events posted while the window was open or unloading are delivered here,
    // while frm still exists, and are not left for a later test.
    frm.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
