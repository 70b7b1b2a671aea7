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
// What it shares with its review copy is in ExamCore.
#include "exam/ExamCore.h"
#include "exam/ExamResize.h"
#include "presenters/ChoicePresenter.h"
#include "exam/frmDrag.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

class FrmExam : public exam::ExamCore {
public:
    FrmExam();

    // ---- banner and upper bar ----
    rt::Ctl<rt::PictureBox> Picture1{this};
    rt::Ctl<rt::CommandButton> cmdReset{this};
    rt::Ctl<rt::Label> lblgreen{this};
    rt::Ctl<rt::Label> lblcorans{this};
    rt::Ctl<rt::Label> lblred{this};
    rt::Ctl<rt::Label> lblincorans{this};

    // ---- question area ----
    rt::Ctl<rt::RichTextBox> revtooltip{this};

    // ---- lower bar ----
    rt::Ctl<rt::Label> lblExamName{this};

    // ---- procedures other windows call ----
    void DispQuestNOpts(int intCurQId) override;
    // Start a pass over the bookmarked, unanswered or incorrect questions and show its first
    // question; the caller sets the pass's flag first.
    void rev_bookmarkques();
    void rev_unansques();
    void rev_incorrectques();
    void SaveAnswer(const QString& type) { ExamCore::SaveAnswer(type); }
    void cmdEndExam_Click() override;
    // Reset: clears the candidate's answer to the question on screen after asking.
    void cmdReset_Click();

    // ---- the per-type procedures other windows call ----
    // F1
    void clearfilltype1() { m_fill1.clearfilltype1(); }

    // HS and TW
    // Empties the tree and its list of items (the review list clears the panel with it).
    void Cleartreelist() { m_tree.Cleartreelist(); }

    // D: the matching window
    // Opens the matching window to answer (modal); the display offers it for a "D" question.
    void cmdDND_Click() override;
    // The matching window works on this window's Show Ans flag and button, whichever window
    // opens it.
    presenters::DragOpener& dragOpener() { return m_dragOpener; }

    void exit_Click() override;

    // The number of incorrect, unanswered or bookmarked questions, kept as the size of a pass.
    int CountIncorrectQues();
    int CountUnansQues();
    int CountBookmarkQues();

    // Every type's controls designed at the load, as the review copy designs them, instead of
    // when the window first uses them; tests compare the two.
    void setPanelsDesignedAtLoad(bool atLoad) { m_panelsAtLoad = atLoad; }

protected:
    void createControls() override;
    void Form_Initialize() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

    void ClearQuesControls(const QString& type) override;
    bool storesOnMove() const override;
    void nothingKeptOnMove() override { showQuestionAt(intPrevQuesInd); }
    void ResetScrollNNav() override;
    bool timeOutMustWait() const override;
    void closeUntimedWindows() override;
    void endAfterTimeOut() override { rt::Unload(*this); }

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
    void SaveSingleAns();
    void SaveMultAns();
    void SetIncorrectS();
    void SetIncorrectM();

    // Shows again the question at `index` of the list, when the list has one.
    void showQuestionAt(int index);
    // One filtered pass begins: counts its questions and shows the first of them.
    void startPass(const QString& countSql, const QString& listSql, const QString& emptyMessage, bool& flag,
                   bool clearScreen);
    void mnuIncFont_Click() override;
    void mnuDecFont_Click() override;
    void mnuCont_Click() override;
    void mnuDisc_Click() override;
    void mnuAbout_Click() override;

    // The review tooltip follows the pointer over the controls that have a say in it.
    void showReviewTip(bool shown);
    // A move over a bar or a frame hides the tooltip only over the container's own empty area;
    // a move over a control inside it belongs to that control.
    void containerMouseMove(rt::Control* container, double x, double y);

