#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tembrel {

// The ranges of rests that checkout practice draws its finishes from: 2 to
// 40 (Low), 41 to 100 (Middle), 101 to 170 (High) and all finishes. Only
// rests that three darts can finish are drawn (HasCheckout), so High leaves
// out 159, 162, 163, 165, 166, 168 and 169.
//
// The values are kept with a practice session and index the table of the
// levels' finishes: never renumber them.
enum class CheckoutRange : std::uint8_t { Low = 0, Middle = 1, High = 2, All = 3 };

inline constexpr std::array<CheckoutRange, 4> CheckoutRanges{
    CheckoutRange::Low, CheckoutRange::Middle, CheckoutRange::High, CheckoutRange::All};

// A checkout attempt lasts this many turns of three darts: nine darts to
// finish the rest drawn.
inline constexpr int CheckoutTurns = 3;

// The lowest and highest rest of a range; only the finishes between them
// are drawn. A value that names no range has no rest in its bounds.
struct RestBounds {
    int lowest = 0;
    int highest = 0;
};
RestBounds boundsOf(CheckoutRange range);

// The range of Low, Middle and High that a rest of 2 to 170 falls in.
CheckoutRange rangeOf(int rest);

// Every finish of range, lowest first; empty for a value that names no range.
std::vector<int> checkoutRests(CheckoutRange range);

// How the range is written beside a figure: "2–40", "41–100", "101–170"
// (with an en dash, in UTF-8) and "all finishes"; empty for a value that
// names no range.
std::string_view checkoutRangeName(CheckoutRange range);

} // namespace tembrel
