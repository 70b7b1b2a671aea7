#pragma once
// The frame every question display passes through: the choice panel emptied, the remembered text
// size, the question's header (type code, id, question text of a choice question, the Exhibit and
// Flash Card buttons), and the two closing steps of a choice column, the explanation line of the
// read-only modes and the panel's scroll bar.
#include "presenters/QuestionHost.h"
#include "presenters/QuestionPanel.h"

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

    // The stored text size (user_font) and the Text Size menu at its limits. The size is read
    // at the first display after forgetFontSize (each load of the window) and kept: during a
    // test only the Text Size menu changes it, through SaveFontSize, which keeps both in step.
    void LoadFontSize();
    void SaveFontSize();
    void forgetFontSize() { m_fontSizeRead = false; }

    // Reads the question's header and sets gintQId. A question without a row joined to its
    // category leaves the question area empty and returns false.
    virtual bool PopulateQues(int qid);
    // The question's bookmark rows, counted in the same read as its header by the last
    // PopulateQues that found it: in BookMarkExam and in BookMark.
    int examMarks() const { return m_examMarks; }
    int learnMarks() const { return m_learnMarks; }

    void HideQuesTemplates();
    // The explanation's text and size (read-only modes only); the column's layout places it
    // under the last option.
    void DispExplanation();
    // Shows the panel's bar when the column runs below the panel; never hides it.
    void SetQuesScroll();
    // The same for a column that ends with `bottom`.
    void SetQuesScroll(const rt::Label& bottom);
    // The choice panel: its bar shows only while the column runs below it. The presenter that
    // lays the column out says what stands in it.
    QuestionPanel& choicePanel() { return m_panel; }

    // Next and Previous hand the choice column of the question being left on to the question
    // that follows. Its controls stay loaded and on screen, and a choice question of the same
    // kind takes them over with only what differs from a new copy of each template set, instead
    // of every control going and a copy of its template coming back (all of it repainted).
    // Whatever the next question does not take over is unloaded, as the clear would have done.
    // The column is kept only where the outcome is the same as unloading it: its controls are
    // loaded 1..n, none of them has the focus, no mouse button is held down, and they stand above
    // their panel's other shown controls in the order they were loaded.
    bool keepColumn(bool multiple);
    // The kept column's question label n, option control i and option text i, each made what a
    // new copy of its template would be in what the display does not set itself; or a new copy
    // when nothing is kept at that place. A kept option is left marked only when it is to be
    // chosen: the display marks the chosen ones.
    rt::Label* questionLabel(int n);
    rt::Control* optionControl(bool multiple, int i, bool chosen);
    rt::Label* optionText(int i);
    // The kept controls the display has not taken over are unloaded: all of them when the next
    // question is not a choice question, the options it did not need once the column is laid
    // out, or what is left when the display failed.
    void releaseKeptColumn();
    // A choice question of the other kind takes over the question label and the option texts;
    // the option controls of the kind left go.
    void releaseKeptOptions();

protected:
    QuestionHost& h;

private:
    struct KeptColumn {
        bool active = false;
        bool multiple = false;
        int questions = 0;
        int options = 0;  // the option controls, of the kind the column was kept as
        int texts = 0;
        // How many of them the display has taken over so far.
        int questionsTaken = 0;
        int optionsTaken = 0;
        int textsTaken = 0;
    };
    KeptColumn m_kept;
    QuestionPanel m_panel{h.fraQuestion, h.vsbQuestion, BarShows::WhenContentRunsPast};
    // The kept option controls the display has not taken over are unloaded.
    void unloadUntakenOptions(const KeptColumn& kept);
    bool m_fontSizeRead = false;
    int m_examMarks = 0, m_learnMarks = 0;
};

}  // namespace presenters
