#pragma once

#include "match/MatchOptions.h"
#include "match/PlayedTurn.h"
#include "match/Player.h"

#include <cstdint>

namespace tembrel {

// How a kept match ended, for the person.
enum class MatchResult { Unfinished, Won, Lost, Quit };

// One kept match, as the list of past matches shows it.
struct KeptMatch {
    std::int64_t id = 0;
    std::int64_t started = 0; // seconds since 1970, UTC
    std::int64_t ended = 0;   // 0 while unfinished
    MatchOptions options;
    bool kestroStarted = false; // won the bull-off
    std::uint64_t seed = 0;     // of the Kestro Player's draws
    MatchResult result = MatchResult::Unfinished;
    PerPlayer<MatchTally> tally;

    bool operator==(const KeptMatch &) const = default;
};

} // namespace tembrel
