#pragma once

#include <optional>
#include <string>

namespace tembrel {

// The part of a number a drill's target asks for.
enum class Ring { Any, Double, Treble };

// The bull's number in a drill's targets.
inline constexpr int Bull = 25;

// A target as the screen shows it and the caller says it: "16", "Double 16",
// "Treble 16"; the bull (number 25) is "Bull's eye" as a double and "Bull"
// otherwise, where either bull counts.
std::string targetName(int number, Ring ring);

// The darts thrown at one target of a drill and those that hit it.
struct TargetCount {
    int number = 0; // 1 to 20, or Bull
    int darts = 0;
    int hits = 0;

    // In percent; empty before the first dart at it.
    std::optional<double> hitRate() const
    {
        if (darts == 0)
            return std::nullopt;
        return 100.0 * hits / darts;
    }

    bool operator==(const TargetCount &) const = default;
};

} // namespace tembrel
