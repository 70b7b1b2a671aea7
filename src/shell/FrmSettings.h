#pragma once
// The Learn Mode settings window. The builder of a test's question list (FetchQuest and RandAns),
// which the mode window also uses for the mock exams, is QuestionList.h.
//
// The candidate chooses the questions (all, the bookmarked ones, a run from a starting
// position, or those of chosen categories), whether questions and options are shuffled, and
// the time limit; Next checks the settings in a fixed order, builds the list and opens the
// exam window on it.
#include "runtime/Form.h"

#include <QString>

// The window's default instance is called FrmSettings, like the window; the class carries a
// suffix so that the two names can live side by side.
class FrmSettingsWindow : public rt::Form {
public:
    FrmSettingsWindow();

    rt::Ctl<rt::PictureBox> Picture1{this};
    // The "Exam Options" frame carries the window's own name.
    rt::Ctl<rt::Frame> FrmSettings{this};
    rt::Ctl<rt::CheckBox> chkRandQuest{this};
    rt::Ctl<rt::CheckBox> chkRandAns{this};
    rt::Ctl<rt::Label> lblExamDur{this};
    rt::Ctl<rt::TextBox> txtMin{this};
    rt::Ctl<rt::Label> lblMin{this};
    rt::Ctl<rt::Frame> Frame1{this};
    rt::Ctl<rt::OptionButton> optAll{this};
    rt::Ctl<rt::OptionButton> optBookMark{this};
    rt::Ctl<rt::OptionButton> Optselectnoques{this};
    rt::Ctl<rt::TextBox> txtQuestNum{this};
    rt::Ctl<rt::Label> lblOf{this};
    rt::Ctl<rt::Label> lblAvailQuest{this};
    rt::Ctl<rt::Label> Label2{this};
    rt::Ctl<rt::TextBox> txtStartFrom{this};
    rt::Ctl<rt::OptionButton> optCustom{this};
    rt::Ctl<rt::Frame> Frame2{this};
    rt::Ctl<rt::CommandButton> cmdBack{this};
    rt::Ctl<rt::CommandButton> cmdNext{this};
    rt::Ctl<rt::Line> Line1{this};
    rt::Ctl<rt::Line> Line2{this};
    rt::Ctl<rt::Line> Line3{this};
    rt::Ctl<rt::Line> Line4{this};

    rt::Ctl<rt::Menu> file{this};
    rt::Ctl<rt::Menu> mnuTrivane{this};
    rt::Ctl<rt::Menu> mnuLM{this};
    rt::Ctl<rt::Menu> mnuCMLin{this};
    rt::ControlArray<rt::Menu> mnuExamLin{this};
    rt::Ctl<rt::Menu> mnuCMAdap{this};
    rt::ControlArray<rt::Menu> mnuExamAdap{this};
    rt::Ctl<rt::Menu> mnuln{this};
    rt::Ctl<rt::Menu> exit{this};
    rt::Ctl<rt::Menu> options{this};
    rt::Ctl<rt::Menu> mnuSavRes{this};
    rt::Ctl<rt::Menu> mnuUser{this};
    rt::Ctl<rt::Menu> mnuAdminConfig{this};
    rt::Ctl<rt::Menu> mnuTxtSize{this};
    rt::Ctl<rt::Menu> mnuIncFont{this};
    rt::Ctl<rt::Menu> mnuDecFont{this};
    rt::Ctl<rt::Menu> print{this};
    rt::Ctl<rt::Menu> help{this};
    rt::Ctl<rt::Menu> mnuCont{this};
    rt::Ctl<rt::Menu> mnuDisc{this};
    rt::Ctl<rt::Menu> mnuAbout{this};

    // The number of questions in the bank, read when the window loads.
    int mintTotalQuest = 0;

    void cmdNext_Click();
    void cmdBack_Click();
    void optAll_Click();
    void optBookMark_Click();
    void Optselectnoques_Click();
    void optCustom_Click();
    void txtQuestNum_GotFocus();
    void txtStartFrom_GotFocus();
    void txtQuestNum_KeyPress(int& keyAscii);
    void txtStartFrom_KeyPress(int& keyAscii);
    void exit_Click();
    void mnuCont_Click();
    void mnuDisc_Click();
    void mnuAbout_Click();

    // The question-list builder (QuestionList::FetchQuest) with its progress on the mode window's
    // bar, which loads the mode window (hidden) when it is not loaded. It touches no control of
    // this window, so calling it neither needs nor loads it.
    int FetchQuest(const QString& strTblName, int intMaxQuests, bool blnRandQuest, bool blnRandAns, int intStartInd);
    // Empty, and nothing calls it; kept as the window's third list procedure, beside FetchQuest.
    void FetchCustQuest(const QString& strTblName, int intMaxQuests, bool blnRandQuest, bool blnRandAns);

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    // The checks of Next in their order; false (after the message) at the first that fails.
    bool settingsPass();
    void selectNumberOfQuestionsOnFocus(rt::TextBox* box);
};

extern FrmSettingsWindow FrmSettings;
