#pragma once
// The saved-results window. For now a bare window: the list of saved results and its commands
// come with their own work. It already does what the mode window relies on: while it is loaded
// a saved result would be replayed read-only, and closing it returns to the mode window.
#include "runtime/Form.h"

class FrmResBrief : public rt::Form {
public:
    FrmResBrief();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
};

extern FrmResBrief frmResBrief;
