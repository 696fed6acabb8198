/*
 * Measures how often each level of the Kestro Player finishes checkout rests, and in how many
 * darts, by playing real one-leg matches through the match engine. kestroCheckout plays one
 * attempt, playCheckouts runs a chunk of attempts on one seeded generator, and calibrateCheckout
 * splits a rest's attempts into chunks, each with its own seed from finishChunkSeed.
 * calibrateFinishes sums every rest's figures into that rest's range and into the All range.
 */
#include "practice/FinishCalibration.h"

#include "match/Match.h"
#include "match/MatchOptions.h"
#include "opponent/LevelCalibration.h"
#include "opponent/SeededRandom.h"

#include <algorithm>

namespace tembrel {

std::optional<int> kestroCheckout(int level, int rest, RandomSource &random)
{
    SoloLegDialogs dialogs;
    const MatchOptions options{1, 1, static_cast<std::int16_t>(level),
                               static_cast<std::int16_t>(rest)};
    Match match(options, true, dialogs, random);
    // The loop advances the match by a dart tick while the dart timer runs, and otherwise starts a
    // new Kestro turn; it stops once the leg is no longer in play or the turn limit is reached.
    while (match.phase() == Match::Phase::Playing && match.KestroTurns() < CheckoutTurns) {
        if (match.dartTimerEnabled())
            match.DartTick();
        else
            match.StartKestroTurn();
    }
    // A leg still in play after CheckoutTurns turns counts as no finish.
    if (match.phase() != Match::Phase::Won)
        return std::nullopt;
    return match.turns().back().legWon->darts;
}

std::uint64_t finishChunkSeed(std::uint64_t seed, int level, int rest, long long chunk)
{
    // The levels' chunk seeds, from a seed that the rest moves far from the
    // seeds a person would choose.
    return calibrationChunkSeed(seed + (static_cast<std::uint64_t>(rest) << 32), level, chunk);
}

FinishFigures playCheckouts(int level, int rest, long long attempts, std::uint64_t chunkSeed)
{
    SeededRandom random(chunkSeed);
    FinishFigures figures;
    for (long long attempt = 0; attempt < attempts; ++attempt) {
        ++figures.attempts;
        // Every attempt counts, but darts are added only for finishes, so dartsPerFinish covers
        // the finishes alone.
        if (const std::optional<int> darts = kestroCheckout(level, rest, random)) {
            ++figures.finishes;
            figures.darts += *darts;
        }
    }
    return figures;
}

FinishFigures calibrateCheckout(int level, int rest, long long attempts, std::uint64_t seed)
{
    FinishFigures figures;
    // With 1000 attempts there are four chunks of 250; with 600 there are chunks of 250, 250 and
    // 100.
    for (long long chunk = 0; chunk * FinishChunkAttempts < attempts; ++chunk)
        figures += playCheckouts(
            level, rest, std::min(FinishChunkAttempts, attempts - chunk * FinishChunkAttempts),
            finishChunkSeed(seed, level, rest, chunk));
    return figures;
}

std::array<FinishFigures, CheckoutRanges.size()>
calibrateFinishes(int level, long long attemptsPerRest, std::uint64_t seed)
{
    std::array<FinishFigures, CheckoutRanges.size()> byRange{};
    for (const int rest : checkoutRests(CheckoutRange::All)) {
        const FinishFigures figures = calibrateCheckout(level, rest, attemptsPerRest, seed);
        // Each rest is counted once in its own range and once again in All.
        byRange[static_cast<std::size_t>(rangeOf(rest))] += figures;
        byRange[static_cast<std::size_t>(CheckoutRange::All)] += figures;
    }
    return byRange;
}

} // namespace tembrel
