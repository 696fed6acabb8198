#pragma once

#include "HistoryStatistics.h"

namespace SQLite {
class Database;
}

namespace tembrel {

// Reads the statistics of the history in db; throws SQLite::Exception. The
// store's statistics() is its face.
HistoryStatistics readStatistics(SQLite::Database &db);

} // namespace tembrel
