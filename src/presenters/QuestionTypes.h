#pragma once
// The type codes of the questions, as the bank's Questions.QType stores them. The grading reads
// them too, so this header stands on Qt Core alone.
#include <QLatin1String>

namespace qtype {

inline constexpr QLatin1String kSingle{"S"};        // single choice
inline constexpr QLatin1String kMultiple{"M"};      // multiple choice
inline constexpr QLatin1String kDragText{"DT"};     // drag-and-drop into a text
inline constexpr QLatin1String kDragPicture{"DT1"}; // drag-and-drop onto a picture
inline constexpr QLatin1String kFillText{"F1"};     // fill-in blanks in a text
inline constexpr QLatin1String kFillPicture{"F2"};  // fill-in boxes on a picture
inline constexpr QLatin1String kHotspot{"HS"};      // a marker placed on a picture
inline constexpr QLatin1String kTree{"TW"};         // items placed in a tree
inline constexpr QLatin1String kTestlet{"TL"};      // a scenario with sub-questions
inline constexpr QLatin1String kSimlet{"SML"};      // a simulation with sub-questions
inline constexpr QLatin1String kMatching{"D"};      // answered in the matching window
inline constexpr QLatin1String kRouterSim{"SIM"};   // answered in the router simulation window
inline constexpr QLatin1String kNone{"UA"};         // no question on screen

}  // namespace qtype
