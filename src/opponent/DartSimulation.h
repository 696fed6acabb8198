#pragma once

#include "opponent/Dart.h"
#include "opponent/SkillTable.h"

#include <array>
#include <cstdint>

namespace tembrel {

class RandomSource;

// Where a simulated dart lands. Each call draws L = floor(u * 99) + 1 from
// the random source and finds the band it falls in: the first bands have the
// widths of the level's percentages, the rest of the 99 draws is shared out
// in equal steps over the sector's other rings and its two neighbours. The
// double's near-miss band and the bull's miss take one more draw.

// Aimed at the treble of sector (1 to 20).
Dart ThrowAtTreble(int sector, int trebleHit, int nearMiss, RandomSource &random);
// Aimed at the double of sector (1 to 20); some misses score nothing.
Dart ThrowAtDouble(int sector, int doubleHit, int nearMiss, RandomSource &random);
// Aimed at the single of sector (1 to 20).
Dart ThrowAtSingle(int sector, int singleHit, RandomSource &random);
// Aimed at the bull: the bull's eye, the outer bull or a single anywhere.
Dart ThrowAtBull(int bullsEyeHit, RandomSource &random);

// The darts of one level, with the band of every draw worked out in advance
// for each kind of aim. A dart then costs its draws and a look-up instead of
// building and searching the band limits; it lands exactly where the
// functions above put it with the level's percentages and the same draws.
class DartSimulation {
public:
    // The darts of a level 1 to 10; any other level throws with the
    // percentages of 0 that the skill table gives it.
    static const DartSimulation &forLevel(int level);

    // One dart aimed at target: at the treble, double or single of its
    // sector (1 to 20, else std::out_of_range before any draw) or at the
    // bull (either bull aims the same). An aim at no score draws nothing and
    // scores nothing.
    Dart throwAt(Dart target, RandomSource &random) const;

private:
    constexpr explicit DartSimulation(const LevelPercentages &percent);

    // The band of each draw L, at index L (index 0 is unused).
    using Bands = std::array<std::uint8_t, 100>;

    Bands m_treble{};
    Bands m_double{};
    Bands m_single{};
    Bands m_bull{};
};

} // namespace tembrel
