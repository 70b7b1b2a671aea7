#pragma once
// Keeping a window's controls proportional to its inner area as the window is resized.
#include <vector>

namespace rt {
class Control;
class Form;
}

// Lays every control of the window out again from the geometry the window and its controls
// had at the first call for the window's name, in proportion to the window's inner size now
// against then. A control the window's code placed or sized since the last call (a question's
// texts, boxes and pictures, array elements loaded later) is laid out from where it was placed
// instead, in proportion to the inner size now against the one it was placed at: a call at that
// size puts it back exactly, and a picture box draws its picture at the same scale. A window
// first seen maximised or minimised is measured against its normal inner area. Fonts keep their
// size. A call made while another runs does nothing.
void ResizeForm(rt::Form& frm);

// Controls a window designs after its load join the layout as if they had stood there from the
// load: once the window is known, their geometry now is taken as the one first seen, and when
// the window has been laid out since its load (laidOut) they are laid out to its size now.
void ResizeLateControls(rt::Form& frm, const std::vector<rt::Control*>& controls, bool laidOut);

namespace Modresizeform {
// The remembered geometry lives for the whole run; tests start each case from an empty one.
void resetStoreForTests();
}  // namespace Modresizeform
