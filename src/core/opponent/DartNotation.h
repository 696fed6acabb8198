#pragma once

#include <cstdint>
#include <string_view>

namespace tembrel {

class Dialogs;

// The points of a dart code: "T20" 60, "D16" 32, "S1" 1, "B" 25, "BE" 50,
// "No score" 0. The first letter is read without regard to case. A code
// whose first character is none of T, D, S, B, N (an empty code, or one
// with a leading blank) shows "Problem during counting" / "Wrong score"
// as an error box and scores 0.
std::int16_t ScoreDart(std::string_view code, Dialogs &dialogs);

} // namespace tembrel
