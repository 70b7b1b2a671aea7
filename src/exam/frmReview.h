#pragma once
// The review list: every question of the test in progress at a glance, one grid row each in
// test order, with its position, id and text, a picture telling whether it has been answered,
// and a colour for bookmarked questions. From it the candidate jumps to a question (double
// click), starts a pass over the bookmarked, unanswered or (Learn Mode) incorrect questions,
// or ends the exam. The exam window opens it modally from its Review button and unloads it
// when it is activated again; each opening builds the list anew. Loading it also brings
// QuestIds.Bookmarked and QuestIds.Incorrect up to date for the whole test, which the passes
// filter on.
#include "exam/ReviewChecks.h"
#include "runtime/Form.h"
#include "runtime/Grid.h"

#include <QPixmap>
#include <QString>
#include <map>
#include <optional>

class FrmReview : public rt::Form {
public:
    FrmReview();

    rt::Ctl<rt::PictureBox> Picture1{this};
    rt::Ctl<rt::Frame> Frame2{this};
    rt::Ctl<rt::Label> lblcandname{this};
    rt::Ctl<rt::Label> lblCandName1{this};
    rt::Ctl<rt::Label> lblExamName{this};
    rt::Ctl<rt::Label> lblExamName1{this};
    // The exam window's countdown writes the remaining time here every second.
    rt::Ctl<rt::Label> lblTime{this};
    rt::Ctl<rt::Frame> fraReview{this};
    rt::Ctl<rt::Grid> msgReview{this};
    rt::Ctl<rt::Label> lblColor{this};
    rt::Ctl<rt::Label> Label3{this};
    rt::Ctl<rt::Frame> Frame5{this};
    rt::Ctl<rt::CommandButton> cmdRevUnAns{this};
    rt::Ctl<rt::CommandButton> cmdClose{this};
    rt::Ctl<rt::Label> lblreview{this};
    rt::Ctl<rt::ComboBox> cmbreview{this};
    rt::Ctl<rt::CommandButton> cmdGrade{this};
    rt::Ctl<rt::Line> Line1{this};
    rt::Ctl<rt::Line> Line2{this};
    rt::Ctl<rt::Line> Line3{this};
    rt::Ctl<rt::Line> Line4{this};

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
    rt::Ctl<rt::Menu> mnuTxtSize{this};
    rt::Ctl<rt::Menu> mnuIncFont{this};
    rt::Ctl<rt::Menu> mnuDecFont{this};
    rt::Ctl<rt::Menu> mnuPrint{this};
    rt::Ctl<rt::Menu> mnuHelp{this};
    rt::Ctl<rt::Menu> mnuCont{this};
    rt::Ctl<rt::Menu> mnuDisc{this};
    rt::Ctl<rt::Menu> mnuAbout{this};

    // End Exam; the exam window's countdown also runs it when the time runs out while the list
    // is open.
    void cmdGrade_Click();
    // Whether the question has been answered, by the rule of its type; false after any error,
    // which is shown in a message box. Reads the database only.
    bool chkQuesAnswered(int intQid);

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void FillReviewCombo();
    void AddQuestionRow(int row, int index, int qid, const QString& qname, const QString& qtype);
    void MarkBookmarked();
    void MarkIncorrectByType(const QString& type);
    void ChkSingleAnsCor();
    void ChkMultiAnsCor();
    void ChkTestletCor();
    void ChkSimletCor();
    void ChkSimCor();
    void SetIncorrect(bool right);

    void cmbreview_Click();
    void msgReview_DblClick();
    void msgReview_MouseMove(int button, int shift, double x, double y);
    void cmdClose_Click();
    void cmdRevUnAns_Click();
    void ClearExamQuestion();
    void mnuExit_Click();
    void mnuCont_Click();
    void mnuDisc_Click();
    void mnuAbout_Click();
    void mnuPrint_Click();
    void ShowFontDialog();

    // The QId of the QuestIds row the load is adding; the marking procedures read it.
    int intRevQId = 0;

    // What the load read for the whole test at once.
    std::map<int, int> m_examMarks;   // BookMarkExam rows per question
    std::map<int, int> m_learnMarks;  // BookMark rows per question
    ReviewChecks::AnsweredTable m_answered;
    ReviewChecks::Correctness m_correctness;
    // Read at each load (a pixmap cannot exist before the application does).
    std::optional<QPixmap> m_answeredPicture, m_unansweredPicture;
};

extern FrmReview frmReview;
