#pragma once

namespace tembrel::test {

// Puts itself between SQLite and the disk for every file opened while it
// lives (it is SQLite's default VFS for that time), and makes writes fail on
// demand as the system would: a full disk (ENOSPC), a disk gone read-only
// (EROFS), a file taken away from the user (EACCES). Reading goes on, but
// the -shm of a WAL cannot grow, as it cannot on a full disk.
// One at a time.
class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk &) = delete;
    FaultyDisk &operator=(const FaultyDisk &) = delete;

    // From now on every write and sync fails with this error number; 0
    // lets them through again.
    void failWrites(int errnoValue);
    // The writes refused so far.
    int refused() const;
};

} // namespace tembrel::test
