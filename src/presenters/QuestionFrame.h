#pragma once
// The frame every question display passes through: the choice panel emptied, the remembered text
// size, the question's header (type code, id, question text of a choice question, the Exhibit and
// Flash Card buttons), and the two closing steps of a choice column, the explanation line of the
// read-only modes and the panel's scroll bar.
#include "presenters/QuestionHost.h"

namespace presenters {

class QuestionFrame {
public:
    explicit QuestionFrame(QuestionHost& host) : h(host) {}
    virtual ~QuestionFrame() = default;
    QuestionFrame(const QuestionFrame&) = delete;
    QuestionFrame& operator=(const QuestionFrame&) = delete;

    // The choice panel's share of the reset before every display: panel and bar hidden, type "UA",
    // no labels counted, the option map and the stored tops back to their single element, the
    // explanation hidden. Unloads nothing: the caller has removed the last question's controls.
    virtual void resetChoicePanel();
    // The same reset with the panel left as it is: the display that follows shows it for a
    // choice question and hides it for any other, so a panel that stays up from one choice
    // question to the next is not taken down and put up again (all of it repainted).
    void resetChoiceColumn();

    // The stored text size (user_font) and the Text Size menu at its limits.
    void LoadFontSize();
    void SaveFontSize();

    // Reads the question's header and sets gintQId. A question without a row joined to its
    // category leaves the question area empty and returns false.
    virtual bool PopulateQues(int qid);

    void HideQuesTemplates();
    // The explanation under the last option (read-only modes only).
    void DispExplanation();
    // Shows the panel's bar when the column runs below the panel; never hides it.
    void SetQuesScroll();

protected:
    QuestionHost& h;
};

}  // namespace presenters
