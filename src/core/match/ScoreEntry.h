#pragma once

#include <string>
#include <string_view>

namespace tembrel {

// The entry box's rules for what the person types: at most three digits,
// and the value of what was typed.
struct ScoreEntry {
    // The entry box holds at most three digits.
    static constexpr int MaxLength = 3;

    // The key filter: whether the key (a character code, 8 for backspace)
    // may go into an entry that holds text.
    static bool FilterEntry(std::string_view text, int key);

    // The rule for text that arrives whole, pasted or dropped. Instead of
    // refusing "12a3" or "4567" outright, it keeps the digits that fit:
    // other characters are dropped, and when there are more than three
    // digits the ones just before the cursor (the newest) give way, so what
    // was there before stays. text is the box's text with the arrival in
    // it, cursor the position just after the arrival.
    struct Edit {
        std::string text;
        int cursor = 0;
        bool operator==(const Edit &) const = default;
    };
    static Edit FilterPastedEntry(std::string_view text, int cursor);

    // The value of an entry: its leading digits. Anything longer than the
    // box admits is far above 180, and stays there.
    static int value(std::string_view entry);
};

} // namespace tembrel
