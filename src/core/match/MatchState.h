#pragma once

#include "match/DartDisplay.h"
#include "match/MatchOptions.h"
#include "match/PlayedTurn.h"
#include "match/Player.h"
#include "match/TurnList.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tembrel {

// Where a match stands: everything the game screen shows of it, worked out
// from the match's kept turns alone. A new match starts from start(); each
// kept turn is then applied in order, in play as in a resume or an undo, so
// that the standing after any number of turns is always the same.
//
// Applying a turn trusts it: the rules decided it when it was played (see
// Match), and a kept match stands as it was played whatever they are now.
//
// Between two kept turns the Kestro Player's turn under way lives here too
// (its darts so far, its announced target); applying the turn that ends it
// puts every display right again.
struct MatchState {
    enum class Phase { Playing, Won };

    static MatchState start(const MatchOptions &options, bool kestroStart);
    // Where a match stands after its kept turns.
    static MatchState after(const MatchOptions &options, bool kestroStart,
                            std::span<const PlayedTurn> turns);

    // A kept turn: applyTurn and, when it won a leg, finishLeg.
    void apply(const PlayedTurn &turn);
    // The turn itself: rest, dart count, turn list, running counts and the
    // Kestro Player's dart displays, and the throw to the other player
    // unless the turn won the leg.
    void applyTurn(const PlayedTurn &turn);
    // The leg the turn won is over: the standing in legs and sets, then the
    // next leg, or the end of the match.
    void finishLeg(const PlayedTurn &turn);

    // The Kestro Player's turn begins: displays cleared, dart 1 announced.
    void startKestroTurn();
    // The target of the coming dart, chosen for the Kestro Player's rest.
    void announceDart();
    // The person's rest score changed: the advice line follows it.
    void setYouRest(int rest);

    MatchOptions options;
    Phase phase = Phase::Playing;
    bool kestroStart = false; // the Kestro Player throws first in this leg
    bool kestroOnThrow = false;

    PerPlayer<int> rest;
    PerPlayer<int> legs; // in the set under way
    PerPlayer<int> sets;
    PerPlayer<int> turns; // in the leg
    PerPlayer<int> dartCount;
    PerPlayer<MatchTally> tally;
    PerPlayer<TurnList> lists;
    int legsPlayed = 0;
    int turnsPlayed = 0; // both players' kept turns

    // The Kestro Player's turn under way.
    int kestroDart = 1; // the dart about to be thrown
    Dart kestroTarget;  // announced for it
    int kestroTurnScore = 0;
    std::array<KestroThrow, 3> kestroThrows{};
    std::array<DartDisplay, 7> dartScore{};

    std::string_view suggestion; // the advice for the person's rest
    std::string entry;           // what the entry box holds

private:
    void refreshSuggestion();
    void handOverToYou() { kestroOnThrow = false; }
};

} // namespace tembrel
