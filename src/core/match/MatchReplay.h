#pragma once

#include "match/MatchHistory.h"
#include "match/MatchOptions.h"
#include "match/PlayedTurn.h"

#include <span>

namespace tembrel {

// A kept match played again from its turns, without a screen: the history
// its results screen shows, as it stood when the match ended.
struct ReplayedMatch {
    MatchHistory history;
    // False when a kept turn did not play out as it was kept.
    bool complete = false;
};

ReplayedMatch replayMatch(const MatchOptions &options, bool kestroStart,
                          std::span<const PlayedTurn> turns);

} // namespace tembrel
