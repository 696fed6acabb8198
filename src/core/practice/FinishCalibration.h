#pragma once

#include "practice/CheckoutRange.h"
#include "practice/FinishFigures.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tembrel {

class RandomSource;

// What the Kestro Player's levels make of the finishes of checkout practice,
// measured by playing them as the levels' calibration plays its legs: through
// the match engine, in matches that the Kestro Player plays alone.

// One checkout attempt of the Kestro Player at level: a match of one leg
// whose rest starts at rest, thrown by the Kestro Player alone for
// CheckoutTurns turns of its own, with its aim and bust rules as in any
// match. The darts the finish took, as the leg counts them; nothing when the
// turns end without one.
std::optional<int> kestroCheckout(int level, int rest, RandomSource &random);

// The attempts at one rest are played in chunks of this many; the last chunk
// may be shorter. Each chunk draws from its own generator, derived from the
// seed, the level, the rest and the chunk's number alone, so the figures of
// a rest are the same whichever other rests, levels or ranges are played
// beside it, and in whatever order.
constexpr long long FinishChunkAttempts = 250;

// The seed of chunk (from 0) of level's attempts at rest.
std::uint64_t finishChunkSeed(std::uint64_t seed, int level, int rest, long long chunk);

// Attempts of level at rest, drawing from one generator seeded with chunkSeed.
FinishFigures playCheckouts(int level, int rest, long long attempts, std::uint64_t chunkSeed);

// Attempts of level at rest, chunk after chunk, from seed.
FinishFigures calibrateCheckout(int level, int rest, long long attempts, std::uint64_t seed);

// Level's figures in every range, indexed by CheckoutRange: each finish of
// the range attempted attemptsPerRest times, so every rest weighs the same
// in its range's share. Each rest is played once and counted in every range
// that holds it.
std::array<FinishFigures, CheckoutRanges.size()>
calibrateFinishes(int level, long long attemptsPerRest, std::uint64_t seed);

} // namespace tembrel
