#include "match/Match.h"

#include "Dialogs.h"
#include "match/MatchRecorder.h"
#include "match/PersonEntry.h"
#include "opponent/DartSimulation.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tembrel {

namespace {

// A bouncer comes with a uniform draw above this value: 2 percent of darts.
constexpr float BouncerAbove = 0.98f;

// The boxes that end a leg, a set and the match, for their winner.
MessageBox checkBox(Player winner, int darts)
{
    std::string text =
        winner == Player::Kestro ? "CHECK for Kestro Player with " : "CHECK for you with ";
    text += std::to_string(darts);
    text += " darts";
    return {std::move(text), "Game", Buttons::Ok, Icon::None};
}

MessageBox setBox(Player winner)
{
    return {winner == Player::Kestro ? "SET for Kestro Player" : "SET for you", "Set", Buttons::Ok,
            Icon::None};
}

MessageBox matchBox(Player winner)
{
    return {winner == Player::Kestro ? "Kestro Player did win !!"
                                     : "You did win, Congratiulations !!",
            "Match", Buttons::Ok, Icon::None};
}

} // namespace

Match::Match(const MatchOptions &options, bool kestroStart, Dialogs &dialogs, RandomSource &random)
    : m_levelPercent(levelPercentages(options.Level)),
      m_darts(DartSimulation::forLevel(options.Level)), m_dialogs(&dialogs), m_draws(random),
      m_kestroStarted(kestroStart), m_s(MatchState::start(options, kestroStart))
{
    // Room for a leg or two without moving the turns: tembrel-sim plays
    // millions of one-leg matches.
    m_turns.reserve(64);
}

template <typename Step> void Match::undoOnFailure(Step step)
{
    MatchState saved = m_s;
    try {
        step();
    } catch (...) {
        m_s = std::move(saved);
        throw;
    }
}

Match::Phase Match::phase() const
{
    if (m_quit)
        return Phase::Quit;
    return m_s.phase == MatchState::Phase::Won ? Phase::Won : Phase::Playing;
}

// --- The person's turn ------------------------------------------------------

void Match::SubmitTurn(std::string_view entry)
{
    if (m_s.kestroOnThrow || phase() != Phase::Playing)
        return;
    std::optional<PlayedTurn> turn;
    undoOnFailure([&] { turn = decideYouTurn(entry); });
    if (turn)
        keep(std::move(*turn));
}

std::optional<PlayedTurn> Match::decideYouTurn(std::string_view entry)
{
    m_s.entry.assign(entry);
    const std::optional<int> score = checkedScore(entry, *m_dialogs);
    if (!score)
        return std::nullopt;

    const int rest = m_s.rest[Player::You];
    const int turnInLeg = m_s.turns[Player::You] + 1;
    PlayedTurn turn = newTurn(Player::You, turnInLeg);
    turn.score = *score;

    switch (outcomeAt(rest, *score)) {
    case RestOutcome::Checkout: {
        // The screen counts the turn's darts while it asks which dart won.
        m_s.turns[Player::You] = turnInLeg;
        m_s.dartCount[Player::You] = 3 * turnInLeg;
        const int darts = askCheckoutDarts(*m_dialogs, rest);
        if (darts == 0) {
            // "Sorry, no check": as if nothing had been submitted.
            m_s.turns[Player::You] = turnInLeg - 1;
            m_s.dartCount[Player::You] = 3 * (turnInLeg - 1);
            return std::nullopt;
        }
        turn.darts = darts;
        turn.restAfter = 0;
        turn.legWon = legEnd(Player::You, 3 * turnInLeg - (3 - darts), turn.matchWon);
        break;
    }
    case RestOutcome::Scored: turn.restAfter = rest - *score; break;
    case RestOutcome::Bust:
        // The rest stays, the turn counts as 0 with three darts.
        turn.bust = true;
        turn.restAfter = rest;
        break;
    }
    if (m_countDoubles) {
        const DoubleDartCounts counts = possibleDartsAtDouble(rest, turn.score, turn.darts);
        turn.doubleDarts = counts.asks() ? askDartsAtDouble(*m_dialogs, counts) : counts.fewest;
    }
    return turn;
}

// --- The Kestro Player's turn -----------------------------------------------

void Match::StartKestroTurn()
{
    if (m_s.kestroOnThrow || phase() != Phase::Playing)
        return;
    m_s.startKestroTurn();
}

void Match::DartTick()
{
    if (!dartTimerEnabled())
        return;

    // Every draw of the dart is taken before anything changes, so a failing
    // random source leaves the turn where it was.
    KestroThrow dart{m_s.kestroTarget, {}, false};
    if (m_draws.next() > BouncerAbove) [[unlikely]]
        dart.bounced = true;
    else // the dart goes for the target announced for it
        dart.landed = m_darts.throwAt(m_s.kestroTarget, m_draws);
    throwKestroDart(dart);
}

