#include "match/WhichDartRule.h"

namespace tembrel {

DartsOffered WhichDartRule(int rest)
{
    DartsOffered offered;
    if (rest <= 40) {
        offered.one = rest % 2 == 0;
    } else if (rest <= 98) {
        offered.one = rest == 50; // the bull's eye
    } else {
        offered.one = false;
        // The two-dart finishes above 98: T20 - D20, and a treble with the bull.
        offered.two = rest == 100 || rest == 101 || rest == 104 || rest == 107 || rest == 110;
    }
    return offered;
}

} // namespace tembrel
