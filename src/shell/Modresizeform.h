#pragma once
// Keeping a window's controls proportional to its inner area as the window is resized.
#include <functional>
#include <vector>

namespace rt {
class Control;
class Form;
}

// Lays every control of the window out again from the geometry the window and its controls
// had at the first call for the window's name (the window keeps that inner area as its layout's
// base, which its picture scale goes by), in proportion to the window's inner size now
// against then. A control the window's code placed or sized since the last call (a question's
// texts, boxes and pictures, array elements loaded later) is laid out from where it was placed
// instead, in proportion to the inner size now against the one it was placed at: a call at that
// size puts it back exactly, and a picture box draws its picture at the same scale. A window
// first seen maximised or minimised is measured against its normal inner area. Fonts keep their
// size. A call made while another runs does nothing.
void ResizeForm(rt::Form& frm);

// What a window asks of the pass beyond keeping its controls proportional.
struct ResizeRules {
    // The controls a presenter of the window places after each pass (a question's texts, boxes
    // and pictures, which its layout places from the question and the size it is shown at): those
    // are laid out from their first-seen geometry alone, as the designed place the presenter's
    // layout starts from, or left as they are when they have none.
    std::function<bool(const rt::Control&)> placedByPresenter;
    // A label that does not size itself still shows its whole text at every size: one laid out
    // too short for it is as tall as its text needs, growing downward (the least move), but no
    // taller than it stands at the layout's base.
    bool labelsShowWholeText = false;
};
void ResizeForm(rt::Form& frm, const ResizeRules& rules);

// Controls a window designs after its load join the layout as if they had stood there from the
// load: once the window is known, their geometry now is taken as the one first seen, and when
// the window has been laid out since its load (laidOut) they are laid out to its size now.
void ResizeLateControls(rt::Form& frm, const std::vector<rt::Control*>& controls, bool laidOut,
                        const ResizeRules& rules = {});

namespace Modresizeform {
// The remembered geometry lives for the whole run; tests start each case from an empty one.
void resetStoreForTests();
}  // namespace Modresizeform
