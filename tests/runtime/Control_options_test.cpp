// Option buttons and their groups: the options of one container clear each other, whatever
// reaches an option (the mouse, the keyboard, an assistive tool, code) keeps its value, what it
// shows and its Click in step, and the keyboard treats one question's options as one group.
#include "runtime/Control.h"

#include "runtime/ControlFixture.h"
#include "runtime/Form.h"
#include "runtime/MsgBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QPoint>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <vector>

namespace {

TEST_F(ControlTest, OptionButtonsOfOneContainerClearEachOther)
{
    auto shown = [](rt::Ctl<rt::OptionButton>& o) {
        return static_cast<QRadioButton*>(o->widget())->isChecked();
    };
    frm.optB->setValue(true);
    frm.optA1->setValue(true);
    EXPECT_TRUE(frm.optA1->Value());
    EXPECT_EQ(frm.clicks, 1);

    frm.optA2->setValue(true);
    EXPECT_FALSE(frm.optA1->Value());
    EXPECT_FALSE(shown(frm.optA1));
    EXPECT_TRUE(frm.optA2->Value());
    EXPECT_TRUE(shown(frm.optA2));
    EXPECT_TRUE(frm.optB->Value());  // another container
    EXPECT_TRUE(shown(frm.optB));
    EXPECT_EQ(frm.clicks, 2);

    // Code may leave a group with nothing chosen.
    frm.optA2->setValue(false);
    EXPECT_FALSE(frm.optA2->Value());
    EXPECT_FALSE(shown(frm.optA2));
    EXPECT_FALSE(frm.optA1->Value());

    // A candidate's click chooses one and clears the other.
    frm.optA2->setValue(true);
    EXPECT_TRUE(frm.optA1->userClick());
    EXPECT_TRUE(frm.optA1->Value());
    EXPECT_TRUE(shown(frm.optA1));
    EXPECT_FALSE(frm.optA2->Value());
    EXPECT_FALSE(shown(frm.optA2));
    EXPECT_EQ(frm.clicks, 4);

    // The chosen one chosen again stays the one chosen, and nothing is clicked.
    frm.optA1->setValue(true);
    EXPECT_TRUE(shown(frm.optA1));
    EXPECT_FALSE(frm.optA2->Value());
    EXPECT_FALSE(shown(frm.optA2));
    EXPECT_TRUE(frm.optB->Value());
    EXPECT_EQ(frm.clicks, 4);
}

// Whatever reaches an option button (the mouse, the keyboard, an assistive tool's action or
// code), its value, what it shows and its Click stay in step, and assistive tools are told it
// is a radio button.
TEST_F(ControlTest, OptionButtonsStayInStepWhateverChangesThem)
{
    auto shown = [](rt::Ctl<rt::OptionButton>& o) { return static_cast<QRadioButton*>(o->widget())->isChecked(); };
    auto accessible = [](rt::Ctl<rt::OptionButton>& o) { return QAccessible::queryAccessibleInterface(o->widget()); };
    for (auto* o : {&frm.optA1, &frm.optA2, &frm.optB}) {
        ASSERT_NE(accessible(*o), nullptr);
        EXPECT_EQ(accessible(*o)->role(), QAccessible::RadioButton);
    }
    auto toggleAction = [&](rt::Ctl<rt::OptionButton>& o) {
        QAccessibleActionInterface* actions = accessible(o)->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
    };
    auto mouse = [](rt::Ctl<rt::OptionButton>& o) { QTest::mouseClick(o->widget(), Qt::LeftButton, {}, QPoint(8, 8)); };
    auto space = [](rt::Ctl<rt::OptionButton>& o) {
        o->SetFocus();
        QTest::keyClick(o->widget(), Qt::Key_Space);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        bool a1, a2;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"code chooses A", [&] { frm.optA1->setValue(true); }, true, false, 1},
        {"an accessibility action chooses B", [&] { toggleAction(frm.optA2); }, false, true, 1},
        {"then a mouse click chooses A", [&] { mouse(frm.optA1); }, true, false, 1},
        {"an accessibility action on the chosen A keeps it", [&] { toggleAction(frm.optA1); }, true, false, 0},
        {"a mouse click on the chosen A keeps it and clicks", [&] { mouse(frm.optA1); }, true, false, 1},
        {"Space chooses B", [&] { space(frm.optA2); }, false, true, 1},
        {"code clears B", [&] { frm.optA2->setValue(false); }, false, false, 0},
        {"an accessibility action chooses A from nothing", [&] { toggleAction(frm.optA1); }, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frm.clicks = 0;
        c.act();
        QCoreApplication::processEvents();
        EXPECT_EQ(frm.optA1->Value(), c.a1);
        EXPECT_EQ(shown(frm.optA1), c.a1);
        EXPECT_EQ(frm.optA2->Value(), c.a2);
        EXPECT_EQ(shown(frm.optA2), c.a2);
        EXPECT_EQ(frm.clicks, c.clicks);
    }
}

// Locked options and a locked check box are read: each takes the focus and shows it, the arrows
// go through the options, and neither the mouse, Space, an arrow nor an assistive tool changes a
// mark or raises Click; code still does. An element loaded from a locked one is locked too.
TEST_F(ControlTest, LockedOptionsAndCheckBoxesTakeTheFocusAndNoChange)
{
    frm.optA1->setValue(true);
    frm.chkA->setValue(rt::vbChecked);
    for (rt::Control* c : std::initializer_list<rt::Control*>{frm.optA1.peek(), frm.optA2.peek(), frm.chkA.peek()})
        c->setLocked(true);
    frm.window()->activateWindow();
    QApplication::setActiveWindow(frm.window());
    auto toggle = [](rt::Control* c) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c->widget());
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->actionInterface(), nullptr);
        for (const QString& name : a->actionInterface()->actionNames())
            a->actionInterface()->doAction(name);
    };
    frm.clicks = 0;
    frm.optA1->SetFocus();
    EXPECT_TRUE(frm.optA1->widget()->hasFocus());
    QTest::keyClick(frm.optA1->widget(), Qt::Key_Down);
    EXPECT_TRUE(frm.optA2->widget()->hasFocus());
    QTest::keyClick(frm.optA2->widget(), Qt::Key_Space);
    QTest::mouseClick(frm.optA2->widget(), Qt::LeftButton, {}, QPoint(8, 8));
    toggle(frm.optA2.peek());
    EXPECT_FALSE(frm.optA2->userClick());
    frm.chkA->SetFocus();
    QTest::keyClick(frm.chkA->widget(), Qt::Key_Space);
    QTest::mouseClick(frm.chkA->widget(), Qt::LeftButton, {}, QPoint(8, 8));
    toggle(frm.chkA.peek());
    EXPECT_FALSE(frm.chkA->userClick());
    QCoreApplication::processEvents();
    EXPECT_TRUE(frm.optA1->Value());
    EXPECT_TRUE(static_cast<QRadioButton*>(frm.optA1->widget())->isChecked());
    EXPECT_FALSE(frm.optA2->Value());
    EXPECT_FALSE(static_cast<QRadioButton*>(frm.optA2->widget())->isChecked());
    EXPECT_EQ(frm.chkA->Value(), (int)rt::vbChecked);
    EXPECT_TRUE(static_cast<QAbstractButton*>(frm.chkA->widget())->isChecked());
    EXPECT_EQ(frm.clicks, 0);

    frm.optA2->setValue(true);
    frm.chkA->setValue(rt::vbUnchecked);
    EXPECT_FALSE(frm.optA1->Value());
    EXPECT_EQ(frm.clicks, 2);

    frm.optItem(0)->setLocked(true);
    frm.optItem.Load(1);
    EXPECT_TRUE(frm.optItem(1)->Locked());
    EXPECT_TRUE(frm.optItem(1)->Enabled());
}

