#include "match/MatchHistory.h"

namespace tembrel {

void MatchHistory::ResetLegScores()
{
    // Emptied rather than replaced: a history that plays match after match
    // (tembrel-sim plays millions) keeps the first leg's room for turns.
    YouLegScores.resize(1);
    YouLegScores.front().clear();
    KestroLegScores.resize(1);
    KestroLegScores.front().clear();
}

void MatchHistory::OpenLegScores()
{
    YouLegScores.emplace_back();
    KestroLegScores.emplace_back();
}

namespace {

void cutBack(std::vector<std::vector<int>> &legs, std::size_t legCount, std::size_t lastLegSize)
{
    legs.resize(legCount);
    if (!legs.empty())
        legs.back().resize(lastLegSize);
}

} // namespace

void MatchHistory::cutScoresBackTo(const ScoresEnd &end)
{
    cutBack(YouLegScores, end.youLegs, end.youTurns);
    cutBack(KestroLegScores, end.kestroLegs, end.kestroTurns);
}

std::string MatchHistory::scoresText(const std::vector<int> &scores)
{
    std::string text;
    for (int points : scores) {
        text += ';';
        text += std::to_string(points);
    }
    return text;
}

} // namespace tembrel
