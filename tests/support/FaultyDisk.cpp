/*
 * Puts a shim in front of SQLite's default VFS. Every file is opened through the real VFS, and
 * SQLite is handed a method table that passes each call on. While `failing` holds a nonzero errno,
 * writes, truncates, syncs and growing the shared memory are refused instead. The constructor
 * registers a copy of the real VFS with open and lastError swapped in, and the destructor makes
 * the real one the default again. All state lives in file-scope variables, so only one instance
 * may be alive.
 */
#include "FaultyDisk.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>

namespace tembrel::test {

namespace {

// The default VFS at construction; open and lastError call through it.
sqlite3_vfs *realVfs = nullptr;
// SQLite keeps a pointer to a registered VFS, so this lives at file scope for as long as it is
// registered.
sqlite3_vfs faultyVfs;
// The errno value to report; 0 lets every call through.
int failing = 0;
// Calls turned away since construction, counted by refuse.
int refusedWrites = 0;

// The real file lies right behind the shim's own part.
struct File {
    // Must stay the first member, so the sqlite3_file pointer SQLite holds can be cast to File.
    sqlite3_file base;
    // Points just past this struct in the same block SQLite allocated, where open places the real
    // file.
    sqlite3_file *real;
};

sqlite3_file *real(sqlite3_file *file)
{
    return reinterpret_cast<File *>(file)->real;
}

// As the system call would: errno set, SQLite's code for the failure.
int refuse(int ioError)
{
    // Example: after failWrites(ENOSPC) a write returns SQLITE_FULL with errno ENOSPC. After
    // failWrites(EROFS) it returns SQLITE_IOERR_WRITE.
    ++refusedWrites;
    errno = failing;
    return failing == ENOSPC || failing == EDQUOT ? SQLITE_FULL : ioError;
}

int close(sqlite3_file *f)
{
    return real(f)->pMethods->xClose(real(f));
}
int read(sqlite3_file *f, void *data, int amount, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), data, amount, offset);
}
int write(sqlite3_file *f, const void *data, int amount, sqlite3_int64 offset)
{
    // Checked on every call, so failWrites also reaches files that were already open.
    if (failing)
        return refuse(SQLITE_IOERR_WRITE);
    return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}
int truncate(sqlite3_file *f, sqlite3_int64 size)
{
    if (failing)
        return refuse(SQLITE_IOERR_TRUNCATE);
    return real(f)->pMethods->xTruncate(real(f), size);
}
int sync(sqlite3_file *f, int flags)
{
    if (failing)
        return refuse(SQLITE_IOERR_FSYNC);
    return real(f)->pMethods->xSync(real(f), flags);
}
int fileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int lock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}
int unlock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}
int checkReservedLock(sqlite3_file *f, int *out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file *f, int op, void *arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int sectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int deviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int shmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    // Growing the -shm writes to the disk; finding it, or making it empty,
    // does not.
    if (failing && extend) {
        // With extend 0 the real VFS only maps a region that already exists, and otherwise leaves
        // *out null.
        const int rc = real(f)->pMethods->xShmMap(real(f), region, size, 0, out);
        if (rc != SQLITE_OK || *out)
            return rc;
        // Reached only when the region would have to be created.
        return refuse(SQLITE_IOERR_SHMSIZE);
    }
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int shmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shmBarrier(sqlite3_file *f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}
int shmUnmap(sqlite3_file *f, int deleteFlag)
{
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
// Memory-mapped pages would write past the shim: none are offered.
int fetch(sqlite3_file *, sqlite3_int64, int, void **out)
{
    *out = nullptr;
    return SQLITE_OK;
}
// Nothing to give back, as fetch never hands out a page.
int unfetch(sqlite3_file *, sqlite3_int64, void *)
{
    return SQLITE_OK;
}

// Version 3 tells SQLite that the shared-memory and fetch members are present; the order must
// follow sqlite3_io_methods.
const sqlite3_io_methods methods{3,
                                 close,
                                 read,
                                 write,
                                 truncate,
                                 sync,
                                 fileSize,
                                 lock,
                                 unlock,
                                 checkReservedLock,
                                 fileControl,
                                 sectorSize,
                                 deviceCharacteristics,
                                 shmMap,
                                 shmLock,
                                 shmBarrier,
                                 shmUnmap,
                                 fetch,
                                 unfetch};

int open(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *shim = reinterpret_cast<File *>(file);
    // shim + 1 is the first byte after the header, inside the szOsFile bytes SQLite set aside.
    shim->real = reinterpret_cast<sqlite3_file *>(shim + 1);
    // Left null if the real open sets no methods, so SQLite never calls close on a shim with no
    // file behind it.
    shim->base.pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
    if (shim->real->pMethods)
        shim->base.pMethods = &methods;
    return rc;
}

int lastError(sqlite3_vfs *vfs, int size, char *text)
{
    // While failing, the errno value itself is the answer.
    if (failing)
        return failing;
    return realVfs->xGetLastError(vfs, size, text);
}

} // namespace

FaultyDisk::FaultyDisk()
{
    // Makes sqlite3_vfs_find usable before any connection is opened.
    sqlite3_initialize();
    realVfs = sqlite3_vfs_find(nullptr);
    faultyVfs = *realVfs; // its own calls keep the real one's data
    faultyVfs.zName = "tembrel-faulty-disk";
    // If the real file needs N bytes, each shim file gets sizeof(File) + N, room for both.
    faultyVfs.szOsFile = static_cast<int>(sizeof(File)) + realVfs->szOsFile;
    faultyVfs.xOpen = open;
    faultyVfs.xGetLastError = lastError;
    faultyVfs.pNext = nullptr;
    failing = 0;
    refusedWrites = 0;
    // The second argument makes the shim the default VFS for every later sqlite3_open.
    if (sqlite3_vfs_register(&faultyVfs, 1) != SQLITE_OK)
        std::abort();
}

FaultyDisk::~FaultyDisk()
{
    sqlite3_vfs_unregister(&faultyVfs);
    // Makes the real VFS the default again for later tests.
    sqlite3_vfs_register(realVfs, 1);
    failing = 0;
}

void FaultyDisk::failWrites(int errnoValue)
{
    failing = errnoValue;
}

int FaultyDisk::refused() const
{
    return refusedWrites;
}

} // namespace tembrel::test
