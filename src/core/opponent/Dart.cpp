/*
 * Gives a dart's text code: a ring letter followed by the sector, or a fixed code for the bulls
 * and no score.
 */
#include "opponent/Dart.h"

namespace tembrel {

std::string Dart::code() const
{
    switch (ring) {
    case Ring::Single: return "S" + std::to_string(sector);
    case Ring::Double: return "D" + std::to_string(sector);
    case Ring::Treble: return "T" + std::to_string(sector);
    case Ring::OuterBull: return "B";
    case Ring::BullsEye: return "BE";
    case Ring::NoScore: return "No score";
    }
    // A ring value outside the enum gives an empty code.
    return {};
}

} // namespace tembrel
