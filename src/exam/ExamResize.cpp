#include "exam/ExamResize.h"

#include "runtime/Form.h"
#include "runtime/PictureBox.h"
#include "runtime/Screen.h"
#include "shell/ModBase.h"
#include "shell/Module1State.h"

#include <algorithm>
#include <cmath>

using namespace rt;

namespace exam {

void ExamResize::loaded(float x, float y)
{
    m_x = x;
    m_y = y;
    m_scaledAtLoad = true;
}

void ExamResize::fitBanner(PictureBox* banner, PictureBox* mark)
{
    m_banner = banner;
    m_mark = mark;
    fitBanner();
}

void ExamResize::fitBanner()
{
    const double inner = m_window.ScaleWidth();
    double grown = 0;
    if (m_banner) {
        const double end = m_banner->Left() + m_banner->Width();
        m_banner->setWidth(std::max(0.0, inner - m_banner->Left()));
        grown = m_banner->Left() + m_banner->Width() - end;
    }
    if (m_mark && grown > 0)
        m_mark->setLeft(m_mark->Left() + grown);
    if (m_mark && m_mark->Left() + m_mark->Width() > inner)
        m_mark->setLeft(std::max(0.0, inner - m_mark->Width()));
    // Their pictures follow the window's proportions, as the layout draws the pictures it places.
    if (m_laidOutSinceLoad) {
        const QSizeF scale = m_window.boxPictureScale(100, 100);
        for (PictureBox* picture : {m_banner.data(), m_mark.data()})
            if (picture)
                picture->setPictureScale(scale.width(), scale.height());
    }
}

ResizeRules ExamResize::rules() const
{
    // The banner and the mark are the window's own step's to place after each pass.
    return {[this](const Control& c) {
                return &c == m_banner || &c == m_mark || (m_steps.placedByPresenter && m_steps.placedByPresenter(c));
            },
            true};
}

void ExamResize::relayout()
{
    m_laidOutSinceLoad = true;
    ResizeForm(m_window, rules());
}

void ExamResize::resized()
{
    // Each correction of the size below comes back here as a Resize of its own: the Resize that
    // made it lays the window out, once, at the size the window comes to.
    if (m_correcting)
        return;
    const int state = m_window.WindowState();
    // A window covers whole pixels: a normal window's size scaled to a fraction of one is taken
    // to the nearest pixel before the layout remembers it, or every band would be laid out a per
    // cent short; the window itself keeps it from shrinking below its least size. A window
    // restored from maximised or minimised takes back the size and place it had before, which it
    // was shown at: on a screen too small for the least size, that is the size the screen held it
    // to.
    const bool restored = m_lastLayoutState != vbNormal;
    m_lastLayoutState = state;
    if (state == vbNormal && !restored) {
        struct Correcting {
            bool& flag;
            explicit Correcting(bool& f) : flag(f) { flag = true; }
            ~Correcting() { flag = false; }
        } correcting(m_correcting);
        auto wholePixels = [](double twips, double perPixel) { return std::round(twips / perPixel) * perPixel; };
        const double width = wholePixels(m_window.Width(), Screen::TwipsPerPixelX());
        if (std::abs(width - m_window.Width()) > 0.01)
            m_window.setWidth(width);
        const double height = wholePixels(m_window.Height(), Screen::TwipsPerPixelY());
        if (std::abs(height - m_window.Height()) > 0.01)
            m_window.setHeight(height);
    }
    // A minimised window shows nothing: its controls stay as they are and come back at the size
    // the window comes back at. Otherwise the panels go to their tops and the window and the
    // question are laid out for the size now.
    if (state != vbMinimized) {
        // The window's proportions place the question's controls where the design has them, and
        // the question's layout then places them for the question: each moves once, to where
        // the last step puts it.
        const PlaceOnce once;
        if (m_steps.panelsToTop)
            m_steps.panelsToTop();
        relayout();
        fitBanner();
        if (m_steps.layOutQuestion)
            m_steps.layOutQuestion();
        if (m_steps.captionsFit)
            m_steps.captionsFit();
    }
    gstrWinState = QString::number(state);
    if (gstrWinState != QLatin1String("2") && gstrWinState != QLatin1String("0"))
        gstrWinState = m_lastState;
    else
        m_lastState = gstrWinState;
}

bool ExamResize::fitLateControls(const std::vector<Control*>& added)
{
    if (!m_scaledAtLoad)
        return false;
    for (Control* c : added)
        ScaleFormControl(m_x, m_y, *c);
    ResizeLateControls(m_window, added, m_laidOutSinceLoad, rules());
    return true;
}

}  // namespace exam
