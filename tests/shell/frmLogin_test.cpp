// The login, sign-up and About windows as a candidate meets them: the checks in their order,
// the exact messages, the rows written and where each button leads.
#include "runtime/MsgBox.h"
#include "runtime/Process.h"
#include "shell/Module1.h"
#include "shell/frmAbout.h"
#include "shell/frmLogin.h"
#include "shell/frmMode.h"
#include "shell/frmSignUp.h"
#include "support/AssistiveTool.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QtTest/QTest>

using namespace rt;

namespace {

class LoginTest : public WindowTest {
protected:
    int users(const QString& name)
    {
        return db.scalar(QStringLiteral("SELECT count(*) FROM User where Uname = ?"), {name}).toInt();
    }
    void signUp(const QString& user, const QString& name)
    {
        frmSignUp.txtUserName->setText(user);
        frmSignUp.txtName->setText(name);
        frmSignUp.cmdSubmit_Click();
    }
    bool ended() const { return endedWith >= 0; }
};

TEST_F(LoginTest, LoadShowsDefaultUserTheStoredNamesAndTheGuide)
{
    db.exec("INSERT INTO User VALUES ('zed-user', 'Zed Candidate', 'NA', 'NA');");
    frmLogin.Show();
    EXPECT_EQ(frmLogin.Caption(), "LOGIN");
    EXPECT_EQ(frmLogin.cboUname->Text(), "Default User");
    QStringList names;
    for (int i = 0; i < frmLogin.cboUname->ListCount(); ++i)
        names << frmLogin.cboUname->List(i);
    EXPECT_TRUE(names.contains("Default User"));
    EXPECT_TRUE(names.contains("zed-user"));
    EXPECT_EQ(names.size(), 2);
    EXPECT_EQ(frmLogin.txtGuide->Text(), FrmLogin::loginGuideText());
    EXPECT_TRUE(frmLogin.txtGuide->Text().startsWith("\r\n  1. Default user is the default name given to the "
                                                     "candidate who takes the practice tests."));
    EXPECT_FALSE(frmLogin.txtPwd->Visible());
    EXPECT_TRUE(frmLogin.lblSelect->Visible());
}

TEST_F(LoginTest, EnterChecksTheNameBeforeLoggingIn)
{
    struct Case {
        QString typed;
        QString message;      // empty: logs in
        QString boxAfter;
    };
    db.exec("INSERT INTO User VALUES ('[select]', 'Lower Select', 'NA', 'NA');"
           "INSERT INTO User VALUES ('hidden-one', 'Hidden Candidate', 'NA', 'NA');");
    const Case cases[] = {
        {"", "Select the User Name", ""},
        {"[SELECT]", "Select the User Name", "[SELECT]"},
        {"nobody-here", "Invalid UserName, Please Sign up if you are a New User", "Default User"},
        {"[select]", "", ""},          // lower case is a name like any other
        {"HIDDEN-ONE", "", ""},        // typed, not in the list, any case
        {"Default User", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        msgboxscript::clearShown();
        frmLogin.Show();
        frmLogin.cboUname->setText(c.typed);
        frmLogin.cmdEnter->userClick();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgboxscript::shown().empty());
            EXPECT_EQ(gstrUserName, c.typed);
            EXPECT_FALSE(frmLogin.isLoaded());
            EXPECT_TRUE(frmMode.isLoaded());
            EXPECT_TRUE(frmMode.Visible());
            EXPECT_TRUE(frmMode.optConfig->Visible());
            rt::Unload(frmMode);
        } else {
            ASSERT_EQ(msgboxscript::shown().size(), 1u);
            EXPECT_EQ(lastMessage().prompt, c.message);
            EXPECT_EQ(lastMessage().title, "User Name");
            EXPECT_EQ(lastMessage().icon, vbInformation);
            EXPECT_EQ(lastMessage().buttons, vbOKOnly);
            EXPECT_TRUE(frmLogin.isLoaded());
            EXPECT_FALSE(frmMode.isLoaded());
            EXPECT_EQ(frmLogin.cboUname->Text(), c.boxAfter);
            rt::Unload(frmLogin);
        }
        flushDeletes();
    }
}

