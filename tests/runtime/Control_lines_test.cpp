// Boxes of several lines, text boxes and rich text boxes alike: Tab and Shift+Tab move the focus
// on and back from them, Ctrl+Tab types a tab where the candidate can type, and a box the
// candidate only reads shows the caret when the keyboard's focus is in it.
#include "runtime/Control.h"

#include "runtime/Form.h"
#include "runtime/MsgBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace {

// A line, then each kind of box of several lines, open to typing and locked, then a button.
class FrmLines : public rt::Form {
public:
    FrmLines() : rt::Form(QStringLiteral("frmLines")) {}

    rt::Ctl<rt::TextBox> txtBefore{this};
    rt::Ctl<rt::TextBox> txtLines{this};
    rt::Ctl<rt::RichTextBox> rtfNotes{this};
    rt::Ctl<rt::TextBox> txtReadLines{this};
    rt::Ctl<rt::RichTextBox> rtfGuide{this};
    rt::Ctl<rt::CommandButton> cmdAfter{this};

protected:
    void createControls() override
    {
        setDesignClientSize(9000, 7200);
        design(txtBefore, "txtBefore", nullptr, 120, 120, 3000, 375);
        design(txtLines, "txtLines", nullptr, 120, 600, 3000, 1200, true)->setText(QStringLiteral("ab"));
        design(rtfNotes, "rtfNotes", nullptr, 120, 1920, 3000, 1200)->setText(QStringLiteral("ab"));
        auto* readLines = design(txtReadLines, "txtReadLines", nullptr, 120, 3240, 3000, 1200, true);
        readLines->setText(QStringLiteral("ab"));
        readLines->setLocked(true);
        auto* guide = design(rtfGuide, "rtfGuide", nullptr, 120, 4560, 3000, 1200);
        guide->setText(QStringLiteral("ab"));
        guide->setLocked(true);
        design(cmdAfter, "cmdAfter", nullptr, 120, 6000, 1200, 375)->setCaption(QStringLiteral("&Go"));
    }
};

class LinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::msgboxscript::begin();
        frm.Show();
        frm.window()->activateWindow();
        QApplication::setActiveWindow(frm.window());
    }
    void TearDown() override
    {
        frm.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rt::msgboxscript::end();
    }
    // The name of the control the focus is in after the key pressed in the one named.
    QString focusAfter(rt::Control* from, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        from->SetFocus();
        QTest::keyClick(from->widget(), key, modifiers);
        QWidget* now = frm.window()->focusWidget();
        for (rt::Control* c : frm.Controls())
            if (c->widget() == now)
                return c->Name();
        return QStringLiteral("(none)");
    }
    FrmLines frm;
};

TEST_F(LinesTest, TabMovesOnFromABoxOfSeveralLinesAndCtrlTabTypesATabWhereTheCandidateTypes)
{
    struct Case {
        const char* box;
        const char* before;
        const char* after;
        bool typesTab;
    };
    const Case cases[] = {
        {"txtLines", "txtBefore", "rtfNotes", true},
        {"rtfNotes", "txtLines", "txtReadLines", true},
        {"txtReadLines", "rtfNotes", "rtfGuide", false},
        {"rtfGuide", "txtReadLines", "cmdAfter", false},
    };
    const auto textOf = [](rt::Control* c) {
        return c->kind() == rt::ControlKind::RichTextBox ? static_cast<rt::RichTextBox*>(c)->Text()
                                                          : static_cast<rt::TextBox*>(c)->Text();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        rt::Control* box = frm.findControl(QString::fromLatin1(c.box));
        EXPECT_EQ(focusAfter(box, Qt::Key_Tab), QString::fromLatin1(c.after));
        EXPECT_EQ(focusAfter(box, Qt::Key_Backtab, Qt::ShiftModifier), QString::fromLatin1(c.before));
        EXPECT_EQ(textOf(box), QStringLiteral("ab"));

        // Ctrl+Tab, with the caret after the first letter, stays in the box.
        box->SetFocus();
        QTest::keyClick(box->widget(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box->widget(), Qt::Key_Right);
        EXPECT_EQ(focusAfter(box, Qt::Key_Tab, Qt::ControlModifier), QString::fromLatin1(c.box));
        EXPECT_EQ(textOf(box), c.typesTab ? QStringLiteral("a\tb") : QStringLiteral("ab"));
    }
}

TEST_F(LinesTest, ABoxTheCandidateOnlyReadsShowsTheCaretWhereTheFocusIs)
{
    for (rt::Control* box : {(rt::Control*)&*frm.txtReadLines, (rt::Control*)&*frm.rtfGuide}) {
        SCOPED_TRACE(box->Name().toStdString());
        frm.cmdAfter->SetFocus();
        const QImage unfocused = box->widget()->grab().toImage();
        // Reached by Shift+Tab from the control after it.
        rt::Control* after = box == &*frm.rtfGuide ? (rt::Control*)&*frm.cmdAfter : (rt::Control*)&*frm.rtfGuide;
        ASSERT_EQ(focusAfter(after, Qt::Key_Backtab, Qt::ShiftModifier), box->Name());
        EXPECT_NE(box->widget()->grab().toImage(), unfocused);
        // The arrows move the caret through the text, which still takes no typing.
        const auto flags = box->kind() == rt::ControlKind::RichTextBox
                               ? static_cast<QTextEdit*>(box->widget())->textInteractionFlags()
                               : static_cast<QPlainTextEdit*>(box->widget())->textInteractionFlags();
        EXPECT_TRUE(flags.testFlag(Qt::TextSelectableByKeyboard));
        EXPECT_FALSE(flags.testFlag(Qt::TextEditable));
    }
}

}  // namespace
