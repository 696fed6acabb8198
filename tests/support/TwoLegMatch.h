#pragma once

#include "match/PlayedTurn.h"

#include <vector>

namespace tembrel::test {

// The kept turns of a two-leg match from 170, single leg per set, best of 3
// sets, small enough to work its figures out by hand: the person starts leg
// 1, busts once (120 from 110) and checks out 110 with two darts; the Kestro
// Player starts leg 2, which the person ends with one dart on the bull.
//
//   place  player  leg  points  rest  darts   running average of the player
//     1    You      1     60      110    3     60 / 3 * 3   = 60
//     2    Kestro   1     45      125    3     45 / 3 * 3   = 45
//     3    You      1      0 bust 110    3     60 / 6 * 3   = 30
//     4    Kestro   1     85       40    3    130 / 6 * 3   = 65
//     5    You      1    110        0    2    170 / 8 * 3   = 63.75   leg 1: 8 darts
//     6    Kestro   2    100       70    3    230 / 9 * 3   = 76.67
//     7    You      2    120       50    3    290 / 11 * 3  = 79.09
//     8    Kestro   2     20       50    3    250 / 12 * 3  = 62.5
//     9    You      2     50        0    1    340 / 12 * 3  = 85      leg 2: 4 darts
//
// Every turn is among its player's first three of the leg, so the first-9
// averages are the match averages. The person began one turn at a rest one
// dart can finish (50) and won the leg with it; the Kestro Player began none
// (its 40 was left to a turn it never threw).
inline std::vector<PlayedTurn> twoLegMatch()
{
    const auto turn = [](Player player, int set, int turnInLeg, int score, int restAfter,
                         int darts = 3, bool bust = false) {
        PlayedTurn t;
        t.player = player;
        t.set = set;
        t.leg = set; // one leg a set
        t.turnInLeg = turnInLeg;
        t.score = score;
        t.bust = bust;
        t.darts = darts;
        t.restAfter = restAfter;
        return t;
    };
    const auto won = [](PlayedTurn t, LegRecord standing, bool match) {
        t.legWon = standing;
        t.matchWon = match;
        return t;
    };
    constexpr Player You = Player::You;
    constexpr Player Kestro = Player::Kestro;
    std::vector<PlayedTurn> turns{
        turn(You, 1, 1, 60, 110),
        turn(Kestro, 1, 1, 45, 125),
        turn(You, 1, 2, 120, 110, 3, true),
        turn(Kestro, 1, 2, 85, 40),
        won(turn(You, 1, 3, 110, 0, 2), {false, You, 8, 1, 0, 0, 0}, false),
        turn(Kestro, 2, 1, 100, 70),
        turn(You, 2, 1, 120, 50),
        turn(Kestro, 2, 2, 20, 50),
        won(turn(You, 2, 2, 50, 0, 1), {true, You, 4, 2, 0, 0, 0}, true),
    };
    int number = 0;
    for (PlayedTurn &t : turns)
        t.number = ++number;
    return turns;
}

} // namespace tembrel::test
