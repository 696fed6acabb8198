#pragma once

#include "practice/DrillTurn.h"

namespace tembrel {

// Whoever keeps a drill as it is played: the history on disk, or a test. The
// drill tells it of every kept turn before anything else happens (before
// any box), of turns taken back and of a quit; a turn with ends set
// finished the session. A recorder does not throw: it deals with its own
// faults.
class DrillRecorder {
public:
    virtual ~DrillRecorder() = default;

    // A turn has been kept; summary is where the session stands after it.
    virtual void turnPlayed(const DrillTurn &turn, const DrillSummary &summary) = 0;
    // The person took turns back: only the session's first turnsKept remain.
    virtual void turnsTakenBack(int turnsKept, const DrillSummary &summary) = 0;
    // The person quit the drill.
    virtual void drillQuit() = 0;
};

} // namespace tembrel
