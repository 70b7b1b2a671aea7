#pragma once
// Simlets ("SML"): the fixed router-simulation instructions with the simlet's own task text above,
// the simulation panel with its Exhibit button beside the sub-questions, and below them up to
// four sub-questions reached by numbered buttons, each single or multiple choice, with their
// options in the table's own order. Choices and scores are stored per sub-question at every switch
// and when the candidate leaves the question. In both read-only modes the instructions, the
// simulation panel and the options are disabled (the bars still scroll) and nothing is stored.
#include "presenters/SubQuestionPresenter.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace presenters {

// The simlet's controls in the window that shows it.
struct SimletPanel {
    // The instructions: the heading "Simlet" and the text under it.
    rt::Ctl<rt::Frame>& framsiminst;
    rt::Ctl<rt::Label>& lblsiminstr1;
    rt::ControlArray<rt::Label>& lblsiminstr;
    rt::Ctl<rt::ScrollBar>& VScsiminst;
    // The simulation panel with its Exhibit button.
    rt::Ctl<rt::Frame>& Framsimactx;
    // The sub-questions.
    rt::Ctl<rt::Frame>& framsimletqus;
    rt::Ctl<rt::TextBox>& txtsimletqus;
    rt::ControlArray<rt::CommandButton>& cmdsimletqus;
    rt::ControlArray<rt::Label>& lblsimletqus;
    rt::ControlArray<rt::OptionButton>& optsimans;
    rt::ControlArray<rt::CheckBox>& chksimans;
    rt::ControlArray<rt::Label>& lblsimltans;
    rt::Ctl<rt::ScrollBar>& VScsimletqus;
    // Sets the window's Show Ans button back to its face colour when it is white.
    std::function<void()> endShownAnswer;
};

// The simlet on screen; it stays until the next simlet replaces it.
struct SimletState {
    rt::Recordset rsSimSubQus;  // its sub-question rows, open while it is shown
    int intSimNoQus = 0;        // noofqus
    int intSimSubQid = 0;       // the sub-question on screen
    QString strSimSubQName;
    QString strSimSubQType;     // "S" or "M"
    QString strSimQName;        // the simlet's own task text
    int intSimInstTop = 0;      // Top of the heading when the instructions were filled
    int intSimSubQusTop = 0;    // Top of the sub-question text when it was placed
};

class SimletPresenter : public SimletState, public SubQuestionPresenter {
public:
    explicit SimletPresenter(SimletPanel panel);

    // Designs the controls inside the instruction and sub-question frames and wires their events.
    void designControls(rt::Form& form);
    // The same in two parts: the bars' events and the instruction frame's designed width, then
    // the controls inside.
    void designPanel();
    void designInside(rt::Form& form);

    // The display of an "SML" question (gintQId).
    void DispSimlet();
    void PopulateSimletInst();
    void PopulateSimletSubQus();
    void DispSimletAns(int subQid, const QString& type);

    void cmdsimletqus_Click(int index);
    void SaveSimletAns();
    void Setcmdsimletqusbackcolor(int intind, int noqus);

    void ShowSimletAns();
    void ResetSMLAns();
    void clearsimletoptctl();
    void clearsimletctl();
    // A graded test on screen: the instructions, the simulation panel and the options disabled.
    virtual void disblesimletctl();

    // Both panels laid out from their tops for their size now, and the bars ranged for
    // it: the heading and the instructions as wide as the panel allows, the sub-question and its
    // options. The choice stays.
    void layOut();
    // The names of the controls layOut places.
    static QStringList placedByPresenter();
    // The instructions, whose bar reaches their end, and the simulation panel.
    const QuestionPanel& instructionPanel() const { return m_instructions; }
    const QuestionPanel& simulationPanel() const { return m_simulation; }
    void VScsiminst_Change();
    void VScsiminst_Scroll() { VScsiminst_Change(); }
    void VScsimletqus_Change() { lowerBarChange(); }
    void VScsimletqus_Scroll() { VScsimletqus_Change(); }

protected:
    // The instruction bar for the text now laid out.
    virtual void setInstructionRange();
    void disableForReview() override { disblesimletctl(); }
    int subQuestionCount() const override { return intSimNoQus; }

    SimletPanel p;

private:
    // The instruction frame's designed width, which its text's designed width follows.
    double m_instructionWidth = 0;
    // The instructions' Top with the bar at the top (whole twips).
    int m_instructionTop = 0;
    void placeInstructions();
    QuestionPanel m_instructions{p.framsiminst, p.VScsiminst, BarShows::AlwaysToContentEnd,
                                 [this](const QuestionPanel::Visit& at) {
                                     at(p.lblsiminstr1.operator->(), intSimInstTop);
                                     at(p.lblsiminstr(0), m_instructionTop);
                                 }};
    QuestionPanel m_simulation{p.Framsimactx};
};

}  // namespace presenters