void Match::throwKestroDart(const KestroThrow &dart)
{
    const auto index = static_cast<std::size_t>(m_s.kestroDart - 1);
    m_s.kestroThrows[index] = dart;
    if (dart.bounced) [[unlikely]] {
        // Off the board: no points, and the points so far stand.
        m_s.dartScore[index] = {DartDisplay::Kind::Bouncer, {}, 0};
        nextKestroDart();
        return;
    }
    const Dart thrown = dart.landed;
    const int points = thrown.points();
    const int rest = m_s.rest[Player::Kestro];

    if (rest - 2 >= points) [[likely]] {
        m_s.dartScore[index] = {DartDisplay::Kind::Thrown, thrown, 0};
        m_s.kestroTurnScore += points;
        m_s.rest[Player::Kestro] = rest - points;
        nextKestroDart();
        return;
    }
    // Less than 2 left: only a dart that lands in a double or the bull's eye
    // and leaves exactly 0 wins the leg, wherever it was aimed; anything
    // else, a single that leaves 0 among them, is a bust and the rest goes
    // back to where the turn began.
    if (thrown.isFinishing() && points == rest) {
        PlayedTurn turn = kestroTurn(m_s.kestroTurnScore + rest, false, m_s.kestroDart, 0);
        turn.legWon =
            legEnd(Player::Kestro, 3 * m_s.turns[Player::Kestro] + m_s.kestroDart, turn.matchWon);
        keep(std::move(turn));
    } else {
        keep(kestroTurn(m_s.kestroTurnScore + points, true, 3, rest + m_s.kestroTurnScore));
    }
}

void Match::nextKestroDart()
{
    ++m_s.kestroDart;
    if (m_s.kestroDart <= 3)
        m_s.announceDart();
    else
        keep(kestroTurn(m_s.kestroTurnScore, false, 3, m_s.rest[Player::Kestro]));
}

PlayedTurn Match::kestroTurn(int score, bool bust, int darts, int restAfter) const
{
    PlayedTurn turn = newTurn(Player::Kestro, m_s.turns[Player::Kestro] + 1);
    turn.score = score;
    turn.bust = bust;
    turn.darts = darts;
    turn.restAfter = restAfter;
    const auto thrown = static_cast<std::size_t>(std::min(m_s.kestroDart, 3));
    turn.throws.assign(m_s.kestroThrows.begin(), m_s.kestroThrows.begin() + thrown);
    return turn;
}

// --- Keeping turns ----------------------------------------------------------

PlayedTurn Match::newTurn(Player p, int turnInLeg) const
{
    PlayedTurn turn;
    turn.player = p;
    turn.number = m_s.turnsPlayed + 1;
    turn.set = m_s.sets[Player::You] + m_s.sets[Player::Kestro] + 1;
    turn.leg = m_s.legsPlayed + 1;
    turn.turnInLeg = turnInLeg;
    return turn;
}

LegRecord Match::legEnd(Player winner, int darts, bool &matchWon) const
{
    PerPlayer<int> legs = m_s.legs;
    PerPlayer<int> sets = m_s.sets;
    ++legs[winner];
    if (legs[winner] == m_s.options.Legs) {
        ++sets[winner];
        legs = {0, 0};
    }
    matchWon = sets[winner] == m_s.options.Sets;
    return {m_s.kestroStart,
            winner,
            darts,
            sets[Player::You],
            sets[Player::Kestro],
            legs[Player::You],
            legs[Player::Kestro]};
}

void Match::keep(PlayedTurn turn)
{
    turn.draws = m_draws.position();
    m_turns.push_back(std::move(turn));
    const PlayedTurn &kept = m_turns.back();
    m_s.applyTurn(kept);
    if (m_recorder)
        m_recorder->turnPlayed(kept, m_s.tally);
    if (!kept.legWon)
        return;
    // The boxes come once the turn is kept; whatever they do, the leg is over.
    try {
        announceLegEnd(kept);
    } catch (...) {
        m_s.finishLeg(kept);
        throw;
    }
    m_s.finishLeg(kept);
}

void Match::announceLegEnd(const PlayedTurn &turn)
{
    const LegRecord &leg = *turn.legWon;
    m_dialogs->show(checkBox(leg.winner, leg.darts));
    if (leg.youSets + leg.kestroSets > m_s.sets[Player::You] + m_s.sets[Player::Kestro])
        m_dialogs->show(setBox(leg.winner));
    if (turn.matchWon)
        m_dialogs->show(matchBox(leg.winner));
}

void Match::rebuild()
{
    m_s = MatchState::after(m_s.options, m_kestroStarted, m_turns);
    m_draws.seek(m_turns.empty() ? 0 : m_turns.back().draws);
}

bool Match::Resume(std::span<const PlayedTurn> turns)
{
    for (std::size_t i = 0; i < turns.size(); ++i)
        if (turns[i].number != static_cast<int>(i) + 1)
            return false;
    m_turns.assign(turns.begin(), turns.end());
    rebuild();
    return true;
}

// --- Undo and quit ----------------------------------------------------------

bool Match::canUndo() const
{
    return !m_quit && std::any_of(m_turns.begin(), m_turns.end(),
                                  [](const PlayedTurn &t) { return t.player == Player::You; });
}

bool Match::UndoTurn()
{
    if (!canUndo())
        return false;
    const auto last = std::find_if(m_turns.rbegin(), m_turns.rend(),
                                   [](const PlayedTurn &t) { return t.player == Player::You; });
    const std::string entry = std::to_string(last->score);
    m_turns.erase(std::prev(last.base()), m_turns.end());
    rebuild();
    m_s.entry = entry;
    if (m_recorder)
        m_recorder->turnsTakenBack(static_cast<int>(m_turns.size()), m_s.tally);
    return true;
}

void Match::QuitMatch()
{
    if (phase() != Phase::Playing)
        return;
    if (m_dialogs->show(quitBox()) == Answer::No)
        return;
    m_quit = true;
    if (m_recorder)
        m_recorder->matchQuit();
}

} // namespace tembrel
