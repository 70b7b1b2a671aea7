#pragma once
// The review copy of the exam window: a second exam window, of fixed size, that sets itself up
// read-only when it is loaded and shows no question until its caller puts one in
// (mintCurQuesInd, then DispQuestNOpts). It shows a question in one display procedure of its
// own, with the candidate's stored answer selected and nothing marked or coloured, moves through
// the test with its own Next, Previous and review passes, stores the answer on screen when it
// moves, and ends the program however it is closed (its Close first hands the test to the grade
// window). No other window opens it.
#include "presenters/QuestionFrame.h"
#include "presenters/QuestionHost.h"
#include "presenters/FillType1Presenter.h"
#include "presenters/FillType2Presenter.h"
#include "presenters/DragDropPresenter.h"
#include "presenters/DragType1Presenter.h"
#include "presenters/HotspotPresenter.h"
#include "presenters/PresenterTable.h"
#include "presenters/SimletPresenter.h"
#include "presenters/TestletPresenter.h"
#include "presenters/TreePresenter.h"
#include "runtime/Form.h"

#include <QString>
#include <vector>

class FrmExamreview : public rt::Form {
public:
    FrmExamreview();

    // ---- banner and upper bar ----
    rt::Ctl<rt::PictureBox> picexam{this};
    rt::Ctl<rt::Frame> Frame2{this};
    rt::Ctl<rt::Label> lblQuestID{this};
    rt::Ctl<rt::Label> lblQId{this};
    rt::Ctl<rt::Label> lblsrno{this};
    rt::Ctl<rt::Label> lblslno{this};
    rt::Ctl<rt::CheckBox> chkBookMark{this};
    rt::Ctl<rt::CheckBox> BookMark{this};
    rt::Ctl<rt::CommandButton> cmdFlash{this};
    rt::Ctl<rt::CommandButton> cmdPauseTim{this};
    rt::Ctl<rt::Label> lblTime{this};
    rt::Ctl<rt::Timer> tmrExamTime{this};

    // ---- question area: single and multiple choice ----
    rt::Ctl<rt::Frame> fraQuestion{this};
    rt::Ctl<rt::ScrollBar> vsbQuestion{this};
    rt::ControlArray<rt::Label> lblQuest{this};
    rt::ControlArray<rt::OptionButton> optAnswer{this};
    rt::ControlArray<rt::CheckBox> chkAnswer{this};
    rt::ControlArray<rt::Label> lblAnswers{this};

    // ---- question area: the panels of the other types ----
    rt::Ctl<rt::Frame> FramDragTyp{this};
    rt::Ctl<rt::ScrollBar> VScdragdrop{this};
    rt::Ctl<rt::Frame> Fraselectans{this};
    rt::Ctl<rt::Frame> FraDragType1qus{this};
    rt::Ctl<rt::ScrollBar> VscDragType1{this};
    rt::Ctl<rt::Frame> FraDragType1Ans{this};
    rt::Ctl<rt::Frame> FrafillType1{this};
    rt::Ctl<rt::ScrollBar> VScFillType1{this};
    rt::Ctl<rt::Frame> FraFillType2{this};
    rt::Ctl<rt::ScrollBar> VScFillType2{this};
    rt::Ctl<rt::Frame> FraHSType{this};
    rt::Ctl<rt::ScrollBar> VSchotspot{this};
    rt::Ctl<rt::Frame> FraTreeviewType{this};
    rt::Ctl<rt::ScrollBar> VSctreeview{this};
    rt::Ctl<rt::Frame> frascnario{this};
    rt::Ctl<rt::ScrollBar> VScTestletQus{this};
    rt::Ctl<rt::ScrollBar> HScTestletQus{this};
    rt::Ctl<rt::Frame> fratestletqus{this};
    rt::Ctl<rt::ScrollBar> VSctestletsubqus{this};
    rt::Ctl<rt::Frame> framsiminst{this};
    rt::Ctl<rt::ScrollBar> VScsiminst{this};
    rt::Ctl<rt::Frame> framsimletqus{this};
    rt::Ctl<rt::ScrollBar> VScsimletqus{this};
    rt::Ctl<rt::Frame> Framsimactx{this};
    rt::Ctl<rt::CommandButton> Command1{this};

