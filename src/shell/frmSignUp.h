#pragma once
// The sign-up window, modal over the login window: a new candidate registers a login name.
#include "runtime/Form.h"

class FrmSignUp : public rt::Form {
public:
    FrmSignUp();

    rt::Ctl<rt::Frame> fraSignUp{this};
    rt::Ctl<rt::Label> lblUserName{this};
    rt::Ctl<rt::TextBox> txtUserName{this};
    rt::Ctl<rt::Label> Label2{this};
    rt::Ctl<rt::Label> lblName{this};
    rt::Ctl<rt::TextBox> txtName{this};
    rt::Ctl<rt::Label> Label1{this};
    rt::Ctl<rt::Label> Label3{this};
    rt::Ctl<rt::CommandButton> cmdSubmit{this};
    rt::Ctl<rt::CommandButton> cmdCancel{this};

    void cmdSubmit_Click();
    void cmdCancel_Click();

protected:
    void createControls() override;
};

extern FrmSignUp frmSignUp;
