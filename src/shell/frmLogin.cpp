/*
 * Builds the login window, fills its name list from the User table and passes the chosen name on
 * to the mode window. Form_Load reads every Uname, writes the guide text and puts the focus on the
 * name box. The Enter button, or the Enter key in the name or password box, checks the name
 * against User, sets gstrUserName and gstrCandName, loads and shows frmMode and then unloads this
 * window. The Exit button, the Exit menu and closing the window from its control menu all call
 * ExitToLauncher.
 */
#include "shell/frmLogin.h"

#include "runtime/MsgBox.h"
#include "shell/Module1.h"
#include "shell/frmAbout.h"
#include "shell/frmMode.h"
#include "shell/frmSignUp.h"

using namespace rt;

// The one instance the other windows load, show and unload.
FrmLogin frmLogin;

FrmLogin::FrmLogin() : Form(QStringLiteral("frmLogin")) {}

void FrmLogin::createControls()
{
    setCaption(QStringLiteral("LOGIN"));
    // Sizes and positions here are in twips, the unit the design calls use throughout.
    setDesignClientSize(11910, 7890);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(faces::BookAntiqua, 9.75);
    const double pt = 11.25;

    // Borderless banner strip across the top, filled by Module1::showBanner.
    auto* pic = design(Picture1, "Picture1", nullptr, 240, 120, 11415, 1095);
    pic->setBorderStyle(0);
    Module1::showBanner(pic);

    auto* f4 = design(Frame4, "Frame4", nullptr, 240, 1320, 4575, 5415);
    f4->setFont(faces::BookAntiqua, pt);
    f4->setCaption(QStringLiteral("Please Read ..."));
    auto* guide = design(txtGuide, "txtGuide", f4, 120, 360, 4335, 4815);
    guide->setFont(faces::BookAntiqua, pt);
    // Locked, so the guide can be read and scrolled but not edited.
    guide->setLocked(true);

    auto* f5 = design(Frame5, "Frame5", nullptr, 4920, 1320, 6735, 5415);
    f5->setFont(faces::BookAntiqua, pt);
    f5->setCaption(QStringLiteral("Candidate Login"));
    auto* f2 = design(Frame2, "Frame2", f5, 240, 600, 6255, 2895);
    f2->setFont(faces::BookAntiqua, pt);
    auto* sel = design(lblSelect, "lblSelect", f2, 720, 1440, 1875, 300);
    sel->setFont(faces::BookAntiqua, pt);
    sel->setCaption(QStringLiteral("Select a UserName"));
    auto* cbo = design(cboUname, "cboUname", f2, 3240, 1440, 2415, 420);
    cbo->setFont(faces::BookAntiqua, pt);
    // [SELECT] is the placeholder that cmdEnter_Click rejects; Form_Load replaces it with Default
    // User.
    cbo->setText(QStringLiteral("[SELECT]"));
    cbo->setToolTipText(QStringLiteral("Press Enter key or Enter Button below to get next Screen"));
    cbo->KeyDown = [this](int& k, int s) { cboUname_KeyDown(k, s); };
    // Same position as cboUname but hidden and locked. Its Enter key goes to the same handler as
    // the name box.
    auto* pwd = design(txtPwd, "txtPwd", f2, 3240, 1440, 2415, 375);
    pwd->setFont(faces::BookAntiqua, pt);
    pwd->setVisible(false);
    pwd->setLocked(true);
    pwd->setPasswordChar(QStringLiteral("*"));
    pwd->KeyDown = [this](int& k, int s) { txtPwd_KeyDown(k, s); };

    auto* f3 = design(Frame3, "Frame3", f5, 240, 3720, 6255, 1455);
    f3->setFont(faces::BookAntiqua, pt);
    auto* nu = design(cmdNewUser, "cmdNewUser", f3, 1080, 600, 2055, 495);
    nu->setFont(faces::BookAntiqua, pt);
    nu->setCaption(QStringLiteral("&New User Sign Up"));
    nu->Click = [this] { cmdNewUser_Click(); };
    auto* en = design(cmdEnter, "cmdEnter", f3, 3360, 600, 1935, 495);
    en->setFont(faces::BookAntiqua, pt);
    en->setCaption(QStringLiteral(" &Enter"));
    // The Enter key presses it wherever the focus is, also when the window comes back after a
    // test and the focus has not returned to the name box.
    en->setDefault(true);
    en->Click = [this] { cmdEnter_Click(); };

    // Sits on the form outside both frames, at the bottom right.
    auto* ex = design(cmdExit, "cmdExit", nullptr, 9480, 6960, 1575, 375);
    ex->setFont(faces::BookAntiqua, pt);
    ex->setCaption(QStringLiteral("E&xit"));
    ex->Click = [this] { cmdExit_Click(); };

    // The border: a rectangle from (120, 0) to (11760, 7560).
    design(Line1, "Line1", nullptr, 0, 0, 0, 0)->setPoints(120, 0, 11760, 0);
    design(Line2, "Line2", nullptr, 0, 0, 0, 0)->setPoints(11760, 0, 11760, 7560);
    design(Line3, "Line3", nullptr, 0, 0, 0, 0)->setPoints(120, 7560, 11760, 7560);
    design(Line4, "Line4", nullptr, 0, 0, 0, 0)->setPoints(120, 0, 120, 7560);

    // Of the items that have click handlers, only Exit and the three Help items are enabled here;
    // User and Admin are wired up but created disabled.
    auto* file = menu(mnuFile, "mnuFile", nullptr, QStringLiteral("&File"));
    auto* trivane = menu(mnuTrivane, "mnuTrivane", file, QStringLiteral("T&rivane"));
    trivane->setEnabled(false);
    menu(mnuLM, "mnuLM", trivane, QStringLiteral("&Learn Mode"));
    auto* cm = menu(mnuCM, "mnuCM", trivane, QStringLiteral("&Cert Mode"));
    auto* cmLin = menu(mnuCMLin, "mnuCMLin", cm, QStringLiteral("&Cert Mode(Linear)"));
    // Element 0 of a menu control array; its index is what the array's click passes.
    menuElement(mnuExamLin, "mnuExamLin", 0, cmLin, QStringLiteral("Exam"));
    auto* cmAdap = menu(mnuCMAdap, "mnuCMAdap", cm, QStringLiteral("&Cert Mode(Adaptive)"));
    menuElement(mnuExamAdap, "mnuExamAdap", 0, cmAdap, QStringLiteral("Exam"));
    menu(mnuln, "mnuln", file, QStringLiteral("-"));
    menu(mnuexit, "mnuexit", file, QStringLiteral("&Exit"))->Click = [this] { mnuexit_Click(); };

    auto* options = menu(mnuoptions, "mnuoptions", nullptr, QStringLiteral("&Options"));
    menu(mnuSavRes, "mnuSavRes", options, QStringLiteral("&Manage Saved Results"))->setEnabled(false);
    auto* user = menu(mnuUser, "mnuUser", options, QStringLiteral("User"));
    // User starts checked. mnuUser_Click and mnuAdminConfig_Click each check one of the pair and
    // uncheck the other.
    user->setChecked(true);
    user->setEnabled(false);
    user->Click = [this] { mnuUser_Click(); };
    auto* admin = menu(mnuAdminConfig, "mnuAdminConfig", options, QStringLiteral("Admin"));
    admin->setEnabled(false);
    admin->Click = [this] { mnuAdminConfig_Click(); };
    auto* size = menu(mnusize, "mnusize", options, QStringLiteral("Text Si&ze"));
    size->setEnabled(false);
    menu(mnuIncFont, "mnuIncFont", size, QStringLiteral("Increase Font"))->setShortcut(QStringLiteral("Ctrl+I"));
    menu(mnuDecFont, "mnuDecFont", size, QStringLiteral("Decrease Font"))->setShortcut(QStringLiteral("Ctrl+D"));
    menu(mnuprint, "mnuprint", options, QStringLiteral("&Print Screen"))->setEnabled(false);

    auto* help = menu(mnuhelp, "mnuhelp", nullptr, QStringLiteral("&Help"));
    menu(mnuCont, "mnuCont", help, QStringLiteral("C&ontents"))->Click = [this] { mnuCont_Click(); };
    menu(mnuDisc, "mnuDisc", help, QStringLiteral("&Disclaimer"))->Click = [this] { mnuDisc_Click(); };
    menu(mnuAbout, "mnuAbout", help, QStringLiteral("&About"))->Click = [this] { mnuAbout_Click(); };
}

