#pragma once

#include "match/PlayedTurn.h"

#include <optional>
#include <string>

namespace tembrel {

// What the caller says out loud after a turn, as a referee at the oche would:
// the score ("One hundred and eighty!", "No score" for a bust), "Game shot"
// with who won the leg, the set or the match, and "You require N" when the
// person steps up with a rest that three darts can finish. One text a turn,
// so a call is never cut short by its own second half.

// The score of a turn in words: "Twenty-six", "One hundred"; 0 is "No score".
std::string scoreInWords(int score);

// "You require N." when three darts can finish the person's rest, else empty:
// said as the person steps up, also to the first throw of a leg from 170.
std::string requireCall(int personRest);

// The call after turn. personRest: the person's rest when the person is on
// throw next (after the Kestro Player's turn, or at the start of the next
// leg), else none (the Kestro Player throws next, or the match is over).
std::string callOf(const PlayedTurn &turn, std::optional<int> personRest);

} // namespace tembrel
