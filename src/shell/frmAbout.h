#pragma once
// The About box: the program's title, the exam it prepares for and the version.
#include "runtime/Form.h"

class FrmAbout : public rt::Form {
public:
    FrmAbout();

    rt::Ctl<rt::PictureBox> picIcon{this};
    rt::Ctl<rt::Label> lblTitle{this};
    rt::Ctl<rt::Label> lblVersion{this};
    rt::Ctl<rt::Label> lblDescription{this};
    rt::ControlArray<rt::Line> Line1{this};
    rt::Ctl<rt::CommandButton> cmdOK{this};
    rt::Ctl<rt::CommandButton> cmdSysInfo{this};
    rt::Ctl<rt::Label> lblDisclaimer{this};

    void cmdOK_Click();
    // The system-information button stays hidden on every platform; this desktop has no
    // system-information tool to start, so the handler only says so.
    void cmdSysInfo_Click();

protected:
    void createControls() override;
    void Form_Load() override;
};

extern FrmAbout frmAbout;
