#pragma once
// Fill-in blanks in a text ("F1"). The question text is cut into lines at every CR LF and shown
// one label per line, all lines one empty line's height apart; every run of fifteen asterisks is
// a blank, and a text box stands in the line at its place, numbered in reading order. What the
// candidate types lives only in FillNBlankType1.AnsSel, one row per blank: box k is the k-th
// row with AnsCtlVisible = 1 and is written as AnsSrNo k + 1. The text is stored exactly as
// typed, quotes, blanks and all; an empty box stores the empty text.
//
// Element 0 of the line and box arrays is the first line and the first box; the rest are
// loaded for the question on screen and unloaded when the panel is cleared.
#include "presenters/QuestionHost.h"
#include "presenters/QuestionPanel.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace presenters {

// The controls of the F1 panel in the window that hosts it.
struct FillType1Panel {
    rt::Ctl<rt::Frame>& FrafillType1;
    rt::Ctl<rt::ScrollBar>& VScFillType1;
    rt::ControlArray<rt::Label>& lblqusfill;   // one label per line
    rt::ControlArray<rt::TextBox>& txtfillans; // one box per blank
};

class FillType1Presenter {
public:
    FillType1Presenter(QuestionHost& host, FillType1Panel& panel) : h(host), p(panel) {}
    virtual ~FillType1Presenter() = default;
    FillType1Presenter(const FillType1Presenter&) = delete;
    FillType1Presenter& operator=(const FillType1Presenter&) = delete;

    // What goes inside the panel, the same in every window that hosts it: the bar's events, the
    // first line and the first box. The panel frame and its bar are the window's own design.
    void designControls(rt::Form& form);
    // The same in two parts: the bar's events, then the controls inside.
    void designPanel();
    void designInside(rt::Form& form);

    // Lays out the question gintQId: the panel shown, then its lines and boxes.
    void PopulateFillType1qus();
    // The stored texts back into the boxes (in blank order), made read-only while a graded test
    // is on screen, then the scroll bar.
    virtual void RestoreFillType1Ans();
    // Shows the bar when a line ends below the panel, ranged to the lowest line's bottom.
    virtual void SetFillType1Scroll();
    // Writes every box into its row; the question's flags are not touched.
    void SaveFillType1Ans();
    // Removes the question's lines and boxes while an F1 question is on screen; else nothing.
    void clearfilltype1();
    // The question laid out from the panel's top for the panel's size now, and the bar ranged
    // for it: the lines one under the other from the first line's designed place, each box after
    // the words before its blank. What the boxes hold stays.
    void layOut();
    // The names of the controls layOut places.
    static QStringList placedByPresenter();
    const QuestionPanel& panel() const { return m_panel; }
    void VScFillType1_Change();
    void VScFillType1_Scroll() { VScFillType1_Change(); }

    // Show Ans: the expected texts in the boxes, light green; taken away, or Reset: every box
    // empty in the panel's own colour.
    void ShowFillType1Ans();
    void HideFillType1Ans() { ResetF1Ans(); }
    void ResetF1Ans();

    // The layout's counters and the Tops as laid out (whole twips), indexed by line and box.
    int intFillLastLine = 0;
    int intFillBlanks = 0;
    int intFillBoxNo = 0;
    std::vector<int> intFillLineTop{0};
    std::vector<int> intFillBoxTop{0};

protected:
    // The panel shown in front and the Tops forgotten. A window whose own display does this
    // before the layout overrides it with nothing.
    virtual void beginFillType1Layout();
    // The lines and boxes at their places, and the Tops the bar scrolls from; the display's
    // first showing also shows the boxes and names them.
    void placeText(bool firstShowing);
    // Appends one line's text to its label and places the boxes of its blanks.
    void LayoutFillType1Line(const QString& lineText, int lineNo, bool firstShowing);
    // The lines and boxes loaded at run time go; element 0 of each array stays.
    void unloadRunTimeElements();

    QuestionHost& h;
    FillType1Panel& p;

private:
    // The question's text as read for the display.
    QString m_text;
    // What the bar moves: the lines and the boxes, at their stored Tops.
    void text(const QuestionPanel::Visit& at);
    QuestionPanel m_panel{p.FrafillType1, p.VScFillType1, BarShows::WhenContentRunsPast,
                          [this](const QuestionPanel::Visit& at) { text(at); }};
};

}  // namespace presenters
