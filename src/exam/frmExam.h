#pragma once
// The exam window, where a test runs. Its load either starts a new test (the answer columns of the
// whole bank reset, the first question shown, the countdown set) or opens a graded test read-only
// (a saved result replayed, or the incorrect questions reviewed after grading). Every question is
// shown by DispQuestNOpts through the presenter of its type. Next and Previous store the answer
// and the bookmark of the question being left before the next question shows, and follow the
// review pass in force (bookmarked, unanswered or incorrect questions). Closing the window ends
// the exam and hands the test to the grade window. A countdown runs in the title band and in the
// child window open over the exam window; when it runs out the test ends by itself and is graded.
// Designed for a screen of 800 x 600 pixels and scaled to the screen each time it is loaded.
#include "presenters/ChoicePresenter.h"
#include "presenters/DragDropPresenter.h"
#include "presenters/DragType1Presenter.h"
#include "presenters/FillType1Presenter.h"
#include "presenters/FillType2Presenter.h"
#include "presenters/HotspotPresenter.h"
#include "presenters/PresenterTable.h"
#include "presenters/QuestionFrame.h"
#include "presenters/QuestionHost.h"
#include "presenters/SimletPresenter.h"
#include "presenters/TestletPresenter.h"
#include "presenters/TreePresenter.h"
#include "presenters/frmDrag.h"
#include "runtime/Form.h"

#include <QString>
#include <vector>

class FrmExam : public rt::Form {
public:
    FrmExam();

    // ---- banner and upper bar ----
    rt::Ctl<rt::PictureBox> picexam{this};
    rt::Ctl<rt::PictureBox> Picture1{this};
    rt::Ctl<rt::Frame> Frame2{this};
    rt::Ctl<rt::Label> lblQuestID{this};
    rt::Ctl<rt::Label> lblQId{this};
    rt::Ctl<rt::Label> lblsrno{this};
    rt::Ctl<rt::Label> lblslno{this};
    // Two boxes at one place: the Learn Mode bookmark (table BookMark) and the Exam Mode one
    // (table BookMarkExam); the load shows the one of the test's mode.
    rt::Ctl<rt::CheckBox> chkBookMark{this};
    rt::Ctl<rt::CheckBox> BookMark{this};
    rt::Ctl<rt::CommandButton> cmdReset{this};
    rt::Ctl<rt::CommandButton> cmdFlash{this};
    rt::Ctl<rt::CommandButton> cmdPauseTim{this};
    rt::Ctl<rt::Label> lblgreen{this};
    rt::Ctl<rt::Label> lblcorans{this};
    rt::Ctl<rt::Label> lblred{this};
    rt::Ctl<rt::Label> lblincorans{this};
    rt::Ctl<rt::Label> lblTime{this};
    rt::Ctl<rt::Timer> tmrExamTime{this};

    // ---- question area: single and multiple choice ----
    rt::Ctl<rt::Frame> fraQuestion{this};
    rt::Ctl<rt::ScrollBar> vsbQuestion{this};
    rt::ControlArray<rt::Label> lblQuest{this};
    rt::ControlArray<rt::OptionButton> optAnswer{this};
    rt::ControlArray<rt::CheckBox> chkAnswer{this};
    rt::ControlArray<rt::Label> lblAnswers{this};
    rt::ControlArray<rt::Label> lblexplninrev{this};
    rt::Ctl<rt::RichTextBox> revtooltip{this};

    // ---- question area: the panels of the other types, filled by their presenters ----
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

    // ---- the controls each presenter designs inside its panel, one block per type ----
    // DT: drag-and-drop into a text
    rt::ControlArray<rt::Label> lblqusDrag{this};
    rt::ControlArray<rt::Label> lblsetanswer{this};
    rt::ControlArray<rt::Label> lblselectans{this};
    rt::Ctl<rt::Label> lblnote1{this};
    rt::Ctl<rt::Label> lblnote2{this};

    // DT1: drag-and-drop onto a picture
    rt::ControlArray<rt::Label> lbldragtype1qus{this};
    rt::Ctl<rt::PictureBox> PicDragType1{this};
    rt::ControlArray<rt::Label> lblsetans{this};
    rt::ControlArray<rt::Label> lblansoption{this};

    // F1 and F2: fill-in blanks in a text and boxes on a picture
    rt::ControlArray<rt::Label> lblqusfill{this};
    rt::ControlArray<rt::TextBox> txtfillans{this};
    rt::ControlArray<rt::Label> lblfilltype2qus{this};
    rt::Ctl<rt::PictureBox> Picfilltype2{this};
    rt::ControlArray<rt::TextBox> txtfilltype2{this};

