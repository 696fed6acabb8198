/*
 * Names the four option groups of the options screen with their captions and default index, and
 * turns a "Start at" index into its score; each group spans a namespace-scope array, so the view
 * stays valid for the program's run.
 */
#include "match/OptionCaptions.h"

#include <array>

namespace tembrel {

namespace {
constexpr std::array<std::string_view, 5> legsCaptions{"Single leg", "Best of 3", "Best of 5",
                                                       "Best of 7", "Best of 9"};
constexpr std::array<std::string_view, 5> setsCaptions{"Single set", "Best of 3", "Best of 5",
                                                       "Best of 7", "Best of 9"};
constexpr std::array<std::string_view, 5> startCaptions{"170", "301", "501", "701", "1001"};
// Same order as startCaptions, so one index serves both.
constexpr std::array<int, 5> startScores{170, 301, 501, 701, 1001};
constexpr std::array<std::string_view, 10> levelCaptions{
    "1 - Never did it", "2 - Beginner",    "3 - Not so bad",   "4 - Normal",  "5 - Good",
    "6 - Well trained", "7 - Competition", "8 - Professional", "9 - Embassy", "10 - Unbeatable"};
} // namespace

const OptionGroup LegsOptions{"Legs", legsCaptions, 1};
const OptionGroup SetsOptions{"Sets", setsCaptions, 1};
const OptionGroup StartOptions{"Start at", startCaptions, 3};
const OptionGroup LevelOptions{"Level", levelCaptions, 4};

int startScoreOf(int index)
{
    // Index 3 gives startScores[2], 501; 0 or 6 gives 0.
    return index >= 1 && index <= static_cast<int>(startScores.size()) ? startScores[index - 1] : 0;
}

} // namespace tembrel
