// Made by tembrel-calibration --finishes (the target "calibration"); do not
// edit. Per level, each range of checkout practice: attempts, finishes and
// the darts of the finishes.

#include "practice/FinishTable.h"

#include <cstddef>

namespace tembrel {

namespace {

// clang-format off
constexpr FinishFigures Table[10][CheckoutRanges.size()] = {
    { // level 1
        {39000, 2661, 12606}, // 6.8 %, 4.74 darts
        {60000, 3085, 18748}, // 5.1 %, 6.08 darts
        {63000, 410, 3227}, // 0.7 %, 7.87 darts
        {162000, 6156, 34581}, // 3.8 %, 5.62 darts
    },
    { // level 2
        {39000, 5906, 27504}, // 15.1 %, 4.66 darts
        {60000, 7495, 44992}, // 12.5 %, 6.00 darts
        {63000, 1934, 14779}, // 3.1 %, 7.64 darts
        {162000, 15335, 87275}, // 9.5 %, 5.69 darts
    },
    { // level 3
        {39000, 9269, 43351}, // 23.8 %, 4.68 darts
        {60000, 12565, 74015}, // 20.9 %, 5.89 darts
        {63000, 4155, 31131}, // 6.6 %, 7.49 darts
        {162000, 25989, 148497}, // 16.0 %, 5.71 darts
    },
    { // level 4
        {39000, 14969, 67712}, // 38.4 %, 4.52 darts
        {60000, 21175, 120558}, // 35.3 %, 5.69 darts
        {63000, 8788, 65442}, // 13.9 %, 7.45 darts
        {162000, 44932, 253712}, // 27.7 %, 5.65 darts
    },
    { // level 5
        {39000, 25785, 107509}, // 66.1 %, 4.17 darts
        {60000, 37169, 201791}, // 61.9 %, 5.43 darts
        {63000, 18810, 136440}, // 29.9 %, 7.25 darts
        {162000, 81764, 445740}, // 50.5 %, 5.45 darts
    },
    { // level 6
        {39000, 32641, 121827}, // 83.7 %, 3.73 darts
        {60000, 48298, 240743}, // 80.5 %, 4.98 darts
        {63000, 31540, 217737}, // 50.1 %, 6.90 darts
        {162000, 112479, 580307}, // 69.4 %, 5.16 darts
    },
    { // level 7
        {39000, 36934, 118593}, // 94.7 %, 3.21 darts
        {60000, 56124, 251940}, // 93.5 %, 4.49 darts
        {63000, 46705, 304964}, // 74.1 %, 6.53 darts
        {162000, 139763, 675497}, // 86.3 %, 4.83 darts
    },
    { // level 8
        {39000, 38467, 103373}, // 98.6 %, 2.69 darts
        {60000, 59054, 228546}, // 98.4 %, 3.87 darts
        {63000, 57193, 334945}, // 90.8 %, 5.86 darts
        {162000, 154714, 666864}, // 95.5 %, 4.31 darts
    },
    { // level 9
        {39000, 38880, 88880}, // 99.7 %, 2.29 darts
        {60000, 59822, 195361}, // 99.7 %, 3.27 darts
        {63000, 61967, 304168}, // 98.4 %, 4.91 darts
        {162000, 160669, 588409}, // 99.2 %, 3.66 darts
    },
    { // level 10
        {39000, 39000, 61093}, // 100.0 %, 1.57 darts
        {60000, 60000, 131830}, // 100.0 %, 2.20 darts
        {63000, 63000, 211960}, // 100.0 %, 3.36 darts
        {162000, 162000, 404883}, // 100.0 %, 2.50 darts
    },
};
// clang-format on

} // namespace

const FinishFigures *levelFinishes(int level, CheckoutRange range)
{
    const auto index = static_cast<std::size_t>(range);
    if (level < 1 || level > 10 || index >= CheckoutRanges.size())
        return nullptr;
    return &Table[level - 1][index];
}

NearestLevels levelsAround(CheckoutRange range, int percent)
{
    NearestLevels nearest;
    for (int level = 1; level <= 10; ++level) {
        const FinishFigures *figures = levelFinishes(level, range);
        if (!figures)
            return {};
        if (figures->percent() <= percent)
            nearest.atOrBelow = level;
        else if (nearest.above == 0)
            nearest.above = level;
    }
    return nearest;
}

} // namespace tembrel
