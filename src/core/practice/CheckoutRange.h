#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace tembrel {

// The ranges of rests that checkout practice draws its finishes from. Only
// rests that three darts can finish belong to a range (HasCheckout), so
// 101 to 170 leaves out 159, 162, 163, 165, 166, 168 and 169.
//
// The values are kept with a practice session and index the table of the
// levels' finishes: never renumber them.
enum class CheckoutRange : int { UpTo40 = 0, From41To100 = 1, From101To170 = 2, AllFinishes = 3 };

inline constexpr std::array<CheckoutRange, 4> CheckoutRanges{
    CheckoutRange::UpTo40, CheckoutRange::From41To100, CheckoutRange::From101To170,
    CheckoutRange::AllFinishes};

// A checkout attempt lasts this many turns of three darts: nine darts to
// finish the rest drawn.
inline constexpr int CheckoutTurns = 3;

// Whether rest is one of range's finishes. False for a value that names no
// range.
bool inCheckoutRange(CheckoutRange range, int rest);

// Every finish of range, lowest first; empty for a value that names no range.
std::vector<int> checkoutRests(CheckoutRange range);

// How the range is written for the person: "2–40", "41–100", "101–170" (with
// an en dash, in UTF-8) and "all finishes"; empty for a value that names no
// range.
std::string_view checkoutRangeName(CheckoutRange range);

} // namespace tembrel
