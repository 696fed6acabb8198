/*
 * Plays the 27 doubles game. turnOf works out the points after a round's hits without changing
 * anything. apply then records those points, the round's darts and hits, and where the game ended.
 * apply always moves m_round on, so it reads 22 after a game played through.
 */
#include "practice/DoublesGame.h"

#include "match/CallerTexts.h"

namespace tembrel {

DoublesGame::DoublesGame(const DrillOptions &options, Dialogs &dialogs) : Drill(options, dialogs)
{
    restart();
}

std::string DoublesGame::prompt() const
{
    return m_figures.endedAt == 0 ? targetName(numberAt(m_round), Ring::Double) : std::string();
}

std::string DoublesGame::call() const
{
    if (m_figures.endedAt == 0)
        return targetCall(prompt());
    return doublesGameOverCall(m_figures.lost, targetName(m_figures.endedAt, Ring::Double),
                               m_figures.points);
}

DrillSummary DoublesGame::summary() const
{
    const int rounds = static_cast<int>(turns().size());
    // A game counts as completed only when it ended without falling to 0 or below; darts are
    // counted as three per round.
    return {m_figures.endedAt != 0 && !m_figures.lost, rounds, 3 * rounds,
            static_cast<double>(m_figures.points)};
}

std::optional<DrillTurn> DoublesGame::turnOf(int hits, int darts) const
{
    if (hits < 0 || hits > 3 || darts != 3)
        return std::nullopt;
    const int value = valueAt(m_round);
    // In round 20, worth 40, two hits add 80 and no hit takes off 40.
    const int points = hits > 0 ? m_figures.points + hits * value : m_figures.points - value;
    return DrillTurn{.number = nextNumber(),
                     .round = m_round,
                     .target = numberAt(m_round),
                     .entered = hits,
                     .standing = points,
                     .ends = points <= 0 || m_round == Rounds};
}

void DoublesGame::restart()
{
    m_round = 1;
    m_figures = {};
    // Each round's double is named up front, the 21st being Bull, so the figures list every double
    // from the start.
    for (int round = 1; round <= Rounds; ++round)
        m_figures.doubles[static_cast<std::size_t>(round - 1)].number = numberAt(round);
}

void DoublesGame::apply(const DrillTurn &turn)
{
    TargetCount &at = m_figures.doubles[static_cast<std::size_t>(m_round - 1)];
    at.darts += turn.darts;
    at.hits += turn.entered;
    m_figures.points = turn.standing;
    if (turn.ends) {
        m_figures.lost = turn.standing <= 0;
        m_figures.endedAt = turn.target;
    }
    ++m_round;
}

} // namespace tembrel
