#pragma once
// What the exam window and its review copy share: the controls both windows design (each with
// its own design values), the presenters both bind the same way, and the procedures that work
// alike in both: Show Ans of a choice question and its take-away, the countdown and its
// time-out, the menu bar, the frame stacking, the commands that open a child window, the
// bookmarks, moving through the list, and the adaptive and linear pickers. Each window's own
// file holds what differs: its design, its display procedure, its saves and its life cycle.
#include "presenters/DragDropPresenter.h"
#include "presenters/DragType1Presenter.h"
#include "presenters/FillType1Presenter.h"
#include "presenters/FillType2Presenter.h"
#include "presenters/HotspotPresenter.h"
#include "presenters/PresenterRegistry.h"
#include "presenters/QuestionFrame.h"
#include "presenters/QuestionHost.h"
#include "presenters/QuestionTypes.h"
#include "presenters/SimletPresenter.h"
#include "presenters/TestletPresenter.h"
#include "presenters/TreePresenter.h"
#include "runtime/Form.h"

#include <QString>
#include <exception>
#include <map>
#include <vector>

namespace exam {

// The face of every text of both windows, and the size of the question area's templates.
inline const QString& kFace = rt::faces::BookAntiqua;
constexpr double kPoints = 11.25;

// A child window is marked open for the countdown while the handler that shows it modally waits;
// the mark goes when the handler resumes, also when the window's load or show failed.
class OpenMark {
public:
    explicit OpenMark(bool& flag) : m_flag(flag) { m_flag = true; }
    ~OpenMark() { m_flag = false; }
    OpenMark(const OpenMark&) = delete;
    OpenMark& operator=(const OpenMark&) = delete;

private:
    bool& m_flag;
};

// Every element loaded at run time goes; element 0 is the design-time template and stays. A
// question whose controls were removed already (or never loaded) simply has none left.
template <class T>
void unloadRunTimeElements(rt::ControlArray<T>& arr)
{
    for (int i : arr.indexes())
        if (i >= 1)
            arr.Unload(i);
}

// The first field of the first row, 0 when there is none.
int countOf(const QString& sql, const rt::Params& params);

class ExamCore : public rt::Form {
public:
    explicit ExamCore(const QString& name);

    // ---- banner and upper bar ----
    rt::Ctl<rt::PictureBox> picexam{this};
    rt::Ctl<rt::Frame> Frame2{this};
    rt::Ctl<rt::Label> lblQuestID{this};
    rt::Ctl<rt::Label> lblQId{this};
    rt::Ctl<rt::Label> lblsrno{this};
    rt::Ctl<rt::Label> lblslno{this};
    // Two boxes at one place: the Learn Mode bookmark (table BookMark) and the Exam Mode one
    // (table BookMarkExam); the load shows the one of the test's mode.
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
    // The explanation under the options; only the exam window designs it.
    rt::ControlArray<rt::Label> lblexplninrev{this};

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
    // Three small squares: a root, a node under it, and an item placed under a node.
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
    QString strQuestType = qtype::kNone;
    int intAnsLbls = 0;
    int intQuestLbls = 0;
    int mintCurQuesInd = 0;
    bool mblnFromShAns = false;
    // The Answers.Index shown at each option control (element 0: none); the saves read it.
    std::vector<int> intOptAnsId{0};

    // ---- procedures other windows call ----
    // Shows the question intCurQId: each window's own display procedure.
    virtual void DispQuestNOpts(int intCurQId) = 0;
    // The router-simulation result files the database names, and those of the name form that no
    // row names, are removed and the names cleared (NewTestReset::removeResultFiles). A named
    // file that cannot go (a link, at its name or as the Simures folder, anything but a plain
    // file, or one the system keeps) is left as it is; the text naming what was left comes back,
    // empty when nothing was, for the caller to show once the test's reset is stored.
    [[nodiscard]] QString DeleteSimufile();
    // Show Ans: shows the correct answer of the question on screen, or takes a shown one away;
    // the button's back colour is the state (white while an answer is shown).
    void cmdShowAns_Click();
    // Stacks the bands from the top at the window's width, the other types' frames over the
    // question frame, and gives the window its designed height.
    void ArrangeExamFrames();
    // The controls a question's layout places from the question and the size it is shown at,
    // as the presenters name them: the texts, options, boxes, targets and pictures inside the
    // question panels, not the panels themselves and their bars.
    bool placedByPresenter(const rt::Control& c) const;
    // The question on screen laid out by its presenter for the size its panels have now, from
    // their tops.
    void layOutQuestion() { m_registry.layOut(strQuestType); }
    // The countdown's text: hours, minutes and seconds, two digits each (02:59:59).
    static QString timeText(int hours, int minutes, int seconds);

