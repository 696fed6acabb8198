#pragma once

#include "KeptMatch.h"

#include <cstdint>

namespace tembrel {

// Which finished matches the statistics are taken over: one start score or
// all, one level or all, and those begun at a moment or later.
struct StatisticsFilter {
    int start = 0;          // a start score (170, 301, ...); 0 for all
    int level = 0;          // 1 to 10; 0 for all
    std::int64_t since = 0; // seconds since 1970, UTC; 0 for all time

    bool admits(const KeptMatch &match) const
    {
        return (start == 0 || match.options.Start == start) &&
               (level == 0 || match.options.Level == level) && inPeriod(match.started);
    }
    // Whether something begun at started (a match, a drill session) falls in
    // the period in view.
    bool inPeriod(std::int64_t started) const { return since == 0 || started >= since; }

    bool operator==(const StatisticsFilter &) const = default;
};

} // namespace tembrel
