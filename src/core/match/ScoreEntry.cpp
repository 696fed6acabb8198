#include "match/ScoreEntry.h"

#include <algorithm>

namespace tembrel {

bool ScoreEntry::FilterEntry(std::string_view text, int key)
{
    constexpr int Backspace = 8;
    if (text.size() >= MaxLength && key != Backspace)
        return false;
    return key == Backspace || (key >= '0' && key <= '9');
}

ScoreEntry::Edit ScoreEntry::FilterPastedEntry(std::string_view text, int cursor)
{
    Edit kept;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            kept.text += text[i];
            if (i < cursor)
                ++kept.cursor;
        }
    }
    const int excess = static_cast<int>(kept.text.size()) - MaxLength;
    if (excess > 0) {
        // The digits right before the cursor are the newest ones; with the
        // cursor at the very start nothing was inserted, and the end goes.
        const int removed = std::min(excess, kept.cursor);
        kept.cursor -= removed;
        kept.text.erase(kept.cursor, removed);
        kept.text.resize(MaxLength); // at least three are left: only cuts
    }
    return kept;
}

int ScoreEntry::value(std::string_view entry)
{
    int value = 0;
    for (char c : entry) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > 9999)
            break;
    }
    return value;
}

} // namespace tembrel
