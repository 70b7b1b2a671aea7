#pragma once
// The administrator password window. Nothing in the program opens it: there is no
// administrator login. It works when called, and keeps the password only as a salted hash.
#include "runtime/Form.h"

class FrmChgPwd : public rt::Form {
public:
    FrmChgPwd();

    rt::Ctl<rt::Frame> fraChgPwd{this};
    rt::Ctl<rt::Label> lblUname{this};
    rt::Ctl<rt::TextBox> txtUname{this};
    rt::Ctl<rt::Label> lblNewPwd{this};
    rt::Ctl<rt::TextBox> txtNewPwd{this};
    rt::Ctl<rt::Label> lblConNewPwd{this};
    rt::Ctl<rt::TextBox> txtConNewPwd{this};
    rt::Ctl<rt::CommandButton> cmdOk{this};
    rt::Ctl<rt::CommandButton> cmdDef{this};
    rt::Ctl<rt::CommandButton> cmdCancel{this};

    void cmdOk_Click();
    void cmdDef_Click();
    void cmdCancel_Click();

protected:
    void createControls() override;
};

extern FrmChgPwd frmChgPwd;
