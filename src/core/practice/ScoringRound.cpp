/*
 * Plays a scoring round. turnOf checks an entered total and builds the turn, and apply adds a kept
 * turn to the running figures. prompt, call and summary read those figures and the last turn back
 * for the screen, the caller and the history.
 */
#include "practice/ScoringRound.h"

#include "match/CallerTexts.h"
#include "match/MatchRules.h"

namespace tembrel {

double ScoringRound::Figures::average() const
{
    return threeDartAverage(points, darts);
}

ScoringRound::ScoringRound(const DrillOptions &options, Dialogs &dialogs) : Drill(options, dialogs)
{
}

std::string ScoringRound::prompt() const
{
    if (phase() == Phase::Finished)
        return {};
    return "Turn " + std::to_string(nextNumber()) + " of " + std::to_string(options().count);
}

std::string ScoringRound::call() const
{
    const DrillTurn *last = lastTurn();
    if (!last)
        return {};
    // The last score is called; on the final turn the round's total points and darts follow.
    std::string call = scoreCall(last->entered);
    if (last->ends)
        call += " " + scoringRoundOverCall(static_cast<int>(m_figures.points),
                                           static_cast<int>(m_figures.darts));
    return call;
}

DrillSummary ScoringRound::summary() const
{
    const DrillTurn *last = lastTurn();
    // The round counts as completed only when its last kept turn has ends set; the figure is the
    // three-dart average.
    return {last && last->ends, static_cast<int>(turns().size()), static_cast<int>(m_figures.darts),
            m_figures.average()};
}

std::optional<DrillTurn> ScoringRound::turnOf(int score, int darts) const
{
    // Only a three-dart turn totalling 0 to 180 is accepted.
    if (score < 0 || score > 180 || darts != 3)
        return std::nullopt;
    // Both the number and the round are the turn's own number. standing adds this score to the
    // points so far, so 300 plus 60 gives 360, and ends is set on turn count, for example turn 20
    // of 20.
    return DrillTurn{.number = nextNumber(),
                     .round = nextNumber(),
                     .entered = score,
                     .standing = static_cast<int>(m_figures.points) + score,
                     .ends = nextNumber() == options().count};
}

void ScoringRound::apply(const DrillTurn &turn)
{
    m_figures.points += turn.entered;
    m_figures.darts += turn.darts;
    // A total that bandOf places in no band still counts towards the points and darts.
    if (const auto band = bandOf(turn.entered))
        ++m_figures.bands[static_cast<std::size_t>(*band)];
}

} // namespace tembrel
