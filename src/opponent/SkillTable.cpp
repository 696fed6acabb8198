#include "opponent/SkillTable.h"

#include "app/Dialogs.h"

namespace tembrel {

namespace {

// Percentages by level (rows 1 to 10) and kind (columns 1 to 5).
constexpr std::int16_t Percentages[10][5] = {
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
};

} // namespace

std::int16_t GetPercentage(int level, int kind, Dialogs &dialogs)
{
    // A wrong kind is a programming error and is reported whatever the level.
    if (kind < TrebleHit || kind > BullsEyeHit) {
        dialogs.show(errorBox("Wrong second argument to GetPercentage"));
        return 0;
    }
    if (level < 1 || level > 10)
        return 0;
    return Percentages[level - 1][kind - 1];
}

} // namespace tembrel
