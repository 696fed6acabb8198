#include "match/ResultsSheet.h"

namespace tembrel {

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
    for (const PlayedTurn &turn : turns) {
        tally[turn.player].add(turn);
        auto &legs = turn.player == Player::You ? sheet.YouLegScores : sheet.KestroLegScores;
        const auto leg = static_cast<std::size_t>(turn.leg > 0 ? turn.leg - 1 : 0);
        if (leg < legs.size())
            legs[leg].push_back(turn.points());
        if (turn.legWon) {
            sheet.LegRecords.push_back(*turn.legWon);
            MatchTally::addLeg(tally, *turn.legWon);
        }
    }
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