    // ---- the per-type procedures other windows call, one block per type ----
    // DT
    // Empties the text and option panels when the question on screen is of type "DT".
    void cleardrdropcontrol() { m_dragText.cleardrdropcontrol(); }

    // DT1
    // Hides the targets and options of the picture panel.
    void clearDragtype1() { m_dragPicture.clearDragtype1(); }

    // F2
    void clearfilltype2() { m_fill2.clearfilltype2(); }
    void PopulateFillType2qus() { m_fill2.PopulateFillType2qus(); }

    // TL and SML
    void cleartestletctl() { m_testlet.cleartestletctl(); }
    void cleartestletoptcontrols() { m_testlet.cleartestletoptcontrols(); }
    void disbletestletctl() { m_testlet.disbletestletctl(); }
    void Setcmdtestletqusbackcolor(int intind, int noqus) { m_testlet.Setcmdtestletqusbackcolor(intind, noqus); }
    void clearsimletctl() { m_simlet.clearsimletctl(); }
    void clearsimletoptctl() { m_simlet.clearsimletoptctl(); }
    void disblesimletctl() { m_simlet.disblesimletctl(); }

    // ---- the menu bar's handlers, each window's own ----
    virtual void exit_Click() = 0;
    virtual void mnuIncFont_Click() = 0;
    virtual void mnuDecFont_Click() = 0;
    virtual void mnuCont_Click() = 0;
    virtual void mnuDisc_Click() = 0;
    virtual void mnuAbout_Click() = 0;

    // ---- handlers both windows have alike ----
    void cmdPauseTim_Click();
    void cmdExhibit_Click();
    void cmdFlash_Click();
    // Simulator: the router simulation window, to answer the question on screen.
    void cmdSimulator_Click();
    void lblsendfeedback_Click();
    // The simlet's own Exhibit: the question's exhibit, as the lower bar's Exhibit opens it.
    void Command1_Click();
    void tmrExamTime_Timer();
    // The answer and the bookmark on screen are stored before the list reads them, so the list
    // shows this question as it stands; any review pass ends here.
    void cmdReview_Click();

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

    // The matching window's button and End Exam (Close), each window's own.
    virtual void cmdDND_Click() = 0;
    virtual void cmdEndExam_Click() = 0;

protected:
    // The menu bar, item for item the same in both windows.
    void designMenuBar();
    // Where a window designs one control of its bars, in twips.
    struct Place {
        double left, top, width, height;
    };
    // The captions of the question's id and position, with what both windows give them.
    void designQuestionCaptions(rt::Control* bar, Place questId, Place qid, Place srno, Place slno);
    // The two bookmark boxes, one over the other, and what ticking them does.
    void designBookmarks(rt::Control* bar, Place at, const QString& caption);
    // A command of the bars with the caption and the handler it has in both windows.
    rt::CommandButton* designCommand(rt::Ctl<rt::CommandButton>& slot, const char* name, rt::Control* in, Place at);
    // The answer steps of the eight types beyond single and multiple choice and the displays both
    // windows run alike, with the window's own presenters of the three types whose display it
    // changes; and the question area's panels as all the presenters describe them.
    void bindAnswerRows(presenters::FillType1Presenter& fill1, presenters::HotspotPresenter& hotspot,
                        presenters::TreePresenter& tree);

