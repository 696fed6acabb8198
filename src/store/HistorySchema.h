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
//
// A file is marked as Tembrel's in its header (PRAGMA application_id) by the
// same transaction; files of the first versions had no mark.
namespace HistorySchema {

// Tembrel's mark: "Tmbl".
constexpr int ApplicationId = 0x546d626c;

// The number of steps this version of Tembrel knows.
int latestVersion();

// Whose file db is, read without writing anything: empty (no tables, no
// user_version, no mark), Tembrel's (marked, or, from the versions before
// the mark, exactly the history's tables and a user_version from 1 to
// latestVersion(), whose tables have the columns that version's steps
// make), or another program's.
enum class Owner { Empty, Tembrel, Other };
Owner ownerOf(SQLite::Database &db);

// True when db is marked and has had every step this version knows.
bool upToDate(SQLite::Database &db);

// Runs the steps from the file's version up to latestVersion() and marks
// the file as Tembrel's. The caller has checked that the file is empty or
// Tembrel's, and not newer than that.
void migrate(SQLite::Database &db);

} // namespace HistorySchema
} // namespace tembrel
