#pragma once
// Scaling a window designed for one screen to the screen it runs on, once, when it is created.
#include <cstdint>

namespace rt {
class Control;
class Form;
}

// Screen metrics as the exam window's initializer records them before it scales itself.
extern std::int16_t gintTwipsPerPixelX;
extern std::int16_t gintTwipsPerPixelY;
// Element 0: screen width in pixels; element 1: screen height in pixels.
extern std::int16_t gintScreenPixels[2];
// Element 0: ScaleFormControls also moves and sizes the window itself. Element 1 is kept for
// the windows that set it; nothing here reads it.
extern bool gblnScaleFlags[2];

// Multiplies every control's geometry by x horizontally and y vertically (combo boxes keep
// their own height), and the window's own when gblnScaleFlags[0] is set. A control parked out
// of sight at a negative Left lands 75000 twips to the right of its scaled place; fonts stay.
// blnFlag is part of the call the windows make and is not read.
void ScaleFormControls(float x, float y, rt::Form& frm, bool& blnFlag);

// One control scaled as ScaleFormControls scales each: a control a window designs after its
// load comes out where the load's scaling would have put it.
void ScaleFormControl(float x, float y, rt::Control& ctl);