    // Each window's clearing of the question on screen before the next shows.
    virtual void ClearQuesControls(const QString& type) = 0;
    // Whether Next and Previous store the answer of the question being left.
    virtual bool storesOnMove() const = 0;
    // A move found no question the pass still keeps on the side it came from.
    virtual void nothingKeptOnMove() {}
    // Each window's own stepping back of the scroll bars and of Show Ans before the review list.
    virtual void ResetScrollNNav() = 0;
    // A message box is waiting for the candidate: the time-out comes with the first tick after it.
    virtual bool timeOutMustWait() const { return false; }
    // The windows over this one that carry no time close at the time-out.
    virtual void closeUntimedWindows() {}
    // The test goes to grading once the time-out closed what was open over the window.
    virtual void endAfterTimeOut() = 0;

    // Stores the answer on screen through the save of its type (type: a type code).
    void SaveAnswer(const QString& type);
    // The choice on screen stored, and the question's attempt with it. True when it is to be
    // judged: it was written, or it has not been judged as it stands during this load.
    bool storeChoiceAns(bool multiple);
    // The answer ids of the choice options ticked on screen, in the order of the controls.
    std::vector<int> chosenOnScreen(bool multiple);
    // The choice on screen is the answer this load judged for the question, and so the one stored.
    bool judgedAsItStands(const std::vector<int>& chosen) const;
    // Leaving the question on screen would store nothing: no bookmark box ticked, no bookmark row
    // for the flag, and an answer stored as it stands (or none stored by the move).
    bool leftAsStored();
    // A new load: nothing stored or counted during the last one is known any more.
    void forgetAnswersAndMarks();
    // Held over a unit of writes: what the window knows of the rows stored (judged answers,
    // bookmark rows) goes when the unit fails to reach the file, as its rows do.
    class KnownIfStored {
    public:
        explicit KnownIfStored(ExamCore& window) : m_window(window), m_failures(std::uncaught_exceptions()) {}
        ~KnownIfStored()
        {
            if (std::uncaught_exceptions() > m_failures)
                m_window.forgetAnswersAndMarks();
        }
        KnownIfStored(const KnownIfStored&) = delete;
        KnownIfStored& operator=(const KnownIfStored&) = delete;

    private:
        ExamCore& m_window;
        int m_failures;
    };
    void SetAttempted();
    void showChoiceAns();
    void hideChoiceAns(bool multiple);
    void ResetSAns();
    void ResetMAns();
    void clearChoiceControls(bool multiple);
    // Every question panel's bar back to the top.
    void panelBarsToTop();
    // The question area a display starts from: the other types' panels hidden, with the bars
    // they offer only when needed.
    void hideTypePanels();
    void ResetQuesView();
    // One move by Next (forward) or Previous, following the active review filter.
    void moveInList(bool forward);
    void cmdnext_Click() { ShowNextQues(); }
    void cmdPrev_Click() { ShowPrevQues(); }
    void ShowNextQues() { moveInList(true); }
    void ShowPrevQues() { moveInList(false); }

    // ---- bookmarks ----
    // The rows the bookmark table of Exam Mode (exam) or of Learn Mode holds for the question on
    // screen, as last counted or written by this window, which is the one writer of both while a
    // test is on: -1 when not known.
    int& knownMarks(bool exam);
    void LoadBookMarkState();
    // The same with the question's rows in BookMarkExam and BookMark counted already.
    void LoadBookMarkState(int exam, int learn);
    // The end of a display: the boxes from the rows read with the question's header when it was
    // found (nothing of a display writes them), else counted now.
    void showMarksReadWithHeader(bool found);
    void SaveBookMark();
    void SetBookmarkedFlag();
    void RemBookMark();
    void BookMark_Click();
    void chkBookMark_Click();

    // The lower bar's button that opens the window a question of type "D" or "SIM" is answered
    // in, shown and pressable in every mode.
    void offerAnswerWindow(rt::Ctl<rt::CommandButton>& button);

    // ---- the countdown ----
    // The time is up: the windows over this one close and the test goes to grading.
    void TimeOut();
    // Show Ans of a router simulation: its window, in its show-answer mode.
    void ShowSimAns();
    // The router simulation window, modal, in its show-answer or answering mode; what it stored
    // counts as the question's answer when it closes over the same test.
    void openSimWindow(bool toShowAnswer);
    // The router simulation on screen counts as attempted once its window has stored a typed
    // command: a command marked typed, or a line in the question's result file.
    void SetSimAttempted();
    // After a modal window over this one closed: whether this window still runs the test that
    // opened it (neither ended nor timed out meanwhile).
    bool sameTestAfter(int generation) const { return isLoaded() && m_loadGeneration == generation && !m_timedOut; }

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
    // Shows the question of a QuestIds row (QId, Index, DiffLvl) in place of the one on screen.
    void showAdapRow(rt::Recordset& rs);
    // The question on screen goes, whatever its type.
    void clearQuesOnScreen();

