#include "practice/CheckoutRange.h"

#include "advice/CheckoutAdvice.h"

namespace tembrel {

namespace {

struct Bounds {
    int lowest = 0;
    int highest = -1; // no rest at all
};

Bounds boundsOf(CheckoutRange range)
{
    switch (range) {
    case CheckoutRange::UpTo40: return {2, 40};
    case CheckoutRange::From41To100: return {41, 100};
    case CheckoutRange::From101To170: return {101, 170};
    case CheckoutRange::AllFinishes: return {2, 170};
    }
    return {};
}

} // namespace

bool inCheckoutRange(CheckoutRange range, int rest)
{
    const Bounds bounds = boundsOf(range);
    return rest >= bounds.lowest && rest <= bounds.highest && HasCheckout(rest);
}

std::vector<int> checkoutRests(CheckoutRange range)
{
    const Bounds bounds = boundsOf(range);
    std::vector<int> rests;
    for (int rest = bounds.lowest; rest <= bounds.highest; ++rest)
        if (HasCheckout(rest))
            rests.push_back(rest);
    return rests;
}

std::string_view checkoutRangeName(CheckoutRange range)
{
    switch (range) {
    case CheckoutRange::UpTo40: return "2\u201340";
    case CheckoutRange::From41To100: return "41\u2013100";
    case CheckoutRange::From101To170: return "101\u2013170";
    case CheckoutRange::AllFinishes: return "all finishes";
    }
    return {};
}

} // namespace tembrel
