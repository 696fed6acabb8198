#pragma once

#include "advice/CheckoutAdvice.h"
#include "opponent/Dart.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace tembrel {

namespace detail {

inline constexpr Dart DefaultTarget = Dart::treble(20);

constexpr std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// A dart code as the advice writes it: "T20", "D8", "S1", "BE", "B".
constexpr Dart parseCode(std::string_view code)
{
    if (code == "BE")
        return Dart::bullsEye();
    if (code == "B")
        return Dart::outerBull();
    if (code.size() < 2 || code.size() > 3)
        return DefaultTarget;
    int sector = 0;
    for (char c : code.substr(1)) {
        if (c < '0' || c > '9')
            return DefaultTarget;
        sector = sector * 10 + (c - '0');
    }
    if (sector < 1 || sector > 20)
        return DefaultTarget;
    switch (code.front()) {
    case 'T': return Dart::treble(sector);
    case 'D': return Dart::double_(sector);
    case 'S': return Dart::single(sector);
    default: return DefaultTarget;
    }
}

} // namespace detail

// The aim an advice text gives: T20 for an advice beginning with "N",
// otherwise the dart before the first "-" (blanks around it ignored), or the
// whole advice when it holds no "-". A text that names no dart (the empty
// advice of rests below 2, which the Kestro Player never has) gives T20 too.
constexpr Dart TargetFromAdvice(std::string_view advice)
{
    if (!advice.empty() && advice.front() == 'N')
        return detail::DefaultTarget;
    const auto dash = advice.find('-');
    return detail::parseCode(
        detail::trimmed(dash == std::string_view::npos ? advice : advice.substr(0, dash)));
}

namespace detail {

// The target of every rest from 0 to 170, worked out by the compiler, and
// after them the target of every higher rest, which has no route: a dart of
// the Kestro Player looks its target up.
inline constexpr auto TargetByRest = [] {
    std::array<Dart, HighestCheckout + 2> table{};
    for (int rest = 0; rest <= HighestCheckout + 1; ++rest)
        table[static_cast<std::size_t>(rest)] = TargetFromAdvice(GetSuggestion(rest));
    return table;
}();

} // namespace detail

// What the Kestro Player aims at with its rest score: the first dart of the
// checkout advice, or T20 when the advice has no route ("Niet mogelijk":
// every rest above 170 and the seven rests that three darts cannot finish).
constexpr Dart ChooseTarget(int rest)
{
    // Every rest above 170 shares the row after 170; below 0 the advice is
    // as empty as at 0.
    const int row = std::clamp(rest, 0, detail::HighestCheckout + 1);
    return detail::TargetByRest[static_cast<std::size_t>(row)];
}

static_assert(ChooseTarget(-1) == TargetFromAdvice(GetSuggestion(-1)));
static_assert(ChooseTarget(171) == TargetFromAdvice(GetSuggestion(171)));
static_assert(ChooseTarget(32767) == TargetFromAdvice(GetSuggestion(32767)));

} // namespace tembrel
