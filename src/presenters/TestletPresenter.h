#pragma once
// Testlets ("TL"): a scenario with an optional picture above, and below it up to four
// sub-questions reached by numbered buttons, each single or multiple choice. The upper panel
// scrolls down and, for a picture wider than the panel, sideways; the lower panel scrolls the
// sub-question on screen. Choices and scores are stored per sub-question at every switch and when
// the candidate leaves the question; in the read-only modes the scenario and the options are
// disabled and nothing is stored, while the buttons still switch sub-questions.
#include "presenters/SubQuestionPresenter.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace presenters {

// The testlet's controls in the window that shows it.
struct TestletPanel {
    // The scenario: the introduction, the scenario text and the picture under it.
    rt::Ctl<rt::Frame>& frascnario;
    rt::ControlArray<rt::Label>& lblscqu;
    rt::ControlArray<rt::Label>& lblscqu1;
    rt::Ctl<rt::PictureBox>& picscqus;
    rt::Ctl<rt::ScrollBar>& VScTestletQus;
    rt::Ctl<rt::ScrollBar>& HScTestletQus;
    // The sub-questions.
    rt::Ctl<rt::Frame>& fratestletqus;
    rt::Ctl<rt::TextBox>& txttestletqus;
    rt::ControlArray<rt::CommandButton>& cmdscqus;
    rt::ControlArray<rt::Label>& lbltestletsubqus;
    rt::ControlArray<rt::OptionButton>& optansoptn;
    rt::ControlArray<rt::CheckBox>& chkansoptn;
    rt::ControlArray<rt::Label>& lbltestltans;
    rt::Ctl<rt::ScrollBar>& VSctestletsubqus;
    // Sets the window's Show Ans button back to its face colour when it is white.
    std::function<void()> endShownAnswer;
};

// The testlet on screen; it stays until the next testlet replaces it.
struct TestletState {
    rt::Recordset rsTstSubQus;  // its sub-question rows, open while it is shown
    int intTstNoQus = 0;        // NoofQus
    int intTstSubQid = 0;       // the sub-question on screen
    QString strTstSubQName;
    QString strTstSubQType;     // "S" or "M"
    int intTstScnTop = 0;       // Top of the introduction when the scenario was filled
    int intTstSubQusTop = 0;    // Top of the sub-question text when it was placed
};

class TestletPresenter : public TestletState, public SubQuestionPresenter {
public:
    explicit TestletPresenter(TestletPanel panel);

    // Designs the controls inside the two frames and wires their events.
    void designControls(rt::Form& form);
    // The same in two parts: the bars' events and the frame's designed width, then the controls
    // inside.
    void designPanel();
    void designInside(rt::Form& form);

    // The display of a "TL" question (gintQId): both panels filled, the first sub-question
    // shown with its stored choice, its buttons enabled.
    void DispTestlet();
    void PopulateTestletScenario();
    void PopulateTestletSubQus();
    void DispTestletAns();

    // A sub-question button (1 to 4).
    void cmdscqus_Click(int index);
    // Stores and scores the sub-question on screen; the window decides when it stores answers.
    void SaveTestletAns();
    // The chosen button green, the other buttons up to noqus white.
    void Setcmdtestletqusbackcolor(int intind, int noqus);

    // Show Ans: the correct options of the sub-question on screen chosen and marked.
    void ShowTestletAns();
    // Reset, and taking a shown answer away.
    void ResetTLAns();
    void cleartestletoptcontrols();
    void cleartestletctl();
    // The read-only modes: the scenario and the options disabled.
    virtual void disbletestletctl();

    // Both panels laid out from their starts for their size now, and the bars ranged for
    // it: the texts as wide as the panel allows, the picture under them at the window's picture
    // scale, the sub-question and its options. The choice stays.
    void layOut();
    // The names of the controls layOut places.
    static QStringList placedByPresenter();
    // The scenario panel, scrolled down by one bar and, for a wide picture, across by the other.
    const QuestionPanel& scenarioPanel() const { return m_upper; }
    const QuestionPanel& scenarioAcross() const { return m_across; }
    void VScTestletQus_Change();
    void VScTestletQus_Scroll() { VScTestletQus_Change(); }
    void HScTestletQus_Change();
    void HScTestletQus_Scroll() { HScTestletQus_Change(); }
    void VSctestletsubqus_Change() { lowerBarChange(); }
    void VSctestletsubqus_Scroll() { VSctestletsubqus_Change(); }

protected:
    // The scenario's picture (Exp_Path; "NA" or Null for none). A path that names no readable
    // picture inside the program folder shows none.
    virtual void loadScenarioPicture(const QVariant& path);
    // The upper panel's bars for the scenario and picture now laid out.
    virtual void setUpperRange();
    void disableForReview() override { disbletestletctl(); }
    int subQuestionCount() const override { return intTstNoQus; }

    TestletPanel p;

private:
    // The introduction, the scenario and the picture one under the other from the
    // introduction's place, and the places the bars move them from.
    void placeScenario();
    // Where the scenario text and the picture stand with the bars at their start (whole twips).
    int m_scenarioTop = 0, m_pictureTop = 0;
    void showScenarioPicture();
    QString m_scenario;
    int m_pictureLeft = 0;
    // The scenario frame's designed width, which its texts' designed widths follow.
    double m_scenarioWidth = 0;
    QuestionPanel m_upper{p.frascnario, p.VScTestletQus, BarShows::Always, [this](const QuestionPanel::Visit& at) {
                              at(p.lblscqu(0), intTstScnTop);
                              at(p.lblscqu1(0), m_scenarioTop);
                              at(p.picscqus.operator->(), m_pictureTop);
                          }};
    QuestionPanel m_across{p.frascnario, p.HScTestletQus, BarShows::WhenContentRunsPast,
                           [this](const QuestionPanel::Visit& at) { at(p.picscqus.operator->(), m_pictureLeft); },
                           QuestionPanel::Scrolls::Across};
};

}  // namespace presenters
