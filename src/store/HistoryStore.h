#pragma once

#include "DrillStatistics.h"
#include "HistoryFault.h"
#include "HistoryStatistics.h"
#include "KeptDrill.h"
#include "KeptMatch.h"
#include "KeptWrites.h"
#include "match/MatchOptions.h"
#include "match/MatchRecorder.h"
#include "match/PlayedTurn.h"
#include "opponent/LevelSuggestion.h"
#include "practice/DrillRecorder.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace tembrel {

// The person's match history in an SQLite file: every match with its legs,
// every turn of both players and the Kestro Player's single darts.
//
// As a MatchRecorder it keeps the match being played, each turn in one
// transaction the moment it is finished, so a match survives the program
// being killed at any point: the next run finds it unfinished and can take
// it up again. Two Tembrels may keep their matches in one file at once.
//
// A file is used only when it is empty or Tembrel's (marked with Tembrel's
// application_id, or a history of an earlier version, which had no mark);
// nothing is written to any other, nor to one that is damaged or newer:
// one not marked as Tembrel's is judged on what it holds with its journal
// before anything is written to it or beside it. A file that can be read
// but not written opens for reading alone, what its journal holds too, as
// does one whose lock file another user's run left.
//
// A write that finds the file locked by another program waits a moment at
// most (busyTimeoutMs); then the turns wait, in order, in memory and are
// written as soon as the lock is gone (at the next turn, at retryWrites(),
// or at the end), and the handler given to onFault() is told once, with a
// fault of kind Waiting. Turns waiting in memory are not kept: they are lost
// if the program stops before the lock is gone, so whoever closes the
// program asks waitingTurns() first. Any other fault while writing (a full disk, the
// file taken away) is told once to that handler; from then on this run
// keeps nothing, and the file stays as it was after the last whole turn. Reading
// functions throw HistoryError, whatever went wrong below: the store is the
// history's one face, and no caller sees the file's own handle or errors.
class HistoryStore final : public MatchRecorder, public DrillRecorder {
public:
    struct Settings {
        // Seconds since 1970; the system clock when empty.
        std::function<std::int64_t()> clock;
        // How long a write waits for another program's write to finish
        // before its turns wait in memory: a moment, for the screen waits too.
        int busyTimeoutMs = 250;
        // How long the last writes wait for a lock when the store closes.
        int closingTimeoutMs = 5000;
        // Each turn on the disk before the next (SQLite's synchronous FULL),
        // so that even a power cut loses nothing; off, only a crash of the
        // program is safe (NORMAL). The benchmark compares the two.
        bool syncEveryTurn = true;
        // Writes the export's bytes to its file, as ::write() does; tests
        // put one here that fails as a full disk would.
        std::function<long(int fd, const void *data, std::size_t size)> writeExport;
    };

    // Where the program keeps its history: $TEMBREL_HISTORY when set, else
    // $XDG_DATA_HOME/tembrel/history.sqlite, else
    // ~/.local/share/tembrel/history.sqlite in the home folder ($HOME, or
    // the user database's when HOME is unset). Empty when there is no home.
    static std::string defaultPath();

    struct Opened {
        // Null when the history cannot be used; set with a fault of kind
        // ReadOnly or LockedOut when it can only be read.
        std::unique_ptr<HistoryStore> store;
        std::optional<HistoryFault> fault;
    };
    // Opens the history at path, making it (and its folder, for the user
    // alone) when there is none, and bringing a file of an earlier version
    // up to date. A file that cannot be used gives a fault and is left
    // exactly as it was, its side files too, and nothing is made beside it
    // (an open that fails on a full disk takes away the side files it made).
    static Opened open(const std::string &path, Settings settings);
    static Opened open(const std::string &path) { return open(path, Settings{}); }

    ~HistoryStore() override;
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    const std::string &path() const { return m_path; }

    // Called once with the first fault met while writing, and once when
    // turns first wait for another program's lock.
    void onFault(std::function<void(const HistoryFault &)> handler);
    // The fault that ended the keeping (or ReadOnly or LockedOut from the
    // start).
    const std::optional<HistoryFault> &fault() const { return m_fault; }

    // Writes the turns that wait for another program's lock, if it is gone
    // now, without waiting for it; true when nothing waits any more.
    bool retryWrites();
    // The writes waiting for the lock.
    std::size_t waitingWrites() const { return m_writes.waiting(); }
    // The turns played (and still standing) that are not on the disk yet
    // because their writes wait for the lock: over every match they belong to.
    int waitingTurns() const { return m_writes.waitingTurns(); }
    // The person leaves without waiting: one more try, without waiting for
    // the lock, then whatever still waits is given up.
    void giveUpWaitingWrites();

    // --- Keeping the match in play -------------------------------------------

    // A new match begins now, the Kestro Player drawing its darts from
    // seed; the turns that follow are kept in it.
    void beginMatch(const MatchOptions &options, bool kestroStart, std::uint64_t seed = 0);
    // The match being kept; 0 when none.
    std::int64_t currentMatch() const { return m_current; }

    void turnPlayed(const PlayedTurn &turn, const PerPlayer<MatchTally> &tally) override;
    void turnsTakenBack(int turnsKept, const PerPlayer<MatchTally> &tally) override;
    void matchQuit() override;

    // --- A match an earlier run left unfinished ------------------------------

    // The newest unfinished match that no running Tembrel is playing.
    std::optional<KeptMatch> abandonedMatch();
    // Takes the match up: its turns, to stand where they left it
    // (Match::Resume); the turns that follow are kept in it.
    std::vector<PlayedTurn> resumeMatch(std::int64_t id);
    // Keeps an abandoned match as quit, ended now.
    void quitAbandoned(std::int64_t id);

    // --- Keeping a drill in play ------------------------------------------

