#pragma once

#include "HistoryStatistics.h"
#include "KeptDrill.h"
#include "StatisticsFilter.h"
#include "practice/CheckoutPractice.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tembrel {

// One drill session played to its end, as the statistics read it: the kept
// session, and for checkout practice what its kept turns made of each range.
struct DrillStatisticsRow {
    KeptDrill drill;
    CheckoutPractice::Figures finishes; // checkout practice alone

    bool operator==(const DrillStatisticsRow &) const = default;
};

// One session's figure on a chart over time, or the best of them.
struct DrillPoint {
    std::int64_t drillId = 0;
    std::int64_t date = 0; // the session's start, seconds since 1970, UTC
    double value = 0;      // the session's figure (DrillSummary::figure)
    // The mean of the figure over this session and the ones before it of
    // the same settings, at most HistoryStatistics::MovingWindow of them.
    double moving = 0;

    bool operator==(const DrillPoint &) const = default;
};

// The sessions of one drill played with the same settings (sameSettings):
// their figures compare, those of other settings do not.
struct DrillFigures {
    DrillOptions settings; // the oldest session's options, seed and all
    // Every session's figure, oldest first.
    std::vector<DrillPoint> sessions;
    // The best figure (betterFigure); on a tie the earlier session's.
    DrillPoint best; // its moving left at 0
    // Checkout practice: every session's rests added up, in all and by range.
    CheckoutPractice::Figures finishes;

    int played() const { return static_cast<int>(sessions.size()); }
    // The mean of the sessions' figures.
    double mean() const;

    bool operator==(const DrillFigures &) const = default;
};

// What the statistics screen shows of the drill sessions played to their end
// (a session quit or still under way is left out) that began in the period a
// filter admits; the filter's start score and level are a match's and do not
// narrow drills. Worked out in memory from the rows the store reads once.
struct DrillStatistics {
    // rows oldest first, as HistoryStore::drillStatisticsRows() gives them.
    static DrillStatistics of(const std::vector<DrillStatisticsRow> &rows,
                              const StatisticsFilter &filter = {});
    // The settings of every drill among rows, in any period: by kind, then
    // as the options screen orders each kind's settings.
    static std::vector<DrillOptions> settingsAmong(const std::vector<DrillStatisticsRow> &rows);

    // One entry per settings with a session in view, ordered as settingsAmong.
    std::vector<DrillFigures> drills;

    // The figures of the drills played with settings; null when none is in
    // view. Not of a temporary, whose figures would go with it.
    const DrillFigures *find(const DrillOptions &settings) const &;
    const DrillFigures *find(const DrillOptions &settings) const && = delete;
    bool empty() const { return drills.empty(); }

    bool operator==(const DrillStatistics &) const = default;
};

} // namespace tembrel
