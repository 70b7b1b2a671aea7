#include "shell/frmSignUp.h"

#include "runtime/MsgBox.h"
#include "shell/Module1.h"
#include "shell/frmLogin.h"

#include <algorithm>

using namespace rt;

FrmSignUp frmSignUp;

FrmSignUp::FrmSignUp() : Form(QStringLiteral("frmSignUp")) {}

void FrmSignUp::createControls()
{
    setCaption(QStringLiteral("User Sign Up"));
    setDesignClientSize(6135, 3660);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(faces::BookAntiqua, 11.25);

    auto* fra = design(fraSignUp, "fraSignUp", nullptr, 240, 240, 5655, 2655);
    fra->setCaption(QStringLiteral("Sign Up"));
    design(lblUserName, "lblUserName", fra, 240, 600, 1785, 300)->setCaption(QStringLiteral("Enter  User Name"));
    auto* user = design(txtUserName, "txtUserName", fra, 2400, 600, 2775, 375);
    user->setMaxLength(20);
    user->setAccessibleLabel(QStringLiteral("Enter User Name"));
    design(Label2, "Label2", fra, 5280, 720, 90, 300)->setCaption(QStringLiteral("*"));
    design(lblName, "lblName", fra, 240, 1320, 1710, 300)->setCaption(QStringLiteral("Candidate Name"));
    auto* name = design(txtName, "txtName", fra, 2400, 1320, 2775, 375);
    name->setMaxLength(40);
    name->setAccessibleLabel(QStringLiteral("Candidate Name"));
    design(Label1, "Label1", fra, 5280, 1440, 90, 300)->setCaption(QStringLiteral("*"));
    design(Label3, "Label3", fra, 240, 2160, 2025, 300)->setCaption(QStringLiteral("*   Mandatory Fields"));

    auto* submit = design(cmdSubmit, "cmdSubmit", nullptr, 1320, 3120, 1455, 375);
    submit->setCaption(QStringLiteral("&Submit"));
    submit->Click = [this] { cmdSubmit_Click(); };
    auto* close = design(cmdCancel, "cmdCancel", nullptr, 3360, 3120, 1455, 375);
    close->setCaption(QStringLiteral("&Close"));
    close->Click = [this] { cmdCancel_Click(); };
}

namespace {
// Lengths count characters as a candidate sees them, not storage units.
int charCount(const QString& s) { return (int)s.toUcs4().size(); }

// Control characters (Escape, Bell, Tab, line breaks and the like) have no place in a name:
// they would show as nothing or break the lines of every window and file that holds it.
bool holdsControlCharacter(const QString& s)
{
    return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}
}  // namespace

void FrmSignUp::cmdSubmit_Click()
{
    const int info = vbOKOnly | vbInformation;
    if (txtName->Text().isEmpty()) {
        MsgBox(QStringLiteral("Please Enter the Name"), info, QStringLiteral("Name"));
        txtName->SetFocus();
        return;
    }
    if (charCount(txtName->Text()) < 5) {
        MsgBox(QStringLiteral("Candidate Name should not be less than 5 characters"), info, QStringLiteral("Name"));
        txtName->setText(QString());
        txtName->SetFocus();
        return;
    }
    if (txtUserName->Text().isEmpty()) {
        MsgBox(QStringLiteral("Please Enter the User Name "), info, QStringLiteral("User Name"));
        txtUserName->SetFocus();
        return;
    }
    if (charCount(txtUserName->Text()) < 5) {
        MsgBox(QStringLiteral("User Name should not be less than 5 characters"), info, QStringLiteral("Name"));
        txtUserName->setText(QString());
        txtUserName->SetFocus();
        return;
    }
    // Names signed up earlier that hold them still log in; new ones are refused.
    if (holdsControlCharacter(txtName->Text())) {
        MsgBox(QStringLiteral("The Candidate Name cannot hold control characters such as Tab or a line break"), info,
               QStringLiteral("Name"));
        txtName->SetFocus();
        return;
    }
    if (holdsControlCharacter(txtUserName->Text())) {
        MsgBox(QStringLiteral("The User Name cannot hold control characters such as Tab or a line break"), info,
               QStringLiteral("User Name"));
        txtUserName->SetFocus();
        return;
    }
    const QString user = txtUserName->Text();
    const QString name = txtName->Text();
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT count(*) FROM User where Uname = ? "), {user});
    // The login list's placeholder is never a name: the login refuses it, so such a user could
    // never log in.
    if (rs.Fields(0).toInt() != 0 || user == QLatin1String("[SELECT]")) {
        MsgBox(QStringLiteral("UserName alreay exists, Please Enter another UserName"), info, QStringLiteral("User Name"));
        rs.Close();
        txtUserName->setText(QString());
        return;
    }
    rs.Close();
    gconODBC->Execute(QStringLiteral("INSERT into User (Uname,Name,Email,Phone) values(?,?,?,?)  "),
                      {user, name, QStringLiteral("NA"), QStringLiteral("NA")});
    MsgBox(QStringLiteral("UserName ") + user + QStringLiteral(" has been Added"), info, QStringLiteral("User Name Added"));
    txtName->setText(QString());
    txtUserName->setText(QString());
}

void FrmSignUp::cmdCancel_Click()
{
    // The login window is replaced by a fresh one, so its name list shows the new names.
    rt::Unload(frmLogin);
    frmLogin.Load();
    frmLogin.Show();
    rt::Unload(*this);
}
