#pragma once
// The review copy of the exam window: a second exam window, of fixed size, that sets itself up
// read-only when it is loaded and shows no question until its caller puts one in
// (mintCurQuesInd, then DispQuestNOpts). It shows a question in one display procedure of its
// own, with the candidate's stored answer selected and nothing marked or coloured, moves through
// the test with its own Next, Previous and review passes, stores the answer on screen when it
// moves, and ends the program however it is closed (its Close first hands the test to the grade
// window). No other window opens it. What it shares with the exam window is in ExamCore.
#include "exam/ExamCore.h"
#include "presenters/ChoicePresenter.h"

#include <QString>
#include <vector>

class FrmExamreview : public exam::ExamCore {
public:
    FrmExamreview();

    // ---- public procedures ----
    void DispQuestNOpts(int intCurQId) override;
    // The three passes; the caller sets the pass's flag first (gblnRevAfterGrade for the
    // incorrect one, which is called only while no question is on screen).
    void rev_bookmarkques();
    void rev_unansques();
    void rev_incorrectques();

    // ---- the per-type procedures of this window's own presenters ----
    void clearfilltype1() { m_fill1.clearfilltype1(); }
    void Cleartreelist() { m_tree.Cleartreelist(); }

    // ---- handlers, public for the tests that drive them ----
    void cmdEndExam_Click() override;
    void exit_Click() override;
    void cmdDND_Click() override;
    void lblAnswers_Click(int index);
    void mnuCont_Click() override;
    void mnuDisc_Click() override { mnuCont_Click(); }
    void mnuAbout_Click() override { mnuCont_Click(); }
    void mnuIncFont_Click() override { changeFont(+1); }
    void mnuDecFont_Click() override { changeFont(-1); }
    // The F1 panel's laid-out Tops, by line and by box, as its scroll handlers read them.
    const std::vector<int>& fillLineTops() const { return m_fill1.intFillLineTop; }
    const std::vector<int>& fillBoxTops() const { return m_fill1.intFillBoxTop; }

protected:
    void createControls() override;
    void Form_Initialize() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    void ClearQuesControls(const QString& type) override;
    bool storesOnMove() const override;
    // Unlike the exam window's, it leaves Next and Previous as they are.
    void ResetScrollNNav() override;
    void endAfterTimeOut() override;

private:
    void SetReadOnlyMode();
    void dispChoices(bool multiple, int qid);
    // The tail's scroll bars: each panel's bar shown when its content runs below the panel.
    void setPanelBars();
    void changeFont(int delta);

    // The laid-out Tops of the choice panel: [0] the template, [1] the question, then the options.
    std::vector<int>& intQuesCtlTop = intQuesTops;
    bool m_ending = false;

    // ---- the presenters of this window's own, one block per type ----
    // S and M
    // The column stands as the exam window's does, its options at the question text's left and
    // nearer under it, each as wide as its template, with no explanation at its end.
    class ReviewChoice : public presenters::ChoicePresenter {
    public:
        using ChoicePresenter::ChoicePresenter;
        // The question text of every type stands in the column.
        using ChoicePresenter::layOutColumn;

    protected:
        double optionLeft(const rt::Label& question) const override { return question.Left(); }
        double firstOptionGap() const override { return 100; }
        double optionWidth(bool multiple) const override
        {
            return multiple ? h.chkAnswer(0)->Width() : h.optAnswer(0)->Width();
        }
        bool showsExplanation() const override { return false; }
    };
    ReviewChoice m_choice{m_host, m_frame};

    // DT1
    // The picture question's fill, with its failures reported; the read-only disabling and the
    // bar stay outside, so they run after a failure too.
    void DispDragType1();

    // F1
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
    ReviewFillType1 m_fill1{m_host, m_fill1Panel};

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
    ReviewHotspot m_hotspot{m_host, m_frame, hotspotPanel()};
    ReviewTree m_tree{m_host, m_frame, treePanel()};
};

extern FrmExamreview frmExamreview;
