#pragma once
// The exam configuration window: the one row of AdminConfig that decides the pass mark, the
// maximum score, the time limit, which modes the mode window offers and which exam-window
// buttons are permitted. OK saves the row and rebuilds the mode window's choices from it.
//
// Every text box is locked: the candidate changes only the check boxes by hand, and Show
// Default replaces every shown value at once with the defaults of AdminDef.
#include "runtime/Form.h"

class FrmAdminConfig : public rt::Form {
public:
    FrmAdminConfig();

    rt::Ctl<rt::Frame> fraConfig{this};
    rt::Ctl<rt::Label> lblExamName{this};
    rt::Ctl<rt::TextBox> txtExamName{this};
    rt::Ctl<rt::Label> lblNumOfExams{this};
    rt::Ctl<rt::TextBox> txtNumOfExams{this};
    rt::Ctl<rt::Label> lblNoOfQues{this};
    rt::Ctl<rt::TextBox> txtNoOfQues{this};
    rt::Ctl<rt::Label> lblPassPer{this};
    rt::Ctl<rt::TextBox> txtPassPer{this};
    rt::Ctl<rt::Label> lblMaxTime{this};
    rt::Ctl<rt::TextBox> txtMaxTime{this};
    rt::Ctl<rt::Label> lblMaxScore{this};
    rt::Ctl<rt::TextBox> txtMaxScore{this};

    rt::Ctl<rt::Frame> fraWeightage{this};
    rt::Ctl<rt::Label> lblBS{this};
    rt::Ctl<rt::TextBox> txtBS{this};
    rt::Ctl<rt::Label> lblIS{this};
    rt::Ctl<rt::TextBox> txtIS{this};
    rt::Ctl<rt::Label> lblES{this};
    rt::Ctl<rt::TextBox> txtES{this};

    rt::Ctl<rt::Frame> fraModes{this};
    rt::Ctl<rt::Label> lblLearnMode{this};
    rt::Ctl<rt::CheckBox> chkLearnMode{this};
    rt::Ctl<rt::Label> lblExamMode{this};
    rt::Ctl<rt::CheckBox> chkExamMode{this};
    rt::Ctl<rt::Label> lblSimulatorMode{this};
    rt::Ctl<rt::CheckBox> chkSimulatorMode{this};

    rt::Ctl<rt::Frame> fraButtons{this};
    rt::Ctl<rt::Label> lblPrevious{this};
    rt::Ctl<rt::CheckBox> chkPrevious{this};
    rt::Ctl<rt::Label> lblReview{this};
    rt::Ctl<rt::CheckBox> chkReview{this};

    rt::Ctl<rt::Frame> fraCommands{this};
    rt::Ctl<rt::CommandButton> cmdOk{this};
    rt::Ctl<rt::CommandButton> cmdDefault{this};
    rt::Ctl<rt::CommandButton> cmdCancel{this};

    void cmdOk_Click();
    void cmdDefault_Click();
    void cmdCancel_Click();
    void txtNumOfExams_LostFocus();

    // True when every character is a digit 0 to 9, so also for an empty text.
    bool NumberChk(const QString& strNumToChk);
    // Does the stored row match what the window shows? Nothing calls it.
    bool CheckForUpdate();
    // Writes the bank's questions divided by the number of exams into the questions box.
    // Nothing calls it.
    void SuggestQuestionsPerExam();

protected:
    void createControls() override;
    void Form_Load() override;

private:
    // The mode window's modes, menus and exam list, from the saved row.
    void RebuildModeWindow();
};

extern FrmAdminConfig frmAdminConfig;
