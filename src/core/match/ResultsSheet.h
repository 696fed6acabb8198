#pragma once

#include "match/LegRecord.h"
#include "match/MatchChart.h"
#include "match/PlayedTurn.h"
#include "match/Player.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tembrel {

// A player's totals over a match, as the results show them.
struct PlayerTotals {
    int count180 = 0;
    int count140 = 0;     // turns of 140 to 179
    int count120 = 0;     // turns of 120 to 139
    int count100 = 0;     // turns of 100 to 119
    double average = 0.0; // three-dart average

    bool operator==(const PlayerTotals &) const = default;
};

// The results of a match, worked out from its kept turns and nothing else:
// the match just played, a match taken up again and a past match from the
// history all show the same sheet for the same turns, whatever the rules of
// the day. Leg k of the match (1-based) is at position k - 1 of each list.
struct ResultsSheet {
    std::vector<LegRecord> LegRecords;
    // The points of every turn of each leg, in order, per player.
    std::vector<std::vector<int>> YouLegScores;
    std::vector<std::vector<int>> KestroLegScores;
    // A leg begun and never finished (the match was quit in it): who threw
    // first in it. Its turns are the last lists of leg scores, one past the
    // last leg record.
    std::optional<Player> openLegStarter;
    PerPlayer<PlayerTotals> MatchSummary;
    // The counts the summary is made of, and the finer figures with them
    // (first 9, finishing rate, highest checkout, best leg, fast legs).
    PerPlayer<MatchTally> Tally;
    // The running averages turn by turn and the legs, for the match's chart:
    // worked out in the same pass as the summary, from the same counts, so
    // the last point of each line is that player's match average.
    MatchChart chart;

    static ResultsSheet of(std::span<const PlayedTurn> turns);

    // A leg's scores as text: ";" before each turn's points, e.g. ";60;100;0".
    static std::string scoresText(const std::vector<int> &scores);

    bool operator==(const ResultsSheet &) const = default;
};

} // namespace tembrel
