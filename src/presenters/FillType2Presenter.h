#pragma once
// Fill-in boxes on a picture ("F2"). The question text stands as a header over the picture
// (Type1ImagePath), and up to twelve text boxes lie on the picture where Coordinates1 puts them,
// in twips from the picture's top-left corner. What the candidate types lives only in
// FillNBlankType2.AnsSel, one row per box: box k is the k-th row with CtlVisible = 1 and is
// written as AnsSrNo k + 1, exactly as typed; an empty box stores the empty text.
//
// The twelve boxes are design-time controls: shown, placed and hidden, never loaded.
#include "presenters/QuestionHost.h"
#include "presenters/QuestionPanel.h"
#include "runtime/RtError.h"

#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <vector>

namespace presenters {

// The controls of the F2 panel in the window that hosts it.
struct FillType2Panel {
    rt::Ctl<rt::Frame>& FraFillType2;
    rt::Ctl<rt::ScrollBar>& VScFillType2;
    rt::ControlArray<rt::Label>& lblfilltype2qus;  // the header; only element 0
    rt::Ctl<rt::PictureBox>& Picfilltype2;
    rt::ControlArray<rt::TextBox>& txtfilltype2;   // elements 0 to 11, on the picture
};

class FillType2Presenter {
public:
    static constexpr int kBoxes = 12;

    FillType2Presenter(QuestionHost& host, FillType2Panel& panel) : h(host), p(panel) {}
    virtual ~FillType2Presenter() = default;
    FillType2Presenter(const FillType2Presenter&) = delete;
    FillType2Presenter& operator=(const FillType2Presenter&) = delete;

    // What goes inside the panel, the same in every window that hosts it: the bar's events, the
    // header, the picture and its twelve boxes. The panel frame and its bar are the window's own
    // design.
    void designControls(rt::Form& form);
    // The same in two parts: the bar's events, then the controls inside.
    void designPanel();
    void designInside(rt::Form& form);

    // Shows the question gintQId: header, picture, boxes and the picture's size, then lays out
    // what it filled. A failure is reported in a message box and ends the filling, and what was
    // shown so far stays; a picture that cannot be shown leaves the header with an empty picture
    // and no box.
    void DispFillType2();
    // The header's text, and the panel shown in front.
    void PopulateFillType2qus();
    // The stored texts back into the boxes (in box order), made read-only while a graded test is
    // on screen.
    virtual void RestoreFillType2Ans();
    // Writes the boxes into the question's rows; the question's flags are not touched.
    void SaveFillType2Ans();
    // Every box empty and hidden, whatever the question on screen.
    void clearfilltype2();
    // The question laid out from the panel's top for the panel's size now, and the bar ranged
    // for it: the header as wide as the panel allows, the picture under it at the window's
    // picture scale with the boxes at their places on it. What the boxes hold stays.
    void layOut();
    // The names of the controls layOut places.
    static QStringList placedByPresenter();
    // The bar shown and ranged when the picture reaches below the panel.
    void setPictureRange();
    const QuestionPanel& panel() const { return m_panel; }
    void VScFillType2_Change();
    void VScFillType2_Scroll() { VScFillType2_Change(); }

    // Show Ans: the expected texts in the boxes, light green. Taken away: every shown box empty
    // in the panel's colour. Leaving the question while it is shown: the colour only.
    void ShowFillType2Ans();
    void HideFillType2Ans();
    void repaintBoxes();

    // The header's Top as laid out (whole twips); empty until a question was laid out.
    std::vector<int> intFill2LblTop;

protected:
    // How a failure of the display reaches the candidate.
    virtual void reportDisplayError(const rt::RtError& e);
    void loadPicture();
    // The boxes shown, and their places and the picture's size as the bank gives them.
    void readBoxes();
    void readPictureSize();

    QuestionHost& h;
    FillType2Panel& p;

private:
    // The boxes' places and the picture's size as the bank gives them, in the picture's own
    // twips; no size until the display has read one.
    std::vector<QRectF> m_boxPlaces;
    QSizeF m_pictureSize;
    // The picture's Top as laid out (whole twips); the bar scrolls it from there.
    int m_pictureTop = 0;
    // What the bar moves: the header and the picture under it, once a question was laid out.
    QuestionPanel m_panel{p.FraFillType2, p.VScFillType2, BarShows::WhenContentRunsPast,
                          [this](const QuestionPanel::Visit& at) {
                              if (intFill2LblTop.empty())
                                  return;
                              at(p.lblfilltype2qus(0), intFill2LblTop[0]);
                              at(p.Picfilltype2.operator->(), m_pictureTop);
                          }};
};

}  // namespace presenters