    // A new drill session begins now, standing at summary (its figures
    // before the first turn); the turns that follow are kept in it.
    void beginDrill(const DrillOptions &options, const DrillSummary &summary);
    // The drill session being kept; 0 when none.
    std::int64_t currentDrill() const { return m_currentDrill; }

    void turnPlayed(const DrillTurn &turn, const DrillSummary &summary) override;
    void turnsTakenBack(int turnsKept, const DrillSummary &summary) override;
    void drillQuit() override;

    // The newest unfinished drill session that no running Tembrel is playing.
    std::optional<KeptDrill> abandonedDrill();
    // Takes the session up: its turns, to stand where they left it
    // (Drill::Resume); the turns that follow are kept in it.
    std::vector<DrillTurn> resumeDrill(std::int64_t id);
    // Keeps an abandoned session as quit, ended now.
    void quitAbandonedDrill(std::int64_t id);

    // --- Reading ----------------------------------------------------------

    // Finished and quit drill sessions, newest first.
    std::vector<KeptDrill> drills() const;
    std::optional<KeptDrill> drill(std::int64_t id) const;
    // A session's turns in the order they were played.
    std::vector<DrillTurn> drillTurnsOf(std::int64_t id) const;
    // Every drill session played to its end, oldest first, as the statistics
    // read it (DrillStatistics::of), with checkout practice's figures worked
    // out from its kept turns.
    std::vector<DrillStatisticsRow> drillStatisticsRows() const;
    // Every turn of every finished or quit drill session as comma-separated
    // values, one row per turn under a row of headings.
    void exportDrillsCsv(std::ostream &out) const;
    void exportDrillsCsv(const std::string &path) const;

    // Finished matches (won, lost or quit), newest first.
    std::vector<KeptMatch> matches() const;
    std::optional<KeptMatch> match(std::int64_t id) const;
    // A match's turns in the order they were played.
    std::vector<PlayedTurn> turnsOf(std::int64_t id) const;
    // Every turn of the given matches as comma-separated values, one row
    // per turn under a row of headings, the matches in the order given;
    // an unfinished or unknown match has no rows.
    void exportCsv(std::ostream &out, const std::vector<std::int64_t> &matches) const;
    // The same into the file at path, replacing it whole or not at all.
    void exportCsv(const std::string &path, const std::vector<std::int64_t> &matches) const;
    // The export of every finished match, the oldest first.
    void exportCsv(std::ostream &out) const;
    void exportCsv(const std::string &path) const;

    // Every finished match, oldest first, as the statistics read it, for a
    // screen that narrows the matches in memory (HistoryStatistics::of).
    // Read in one query at the first call (the program makes it as it opens
    // the history, in the background), then kept up to date: the rows of
    // the matches this program has finished, quit or reopened since are
    // read again one by one, and all of them once another program has
    // written to the file.
    std::vector<StatisticsRow> statisticsRows() const;
    // The person's statistics over the finished matches filter admits.
    HistoryStatistics statistics(const StatisticsFilter &filter = {}) const;
    // The person's points and darts over their newest FormMatches matches
    // from start that were played to the end, won or lost (RecentForm).
    RecentForm recentForm(int start) const;

private:
    struct Connection;
    // The ids of the finished matches, the oldest first.
    std::vector<std::int64_t> finishedMatches() const;
    HistoryStore(std::string path, std::unique_ptr<Connection> connection, Settings settings);
    static Opened openFile(const std::string &path, Settings settings);

    // Runs write in one transaction, after those that wait for a lock; a
    // failure becomes the store's fault. effect and turns: see KeptWrites.
    void keep(KeptWrites::Effect effect, int turns, std::function<void()> write);
    void writeTally(const PerPlayer<MatchTally> &tally);
    void writeQuit(std::int64_t id, std::int64_t ended);
    void writeDrillQuit(std::int64_t id, std::int64_t ended);
    void writeDrillSummary(const DrillSummary &summary);
    // What the lock file marks as played by a running Tembrel: a match or a
    // drill session, each on a byte of its own.
    enum class Played { Match, Drill };
    bool lock(Played what, std::int64_t id, short type, bool test = false) const;
    static const char *tableOf(Played what);
    // The match or session of what this run keeps; 0 when none.
    std::int64_t &current(Played what);
    // The newest unfinished one of what that no running Tembrel plays.
    std::optional<std::int64_t> abandoned(Played what);
    // Takes up id of what, whose turns are on the disk; false when another
    // Tembrel has it.
    bool takeUp(Played what, std::int64_t id, int turns);
    // Keeps an abandoned one of what as quit.
    void quitAbandoned(Played what, std::int64_t id);
    // Lets go of the match or session this run kept last.
    void letGo();
    SQLite::Database &database() const;
    // The match's row of the statistics is to be read again.
    void resultChanged(std::int64_t id);
    [[noreturn]] void readFailed(const std::exception &e) const;

    std::string m_path;
    std::unique_ptr<Connection> m_db;
    Settings m_settings;
    std::int64_t m_current = 0;      // the match being kept
    std::int64_t m_currentDrill = 0; // or the drill session
    bool m_keeping = false;          // a match has begun; its row may still wait
    bool m_toldWaiting = false;
    std::optional<HistoryFault> m_fault;
    std::function<void(const HistoryFault &)> m_onFault;
    KeptWrites m_writes; // after m_db, which it writes to

    // The statistics rows as last read, with the file's data_version then:
    // another program's write changes it, this program's own do not.
    struct KeptRows {
        std::vector<StatisticsRow> rows;
        std::int64_t dataVersion = 0;
        std::set<std::int64_t> changed; // matches whose rows are to be read again
    };
    mutable std::optional<KeptRows> m_rows;
};

} // namespace tembrel
