#pragma once

namespace tembrel {

// The darts at a double a turn of the person can have had, fewest to most,
// every count between them included. A dart is at a double when it is thrown
// at the double (or the bull's eye) that the rest before it leaves: only
// while that rest is one a single dart finishes (oneDartFinish). Whether the
// person went for the double or set up a better one is theirs to say; the
// dart that checks out always counts.
struct DoubleDartCounts {
    int fewest = 0;
    int most = 0;

    // More than one count is possible: the person is asked.
    bool asks() const { return most > fewest; }
    // What Enter answers: a player left on a double goes for it.
    int likeliest() const { return most; }
    bool allows(int count) const { return count >= fewest && count <= most; }

    bool operator==(const DoubleDartCounts &) const = default;
};

} // namespace tembrel