TEST_F(LoginTest, LoginStoresTheCandidateName)
{
    db.exec("INSERT INTO User VALUES ('alice', 'Alice Example', 'NA', 'NA');");
    frmLogin.Show();
    frmLogin.cboUname->setText("Alice");
    frmLogin.cmdEnter->userClick();
    EXPECT_EQ(gstrUserName, "Alice");
    EXPECT_EQ(gstrCandName, "Alice Example");
}

// A name signed up before control characters were refused still logs in.
TEST_F(LoginTest, AnOlderNameWithAControlCharacterStillLogsIn)
{
    db.exec("INSERT INTO User VALUES ('old' || char(9) || 'name', 'Old Name', 'NA', 'NA');");
    frmLogin.Show();
    frmLogin.cboUname->setText(QStringLiteral("old\tname"));
    frmLogin.cmdEnter->userClick();
    EXPECT_EQ(gstrUserName, QStringLiteral("old\tname"));
    EXPECT_EQ(gstrCandName, "Old Name");
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(LoginTest, EnterKeyInTheNameBoxLogsIn)
{
    frmLogin.Show();
    int key = 13;
    frmLogin.cboUname->KeyDown(key, 0);
    EXPECT_EQ(gstrUserName, "Default User");
    EXPECT_FALSE(frmLogin.isLoaded());
}

// The Enter key presses Enter wherever the focus is in the login window, also when the window
// comes back after a test (a new login window whose focus is not in the name box); a button
// that has the focus takes the key itself.
TEST_F(LoginTest, TheEnterKeyPressesEnterWhereverTheFocusIs)
{
    auto pressEnterOn = [](rt::Control& c) {
        frmLogin.window()->activateWindow();
        QApplication::setActiveWindow(frmLogin.window());
        c.SetFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(c.widget(), &press);
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        gstrUserName.clear();
        frmLogin.Load();
        frmLogin.Show();
        pressEnterOn(*frmLogin.txtGuide);
        EXPECT_EQ(gstrUserName, "Default User");
        EXPECT_FALSE(frmLogin.isLoaded());
        unloadAllWindows();
    }
    // The focus on New User Sign Up: Enter opens the sign-up window instead.
    gstrUserName.clear();
    modalscript::onNextModal([](Form& f) { f.Hide(); });
    frmLogin.Show();
    pressEnterOn(*frmLogin.cmdNewUser);
    EXPECT_EQ(modalscript::pending(), 0);
    EXPECT_TRUE(gstrUserName.isEmpty());
    EXPECT_TRUE(frmLogin.isLoaded());
}

// The guide a candidate only reads keeps its text whatever an assistive tool writes there; so do
// the name box and the guide while the sign-up window is open over the window, whose own boxes
// take the tool's text. With the sign-up window gone the name box takes it again.
TEST_F(LoginTest, AnAssistiveToolWritesNothingIntoTheGuideNorUnderTheSignUpWindow)
{
    frmLogin.Show();
    QLineEdit* nameBox = static_cast<QComboBox*>(frmLogin.cboUname->widget())->lineEdit();
    ASSERT_NE(nameBox, nullptr);
    writeAsAssistiveTool(frmLogin.txtGuide->widget(), QStringLiteral("ATK9"));
    EXPECT_EQ(frmLogin.txtGuide->Text(), FrmLogin::loginGuideText());

    bool underSignUp = false;
    modalscript::onNextModal([&](Form& signUp) {
        // Inside the sign-up window's modal loop, where the tool's requests come in.
        QTimer::singleShot(0, [&] {
            underSignUp = true;
            writeAsAssistiveTool(nameBox, QStringLiteral("ATK9"));
            writeAsAssistiveTool(frmLogin.cboUname->widget(), QStringLiteral("ATK9"));
            writeAsAssistiveTool(frmLogin.txtGuide->widget(), QStringLiteral("ATK9"));
            EXPECT_EQ(frmLogin.cboUname->Text(), QStringLiteral("Default User"));
            EXPECT_EQ(frmLogin.txtGuide->Text(), FrmLogin::loginGuideText());
            writeAsAssistiveTool(frmSignUp.txtUserName->widget(), QStringLiteral("zed-user"));
            EXPECT_EQ(frmSignUp.txtUserName->Text(), QStringLiteral("zed-user"));
            signUp.Hide();
        });
    });
    ASSERT_TRUE(frmLogin.cmdNewUser->userClick());
    EXPECT_TRUE(underSignUp);
    writeAsAssistiveTool(nameBox, QStringLiteral("amy-user"));
    EXPECT_EQ(frmLogin.cboUname->Text(), QStringLiteral("amy-user"));
    EXPECT_TRUE(prompts().isEmpty());
}

// The focus starts in the name box, with its text ready to be typed over: a candidate who types
// a name and presses Enter logs in under that name, also when the window comes back.
TEST_F(LoginTest, TheFocusStartsInTheNameBoxSoATypedNameLogsIn)
{
    db.exec("INSERT INTO User VALUES ('zed-user', 'Zed Candidate', 'NA', 'NA');"
            "INSERT INTO User VALUES ('amy-user', 'Amy Candidate', 'NA', 'NA');");
    for (const char* typed : {"zed-user", "amy-user"}) {
        SCOPED_TRACE(typed);
        gstrUserName.clear();
        frmLogin.Load();
        frmLogin.Show();
        frmLogin.window()->activateWindow();
        QApplication::setActiveWindow(frmLogin.window());
        ASSERT_NE(frmLogin.ActiveControl(), nullptr);
        EXPECT_EQ(frmLogin.ActiveControl()->Name(), "cboUname");
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus == frmLogin.cboUname->widget() || frmLogin.cboUname->widget()->isAncestorOf(focus));
        QTest::keyClicks(focus, QString::fromLatin1(typed));
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        EXPECT_EQ(gstrUserName, typed);
        EXPECT_FALSE(frmLogin.isLoaded());
        unloadAllWindows();
    }
}

