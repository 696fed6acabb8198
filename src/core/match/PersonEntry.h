#pragma once

#include "Dialogs.h"
#include "match/DoubleDartCounts.h"

#include <optional>
#include <string_view>

namespace tembrel {

// The rules for a three-dart total the person enters, with the questions
// they ask: written once for the match and for the practice drills that are
// entered like it (checkout practice, the scoring round).

// The value of entry once its boxes are answered: an empty entry asks "No
// score, correct ?" (Yes makes it 0), a value above 180 is refused with "No
// valid score", and a total no three darts can make asks to continue. Empty
// when refused or withdrawn.
std::optional<int> checkedScore(std::string_view entry, Dialogs &dialogs);

// What a total does to a rest.
enum class RestOutcome {
    Scored,   // it leaves at least 2
    Bust,     // more than the rest, one short of it, or a rest no three darts finish
    Checkout, // exactly a rest three darts can finish
};
RestOutcome outcomeAt(int rest, int score);

// The which-dart question for a checkout of rest: the darts used, 1 to 3, or
// 0 when the person withdraws the checkout. A dialog closed by its close box
// counts three.
int askCheckoutDarts(Dialogs &dialogs, int rest);

// The counts possible for a turn of score from rest, thrown with darts (the
// which-dart answer on a checkout, 3 otherwise). The darts are any that make
// score: three that leave at least 2, a checkout whose last dart is a double
// or the bull's eye, or a bust ended by its last dart. A score no darts make
// (an impossible total the person insisted on) allows 0 alone.
DoubleDartCounts possibleDartsAtDouble(int rest, int score, int darts);

// The darts-at-a-double question for counts: the answer, or the likeliest
// count when the answer is none of the counts (a dialog closed by its close
// box).
int askDartsAtDouble(Dialogs &dialogs, const DoubleDartCounts &counts);

// The box that refuses an entry that is no score at all.
MessageBox noValidScoreBox();

} // namespace tembrel
