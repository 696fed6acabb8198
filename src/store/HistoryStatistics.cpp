/*
 * Turns the history's rows into the statistics screen's figures. `of` walks the rows oldest first
 * and skips those not played or not admitted by the filter. It adds each remaining match to the
 * overall figures and to its level's, appends chart points with their moving means, and updates
 * the person's bests for the match's start score through `keepBest`. The ratio methods of
 * `PersonFigures` return empty where their divisor is zero.
 */
#include "HistoryStatistics.h"

#include "MovingMean.h"
#include "match/MatchRules.h"

#include <algorithm>

namespace tembrel {

namespace {

// Keeps the better of best and a new candidate; on a tie the earlier match
// keeps it, so the matches must come oldest first.
void keepBest(std::optional<PersonalBest> &best, PersonalBest candidate, bool higherIsBetter)
{
    // The strict comparison lets a tie leave the earlier match in place; for fewest darts a lower
    // value wins, so a 12-dart leg replaces a 15-dart one.
    if (!best || (higherIsBetter ? candidate.value > best->value : candidate.value < best->value))
        best = candidate;
}

void add(PersonFigures &to, const StatisticsRow &row)
{
    const KeptMatch &match = row.match;
    ++to.played;
    to.won += match.result == MatchResult::Won;
    to.lost += match.result == MatchResult::Lost;
    to.quit += match.result == MatchResult::Quit;
    // Each tally is copied, so zeroing its fast legs for other start scores leaves the kept match
    // unchanged.
    const bool fastLegsCount = match.options.Start == FastLegStart;
    to.fastLegMatches += fastLegsCount;
    for (Player p : Players) {
        MatchTally tally = match.tally[p];
        if (!fastLegsCount)
            tally.fastLegs = 0;
        to.tally[p].addMatch(tally);
    }
    to.dartsInLegsWon += row.dartsInLegsWon;
    for (std::size_t i = 0; i < to.checkouts.size(); ++i)
        to.checkouts[i] += row.checkouts[i];
}

std::optional<int> unlessZero(int value)
{
    // Zero stands for nothing yet: no checkout, no leg won.
    return value == 0 ? std::nullopt : std::optional(value);
}

} // namespace

std::optional<double> PersonFigures::legsWonPercent() const
{
    const int legs = legsWon() + legsLost();
    if (legs == 0)
        return std::nullopt;
    // For example, 6 legs won and 4 lost give 60.0.
    return 100.0 * legsWon() / legs;
}

std::optional<double> PersonFigures::average(Player p) const
{
    if (tally[p].darts == 0)
        return std::nullopt;
    return tally[p].average();
}

std::optional<double> PersonFigures::dartsPerLegWon() const
{
    if (legsWon() == 0)
        return std::nullopt;
    return static_cast<double>(dartsInLegsWon) / legsWon();
}

std::optional<int> PersonFigures::highestCheckout(Player p) const
{
    return unlessZero(tally[p].highestCheckout);
}

std::optional<int> PersonFigures::bestLeg(Player p) const
{
    return unlessZero(tally[p].bestLeg);
}

std::optional<int> PersonFigures::fastLegs(Player p) const
{
    // Empty means no match from `FastLegStart`; 0 means such matches were played without a fast
    // leg.
    if (fastLegMatches == 0)
        return std::nullopt;
    return tally[p].fastLegs;
}

PersonalBests HistoryStatistics::bestsFrom(int start) const
{
    const auto found = bests.find(start);
    // A start score never played gives bests that are all empty.
    return found == bests.end() ? PersonalBests{} : found->second;
}

HistoryStatistics HistoryStatistics::of(const std::vector<StatisticsRow> &rows,
                                        const StatisticsFilter &filter)
{
    HistoryStatistics statistics;
    MovingMean<HistoryStatistics::MovingWindow> averageTrend;
    MovingMean<HistoryStatistics::MovingWindow> dartsTrend;
    for (const StatisticsRow &row : rows) {
        const KeptMatch &match = row.match;
        if (!row.played() || !filter.admits(match))
            continue;
        const int level = match.options.Level;
        add(statistics.overall, row);
        // A level outside 1 to `Levels` counts only in the overall figures.
        if (level >= 1 && level <= Levels)
            add(statistics.levels[static_cast<std::size_t>(level - 1)], row);

        const MatchTally &you = match.tally[Player::You];
        const std::int64_t id = match.id;
        const std::int64_t date = match.started;
        // `operator[]` makes an entry for every admitted start score, even where no best is then
        // kept.
        PersonalBests &bests = statistics.bests[match.options.Start];
        if (you.darts > 0) {
            const double average = you.average();
            statistics.averages.push_back({id, date, level, average, averageTrend.add(average)});
            // A quit match still gives a chart point, but never a best average.
            if (match.result != MatchResult::Quit)
                keepBest(bests.average, {average, id, date}, true);
        }
        if (you.bands[0] > 0)
            keepBest(bests.most180s, {double(you.bands[0]), id, date}, true);
        if (you.legsWon > 0) {
            // For example, 60 darts over 3 legs won give 20.0.
            const double perLeg = static_cast<double>(row.dartsInLegsWon) / you.legsWon;
            statistics.dartsPerLegWon.push_back({id, date, level, perLeg, dartsTrend.add(perLeg)});
        }
        if (you.bestLeg > 0)
            keepBest(bests.fewestDartsInLeg, {double(you.bestLeg), id, date}, false);
        if (you.highestCheckout > 0)
            keepBest(bests.highestCheckout, {double(you.highestCheckout), id, date}, true);
    }
    return statistics;
}

} // namespace tembrel