TEST_F(LoginTest, WithoutADefaultUserRowTheUntouchedLoginIsRefused)
{
    db.exec("DELETE FROM User;");
    frmLogin.Show();
    frmLogin.cmdEnter->userClick();
    EXPECT_EQ(lastMessage().prompt, "Invalid UserName, Please Sign up if you are a New User");
    EXPECT_EQ(frmLogin.cboUname->Text(), "Default User");
}

TEST_F(LoginTest, SubmitChecksRunInOrderAndTheFirstFailureStops)
{
    struct Case {
        QString user, name;
        QString message, title;
        QString userAfter, nameAfter;
        const char* focus;
    };
    db.exec("INSERT INTO User VALUES ('taken', 'Taken Name', 'NA', 'NA');");
    const Case cases[] = {
        {"", "", "Please Enter the Name", "Name", "", "", "txtName"},
        {"", "Abcd", "Candidate Name should not be less than 5 characters", "Name", "", "", "txtName"},
        {"abc", "Abcd", "Candidate Name should not be less than 5 characters", "Name", "abc", "", "txtName"},
        {"", "Abcde", "Please Enter the User Name ", "User Name", "", "Abcde", "txtUserName"},
        {"abcd", "Abcde", "User Name should not be less than 5 characters", "Name", "", "Abcde", "txtUserName"},
        {"TAKEN", "Someone Else", "UserName alreay exists, Please Enter another UserName", "User Name", "",
         "Someone Else", nullptr},
        // The login list's placeholder, which the login refuses, cannot be signed up either.
        {"[SELECT]", "Someone Else", "UserName alreay exists, Please Enter another UserName", "User Name", "",
         "Someone Else", nullptr},
        // Control characters are refused in either name, which stays as typed.
        {"abcde", "Abc\nde", "The Candidate Name cannot hold control characters such as Tab or a line break", "Name",
         "abcde", "Abc\nde", "txtName"},
        {"ab\tcde", "Abcde", "The User Name cannot hold control characters such as Tab or a line break", "User Name",
         "ab\tcde", "Abcde", "txtUserName"},
        {"\x1b" "abcde", "Abcde", "The User Name cannot hold control characters such as Tab or a line break",
         "User Name", "\x1b" "abcde", "Abcde", "txtUserName"},
        {"abc\ade", "Abcde", "The User Name cannot hold control characters such as Tab or a line break", "User Name",
         "abc\ade", "Abcde", "txtUserName"},
        {"abcde\r", "Abcde", "The User Name cannot hold control characters such as Tab or a line break", "User Name",
         "abcde\r", "Abcde", "txtUserName"},
    };
    frmSignUp.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " / " + c.user.toStdString());
        msgboxscript::clearShown();
        frmSignUp.txtName->SetFocus();
        frmSignUp.txtUserName->setText(c.user);
        frmSignUp.txtName->setText(c.name);
        frmSignUp.cmdSubmit->userClick();
        ASSERT_EQ(msgboxscript::shown().size(), 1u);
        EXPECT_EQ(lastMessage().prompt, c.message);
        EXPECT_EQ(lastMessage().title, c.title);
        EXPECT_EQ(lastMessage().icon, vbInformation);
        EXPECT_EQ(frmSignUp.txtUserName->Text(), c.userAfter);
        EXPECT_EQ(frmSignUp.txtName->Text(), c.nameAfter);
        if (c.focus)
            EXPECT_EQ(frmSignUp.ActiveControl()->Name(), c.focus);
        else
            EXPECT_EQ(frmSignUp.ActiveControl()->Name(), "txtName");  // the focus stays where it was
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM User").toInt(), 2);
}

