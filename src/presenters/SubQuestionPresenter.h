#pragma once
// The lower panel that testlets and simlets share: a row of numbered sub-question buttons, the
// text of the sub-question on screen and its options, option buttons for a single-answer ("S")
// and check boxes for a multiple-answer ("M") sub-question. A button saves and scores the
// sub-question on screen and shows the chosen one with its stored choice. The two types differ
// only in their tables, in the order of their options and in what their read-only modes disable,
// so TestletPresenter and SimletPresenter each bind their own controls, statements and state.
#include "presenters/QuestionPanel.h"
#include "runtime/Database.h"
#include "runtime/Form.h"

#include <QString>
#include <functional>
#include <vector>

namespace presenters {

// The controls of the lower panel. Element 0 of every array is the hidden design-time template
// (for the sub-question text the label itself); elements 1..n are the options on screen.
struct SubQuestionControls {
    rt::Ctl<rt::Frame>& frame;
    rt::Ctl<rt::ScrollBar>& bar;
    rt::Ctl<rt::TextBox>& caption;                  // "Select Question Number"
    rt::ControlArray<rt::CommandButton>& buttons;   // 1..4, element 0 a hidden template
    rt::ControlArray<rt::Label>& question;          // element 0 only
    rt::ControlArray<rt::OptionButton>& options;
    rt::ControlArray<rt::CheckBox>& boxes;
    rt::ControlArray<rt::Label>& texts;
    // Sets the window's Show Ans button back to its face colour when it is white (an answer is
    // shown); the marks themselves go with the option controls a switch unloads.
    std::function<void()> endShownAnswer;
};

// The statements of one family. Every value is bound in the order named.
struct SubQuestionSql {
    const char* subQuestions;  // the sub-question set (Qid)
    const char* typeColumn;    // "S" or "M" of a sub-question row
    const char* answers;       // the options of a sub-question, in the order shown (Qid, SubQid)
    const char* showAnswers;   // the same rows for Show Ans (Qid, SubQid)
    const char* chosenS;       // a stored choice of an option (Qid, SubQid, AnsId)
    const char* chosenM;
    const char* unchoose;      // every option of a sub-question unchosen (Qid, SubQid)
    const char* chooseS;       // an option chosen (AnsSel, Qid, SubQid, AnsId)
    const char* chooseM;
    const char* correctS;      // the correct options (Qid, SubQid)
    const char* correctM;
    const char* chosenCount;   // a correct option chosen? (Qid, SubQid, AnsId)
    const char* chosenAll;     // options chosen in all (Qid, SubQid)
    const char* writeScore;    // (score, Qid, SubQid)
    const char* clearAnswers;  // every choice of the question (Qid)
    const char* clearScores;   // every score of the question (Qid)
    // The options are shown in ascending AnsId; otherwise in the table's own order.
    bool orderedByAnsId;
};

// The state of the question on screen. It lives as long as the window and is overwritten by the
// next question of the same type; the set of sub-question rows stays open while the question is
// on screen, for the buttons to walk.
struct SubQuestionState {
    rt::Recordset& rsSubQus;
    int& subQid;         // SubQid of the sub-question on screen
    QString& subQName;   // its text
    QString& subQType;   // its type, "S" or "M"
    int& subQusTop;      // Top of the sub-question text when it was placed (the unscrolled place)
};

class SubQuestionPresenter {
public:
    SubQuestionPresenter(SubQuestionControls controls, const SubQuestionSql& sql, SubQuestionState state);
    virtual ~SubQuestionPresenter() = default;
    SubQuestionPresenter(const SubQuestionPresenter&) = delete;
    SubQuestionPresenter& operator=(const SubQuestionPresenter&) = delete;

    // How many sub-question buttons the question on screen has enabled.
    int buttonsEnabled() const { return m_buttons; }
    // The sub-question panel, whose bar stands with it.
    const QuestionPanel& lowerPanel() const { return m_lower; }

protected:
    // Opens the question's sub-question set; its first row becomes the sub-question on screen.
    // A question without sub-question rows shows none: nothing is then saved for it.
    void openSubQuestions();
    // The sub-question's text.
    void placeSubQuestion();
    // Loads and shows the options of the sub-question with the choices stored for them; the
    // layout places them.
    void showOptions(int subQid, const QString& type);
    // Buttons 1..count enabled in the colour of a button not chosen, button 1 chosen.
    void enableButtons(int count, rt::OleColor unchosen);
    // The lower bar's range, for the options now on screen.
    virtual void setLowerRange();
    // A sub-question button: the one on screen saved and scored, the pressed one shown.
    void switchSubQuestion(int index);
    // Whether a sub-question button stores the sub-question it leaves.
    virtual bool storesAnswers() const;
    // Stores and scores the sub-question on screen. A window's save of the question calls it
    // whenever that window stores answers, a read-only one included.
    void saveSubQuestion();
    void scoreSubQuestion();
    void colourButtons(int chosen, int count);
    void showCorrectOptions();
    void clearOptions();
    void clearButtons();
    void disableOptions();
    // Reset, and taking a shown answer away: the choice on screen cleared, and every stored
    // choice and score of the question.
    void resetAnswers();
    void lowerBarChange() { m_lower.scroll(); }
    // The lower panel laid out from its top for its size now, and the bar ranged for it:
    // the sub-question text as wide as the panel allows, its options stacked under it. The
    // choice stays.
    void layOutSubQuestion();
    // The read-only disabling of the family, after every display and switch.
    virtual void disableForReview() = 0;
    // The number of sub-questions the main row gives, which the button colours go by (it may
    // differ from the number of buttons enabled).
    virtual int subQuestionCount() const = 0;

    SubQuestionControls c;
    const SubQuestionSql& m_sql;
    SubQuestionState s;

private:
    bool isSingle() const;
    bool isMultiple() const;
    // The loaded option controls (1..n, in index order) of the sub-question on screen.
    std::vector<rt::Control*> loadedOptions();
    void restackOptions();
    // The sub-question text's stored Top, the row of buttons', and the answer area under the text.
    void placeQuestionArea();
    int m_buttons = 0;
    // The Tops the layout gave (whole twips) the row of buttons, the answer area and each option
    // (its box and its text); the bar moves them from there.
    int m_rowTop = 0;
    bool m_laidOut = false;
    struct LaidOption {
        bool option;  // an option button, else a check box
        int index;
        int top;
    };
    int m_areaTop = 0;
    std::vector<LaidOption> m_optionTops;
    // What the bar moves: the whole panel, the row of buttons included.
    void panel(const QuestionPanel::Visit& at);
    QuestionPanel m_lower{c.frame, c.bar, BarShows::Always, [this](const QuestionPanel::Visit& at) { panel(at); }};
};

}  // namespace presenters
