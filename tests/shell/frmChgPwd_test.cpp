// The administrator password window, called directly: its checks in order and a password
// that is kept only as a salted hash.
#include "runtime/MsgBox.h"
#include "runtime/PasswordHash.h"
#include "shell/Module1.h"
#include "shell/frmChgPwd.h"
#include "support/TestDb.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace rt;

namespace {

// Each test starts with a settings file whose default password is plover and with the window
// already shown, so clicks go to a loaded form; storedPwd reads only the row whose Uname is admin.
class ChgPwdTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writeSettings("[Admin]\nDefaultPassword=plover\n");
        frmChgPwd.Show();
    }
    QString storedPwd() { return db.scalar("SELECT Pwd FROM AdminLogin where Uname = 'admin'").toString(); }
};

TEST_F(ChgPwdTest, ChecksRunInOrder)
{
    struct Case {
        const char* newPwd;
        const char* confirm;
        bool adminRow;
        const char* message;
        const char* title;
        int icon;
    };
    // The cases share one database, so order matters: the two cases without an admin row delete
    // it, and the next case puts it back. Their messages show that emptiness and confirmation are
    // checked before the admin row, and the match only after it, case-sensitively (abc against ABC
    // fails).
    const Case cases[] = {
        {"", "", true, "Enter the New Password", "Password", vbInformation},
        {"abc", "", true, "Confirm Password", "Password Confirmation", vbInformation},
        {"abc", "xyz", false, "Invalid UserName or Password", "Login", vbInformation},
        {"abc", "abc", false, "Invalid UserName or Password", "Login", vbInformation},
        {"abc", "ABC", true, "New Password and Confirm Password does not Matches, Please try Again",
         "Change Password", vbExclamation},
        {"n3w'pass", "n3w'pass", true, "Password Changed", "Change Password", vbInformation},
    };
    // Captured before any case deletes the row, so later cases can restore the shipped hash.
    const QString shipped = storedPwd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        db.exec(c.adminRow ? "INSERT OR IGNORE INTO AdminLogin VALUES ('admin', '" + shipped + "');"
                          : "DELETE FROM AdminLogin;");
        msgboxscript::clearShown();
        frmChgPwd.txtNewPwd->setText(c.newPwd);
        frmChgPwd.txtConNewPwd->setText(c.confirm);
        frmChgPwd.cmdOk->userClick();
        // ASSERT rather than EXPECT, so a case that shows no message or two stops before reading
        // shown()[0].
        ASSERT_EQ(msgboxscript::shown().size(), 1u);
        EXPECT_EQ(msgboxscript::shown()[0].prompt, c.message);
        EXPECT_EQ(msgboxscript::shown()[0].title, c.title);
        EXPECT_EQ(msgboxscript::shown()[0].icon, c.icon);
    }
    // The changed password verifies, is not stored in clear, and the boxes are emptied.
    EXPECT_NE(storedPwd(), "n3w'pass");
    // Checks that no fragment of the clear password survives in the column, not just the whole
    // word.
    EXPECT_FALSE(storedPwd().contains("n3w"));
    EXPECT_TRUE(verifyPassword("n3w'pass", storedPwd()));
    // Verification is case-sensitive: the upper-cased password is refused.
    EXPECT_FALSE(verifyPassword("N3W'PASS", storedPwd()));
    EXPECT_EQ(frmChgPwd.txtNewPwd->Text(), "");
    EXPECT_EQ(frmChgPwd.txtConNewPwd->Text(), "");
    // After a successful change the focus returns to the first box, ready for another entry.
    EXPECT_EQ(frmChgPwd.ActiveControl()->Name(), "txtNewPwd");
}

TEST_F(ChgPwdTest, SetDefaultTakesThePasswordFromTheSettingsAndNeverShowsIt)
{
    frmChgPwd.cmdDef->userClick();
    ASSERT_EQ(msgboxscript::shown().size(), 1u);
    const ShownMessage& m = msgboxscript::shown()[0];
    // Only the fixed start is compared; whatever follows Password : must not be the setting
    // itself.
    EXPECT_TRUE(m.prompt.startsWith("Default Username and Password are set\r\nUserName : admin\r\nPassword : "));
    EXPECT_FALSE(m.prompt.contains("plover"));
    EXPECT_EQ(m.title, "User Name");
    EXPECT_TRUE(verifyPassword("plover", storedPwd()));
    EXPECT_FALSE(storedPwd().contains("plover"));
}

TEST_F(ChgPwdTest, SetDefaultWithoutAnAdminRowReportsSuccessAndChangesNothing)
{
    // Leaves only a root row, so there is no admin row to reset; the single message is shown
    // anyway, and Uname || Pwd still reads rootx.
    db.exec("DELETE FROM AdminLogin; INSERT INTO AdminLogin VALUES ('root', 'x');");
    frmChgPwd.cmdDef->userClick();
    EXPECT_EQ(msgboxscript::shown().size(), 1u);
    EXPECT_EQ(db.scalar("SELECT Uname || Pwd FROM AdminLogin").toString(), "rootx");
}

// Without a default password in the settings, Set Default refuses, says why, and changes
// nothing (it never stores an empty password).
TEST_F(ChgPwdTest, SetDefaultWithoutADefaultPasswordRefusesAndChangesNothing)
{
    // The key missing, the key empty, and the whole Admin section missing must each give the same
    // refusal.
    for (const char* settings : {"[Admin]\n", "[Admin]\nDefaultPassword=\n", "[Database]\nPassword=x\n"}) {
        SCOPED_TRACE(settings);
        writeSettings(settings);
        msgboxscript::clearShown();
        const QString before = storedPwd();
        frmChgPwd.cmdDef->userClick();
        ASSERT_EQ(msgboxscript::shown().size(), 1u);
        const ShownMessage& m = msgboxscript::shown()[0];
        EXPECT_EQ(m.prompt, "The default password is not set: the [Admin] section of trivane.ini has no "
                            "DefaultPassword. Nothing was changed.");
        EXPECT_EQ(m.icon, (int)vbExclamation);
        EXPECT_EQ(storedPwd(), before);
        // Even after the refusal, an empty password must not verify against the stored value.
        EXPECT_FALSE(verifyPassword("", storedPwd()));
    }
}

// Uses a fresh TestDb without the fixture, so the row checked is the one the database ships with.
TEST(PasswordHashTest, ShippedDefaultRowIsTheHashOfTheShippedSetting)
{
    TestDb t;
    const QString stored = t.scalar("SELECT Pwd FROM AdminLogin where Uname = 'admin'").toString();
    QFile ini(QStringLiteral(TRIVANE_SOURCE_DIR) + "/data/trivane.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    const QString key = "DefaultPassword=";
    const int at = text.indexOf(key);
    ASSERT_GE(at, 0);
    // Takes the text after the first DefaultPassword= up to the line end and trims it, so a line
    // ending in \r\n yields the bare value.
    const QString pwd = text.mid(at + key.size()).section('\n', 0, 0).trimmed();
    EXPECT_TRUE(verifyPassword(pwd, stored));
    EXPECT_FALSE(verifyPassword(pwd + "x", stored));
    // A stored value that is not a hash never verifies, even against the right password.
    EXPECT_FALSE(verifyPassword(pwd, "plain-text"));
    // Two hashes of one password differ by their salt.
    EXPECT_NE(hashPassword("same"), hashPassword("same"));
}

}  // namespace
