#include "opponent/SkillTable.h"

#include "Dialogs.h"

namespace tembrel {

std::int16_t GetPercentage(int level, int kind, Dialogs &dialogs)
{
    // A wrong kind is a programming error and is reported whatever the level.
    if (kind < TrebleHit || kind > BullsEyeHit) {
        dialogs.show(errorBox("Wrong second argument to GetPercentage"));
        return 0;
    }
    return levelPercentages(level)[static_cast<std::size_t>(kind - 1)];
}

} // namespace tembrel
