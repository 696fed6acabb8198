#pragma once

#include "match/PlayedTurn.h"

#include <optional>
#include <string>
#include <string_view>

namespace tembrel {

// What the caller says out loud after a turn, as a referee at the oche would:
// the score ("One hundred and eighty!", "No score" for a bust), "Game shot"
// with who won the leg, the set or the match, and "You require N" when the
// person steps up with a rest that three darts can finish. One text a turn,
// so a call is never cut short by its own second half.

// The score of a turn in words: "Twenty-six", "One hundred"; 0 is "No score".
std::string scoreInWords(int score);

// A turn's points as the caller says them: "Twenty-six.", "One hundred and
// eighty!"; 0 (and a bust) is "No score.".
std::string scoreCall(int points);

// "You require N." when three darts can finish the person's rest, else empty:
// said as the person steps up, also to the first throw of a leg from 170.
std::string requireCall(int personRest);

// The call after turn. personRest: the person's rest when the person is on
// throw next (after the Kestro Player's turn, or at the start of the next
// leg), else none (the Kestro Player throws next, or the match is over).
std::string callOf(const PlayedTurn &turn, std::optional<int> personRest);

// --- Practice ---------------------------------------------------------------
// The drills call their next target, a checkout, and their result at the end.

// The target to throw at next: "Double 16.".
std::string targetCall(std::string_view target);
// A checkout in checkout practice.
std::string gameShotCall();
// Around the clock done: "Around the clock in 57 darts.".
std::string clockDoneCall(int darts);
// The doubles game's end: lost at a double, or played through with its points.
std::string doublesGameOverCall(bool lost, std::string_view lastDouble, int points);
// Checkout practice over: "4 finishes of 10.".
std::string checkoutPracticeOverCall(int made, int tried);
// A scoring round over: "Round over: 1234 points in 30 darts.".
std::string scoringRoundOverCall(int points, int darts);

} // namespace tembrel
