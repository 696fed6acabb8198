#pragma once

#include <cstdint>
#include <optional>

namespace tembrel {

// The few counting rules every view of a match shares: the game screen, the
// results, the statistics and the export all call these, so that mending one
// mends it everywhere.

// The score bands counted for each player's turns.
enum class Band { B180, B140, B120, B100 };

// The three-dart average of points scored with darts; 0 before any dart.
constexpr double threeDartAverage(std::int64_t points, std::int64_t darts)
{
    return darts == 0 ? 0.0 : static_cast<double>(points) / static_cast<double>(darts) * 3.0;
}

// The band a turn of score counts in: 180, 140 and more, 120 and more, 100
// and more; lower turns count in none.
constexpr std::optional<Band> bandOf(int score)
{
    if (score == 180)
        return Band::B180;
    if (score >= 140)
        return Band::B140;
    if (score >= 120)
        return Band::B120;
    if (score >= 100)
        return Band::B100;
    return std::nullopt;
}

// A rest one dart can finish: a double (an even rest from 2 to 40) or the
// bull's eye (50). The finishing rate counts the turns begun at one.
constexpr bool oneDartFinish(int rest)
{
    return rest == 50 || (rest >= 2 && rest <= 40 && rest % 2 == 0);
}

// Checkouts per dart at a double, in percent; empty when no dart at a double
// was counted (nothing was asked, or no double was left).
constexpr std::optional<double> checkoutPercentageOf(std::int64_t checkouts,
                                                     std::int64_t doubleDarts)
{
    if (doubleDarts <= 0)
        return std::nullopt;
    return 100.0 * static_cast<double>(checkouts) / static_cast<double>(doubleDarts);
}

// The first-9 average is taken over a player's first three turns of each leg.
constexpr int First9Turns = 3;

// A leg won in this many darts or fewer counts as a fast leg. It means
// something only from 501: over several matches, fast legs are counted in
// the matches from FastLegStart alone.
constexpr int FastLegDarts = 15;
constexpr int FastLegStart = 501;

// Option i of "Legs" and "Sets" is a best of 2i - 1: this many to play at
// most. Option i is also how many a player needs to win.
constexpr int bestOf(int option)
{
    return 2 * option - 1;
}

} // namespace tembrel
