#include "match/PersonEntry.h"

#include "Dialogs.h"
#include "advice/CheckoutAdvice.h"
#include "match/MatchRules.h"
#include "match/ProgramTables.h"
#include "match/ScoreEntry.h"

#include <algorithm>
#include <string>

namespace tembrel {

MessageBox noValidScoreBox()
{
    return {"No valid score", "Error", Buttons::Ok, Icon::Critical};
}

std::optional<int> checkedScore(std::string_view entry, Dialogs &dialogs)
{
    int score = ScoreEntry::value(entry);
    if (entry.empty()) {
        const MessageBox box{"No score, correct ?", "For sure", Buttons::YesNo, Icon::None};
        if (dialogs.show(box) == Answer::No)
            return std::nullopt;
        score = 0;
    }
    if (score > 180) {
        dialogs.show(noValidScoreBox());
        return std::nullopt;
    }
    if (isImpossibleScore(score)) {
        const MessageBox box{"Really ?!?!\r\nAs far as I know " + std::to_string(score) +
                                 " is not possible with 3 darts !!!\r\nContinue anyway ?",
                             "Mmmh.....", Buttons::YesNo, Icon::None};
        if (dialogs.show(box) != Answer::Yes)
            return std::nullopt;
    }
    return score;
}

RestOutcome outcomeAt(int rest, int score)
{
    // Only a rest that three darts can finish is checked out; entering a
    // rest without a finish (163, 180, ...) is a bust like any other.
    if (score == rest && HasCheckout(rest))
        return RestOutcome::Checkout;
    if (rest - 1 > score)
        return RestOutcome::Scored;
    return RestOutcome::Bust;
}

int askCheckoutDarts(Dialogs &dialogs, int rest)
{
    const int darts = dialogs.askNumberOfDarts(rest);
    if (darts < 0 || darts > 3)
        return 3; // as when the dialog is closed by its close box
    return darts;
}

namespace {

// What one dart can score, and whether it can do so with a double or the
// bull's eye (the only darts that finish).
constexpr bool singleDartScore(int points)
{
    return points <= 20 || points == 25 || (points % 3 == 0 && points <= 60) ||
           oneDartFinish(points);
}

// The most darts at a double over every way that the darts still to throw
// can make scoreLeft from rest, ending as outcome says; -1 when none can.
// A dart thrown at a rest one dart finishes may count.
int mostAtDouble(int rest, int scoreLeft, int dartsLeft, RestOutcome outcome)
{
    if (dartsLeft == 0 || scoreLeft < 0 || scoreLeft > 60 * dartsLeft)
        return -1;
    const int here = oneDartFinish(rest) ? 1 : 0;
    int most = -1;
    for (int points = 0; points <= std::min(scoreLeft, 60); ++points) {
        if (!singleDartScore(points))
            continue;
        const int after = rest - points;
        const bool last = points == scoreLeft;
        if (after >= 2) {
            // A scored turn ends with its third dart; the others go on.
            if (dartsLeft > 1) {
                const int later = mostAtDouble(after, scoreLeft - points, dartsLeft - 1, outcome);
                if (later >= 0)
                    most = std::max(most, here + later);
            } else if (outcome == RestOutcome::Scored && last) {
                most = std::max(most, here);
            }
            continue;
        }
        if (!last || dartsLeft > 1)
            continue; // the turn ends with this dart, so it must be its last
        if (outcome == RestOutcome::Checkout) {
            if (after == 0 && oneDartFinish(points))
                most = std::max(most, here);
        } else if (outcome == RestOutcome::Bust) {
            // Below 0, at 1, or at 0 with a dart that is no double.
            const bool plain = points <= 20 || points == 25 || points % 3 == 0;
            if (after != 0 || plain)
                most = std::max(most, here);
        }
    }
    return most;
}

} // namespace

DoubleDartCounts possibleDartsAtDouble(int rest, int score, int darts)
{
    const RestOutcome outcome = outcomeAt(rest, score);
    if (outcome == RestOutcome::Checkout) {
        // The checking dart is at a double; the ones before it may be.
        const int most = mostAtDouble(rest, score, darts, outcome);
        return most < 1 ? DoubleDartCounts{1, 1} : DoubleDartCounts{1, most};
    }
    int most = -1;
    if (outcome == RestOutcome::Scored)
        most = mostAtDouble(rest, score, 3, outcome);
    else // a bust may end with any of the three darts
        for (int thrown = 1; thrown <= 3; ++thrown)
            most = std::max(most, mostAtDouble(rest, score, thrown, outcome));
    return {0, std::max(most, 0)};
}

int askDartsAtDouble(Dialogs &dialogs, const DoubleDartCounts &counts)
{
    const int answer = dialogs.askDartsAtDouble(counts);
    return counts.allows(answer) ? answer : counts.likeliest();
}

} // namespace tembrel
