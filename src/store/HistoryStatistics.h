#pragma once

#include "StatisticsFilter.h"
#include "StatisticsRow.h"
#include "match/PlayedTurn.h"
#include "match/Player.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tembrel {

// The person's figures over some finished matches: all of those in view, or
// one level's, with the Kestro Player's over the same matches beside them.
// Counts are kept; the ratios are worked out from them, and are empty where
// there is nothing to divide by.
struct PersonFigures {
    int played = 0;
    int won = 0;
    int lost = 0;
    int quit = 0;
    // Both players' tallies added up over the matches, except the fast legs:
    // those only over the matches from FastLegStart.
    PerPlayer<MatchTally> tally;
    int fastLegMatches = 0;          // the matches from FastLegStart among them
    std::int64_t dartsInLegsWon = 0; // the person's darts in the legs the person won
    // Legs the person won with 1, 2 or 3 darts in the checkout turn.
    std::array<int, 3> checkouts{};

    int legsWon() const { return tally[Player::You].legsWon; }
    int legsLost() const { return tally[Player::Kestro].legsWon; }
    // Of the legs played, in percent.
    std::optional<double> legsWonPercent() const;
    std::optional<double> average(Player p = Player::You) const;
    std::optional<double> dartsPerLegWon() const;
    std::optional<double> first9Average(Player p = Player::You) const
    {
        return tally[p].first9Average();
    }
    std::optional<double> finishingRate(Player p = Player::You) const
    {
        return tally[p].finishingRate();
    }
    // Checkouts per dart at a double, in percent, over the turns whose darts
    // at a double were counted; empty where none were.
    std::optional<double> checkoutPercentage(Player p = Player::You) const
    {
        return tally[p].checkoutPercentage();
    }
    // Empty before a leg won.
    std::optional<int> highestCheckout(Player p = Player::You) const;
    std::optional<int> bestLeg(Player p = Player::You) const;
    // Empty without a match from FastLegStart.
    std::optional<int> fastLegs(Player p = Player::You) const;

    bool operator==(const PersonFigures &) const = default;
};

// One best of the person, and the match it was made in.
struct PersonalBest {
    double value = 0;
    std::int64_t matchId = 0;
    std::int64_t date = 0; // the match's start, seconds since 1970, UTC

    bool operator==(const PersonalBest &) const = default;
};

// The person's bests from one start score: an average from 170 says
// nothing of one from 501. Each is empty until there is a match (or a leg)
// to take it from. The best match average is taken over matches played to
// the end: a match quit after a turn or two says little.
struct PersonalBests {
    std::optional<PersonalBest> average;
    std::optional<PersonalBest> fewestDartsInLeg;
    std::optional<PersonalBest> highestCheckout;
    std::optional<PersonalBest> most180s;

    bool operator==(const PersonalBests &) const = default;
};

// One match's figure on a chart over time.
struct MatchPoint {
    std::int64_t matchId = 0;
    std::int64_t date = 0; // the match's start, seconds since 1970, UTC
    int level = 0;
    double value = 0;
    // The mean of this figure over this match and the ones before it, at
    // most MovingWindow matches.
    double moving = 0;

    bool operator==(const MatchPoint &) const = default;
};

// What the statistics screen shows of the person's finished matches (won,
// lost or quit; a match still unfinished, or quit before its first dart, is
// left out) that a filter admits, worked out from the history's rows in
// memory: the screen reads the rows once, and narrows them as often as the
// person asks.
struct HistoryStatistics {
    // The matches the moving averages are taken over.
    static constexpr int MovingWindow = 10;
    static constexpr int Levels = 10;

    // rows oldest first, as HistoryStore::statisticsRows() gives them.
    static HistoryStatistics of(const std::vector<StatisticsRow> &rows,
                                const StatisticsFilter &filter = {});

    PersonFigures overall;
    std::array<PersonFigures, Levels> levels{}; // level 1 at position 0
    // By start score, for the start scores among the matches.
    std::map<int, PersonalBests> bests;

    // Oldest first: the three-dart average of each match with darts, and
    // the darts per leg won of each match the person won a leg in.
    std::vector<MatchPoint> averages;
    std::vector<MatchPoint> dartsPerLegWon;

    const PersonFigures &level(int level) const { return levels.at(level - 1); }
    // The bests from a start score; empty ones where none was played.
    PersonalBests bestsFrom(int start) const;
    bool empty() const { return overall.played == 0; }

    bool operator==(const HistoryStatistics &) const = default;
};

} // namespace tembrel
