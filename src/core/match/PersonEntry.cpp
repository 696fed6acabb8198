#include "match/PersonEntry.h"

#include "Dialogs.h"
#include "advice/CheckoutAdvice.h"
#include "match/ProgramTables.h"
#include "match/ScoreEntry.h"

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

} // namespace tembrel
