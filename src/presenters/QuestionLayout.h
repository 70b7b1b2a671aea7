#pragma once
// What every question's layout shares. A question is laid out from the question and the size
// its window is shown at, by the same steps whether it is shown, the window resized, its text
// size changed or a panel scrolled: the same size always gives the same places. A picture is
// shown at one scale both ways, so that it keeps its proportions, and what stands on it (drop
// targets, boxes, the hotspot marker) stands at the places the bank gives in the picture's own
// twips, at that scale.
#include "runtime/Control.h"

#include <QRectF>
#include <vector>

namespace presenters {

// The width of a panel less that of the question text heading it, in twips: the text keeps clear
// of the panel's bar at every width.
constexpr double kQuestionMargin = 1860;

// Where a control ends downward in its container, in twips.
double bottomOf(const rt::Control* c);

// The scale the pictures of the window that holds `any` are shown at now.
double pictureScale(const rt::Control& any);

// A control that stands on a picture, at a place in the picture's own twips.
void placeOnPicture(rt::Control& c, const QRectF& place, double scale);

// A picture box of the picture's own size (twips, border included) showing its picture at scale.
void showPictureAt(rt::PictureBox& box, double width, double height, double scale);

// The Top of a stored-top list at index, the list grown to hold it.
void storeTopAt(std::vector<int>& list, int index, double top);

// A panel in the read-only modes: what it shows is disabled, while its scroll bars keep
// scrolling it, so that a reviewed question can be read to its end.
void disableForReading(rt::Control& panel);

}  // namespace presenters
