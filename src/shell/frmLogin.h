/*
 * Declares the login window class and frmLogin, its one global instance, which frmLogin.cpp
 * defines. The controls are public members bound to the form as it is built, so other windows can
 * reach them directly. The click handlers are public as well, while the key handlers and
 * ShowLoginGuide are private and reached only through the lambdas set in createControls.
 */
#pragma once
// The login window: the first window of the program and the one every way back leads to.
#include "runtime/Form.h"

class FrmLogin : public rt::Form {
public:
    FrmLogin();

    rt::Ctl<rt::PictureBox> Picture1{this};
    rt::Ctl<rt::Frame> Frame4{this};
    rt::Ctl<rt::RichTextBox> txtGuide{this};
    rt::Ctl<rt::Frame> Frame5{this};
    rt::Ctl<rt::Frame> Frame2{this};
    rt::Ctl<rt::Label> lblSelect{this};
    rt::Ctl<rt::ComboBox> cboUname{this};
    // Hidden, locked password box placed over cboUname.
    rt::Ctl<rt::TextBox> txtPwd{this};
    rt::Ctl<rt::Frame> Frame3{this};
    rt::Ctl<rt::CommandButton> cmdNewUser{this};
    rt::Ctl<rt::CommandButton> cmdEnter{this};
    rt::Ctl<rt::CommandButton> cmdExit{this};
    rt::Ctl<rt::Line> Line1{this};
    rt::Ctl<rt::Line> Line2{this};
    rt::Ctl<rt::Line> Line3{this};
    rt::Ctl<rt::Line> Line4{this};

    rt::Ctl<rt::Menu> mnuFile{this};
    rt::Ctl<rt::Menu> mnuTrivane{this};
    rt::Ctl<rt::Menu> mnuLM{this};
    rt::Ctl<rt::Menu> mnuCM{this};
    rt::Ctl<rt::Menu> mnuCMLin{this};
    // Control arrays of menu items, each begun with element 0 in createControls.
    rt::ControlArray<rt::Menu> mnuExamLin{this};
    rt::Ctl<rt::Menu> mnuCMAdap{this};
    rt::ControlArray<rt::Menu> mnuExamAdap{this};
    rt::Ctl<rt::Menu> mnuln{this};
    rt::Ctl<rt::Menu> mnuexit{this};
    rt::Ctl<rt::Menu> mnuoptions{this};
    rt::Ctl<rt::Menu> mnuSavRes{this};
    rt::Ctl<rt::Menu> mnuUser{this};
    rt::Ctl<rt::Menu> mnuAdminConfig{this};
    rt::Ctl<rt::Menu> mnusize{this};
    rt::Ctl<rt::Menu> mnuIncFont{this};
    rt::Ctl<rt::Menu> mnuDecFont{this};
    rt::Ctl<rt::Menu> mnuprint{this};
    rt::Ctl<rt::Menu> mnuhelp{this};
    rt::Ctl<rt::Menu> mnuCont{this};
    rt::Ctl<rt::Menu> mnuDisc{this};
    rt::Ctl<rt::Menu> mnuAbout{this};

    void cmdEnter_Click();
    void cmdNewUser_Click();
    void cmdExit_Click();
    void mnuexit_Click();
    void mnuUser_Click();
    void mnuAdminConfig_Click();
    void mnuCont_Click();
    void mnuDisc_Click();
    void mnuAbout_Click();

    // The guide text the window shows on the left.
    static QString loginGuideText();

protected:
    void createControls() override;
    void Form_Load() override;
    // The window exits to the launcher only when unloadMode is vbFormControlMenu.
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void ShowLoginGuide();
    void cboUname_KeyDown(int& keyCode, int shift);
    void txtPwd_KeyDown(int& keyCode, int shift);
};

extern FrmLogin frmLogin;
