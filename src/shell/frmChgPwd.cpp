/*
 * Lets the administrator set a new password for the fixed user name admin, or put the admin row
 * back to the default password held in the program folder's settings file. Both buttons write the
 * AdminLogin table through the shared connection gconODBC, and each stores only what hashPassword
 * returns for the text, not the text itself. OK runs its checks in a fixed order: both boxes
 * filled, then the name present in AdminLogin, then the two entries equal. Each failed check shows
 * a message and writes nothing. Close only unloads the window.
 */
#include "shell/frmChgPwd.h"

#include "runtime/MsgBox.h"
#include "runtime/PasswordHash.h"
#include "runtime/Settings.h"
#include "shell/Module1.h"

using namespace rt;

// The one instance the rest of the program names; the header declares it extern.
FrmChgPwd frmChgPwd;

FrmChgPwd::FrmChgPwd() : Form(QStringLiteral("frmChgPwd")) {}

void FrmChgPwd::createControls()
{
    setCaption(QStringLiteral("Admin Change Password"));
    setDesignClientSize(6255, 4050);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(faces::BookAntiqua, 9.75);
    // Point size shared by the frame, the labels and the buttons, while the window's own font
    // stays at 9.75.
    const double pt = 11.25;

    auto* fra = design(fraChgPwd, "fraChgPwd", nullptr, 120, 120, 5895, 3015);
    fra->setFont(faces::BookAntiqua, pt);
    fra->setCaption(QStringLiteral("Change Password"));
    auto* l1 = design(lblUname, "lblUname", fra, 360, 720, 1125, 300);
    l1->setFont(faces::BookAntiqua, pt);
    l1->setCaption(QStringLiteral("User Name"));
    // The name is fixed to admin and the box is disabled, so every update below targets rows named
    // admin.
    auto* user = design(txtUname, "txtUname", fra, 2640, 720, 3135, 375);
    user->setText(QStringLiteral("admin"));
    user->setEnabled(false);
    user->setAccessibleLabel(QStringLiteral("User Name"));
    auto* l2 = design(lblNewPwd, "lblNewPwd", fra, 360, 1320, 1515, 300);
    l2->setFont(faces::BookAntiqua, pt);
    l2->setCaption(QStringLiteral("New Password"));
    auto* pwd = design(txtNewPwd, "txtNewPwd", fra, 2640, 1440, 3135, 375);
    // Entries are masked with asterisks, but cmdOk_Click still reads the full text.
    pwd->setPasswordChar(QStringLiteral("*"));
    pwd->setAccessibleLabel(QStringLiteral("New Password"));
    // Taller than the other labels and word-wrapped, so its longer caption can take two lines.
    auto* l3 = design(lblConNewPwd, "lblConNewPwd", fra, 360, 2040, 1575, 615);
    l3->setFont(faces::BookAntiqua, pt);
    l3->setWordWrap(true);
    l3->setCaption(QStringLiteral("Confirm New Password"));
    auto* con = design(txtConNewPwd, "txtConNewPwd", fra, 2640, 2160, 3135, 375);
    con->setPasswordChar(QStringLiteral("*"));
    con->setAccessibleLabel(QStringLiteral("Confirm New Password"));

    // The three buttons are parented to the form itself, not to the frame, and sit in one row
    // below it.
    auto* ok = design(cmdOk, "cmdOk", nullptr, 360, 3480, 1455, 375);
    ok->setFont(faces::BookAntiqua, pt);
    ok->setCaption(QStringLiteral("&Ok"));
    ok->setToolTipText(QStringLiteral("Updates newly entered Password"));
    ok->Click = [this] { cmdOk_Click(); };
    auto* def = design(cmdDef, "cmdDef", nullptr, 1920, 3480, 1455, 375);
    def->setFont(faces::BookAntiqua, pt);
    def->setCaption(QStringLiteral("&Set Default"));
    def->setToolTipText(QStringLiteral("Set's Default Username and Password"));
    def->Click = [this] { cmdDef_Click(); };
    auto* close = design(cmdCancel, "cmdCancel", nullptr, 3480, 3480, 1455, 375);
    close->setFont(faces::BookAntiqua, pt);
    close->setCaption(QStringLiteral("&Close"));
    close->Click = [this] { cmdCancel_Click(); };
}

