#include "match/ResultsSheet.h"

#include <algorithm>
#include <iterator>

namespace tembrel {

namespace {

// The turn at its place in the match, with its player's average after it.
void addToChart(MatchChart &chart, const PlayedTurn &turn, int place, double average)
{
    chart.averages[turn.player].push_back({place, turn.set, turn.leg, average});
    if (chart.legs.empty() || chart.legs.back().leg != turn.leg)
        chart.legs.push_back({turn.set, turn.leg, place, place, {}, std::nullopt});
    MatchChart::Leg &leg = chart.legs.back();
    leg.lastTurn = place;
    leg.darts[turn.player] += turn.darts;
    if (turn.legWon)
        leg.won = *turn.legWon;
}

} // namespace

ResultsSheet ResultsSheet::of(std::span<const PlayedTurn> turns)
{
    ResultsSheet sheet;
    // One list per player for each leg begun: the first, and one more after
    // each leg that did not end the match.
    std::size_t legsBegun = 1;
    for (const PlayedTurn &turn : turns)
        if (turn.legWon && !turn.matchWon)
            ++legsBegun;
    sheet.YouLegScores.resize(legsBegun);
    sheet.KestroLegScores.resize(legsBegun);

    PerPlayer<MatchTally> &tally = sheet.Tally;
    int place = 0;
    for (const PlayedTurn &turn : turns) {
        ++place;
        tally[turn.player].add(turn);
        addToChart(sheet.chart, turn, place, tally[turn.player].average());
        auto &legs = turn.player == Player::You ? sheet.YouLegScores : sheet.KestroLegScores;
        const auto leg = static_cast<std::size_t>(turn.leg > 0 ? turn.leg - 1 : 0);
        if (leg < legs.size())
            legs[leg].push_back(turn.points());
        if (turn.legWon) {
            sheet.LegRecords.push_back(*turn.legWon);
            MatchTally::addLeg(tally, *turn.legWon);
        }
    }
    // Turns thrown after the last leg won belong to a leg the match was quit
    // in; its first is the starter's.
    const auto openLegTurn = std::find_if(turns.rbegin(), turns.rend(),
                                          [](const PlayedTurn &turn) { return turn.legWon; });
    if (openLegTurn != turns.rbegin())
        sheet.openLegStarter = std::prev(openLegTurn)->player;
    for (Player p : Players) {
        const MatchTally &t = tally[p];
        sheet.MatchSummary[p] = {t.bands[0], t.bands[1], t.bands[2], t.bands[3], t.average()};
    }
    return sheet;
}

std::string ResultsSheet::scoresText(const std::vector<int> &scores)
{
    std::string text;
    for (int points : scores) {
        text += ';';
        text += std::to_string(points);
    }
    return text;
}

} // namespace tembrel
