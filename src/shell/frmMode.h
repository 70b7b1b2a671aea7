#pragma once
// The mode window: the hub a candidate reaches after logging in. It offers Learn Mode, the
// mock exams of Exam Mode, the saved results and the exam configuration. Every load first
// rewrites the exam counts of the configuration from the size of the question bank.
#include "runtime/Form.h"
#include "runtime/ProgressBar.h"

class FrmMode : public rt::Form {
public:
    FrmMode();

    rt::Ctl<rt::Frame> Frame1{this};
    rt::Ctl<rt::RichTextBox> txtGuide{this};
    rt::Ctl<rt::PictureBox> Picture1{this};
    rt::Ctl<rt::Frame> fraMode{this};
    rt::Ctl<rt::Label> Label1{this};
    rt::Ctl<rt::OptionButton> optLearn{this};
    rt::Ctl<rt::OptionButton> optExam{this};
    rt::Ctl<rt::Frame> frmExams{this};
    // Element 0 is the hidden template; 1..Exams are the mock exams, the next one the Final Exam.
    rt::ControlArray<rt::OptionButton> optExamNum{this};
    rt::Ctl<rt::Label> Label2{this};
    rt::Ctl<rt::OptionButton> optResults{this};
    rt::Ctl<rt::OptionButton> optConfig{this};
    rt::Ctl<rt::CommandButton> cmdBack{this};
    rt::Ctl<rt::CommandButton> cmdNext{this};
    // Moved by the question-list builder; touching it while the window is unloaded loads the
    // window again, hidden.
    rt::Ctl<rt::ProgressBar> prgMode{this};

    rt::Ctl<rt::Menu> mnuFile{this};
    rt::Ctl<rt::Menu> mnuTrivane{this};
    rt::Ctl<rt::Menu> mnuLM{this};
    rt::Ctl<rt::Menu> mnuCMLin{this};
    rt::ControlArray<rt::Menu> mnuExamLin{this};
    rt::Ctl<rt::Menu> mnuCMAdap{this};
    rt::ControlArray<rt::Menu> mnuExamAdap{this};
    rt::Ctl<rt::Menu> mnuln{this};
    rt::Ctl<rt::Menu> mnuExit{this};
    rt::Ctl<rt::Menu> mnuOptions{this};
    rt::Ctl<rt::Menu> mnuSavRes{this};
    rt::Ctl<rt::Menu> mnuUser{this};
    rt::Ctl<rt::Menu> mnuAdminConfig{this};
    rt::Ctl<rt::Menu> mnuSize{this};
    rt::Ctl<rt::Menu> mnuIncFont{this};
    rt::Ctl<rt::Menu> mnuDecFont{this};
    rt::Ctl<rt::Menu> mnuPrint{this};
    rt::Ctl<rt::Menu> mnuHelp{this};
    rt::Ctl<rt::Menu> mnuCont{this};
    rt::Ctl<rt::Menu> mnuDisc{this};
    rt::Ctl<rt::Menu> mnuAbout{this};

    // The number of mock exams in the list (AdminConfig.Exams), set by the load and by Next.
    int intExams = 0;

    void cmdNext_Click();
    void cmdBack_Click();
    void optLearn_Click();
    void optExam_Click();
    void optResults_Click();
    void mnuLM_Click();
    void mnuExamLin_Click(int index);
    void mnuExamAdap_Click(int index);
    void mnuSavRes_Click();
    void mnuExit_Click();
    void mnuCont_Click();
    void mnuDisc_Click();
    void mnuAbout_Click();

    // Rewrites the questions per exam (100) and the number of exams (the whole hundreds of the
    // bank) in both configuration tables.
    void ResetExamCounts();
    void ShowModeGuide();
    void ShowExamName();

    static QString modeGuideText();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void BuildExamList();
    // The option of the exam list at index, or null where the list has no such element (the
    // configuration window removes the list before it checks what it saves).
    rt::OptionButton* examOption(int index) const;
};

extern FrmMode frmMode;
