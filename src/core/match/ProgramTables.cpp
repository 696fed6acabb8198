/*
 * Checks a turn total against the unscorable totals, which are kept as texts, by parsing each one
 * to a number and comparing.
 */
#include "match/ProgramTables.h"

#include <algorithm>
#include <charconv>

namespace tembrel {

bool isImpossibleScore(int score)
{
    return std::ranges::any_of(ImpossibleScores, [score](std::string_view text) {
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value == score;
    });
}

} // namespace tembrel