TEST_F(LoginTest, SignUpAcceptsFiveCharactersAndANameWithAQuote)
{
    frmSignUp.Show();
    signUp("abcde", "Fiveb");
    EXPECT_EQ(lastMessage().prompt, "UserName abcde has been Added");
    EXPECT_EQ(lastMessage().title, "User Name Added");
    EXPECT_EQ(users("abcde"), 1);
    EXPECT_EQ(frmSignUp.txtName->Text(), "");
    EXPECT_EQ(frmSignUp.txtUserName->Text(), "");
    EXPECT_TRUE(frmSignUp.isLoaded());  // ready for another name

    signUp("o'brien", "Pat O'Brien");
    EXPECT_EQ(lastMessage().prompt, "UserName o'brien has been Added");
    EXPECT_EQ(db.scalar("SELECT Name FROM User where Uname = ?", {"o'brien"}).toString(), "Pat O'Brien");
    EXPECT_EQ(db.scalar("SELECT Email || Phone FROM User where Uname = ?", {"o'brien"}).toString(), "NANA");

    // The quoted name logs in too.
    frmLogin.Show();
    frmLogin.cboUname->setText("O'Brien");
    frmLogin.cmdEnter->userClick();
    EXPECT_EQ(gstrCandName, "Pat O'Brien");
}

TEST_F(LoginTest, SignUpTextBoxesLimitTheirLength)
{
    frmSignUp.Show();
    frmSignUp.txtUserName->userType(QString(25, 'u'));
    frmSignUp.txtName->userType(QString(45, 'n'));
    EXPECT_EQ(frmSignUp.txtUserName->Text().size(), 20);
    EXPECT_EQ(frmSignUp.txtName->Text().size(), 40);
}

