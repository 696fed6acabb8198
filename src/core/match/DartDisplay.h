#pragma once

#include "opponent/Dart.h"

#include <string>

namespace tembrel {

// What one of the Kestro Player's seven dart displays shows, kept as a value
// so that throwing a dart builds no text; the screen asks for text().
struct DartDisplay {
    enum class Kind : unsigned char {
        Empty,
        Thrown,  // the landed dart, "T20"
        Bouncer, // "Bouncer"
        Dead,    // the dart that busted the turn, "T20 (Dead)"
        Total,   // the turn total, "120"
        Target   // the announced aim, "go for T20"
    };

    Kind kind = Kind::Empty;
    Dart dart{};
    int total = 0;

    std::string text() const;

    bool operator==(const DartDisplay &) const = default;
};

} // namespace tembrel
