#pragma once
// The exam window at any size. Its bands and panels are laid out in proportion to its inner
// area, and the question on screen is laid out by its presenter for the size it is shown at,
// by the same steps as its display: the same size always gives the same places, so a restore
// puts the question back where it stood, and a resize writes nothing and loses no answer. Before
// each layout the panels go back to their tops. Minimised, nothing changes. A normal window
// keeps the least size its bands need and covers whole pixels; the last state that was not
// minimised is what the grade window takes over. Controls the window designs after its load
// join the layout as if designed at the load.
#include "shell/Modresizeform.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace rt {
class Control;
class Form;
class PictureBox;
}  // namespace rt

namespace exam {

class ExamResize {
public:
    // The least size of the window shown normally, frame and title bar included, in twips.
    static constexpr double kLeastWidth = 12255;
    static constexpr double kLeastHeight = 8760;

    struct Steps {
        // Every panel's bar back to the top.
        std::function<void()> panelsToTop;
        // The question on screen laid out for the window's size now.
        std::function<void()> layOutQuestion;
        // The question's id and position fit their texts again.
        std::function<void()> captionsFit;
        // The controls the question's layout places (see ResizeRules).
        std::function<bool(const rt::Control&)> placedByPresenter;
    };
    ExamResize(rt::Form& window, Steps steps) : m_window(window), m_steps(std::move(steps)) {}
    ExamResize(const ExamResize&) = delete;
    ExamResize& operator=(const ExamResize&) = delete;

    // A load begins designing the window: nothing is scaled or laid out yet.
    void designStarts()
    {
        m_scaledAtLoad = m_laidOutSinceLoad = false;
        m_lastLayoutState = 0;
    }
    // The load scaled the window to the screen by these factors.
    void loaded(float x, float y);
    // The banner spans the window's inner area with the program's mark at its right end, as the
    // design has them: the scaling to the screen takes them past the window's edge, which no
    // screen holds back, and a layout in whole per cents of the size the window opened at stops
    // them short of it. Each moves the least: the banner is cut at the edge or runs on to it, and
    // the mark goes with the banner's end and stands inside the edge. From the load on, every
    // layout of the window fits them so: the window's proportions place them where they stood at
    // the load, and this step from there.
    void fitBanner(rt::PictureBox* banner, rt::PictureBox* mark);
    // The window's Resize.
    void resized();
    // One layout of the window's controls at its size now, the question's left to its layout.
    void relayout();
    // Controls designed after the load get the load's scaling and join the layout as if they
    // had stood there from the load. False before the load has scaled the window: its own
    // scaling then takes them.
    bool fitLateControls(const std::vector<rt::Control*>& added);

    // A new load forgets the last state that was not minimised.
    void forgetState() { m_lastState.clear(); }

private:
    ResizeRules rules() const;
    void fitBanner();
    rt::Form& m_window;
    Steps m_steps;
    QPointer<rt::PictureBox> m_banner, m_mark;
    float m_x = 1, m_y = 1;
    bool m_scaledAtLoad = false;
    bool m_laidOutSinceLoad = false;
    // The size is being corrected to whole pixels or to the least size.
    bool m_correcting = false;
    // The window state of the last Resize.
    int m_lastLayoutState = 0;
    // The last window state that was not minimised ("0" normal, "2" maximised).
    QString m_lastState;
};

}  // namespace exam
