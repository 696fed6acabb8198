#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <functional>

namespace SQLite {
class Database;
}

namespace tembrel {

// The store's one path to the file for whatever it keeps as it is played, a
// match or a drill: each write in one transaction, in the order they were
// made.
//
// A write that finds the file locked by another program waits for it at most
// a moment; then it and those after it wait, in order, in memory, and are
// written as soon as the lock is gone (at the next write, at retry(), or at
// flush()). Any other failure stops the writes: the file stays as it was after
// the last whole one, and nothing more is written.
//
// Each write says what it does to the turns of what is being kept, so that
// the turns standing but not on the disk can be counted (waitingTurns()): a
// person leaving is told how many.
class KeptWrites {
public:
    enum class Effect {
        None,    // no turn changes: a quit, the end of another match
        Begun,   // something new is kept: none of its turns are on the disk yet
        TakenUp, // something left unfinished is kept again: all its turns are there
        Turns,   // its standing turns now number `turns`: one played, or some taken back
    };

    // What the writes meet: another program's lock (told at every write that
    // finds it), or a failure that stopped them (told once).
    struct Handlers {
        std::function<void(const std::exception &)> locked;
        std::function<void(const std::exception &)> failed;
    };

    KeptWrites(SQLite::Database &db, Handlers handlers);

    // Writes write after those waiting, waiting for a lock at most waitMs;
    // none when writes already wait, as they show that a lock is held.
    void add(Effect effect, int turns, std::function<void()> write, int waitMs);
    // Something is kept without a write (a match taken up while nothing
    // waits): turns of it are on the disk.
    void kept(int turns) { m_turnsOnDisk = turns; }
    // Writes what waits, waiting for a lock at most waitMs; true when
    // nothing waits any more.
    bool flush(int waitMs);
    // The writes waiting.
    std::size_t waiting() const { return m_waiting.size(); }
    // The turns standing that are not on the disk yet, over everything the
    // waiting writes keep.
    int waitingTurns() const;
    // Forgets what waits.
    void clear() { m_waiting.clear(); }
    bool stopped() const { return m_stopped; }

private:
    struct Write {
        std::function<void()> write;
        Effect effect = Effect::None;
        int turns = 0;
    };

    SQLite::Database &m_db;
    Handlers m_handlers;
    std::deque<Write> m_waiting;
    int m_turnsOnDisk = 0; // of what is being kept, as the writes left them
    bool m_stopped = false;
};

} // namespace tembrel
