/*
 * Turns a display's kind into its screen text: the dart's code for Thrown, Dead and Target, the
 * number for Total.
 */
#include "match/DartDisplay.h"

namespace tembrel {

std::string DartDisplay::text() const
{
    switch (kind) {
    case Kind::Empty: return {};
    case Kind::Thrown: return dart.code();
    case Kind::Bouncer: return "Bouncer";
    case Kind::Dead: return dart.code() + " (Dead)";
    case Kind::Total: return std::to_string(total);
    case Kind::Target: return "go for " + dart.code();
    }
    return {};
}

} // namespace tembrel
