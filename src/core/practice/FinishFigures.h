#pragma once

namespace tembrel {

// How well rests were finished: of the checkout attempts made, how many
// finished within their turns, and the darts the finishes took, counted as a
// leg counts them (a bust turn three darts, the finishing turn the darts
// thrown). The person's checkout practice and the Kestro Player's levels are
// counted alike, so that the two compare.
struct FinishFigures {
    long long attempts = 0;
    long long finishes = 0;
    long long darts = 0; // in the finishes alone

    // The share of the attempts that finished, 0 to 1; 0 before any attempt.
    constexpr double share() const
    {
        return attempts == 0 ? 0.0 : static_cast<double>(finishes) / static_cast<double>(attempts);
    }
    // The share in whole percent, a half rounded up; 0 before any attempt.
    // Both sides of a comparison are rounded by this one rule.
    constexpr int percent() const
    {
        return attempts == 0 ? 0 : static_cast<int>((200 * finishes + attempts) / (2 * attempts));
    }
    // Darts per finish made; 0 before any finish.
    constexpr double dartsPerFinish() const
    {
        return finishes == 0 ? 0.0 : static_cast<double>(darts) / static_cast<double>(finishes);
    }

    constexpr FinishFigures &operator+=(const FinishFigures &other)
    {
        attempts += other.attempts;
        finishes += other.finishes;
        darts += other.darts;
        return *this;
    }
    bool operator==(const FinishFigures &) const = default;
};

} // namespace tembrel
