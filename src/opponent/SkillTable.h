#pragma once

#include <array>
#include <cstdint>

namespace tembrel {

class Dialogs;

// The kinds of throw whose success rate a level sets, numbered as in the
// skill table (1 to 5).
enum SkillKind : int {
    TrebleHit = 1, // a dart aimed at a treble lands in it
    DoubleHit = 2, // a dart aimed at a double lands in it
    NearMiss = 3,  // a treble or double aim stays in the sector but misses the ring
    SingleHit = 4, // a dart aimed at a single lands in it
    BullsEyeHit = 5 // a dart aimed at the bull lands in the bull's eye
};

// The percentage (out of 99 draws) of the given kind at a level 1 to 10.
// A kind outside 1 to 5 shows "Wrong second argument to GetPercentage" as an
// error box and gives 0; a level outside 1 to 10 gives 0 silently.
std::int16_t GetPercentage(int level, int kind, Dialogs &dialogs);

// The five percentages of a level, indexed by kind - 1.
using LevelPercentages = std::array<std::int16_t, 5>;

} // namespace tembrel
