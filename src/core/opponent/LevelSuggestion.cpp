/*
 * Suggests a level by comparing the person's recent three-dart average with the calibrated average
 * of each of the ten levels and taking the closest.
 */
#include "opponent/LevelSuggestion.h"

#include "match/MatchRules.h"
#include "opponent/CalibrationTable.h"

#include <array>
#include <cmath>

namespace tembrel {

int nearestLevel(double average, std::span<const double> levelAverages)
{
    // A nearest of 0 marks that no level has been seen yet, so the first level is always taken.
    // With averages {40, 50} and an average of 45, level 1 is returned.
    int nearest = 0;
    double distance = 0;
    for (std::size_t i = 0; i < levelAverages.size(); ++i) {
        const double d = std::abs(levelAverages[i] - average);
        // Strictly nearer: on a tie the lower level stays.
        if (nearest == 0 || d < distance) {
            nearest = static_cast<int>(i) + 1;
            distance = d;
        }
    }
    return nearest;
}

std::optional<LevelSuggestion> suggestLevel(const RecentForm &form, int start)
{
    if (form.matches < FormMatchesNeeded)
        return std::nullopt;
    std::array<double, 10> averages{};
    for (int level = 1; level <= 10; ++level) {
        const LevelFigures *figures = calibratedLevel(start, level);
        // One uncalibrated level is enough to give no suggestion at all.
        if (!figures)
            return std::nullopt;
        averages[static_cast<std::size_t>(level - 1)] = figures->average();
    }
    const double average = threeDartAverage(form.points, form.darts);
    return LevelSuggestion{average, nearestLevel(average, averages)};
}

} // namespace tembrel
