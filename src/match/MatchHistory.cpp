#include "match/MatchHistory.h"

namespace tembrel {

void MatchHistory::ResetLegScores()
{
    YouLegScores.assign(1, {});
    KestroLegScores.assign(1, {});
}

void MatchHistory::OpenLegScores()
{
    YouLegScores.emplace_back();
    KestroLegScores.emplace_back();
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
