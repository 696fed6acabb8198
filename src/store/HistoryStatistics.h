#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tembrel {

// The person's figures over some finished matches: all of them, or one
// level's. Counts are kept; the ratios are worked out from them, and are
// empty where there is nothing to divide by.
struct PersonFigures {
    int played = 0;
    int won = 0;
    int lost = 0;
    int quit = 0;
    int legsWon = 0;
    int legsLost = 0;
    std::int64_t points = 0;
    std::int64_t darts = 0;
    std::int64_t dartsInLegsWon = 0; // the person's darts in the legs the person won
    // Legs won with 1, 2 or 3 darts in the checkout turn.
    std::array<int, 3> checkouts{};
    std::array<int, 4> bands{}; // turns of 180, 140+, 120+, 100+

    // Of the legs played, in percent.
    std::optional<double> legsWonPercent() const;
    // points / darts * 3.
    std::optional<double> average() const;
    std::optional<double> dartsPerLegWon() const;

    bool operator==(const PersonFigures &) const = default;
};

// One best of the person, and the match it was made in.
struct PersonalBest {
    double value = 0;
    std::int64_t matchId = 0;
    std::int64_t date = 0; // the match's start, seconds since 1970, UTC

    bool operator==(const PersonalBest &) const = default;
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
// left out), read from the
// history file in two passes: one row per match, one per match with legs
// the person won.
struct HistoryStatistics {
    // The matches the moving averages are taken over.
    static constexpr int MovingWindow = 10;
    static constexpr int Levels = 10;

    PersonFigures overall;
    std::array<PersonFigures, Levels> levels{}; // level 1 at position 0

    // Empty until there is a match (or a leg) to take them from. The best
    // match average is taken over matches played to the end: a match quit
    // after a turn or two says little.
    std::optional<PersonalBest> bestAverage;
    std::optional<PersonalBest> fewestDartsInLeg;
    std::optional<PersonalBest> highestCheckout;
    std::optional<PersonalBest> most180s;

    // Oldest first: the three-dart average of each match with darts, and
    // the darts per leg won of each match the person won a leg in.
    std::vector<MatchPoint> averages;
    std::vector<MatchPoint> dartsPerLegWon;

    const PersonFigures &level(int level) const { return levels.at(level - 1); }
    bool empty() const { return overall.played == 0; }

    bool operator==(const HistoryStatistics &) const = default;
};

} // namespace tembrel
