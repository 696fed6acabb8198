#pragma once

namespace tembrel {

// Which buttons the which-dart dialog offers for a checkout of rest: one
// dart only for an even rest up to 40 and for 50 (the bull's eye), two darts
// up to 98 and for 100, 101, 104, 107 and 110, three darts always. "Sorry,
// no check" is always offered.
struct DartsOffered {
    bool one = true;
    bool two = true;
    bool three = true;

    bool operator==(const DartsOffered &) const = default;
};

DartsOffered WhichDartRule(int rest);

} // namespace tembrel