    // ---- lower bar ----
    rt::Ctl<rt::Frame> Frame1{this};
    rt::Ctl<rt::CommandButton> cmdSimulator{this};
    rt::Ctl<rt::CommandButton> cmdShowAns{this};
    rt::Ctl<rt::CommandButton> cmdDND{this};
    rt::Ctl<rt::CommandButton> cmdExhibit{this};
    rt::Ctl<rt::CommandButton> cmdPrev{this};
    rt::Ctl<rt::CommandButton> cmdnext{this};
    rt::Ctl<rt::CommandButton> cmdReview{this};
    rt::Ctl<rt::CommandButton> cmdEndExam{this};
    rt::Ctl<rt::Label> lblsendfeedback{this};

    // ---- menus ----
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
    rt::Ctl<rt::Menu> mnuPrint{this};
    rt::Ctl<rt::Menu> help{this};
    rt::Ctl<rt::Menu> mnuCont{this};
    rt::Ctl<rt::Menu> mnuDisc{this};
    rt::Ctl<rt::Menu> mnuAbout{this};

    // ---- public members ----
    QString strQuestType;
    int intAnsLbls = 0;
    int intQuestLbls = 0;
    int mintCurQuesInd = 0;
    bool mblnFromShAns = false;

    // ---- public procedures ----
    void DispQuestNOpts(int intCurQId);
    // The three passes; the caller sets the pass's flag first (gblnRevAfterGrade for the
    // incorrect one, which is called only while no question is on screen).
    void rev_bookmarkques();
    void rev_unansques();
    void rev_incorrectques();
    void DeleteSimufile();
    // The window's copy of the exam window's frame stacking, run by its load.
    void ArrangeExamFrames();

    // The adaptive and linear pickers nothing calls, kept as the exam window has them.
    void FetchAdapQues();
    bool chkanscor();
    void RemControls();
    void FetchNormQues();
    void FetchNormQues1(int qdd);

    // ---- the per-type procedures, one block per type ----
    // DT
    rt::ControlArray<rt::Label> lblqusDrag{this};
    rt::ControlArray<rt::Label> lblsetanswer{this};
    rt::ControlArray<rt::Label> lblselectans{this};
    rt::Ctl<rt::Label> lblnote1{this};
    rt::Ctl<rt::Label> lblnote2{this};
    void cleardrdropcontrol() { m_dragText.cleardrdropcontrol(); }

    // DT1
    rt::ControlArray<rt::Label> lbldragtype1qus{this};
    rt::Ctl<rt::PictureBox> PicDragType1{this};
    rt::ControlArray<rt::Label> lblsetans{this};
    rt::ControlArray<rt::Label> lblansoption{this};
    void clearDragtype1() { m_dragPicture.clearDragtype1(); }

    // F1 and F2
    rt::ControlArray<rt::Label> lblqusfill{this};
    rt::ControlArray<rt::TextBox> txtfillans{this};
    rt::ControlArray<rt::Label> lblfilltype2qus{this};
    rt::Ctl<rt::PictureBox> Picfilltype2{this};
    rt::ControlArray<rt::TextBox> txtfilltype2{this};
    void clearfilltype1() { m_fill1.clearfilltype1(); }
    void clearfilltype2() { m_fill2.clearfilltype2(); }
    void PopulateFillType2qus() { m_fill2.PopulateFillType2qus(); }

    // HS and TW
    rt::ControlArray<rt::Label> lblhsqus{this};
    rt::Ctl<rt::PictureBox> Pichstype{this};
    rt::Ctl<rt::PictureBox> Pichsicon{this};
    rt::ControlArray<rt::Label> lbltreequs{this};
    rt::Ctl<rt::TreeView> TvwQuestion{this};
    // Three small squares: a root, a node under it, and an item placed under a node.
    rt::ImageList ImageList1;
    rt::Ctl<rt::CommandButton> cmdtreeadd{this};
    rt::Ctl<rt::CommandButton> cmdtreeremove{this};
    rt::Ctl<rt::ListBox> lstanswer{this};
    void Cleartreelist() { m_tree.Cleartreelist(); }