    // HS and TW: hotspot and tree
    rt::ControlArray<rt::Label> lblhsqus{this};
    rt::Ctl<rt::PictureBox> Pichstype{this};
    rt::Ctl<rt::PictureBox> Pichsicon{this};
    rt::ControlArray<rt::Label> lbltreequs{this};
    rt::Ctl<rt::TreeView> TvwQuestion{this};
    rt::ImageList ImageList1;
    rt::Ctl<rt::CommandButton> cmdtreeadd{this};
    rt::Ctl<rt::CommandButton> cmdtreeremove{this};
    rt::Ctl<rt::ListBox> lstanswer{this};

    // TL and SML: testlets and simlets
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
    rt::Ctl<rt::Label> lblExamName{this};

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

    // ---- members other windows read and write ----
    QString strQuestType = QStringLiteral("UA");
    int intAnsLbls = 0;
    int intQuestLbls = 0;
    int mintCurQuesInd = 0;
    bool mblnFromShAns = false;
    // The Answers.Index shown at each option control (element 0: none); the saves read it.
    std::vector<int> intOptAnsId{0};

    // ---- procedures other windows call ----
    void DispQuestNOpts(int intCurQId);
    // Start a pass over the bookmarked, unanswered or incorrect questions and show its first
    // question; the caller sets the pass's flag first.
    void rev_bookmarkques();
    void rev_unansques();
    void rev_incorrectques();
    // Stores the answer on screen through the save of its type (type: a type code).
    void SaveAnswer(const QString& type);
    void DeleteSimufile();
    void cmdEndExam_Click();
    // Show Ans: shows the correct answer of the question on screen, or takes a shown one away;
    // the button's back colour is the state (white while an answer is shown).
    void cmdShowAns_Click();
    // Reset: clears the candidate's answer to the question on screen after asking.
    void cmdReset_Click();

    // ---- the per-type procedures other windows call, one block per type ----
    // DT
    // Empties the text and option panels when the question on screen is of type "DT".
    void cleardrdropcontrol() { m_dragText.cleardrdropcontrol(); }

    // DT1
    // Hides the targets and options of the picture panel.
    void clearDragtype1() { m_dragPicture.clearDragtype1(); }

    // F1 and F2
    void clearfilltype1() { m_fill1.clearfilltype1(); }
    void clearfilltype2() { m_fill2.clearfilltype2(); }
    void PopulateFillType2qus() { m_fill2.PopulateFillType2qus(); }

    // HS and TW
    // Empties the tree and its list of items (the review list clears the panel with it).
    void Cleartreelist() { m_tree.Cleartreelist(); }

    // TL and SML
    void cleartestletctl() { m_testlet.cleartestletctl(); }
    void cleartestletoptcontrols() { m_testlet.cleartestletoptcontrols(); }
    void disbletestletctl() { m_testlet.disbletestletctl(); }
    void Setcmdtestletqusbackcolor(int intind, int noqus) { m_testlet.Setcmdtestletqusbackcolor(intind, noqus); }
    void clearsimletctl() { m_simlet.clearsimletctl(); }
    void clearsimletoptctl() { m_simlet.clearsimletoptctl(); }
    void disblesimletctl() { m_simlet.disblesimletctl(); }

    // D: the matching window
    // Opens the matching window to answer (modal); nothing shows its button during a test.
    void cmdDND_Click();
    // The matching window works on this window's Show Ans flag and button, whichever window
    // opens it.
    presenters::DragOpener& dragOpener() { return m_dragOpener; }

    // SIM: the router simulation
    // Simulator: the router simulation window, to answer the question on screen. The question
    // display hides the button, so only code reaches it.
    void cmdSimulator_Click();

    void exit_Click();

    // Stacks the bands from the top at the window's width, the other types' frames over the
    // question frame, and gives the window its designed height. Nothing in the window calls it.
    void ArrangeExamFrames();

    // The countdown's text: hours, minutes and seconds, two digits each (02:59:59).
    static QString timeText(int hours, int minutes, int seconds);

