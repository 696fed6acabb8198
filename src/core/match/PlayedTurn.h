#pragma once

#include "match/LegRecord.h"
#include "match/MatchRules.h"
#include "match/Player.h"
#include "opponent/Dart.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tembrel {

// One dart of the Kestro Player: what it was aimed at and where it landed.
// A bouncer lands nowhere (landed is "No score").
struct KestroThrow {
    Dart target;
    Dart landed;
    bool bounced = false;

    bool operator==(const KestroThrow &) const = default;
};

// One turn of either player as it was played, with what it ended: enough to
// keep it, and to play the match again up to it.
struct PlayedTurn {
    Player player = Player::You;
    int number = 0;    // the match's turns of both players, from 1
    int set = 0;       // the set it was thrown in, from 1
    int leg = 0;       // the leg of the match, from 1
    int turnInLeg = 0; // the player's turns in that leg, from 1
    // What the darts made: the person's entry, the Kestro Player's darts
    // added up. A bust counts 0 all the same.
    int score = 0;
    bool bust = false;
    int darts = 3; // fewer only when the turn checked out: the which-dart answer
    int restAfter = 0;
    std::vector<KestroThrow> throws; // the Kestro Player's darts, in order
    // The person's darts at a double, kept when the match counted them: the
    // answer, or the only count the turn allows.
    std::optional<int> doubleDarts{};
    // The Kestro Player's draws the match had used when the turn was over:
    // where its luck stands for the turns that follow.
    std::uint64_t draws = 0;

    std::optional<LegRecord> legWon; // the turn won this leg
    bool matchWon = false;           // ... and with it the match

    // The points the turn counts for.
    int points() const { return bust ? 0 : score; }
    // The player's rest when the turn began (a bust leaves it as it was).
    int restBefore() const { return restAfter + points(); }
    // The darts at a double the turn counts: the Kestro Player's are those it
    // aimed at a double or the bull's eye; the person's are as kept, none
    // where the match did not count them.
    std::optional<int> dartsAtDouble() const
    {
        if (player == Player::You)
            return doubleDarts;
        return static_cast<int>(
            std::count_if(throws.begin(), throws.end(),
                          [](const KestroThrow &t) { return t.target.isFinishing(); }));
    }
    // The score band the turn counts in. A turn that wins a leg counts in
    // none; the person's entry counts even when it busted, the Kestro
    // Player's busted darts do not.
    std::optional<Band> band() const
    {
        if (legWon || (bust && player == Player::Kestro))
            return std::nullopt;
        return bandOf(score);
    }

    bool operator==(const PlayedTurn &) const = default;
};

// A player's running counts over a match: what the averages, the score
// bands and the finer figures (first 9, finishing rate, checkouts, legs)
// are made of. Counts only, so that matches add up; the figures are worked
// out from them.
struct MatchTally {
    std::int64_t points = 0;
    std::int64_t darts = 0;
    std::array<int, 4> bands{}; // turns of 180, 140+, 120+, 100+
    int legsWon = 0;            // over the whole match
    int setsWon = 0;
    // The first First9Turns turns of each leg.
    std::int64_t first9Points = 0;
    std::int64_t first9Darts = 0;
    // Turns begun at a rest one dart can finish, and of them those that won
    // the leg.
    int finishChances = 0;
    int finishes = 0;
    int highestCheckout = 0; // the most points of a turn that won a leg; 0 before one
    int bestLeg = 0;         // the fewest darts of a leg won; 0 before one
    int fastLegs = 0;        // legs won in FastLegDarts darts or fewer
    // Over the turns whose darts at a double were counted: those darts, and
    // the legs those turns won.
    std::int64_t doubleDarts = 0;
    int doubleCheckouts = 0;

    // The player's turn counted in.
    void add(const PlayedTurn &turn)
    {
        points += turn.points();
        darts += turn.darts;
        if (const auto b = turn.band())
            ++bands[static_cast<std::size_t>(*b)];
        if (turn.turnInLeg <= First9Turns) {
            first9Points += turn.points();
            first9Darts += turn.darts;
        }
        if (oneDartFinish(turn.restBefore())) {
            ++finishChances;
            if (turn.legWon)
                ++finishes;
        }
        if (turn.legWon) {
            highestCheckout = std::max(highestCheckout, turn.points());
            const int legDarts = turn.legWon->darts;
            bestLeg = fewerDarts(bestLeg, legDarts);
            if (legDarts <= FastLegDarts)
                ++fastLegs;
        }
        if (const auto atDouble = turn.dartsAtDouble()) {
            doubleDarts += *atDouble;
            if (turn.legWon)
                ++doubleCheckouts;
        }
    }
    // A leg has ended with standing: the counts of both players follow it.
    static void addLeg(PerPlayer<MatchTally> &tally, const LegRecord &standing)
    {
        ++tally[standing.winner].legsWon;
        tally[Player::You].setsWon = standing.youSets;
        tally[Player::Kestro].setsWon = standing.kestroSets;
    }
    // Another match's counts added to these: a player's figures over several
    // matches. The highest checkout and the best leg are the best of both.
    void addMatch(const MatchTally &match)
    {
        points += match.points;
        darts += match.darts;
        for (std::size_t i = 0; i < bands.size(); ++i)
            bands[i] += match.bands[i];
        legsWon += match.legsWon;
        setsWon += match.setsWon;
        first9Points += match.first9Points;
        first9Darts += match.first9Darts;
        finishChances += match.finishChances;
        finishes += match.finishes;
        highestCheckout = std::max(highestCheckout, match.highestCheckout);
        bestLeg = fewerDarts(bestLeg, match.bestLeg);
        fastLegs += match.fastLegs;
        doubleDarts += match.doubleDarts;
        doubleCheckouts += match.doubleCheckouts;
    }
    double average() const { return threeDartAverage(points, darts); }
    // Empty before the first turn.
    std::optional<double> first9Average() const
    {
        if (first9Darts == 0)
            return std::nullopt;
        return threeDartAverage(first9Points, first9Darts);
    }
    // In percent; empty before the first chance.
    std::optional<double> finishingRate() const
    {
        if (finishChances == 0)
            return std::nullopt;
        return 100.0 * finishes / finishChances;
    }

    // The checkout percentage: checkouts per dart at a double, in percent;
    // empty before the first counted dart at a double.
    std::optional<double> checkoutPercentage() const
    {
        return checkoutPercentageOf(doubleCheckouts, doubleDarts);
    }

    bool operator==(const MatchTally &) const = default;

private:
    // The better of two best legs, where 0 is none yet.
    static int fewerDarts(int kept, int other)
    {
        if (kept == 0 || other == 0)
            return std::max(kept, other);
        return std::min(kept, other);
    }
};

} // namespace tembrel
