#include "match/MatchHistory.h"

namespace tembrel {

void MatchHistory::ResetLegScores()
{
    // Emptied rather than replaced: a history that plays match after match
    // (tembrel-sim plays millions) keeps the first leg's room for turns.
    for (auto *lists : {&YouLegScores, &KestroLegScores}) {
        lists->resize(1);
        lists->front().clear();
    }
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
