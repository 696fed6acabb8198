#pragma once

#include "opponent/LevelCalibration.h"

#include <array>
#include <cstdint>

namespace tembrel {

// The ten levels' figures at each start score, as calibrateLevel() gives
// them for the seed and legs below: made by the engine that plays, written
// into CalibrationTable.cpp by tembrel-calibration (the target
// "calibration"), and checked against a new run by tst_LevelCalibration.
//
// Level L plays L × 1000 legs: the higher levels' legs are shorter and
// their averages spread wider, and so each level throws about as many darts
// and every average is steady to about 0.1 to 0.3.
constexpr std::uint64_t CalibrationSeed = 1;
constexpr long long calibrationLegs(int level)
{
    return 1000LL * level;
}
inline constexpr std::array<int, 5> CalibrationStarts{170, 301, 501, 701, 1001};

// The figures of level (1 to 10) from start (one of CalibrationStarts);
// null for any other.
const LevelFigures *calibratedLevel(int start, int level);

} // namespace tembrel
