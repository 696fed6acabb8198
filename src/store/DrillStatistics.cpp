/*
 * Builds the statistics screen's drill figures from the rows the store reads. Finished sessions
 * that began in the filter's period are grouped by sameSettings, and each group gathers its
 * sessions' figures, its best figure and, for checkout practice, its finishes added up. A second
 * pass gives every session its moving mean in the order of the rows, so rows given oldest first
 * make a trend over time. The groups are then put in the drill chooser's order; settingsAmong
 * reuses the same grouping, and find looks a group up by sameSettings.
 */
#include "DrillStatistics.h"

#include "MovingMean.h"

#include <algorithm>
#include <tuple>

namespace tembrel {

namespace {

// The order of the drill chooser: by kind, then each kind's settings as the
// options screen lists them.
bool listedBefore(const DrillOptions &a, const DrillOptions &b)
{
    // Tuples compare member by member: kind decides first, and variant, range and count only break
    // ties; the seed plays no part in this order.
    return std::tuple(a.kind, a.variant, a.range, a.count) <
           std::tuple(b.kind, b.variant, b.range, b.count);
}

} // namespace

double DrillFigures::mean() const
{
    // With no sessions the mean is 0 rather than a division by zero.
    if (sessions.empty())
        return 0;
    double sum = 0;
    for (const DrillPoint &point : sessions)
        sum += point.value;
    return sum / static_cast<double>(sessions.size());
}

DrillStatistics DrillStatistics::of(const std::vector<DrillStatisticsRow> &rows,
                                    const StatisticsFilter &filter)
{
    DrillStatistics statistics;
    for (const DrillStatisticsRow &row : rows) {
        const KeptDrill &drill = row.drill;
        // Quit and unfinished sessions, and those begun outside the period, are skipped before any
        // grouping.
        if (drill.result != DrillResult::Finished || !filter.inPeriod(drill.started))
            continue;
        // Linear search for the group whose settings match this session's, so a group keeps the
        // options of the first row that made it.
        auto figures = std::find_if(
            statistics.drills.begin(), statistics.drills.end(),
            [&](const DrillFigures &f) { return sameSettings(f.settings, drill.options); });
        const DrillPoint point{drill.id, drill.started, drill.summary.figure};
        // The first session of new settings starts a group and is its best so far.
        if (figures == statistics.drills.end()) {
            figures = statistics.drills.insert(statistics.drills.end(),
                                               DrillFigures{drill.options, {}, point, {}});
        } else if (betterFigure(drill.options.kind, point.value, figures->best.value)) {
            figures->best = point;
        }
        figures->sessions.push_back(point);
        // Finishes are added range by range, index for index, to the group's totals.
        figures->finishes.all += row.finishes.all;
        for (std::size_t range = 0; range < row.finishes.byRange.size(); ++range)
            figures->finishes.byRange[range] += row.finishes.byRange[range];
    }
    // Moving means are worked out only once every row is grouped, with a fresh MovingMean per
    // group so that settings never share a trend; best was copied before this, so its moving stays
    // 0.
    for (DrillFigures &figures : statistics.drills) {
        MovingMean<HistoryStatistics::MovingWindow> trend;
        for (DrillPoint &point : figures.sessions)
            point.moving = trend.add(point.value);
    }
    // A stable sort keeps groups that compare equal here in the order their first session came.
    std::stable_sort(statistics.drills.begin(), statistics.drills.end(),
                     [](const DrillFigures &a, const DrillFigures &b) {
                         return listedBefore(a.settings, b.settings);
                     });
    return statistics;
}

std::vector<DrillOptions>
DrillStatistics::settingsAmong(const std::vector<DrillStatisticsRow> &rows)
{
    std::vector<DrillOptions> settings;
    // The default filter is used, so the settings come out grouped and ordered exactly as of()
    // would show them.
    for (const DrillFigures &figures : of(rows).drills)
        settings.push_back(figures.settings);
    return settings;
}

const DrillFigures *DrillStatistics::find(const DrillOptions &settings) const &
{
    const auto figures = std::find_if(drills.begin(), drills.end(), [&](const DrillFigures &f) {
        return sameSettings(f.settings, settings);
    });
    // The pointer is into drills and holds only while this object lives and drills is unchanged.
    return figures == drills.end() ? nullptr : &*figures;
}

} // namespace tembrel
