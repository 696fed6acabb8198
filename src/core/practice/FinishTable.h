#pragma once

#include "practice/CheckoutRange.h"
#include "practice/FinishFigures.h"

#include <cstdint>

namespace tembrel {

// What each level of the Kestro Player makes of checkout practice's ranges,
// as calibrateFinishes() gives them for the seed and attempts below: made
// by the engine that plays, written into FinishTable.cpp by
// tembrel-calibration (the target "calibration"), and checked against a new
// run by tst_FinishCalibration. Checkout practice shows them beside the
// person's own figures.
//
// Every finish is attempted 1,000 times per level: a range's share is then
// steady to about half a percent (2–40, the narrowest, has 39 finishes).
constexpr std::uint64_t FinishSeed = 1;
constexpr long long FinishAttemptsPerRest = 1000;

// The figures of level (1 to 10) in range; null for any other level or a
// value that names no range.
const FinishFigures *levelFinishes(int level, CheckoutRange range);

// The levels that stand either side of a person who finishes percent (0 to
// 100, as FinishFigures::percent() gives it) of range: the highest level
// that finishes no more than that, and the lowest that finishes more; 0 for
// a side that no level stands on. Both sides are rounded by percent().
struct NearestLevels {
    int atOrBelow = 0;
    int above = 0;
};
NearestLevels levelsAround(CheckoutRange range, int percent);

} // namespace tembrel