void FrmLogin::Form_Load()
{
    lblSelect->setVisible(true);
    cboUname->setVisible(true);
    // The shown text is set before the list is filled, so it stays Default User even when User is
    // empty.
    cboUname->setText(QStringLiteral("Default User"));
    // Each Uname becomes a list item in the order the table returns them.
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT Uname FROM User"));
    while (!rs.Eof()) {
        cboUname->AddItem(rs["Uname"].toString());
        rs.MoveNext();
    }
    rs.Close();
    ShowLoginGuide();
    // The candidate's first keys go to the name, not to the guide beside it.
    cboUname->SetFocus();
}

QString FrmLogin::loginGuideText()
{
    // The text starts with a line break and separates the four numbered points with blank lines,
    // using CRLF pairs as line ends.
    const QString crlf = QStringLiteral("\r\n");
    return crlf + QStringLiteral("  1. Default user is the default name given to the candidate who takes the") +
           QStringLiteral(" practice tests. If you do not want to create a separate username just leave ") +
           QStringLiteral("it as it is..") + crlf + crlf +
           QStringLiteral("  2. Click on New User SignUp button to register a new user name to be used to ") +
           QStringLiteral("take exams on the specified name.") + crlf + crlf +
           QStringLiteral("  3. Click Enter button to go to the next screen.") + crlf + crlf +
           QStringLiteral("  4.  Please read help contents for navigating through the program or getting any clarifications.");
}

