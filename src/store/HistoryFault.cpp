#include "HistoryFault.h"

namespace tembrel {

MessageBox HistoryFault::box() const
{
    std::string what;
    std::string todo;
    switch (kind) {
    case Kind::Damaged:
        what = "The file is damaged, or it is not a Tembrel history.";
        todo = "It has been left as it is. To start a new history, move the file "
               "somewhere else or rename it, then start Tembrel again.";
        break;
    case Kind::TooNew:
        what = "The file was written by a newer version of Tembrel.";
        todo = "It has been left as it is. Use the newer Tembrel, or update this one, "
               "to keep your matches in it.";
        break;
    case Kind::CannotWrite:
        what = "Tembrel may not write the file or its folder.";
        todo = "Make the folder writable for you, or set TEMBREL_HISTORY to a file in "
               "a folder you can write, then start Tembrel again.";
        break;
    case Kind::DiskFull:
        what = "The disk is full.";
        todo = "The matches kept so far are safe. Free some space, then start Tembrel again.";
        break;
    case Kind::InUse:
        what = "Another program holds the file locked.";
        todo = "The matches kept so far are safe. Close the other program, then start "
               "Tembrel again.";
        break;
    case Kind::Other:
        what = "The file could not be used (" + detail + ").";
        todo = "It has been left as it is.";
        break;
    }
    return {"Your match history cannot be kept:\r\n" + file + "\r\n\r\n" + what + "\r\n" + todo +
                "\r\n\r\nYou can play on; this run keeps no matches.",
            "Match history", Buttons::Ok, Icon::Critical};
}

} // namespace tembrel
