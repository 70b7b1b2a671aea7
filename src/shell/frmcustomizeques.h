#pragma once
// The category customisation window: every category with its number of questions and a check
// box, all ticked when it opens. Save and Close fills the pool of a customised Learn Mode test
// (Cust_Ques) with the questions of the ticked categories; Cancel fills it with the questions
// of every category; the close box leaves the pool as it was.
#include "runtime/Form.h"
#include "runtime/Grid.h"

class FrmCustomizeQues : public rt::Form {
public:
    FrmCustomizeQues();

    rt::Ctl<rt::Label> lblcust{this};
    // One row per category below the heading row: running number, name, number of questions.
    rt::Ctl<rt::Grid> msflexcust{this};
    // Element 0 is a hidden template; element i belongs to row i of the grid.
    rt::ControlArray<rt::CheckBox> chkcust{this};
    rt::Ctl<rt::CommandButton> cmdcancel{this};
    rt::Ctl<rt::CommandButton> cmdsaveclose{this};

    void cmdsaveclose_Click();
    void cmdcancel_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void LayoutCategoryChecks();
    void SaveCustomCategories();
    // The grid grows to show every category where the screen has room (the buttons and the
    // window's bottom edge move down with it); the boxes stand level with their rows whatever
    // the grid shows, and a box whose row is scrolled out of view is hidden with it.
    void ShowEveryRow();
    void KeepChecksLevelWithRows();
};

extern FrmCustomizeQues frmcustomizeques;