void FrmChgPwd::cmdOk_Click()
{
    const int info = vbOKOnly | vbInformation;
    // The empty checks come first, and each puts the focus back in the box that still needs
    // filling.
    if (txtNewPwd->Text().isEmpty()) {
        MsgBox(QStringLiteral("Enter the New Password"), info, QStringLiteral("Password"));
        txtNewPwd->SetFocus();
        return;
    }
    if (txtConNewPwd->Text().isEmpty()) {
        MsgBox(QStringLiteral("Confirm Password"), info, QStringLiteral("Password Confirmation"));
        txtConNewPwd->SetFocus();
        return;
    }
    // Counts the rows with the shown name, which is bound as a parameter rather than pasted into
    // the SQL. A count of zero means there is no admin row, and nothing is updated.
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT count(*) FROM AdminLogin where Uname = ?"),
                                           {txtUname->Text()});
    if (rs.Fields(0).toInt() == 0) {
        MsgBox(QStringLiteral("Invalid UserName or Password"), info, QStringLiteral("Login"));
        return;
    }
    rs.Close();
    // Compared only after the row is known to exist, so a missing row is reported before a
    // mismatch.
    if (txtConNewPwd->Text() != txtNewPwd->Text()) {
        MsgBox(QStringLiteral("New Password and Confirm Password does not Matches, Please try Again"),
               vbOKOnly | vbExclamation, QStringLiteral("Change Password"));
        return;
    }
    // The compare above guarantees that both boxes hold the same text, so hashing either one gives
    // the stored value.
    gconODBC->Execute(QStringLiteral("UPDATE AdminLogin SET Pwd =? where Uname = ?"),
                      {hashPassword(txtNewPwd->Text()), txtUname->Text()});
    MsgBox(QStringLiteral("Password Changed"), info, QStringLiteral("Change Password"));
    // Clearing both boxes after success means a second OK with nothing typed stops at the first
    // empty check.
    txtNewPwd->setText(QString());
    txtConNewPwd->setText(QString());
    txtNewPwd->SetFocus();
}

void FrmChgPwd::cmdDef_Click()
{
    // The default password is a setting of the program folder, never a word in the program.
    const Settings settings(Module1::programFolder() + QStringLiteral("/") + Module1::settingsFileName());
    // Reads DefaultPassword from the [Admin] section, with an empty fallback when the key is
    // absent.
    const QString defaultPassword = settings.value(QStringLiteral("Admin"), QStringLiteral("DefaultPassword"), QString());
    // Without it there is no default to set: an empty password would be stored and reported
    // as set.
    if (defaultPassword.isEmpty()) {
        MsgBox(QStringLiteral("The default password is not set: the [Admin] section of %1 has no DefaultPassword. "
                              "Nothing was changed.")
                   .arg(Module1::settingsFileName()),
               vbOKOnly | vbExclamation, QStringLiteral("User Name"));
        return;
    }
    const QString admin = QStringLiteral("admin");
    // Sets Pwd, and also Uname to admin, on the row named admin, so only the password really
    // changes. The message that follows names where the password comes from instead of showing it.
    gconODBC->Execute(QStringLiteral("UPDATE AdminLogin SET Pwd =?,Uname =? where Uname = ?"),
                      {hashPassword(defaultPassword), admin, admin});
    MsgBox(QStringLiteral("Default Username and Password are set") + QStringLiteral("\r\n") +
               QStringLiteral("UserName : ") + admin + QStringLiteral("\r\n") +
               QStringLiteral("Password : the default password of the program's settings file"),
           vbOKOnly | vbInformation, QStringLiteral("User Name"));
}

// Unloads without saving anything typed.
void FrmChgPwd::cmdCancel_Click() { rt::Unload(*this); }