    // TL and SML
    rt::ControlArray<rt::Label> lblscqu{this};
    rt::ControlArray<rt::Label> lblscqu1{this};
    rt::Ctl<rt::PictureBox> picscqus{this};
    rt::Ctl<rt::TextBox> txttestletqus{this};
    rt::ControlArray<rt::CommandButton> cmdscqus{this};
    rt::ControlArray<rt::Label> lbltestletsubqus{this};
    rt::ControlArray<rt::OptionButton> optansoptn{this};
    rt::ControlArray<rt::CheckBox> chkansoptn{this};
    rt::ControlArray<rt::Label> lbltestltans{this};
    rt::Ctl<rt::Label> lblsiminstr1{this};
    rt::ControlArray<rt::Label> lblsiminstr{this};
    rt::Ctl<rt::TextBox> txtsimletqus{this};
    rt::ControlArray<rt::CommandButton> cmdsimletqus{this};
    rt::ControlArray<rt::Label> lblsimletqus{this};
    rt::ControlArray<rt::OptionButton> optsimans{this};
    rt::ControlArray<rt::CheckBox> chksimans{this};
    rt::ControlArray<rt::Label> lblsimltans{this};
    void cleartestletctl() { m_testlet.cleartestletctl(); }
    void cleartestletoptcontrols() { m_testlet.cleartestletoptcontrols(); }
    void disbletestletctl() { m_testlet.disbletestletctl(); }
    void Setcmdtestletqusbackcolor(int intind, int noqus) { m_testlet.Setcmdtestletqusbackcolor(intind, noqus); }
    void clearsimletctl() { m_simlet.clearsimletctl(); }
    void clearsimletoptctl() { m_simlet.clearsimletoptctl(); }
    void disblesimletctl() { m_simlet.disblesimletctl(); }

    // ---- handlers, public for the tests that drive them ----
    void cmdEndExam_Click();
    void exit_Click();
    void cmdnext_Click() { ShowNextQues(); }
    void cmdPrev_Click() { ShowPrevQues(); }
    void cmdReview_Click();
    void cmdShowAns_Click();
    void cmdPauseTim_Click();
    void cmdExhibit_Click();
    void cmdFlash_Click();
    void cmdDND_Click();
    void cmdSimulator_Click();
    void Command1_Click() {}
    void lblsendfeedback_Click();
    void lblAnswers_Click(int index);
    void mnuCont_Click();
    void mnuDisc_Click() { mnuCont_Click(); }
    void mnuAbout_Click() { mnuCont_Click(); }
    void mnuIncFont_Click() { changeFont(+1); }
    void mnuDecFont_Click() { changeFont(-1); }
    void tmrExamTime_Timer();
    void vsbQuestion_Change();
    void vsbQuestion_Scroll() { vsbQuestion_Change(); }
    // The F1 panel's laid-out Tops, by line and by box, as its scroll handlers read them.
    const std::vector<int>& fillLineTops() const { return m_fill1.intFillLineTop; }
    const std::vector<int>& fillBoxTops() const { return m_fill1.intFillBoxTop; }

protected:
    void createControls() override;
    void Form_Initialize() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void SetReadOnlyMode();
    void ShowNextQues() { moveInList(true); }
    void ShowPrevQues() { moveInList(false); }
    void moveInList(bool forward);
    void ClearQuesControls(const QString& type);
    void SaveAnswer(const QString& type);
    void SaveSingleAns();
    void SaveMultAns();
    void SetAttempted();
    void ResetQuesView();
    void ResetScrollNNav();
    void panelBarsToTop();
    void SaveBookMark();
    void SetBookmarkedFlag();
    void LoadBookMarkState();
    void BookMark_Click();
    void chkBookMark_Click();
    void RemBookMark();
    void dispChoices(bool multiple, int qid);
    // The tail's scroll bars: each panel's bar shown when its content runs below the panel.
    void setPanelBars();
    void changeFont(int delta);
    void TimeOut();
    void showChoiceAns();
    void hideChoiceAns(bool multiple);

    // The countdown: never started here, so a first tick would find nothing left.
    int intHrs = 0, intMins = 0, intSecs = 0;
    bool blnSimOpen = false, blnDragOpen = false, blnExhibitOpen = false, blnReviewOpen = false,
         blnFlashOpen = false;
    int intPrevQuesInd = 0;
    // The laid-out Tops of the choice panel: [0] the template, [1] the question, then the options.
    std::vector<int> intQuesCtlTop{0};
    std::vector<int> intOptAnsId{0};
    // Held for the presenters' host; the window itself keeps its size in its controls' fonts.
    int intFontSize = 11;
    std::vector<int> intExplTops{0};
    bool m_markingByCode = false;
    bool m_ending = false;
    // The window has no explanation label; the presenters' host needs an array to refer to.
    rt::ControlArray<rt::Label> m_noExplanation{this};

    presenters::QuestionHost m_host{*this,      fraQuestion, vsbQuestion,    lblQuest,   optAnswer,
                                    chkAnswer,  lblAnswers,  m_noExplanation, cmdExhibit, cmdFlash,
                                    mnuIncFont, mnuDecFont,  strQuestType,   intQuestLbls, intAnsLbls,
                                    intFontSize, intQuesCtlTop, intExplTops, intOptAnsId};
    presenters::QuestionFrame m_frame{m_host};

