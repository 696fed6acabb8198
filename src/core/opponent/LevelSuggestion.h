#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tembrel {

// The person's form at one start score: their points and darts over their
// newest matches there that were played to the end (won or lost), at most
// FormMatches of them. A quit match is left out: quit after a turn or two it
// says little, and a match is often quit because it went badly.
struct RecentForm {
    int matches = 0;
    std::int64_t points = 0;
    std::int64_t darts = 0;

    bool operator==(const RecentForm &) const = default;
};

// The form looks back over this many matches, and suggests nothing from
// fewer than FormMatchesNeeded.
constexpr int FormMatches = 10;
constexpr int FormMatchesNeeded = 3;

struct LevelSuggestion {
    double form = 0; // the person's three-dart average
    int level = 0;   // 1 to 10

    bool operator==(const LevelSuggestion &) const = default;
};

// The level (levelAverages[0] is level 1's) whose average is nearest
// average; a tie goes to the lower level. 0 when there are no levels.
int nearestLevel(double average, std::span<const double> levelAverages);

// The level whose calibrated average from start (CalibrationTable) is
// nearest the person's three-dart average; none from fewer than
// FormMatchesNeeded matches, or from a start score not calibrated.
std::optional<LevelSuggestion> suggestLevel(const RecentForm &form, int start);

} // namespace tembrel
