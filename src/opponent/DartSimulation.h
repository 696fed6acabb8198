#pragma once

#include "opponent/Dart.h"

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

} // namespace tembrel
