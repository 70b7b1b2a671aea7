#pragma once
// Single choice ("S", option buttons) and multiple choice ("M", check boxes): the column of
// options under the question text, in the test's option order (AnsIds), with the saved choice
// (AnsSelected) put back and, in the read-only modes, the chosen options coloured and the correct
// ones marked. The option map intOptAnsId tells the saves which option each control shows.
// Also the column's layout on resize, its scrolling, a click on an option's text and the text
// size commands.
#include "presenters/QuestionFrame.h"
#include "presenters/QuestionHost.h"

#include <QStringList>
#include <vector>

namespace presenters {

class ChoicePresenter {
public:
    ChoicePresenter(QuestionHost& host, QuestionFrame& frame);
    virtual ~ChoicePresenter() = default;
    ChoicePresenter(const ChoicePresenter&) = delete;
    ChoicePresenter& operator=(const ChoicePresenter&) = delete;

    // Run after the frame has laid out the question text (one question label loaded).
    void DispSingleAns() { dispChoices(false); }
    void DispMultAns() { dispChoices(true); }

    // The option is the question's first correct option.
    bool IsCorrectAns(int optionId) const;
    // Every correct option green and chosen (for single choice the first correct one only).
    void MarkCorrectAns();
    void ShowCorrectAnsRev();

    // The column laid out from the panel's top for the panel's size now, and the bar ranged for
    // it: the question text where its template stands, as wide as the panel allows and as tall
    // as it needs, each option under the text before it, the explanation under the last.
    void ArrangeQuestNOpts();
    // The names of the controls ArrangeQuestNOpts places.
    static QStringList placedByPresenter();
    void vsbQuestion_Change();
    void vsbQuestion_Scroll() { vsbQuestion_Change(); }
    void lblAnswers_Click(int index);

    // Text Size: one point more or less, stored at once, applied to a choice question on screen.
    void mnuIncFont_Click();
    void mnuDecFont_Click();
    void IncQuestFont() { changeQuestFont(+1); }
    void DecQuestFont() { changeQuestFont(-1); }
    // The column laid out again for its texts' new size, scrolled as far as it was.
    void ReposOpts();

protected:
    // Where the column starts and how far under the question text its first option stands.
    virtual double optionLeft(const rt::Label& question) const { return question.Left() + 240; }
    virtual double firstOptionGap() const { return 170; }
    // How wide an option button or a check box stands in the column.
    virtual double optionWidth(bool multiple) const;
    // The explanation of the read-only modes ends the column.
    virtual bool showsExplanation() const;
    // A chosen option's text in the read-only modes: in a replayed saved result green when it is
    // the correct option and red when not; after grading only wrong answers are reviewed, red.
    virtual void markChosen(rt::Label& text, int optionId);

    // The places of the column at the top of the panel, and the Tops the bar scrolls from: the
    // question text, whatever the question's type, then the options and the explanation.
    void layOutColumn();

    bool isChoice() const;
    bool isMultiple() const;
    // Option control i of the question on screen: optAnswer(i), or chkAnswer(i) for "M".
    rt::Control* option(int i);
    // The loaded option controls of the question on screen (1..n), in index order.
    std::vector<int> loadedOptions() const;

    QuestionHost& h;
    QuestionFrame& m_frame;

private:
    void dispChoices(bool multiple);
    // What stands in the panel: the question text, then each option with its text, then the
    // explanation, at the Tops the layout stored.
    void column(const QuestionPanel::Visit& at);
    // The bar shown and ranged when the column runs below the panel, else hidden.
    void setColumnRange();
    void changeQuestFont(int delta);
};

}  // namespace presenters
