#pragma once
// The grade window. Loading it grades the test that the answer tables hold (a test just
// ended, or a saved result rebuilt from its file) and lays out the report: exam, candidate,
// date and time, PASS or FAIL, the four scores, the percentage scale with the pass mark, and
// the percentage of every question category. Save Results keeps the graded test as a result
// file and a summary row. Closing the window leads back to the login window, or to the list
// of saved results when it showed one of them.
#include "runtime/Form.h"
#include "runtime/Grid.h"

class FrmGrade : public rt::Form {
public:
    FrmGrade();

    rt::Ctl<rt::PictureBox> Picture1{this};
    rt::Ctl<rt::Frame> fraRes{this};
    rt::Ctl<rt::Label> Label1{this};
    rt::Ctl<rt::Label> lblExamName1{this};
    rt::Ctl<rt::Label> Label2{this};
    rt::Ctl<rt::Label> lblCandName1{this};
    rt::Ctl<rt::Label> Label3{this};
    rt::Ctl<rt::Label> lblDate1{this};
    rt::Ctl<rt::Label> Label4{this};
    rt::Ctl<rt::Label> lblTime1{this};
    rt::Ctl<rt::Label> Label5{this};
    rt::Ctl<rt::Label> lblResultDsip{this};
    rt::Ctl<rt::Frame> Frame1{this};
    rt::Ctl<rt::Label> lblMaxScore{this};
    rt::Ctl<rt::Label> lblPassScore{this};
    rt::Ctl<rt::Label> lblScoreObt{this};
    rt::Ctl<rt::RichTextBox> rtfScale{this};
    // The bars of the scale and its pass mark: plain coloured boxes with no text.
    rt::Ctl<rt::Label> rtfPass{this};
    rt::Ctl<rt::Label> rtfFail{this};
    rt::Ctl<rt::Label> RichTextBox1{this};
    rt::Ctl<rt::Frame> fraScore{this};
    rt::Ctl<rt::Grid> msgReview{this};
    rt::Ctl<rt::Frame> Frame2{this};
    rt::Ctl<rt::CommandButton> cmdPrint{this};
    rt::Ctl<rt::CommandButton> cmdrevincor{this};
    rt::Ctl<rt::CommandButton> cmdSave{this};
    rt::Ctl<rt::CommandButton> cmdClose{this};

    rt::Ctl<rt::Menu> mnuFile{this};
    rt::Ctl<rt::Menu> mnuTrivane{this};
    rt::Ctl<rt::Menu> mnuLM{this};
    rt::Ctl<rt::Menu> mnuCMLin{this};
    rt::Ctl<rt::Menu> mnuExamLin{this};
    rt::Ctl<rt::Menu> mnuCMAdap{this};
    rt::Ctl<rt::Menu> mnuExamAdap{this};
    rt::Ctl<rt::Menu> mnuln{this};
    rt::Ctl<rt::Menu> mnuExit{this};
    rt::Ctl<rt::Menu> mnuOptions{this};
    rt::Ctl<rt::Menu> mnuSavRes{this};
    rt::Ctl<rt::Menu> mnuUser{this};
    rt::Ctl<rt::Menu> mnuAdminConfig{this};
    rt::Ctl<rt::Menu> mnuSize{this};
    rt::Ctl<rt::Menu> mnuIncFont{this};
    rt::Ctl<rt::Menu> mnuDecFont{this};
    rt::Ctl<rt::Menu> mnuScreen{this};
    rt::Ctl<rt::Menu> mnuHelp{this};
    rt::Ctl<rt::Menu> mnuCont{this};
    rt::Ctl<rt::Menu> mnuDisc{this};
    rt::Ctl<rt::Menu> mnuAbout{this};

    // The scores of the test shown. Other windows read them, and preset them for a reopened
    // saved result, without loading the window.
    int mintScoreObt = 0;
    int mintPerObt = 0;
    int mintMaxScore = 0;
    int mintPassScore = 0;

    // "Pass" or "Fail" as the load decided; empty until then (and when no pass percentage is
    // configured).
    const QString& result() const { return mstrResult; }
    // The name under which Save Results stored this test; empty until it has.
    const QString& savedFileName() const { return m_savedFileName; }

    void cmdPrint_Click();
    void cmdrevincor_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    void mnuExit_Click();
    void mnuScreen_Click();
    void mnuSize_Click();
    void mnuCont_Click();
    void mnuDisc_Click();
    void mnuAbout_Click();

    // The ruler text of the percentage scale: a bar every ten per cent, a comma in between.
    static QString scaleRuler();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Resize() override;
    // The first showing after a load is a change of size as well: the window's layout is taken in.
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void GradeAndFillGrid();
    void ComputeScores();
    void DecidePassFail();
    void DrawScale();
    void SaveResult();
    void ReplaySavedResult();

    QString mstrResult;
    QString m_savedFileName;
    bool m_shownSinceLoad = false;
    // What grading found, for the scores: questions graded and the sum of their credits.
    int m_testQuestions = 0;
    float m_testRight = 0;
};

extern FrmGrade frmGrade;