TEST_F(LoginTest, NewUserOpensSignUpModallyAndCloseReloadsTheLoginList)
{
    frmLogin.Show();
    bool sawModal = false;
    modalscript::onNextModal([&](Form& f) {
        sawModal = true;
        EXPECT_EQ(f.Name(), "frmSignUp");
        EXPECT_EQ(frmSignUp.Caption(), "User Sign Up");
        signUp("newcomer", "New Comer");
        frmSignUp.cmdCancel->userClick();
    });
    frmLogin.cmdNewUser->userClick();
    EXPECT_TRUE(sawModal);
    EXPECT_FALSE(frmSignUp.isLoaded());
    ASSERT_TRUE(frmLogin.isLoaded());
    EXPECT_TRUE(frmLogin.Visible());
    EXPECT_FALSE(ended());  // the unload by code did not end the program
    bool listed = false;
    for (int i = 0; i < frmLogin.cboUname->ListCount(); ++i)
        listed |= frmLogin.cboUname->List(i) == "newcomer";
    EXPECT_TRUE(listed);
}

TEST_F(LoginTest, SignUpCloseBoxKeepsTheOldLoginList)
{
    frmLogin.Show();
    modalscript::onNextModal([&](Form&) {
        signUp("newcomer", "New Comer");
        frmSignUp.userClose();
    });
    frmLogin.cmdNewUser->userClick();
    EXPECT_EQ(frmLogin.cboUname->ListCount(), 1);
}

TEST_F(LoginTest, CloseBoxEndsTheProgramButAnUnloadByCodeDoesNot)
{
    frmLogin.Show();
    EXPECT_TRUE(rt::Unload(frmLogin));
    EXPECT_FALSE(ended());

    frmLogin.Show();
    EXPECT_THROW(frmLogin.userClose(), ProgramEnded);
    EXPECT_TRUE(ended());

    endedWith = -1;
    frmLogin.Show();
    EXPECT_THROW(frmLogin.cmdExit->userClick(), ProgramEnded);
    EXPECT_TRUE(ended());
    EXPECT_TRUE(started.isEmpty());  // the program folder is not inside the suite folder
}

TEST_F(LoginTest, MenusHaveTheirCaptionsAndStates)
{
    frmLogin.Show();
    EXPECT_FALSE(frmLogin.mnuTrivane->Enabled());
    EXPECT_TRUE(frmLogin.mnuUser->Checked());
    EXPECT_FALSE(frmLogin.mnuUser->Enabled());
    EXPECT_FALSE(frmLogin.mnuSavRes->Enabled());
    EXPECT_FALSE(frmLogin.mnusize->Enabled());
    EXPECT_EQ(frmLogin.mnuIncFont->Shortcut(), "Ctrl+I");
    EXPECT_FALSE(frmLogin.mnuUser->userClick());  // disabled: its Click never runs
    QStringList top;
    for (QAction* a : frmLogin.window()->menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{"&File", "&Options", "&Help"}));
    EXPECT_TRUE(frmLogin.mnuAbout->userClick());
    EXPECT_TRUE(frmAbout.isLoaded());
    EXPECT_TRUE(frmAbout.Visible());
}

