#pragma once

namespace tembrel {

// One turn of any drill as it was played: what the person entered, and what
// the drill made of it. Every drill keeps the same type, so the history
// keeps any drill's turns in one place; the drill's options and the entered
// values (with the darts) are enough to play the session again, and the
// other fields keep what the turn stood for, for a history that reads them
// without the rules.
struct DrillTurn {
    int number = 0; // the session's turns, from 1
    // The turn's round, from 1: the place of its first target (1 to 21) in
    // around the clock and the doubles game, the rest's place in checkout
    // practice, the turn's own number in a scoring round.
    int round = 0;
    // What the turn was thrown at: the number of its first target (1 to 20,
    // 25 the bull), or the rest in checkout practice; 0 in a scoring round.
    int target = 0;
    int entered = 0; // darts that hit (0 to 3), or a three-dart total
    // Fewer than three only when the turn ended the drill's aim early: the
    // bull in around the clock, a checkout.
    int darts = 3;
    bool bust = false; // checkout practice: the total busted
    // Where the turn left the drill: the place of the next target (22 once
    // the bull is hit), the doubles game's points, the rest (0 for a
    // checkout), a scoring round's points so far.
    int standing = 0;
    bool ends = false; // the last turn of the session

    bool operator==(const DrillTurn &) const = default;
};

// What every drill's figures have in common, as the history keeps a session
// in one row and charts sessions over time. Worked out from the kept turns.
struct DrillSummary {
    bool completed = false; // played to its end, not lost (the doubles game) and not under way
    int turns = 0;
    int darts = 0;
    // The drill's own figure, under way as at the end: darts to finish
    // (around the clock), points (the doubles game), finishes made in
    // percent of those tried (checkout practice), the three-dart average (a
    // scoring round).
    double figure = 0;

    bool operator==(const DrillSummary &) const = default;
};

} // namespace tembrel
