/*
 * Builds the name a drill target is shown and called by; for the bull only a Double ring changes
 * the name.
 */
#include "practice/DrillTarget.h"

namespace tembrel {

std::string targetName(int number, Ring ring)
{
    if (number == Bull)
        return ring == Ring::Double ? "Bull's eye" : "Bull";
    switch (ring) {
    case Ring::Double: return "Double " + std::to_string(number);
    case Ring::Treble: return "Treble " + std::to_string(number);
    case Ring::Any: break;
    }
    // Ring::Any gives the bare number, such as "16".
    return std::to_string(number);
}

} // namespace tembrel
