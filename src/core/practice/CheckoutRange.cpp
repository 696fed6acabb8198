/*
 * Maps each checkout range to its bounds, its name and the finishes in it, and maps a rest back to
 * one of the three bounded ranges.
 */
#include "practice/CheckoutRange.h"

#include "advice/CheckoutAdvice.h"

namespace tembrel {

RestBounds boundsOf(CheckoutRange range)
{
    switch (range) {
    case CheckoutRange::Low: return {2, 40};
    case CheckoutRange::Middle: return {41, 100};
    case CheckoutRange::High: return {101, 170};
    case CheckoutRange::All: return {2, 170};
    }
    return {};
}

CheckoutRange rangeOf(int rest)
{
    // A rest below 2 also counts as Low and one above 170 as High; All is never returned.
    if (rest <= 40)
        return CheckoutRange::Low;
    return rest <= 100 ? CheckoutRange::Middle : CheckoutRange::High;
}

std::vector<int> checkoutRests(CheckoutRange range)
{
    const RestBounds bounds = boundsOf(range);
    std::vector<int> rests;
    // The bounds are walked upward, so the list comes out lowest first.
    for (int rest = bounds.lowest; rest <= bounds.highest; ++rest)
        if (HasCheckout(rest))
            rests.push_back(rest);
    return rests;
}

std::string_view checkoutRangeName(CheckoutRange range)
{
    switch (range) {
    case CheckoutRange::Low: return "2\u201340";
    case CheckoutRange::Middle: return "41\u2013100";
    case CheckoutRange::High: return "101\u2013170";
    case CheckoutRange::All: return "all finishes";
    }
    return {};
}

} // namespace tembrel
