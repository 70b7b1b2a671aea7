#pragma once
// The saved-results window: the results the logged-in candidate has saved, one grid row each
// in the order they were saved. A double-click reopens a result in the grade window, Delete
// removes one with its answer file, and closing the window returns to the mode window. While
// it is loaded a result shown in the grade window is a reopened one, replayed read-only.
//
// A grid row stands for the result at the same position among the candidate's rows: every
// command finds its result again from the row number, the window keeps nothing else.
#include "runtime/Form.h"
#include "runtime/Grid.h"

class FrmResBrief : public rt::Form {
public:
    FrmResBrief();

    rt::Ctl<rt::Label> Label1{this};
    rt::Ctl<rt::Frame> Frame1{this};
    rt::Ctl<rt::Grid> msgResults{this};
    rt::Ctl<rt::Label> lblNote{this};
    rt::Ctl<rt::CommandButton> cmdDelRes{this};
    rt::Ctl<rt::CommandButton> cmdBack{this};

    // Fills the grid from the candidate's saved results.
    void LoadResults();

    void cmdDelRes_Click();
    void cmdBack_Click();
    void msgResults_DblClick();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
};

extern FrmResBrief frmResBrief;
