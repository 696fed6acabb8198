#include "match/LegRecord.h"

namespace tembrel {

std::string LegRecord::text() const
{
    std::string text = kestroStarted ? "1" : "0";
    for (int field : {winner, darts, youSets, kestroSets, youLegs, kestroLegs}) {
        text += ';';
        text += std::to_string(field);
    }
    return text;
}

} // namespace tembrel
