#pragma once

#include "match/PlayedTurn.h"
#include "match/Player.h"

namespace tembrel {

// Whoever keeps a match as it is played: the history on disk, or a test.
// The match tells it of every finished turn, of turns taken back and of a
// quit, each once the operation has finished and nothing can fail any more.
// A recorder does not throw: it deals with its own faults.
class MatchRecorder {
public:
    virtual ~MatchRecorder() = default;

    // A turn has been played; tally is where the match stands after it.
    virtual void turnPlayed(const PlayedTurn &turn, const PerPlayer<MatchTally> &tally) = 0;
    // The person took turns back: only the match's first turnsKept turns
    // remain, and only the legs they won.
    virtual void turnsTakenBack(int turnsKept, const PerPlayer<MatchTally> &tally) = 0;
    // The person quit the match.
    virtual void matchQuit() = 0;
};

} // namespace tembrel
