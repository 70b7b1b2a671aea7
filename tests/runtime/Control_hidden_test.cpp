// A control the candidate cannot see (hidden itself, in a hidden frame or menu, or on a hidden
// window) takes no action from an assistive tool, which still reaches it, as the window system
// keeps clicks and keys from it; shown again, it takes the same action.
#include "runtime/Control.h"

#include "runtime/Form.h"
#include "support/AssistiveTool.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStringList>
#include <QtTest/QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

// A function-local static, so the handlers set up in createControls can append to it without
// holding the test. Each test run clears it before each action it checks.
QStringList& eventLog()
{
    static QStringList log;
    return log;
}

// A control of each kind an assistive tool acts on, in one frame: a button it presses, a check
// box and an option it toggles, a scroll bar whose value it sets, text boxes it writes in (a
// line, a box of lines, a combo box's text, a rich text box), a combo box whose list it opens;
// and an item of a menu it presses.
class FrmHidden : public rt::Form {
public:
    FrmHidden() : rt::Form(QStringLiteral("frmHidden")) {}

    // Every other control is designed inside fraAll, so hiding it is the hidden-frame case for
    // each of them.
    rt::Ctl<rt::Frame> fraAll{this};
    rt::Ctl<rt::CommandButton> cmdGo{this};
    rt::Ctl<rt::CheckBox> chkMark{this};
    rt::Ctl<rt::OptionButton> optFirst{this};
    rt::Ctl<rt::OptionButton> optSecond{this};
    rt::Ctl<rt::ScrollBar> vsbPos{this};
    rt::Ctl<rt::TextBox> txtName{this};
    rt::Ctl<rt::TextBox> txtNotes{this};
    rt::Ctl<rt::ComboBox> cboUser{this};
    rt::Ctl<rt::RichTextBox> rtfMemo{this};
    // mnuFile becomes the parent menu of mnuOpen in createControls, and it plays the frame's part
    // for the menu-item case.
    rt::Ctl<rt::Menu> mnuFile{this}, mnuOpen{this};

    // What the window shows, and what its controls hold for the program where that differs.
    QString state()
    {
        // Reads what the window itself shows. The cast fits only button widgets, so it is used
        // just for the check box and the two options.
        const auto checked = [](rt::Control* c) { return (int)static_cast<QAbstractButton*>(c->widget())->isChecked(); };
        // Each pair reads as program value / widget value, so a widget that changed while its
        // property did not, or the reverse, shows up as a mismatch.
        return QStringLiteral("mark %1/%2, first %3/%4, second %5/%6, bar %7/%8, name '%9', notes '%10', "
                              "user '%11', memo '%12', list %13")
            .arg(chkMark->Value())
            .arg(checked(&*chkMark))
            .arg((int)optFirst->Value())
            .arg(checked(&*optFirst))
            .arg((int)optSecond->Value())
            .arg(checked(&*optSecond))
            .arg(vsbPos->Value())
            .arg(static_cast<QScrollBar*>(vsbPos->widget())->value())
            .arg(txtName->Text(), txtNotes->Text(), cboUser->Text(), rtfMemo->Text())
            .arg((int)static_cast<QComboBox*>(cboUser->widget())->view()->isVisible());
    }

protected:
    void createControls() override
    {
        setDesignClientSize(7200, 4800);
        rt::Frame* all = design(fraAll, "fraAll", nullptr, 60, 60, 7000, 4600);
        design(cmdGo, "cmdGo", all, 120, 120, 1200, 375)->setCaption(QStringLiteral("&Go"));
        design(chkMark, "chkMark", all, 120, 600, 2400, 300)->setCaption(QStringLiteral("&Mark"));
        design(optFirst, "optFirst", all, 120, 1000, 2400, 300)->setCaption(QStringLiteral("First"));
        design(optSecond, "optSecond", all, 120, 1400, 2400, 300)->setCaption(QStringLiteral("Second"));
        design(vsbPos, "vsbPos", all, 6600, 120, 255, 3000, true)->setMax(10);
        design(txtName, "txtName", all, 3000, 120, 2400, 375);
        design(txtNotes, "txtNotes", all, 3000, 600, 2400, 1500, true);
        design(cboUser, "cboUser", all, 3000, 2200, 2400, 375);
        design(rtfMemo, "rtfMemo", all, 3000, 2700, 2400, 1500);
        // The inner call creates mnuFile first, and its result is the parent under which mnuOpen
        // is made.
        menu(mnuOpen, "mnuOpen", menu(mnuFile, "mnuFile", nullptr, QStringLiteral("&File")), QStringLiteral("&Open"));
        // Returns a handler that records "control:Event". Event is always a string literal here,
        // so the captured pointer stays valid.
        const auto logs = [](const char* event) { return [event] { eventLog() << QString::fromLatin1(event); }; };
        cmdGo->Click = logs("cmdGo:Click");
        chkMark->Click = logs("chkMark:Click");
        optFirst->Click = logs("optFirst:Click");
        optSecond->Click = logs("optSecond:Click");
        vsbPos->Change = logs("vsbPos:Change");
        txtName->Change = logs("txtName:Change");
        txtNotes->Change = logs("txtNotes:Change");
        cboUser->Change = logs("cboUser:Change");
        rtfMemo->Change = logs("rtfMemo:Change");
        mnuOpen->Click = logs("mnuOpen:Click");
    }
    void Form_Load() override
    {
        // Set at load, which is why the untouched state reads "first 1/1" and toggling optSecond
        // is expected to clear it.
        optFirst->setValue(true);
        // Gives the list an item so there is something to open, while the combo's text stays empty
        // (user '').
        cboUser->AddItem(QStringLiteral("Default User"));
    }
};

