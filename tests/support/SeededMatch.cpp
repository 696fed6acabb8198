/*
 * Plays a reproducible match. Three generators derived from one seed drive the person's choices,
 * the dialog answers and the Kestro Player's darts. Every turn, undo and quit that the match
 * reports goes through Both to the kept turns and, when one is given, to one more recorder. Each
 * step call makes one move until the match leaves Playing.
 */
#include "SeededMatch.h"

#include "advice/CheckoutAdvice.h"
#include "match/ProgramTables.h"

#include <string>

namespace tembrel::test {

void SeededMatch::Both::turnPlayed(const PlayedTurn &turn, const PerPlayer<MatchTally> &tally)
{
    m_first.turnPlayed(turn, tally);
    // The second recorder is optional; when it is null, only the kept turns are told.
    if (m_second)
        m_second->turnPlayed(turn, tally);
}

void SeededMatch::Both::turnsTakenBack(int turnsKept, const PerPlayer<MatchTally> &tally)
{
    m_first.turnsTakenBack(turnsKept, tally);
    if (m_second)
        m_second->turnsTakenBack(turnsKept, tally);
}

void SeededMatch::Both::matchQuit()
{
    m_first.matchQuit();
    if (m_second)
        m_second->matchQuit();
}

SeededMatch::SeededMatch(std::uint64_t seed, const MatchOptions &options, bool kestroStart,
                         MatchRecorder *also)
    : m_person(seed * 3 + 1), m_dialogs(seed * 3 + 2), m_random(seed * 3 + 3), m_both(m_kept, also),
      m_match(options, kestroStart, m_dialogs, m_random)
{
    m_dialogs.setYesChance("Quit", 0.0);
    m_dialogs.setYesChance("Mmmh.....", 1.0);
    m_match.setRecorder(&m_both);
}

bool SeededMatch::step()
{
    if (m_match.phase() != Match::Phase::Playing)
        return false;
    const double u = std::uniform_real_distribution<double>()(m_person);
    // About 3 % of steps take a turn back. This is checked before the timer, so an undo can also
    // land between the Kestro Player's darts.
    if (u < 0.03) {
        m_match.UndoTurn();
    } else if (m_match.dartTimerEnabled()) {
        m_match.DartTick();
    } else {
        // Example: with rest 50 and u = 0.6 the score is drawn from 0 to 48, which always leaves
        // at least 2.
        const int rest = m_match.restScore(Player::You);
        int score = 0;
        if (u < 0.08)
            score = rest - 1; // a bust
        else if (u < 0.5 && HasCheckout(rest))
            score = rest;
        else
            score = std::uniform_int_distribution<int>(0, std::min(140, rest - 2))(m_person);
        // Steps the score down until isImpossibleScore accepts it; 0 always ends the loop.
        while (score > 0 && isImpossibleScore(score))
            --score;
        m_match.SubmitTurn(std::to_string(score));
    }
    return m_match.phase() == Match::Phase::Playing;
}

} // namespace tembrel::test
