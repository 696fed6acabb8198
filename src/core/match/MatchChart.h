#pragma once

#include "match/LegRecord.h"
#include "match/Player.h"

#include <optional>
#include <vector>

namespace tembrel {

// The match turn by turn, as its chart draws it: each player's running
// three-dart average after every one of the player's turns, and the legs the
// turns fell in with the darts each took. Turns are placed by their order in
// the match (both players' turns counted, from 1), so both players' lines
// share one axis and a leg is one stretch of it.
struct MatchChart {
    struct Point {
        int turn = 0; // the turn's place in the match, from 1
        int set = 0;  // the set and the leg of the match it was thrown in, from 1
        int leg = 0;
        double average = 0.0; // the player's three-dart average so far

        bool operator==(const Point &) const = default;
    };

    struct Leg {
        int set = 0;
        int leg = 0;       // of the match, from 1
        int firstTurn = 0; // its turns' places in the match, first and last
        int lastTurn = 0;
        PerPlayer<int> darts;         // each player's darts in the leg
        std::optional<LegRecord> won; // how it ended; none for a leg left unfinished

        bool operator==(const Leg &) const = default;
    };

    PerPlayer<std::vector<Point>> averages;
    std::vector<Leg> legs; // in the order played

    bool operator==(const MatchChart &) const = default;
};

} // namespace tembrel
