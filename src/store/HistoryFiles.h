#pragma once

#include "HistoryFault.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tembrel {

// The history's files as the system sees them, before and beside SQLite:
// what stands in the history's place, and the export written whole.
namespace HistoryFiles {

struct Reached {
    // Why the history cannot be used at all.
    std::optional<HistoryFault> fault;
    // Set (kind ReadOnly) when it can be read but not written.
    std::optional<HistoryFault> readOnly;
};

// Reaches the history at path: only a regular file (or a link to one), or
// nothing at all, in which case its folders and an empty file are made for
// the user alone. Anything else (a folder, a device, a pipe, a link to
// nothing, a loop of links, a folder that may not be read) is a fault, and
// nothing is made. Whatever the system says becomes a fault; nothing throws.
Reached reach(const std::string &path);

// True when the file's own header, read as bytes (no lock taken, nothing
// written), is an SQLite file's marked with mark (PRAGMA application_id).
bool markedWith(const std::string &path, std::uint32_t mark);

// True when a journal SQLite keeps beside the file (-wal, -journal) holds
// something: the file alone is then not all that it holds.
bool journalBeside(const std::string &path);

// A copy of the file and its journals in a folder of the user's alone
// (under $XDG_RUNTIME_DIR, else the temporary folder), gone with the
// object: what they hold can be read there without writing a byte of them
// or beside them. The -wal is copied before the file, so that a checkpoint
// meanwhile gives an older state, never a torn one. A file or journal that
// cannot be read or copied throws HistoryError.
class PrivateCopy {
public:
    explicit PrivateCopy(const std::string &path);
    ~PrivateCopy();
    PrivateCopy(const PrivateCopy &) = delete;
    PrivateCopy &operator=(const PrivateCopy &) = delete;

    // The copy of the file; its journals beside it under their usual names.
    const std::string &path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_path;
};

// The -wal and -shm SQLite keeps beside the file, as they are before it is
// opened for writing: when that open fails (a full disk), the ones it made
// are taken away again, and never one that was there before.
class SideFiles {
public:
    explicit SideFiles(const std::string &path);
    // Removes the side files made since, once the -wal holds nothing and no
    // connection has them open (none holds SQLite's lock on the -shm).
    void removeMade() const;

private:
    std::string m_path;
    bool m_wal = false;
    bool m_shm = false;
};

// The owner of the file at path when it is another user's and this one may
// not write it (a lock file made by a run under sudo), by name where the
// user database knows it; empty otherwise.
std::string foreignOwner(const std::string &path);

// Opens the history's lock file (path.lock), making it for the user alone;
// made by root, it goes to the history's owner, as SQLite's side files do,
// so that a run under sudo does not lock the owner out. -1 with errno set
// when it cannot be opened.
int openLock(const std::string &path);

// The file at path exists and is not to be written: the user may not, or
// its mode lets no one.
bool isReadOnly(const std::string &path);

// Writes as ::write() does; a stand-in for tests.
using Write = std::function<long(int fd, const void *data, std::size_t size)>;

// Writes text to the file at path, whole or not at all: an existing file
// stays as it was when anything fails, and a read-only one is not
// replaced. The bytes go to a file without a name in the same folder
// (O_TMPFILE) where the file system has them, so that a crash leaves
// nothing; elsewhere to a hidden temporary ".NAME.tembrel-export-XXXXXX",
// and those a crash left in the folder are removed at the next export into
// it. A failure throws HistoryError, its kind from the system's error
// number (a folder of the path missing or a file is said so). write stands
// in for ::write() when set.
void writeWhole(const std::string &path, const std::string &text, const Write &write);

// The system's error number as the history's fault.
HistoryFault systemFault(const std::string &path, int errnoValue);

} // namespace HistoryFiles
} // namespace tembrel