TEST_F(LoginTest, AboutBoxShowsTitleVersionAndClosesOnOk)
{
    // The program's own icon, larger than the box it is shown in.
    QDir().mkpath(db.dir() + "/pictures");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRIVANE_SOURCE_DIR "/data/pictures/icon.png"), db.dir() + "/pictures/icon.png"));
    frmAbout.Show();
    EXPECT_FALSE(frmAbout.picIcon->Picture().isNull());
    EXPECT_EQ(frmAbout.Caption(), "About Trivane");
    EXPECT_EQ(frmAbout.lblTitle->Caption(), "Trivane for  Kestrune-410-525");
    EXPECT_EQ(frmAbout.lblVersion->Caption(), "Version 2.1.0");
    EXPECT_FALSE(frmAbout.cmdSysInfo->Visible());
    EXPECT_FALSE(frmAbout.lblDisclaimer->Visible());
    EXPECT_TRUE(frmAbout.cmdOK->Default());
    EXPECT_TRUE(frmAbout.cmdOK->Cancel());
    // Auto-sized labels sit one under the other without overlapping.
    EXPECT_LE(frmAbout.lblTitle->Top() + frmAbout.lblTitle->Height(), frmAbout.lblVersion->Top());
    EXPECT_GT(frmAbout.lblTitle->Width(), 0);
    // The icon keeps to its box above the line, and the text stays inside the window.
    EXPECT_LE(frmAbout.picIcon->Width(), 540);
    EXPECT_LE(frmAbout.picIcon->Height(), 540);
    EXPECT_GT(frmAbout.picIcon->Width(), 0);
    EXPECT_LT(frmAbout.picIcon->Top() + frmAbout.picIcon->Height(), frmAbout.Line1(1)->Y1());
    EXPECT_LE(frmAbout.picIcon->Left() + frmAbout.picIcon->Width(), frmAbout.lblTitle->Left());
    for (rt::Label* l : {frmAbout.lblTitle.operator->(), frmAbout.lblVersion.operator->(), frmAbout.lblDescription.operator->()})
        EXPECT_LE(l->Left() + l->Width(), frmAbout.ScaleWidth()) << l->Name().toStdString();
    EXPECT_LT(frmAbout.lblDescription->Top() + frmAbout.lblDescription->Height(), frmAbout.Line1(1)->Y1());
    frmAbout.cmdOK->userClick();
    EXPECT_FALSE(frmAbout.isLoaded());
}

TEST_F(LoginTest, LayoutKeepsTheDesignedRelations)
{
    // A screen that holds the window with any frame round it (no window outgrows its screen).
    Screen::setMetrics(15, 15, 1024, 768);
    frmLogin.Show();
    // Guide on the left, login frame on the right, Exit under both.
    EXPECT_LT(frmLogin.Frame4->Left() + frmLogin.Frame4->Width(), frmLogin.Frame5->Left());
    EXPECT_GT(frmLogin.cmdExit->Top(), frmLogin.Frame5->Top() + frmLogin.Frame5->Height());
    EXPECT_LT(frmLogin.cmdNewUser->Left(), frmLogin.cmdEnter->Left());
    EXPECT_EQ(frmLogin.ScaleWidth(), 11910);
    EXPECT_EQ(frmLogin.ScaleHeight(), 7890);
    // The window is centred on the screen.
    EXPECT_NEAR(frmLogin.Left() * 2 + frmLogin.Width(), Screen::Width(), 2 * Screen::TwipsPerPixelX());
}

void collectAccessible(QAccessibleInterface* iface, QStringList& out, int depth = 0)
{
    if (!iface || depth > 30)
        return;
    const QString name = iface->text(QAccessible::Name);
    if (!name.isEmpty())
        out << name;
    for (int i = 0; i < iface->childCount(); ++i)
        collectAccessible(iface->child(i), out, depth + 1);
}

TEST_F(LoginTest, AccessibilityTreeListsEveryControlWithItsCaption)
{
    frmLogin.Show();
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(frmLogin.window());
    ASSERT_NE(root, nullptr);
    QStringList names;
    collectAccessible(root, names);
    for (const char* expected : {"LOGIN", "Please Read ...", "Candidate Login", "Select a UserName",
                                 "New User Sign Up", "Enter", "Exit", "File", "Options", "Help"}) {
        bool found = false;
        for (const QString& n : names)
            found |= n.trimmed() == QString::fromUtf8(expected) || stripAccessKey(n).trimmed() == expected;
        EXPECT_TRUE(found) << "missing accessible name: " << expected << "\nhave: " << names.join(" | ").toStdString();
    }
    // The name box tells a screen reader what it holds.
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(frmLogin.cboUname->widget());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->role(), QAccessible::ComboBox);
}

}  // namespace
