#pragma once
// The candidate's mouse on a scroll bar, as a test drives it.
#include <QStyle>

class QScrollBar;

// A click on a part of the bar: an arrow, or the track on either side of the thumb. False when the
// bar shows no such part (no track is left beside the thumb at that end).
bool clickBarPart(QScrollBar* bar, QStyle::SubControl part);
