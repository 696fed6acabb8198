#pragma once

#include <cstdint>
#include <string>

namespace tembrel {

// Where one dart lands, or what it is aimed at, as a small value. Its text
// form is the dart code the person reads: "S5", "D16", "T20", "B" (outer
// bull), "BE" (bull's eye) or "No score".
struct Dart {
    enum class Ring : std::uint8_t { NoScore, Single, Double, Treble, OuterBull, BullsEye };

    Ring ring = Ring::NoScore;
    std::int8_t sector = 0; // 1 to 20 for Single, Double and Treble; 0 otherwise

    static constexpr Dart single(int n) { return {Ring::Single, static_cast<std::int8_t>(n)}; }
    static constexpr Dart double_(int n) { return {Ring::Double, static_cast<std::int8_t>(n)}; }
    static constexpr Dart treble(int n) { return {Ring::Treble, static_cast<std::int8_t>(n)}; }
    static constexpr Dart outerBull() { return {Ring::OuterBull, 0}; }
    static constexpr Dart bullsEye() { return {Ring::BullsEye, 0}; }
    static constexpr Dart noScore() { return {Ring::NoScore, 0}; }

    constexpr int points() const
    {
        switch (ring) {
        case Ring::Single: return sector;
        case Ring::Double: return 2 * sector;
        case Ring::Treble: return 3 * sector;
        case Ring::OuterBull: return 25;
        case Ring::BullsEye: return 50;
        case Ring::NoScore: return 0;
        }
        return 0;
    }

    // The dart code, e.g. "T20".
    std::string code() const;

    bool operator==(const Dart &) const = default;
};

} // namespace tembrel
