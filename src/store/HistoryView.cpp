#include "HistoryView.h"

#include "HistoryFiles.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <filesystem>

namespace tembrel::HistoryView {

namespace {

// The file as an SQLite URI that reads it without locks or side files.
std::string immutableUri(const std::string &path)
{
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
            static const char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xf];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

} // namespace

SQLite::Database of(const std::string &path)
{
    if (!HistoryFiles::journalBeside(path))
        return SQLite::Database(immutableUri(path), SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    // The copy is SQLite's to recover: its WAL read, its hot journal rolled
    // back, its own -shm made, all in the private folder.
    const HistoryFiles::PrivateCopy copy(path);
    SQLite::Database copied(copy.path(), SQLite::OPEN_READWRITE);
    // Read and gone: no checkpoint into the copy as it closes.
    sqlite3_db_config(copied.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return inMemory(copied);
}

SQLite::Database inMemory(SQLite::Database &db)
{
    SQLite::Database memory(":memory:", SQLite::OPEN_READWRITE);
    if (SQLite::Backup(memory, db).executeStep() != SQLITE_DONE)
        throw SQLite::Exception("the history could not be read whole", SQLITE_BUSY);
    return memory;
}

} // namespace tembrel::HistoryView
