#pragma once

#include <cstdint>

namespace tembrel {

// The match format confirmed on the options screen. Legs, Sets and Level hold
// the index (1-based) of the chosen option: option i of "Legs" and "Sets" is
// a best of 2i - 1, so it is also the number of legs or sets needed to win.
// Start is the rest score both players begin every leg with. All four are 0
// until the options are confirmed for the first time.
struct MatchOptions {
    std::int16_t Legs = 0;
    std::int16_t Sets = 0;
    std::int16_t Level = 0;
    std::int16_t Start = 0;

    bool operator==(const MatchOptions &) const = default;
};

} // namespace tembrel
