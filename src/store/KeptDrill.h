#pragma once

#include "practice/DrillOptions.h"
#include "practice/DrillTurn.h"

#include <cstdint>

namespace tembrel {

// How a kept drill session ended.
enum class DrillResult { Unfinished, Finished, Quit };

// One kept drill session, as the statistics and the list of sessions show
// it: its figures as they stood after its last kept turn.
struct KeptDrill {
    std::int64_t id = 0;
    std::int64_t started = 0; // seconds since 1970, UTC
    std::int64_t ended = 0;   // 0 while unfinished
    DrillOptions options;
    DrillResult result = DrillResult::Unfinished;
    DrillSummary summary;

    bool operator==(const KeptDrill &) const = default;
};

} // namespace tembrel
