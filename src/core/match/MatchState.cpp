#include "match/MatchState.h"

#include "advice/CheckoutAdvice.h"
#include "opponent/KestroTarget.h"

namespace tembrel {

MatchState MatchState::start(const MatchOptions &options, bool kestroStart)
{
    MatchState s;
    s.options = options;
    s.rest = {options.Start, options.Start};
    s.refreshSuggestion();
    s.kestroStart = kestroStart;
    if (kestroStart)
        s.startKestroTurn();
    return s;
}

MatchState MatchState::after(const MatchOptions &options, bool kestroStart,
                             std::span<const PlayedTurn> turns)
{
    MatchState s = start(options, kestroStart);
    for (const PlayedTurn &turn : turns)
        s.apply(turn);
    return s;
}

void MatchState::apply(const PlayedTurn &turn)
{
    applyTurn(turn);
    if (turn.legWon)
        finishLeg(turn);
}

void MatchState::applyTurn(const PlayedTurn &turn)
{
    const Player p = turn.player;
    ++turnsPlayed;
    tally[p].add(turn);
    if (turn.legWon)
        MatchTally::addLeg(tally, *turn.legWon);

    if (p == Player::Kestro) {
        // The displays as the turn left them: each dart's target and where
        // it landed, the busting dart dead, the total of a turn that counted.
        dartScore = {};
        for (std::size_t i = 0; i < turn.throws.size() && i < 3; ++i) {
            const KestroThrow &t = turn.throws[i];
            const bool last = i + 1 == turn.throws.size();
            dartScore[i + 4] = {DartDisplay::Kind::Target, t.target, 0};
            if (t.bounced)
                dartScore[i] = {DartDisplay::Kind::Bouncer, {}, 0};
            else
                dartScore[i] = {last && turn.bust ? DartDisplay::Kind::Dead
                                                  : DartDisplay::Kind::Thrown,
                                t.landed, 0};
            kestroThrows[i] = t;
        }
        // Past the third dart when all three counted.
        const int thrown = static_cast<int>(turn.throws.size());
        // The turn's score as it stood before a dart that busted or finished.
        const bool cutShort = turn.bust || turn.legWon;
        kestroDart = cutShort ? thrown : thrown + 1;
        kestroTurnScore = cutShort && !turn.throws.empty()
                              ? turn.score - turn.throws.back().landed.points()
                              : turn.score;
    }

    if (turn.legWon) {
        // The rest stays at what the finishing darts took, until the next leg.
        if (p == Player::Kestro && !turn.throws.empty())
            rest[p] = turn.throws.back().landed.points();
        if (p == Player::You)
            turns[p] = turn.turnInLeg; // the Kestro Player's checkout is no turn of the leg
        dartCount[p] = turn.legWon->darts;
        kestroOnThrow = false;
        return;
    }

    turns[p] = turn.turnInLeg;
    dartCount[p] = 3 * turns[p];
    lists[p].add(turn.points(), turns[p]);
    if (p == Player::You) {
        setYouRest(turn.restAfter);
        entry.clear();
        startKestroTurn();
    } else {
        rest[p] = turn.restAfter;
        if (!turn.bust)
            dartScore[3] = {DartDisplay::Kind::Total, {}, turn.score};
        handOverToYou();
    }
}

void MatchState::finishLeg(const PlayedTurn &turn)
{
    const LegRecord &leg = *turn.legWon;
    ++legsPlayed;
    legs = {leg.youLegs, leg.kestroLegs};
    sets = {leg.youSets, leg.kestroSets};
    if (turn.matchWon) {
        kestroOnThrow = false;
        phase = Phase::Won;
        return;
    }
    // The next leg: both rests back at the start, the advice line afresh
    // (empty, or at a start score of 170 the route for 170), empty lists,
    // and the other player throws first.
    rest[Player::Kestro] = options.Start;
    rest[Player::You] = options.Start;
    suggestion = {};
    refreshSuggestion();
    dartScore.fill(DartDisplay{});
    entry.clear();
    for (TurnList &list : lists)
        list.clear();
    turns = {0, 0};
    dartCount = {0, 0};
    kestroStart = !kestroStart;
    if (kestroStart)
        startKestroTurn();
    else
        handOverToYou();
}

void MatchState::startKestroTurn()
{
    kestroTurnScore = 0;
    kestroDart = 1;
    dartScore = {};
    announceDart();
    kestroOnThrow = true;
}

void MatchState::announceDart()
{
    kestroTarget = ChooseTarget(rest[Player::Kestro]);
    dartScore[static_cast<std::size_t>(kestroDart + 3)] = {DartDisplay::Kind::Target, kestroTarget,
                                                           0};
}

void MatchState::setYouRest(int value)
{
    // The advice follows changes of the rest: writing the same value again
    // (a turn of 0) leaves the line as it is.
    if (rest[Player::You] == value)
        return;
    rest[Player::You] = value;
    refreshSuggestion();
}

void MatchState::refreshSuggestion()
{
    const int value = rest[Player::You];
    if (value >= 171)
        return; // above any checkout the line keeps what it shows
    suggestion = adviceFor(value);
}

} // namespace tembrel
