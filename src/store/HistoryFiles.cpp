#include "HistoryFiles.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tembrel::HistoryFiles {

namespace fs = std::filesystem;

HistoryFault systemFault(const std::string &path, int errnoValue)
{
    return {HistoryFault::kindOfErrno(errnoValue), path, std::strerror(errnoValue)};
}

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

bool markedWith(const std::string &path, std::uint32_t mark)
{
    // The header's first 100 bytes: the format's name, and the application
    // id at offset 68, big-endian.
    std::array<unsigned char, 100> header{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t read = ::pread(fd, header.data(), header.size(), 0);
    ::close(fd);
    if (read != static_cast<ssize_t>(header.size()) ||
        std::memcmp(header.data(), "SQLite format 3", 16) != 0)
        return false;
    const std::uint32_t id = std::uint32_t{header[68]} << 24 | std::uint32_t{header[69]} << 16 |
                             std::uint32_t{header[70]} << 8 | header[71];
    return id == mark;
}

bool journalBeside(const std::string &path)
{
    struct stat st {};
    for (const char *suffix : {"-wal", "-journal"})
        if (::stat((path + suffix).c_str(), &st) == 0 && st.st_size > 0)
            return true;
    return false;
}

namespace {

// A folder of the user's own for the private copy: the session's runtime
// folder (in memory, emptied at logout), else the temporary folder.
std::string privateFolder()
{
    for (const char *variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char *base = std::getenv(variable);
        struct stat st {};
        if (base && *base == '/' && ::stat(base, &st) == 0 && S_ISDIR(st.st_mode) &&
            ::access(base, W_OK) == 0)
            return base;
    }
    return "/tmp";
}

// Copies from to to, made for the user alone; false with errno set.
bool copyFile(const std::string &from, const std::string &to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool copied = out >= 0;
    std::array<char, 65536> buffer;
    while (copied) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            copied = n == 0;
            break;
        }
        for (ssize_t done = 0; copied && done < n;) {
            const ssize_t w =
                ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            copied = w > 0;
            done += w;
        }
    }
    const int error = errno;
    ::close(in);
    if (out >= 0)
        ::close(out);
    errno = error;
    return copied;
}

} // namespace

PrivateCopy::PrivateCopy(const std::string &path)
{
    std::string folder = privateFolder() + "/tembrel-history-XXXXXX";
    if (!::mkdtemp(folder.data()))
        throw HistoryError(systemFault(path, errno));
    m_folder = folder;
    m_path = m_folder + "/history.sqlite";
    struct stat st {};
    for (const char *suffix : {"-wal", "-journal", ""}) {
        const std::string from = path + suffix;
        if (*suffix && (::stat(from.c_str(), &st) != 0 || st.st_size == 0))
            continue;
        if (!copyFile(from, m_path + suffix)) {
            const int error = errno;
            std::error_code ignored;
            fs::remove_all(m_folder, ignored);
            throw HistoryError(
                error == EACCES
                    ? unreachable(path, *suffix ? "its journal " + from : "the file", error)
                    : systemFault(path, error));
        }
    }
}

