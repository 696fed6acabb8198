#pragma once

#include "match/LegRecord.h"
#include "match/Player.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tembrel {

// A player's totals of a finished match, handed to the results screen.
struct PlayerTotals {
    int count180 = 0;
    int count140 = 0;     // turns of 140 to 179
    int count120 = 0;     // turns of 120 to 139
    int count100 = 0;     // turns of 100 to 119
    double average = 0.0; // three-dart average

    bool operator==(const PlayerTotals &) const = default;
};

// What a match leaves behind for the results screen. It outlives the game
// screen: the application owns one and hands it to every match.
//
// Leg k of the match (1-based) is at position k - 1 of each list.
struct MatchHistory {
    std::vector<LegRecord> LegRecords;
    // The points of every recorded turn of each leg, in order, per player.
    std::vector<std::vector<int>> YouLegScores;
    std::vector<std::vector<int>> KestroLegScores;
    PerPlayer<PlayerTotals> MatchSummary;

    // Confirming the options forgets the legs of the previous match.
    void ResetLegRecords() { LegRecords.clear(); }
    // A new match: one empty score list per player, for leg 1.
    void ResetLegScores();
    // A further leg begins: one more empty score list per player.
    void OpenLegScores();

    // Where the score lists end. An operation of a match only appends to
    // them, so cutting them back to where they ended takes it back.
    struct ScoresEnd {
        std::size_t youLegs = 0;
        std::size_t kestroLegs = 0;
        std::size_t youTurns = 0; // in the person's last leg
        std::size_t kestroTurns = 0;
    };
    ScoresEnd scoresEnd() const
    {
        return {YouLegScores.size(), KestroLegScores.size(), lastLegSize(YouLegScores),
                lastLegSize(KestroLegScores)};
    }
    void cutScoresBackTo(const ScoresEnd &end);

    // A leg's scores as text: ";" before each turn's points, e.g. ";60;100;0".
    static std::string scoresText(const std::vector<int> &scores);

private:
    static std::size_t lastLegSize(const std::vector<std::vector<int>> &legs)
    {
        return legs.empty() ? 0 : legs.back().size();
    }
};

} // namespace tembrel
