// The explanation card: the text it shows for each kind of stored explanation, always as plain
// text, its caption and time label in each mode, and its Close.
#include "exam/frmFlashCard.h"
#include "shell/Module1.h"
#include "support/AssistiveTool.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// The fixture points every card at question 12 through gintQId, so each test needs only one
// Questions row, with that id, to drive what the card shows.
class FlashCardTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        gintQId = 12;
    }
    // All Questions rows are deleted first, so each case has at most the one row for question 12;
    // the explanation goes in as the ? parameter, so a null QVariant, quotes and markup reach the
    // table without any escaping here.
    void setExplanation(const QVariant& expln)
    {
        db.db().Execute(QStringLiteral("DELETE FROM Questions"));
        db.db().Execute(QStringLiteral("INSERT INTO Questions (QId, QName, QType, ExhibitPath, Expln) VALUES (12, 'q', 'S', 'NA', ?)"),
                        {expln});
    }
    // The card is shown without vbModal, so Show returns and the test can read its controls
    // directly.
    void open()
    {
        frmFlashCard.Load();
        frmFlashCard.Show();
    }
};

TEST_F(FlashCardTest, TheCardShowsTheStoredExplanationAsWritten)
{
    struct Case {
        const char* what;
        bool row;
        QVariant expln;
        QString shown;
    };
    // Only no row, Null and exactly "NA" give the fallback text; "na" in lower case is not treated
    // as the marker, an empty string shows an empty text, and markup, ampersands and CR LF pairs
    // come back unchanged, which shows the text box takes them as plain text.
    const Case cases[] = {
        {"an explanation", true, QStringLiteral("SSH listens on TCP port 22."), QStringLiteral("SSH listens on TCP port 22.")},
        {"no row", false, QVariant(), QStringLiteral("No Description Available")},
        {"Null", true, QVariant(), QStringLiteral("No Description Available")},
        {"NA", true, QStringLiteral("NA"), QStringLiteral("No Description Available")},
        {"na in lower case", true, QStringLiteral("na"), QStringLiteral("na")},
        {"an empty text", true, QStringLiteral(""), QString()},
        {"markup and ampersands", true, QStringLiteral("<b>R1</b> & <i>R2</i> share <a href='x'>area 0</a>"),
         QStringLiteral("<b>R1</b> & <i>R2</i> share <a href='x'>area 0</a>")},
        {"several lines", true, QStringLiteral("First line.\r\nSecond line."), QStringLiteral("First line.\r\nSecond line.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is cleared in the loop as well, because the "no row" case skips setExplanation
        // and must not see the previous case's row.
        db.db().Execute(QStringLiteral("DELETE FROM Questions"));
        if (c.row)
            setExplanation(c.expln);
        open();
        EXPECT_EQ(frmFlashCard.txtFlash->Text(), c.shown);
        EXPECT_TRUE(frmFlashCard.txtFlash->isShowing());
        // Closing and flushing deferred deletes before the next case makes each open() load a
        // fresh card instead of reusing the last one.
        frmFlashCard.cmdClose_Click();
        flushDeletes();
    }
    // No case may raise a message box, not even the ones that fall back to the default text.
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(FlashCardTest, TheCaptionAndTimeLabelFollowTheMode)
{
    setExplanation(QStringLiteral("Because."));
    struct Case {
        const char* mode;
        bool savedResult, afterGrade;
        const char* caption;
        bool timeShown;
    };
    // The caption is "Flash Card" only when neither review flag is set; either review flag on its
    // own gives "Explanation" and hides the time label.
    for (const Case c : {Case{"test", false, false, "Flash Card", true}, Case{"saved result", true, false, "Explanation", false},
                         Case{"review after grading", false, true, "Explanation", false}}) {
        SCOPED_TRACE(c.mode);
        // Both flags are globals, so they are set before open() for Load and Show to see this
        // case's mode.
        gblnSavedResRev = c.savedResult;
        gblnRevAfterGrade = c.afterGrade;
        open();
        EXPECT_EQ(frmFlashCard.Caption(), c.caption);
        EXPECT_EQ(frmFlashCard.lblTime->Caption(), "Time");
        EXPECT_EQ(frmFlashCard.lblTime->isShowing(), c.timeShown);
        EXPECT_EQ(frmFlashCard.cmdClose->Caption(), "&Close");
        // The time above the text at the right, Close under it.
        EXPECT_LT(frmFlashCard.lblTime->Top() + frmFlashCard.lblTime->Height(), frmFlashCard.txtFlash->Top());
        // Close must lie wholly below the text box's bottom edge.
        EXPECT_GT(frmFlashCard.cmdClose->Top(), frmFlashCard.txtFlash->Top() + frmFlashCard.txtFlash->Height());
        frmFlashCard.cmdClose_Click();
        flushDeletes();
    }
}

TEST_F(FlashCardTest, TheCandidateCannotChangeTheText)
{
    setExplanation(QStringLiteral("Because."));
    open();
    // Locked is the card's own guard against edits from the keyboard.
    EXPECT_TRUE(frmFlashCard.txtFlash->Locked());
    // Nor can an assistive tool.
    writeAsAssistiveTool(frmFlashCard.txtFlash->widget(), QStringLiteral("ATK9"));
    // The text read back is unchanged after the tool's write of "ATK9".
    EXPECT_EQ(frmFlashCard.txtFlash->Text(), QStringLiteral("Because."));
}

// onNextModal is registered before Show(vbModal), so its callback runs inside the modal loop: it
// reads the text while the card is up and clicks Close; after Show returns the card must be
// unloaded and no scripted callback left waiting.
TEST_F(FlashCardTest, CloseEndsTheModalCardAndUnloadsIt)
{
    setExplanation(QStringLiteral("Because."));
    frmFlashCard.Load();
    QString seen;
    modalscript::onNextModal([&](Form&) {
        seen = frmFlashCard.txtFlash->Text();
        ASSERT_TRUE(frmFlashCard.cmdClose->userClick());
    });
    frmFlashCard.Show(vbModal);
    EXPECT_EQ(seen, "Because.");
    EXPECT_FALSE(frmFlashCard.isLoaded());
    EXPECT_EQ(modalscript::pending(), 0);
}

}  // namespace
