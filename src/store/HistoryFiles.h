#pragma once

#include "HistoryFault.h"

#include <cstddef>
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

// The file at path exists and is not to be written: the user may not, or
// its mode lets no one.
bool isReadOnly(const std::string &path);

// Writes as ::write() does; a stand-in for tests.
using Write = std::function<long(int fd, const void *data, std::size_t size)>;

// Writes text to the file at path, whole or not at all: an existing file
// stays as it was when anything fails, and a read-only one is not
// replaced. A failure throws HistoryError, its kind from the system's
// error number (a folder of the path missing or a file is said so). write
// stands in for ::write() when set.
void writeWhole(const std::string &path, const std::string &text, const Write &write);

// The system's error number as the history's fault.
HistoryFault systemFault(const std::string &path, int errnoValue);

} // namespace HistoryFiles
} // namespace tembrel
