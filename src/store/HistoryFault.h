#pragma once

#include "Dialogs.h"

#include <stdexcept>
#include <string>

namespace tembrel {

// What went wrong with the history file, said once to the person: what
// happened, which file, and what to do. The game plays on without keeping
// matches; the file itself is left exactly as it was.
struct HistoryFault {
    enum class Kind {
        Damaged,     // not an SQLite file, or a damaged one
        TooNew,      // written by a newer version of Tembrel
        CannotWrite, // the folder or the file may not be written
        DiskFull,
        InUse, // locked by another program for longer than we wait
        Other,
    };

    Kind kind = Kind::Other;
    std::string file;
    std::string detail; // SQLite's own words, for the curious

    // The message box that tells the person.
    MessageBox box() const;

    bool operator==(const HistoryFault &) const = default;
};

// A fault met while reading the history, for the screen that asked.
class HistoryError : public std::runtime_error {
public:
    explicit HistoryError(HistoryFault fault)
        : std::runtime_error(fault.detail), m_fault(std::move(fault))
    {
    }
    const HistoryFault &fault() const { return m_fault; }

private:
    HistoryFault m_fault;
};

} // namespace tembrel
