/*
 * Builds the caller's words: scoreInWords splits a score into hundreds and a rest below 100, each
 * spelt by belowHundred from the Units and Tens tables, and scoreCall adds the closing mark.
 * callOf picks the game-shot line when the turn won a leg, else the score call, and appends
 * requireCall's text when a rest is given. The practice calls fill numbers into fixed sentences.
 */
#include "match/CallerTexts.h"

#include "advice/CheckoutAdvice.h"

#include <array>
#include <string_view>

namespace tembrel {

namespace {

constexpr std::array<std::string_view, 20> Units = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit; 0 and 1 stay empty because numbers below 20 come whole from Units.
constexpr std::array<std::string_view, 10> Tens = {"",      "",      "twenty",  "thirty", "forty",
                                                   "fifty", "sixty", "seventy", "eighty", "ninety"};

// 1 to 99 in words, lower case.
std::string belowHundred(int n)
{
    // n must lie in 0 to 99, so that both table indexes stay in range.
    if (n < 20)
        return std::string(Units[static_cast<std::size_t>(n)]);
    std::string words(Tens[static_cast<std::size_t>(n / 10)]);
    if (n % 10 != 0)
        words += "-" + std::string(Units[static_cast<std::size_t>(n % 10)]);
    return words;
}

std::string capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string gameShot(const PlayedTurn &turn)
{
    const LegRecord &leg = *turn.legWon;
    const bool you = leg.winner == Player::You;
    // A won set starts the next one at no legs each.
    const bool setWon = leg.youLegs == 0 && leg.kestroLegs == 0;
    // Match outranks set and set outranks leg, so the last leg of the match is called as the
    // match.
    const std::string_view what = turn.matchWon ? "match" : setWon ? "set" : "leg";
    return "Game shot, and the " + std::string(what) + ", " +
           (you ? "to you!" : "to the Kestro Player!");
}

} // namespace

std::string scoreInWords(int score)
{
    // Zero and any negative score are "No score".
    if (score <= 0)
        return "No score";
    std::string words;
    // 180 gives "one hundred", " and ", "eighty"; 300 gives "three hundred" with no "and".
    if (score >= 100) {
        words = belowHundred(score / 100) + " hundred";
        if (score % 100 != 0)
            words += " and ";
    }
    if (score % 100 != 0)
        words += belowHundred(score % 100);
    return capitalised(words);
}

std::string scoreCall(int points)
{
    return scoreInWords(points) + (points == 180 ? "!" : ".");
}

std::string requireCall(int personRest)
{
    if (!HasCheckout(personRest))
        return {};
    return "You require " + std::to_string(personRest) + ".";
}

std::string callOf(const PlayedTurn &turn, std::optional<int> personRest)
{
    std::string call;
    if (turn.legWon) {
        call = gameShot(turn);
    } else {
        call = scoreCall(turn.points());
    }
    if (personRest) {
        // An empty require text, a rest with no checkout, adds nothing, not even the space.
        if (const std::string require = requireCall(*personRest); !require.empty())
            call += " " + require;
    }
    return call;
}

std::string targetCall(std::string_view target)
{
    return std::string(target) + ".";
}

std::string gameShotCall()
{
    return "Game shot!";
}

std::string clockDoneCall(int darts)
{
    return "Around the clock in " + std::to_string(darts) + " darts.";
}

std::string doublesGameOverCall(bool lost, std::string_view lastDouble, int points)
{
    if (lost)
        return "Game over at " + std::string(lastDouble) + ".";
    return "Game over: " + std::to_string(points) + " points.";
}

std::string checkoutPracticeOverCall(int made, int tried)
{
    // Only exactly one made takes the singular: 0 gives "0 finishes of 10.".
    return std::to_string(made) + (made == 1 ? " finish of " : " finishes of ") +
           std::to_string(tried) + ".";
}

std::string scoringRoundOverCall(int points, int darts)
{
    return "Round over: " + std::to_string(points) + " points in " + std::to_string(darts) +
           " darts.";
}

} // namespace tembrel
