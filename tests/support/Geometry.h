#pragma once
// Where a control stands, as a test reads it back.
#include "runtime/Control.h"

struct Geometry {
    double left, top, width, height;
};

// A line's end points X1, Y1, X2, Y2; any other control's Left, Top, Width, Height.
Geometry geometryOf(const rt::Control& c);
