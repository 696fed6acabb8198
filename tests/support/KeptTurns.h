#pragma once

#include "match/MatchRecorder.h"

#include <string>
#include <vector>

namespace tembrel::test {

// A recorder that keeps a match's turns in memory, as the history keeps them
// on disk: turns are added in order, taken back from the end, and a quit
// marks the match. A turn that arrives out of order is noted as a fault.
class KeptTurns final : public MatchRecorder {
public:
    void turnPlayed(const PlayedTurn &turn, const PerPlayer<MatchTally> &tally) override
    {
        if (turn.number != static_cast<int>(turns.size()) + 1 && fault.empty())
            fault = "turn " + std::to_string(turn.number) + " arrived after " +
                    std::to_string(turns.size()) + " kept turns";
        turns.push_back(turn);
        this->tally = tally;
    }
    void turnsTakenBack(int turnsKept, const PerPlayer<MatchTally> &tally) override
    {
        if ((turnsKept < 0 || turnsKept > static_cast<int>(turns.size())) && fault.empty())
            fault = "kept " + std::to_string(turnsKept) + " of " + std::to_string(turns.size());
        turns.resize(static_cast<std::size_t>(std::max(turnsKept, 0)));
        this->tally = tally;
    }
    void matchQuit() override { quit = true; }

    std::vector<PlayedTurn> turns;
    PerPlayer<MatchTally> tally;
    bool quit = false;
    std::string fault;
};

} // namespace tembrel::test
