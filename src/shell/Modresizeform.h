#pragma once
// Keeping a window's controls proportional to its inner area as the window is resized.
namespace rt {
class Form;
}

// Lays every control of the window out again from the geometry the window and its controls
// had at the first call for the window's name, in proportion to the window's inner size now
// against then. Fonts keep their size. A call made while another runs does nothing.
void ResizeForm(rt::Form& frm);

namespace Modresizeform {
// The remembered geometry lives for the whole run; tests start each case from an empty one.
void resetStoreForTests();
}  // namespace Modresizeform
