#pragma once

#include "match/Player.h"

#include <string>

namespace tembrel {

// One finished leg, as the results screen lists it.
struct LegRecord {
    bool kestroStarted = false;     // who threw first in the leg
    Player winner = Player::Kestro; // who won the leg
    int darts = 0;                  // darts the winner used in the whole leg
    int youSets = 0;                // the standing after the leg, with this leg counted
    int kestroSets = 0;
    int youLegs = 0;
    int kestroLegs = 0;

    // The record as its seven fields joined by ";", e.g. "0;2;15;0;0;1;0";
    // the winner written 1 for the Kestro Player and 2 for the person.
    std::string text() const;

    bool operator==(const LegRecord &) const = default;
};

} // namespace tembrel
