#pragma once

#include <array>
#include <cstdint>

namespace tembrel {

class Dialogs;

// The kinds of throw whose success rate a level sets, numbered as in the
// skill table (1 to 5).
enum SkillKind : int {
    TrebleHit = 1,  // a dart aimed at a treble lands in it
    DoubleHit = 2,  // a dart aimed at a double lands in it
    NearMiss = 3,   // a treble or double aim stays in the sector but misses the ring
    SingleHit = 4,  // a dart aimed at a single lands in it
    BullsEyeHit = 5 // a dart aimed at the bull lands in the bull's eye
};

// The five percentages of a level, indexed by kind - 1.
using LevelPercentages = std::array<std::int16_t, 5>;

namespace detail {

// Percentages by level (rows 1 to 10) and kind (columns 1 to 5).
inline constexpr std::array<LevelPercentages, 10> SkillTable{{
    {1, 2, 10, 20, 1},    // 1 - Never did it
    {2, 4, 25, 30, 2},    // 2 - Beginner
    {3, 6, 35, 40, 3},    // 3 - Not so bad
    {4, 10, 40, 50, 4},   // 4 - Normal
    {6, 20, 40, 60, 8},   // 5 - Good
    {10, 30, 40, 70, 10}, // 6 - Well trained
    {15, 40, 50, 80, 20}, // 7 - Competition
    {25, 50, 50, 90, 30}, // 8 - Professional
    {45, 60, 40, 95, 40}, // 9 - Embassy
    {86, 95, 10, 99, 86}, // 10 - Unbeatable
}};

} // namespace detail

// The five percentages of a level 1 to 10; all 0 for any other level. Known
// at compile time, so the dart simulation can work out its bands in advance.
constexpr LevelPercentages levelPercentages(int level)
{
    if (level < 1 || level > 10)
        return {};
    return detail::SkillTable[static_cast<std::size_t>(level - 1)];
}

// The percentage (out of 99 draws) of the given kind at a level 1 to 10.
// A kind outside 1 to 5 shows "Wrong second argument to GetPercentage" as an
// error box and gives 0; a level outside 1 to 10 gives 0 silently.
std::int16_t GetPercentage(int level, int kind, Dialogs &dialogs);

} // namespace tembrel
