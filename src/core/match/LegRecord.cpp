/*
 * Writes a finished leg as one line: starter flag, winner number, darts, then sets and legs with
 * the person first.
 */
#include "match/LegRecord.h"

namespace tembrel {

std::string LegRecord::text() const
{
    std::string text = kestroStarted ? "1" : "0";
    const int winnerNumber = winner == Player::Kestro ? 1 : 2;
    for (int field : {winnerNumber, darts, youSets, kestroSets, youLegs, kestroLegs}) {
        text += ';';
        text += std::to_string(field);
    }
    return text;
}

} // namespace tembrel
