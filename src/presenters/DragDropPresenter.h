#pragma once
// Drag and drop into a text ("DT"): the question text laid out line by line with a drop target in
// each blank (a run of 15 asterisks), the options offered in the order stored for the question
// (drawn anew when none is stored), the candidate's drops into the targets, and the answer saved
// to and restored from the question's dragdroptype rows. Also Show Ans, Reset, the scroll bar of
// the text and the clearing of both panels before the next question.
//
// The text panel holds line labels and targets: element 0 of each array is the first line and
// the first target, further elements are loaded as the text needs them and unloaded by the clear.
// The option panel holds twelve design-time option labels on a grid, and the two notes.
#include "presenters/QuestionHost.h"
#include "presenters/QuestionPanel.h"
#include "presenters/QuestionTypes.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace presenters {

// A target in a text while it holds nothing, and while something is dragged over it.
constexpr rt::OleColor kTextTargetColour = 0xFFC0C0;
constexpr rt::OleColor kTextOptionColour = 0xFFC0FF;

// The controls of one window that the presenter works on.
struct DragDropPanel {
    rt::Ctl<rt::Frame>& FramDragTyp;         // the text panel
    rt::Ctl<rt::ScrollBar>& VScdragdrop;     // its scroll bar
    rt::Ctl<rt::Frame>& Fraselectans;        // the option panel
    rt::ControlArray<rt::Label>& lblqusDrag;   // text lines
    rt::ControlArray<rt::Label>& lblsetanswer; // drop targets
    rt::ControlArray<rt::Label>& lblselectans; // the twelve options
    rt::Ctl<rt::Label>& lblnote1;
    rt::Ctl<rt::Label>& lblnote2;
};

class DragDropPresenter {
public:
    DragDropPresenter(QuestionHost& host, DragDropPanel panel) : h(host), p(panel) {}
    virtual ~DragDropPresenter() = default;
    DragDropPresenter(const DragDropPresenter&) = delete;
    DragDropPresenter& operator=(const DragDropPresenter&) = delete;

    // Designs the panels' controls on the window (inside the two frames, which the window has
    // designed) and binds their events. Every window that shows the type designs them this way.
    void designControls(rt::Form& form);
    // The same in two parts: the frames' places and the bar's events, then the controls inside.
    void designPanel();
    void designInside(rt::Form& form);

    // The display, in the order the question display runs it: the panels filled, then laid out.
    void Display()
    {
        m_textPanel.toTop();
        PopulateDragDropqus();
        PopulateDragDropAns();
        RestoreDragDropAns();
        layOut();
    }
    // Shows the panels and the notes, empties the stored Tops, and reads the text.
    virtual void PopulateDragDropqus();
    // The opening steps alone: both panels shown in front, the notes, the stored Tops emptied.
    void beginTextPanel();
    // The text alone: read and counted, a line for each of its lines and a target for each blank
    // shown; the layout flows the text into them.
    void readText();
    void PopulateDragDropAns();
    void RestoreDragDropAns();
    void SetDragDropScroll();
    // The question laid out from the text panel's top for the panels' size now, and the
    // bar ranged for it: the lines one under the other from the first line's designed place, each
    // filled again so that it wraps at the panel's width, every target at its blank, the options
    // on their grid. What the targets hold stays.
    void layOut();
    // The names of the controls layOut places.
    static QStringList placedByPresenter();
    // The text panel, which its bar scrolls, and the option panel.
    const QuestionPanel& textPanel() const { return m_textPanel; }
    const QuestionPanel& optionPanel() const { return m_optionPanel; }

    void SaveDragDropAns();
    // Empties both panels when the question on screen is of this type.
    void cleardrdropcontrol();

    // Show Ans: the correct options in the targets, light green; taking it away and Reset: every
    // target empty again.
    void ShowDragDropAns();
    void ResetDTAns();

    void VScdragdrop_Change();
    void VScdragdrop_Scroll() { VScdragdrop_Change(); }

    // The drag events of the panel's labels.
    void lblselectans_MouseMove(int index, int button, int shift, double x, double y);
    void lblselectans_MouseUp(int index, int button, int shift, double x, double y);
    void lblsetanswer_DragOver(int index, rt::Control* source, double x, double y, int state);
    void lblsetanswer_DragDrop(int index, rt::Control* source, double x, double y);

    // The counts of the text on screen: line breaks, blanks, and targets placed so far.
    int intFillLastLine = 0;
    int intFillBlanks = 0;
    int intFillBoxNo = 0;
    // The Top of each line and of each target as laid out; one spare element after the last.
    std::vector<int> intDragLineTop{0};
    std::vector<int> intDragTargetTop{0};

protected:
    // The lines and the targets at the panel's size now, and the Tops the bar scrolls from.
    void placeText();
    // The offered options on their grid in the panel's proportions, each as wide as its text.
    void placeOptions();
    // Lays out one line of the text (without its line break) and places the targets of its blanks.
    void LayoutDragDropLine(QString line, int lineIndex);
    bool IsDragDropOptShown(const QString& text);
    void ResetDragDropAnsPos();
    // Shows the option numbered n on the next free label, unless the question lacks it or its
    // text is offered already; nextLabel moves on only when it is shown.
    void showOption(int n, int& nextLabel);
    bool isOnScreen() const { return h.strQuestType == qtype::kDragText; }

    QuestionHost& h;
    DragDropPanel p;
    // The question's text as read for the display.
    QString m_text;

private:
    // What the bar moves: the lines and the targets, at their stored Tops.
    void text(const QuestionPanel::Visit& at);
    QuestionPanel m_textPanel{p.FramDragTyp, p.VScdragdrop, BarShows::WhenContentRunsPast,
                              [this](const QuestionPanel::Visit& at) { text(at); }};
    QuestionPanel m_optionPanel{p.Fraselectans};
};

}  // namespace presenters
