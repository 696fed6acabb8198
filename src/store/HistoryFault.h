#pragma once

#include "Dialogs.h"

#include <stdexcept>
#include <string>

namespace tembrel {

// What went wrong with the history file, said once to the person: what
// happened, which file, and what to do. The game plays on; the file itself
// is left exactly as it was.
struct HistoryFault {
    enum class Kind {
        Damaged,     // not an SQLite file, or a damaged one
        TooNew,      // written by a newer version of Tembrel
        CannotWrite, // the folder or the file may not be written
        DiskFull,
        InUse, // locked by another program for longer than we wait
        Other,
        NotTembrel, // another program's SQLite file
        NotAFile,   // a folder, a device, a pipe in the file's place (detail: which)
        BrokenLink, // a link to nothing (detail: where it points)
        LinkLoop,   // links that lead round in a circle
        NoAccess,   // the file or a folder on its way may not be read (detail: which)
        ReadOnly,   // the history can be read but not kept (detail: why)
        NoHome,     // no home folder to keep it in
        Waiting,    // locked by another program mid-match: the turns wait in memory
        LockedOut,  // its lock file is another user's: read alone (detail: whose)
        NotAFolder, // a file where a folder of the path should be (detail: which)
        NoFolder,   // a folder of the path does not exist (detail: which)
    };

    // How the person named the file: the usual place or TEMBREL_HISTORY, or
    // --history, which wins over both. The advice to name another file
    // names the way that works.
    enum class NamedBy { Environment, CommandLine };

    Kind kind = Kind::Other;
    std::string file;
    std::string detail; // SQLite's or the system's own words, for the curious

    // What happened, in plain words: "The disk is full."
    std::string what() const;
    // The message box that tells the person.
    MessageBox box(NamedBy namedBy = NamedBy::Environment) const;

    // What a failed system call's error number says about a file.
    static Kind kindOfErrno(int errnoValue);
    // A path to show: whole up to maxLength bytes, else its start and end
    // with "…" between them.
    static std::string shortened(const std::string &path, std::size_t maxLength = 160);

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
