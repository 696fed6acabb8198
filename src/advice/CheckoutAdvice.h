#pragma once

#include <string_view>

namespace tembrel {

// The advice for a rest that cannot be finished with three darts.
inline constexpr std::string_view NotPossible = "Niet mogelijk";

// The advised checkout for a rest score: a route of one to three dart codes
// joined by " - " (e.g. "T20 - T20 - BE") for the rests 2 to 170 that have
// one, NotPossible above 170 and for the seven rests without a route, and
// the empty text for 1 and below. Any 16-bit value is accepted.
std::string_view GetSuggestion(int rest);

} // namespace tembrel
