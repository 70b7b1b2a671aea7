#pragma once
// What the two drag-and-drop-onto-targets presenters (into a text, onto a picture) share: the
// drawing of a new option order, and the reading of a number from a label's Tag.
#include <QString>
#include <vector>

namespace presenters {

// The order is drawn for at most this many positions, the size of the list of drawn numbers.
constexpr int kMaxShufflePositions = 13;

// A new option order: for each position 1..positions in turn a number from lo to hi drawn at
// random that no earlier position holds. Content whose numbers do not run from 1 leaves too few
// numbers for every position; a position whose draws keep hitting taken numbers then takes the
// lowest number of lo..hi still free, or 0 when none is, so that the draw always ends.
std::vector<int> drawOptionOrder(int lo, int hi, int positions);

// The number written at the start of a text (a Tag), to the nearest whole number with halves to
// the even neighbour; 0 when the text starts with no number.
int leadingNumber(const QString& text);

}  // namespace presenters