    // Remaining time of the countdown.
    int intHrs = 0, intMins = 0, intSecs = 0;
    // Child windows open over this one; the countdown reads them.
    bool blnSimOpen = false, blnDragOpen = false, blnExhibitOpen = false, blnReviewOpen = false,
         blnFlashOpen = false;
    int intPrevQuesInd = 0;
    // The active review pass: its number of questions and the position in it.
    int intRevCount = 0, intRevPos = 0;
    int intFontSize = 11;
    // The laid-out Tops of the choice panel: [0] the template, [1] the question, then the options.
    std::vector<int> intQuesTops{0};
    std::vector<int> intExplTops{0};
    // Counts loads, so that a deferred step of one load never acts on the next.
    int m_loadGeneration = 0;
    // Set while this window's own code ticks or unticks a bookmark box: only the candidate's
    // change of a box writes to the bookmark tables.
    bool m_markingByCode = false;
    // The review copy's boxes store every change of their value, made by code or not: its
    // bookmark pass stores the mark it ticks for the question still on screen.
    bool m_everyBookmarkChangeStores = false;
    struct MarkRows {
        int qid = 0;
        int exam = -1, learn = -1;
    };
    MarkRows m_markRows;
    // The choice answers judged during this load, by question, as they stood when judged, which
    // is as they are stored: one left again as it stands is neither read nor judged again.
    std::map<int, std::vector<int>> m_judged;
    // The time ran out: no second time-out starts.
    bool m_timedOut = false;
    // Set while Next or Previous clears the question being left and shows the next one: the
    // clear may hand the choice column on to the display (QuestionFrame::keepColumn).
    bool m_columnHandOver = false;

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

    // ---- the presenters both windows bind alike, one block per type ----
    // DT
    presenters::DragDropPresenter m_dragText{m_host, {FramDragTyp, VScdragdrop, Fraselectans, lblqusDrag, lblsetanswer,
                                                       lblselectans, lblnote1, lblnote2}};

    // DT1
    presenters::DragType1Presenter m_dragPicture{m_host, {FraDragType1qus, VscDragType1, FraDragType1Ans, lbldragtype1qus,
                                                          PicDragType1, lblsetans, lblansoption}};

    // F1 and F2: each window binds the presenter of F1 to its panel itself.
    presenters::FillType1Panel m_fill1Panel{FrafillType1, VScFillType1, lblqusfill, txtfillans};
    presenters::FillType2Panel m_fill2Panel{FraFillType2, VScFillType2, lblfilltype2qus, Picfilltype2, txtfilltype2};
    presenters::FillType2Presenter m_fill2{m_host, m_fill2Panel};

    // HS and TW: each window has its own presenters on these panels.
    presenters::HotspotPanel hotspotPanel() { return {FraHSType, lblhsqus, Pichstype, Pichsicon, VSchotspot}; }
    presenters::TreePanel treePanel()
    {
        return {FraTreeviewType, lbltreequs, TvwQuestion, ImageList1, cmdtreeadd, cmdtreeremove, lstanswer, VSctreeview};
    }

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

    // The question area's panels as their presenters describe them: the choice panel, then the
    // other types' panels in the order of the design.
    std::vector<const presenters::QuestionPanel*> m_panels;

    // The presenter of each question type, registered once under its type code: the windows bind
    // its steps, the choice types' Show Ans and take-away here, the other types' answer steps
    // through bindAnswerRows, and the display and reset in each window.
    presenters::PresenterRegistry m_registry{qtype::kSingle,   qtype::kMultiple, qtype::kRouterSim, qtype::kDragPicture,
                                             qtype::kDragText, qtype::kFillText, qtype::kFillPicture, qtype::kHotspot,
                                             qtype::kTree,     qtype::kTestlet,  qtype::kSimlet,    qtype::kMatching};
};

}  // namespace exam
