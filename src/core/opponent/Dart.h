#pragma once

#include <array>
#include <cstddef>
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

    // Looked up rather than switched on: the ring of a landed dart is
    // random, and a jump on it would often be mispredicted.
    constexpr int points() const
    {
        const auto r = static_cast<std::size_t>(ring);
        if (r >= PointsPerSector.size())
            return 0;
        return sector * PointsPerSector[r] + FixedPoints[r];
    }
    // The tables of points(), by ring. Kept static: as locals of points()
    // the compiler builds them on the stack at every call.
    static constexpr std::array<int, 6> PointsPerSector{0, 1, 2, 3, 0, 0};
    static constexpr std::array<int, 6> FixedPoints{0, 0, 0, 0, 25, 50};

    // Whether the dart may finish a leg: a double or the bull's eye.
    constexpr bool isFinishing() const { return ring == Ring::Double || ring == Ring::BullsEye; }

    // The dart code, e.g. "T20".
    std::string code() const;

    bool operator==(const Dart &) const = default;
};

} // namespace tembrel