    // ---- the adaptive selection ----
    // A test that picks each next question by difficulty level ("B", "I", "E") from whether the
    // question on screen was answered right. Nothing starts one (gblnAdaptive stays false), so
    // every test runs through the list by Index; these work when called.
    // Grades the question on screen and shows the next one by level; a right answer adds the
    // weight of its level to gintAdapScore.
    void FetchAdapQues();
    // Whether the stored answer of the question on screen (gintQId, strQuestType) is right.
    // Reads only.
    bool chkanscor();
    // Unloads the question labels and the single- or multiple-choice controls loaded for the
    // question on screen; the design-time element 0 of each array stays.
    void RemControls();
    // The next question by Index, with the end-of-list message.
    void FetchNormQues();
    // One position on, showing the question qdd there.
    void FetchNormQues1(int qdd);
    // The number of incorrect, unanswered or bookmarked questions, kept as the size of a pass.
    int CountIncorrectQues();
    int CountUnansQues();
    int CountBookmarkQues();

protected:
    void createControls() override;
    void Form_Initialize() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

private:
    void ScaleExamForm();
    void StartNewTest();
    void ShowFirstQuestion();
    void ShowFirstAdapQues();
    void EmptyConsoleTranscript();
    // false: a limit of no time, the test does not start.
    bool StartCountdown();
    void SetReadOnlyMode();
    void ClearRevFlags();
    void HideQuesFrames();
    void ArrangeQuestNOpts();
    void LoadBookMarkState();
    void SaveBookMark();
    void SetBookmarkedFlag();
    void RemBookMark();
    void BookMark_Click();
    void chkBookMark_Click();
    void SaveSingleAns();
    void SaveMultAns();
    void SetIncorrectS();
    void SetIncorrectM();
    void SetAttempted();
    void ResetSAns();
    void ResetMAns();
    // The correct options of a choice question marked (also for codes that have no presenter
    // row of their own in the Show Ans table).
    void showChoiceAns();
    void hideChoiceAns(bool multiple);

    // ---- moving through the question list ----
    void cmdnext_Click() { ShowNextQues(); }
    void cmdPrev_Click() { ShowPrevQues(); }
    void ShowNextQues() { moveInList(true); }
    void ShowPrevQues() { moveInList(false); }
    // One move by Next (forward) or Previous, following the active review filter.
    void moveInList(bool forward);
    void panelBarsToTop();
    void ResetQuesView();
    void ResetScrollNNav();
    void ClearQuesControls(const QString& type);
    void clearChoiceControls(bool multiple);
    // Shows again the question at `index` of the list, when the list has one.
    void showQuestionAt(int index);
    // One filtered pass begins: counts its questions and shows the first of them.
    void startPass(const QString& countSql, const QString& listSql, const QString& emptyMessage, bool& flag,
                   bool clearScreen);
    void mnuIncFont_Click();
    void mnuDecFont_Click();
    void mnuCont_Click();
    void mnuDisc_Click();
    void mnuAbout_Click();

    // ---- the adaptive selection ----
    // The grade of the question on screen, with the weight of its level added when it is right.
    bool gradeAdapQues();
    // Shows again the question served after intAdapPos.
    void replayAdapQues();
    // Shows the first question of the first pool, in the order the level and the grade give,
    // that still has one; false when every pool is used up.
    bool pickAdapQues(const QString& level, bool right);
    // Marks the question at mintCurQuesInd as served, with the next serving number.
    void numberAdapQues();
    // The question on screen goes, whatever its type.
    void clearQuesOnScreen();

    // ---- the countdown ----
    void tmrExamTime_Timer();
    void cmdPauseTim_Click();
    // The time is up: the windows over this one close and the test goes to grading.
    void TimeOut();
    // A message box is waiting for the candidate: the time-out comes with the first tick after it.
    bool timeOutMustWait() const;

    // ---- the commands that open windows over this one ----
    void cmdExhibit_Click();
    void cmdFlash_Click();
    void cmdReview_Click();
    void Command1_Click();
    void lblsendfeedback_Click();
    // The review tooltip follows the pointer over the controls that have a say in it.
    void showReviewTip(bool shown);
    // A move over a bar or a frame hides the tooltip only over the container's own empty area;
    // a move over a control inside it belongs to that control.
    void containerMouseMove(rt::Control* container, double x, double y);

    // Remaining time of the countdown.
    int intHrs = 0, intMins = 0, intSecs = 0;
    // Child windows open over this one; the countdown reads them.
    bool blnSimOpen = false, blnDragOpen = false, blnExhibitOpen = false, blnReviewOpen = false,
         blnFlashOpen = false;
    int intPrevQuesInd = 0;
    // The active review pass: its number of questions and the position in it.
    int intRevCount = 0, intRevPos = 0;
    // The last window state that was not minimised ("0" normal, "2" maximised).
    QString strWinState;
    float sngXScale = 1, sngYScale = 1;
    int intFontSize = 11;
    std::vector<int> intQuesTops{0};
    std::vector<int> intExplTops{0};
    // Counts loads, so that a deferred step of one load never acts on the next.
    int m_loadGeneration = 0;
    // Set while this window's own code ticks or unticks a bookmark box: only the candidate's
    // change of a box writes to the bookmark tables.
    bool m_markingByCode = false;
    // The time ran out: the exam ends without asking, and no second time-out starts.
    bool m_timedOut = false;
    // "Do you want to end the exam" is on screen.
    bool m_askingToEnd = false;