// A button, a frame of options loaded as a control array (as a question's are), and a button
// after them, in that Tab order.
class FrmOptionKeys : public rt::Form {
public:
    FrmOptionKeys() : rt::Form(QStringLiteral("frmOptionKeys")) {}
    rt::Ctl<rt::CommandButton> cmdBefore{this};
    rt::Ctl<rt::Frame> fraChoice{this};
    rt::ControlArray<rt::OptionButton> optChoice{this};
    rt::Ctl<rt::CommandButton> cmdAfter{this};
    std::vector<int> clicks;  // the Click of each choice, by the option's index

    // Options 1..n loaded and shown under the hidden template, as a presenter loads them.
    void loadOptions(int n)
    {
        for (int i = 1; i <= n; ++i) {
            optChoice.Load(i);
            optChoice(i)->setTop(240 + 360 * (i - 1));
            optChoice(i)->setCaption(QStringLiteral("Option %1").arg(i));
            optChoice(i)->setVisible(true);
        }
    }

protected:
    void createControls() override
    {
        setDesignClientSize(6000, 4000);
        design(cmdBefore, "cmdBefore", nullptr, 120, 120, 1200, 375)->setCaption("Before");
        design(fraChoice, "fraChoice", nullptr, 120, 600, 4000, 2400);
        designElement(optChoice, "optChoice", 0, fraChoice.peek(), 240, 240, 3000, 300)->setVisible(false);
        design(cmdAfter, "cmdAfter", nullptr, 120, 3200, 1200, 375)->setCaption("After");
        optChoice.Click = [this](int i) { clicks.push_back(i); };
    }
};

class OptionKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::msgboxscript::begin();
        frm.Show();
        frm.window()->activateWindow();
        QApplication::setActiveWindow(frm.window());
        frm.loadOptions(4);
    }
    void TearDown() override
    {
        frm.Unload();
        rt::msgboxscript::end();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The index of the option that has the focus, 0 when none has; -1 for the buttons.
    int focused()
    {
        QWidget* f = QApplication::focusWidget();
        for (int i : frm.optChoice.indexes())
            if (frm.optChoice(i)->widget() == f)
                return i;
        return f == frm.cmdBefore->widget() || f == frm.cmdAfter->widget() ? -1 : 0;
    }
    std::vector<int> chosen()
    {
        std::vector<int> out;
        for (int i : frm.optChoice.indexes())
            if (frm.optChoice(i)->Value())
                out.push_back(i);
        return out;
    }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    FrmOptionKeys frm;
};

// The keyboard as a candidate uses it on one question's options: one Tab stop, entered at the
// chosen option (the first while none is), the arrows moving round the options and choosing,
// Space choosing, Tab leaving; each choice is one Click, and the one option chosen is what
// Value reads.
TEST_F(OptionKeysTest, TheOptionsOfAContainerAreOneGroupForTheKeyboard)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        int focus;                // the option with the focus (-1: a button)
        std::vector<int> chosen;  // the options chosen afterwards
        std::vector<int> clicks;  // the Clicks the step raised
    };
    const std::vector<Step> steps = {
        {"Tab from the button before: the first option, nothing chosen",
         [&] { frm.cmdBefore->SetFocus(); press(Qt::Key_Tab); }, 1, {}, {}},
        {"Down chooses the second", [&] { press(Qt::Key_Down); }, 2, {2}, {2}},
        {"Right chooses the third", [&] { press(Qt::Key_Right); }, 3, {3}, {3}},
        {"Up back to the second", [&] { press(Qt::Key_Up); }, 2, {2}, {2}},
        {"Left to the first", [&] { press(Qt::Key_Left); }, 1, {1}, {1}},
        {"Up from the first wraps to the last", [&] { press(Qt::Key_Up); }, 4, {4}, {4}},
        {"Down from the last wraps to the first", [&] { press(Qt::Key_Down); }, 1, {1}, {1}},
        {"Tab leaves the group", [&] { press(Qt::Key_Tab); }, -1, {1}, {}},
        {"Shift+Tab comes back to the chosen option", [&] { press(Qt::Key_Backtab, Qt::ShiftModifier); }, 1, {1}, {}},
        {"Shift+Tab leaves it backwards", [&] { press(Qt::Key_Backtab, Qt::ShiftModifier); }, -1, {1}, {}},
        {"code chooses the third: Tab enters there",
         [&] {
             frm.optChoice(3)->setValue(true);
             frm.clicks.clear();
             frm.cmdBefore->SetFocus();
             press(Qt::Key_Tab);
         },
         3, {3}, {}},
        {"code clears it: Space chooses the option with the focus",
         [&] {
             frm.optChoice(3)->setValue(false);
             press(Qt::Key_Space);
         },
         3, {3}, {3}},
        {"a hidden option is passed over", [&] { frm.optChoice(4)->setVisible(false); press(Qt::Key_Down); }, 1, {1}, {1}},
        {"and a disabled one",
         [&] {
             frm.optChoice(4)->setVisible(true);
             frm.optChoice(2)->setEnabled(false);
             press(Qt::Key_Down);
         },
         3, {3}, {3}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        frm.clicks.clear();
        step.act();
        QCoreApplication::processEvents();
        EXPECT_EQ(focused(), step.focus);
        EXPECT_EQ(chosen(), step.chosen);
        EXPECT_EQ(frm.clicks, step.clicks);
        // What the buttons show matches their values.
        for (int i : frm.optChoice.indexes())
            EXPECT_EQ(static_cast<QRadioButton*>(frm.optChoice(i)->widget())->isChecked(), frm.optChoice(i)->Value());
    }
}

// Options unloaded and loaded again for the next question form the group afresh: Tab enters at
// the first of the new ones, and the arrows go round the new ones only.
TEST_F(OptionKeysTest, TheNextQuestionsOptionsAreTheGroup)
{
    frm.cmdBefore->SetFocus();
    press(Qt::Key_Tab);
    press(Qt::Key_Down);
    ASSERT_EQ(chosen(), std::vector<int>({2}));
    frm.cmdAfter->SetFocus();
    for (int i = 4; i >= 1; --i)
        frm.optChoice.Unload(i);
    frm.loadOptions(3);
    frm.clicks.clear();
    frm.cmdBefore->SetFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), 1);
    EXPECT_TRUE(chosen().empty());
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), 3);
    EXPECT_EQ(chosen(), std::vector<int>({3}));
    EXPECT_EQ(frm.clicks, std::vector<int>({3}));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), -1);
    EXPECT_EQ(QApplication::focusWidget(), frm.cmdAfter->widget());
}

}  // namespace
