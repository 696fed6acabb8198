#pragma once

#include "practice/CheckoutRange.h"
#include "practice/DrillTurn.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tembrel {

// The drills the person plays alone at the board. The values are kept in the
// history: a new one takes a new number, an old one never changes.
enum class DrillKind : std::uint8_t {
    AroundTheClock = 1,
    DoublesGame = 2, // the 27 game
    CheckoutPractice = 3,
    ScoringRound = 4,
};

// Which part of each number counts in around the clock. The bull stays the
// last target: in "doubles only" it is the bull's eye (the double bull), and
// in the other two either bull counts, as there is no treble bull.
enum class ClockVariant : std::uint8_t { Singles = 0, Doubles = 1, Trebles = 2 };

// The turns a scoring round may have.
inline constexpr std::array<int, 3> ScoringRoundTurns{10, 20, 33};
// The rests of a checkout practice session unless chosen otherwise.
inline constexpr int DefaultCheckoutRests = 10;
inline constexpr int MostCheckoutRests = 100;

// How a drill is played, as the options screen sets it and the history
// keeps it beside the drill's turns: the same options and the same kept
// turns give the same session, in any run.
struct DrillOptions {
    DrillKind kind = DrillKind::AroundTheClock;
    ClockVariant variant = ClockVariant::Singles; // around the clock
    CheckoutRange range = CheckoutRange::All;     // checkout practice
    // Checkout practice's rests to play, a scoring round's turns; 0 for the
    // drills of a fixed length.
    int count = 0;
    // Checkout practice draws its rests from it alone.
    std::uint64_t seed = 0;

    // The options of a new drill of kind, with its defaults.
    static DrillOptions of(DrillKind kind, std::uint64_t seed = 0);
    // Whether a drill can be played with these: a kind and a count it knows.
    bool valid() const;

    bool operator==(const DrillOptions &) const = default;
};

// The captions of the options screen.
std::string_view caption(DrillKind kind);
std::string_view caption(ClockVariant variant);
std::string_view caption(CheckoutRange range);
// What sets a session apart from others of its kind, in a few words:
// "Doubles only", "41 to 100 (10 rests)", "20 turns"; empty for the doubles
// game, which is played one way only.
std::string settingsCaption(const DrillOptions &options);

// What DrillSummary::figure is for a drill of kind, and the decimals it is
// shown with: "Darts", 0; "Finishes (%)", 1; "3-dart average", 2.
struct FigureCaption {
    std::string_view name;
    int decimals = 0;
};
FigureCaption figureCaption(DrillKind kind);
// The session's length beside its figure: "1 turn, 3 darts".
std::string turnsAndDarts(const DrillSummary &summary);

// Whether two sessions are played alike and so compare: the same kind and
// settings, whatever their seed.
bool sameSettings(const DrillOptions &a, const DrillOptions &b);
// Whether figure a beats figure b in a drill of kind: fewer darts around the
// clock, more of every other drill's figure.
bool betterFigure(DrillKind kind, double a, double b);

} // namespace tembrel
