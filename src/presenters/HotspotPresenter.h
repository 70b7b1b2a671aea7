#pragma once
// Hotspot questions ("HS"): the question text above a picture; a press of any mouse button on
// the picture puts the marker with its top-left corner at that point. Leaving the question
// stores the marker's place and size, and whether that corner lies inside the question's hot
// zone (edges included); no marker, no row. Coming back puts the marker where it was stored.
// All places are twips in the picture's own coordinates, the ones the zone is stored in.
#include "presenters/QuestionFrame.h"
#include "presenters/QuestionHost.h"
#include "presenters/QuestionPanel.h"

#include <QSizeF>
#include <QStringList>

namespace presenters {

// The hotspot panel's controls in the window that shows the question.
struct HotspotPanel {
    rt::Ctl<rt::Frame>& FraHSType;
    rt::ControlArray<rt::Label>& lblhsqus;  // element 0 is the question text
    rt::Ctl<rt::PictureBox>& Pichstype;     // the picture; the marker stands inside it
    rt::Ctl<rt::PictureBox>& Pichsicon;     // the marker
    rt::Ctl<rt::ScrollBar>& VSchotspot;
};

class HotspotPresenter {
public:
    HotspotPresenter(QuestionHost& host, QuestionFrame& frame, HotspotPanel panel)
        : h(host), m_frame(frame), p(panel)
    {
    }
    virtual ~HotspotPresenter() = default;
    HotspotPresenter(const HotspotPresenter&) = delete;
    HotspotPresenter& operator=(const HotspotPresenter&) = delete;

    // Designs the text, the picture and the marker inside FraHSType, which the window has
    // designed with its bar, and binds the picture's press and the bar's events.
    void designControls(rt::Form& form);
    // The same in two parts: the bar's events, then the controls inside.
    void designPanel();
    void designInside(rt::Form& form);

    // The question's text, and the panel shown in front.
    void PopulateHotspotqus();
    // The picture and its stored size, a stored marker, the read-only modes' disabled picture; then
    // the layout of the panel.
    void RestoreHotspotAns();
    void Pichstype_MouseDown(int button, int shift, double x, double y);
    void SaveHotspotAns();
    void VSchotspot_Change();
    void VSchotspot_Scroll() { VSchotspot_Change(); }

    // The marker goes: the question is left, Reset, or a shown answer is taken away.
    void hideMarker();
    // Show Ans: the marker at the hot zone's top-left corner.
    void showAnswer();
    // The question laid out from the panel's top for the panel's size now, and the bar ranged
    // for it: the text as wide as the panel allows, the picture under it at the window's picture
    // scale, the marker at its place on it at its own size. The answer stays.
    void layOut();
    // The names of the controls layOut places.
    static QStringList placedByPresenter();
    const QuestionPanel& panel() const { return m_panel; }

    // Shows the bar when the picture reaches below the panel, ranged to the picture's bottom.
    void setHotspotScroll();

protected:
    // Whether the layout ranges the panel's bar; a window that ranges every panel's bar at the
    // end of its own display says no.
    virtual bool restoreRangesScrollBar() const { return true; }

    QuestionHost& h;
    QuestionFrame& m_frame;
    HotspotPanel p;

private:
    // The marker at a place in the picture's own coordinates, drawn where that place is shown.
    void placeMarker(double left, double top);
    void showMarker();

    // The Tops of the question text and of the picture as laid out (whole twips); the bar moves
    // them from there.
    int intHsQusTop = 0;
    int m_pictureTop = 0;
    QuestionPanel m_panel{p.FraHSType, p.VSchotspot, BarShows::WhenContentRunsPast,
                          [this](const QuestionPanel::Visit& at) {
                              at(p.lblhsqus(0), intHsQusTop);
                              at(p.Pichstype.operator->(), m_pictureTop);
                          }};
    // The marker's place in the picture's own coordinates, the ones the zone is stored in,
    // whatever scale the picture is shown at; its size is its own, the same at every scale.
    double m_markerLeft = 0, m_markerTop = 0, m_markerWidth = 0, m_markerHeight = 0;
    // The picture's size as the bank gives it; none when the question has no picture row.
    QSizeF m_pictureSize;
};

}  // namespace presenters