PrivateCopy::~PrivateCopy()
{
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

SideFiles::SideFiles(const std::string &path) : m_path(path)
{
    struct stat st {};
    m_wal = ::lstat((path + "-wal").c_str(), &st) == 0;
    m_shm = ::lstat((path + "-shm").c_str(), &st) == 0;
}

void SideFiles::removeMade() const
{
    if (m_wal && m_shm)
        return;
    const std::string wal = m_path + "-wal";
    const std::string shm = m_path + "-shm";
    // Every connection using them holds a read lock on this byte of the
    // -shm (SQLite's dead-man switch): when it can be had for writing, no
    // program has them open. An open file description's lock meets those
    // of this program's own connections too.
    constexpr off_t DeadManSwitch = 128;
    const int fd = m_shm ? -1 : ::open(shm.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = DeadManSwitch;
        lock.l_len = 1;
        if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            ::close(fd);
            return;
        }
    }
    struct stat st {};
    if (!m_wal && ::lstat(wal.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        ::unlink(wal.c_str());
    if (fd >= 0) {
        ::unlink(shm.c_str());
        ::close(fd);
    }
}

namespace {

// The name of the user with uid, or its number where no name is known.
std::string userName(uid_t uid)
{
    struct passwd entry {};
    struct passwd *found = nullptr;
    std::string buffer(16384, '\0');
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name)
        return found->pw_name;
    return "user " + std::to_string(uid);
}

} // namespace

std::string foreignOwner(const std::string &path)
{
    struct stat st {};
    if (::access(path.c_str(), W_OK) == 0 || errno != EACCES || ::stat(path.c_str(), &st) != 0 ||
        st.st_uid == ::geteuid())
        return {};
    return userName(st.st_uid);
}

int openLock(const std::string &path)
{
    const int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    struct stat history {};
    if (fd >= 0 && ::geteuid() == 0 && ::stat(path.c_str(), &history) == 0 && history.st_uid != 0) {
        // When it cannot be given, it stays root's: the owner's next run
        // says whose it is and what to do.
        [[maybe_unused]] const int given = ::fchown(fd, history.st_uid, history.st_gid);
    }
    return fd;
}

namespace {

constexpr std::string_view ExportMark = ".tembrel-export-";
constexpr std::size_t ExportSuffix = 6; // mkstemp's XXXXXX

// The hidden name of an export's temporary for the file called name.
std::string exportTemporary(const fs::path &folder, const std::string &name, std::string suffix)
{
    return (folder / ("." + name + std::string(ExportMark) + suffix)).string();
}

// Removes the temporaries of exports into folder that a crash left: of the
// user's, and no longer locked by the export writing them.
void removeStaleExports(const fs::path &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const std::size_t mark = name.rfind(ExportMark);
        if (name.front() != '.' || mark == std::string_view::npos || mark < 2 ||
            name.size() != mark + ExportMark.size() + ExportSuffix)
            continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        if (fd >= 0)
            ::close(fd);
    }
    ::closedir(dir);
}

// Gives the unnamed file fd a temporary name in folder; empty with errno
// set when it cannot.
std::string nameUnnamed(int fd, const fs::path &folder, const std::string &name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> letter(0, sizeof letters - 2);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(ExportSuffix, ' ');
        for (char &c : suffix)
            c = letters[letter(source)];
        const std::string temporary = exportTemporary(folder, name, suffix);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return temporary;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

} // namespace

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
    const fs::path target(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string name = target.filename().string();
    removeStaleExports(folder);

    std::string temporary; // the name the bytes have, once they have one
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        temporary = exportTemporary(folder, name, std::string(ExportSuffix, 'X'));
        fd = ::mkstemp(temporary.data());
        if (fd < 0)
            temporary.clear();
    }
    auto fail = [&](int errnoValue) {
        if (fd >= 0)
            ::close(fd);
        if (!temporary.empty())
            ::unlink(temporary.c_str());
        if (errnoValue == ENOENT)
            throw HistoryError(HistoryFault{Kind::NoFolder, path, missingFolderOf(path)});
        if (errnoValue == ENOTDIR)
            throw HistoryError(HistoryFault{Kind::NotAFolder, path, notAFolderOf(path)});
        throw HistoryError(systemFault(path, errnoValue));
    };
    if (fd < 0)
        fail(errno);
    // Locked while it is written: another export leaves it alone.
    if (::flock(fd, LOCK_EX) != 0)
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
    // Whole now: named, then put in the file's place.
    if (temporary.empty()) {
        temporary = nameUnnamed(fd, folder, name);
        if (temporary.empty())
            fail(errno);
    }
    const int closed = ::close(std::exchange(fd, -1));
    if (closed != 0 || ::rename(temporary.c_str(), path.c_str()) != 0)
        fail(errno);
}

} // namespace tembrel::HistoryFiles
