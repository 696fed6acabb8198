#pragma once

#include <string>

namespace SQLite {
class Database;
}

namespace tembrel {

// The history read without writing a byte of it or beside it, its side
// files included: how a file is judged before Tembrel writes to it, and how
// a file it may not write is shown.
namespace HistoryView {

// What the file at path holds with its journals. The file itself, through
// an immutable URI, when no journal beside it holds anything; else a copy
// in memory of what it holds with them, read from a private copy of them
// (HistoryFiles::PrivateCopy): SQLite would otherwise make, change or merge
// the side files of another program's file, or need to write beside one
// that Tembrel may only read. Throws HistoryError or SQLite's exception.
SQLite::Database of(const std::string &path);

// A copy of db in memory, which may be written: an empty or older history
// brought up to date there for this version to read, the file left as it is.
SQLite::Database inMemory(SQLite::Database &db);

} // namespace HistoryView
} // namespace tembrel
