#pragma once
// The exam configuration window. For now a bare window over the mode window: the
// configuration row, its checks and saving come with their own work.
#include "runtime/Form.h"

class FrmAdminConfig : public rt::Form {
public:
    FrmAdminConfig();

protected:
    void createControls() override;
};

extern FrmAdminConfig frmAdminConfig;
