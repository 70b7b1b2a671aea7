#pragma once
// Where a control stands, as a test reads it back.
#include "runtime/Control.h"

#include <vector>

struct Geometry {
    double left, top, width, height;
};

// A line's end points X1, Y1, X2, Y2; any other control's Left, Top, Width, Height.
Geometry geometryOf(const rt::Control& c);

// A control and where its design puts it.
struct Placed {
    rt::Control* control;
    double left, top, width, height;
};
// Every control stands where its row says; a missing control is a fatal failure, so a caller
// wraps the call in ASSERT_NO_FATAL_FAILURE to stop there.
void expectPlaced(const std::vector<Placed>& rows);
