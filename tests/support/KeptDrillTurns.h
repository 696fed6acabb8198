#pragma once

#include "practice/DrillRecorder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tembrel::test {

// A recorder that keeps a drill's turns in memory, as the history keeps them
// on disk: added in order, taken back from the end, a quit marked. A turn
// that arrives out of order is noted as a fault.
class KeptDrillTurns final : public DrillRecorder {
public:
    void turnPlayed(const DrillTurn &turn, const DrillSummary &summary) override
    {
        if (turn.number != static_cast<int>(turns.size()) + 1 && fault.empty())
            fault = "turn " + std::to_string(turn.number) + " arrived after " +
                    std::to_string(turns.size()) + " kept turns";
        turns.push_back(turn);
        this->summary = summary;
    }
    void turnsTakenBack(int turnsKept, const DrillSummary &summary) override
    {
        if ((turnsKept < 0 || turnsKept > static_cast<int>(turns.size())) && fault.empty())
            fault = "kept " + std::to_string(turnsKept) + " of " + std::to_string(turns.size());
        turns.resize(static_cast<std::size_t>(std::max(turnsKept, 0)));
        this->summary = summary;
    }
    void drillQuit() override { quit = true; }

    std::vector<DrillTurn> turns;
    DrillSummary summary;
    bool quit = false;
    std::string fault;
};

} // namespace tembrel::test
