#pragma once

#include <string>

namespace tembrel {

// The three texts of the help screen. Lines are separated by "\r\n"; no text
// ends with a line break.
namespace HelpTexts {

// Help text n: 1 "Why this game", 2 "How to Play", 3 "Tips". Any other n
// gives an empty text.
const std::string &text(int n);

} // namespace HelpTexts

} // namespace tembrel