void FrmLogin::ShowLoginGuide() { txtGuide->setText(loginGuideText()); }

void FrmLogin::cmdEnter_Click()
{
    const QString name = cboUname->Text();
    // Rejects an empty name and the design-time placeholder; any other text goes on to the table
    // check.
    if (name.isEmpty() || name == QLatin1String("[SELECT]")) {
        MsgBox(QStringLiteral("Select the User Name"), vbOKOnly | vbInformation, QStringLiteral("User Name"));
        cboUname->SetFocus();
        return;
    }
    // A parameter-bound count: zero means no such user. The box then falls back to Default User,
    // so a second Enter tries that name.
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT count(*) FROM User where Uname = ? "), {name});
    if (rs.Fields(0).toInt() == 0) {
        MsgBox(QStringLiteral("Invalid UserName, Please Sign up if you are a New User"), vbOKOnly | vbInformation,
               QStringLiteral("User Name"));
        rs.Close();
        cboUname->setText(QString());
        cboUname->setText(QStringLiteral("Default User"));
        return;
    }
    // The login name is kept globally, and the candidate's display name is read from the Name
    // column of the same row.
    gstrUserName = name;
    rs = gconODBC->OpenRecordset(QStringLiteral("SELECT Name FROM User where Uname = ? "), {name});
    gstrCandName = rs["Name"].toString();
    rs.Close();
    // Loads and shows the mode window and makes its configuration option visible before this
    // window unloads. Unloading by code does not end the program, because Form_QueryUnload exits
    // only for vbFormControlMenu.
    frmMode.Load();
    frmMode.Show();
    frmMode.optConfig->setVisible(true);
    rt::Unload(*this);
}

void FrmLogin::cboUname_KeyDown(int& keyCode, int)
{
    // 13 is the Enter key code; other keys pass through unchanged.
    if (keyCode == 13)
        cmdEnter_Click();
}

void FrmLogin::txtPwd_KeyDown(int& keyCode, int)
{
    if (keyCode == 13)
        cmdEnter_Click();
}

void FrmLogin::cmdNewUser_Click()
{
    frmSignUp.Load();
    // Modal: the login window waits until sign-up closes.
    frmSignUp.Show(vbModal);
}

void FrmLogin::cmdExit_Click() { ExitToLauncher(); }
void FrmLogin::mnuexit_Click() { ExitToLauncher(); }

void FrmLogin::Form_QueryUnload(int&, int unloadMode)
{
    // Only the candidate closing the window ends the program; an unload by code does not.
    if (unloadMode == vbFormControlMenu)
        ExitToLauncher();
}

void FrmLogin::mnuUser_Click()
{
    // Only the check marks change, and they keep exactly one of the two role items checked.
    mnuUser->setChecked(true);
    mnuAdminConfig->setChecked(false);
}

void FrmLogin::mnuAdminConfig_Click()
{
    mnuUser->setChecked(false);
    mnuAdminConfig->setChecked(true);
}

void FrmLogin::mnuCont_Click() { ShowHelpContents(); }
void FrmLogin::mnuDisc_Click() { ShowDisclaimer(); }
// The About window is shown modeless, beside this one.
void FrmLogin::mnuAbout_Click() { frmAbout.Show(); }
