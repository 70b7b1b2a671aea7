// Menus as the windows design them: a separator line, the items made when a menu first opens,
// shortcuts that work before then, the items of a menu array coming and going with its elements,
// and items whose loading waits for their first use.
#include "runtime/Control.h"

#include "runtime/Form.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QStringList>
#include <QTest>

#include <functional>
#include <vector>

namespace {

class FrmMenus : public rt::Form {
public:
    FrmMenus() : rt::Form(QStringLiteral("frmMenus")) {}
    rt::Ctl<rt::Menu> mnuFile{this}, mnuOpen{this}, mnuln{this}, mnuExit{this};

protected:
    void createControls() override
    {
        setDesignClientSize(4800, 3600);
        auto* file = menu(mnuFile, "mnuFile", nullptr, "&File");
        menu(mnuOpen, "mnuOpen", file, "&Open");
        menu(mnuln, "mnuln", file, "-");
        menu(mnuExit, "mnuExit", file, "&Exit");
    }
};

// A menu item captioned "-" is a separator line, with no "-" shown.
TEST(MenuTest, ADashCaptionIsASeparatorLine)
{
    FrmMenus frm;
    frm.Show();
    ASSERT_NE(frm.mnuln->action(), nullptr);
    EXPECT_TRUE(frm.mnuln->action()->isSeparator());
    EXPECT_EQ(frm.mnuln->action()->text(), QString());
    EXPECT_FALSE(frm.mnuExit->action()->isSeparator());
    EXPECT_EQ(frm.mnuExit->action()->text(), "&Exit");
    frm.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FrmMenuKeys : public rt::Form {
public:
    FrmMenuKeys() : rt::Form(QStringLiteral("frmMenuKeys")) {}
    rt::Ctl<rt::Menu> mnuFile{this}, mnuOpen{this}, mnuSize{this}, mnuInc{this}, mnuDec{this}, mnuExit{this};
    int incClicks = 0, decClicks = 0;

    QMenu* fileMenu() { return window()->menuBar()->actions().value(0)->menu(); }
    static QStringList texts(const QMenu* m)
    {
        QStringList out;
        for (QAction* a : m->actions())
            out << a->text();
        return out;
    }

protected:
    void createControls() override
    {
        setDesignClientSize(4800, 3600);
        auto* file = menu(mnuFile, "mnuFile", nullptr, "&File");
        menu(mnuOpen, "mnuOpen", file, "&Open");
        auto* size = menu(mnuSize, "mnuSize", file, "Text Si&ze");
        menu(mnuInc, "mnuInc", size, "Increase Font")->setShortcut("Ctrl+I");
        menu(mnuDec, "mnuDec", size, "Decrease Font")->Click = [this] { ++decClicks; };
        menu(mnuExit, "mnuExit", file, "&Exit");
        mnuInc->Click = [this] { ++incClicks; };
    }
};

// A menu's items are made when it first opens, each in its designed place and with its
// accessible name, even where one with a shortcut was made before the rest.
TEST(MenuTest, AMenuOpenedShowsItsItemsInTheirPlaces)
{
    FrmMenuKeys frm;
    frm.Show();
    QMenu* file = frm.fileMenu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), "&File");
    file->popup(QPoint(0, 0));
    EXPECT_EQ(FrmMenuKeys::texts(file), (QStringList{"&Open", "Text Si&ze", "&Exit"}));
    QMenu* size = file->actions().at(1)->menu();
    ASSERT_NE(size, nullptr);
    size->popup(QPoint(0, 0));
    EXPECT_EQ(FrmMenuKeys::texts(size), (QStringList{"Increase Font", "Decrease Font"}));
    EXPECT_EQ(size->actions().at(0)->shortcut(), QKeySequence("Ctrl+I"));
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(file);
    ASSERT_NE(shown, nullptr);
    QStringList names;
    for (int i = 0; i < shown->childCount(); ++i)
        names << shown->child(i)->text(QAccessible::Name);
    EXPECT_EQ(names, (QStringList{"Open", "Text Size", "Exit"}));
    size->hide();
    file->hide();
    frm.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The keys of a menu item work before its menu was ever opened, whether the design or code
// gave them; an item without keys is not made for them.
TEST(MenuTest, AShortcutWorksBeforeItsMenuWasOpened)
{
    FrmMenuKeys frm;
    frm.Show();
    QApplication::setActiveWindow(frm.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.window()));
    QTest::keyClick(frm.window(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(frm.incClicks, 1);
    frm.mnuDec->setShortcut("Ctrl+D");
    QTest::keyClick(frm.window(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(frm.decClicks, 1);
    // Made out of turn, they still stand in their places when the menus open.
    QMenu* file = frm.fileMenu();
    file->popup(QPoint(0, 0));
    EXPECT_EQ(FrmMenuKeys::texts(file), (QStringList{"&Open", "Text Si&ze", "&Exit"}));
    file->hide();
    frm.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FrmMenuList : public rt::Form {
public:
    FrmMenuList() : rt::Form(QStringLiteral("frmMenuList")) {}
    rt::Ctl<rt::Menu> mnuExams{this};
    rt::ControlArray<rt::Menu> mnuExam{this};

    QStringList items()
    {
        QStringList out;
        for (QAction* a : mnuExams->action()->menu()->actions())
            out << a->text();
        return out;
    }

protected:
    void createControls() override
    {
        setDesignClientSize(4800, 3600);
        menuElement(mnuExam, "mnuExam", 0, menu(mnuExams, "mnuExams", nullptr, "&Exams"), "Exam");
    }
};

// Elements of a menu array come and go with their items: a list unloaded and built again shows
// each item once, in its place.
TEST(MenuTest, AnUnloadedElementTakesItsItemAlong)
{
    FrmMenuList frm;
    frm.Show();
    for (int i = 1; i <= 3; ++i) {
        frm.mnuExam.Load(i);
        frm.mnuExam(i)->setCaption(QStringLiteral("Exam%1").arg(i));
    }
    EXPECT_EQ(frm.items(), (QStringList{"Exam", "Exam1", "Exam2", "Exam3"}));
    frm.mnuExam.Unload(2);
    EXPECT_EQ(frm.items(), (QStringList{"Exam", "Exam1", "Exam3"}));
    for (int i : {1, 3})
        frm.mnuExam.Unload(i);
    frm.mnuExam.Load(1);
    frm.mnuExam(1)->setCaption(QStringLiteral("Final Exam"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm.items(), (QStringList{"Exam", "Final Exam"}));
    frm.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Items whose loading waits for their first use are, to a candidate and to code, the items
// loaded at once: the first opening of their menu finds them in their places, as does the first
// use of the array, the window's collection of controls, and a menu open already.
TEST(MenuTest, ItemsLoadedOnFirstUseAreThereWhenFirstWanted)
{
    struct Case {
        const char* what;
        std::function<void(FrmMenuList&)> before;  // before the items are asked to wait
        std::function<void(FrmMenuList&)> firstUse;
    };
    const auto openMenu = [](FrmMenuList& f) {
        QMenu* m = f.window()->menuBar()->actions().value(0)->menu();
        m->popup(QPoint(0, 0));
        m->hide();
    };
    const Case cases[] = {
        {"the menu opened", {}, openMenu},
        {"an element used by code", {}, [](FrmMenuList& f) { EXPECT_EQ(f.mnuExam(2)->Caption(), "Exam2"); }},
        {"the window's controls listed",
         {},
         [](FrmMenuList& f) {
             int items = 0;
             for (rt::Control* c : f.Controls())
                 items += c->Name() == "mnuExam" && c->Index() > 0;
             EXPECT_EQ(items, 3);
         }},
        {"the menu open already", openMenu, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrmMenuList frm;
        frm.Show();
        std::vector<int> clicks;
        frm.mnuExam.Click = [&clicks](int i) { clicks.push_back(i); };
        if (c.before)
            c.before(frm);
        frm.mnuExam(0)->setVisible(false);
        frm.mnuExam.loadOnFirstUse([&frm] {
            for (int i = 1; i <= 3; ++i)
                frm.mnuExam.Load(i, i == 3 ? QStringLiteral("Final Exam") : QStringLiteral("Exam%1").arg(i));
        });
        if (c.firstUse)
            c.firstUse(frm);
        QMenu* menu = frm.window()->menuBar()->actions().value(0)->menu();
        menu->popup(QPoint(0, 0));
        QStringList shown;
        for (QAction* a : menu->actions())
            if (a->isVisible())
                shown << a->text();
        EXPECT_EQ(shown, (QStringList{"Exam1", "Exam2", "Final Exam"}));
        menu->actions().at(2)->trigger();
        EXPECT_EQ(clicks, std::vector<int>{2});
        EXPECT_EQ(frm.mnuExam.Count(), 4);
        menu->hide();
        frm.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
