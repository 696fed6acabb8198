#pragma once

#include <array>
#include <string_view>

namespace tembrel {

// The three-dart totals below 181 that no three darts can score. They are
// kept as texts, highest first; compare them by value with isImpossibleScore.
inline constexpr std::array<std::string_view, 9> ImpossibleScores{"179", "178", "176", "175", "173",
                                                                  "172", "169", "166", "163"};

// True when no three darts add up to score (checked against ImpossibleScores).
bool isImpossibleScore(int score);

} // namespace tembrel
