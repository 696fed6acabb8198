/*
 * Measures a Kestro level by playing solo legs through the real Match engine and summing their
 * figures. A level's legs are split into chunks of CalibrationChunkLegs, and each chunk gets a
 * seed derived from the run's seed, the level and the chunk's index. Each chunk plays its legs one
 * after another from a single SeededRandom, and calibrateLevel adds the chunks' LevelFigures
 * together. Because the sums and extremes ignore order, chunks may be played in any order or on
 * any thread.
 */
#include "opponent/LevelCalibration.h"

#include "match/Match.h"
#include "match/MatchOptions.h"
#include "match/MatchRules.h"
#include "opponent/SeededRandom.h"

#include <algorithm>

namespace tembrel {

namespace {

// A 64-bit mix (splitmix64's), so that near seeds give unrelated streams.
std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

double LevelFigures::dartsPerLeg() const
{
    return legs == 0 ? 0.0 : static_cast<double>(darts) / static_cast<double>(legs);
}

double LevelFigures::average() const
{
    return threeDartAverage(points, averageDarts);
}

// shortest starts at the largest int and longest at 0, so adding an empty LevelFigures leaves both
// extremes unchanged.
LevelFigures &LevelFigures::operator+=(const LevelFigures &other)
{
    legs += other.legs;
    darts += other.darts;
    points += other.points;
    averageDarts += other.averageDarts;
    shortest = std::min(shortest, other.shortest);
    longest = std::max(longest, other.longest);
    return *this;
}

long long playSolo(Match &match)
{
    long long darts = 0;
    // Each tick with the dart timer on counts as one dart. With the timer off the throw has passed
    // to the person, so the Kestro Player is started on the next turn instead.
    while (match.phase() == Match::Phase::Playing) {
        if (match.dartTimerEnabled()) {
            match.DartTick();
            ++darts;
        } else {
            match.StartKestroTurn();
        }
    }
    return darts;
}

std::uint64_t calibrationChunkSeed(std::uint64_t seed, int level, long long chunk)
{
    constexpr std::uint64_t Golden = 0x9e3779b97f4a7c15ULL;
    const std::uint64_t levelSeed = mix(seed + Golden * static_cast<std::uint64_t>(level));
    // Adding chunk + 1 means chunk 0 still adds Golden, so its seed is not simply mix(levelSeed).
    return mix(levelSeed + Golden * (static_cast<std::uint64_t>(chunk) + 1));
}

LevelFigures playSoloLegs(int level, int start, long long legs, std::uint64_t chunkSeed)
{
    SeededRandom random(chunkSeed);
    SoloLegDialogs dialogs;
    const MatchOptions options{1, 1, static_cast<std::int16_t>(level),
                               static_cast<std::int16_t>(start)};

    LevelFigures figures;
    // Every leg gets a fresh Match, but all the legs of the chunk share random, so each leg
    // carries on from the draws the previous leg left.
    for (long long leg = 0; leg < legs; ++leg) {
        Match match(options, true, dialogs, random);
        playSolo(match);
        // The finished match's last turn is expected to hold the won leg, and its dart count is
        // used here.
        const int darts = match.turns().back().legWon->darts;
        ++figures.legs;
        figures.darts += darts;
        figures.points += match.PointsScored(Player::Kestro);
        figures.averageDarts += match.DartsThrown(Player::Kestro);
        figures.shortest = std::min(figures.shortest, darts);
        figures.longest = std::max(figures.longest, darts);
    }
    return figures;
}

LevelFigures calibrateLevel(int level, int start, long long legs, std::uint64_t seed)
{
    LevelFigures figures;
    // Legs are split into full chunks with a shorter last one: 2500 legs gives chunks of 1000,
    // 1000 and 500. With 0 legs no chunk is played and the default figures are returned.
    for (long long chunk = 0; chunk * CalibrationChunkLegs < legs; ++chunk)
        figures += playSoloLegs(level, start,
                                std::min(CalibrationChunkLegs, legs - chunk * CalibrationChunkLegs),
                                calibrationChunkSeed(seed, level, chunk));
    return figures;
}

} // namespace tembrel