    // The adaptive test. The serving numbers live with the window object: a load does not reset
    // them, so a second test of one run goes on numbering where the first stopped.
    QString strDiffLvl;       // level of the question on screen
    int intAdapOrder = 0;     // the last ExamQIdsOrder handed out
    int intAdapPos = 0;       // the ExamQIdsOrder of the question on screen
    int intAdapDone = 0;      // questions served by this load's test; every load starts at 0
    // The last question the unanswered pass reached with FetchNormQues that was answered already.
    int intLastAnsQId = 0;

    presenters::QuestionHost m_host{*this,      fraQuestion, vsbQuestion, lblQuest,     optAnswer,
                                    chkAnswer,  lblAnswers,  lblexplninrev, cmdExhibit, cmdFlash,
                                    mnuIncFont, mnuDecFont,  strQuestType, intQuestLbls, intAnsLbls,
                                    intFontSize, intQuesTops, intExplTops, intOptAnsId};
    presenters::QuestionFrame m_frame{m_host};
    presenters::ChoicePresenter m_choice{m_host, m_frame};

    // ---- the presenters of the other types, one block per type ----
    // DT
    presenters::DragDropPresenter m_dragText{m_host, {FramDragTyp, VScdragdrop, Fraselectans, lblqusDrag, lblsetanswer,
                                                       lblselectans, lblnote1, lblnote2}};

    // DT1
    presenters::DragType1Presenter m_dragPicture{m_host, {FraDragType1qus, VscDragType1, FraDragType1Ans, lbldragtype1qus,
                                                          PicDragType1, lblsetans, lblansoption}};

    // F1 and F2
    presenters::FillType1Panel m_fill1Panel{FrafillType1, VScFillType1, lblqusfill, txtfillans};
    presenters::FillType1Presenter m_fill1{m_host, m_fill1Panel};
    presenters::FillType2Panel m_fill2Panel{FraFillType2, VScFillType2, lblfilltype2qus, Picfilltype2, txtfilltype2};
    presenters::FillType2Presenter m_fill2{m_host, m_fill2Panel};

    // HS and TW
    presenters::HotspotPresenter m_hotspot{m_host, m_frame, {FraHSType, lblhsqus, Pichstype, Pichsicon, VSchotspot}};
    presenters::TreePresenter m_tree{m_host, m_frame,
                                    {FraTreeviewType, lbltreequs, TvwQuestion, ImageList1, cmdtreeadd, cmdtreeremove,
                                     lstanswer, VSctreeview}};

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

    // D: the matching window
    // The matching window reads and clears the Show Ans flag and turns Show Ans off through this.
    presenters::DragOpener m_dragOpener{mblnFromShAns, [this] { dragShowAnsOff(); }};
    void dragShowAnsOff();
    // Opens the matching window modally, marked open for the countdown while it is shown.
    void openDragWindow(bool toShowAnswer);

    // SIM: the router simulation
    // Show Ans of a router simulation: its window, in its show-answer mode.
    void ShowSimAns();

    // Compared in this order; types whose presenters are not there yet show their header only.
    presenters::PresenterTable m_presenters{"S", "M", "SIM", "DT1", "DT", "F1", "F2", "HS", "TW", "TL", "SML"};
    // The save and the clearing of each type. The matching ("D") and router-simulation ("SIM")
    // types are written by their own windows and load no controls here, so they have no row;
    // a row with nothing bound writes or clears nothing until its presenter binds it.
    presenters::PresenterTable m_saves{"S", "M", "DT", "DT1", "F1", "F2", "HS", "TW", "TL", "SML"};
    presenters::PresenterTable m_clears{"S", "M", "DT", "DT1", "F1", "F2", "HS", "TW", "TL", "SML"};
    // Show Ans of each type: showing the correct answer, and taking it away. A code with no row
    // shows the way a choice question does (its option texts only) and takes nothing away.
    presenters::PresenterTable m_showAns{"S", "M", "DT", "DT1", "F1", "F2", "HS", "TW", "TL", "SML", "D", "SIM"};
    presenters::PresenterTable m_hideAns{"S", "M", "DT", "DT1", "F1", "F2", "HS", "TW", "TL", "SML", "SIM"};
    // Reset of each type after the candidate said Yes; a code with no row changes nothing.
    presenters::PresenterTable m_resets{"S", "M", "DT", "DT1", "TL", "SML", "HS", "SIM", "F1", "F2", "TW"};

};

extern FrmExam frmExam;
