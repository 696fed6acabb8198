#pragma once

namespace SQLite {
class Database;
}

namespace tembrel {

// The history's tables, built by numbered steps. A file remembers how many
// it has had in PRAGMA user_version; opening it runs the steps it lacks, in
// one transaction, so a file from any earlier version comes up to date and
// a new file is built by the same steps. A step, once released, never
// changes: a change of the tables is a new step.
namespace HistorySchema {

// The number of steps this version of Tembrel knows.
int latestVersion();

// Runs the steps from the file's version up to latestVersion(). The caller
// has checked that the file is not newer than that.
void migrate(SQLite::Database &db);

} // namespace HistorySchema
} // namespace tembrel