QAccessibleInterface* accessibleOf(rt::Control* c) { return QAccessible::queryAccessibleInterface(c->widget()); }

// The tool presses a menu's item as it finds it in the menu, whether it is shown or not.
void pressMenuItem(rt::Menu* item)
{
    QAction* action = item->action();
    ASSERT_NE(action, nullptr);
    QAccessibleInterface* menu = nullptr;
    // Finds the QMenu among the objects the action is attached to; if several were found, the last
    // one would be used.
    for (QObject* o : action->associatedObjects())
        if (qobject_cast<QMenu*>(o))
            menu = QAccessible::queryAccessibleInterface(o);
    ASSERT_NE(menu, nullptr);
    // Looks for the item by its accessible name, which is expected to be the caption &Open without
    // its ampersand.
    for (int i = 0; i < menu->childCount(); ++i)
        if (menu->child(i)->text(QAccessible::Name) == QLatin1String("Open")) {
            // Presses through the accessibility interface rather than the mouse, which still
            // reaches the item while its menu is hidden.
            menu->child(i)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            return;
        }
    // Not fatal, so the test goes on to report the state and event checks for this case as well.
    ADD_FAILURE() << "the menu lists no item Open";
}

// Runs each of the ten actions under each of the three ways of hiding, 30 runs, each on a fresh
// form.
TEST(HiddenControlTest, AControlNotShownTakesNoActionFromAnAssistiveToolAndShownTakesIt)
{
    const QString untouched = QStringLiteral("mark 0/0, first 1/1, second 0/0, bar 0/0, name '', notes '', user '', memo '', list 0");
    struct Case {
        const char* what;
        std::function<rt::Control*(FrmHidden&)> control;
        std::function<void(FrmHidden&)> action;
        QString acted;  // what the window shows once the control took the action
        QStringList events;
    };
    // Each text case expects four Change events per write, for "Ann" with three letters as for
    // "late" with four.
    const QString four = QStringLiteral("%1:Change,%1:Change,%1:Change,%1:Change");
    const std::vector<Case> cases = {
        {"a button pressed", [](FrmHidden& f) { return &*f.cmdGo; },
         [](FrmHidden& f) { actAsAssistiveTool(f.cmdGo->widget(), QAccessibleActionInterface::pressAction()); }, untouched, {"cmdGo:Click"}},
        {"a check box toggled", [](FrmHidden& f) { return &*f.chkMark; },
         [](FrmHidden& f) { actAsAssistiveTool(f.chkMark->widget(), QAccessibleActionInterface::toggleAction()); },
         QStringLiteral("mark 1/1, first 1/1, second 0/0, bar 0/0, name '', notes '', user '', memo '', list 0"), {"chkMark:Click"}},
        {"an option toggled", [](FrmHidden& f) { return &*f.optSecond; },
         [](FrmHidden& f) { actAsAssistiveTool(f.optSecond->widget(), QAccessibleActionInterface::toggleAction()); },
         QStringLiteral("mark 0/0, first 0/0, second 1/1, bar 0/0, name '', notes '', user '', memo '', list 0"), {"optSecond:Click"}},
        {"a scroll bar's value set", [](FrmHidden& f) { return &*f.vsbPos; },
         [](FrmHidden& f) { accessibleOf(&*f.vsbPos)->valueInterface()->setCurrentValue(7); },
         QStringLiteral("mark 0/0, first 1/1, second 0/0, bar 7/7, name '', notes '', user '', memo '', list 0"), {"vsbPos:Change"}},
        {"a line written", [](FrmHidden& f) { return &*f.txtName; },
         [](FrmHidden& f) { writeAsAssistiveTool(f.txtName->widget(), QStringLiteral("Ann")); },
         QStringLiteral("mark 0/0, first 1/1, second 0/0, bar 0/0, name 'Ann', notes '', user '', memo '', list 0"),
         four.arg("txtName").split(',')},
        {"a box of lines written", [](FrmHidden& f) { return &*f.txtNotes; },
         [](FrmHidden& f) { writeAsAssistiveTool(f.txtNotes->widget(), QStringLiteral("late")); },
         QStringLiteral("mark 0/0, first 1/1, second 0/0, bar 0/0, name '', notes 'late', user '', memo '', list 0"),
         four.arg("txtNotes").split(',')},
        {"a combo box's text written", [](FrmHidden& f) { return &*f.cboUser; },
         [](FrmHidden& f) {
             // Writes into the combo's own line edit, the widget that takes its text.
             writeAsAssistiveTool(static_cast<QComboBox*>(f.cboUser->widget())->lineEdit(), QStringLiteral("Zed"));
         },
         QStringLiteral("mark 0/0, first 1/1, second 0/0, bar 0/0, name '', notes '', user 'Zed', memo '', list 0"),
         four.arg("cboUser").split(',')},
        {"a combo box's list opened", [](FrmHidden& f) { return &*f.cboUser; },
         [](FrmHidden& f) { actAsAssistiveTool(f.cboUser->widget(), QAccessibleActionInterface::pressAction()); },
         QStringLiteral("mark 0/0, first 1/1, second 0/0, bar 0/0, name '', notes '', user '', memo '', list 1"), {}},
        {"a rich text box written", [](FrmHidden& f) { return &*f.rtfMemo; },
         [](FrmHidden& f) { writeAsAssistiveTool(f.rtfMemo->widget(), QStringLiteral("Kept")); },
         QStringLiteral("mark 0/0, first 1/1, second 0/0, bar 0/0, name '', notes '', user '', memo 'Kept', list 0"),
         four.arg("rtfMemo").split(',')},
        {"a menu item pressed", [](FrmHidden& f) { return &*f.mnuOpen; },
         [](FrmHidden& f) { pressMenuItem(&*f.mnuOpen); }, untouched, {"mnuOpen:Click"}},
    };
    // What stands round the control: its frame, or for a menu item its menu.
    const auto around = [](rt::Control* c) -> rt::Control* {
        // A menu item has no frame, so its parent menu stands round it in place of a container.
        if (c->kind() == rt::ControlKind::Menu)
            return static_cast<rt::Menu*>(c)->parentMenu();
        return c->Container();
    };
    struct Way {
        const char* how;
        std::function<void(FrmHidden&, rt::Control*)> hide;
    };
    const std::vector<Way> ways = {
        {"hidden itself", [](FrmHidden&, rt::Control* c) { c->setVisible(false); }},
        {"in a hidden frame or menu", [&](FrmHidden&, rt::Control* c) { around(c)->setVisible(false); }},
        {"on a hidden window", [](FrmHidden& f, rt::Control*) { f.Hide(); }},
    };
    for (const Case& c : cases) {
        for (const Way& w : ways) {
            SCOPED_TRACE(std::string(c.what) + ", " + w.how);
            // A new form for each run, so a change made by one run cannot show up in the next
            // run's state.
            FrmHidden f;
            f.Show();
            rt::Control* control = c.control(f);
            // Hides before the log is cleared, so any event raised by hiding itself is not counted
            // as the tool's.
            w.hide(f, control);
            eventLog().clear();
            c.action(f);
            // Lets posted events run before state is read, so a change queued by the action would
            // still be seen.
            QCoreApplication::processEvents();
            // While hidden, neither the window nor the program's values may change, and no handler
            // may run.
            EXPECT_EQ(f.state(), untouched);
            EXPECT_EQ(eventLog(), QStringList());

            // Restores the control, its surroundings and the window whichever way hid it, so one
            // path shows the control again for all three ways.
            control->setVisible(true);
            around(control)->setVisible(true);
            f.Show();
            eventLog().clear();
            c.action(f);
            QCoreApplication::processEvents();
            // Shown again, the same action must now give the case's expected state and exact event
            // list.
            EXPECT_EQ(f.state(), c.acted);
            EXPECT_EQ(eventLog(), c.events);
            // Unloads, then flushes deferred deletions, so the widgets of this form are destroyed
            // before the next one is built.
            f.Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

}  // namespace
