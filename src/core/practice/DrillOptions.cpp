/*
 * Gives each drill kind its default options and checks that a drill can be played with a given
 * set. It also supplies the texts and comparisons that the options and history screens use.
 * Captions come back empty for a value outside its enum.
 */
#include "practice/DrillOptions.h"

#include <algorithm>

namespace tembrel {

DrillOptions DrillOptions::of(DrillKind kind, std::uint64_t seed)
{
    DrillOptions options;
    options.kind = kind;
    options.seed = seed;
    // Checkout practice starts with 10 rests and a scoring round with its shortest length, 10
    // turns; the other kinds keep count 0.
    if (kind == DrillKind::CheckoutPractice)
        options.count = DefaultCheckoutRests;
    else if (kind == DrillKind::ScoringRound)
        options.count = ScoringRoundTurns.front();
    return options;
}

bool DrillOptions::valid() const
{
    switch (kind) {
    case DrillKind::AroundTheClock:
        return variant == ClockVariant::Singles || variant == ClockVariant::Doubles ||
               variant == ClockVariant::Trebles;
    // Only checkout practice and the scoring round look at count; around the clock and the doubles
    // game ignore it.
    case DrillKind::DoublesGame: return true;
    case DrillKind::CheckoutPractice:
        return count >= 1 && count <= MostCheckoutRests &&
               static_cast<int>(range) <= static_cast<int>(CheckoutRange::All);
    case DrillKind::ScoringRound:
        // A scoring round takes only 10, 20 or 33 turns.
        return std::find(ScoringRoundTurns.begin(), ScoringRoundTurns.end(), count) !=
               ScoringRoundTurns.end();
    }
    return false;
}

std::string_view caption(DrillKind kind)
{
    switch (kind) {
    case DrillKind::AroundTheClock: return "Around the clock";
    case DrillKind::DoublesGame: return "Doubles (27)";
    case DrillKind::CheckoutPractice: return "Checkout practice";
    case DrillKind::ScoringRound: return "Scoring round";
    }
    return {};
}

std::string_view caption(ClockVariant variant)
{
    switch (variant) {
    case ClockVariant::Singles: return "Any segment";
    case ClockVariant::Doubles: return "Doubles only";
    case ClockVariant::Trebles: return "Trebles only";
    }
    return {};
}

std::string_view caption(CheckoutRange range)
{
    switch (range) {
    case CheckoutRange::Low: return "2 to 40";
    case CheckoutRange::Middle: return "41 to 100";
    case CheckoutRange::High: return "101 to 170";
    case CheckoutRange::All: return "All finishes";
    }
    return {};
}

std::string settingsCaption(const DrillOptions &options)
{
    switch (options.kind) {
    case DrillKind::AroundTheClock: return std::string(caption(options.variant));
    case DrillKind::DoublesGame: return {};
    case DrillKind::CheckoutPractice:
        // Example: Middle with one rest gives "41 to 100 (1 rest)".
        return std::string(caption(options.range)) + " (" + std::to_string(options.count) +
               (options.count == 1 ? " rest)" : " rests)");
    case DrillKind::ScoringRound: return std::to_string(options.count) + " turns";
    }
    return {};
}

FigureCaption figureCaption(DrillKind kind)
{
    switch (kind) {
    case DrillKind::AroundTheClock: return {"Darts", 0};
    case DrillKind::DoublesGame: return {"Points", 0};
    case DrillKind::CheckoutPractice: return {"Finishes (%)", 1};
    case DrillKind::ScoringRound: return {"3-dart average", 2};
    }
    return {};
}

std::string turnsAndDarts(const DrillSummary &summary)
{
    // The singular is used only for exactly 1, so an empty session reads "0 turns, 0 darts".
    return std::to_string(summary.turns) + (summary.turns == 1 ? " turn, " : " turns, ") +
           std::to_string(summary.darts) + (summary.darts == 1 ? " dart" : " darts");
}

bool sameSettings(const DrillOptions &a, const DrillOptions &b)
{
    // The seed is left out, so two checkout sessions drawn from different seeds still compare.
    return a.kind == b.kind && a.variant == b.variant && a.range == b.range && a.count == b.count;
}

bool betterFigure(DrillKind kind, double a, double b)
{
    // Equal figures beat neither way; around the clock, the lower dart count wins.
    return kind == DrillKind::AroundTheClock ? a < b : a > b;
}

} // namespace tembrel