    // Each type's panel and the controls inside it are designed the first time the window uses
    // one of them: a test of choice questions never builds the others. They come out as if
    // designed at the load: scaled as the load scaled the rest, laid out as the window is now,
    // stacked and in the tab order where the design puts them.
    struct LatePanel {
        rt::LateDesign group;
        // The frames with their bars, then what the presenter designs inside them.
        std::function<void()> designFrames;
        std::function<void()> designInside;
        // Once designed: the frames, and the first control Tab stops at among the frames' and
        // among the inner controls.
        std::vector<QPointer<QWidget>> frames;
        QPointer<QWidget> firstFrameStop;
        QPointer<QWidget> firstInsideStop;
    };
    std::vector<std::unique_ptr<LatePanel>> m_latePanels;
    // Every group of controls the window designs when it first uses one of them.
    void declareLateDesigns();
    void lateGroup(std::function<void()> designFrames, std::function<void()> designInside,
                   std::initializer_list<rt::ControlSlot*> controls);
    rt::Frame* designTypePanel(rt::Ctl<rt::Frame>& slot, const char* name, double left, double top, double width,
                               double height);
    rt::ScrollBar* designPanelBar(rt::Ctl<rt::ScrollBar>& slot, const char* name, rt::Frame* in, double left,
                                  double top, double width, double height, bool vertical = true);
    void designLatePanel(std::size_t rank);
    // The tab order has the frames' stops of every panel, then the inner controls' stops of
    // every panel: segment k < n is panel k's frames, n + k its inner controls.
    QPointer<QWidget>& firstStopOf(std::size_t segment);
    void placeStops(const std::vector<QWidget*>& stops, std::size_t segment);
    void placeStopsBefore(const std::vector<QWidget*>& stops, QWidget* next);
    // The first Tab stop of the segments from this one on, or the first stop after the panels.
    QWidget* firstStopFrom(std::size_t segment);
    // Controls designed after the load (those from `before` on) get the load's scaling and join
    // the resize layout as if they had stood there from the load. False before the load has
    // scaled the window: its own scaling then takes them.
    bool fitLateControls(std::size_t before);
    // The review tooltip, designed when first shown.
    rt::LateDesign m_lateTip{[this] { designLateTip(); }};
    void designReviewTip();
    void designLateTip();
    // The legend of a graded test's colours, which only a graded test shows, and the lower bar's
    // buttons that open the matching and the simulation windows, which only those types offer:
    // designed when first used.
    rt::LateDesign m_lateLegend{[this] { designLateControls([this] { designLegend(); }, nullptr); }};
    rt::LateDesign m_lateAnswerButtons{
        [this] { designLateControls([this] { designAnswerButtons(); }, cmdPrev.designed()); }};
    void designLegend();
    void designAnswerButtons();
    // A question display has hidden the answer windows' buttons since the load.
    bool m_answerButtonsHidden = false;
    // Controls designed after the load as if designed there: scaled and laid out as the load left
    // the rest, stacked under `next` (the control the design puts after them in their container;
    // none: they come last) and in the tab order before it.
    void designLateControls(const std::function<void()>& design, rt::Control* next);
    bool m_panelsAtLoad = false;
    // What the design puts after the panels: the first control Tab stops at, and the first
    // frame of the question area.
    QPointer<QWidget> m_afterPanels;
    QPointer<QWidget> m_afterPanelsFrame;

    // "Do you want to end the exam" is on screen.
    bool m_askingToEnd = false;

    // The window at any size: the layout, its least size and the state it remembers.
    exam::ExamResize m_resize{*this,
                              {[this] { panelBarsToTop(); }, [this] { layOutQuestion(); },
                               [this] {
                                   lblQId->setAutoSize(true);
                                   lblslno->setAutoSize(true);
                               },
                               [this](const rt::Control& c) { return placedByPresenter(c); }}};

    presenters::ChoicePresenter m_choice{m_host, m_frame};

    // ---- the presenters of this window's own, one block per type ----
    // F1
    presenters::FillType1Presenter m_fill1{m_host, m_fill1Panel};

    // HS and TW
    presenters::HotspotPresenter m_hotspot{m_host, m_frame, hotspotPanel()};
    presenters::TreePresenter m_tree{m_host, m_frame, treePanel()};

    // D: the matching window
    // The matching window reads and clears the Show Ans flag and turns Show Ans off through this.
    presenters::DragOpener m_dragOpener{mblnFromShAns, [this] { dragShowAnsOff(); }};
    void dragShowAnsOff();
    // Opens the matching window modally, marked open for the countdown while it is shown.
    void openDragWindow(bool toShowAnswer);
};

extern FrmExam frmExam;
