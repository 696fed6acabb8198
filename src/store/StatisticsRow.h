#pragma once

#include "KeptMatch.h"

#include <array>
#include <cstdint>

namespace tembrel {

// One finished match as the statistics read it: the match with both
// players' kept tallies, and what its legs add that no tally counts.
struct StatisticsRow {
    KeptMatch match;
    // The person's darts in the legs the person won.
    std::int64_t dartsInLegsWon = 0;
    // The legs the person won with 1, 2 or 3 darts in the checkout turn.
    std::array<int, 3> checkouts{};

    // Quit before either player threw a dart: kept in the list of past
    // matches, left out of the figures.
    bool played() const
    {
        return match.tally[Player::You].darts + match.tally[Player::Kestro].darts > 0;
    }

    bool operator==(const StatisticsRow &) const = default;
};

} // namespace tembrel