    // ---- the presenters of the other types, one block per type ----
    // DT
    presenters::DragDropPresenter m_dragText{m_host, {FramDragTyp, VScdragdrop, Fraselectans, lblqusDrag, lblsetanswer,
                                                       lblselectans, lblnote1, lblnote2}};

    // DT1
    presenters::DragType1Presenter m_dragPicture{m_host, {FraDragType1qus, VscDragType1, FraDragType1Ans, lbldragtype1qus,
                                                          PicDragType1, lblsetans, lblansoption}};
    // The picture question's fill, with its failures reported; the replay's disabling and the
    // bar stay outside, so they run after a failure too.
    void DispDragType1();

    // F1 and F2
    // The text's layout leaves showing the panel and emptying its Tops to this window's display,
    // and its scroll bar to the display's end.
    class ReviewFillType1 : public presenters::FillType1Presenter {
    public:
        using FillType1Presenter::FillType1Presenter;
        void SetFillType1Scroll() override {}
        void rangeScrollBar() { FillType1Presenter::SetFillType1Scroll(); }

    protected:
        void beginFillType1Layout() override {}
    };
    presenters::FillType1Panel m_fill1Panel{FrafillType1, VScFillType1, lblqusfill, txtfillans};
    ReviewFillType1 m_fill1{m_host, m_fill1Panel};
    presenters::FillType2Panel m_fill2Panel{FraFillType2, VScFillType2, lblfilltype2qus, Picfilltype2, txtfilltype2};
    presenters::FillType2Presenter m_fill2{m_host, m_fill2Panel};

    // HS and TW
    // The restore and the tree's display leave the read-only state of the tree and both panels'
    // bars to this window's display.
    class ReviewHotspot : public presenters::HotspotPresenter {
    public:
        using HotspotPresenter::HotspotPresenter;

    protected:
        bool restoreRangesScrollBar() const override { return false; }
    };
    class ReviewTree : public presenters::TreePresenter {
    public:
        using TreePresenter::TreePresenter;

    protected:
        void finishDisplay() override {}
    };
    ReviewHotspot m_hotspot{m_host, m_frame, {FraHSType, lblhsqus, Pichstype, Pichsicon, VSchotspot}};
    ReviewTree m_tree{m_host, m_frame,
                      {FraTreeviewType, lbltreequs, TvwQuestion, ImageList1, cmdtreeadd, cmdtreeremove, lstanswer,
                       VSctreeview}};

    // TL and SML
    // A sub-question button ends a shown answer's state the way Next does.
    void endShownAnswer()
    {
        if (cmdShowAns->BackColor() == rt::vbWhite)
            cmdShowAns->setBackColor(rt::syscolor::ButtonFace);
    }
    presenters::TestletPresenter m_testlet{presenters::TestletPanel{
        frascnario, lblscqu, lblscqu1, picscqus, VScTestletQus, HScTestletQus, fratestletqus, txttestletqus, cmdscqus,
        lbltestletsubqus, optansoptn, chkansoptn, lbltestltans, VSctestletsubqus, [this] { endShownAnswer(); }}};
    presenters::SimletPresenter m_simlet{presenters::SimletPanel{
        framsiminst, lblsiminstr1, lblsiminstr, VScsiminst, Framsimactx, framsimletqus, txtsimletqus, cmdsimletqus,
        lblsimletqus, optsimans, chksimans, lblsimltans, VScsimletqus, [this] { endShownAnswer(); }}};

    // SIM: the router simulation
    // Show Ans of a router simulation: its window, in its show-answer mode.
    void ShowSimAns();

    // The display branch, the save, the clearing and Show Ans of each type other than S and M.
    presenters::PresenterTable m_presenters{"SIM", "D", "DT1", "DT", "F1", "F2", "HS", "TW", "TL", "SML"};
    presenters::PresenterTable m_saves{"DT", "DT1", "F1", "F2", "HS", "TW", "TL", "SML"};
    presenters::PresenterTable m_clears{"DT", "DT1", "F1", "F2", "HS", "TW", "TL", "SML"};
    presenters::PresenterTable m_showAns{"DT", "DT1", "F1", "F2", "HS", "TW", "TL", "SML", "D", "SIM"};
    presenters::PresenterTable m_hideAns{"DT", "DT1", "F1", "F2", "HS", "TW", "TL", "SML", "SIM"};
};

extern FrmExamreview frmExamreview;
