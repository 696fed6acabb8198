/*
 * Turns faults met with the history file into words for the person. kindOfErrno sorts a failed
 * system call's error number into a kind, what() gives one sentence per kind, and box() builds the
 * message box from an opening line, the shortened file name, what(), advice for the kind and a
 * closing line. Paths shown go through shortened, keeping their start and end. Advice to name
 * another file follows NamedBy, the way the person named this one.
 */
#include "HistoryFault.h"

#include <cerrno>
#include <cstring>

namespace tembrel {

namespace {

bool isContinuationByte(char c)
{
    // A UTF-8 continuation byte has the top bits 10: 0xA6 & 0xC0 is 0x80, so it continues a
    // character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

HistoryFault::Kind HistoryFault::kindOfErrno(int errnoValue)
{
    switch (errnoValue) {
    case ENOSPC:
    // A full quota is told as a full disk.
    case EDQUOT: return Kind::DiskFull;
    case EACCES:
    case EROFS:
    case EPERM: return Kind::CannotWrite;
    case ELOOP: return Kind::LinkLoop;
    default: return Kind::Other;
    }
}

std::string HistoryFault::shortened(const std::string &path, std::size_t maxLength)
{
    // Below 8 bytes too little would be left around the ellipsis, so the path is shown whole.
    if (path.size() <= maxLength || maxLength < 8)
        return path;
    // The end names the file: it keeps the larger part. Neither part ends
    // inside a character.
    std::size_t head = (maxLength - 3) * 2 / 5;
    // With maxLength 160, 157 bytes are left beside the three-byte "…": head is 157 * 2 / 5 = 62
    // bytes, and the last 95 bytes are kept.
    std::size_t tail = path.size() - (maxLength - 3 - head);
    // Moving head back and tail forward only drops bytes, so the result never grows past
    // maxLength.
    while (head > 0 && isContinuationByte(path[head]))
        --head;
    while (tail < path.size() && isContinuationByte(path[tail]))
        ++tail;
    return path.substr(0, head) + "\u2026" + path.substr(tail);
}

std::string HistoryFault::what() const
{
    switch (kind) {
    case Kind::Damaged: return "The file is damaged, or it is not a Tembrel history.";
    case Kind::TooNew: return "The file was written by a newer version of Tembrel.";
    case Kind::CannotWrite: return "Tembrel may not write the file or its folder.";
    case Kind::DiskFull: return "The disk is full.";
    case Kind::InUse:
    case Kind::Waiting: return "Another program holds the file locked.";
    case Kind::Other: return "The file could not be used (" + detail + ").";
    case Kind::NotTembrel:
        return "The file belongs to another program: it is not a Tembrel history.";
    case Kind::NotAFile: return "In the file's place there is " + detail + ", not a file.";
    case Kind::BrokenLink:
        return "The file is a link to " + shortened(detail) + ", which does not exist.";
    case Kind::LinkLoop: return "The file is a link that leads round in a circle of links.";
    case Kind::NoAccess: return "Tembrel may not read " + shortened(detail) + ".";
    case Kind::ReadOnly: return "Tembrel may read the file but not write it: " + detail + ".";
    case Kind::NoHome: return "Tembrel cannot find your home folder to keep the file in.";
    case Kind::LockedOut:
        return "Its lock file, " + shortened(file + ".lock") + ", belongs to " + detail +
               ", and Tembrel may not write it.";
    case Kind::NotAFolder:
        return "A folder on the file's way is a file: " + shortened(detail) + ".";
    case Kind::NoFolder: return "The folder " + shortened(detail) + " does not exist.";
    }
    // Reached only by a value outside the listed kinds, which gives an empty text.
    return {};
}

MessageBox HistoryFault::box(NamedBy namedBy) const
{
    // Another file for Tembrel, named the way the person named this one.
    const auto another = [namedBy](const std::string &file) {
        // Named on the command line, the advice is "give --history file"; otherwise "set
        // TEMBREL_HISTORY to file".
        return namedBy == NamedBy::CommandLine ? "give --history " + file
                                               : "set TEMBREL_HISTORY to " + file;
    };
    std::string todo;
    // Every kind but Waiting ends with this line.
    std::string after = "You can play on; this run keeps no matches.";
    switch (kind) {
    case Kind::Damaged:
        todo = "It has been left as it is. To start a new history, move the file "
               "somewhere else or rename it, then start Tembrel again.";
        break;
    case Kind::TooNew:
        todo = "It has been left as it is. Use the newer Tembrel, or update this one, "
               "to keep your matches in it.";
        break;
    case Kind::CannotWrite:
        todo = "Make the folder writable for you, or " +
               another("a file in a folder you can write") + ", then start Tembrel again.";
        break;
    case Kind::DiskFull:
        todo = "The matches kept so far are safe. Free some space, then start Tembrel again.";
        break;
    case Kind::InUse:
        todo = "The matches kept so far are safe. Close the other program, then start "
               "Tembrel again.";
        break;
    case Kind::Waiting:
        todo = "Tembrel holds your turns in memory and writes them to the file as soon as the "
               "other program lets it go. Until then they are not kept: if Tembrel crashes or "
               "is stopped before that, the turns played meanwhile are lost. Close the other "
               "program to keep them safe.";
        after = "You can play on; if turns still wait when you leave, Tembrel asks first.";
        break;
    case Kind::Other: todo = "It has been left as it is."; break;
    case Kind::NotTembrel:
        todo = "It has been left as it is. Move it away, or " +
               another("a file of its own for Tembrel") + ", then start Tembrel again.";
        break;
    case Kind::NotAFolder:
        todo = "That file has been left as it is. Move it away, or " + another("a file elsewhere") +
               ", then start Tembrel again.";
        break;
    case Kind::NotAFile:
    case Kind::BrokenLink:
    case Kind::LinkLoop:
        todo = "It has been left as it is. Move it away, or " + another("a file") +
               ", then start Tembrel again.";
        break;
    case Kind::NoFolder:
        todo = "Make the folder, or " + another("a file in a folder that exists") +
               ", then start Tembrel again.";
        break;
    case Kind::NoAccess:
        todo = "Make it readable for you, or " + another("a file of your own") +
               ", then start Tembrel again.";
        break;
    case Kind::ReadOnly:
        todo = "Your statistics and past matches still show. To keep new matches, make the "
               "file and its folder writable for you, then start Tembrel again.";
        break;
    case Kind::NoHome:
        todo = "Set HOME, or TEMBREL_HISTORY to a file of your own, then start Tembrel again.";
        break;
    case Kind::LockedOut:
        // A run as another user (sudo) left it; it only marks the matches
        // being played.
        todo = "Your statistics and past matches still show. To keep new matches, quit "
               "Tembrel, remove the lock file as " +
               detail + " (it holds no matches), then start Tembrel again.";
        break;
    }
    // With no file, as for NoHome's empty path, the line naming it is left out.
    const std::string where = file.empty() ? std::string() : "\r\n" + shortened(file);
    // Waiting alone gets its own opening and an information icon, since its turns are held and not
    // lost; every other kind shows as critical.
    const std::string opening = kind == Kind::Waiting ? "Your turns cannot be written now:"
                                                      : "Your match history cannot be kept:";
    // The text runs: opening, file, a blank line, what happened, what to do, a blank line, and the
    // closing line, with CR LF breaks.
    return {opening + where + "\r\n\r\n" + what() + "\r\n" + todo + "\r\n\r\n" + after,
            "Match history", Buttons::Ok,
            kind == Kind::Waiting ? Icon::Information : Icon::Critical};
}

} // namespace tembrel
