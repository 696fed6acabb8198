#include "HistoryFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tembrel::HistoryFiles {

namespace fs = std::filesystem;

HistoryFault systemFault(const std::string &path, int errnoValue)
{
    return {HistoryFault::kindOfErrno(errnoValue), path, std::strerror(errnoValue)};
} // namespace tembrel::HistoryFiles

namespace {

// What stands in the history file's place when it is not a regular file.
std::string whatIsThere(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something other than a file";
}

// The first of path's folders that is something else, a file most often;
// the path itself when none is found (it changed meanwhile).
std::string notAFolderOf(const fs::path &path)
{
    fs::path folder;
    for (const fs::path &part : path.parent_path()) {
        folder /= part;
        struct stat st {};
        if (::stat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            return folder.string();
    }
    return path.string();
}

// The first of path's folders that does not exist; the folder the file
// would be in when all seem to (they changed meanwhile).
std::string missingFolderOf(const fs::path &path)
{
    fs::path folder;
    for (const fs::path &part : path.parent_path()) {
        folder /= part;
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 && errno == ENOENT)
            return folder.string();
    }
    return path.parent_path().string();
}

// Why a path could not be reached, in the history's own words; what names
// the part of the path that was asked about.
HistoryFault unreachable(const std::string &path, const std::string &what, int errnoValue)
{
    switch (errnoValue) {
    case ELOOP: return {HistoryFault::Kind::LinkLoop, path, std::strerror(errnoValue)};
    case EACCES: return {HistoryFault::Kind::NoAccess, path, what};
    case ENOTDIR: return {HistoryFault::Kind::NotAFolder, path, notAFolderOf(path)};
    default: return systemFault(path, errnoValue);
    }
}

// Makes the missing folders of path for the user alone; a fault when one
// cannot be made or reached.
std::optional<HistoryFault> makeFolders(const fs::path &folder, const std::string &file)
{
    if (folder.empty())
        return std::nullopt;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode))
            return HistoryFault{HistoryFault::Kind::NotAFolder, file, folder.string()};
        return std::nullopt;
    }
    if (errno != ENOENT)
        return unreachable(file, "the folder " + folder.string(), errno);
    if (auto fault = makeFolders(folder.parent_path(), file))
        return fault;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return systemFault(file, errno);
    return std::nullopt;
}

// Where a link points, as it is written.
std::string linkTarget(const std::string &path)
{
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    target.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return target;
}

Reached refused(HistoryFault fault)
{
    return {std::move(fault), std::nullopt};
}

} // namespace

Reached reach(const std::string &path)
{
    using Kind = HistoryFault::Kind;
    if (path.empty())
        return refused(HistoryFault{Kind::NoHome, path, {}});
    if (path.back() == '/')
        return refused(HistoryFault{Kind::NotAFile, path, "a folder's name (it ends in /)"});

    // What stands in the file's place, before SQLite sees it: only a regular
    // file (or a link to one), or nothing at all.
    const fs::path folder = fs::path(path).parent_path();
    struct stat st {};
    bool exists = false;
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return refused(HistoryFault{Kind::BrokenLink, path, linkTarget(path)});
            return refused(unreachable(path, "the file", errno));
        }
        if (!S_ISREG(st.st_mode))
            return refused(HistoryFault{Kind::NotAFile, path, whatIsThere(st.st_mode)});
        exists = true;
    } else if (errno != ENOENT) {
        return refused(unreachable(path, "the folder " + folder.string(), errno));
    }

    if (!exists) {
        if (auto fault = makeFolders(folder, path))
            return refused(std::move(*fault));
        // A new file, readable and writable by the user alone.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return refused(systemFault(path, errno));
        if (fd >= 0)
            ::close(fd);
    }

    // SQLite keeps its journal beside the file: both must be writable to
    // keep matches. Else the file is only read, and nothing is made beside it.
    const std::string folderName = folder.empty() ? std::string(".") : folder.string();
    Reached reached;
    if (::access(path.c_str(), R_OK) != 0)
        return refused(unreachable(path, "the file", errno));
    if (::access(path.c_str(), W_OK) != 0)
        reached.readOnly =
            HistoryFault{Kind::ReadOnly, path,
                         errno == EROFS ? "the disk is read-only" : "the file is read-only"};
    else if (::access(folderName.c_str(), W_OK) != 0)
        reached.readOnly =
            HistoryFault{Kind::ReadOnly, path,
                         errno == EROFS ? "the disk is read-only" : "its folder is read-only"};

    return reached;
}

bool isReadOnly(const std::string &path)
{
    // The mode's write bits too: they hold no one back who may do anything
    // (root), yet say that the file is not to be changed.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 &&
           (::access(path.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0);
}

void writeWhole(const std::string &path, const std::string &text, const Write &write)
{
    using Kind = HistoryFault::Kind;
    // Put in its place by a rename, the file would be replaced even where
    // it may not be written: a read-only file is refused instead.
    if (isReadOnly(path))
        throw HistoryError(HistoryFault{Kind::ReadOnly, path, "the file is read-only"});

    // Written beside the file and put in its place whole, so that a file
    // already there stays as it was when anything fails.
    std::string temporary = path + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    const bool made = fd >= 0;
    auto fail = [&](int errnoValue) {
        if (fd >= 0)
            ::close(fd);
        if (made)
            ::unlink(temporary.c_str());
        if (errnoValue == ENOENT)
            throw HistoryError(HistoryFault{Kind::NoFolder, path, missingFolderOf(path)});
        if (errnoValue == ENOTDIR)
            throw HistoryError(HistoryFault{Kind::NotAFolder, path, notAFolderOf(path)});
        throw HistoryError(systemFault(path, errnoValue));
    };
    if (fd < 0)
        fail(errno);
    // The mode a new file gets from the user's umask, or the old file's.
    struct stat old {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    if (::fchmod(fd, mode) != 0)
        fail(errno);

    std::size_t written = 0;
    while (written < text.size()) {
        const long n = write ? write(fd, text.data() + written, text.size() - written)
                             : ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(n < 0 ? errno : EIO);
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        fail(errno);
    const int closed = ::close(std::exchange(fd, -1));
    if (closed != 0 || ::rename(temporary.c_str(), path.c_str()) != 0)
        fail(errno);
}

} // namespace tembrel::HistoryFiles
