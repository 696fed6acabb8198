#include "HistoryStore.h"

#include "HistoryFiles.h"
#include "HistoryRows.h"
#include "HistorySchema.h"
#include "HistoryView.h"
#include "UserFolders.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <SQLiteCpp/VariadicBind.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tembrel {

namespace fs = std::filesystem;
using HistoryRows::keptMatchOf;
using HistoryRows::playerName;
using HistoryRows::playerNamed;

namespace {

HistoryFault::Kind kindOf(int code, int errnoValue)
{
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return HistoryFault::Kind::Damaged;
    case SQLITE_FULL: return HistoryFault::Kind::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return HistoryFault::Kind::InUse;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return HistoryFault::Kind::CannotWrite;
    case SQLITE_IOERR: return HistoryFault::kindOfErrno(errnoValue);
    default: return HistoryFault::Kind::Other;
    }
}

HistoryFault faultOf(const std::string &path, const std::exception &e, const SQLite::Database *db)
{
    if (const auto *sqlite = dynamic_cast<const SQLite::Exception *>(&e)) {
        // SQLite keeps the system's error only for some of its calls (not
        // for a failed commit); its own VFS reads errno for it, so do we.
        const int systemErrno = errno;
        int errnoValue = db ? sqlite3_system_errno(db->getHandle()) : 0;
        if (errnoValue == 0)
            errnoValue = systemErrno;
        return {kindOf(sqlite->getExtendedErrorCode(), errnoValue), path, e.what()};
    }
    return {HistoryFault::Kind::Other, path, e.what()};
}

// Why a file cannot be used by this version, judged on what it holds,
// without writing to it: another program's, newer or damaged.
std::optional<HistoryFault> misfit(const std::string &path, SQLite::Database &db)
{
    using Kind = HistoryFault::Kind;
    if (HistorySchema::ownerOf(db) == HistorySchema::Owner::Other)
        return HistoryFault{Kind::NotTembrel, path, {}};
    const int version = db.execAndGet("PRAGMA user_version").getInt();
    if (version > HistorySchema::latestVersion())
        return HistoryFault{Kind::TooNew, path, "version " + std::to_string(version)};
    const std::string check = db.execAndGet("PRAGMA quick_check").getString();
    if (check != "ok")
        return HistoryFault{Kind::Damaged, path, check};
    return std::nullopt;
}

} // namespace

// The open file and what is kept with it: the statements a turn uses,
// prepared once, and the lock file that tells which matches a running
// Tembrel is playing.
struct HistoryStore::Connection {
    // The file for reading and writing, or what it holds, to read alone
    // (HistoryView).
    explicit Connection(SQLite::Database database) : db(std::move(database)) {}
    ~Connection()
    {
        if (lockFd >= 0)
            ::close(lockFd);
    }

    // A match or drill in play is marked by a lock on its byte of the lock
    // file. The lock belongs to the open file, so it goes when the program
    // does, even when it is killed; another Tembrel sees it and leaves the
    // match alone.
    bool lockByte(off_t byte, short type, bool test) const
    {
        struct flock lock {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        lock.l_start = byte;
        lock.l_len = 1;
        if (test) {
            if (::fcntl(lockFd, F_OFD_GETLK, &lock) != 0)
                return false;
            return lock.l_type == F_UNLCK;
        }
        return ::fcntl(lockFd, F_OFD_SETLK, &lock) == 0;
    }

    // A statement of a turn's write, prepared at its first use and ready
    // for new values.
    SQLite::Statement &prepared(std::optional<SQLite::Statement> &statement, const std::string &sql)
    {
        if (!statement)
            statement.emplace(db, sql);
        statement->reset();
        return *statement;
    }

    SQLite::Database db;
    int lockFd = -1;
    std::optional<SQLite::Statement> insertTurn, insertDart, insertLeg, updateTally;
};

std::string HistoryStore::defaultPath()
{
    if (const char *own = std::getenv("TEMBREL_HISTORY"); own && *own)
        return own;
    const std::string data = UserFolders::folder("XDG_DATA_HOME", ".local/share");
    if (data.empty())
        return {};
    return (fs::path(data) / "tembrel" / "history.sqlite").string();
}

HistoryStore::Opened HistoryStore::open(const std::string &path, Settings settings)
{
    // Whatever goes wrong in reaching the file is the history's fault: told,
    // and the game plays without keeping.
    try {
        return openFile(path, std::move(settings));
    } catch (const std::exception &e) {
        return {nullptr, HistoryFault{HistoryFault::Kind::Other, path, e.what()}};
    }
}

HistoryStore::Opened HistoryStore::openFile(const std::string &path, Settings settings)
{
    using Kind = HistoryFault::Kind;
    const HistoryFiles::Reached reached = HistoryFiles::reach(path);
    if (reached.fault)
        return {nullptr, reached.fault};
    std::optional<HistoryFault> readOnly = reached.readOnly;
    // Another user's lock file (a run under sudo made it) keeps this run
    // from marking the matches it plays: the history is only read.
    if (!readOnly) {
        if (std::string owner = HistoryFiles::foreignOwner(path + ".lock"); !owner.empty())
            readOnly = HistoryFault{Kind::LockedOut, path, owner};
    }

    try {
        // A file marked as Tembrel's in its header is opened for writing
        // at once: the usual start. Any other, and one that is only read,
        // is judged first on what it holds with its journals, read without
        // writing a byte of it or beside it: another program's file, a
        // damaged or a newer one is left exactly as it was, its side files
        // too.
        if (readOnly || !HistoryFiles::markedWith(path, HistorySchema::ApplicationId)) {
            SQLite::Database view = HistoryView::of(path);
            if (std::optional<HistoryFault> fault = misfit(path, view))
                return {nullptr, fault};
            if (readOnly) {
                // An empty or older file is brought up to date in memory.
                if (!HistorySchema::upToDate(view)) {
                    view = HistoryView::inMemory(view);
                    HistorySchema::migrate(view);
                }
                auto store = std::unique_ptr<HistoryStore>(new HistoryStore(
                    path, std::make_unique<Connection>(std::move(view)), std::move(settings)));
                store->m_fault = readOnly;
                return {std::move(store), readOnly};
            }
        }
    } catch (const HistoryError &e) {
        return {nullptr, e.fault()};
    } catch (const std::exception &e) {
        return {nullptr, faultOf(path, e, nullptr)};
    }

    // An open that fails (a full disk) takes away the side files it made.
    const HistoryFiles::SideFiles sideFiles(path);
    std::unique_ptr<Connection> connection;
    const auto failed = [&](HistoryFault fault) {
        connection.reset();
        sideFiles.removeMade();
        return Opened{nullptr, std::move(fault)};
    };
    try {
        connection = std::make_unique<Connection>(
            SQLite::Database(path, SQLite::OPEN_READWRITE, settings.busyTimeoutMs));
        SQLite::Database &db = connection->db;
        if (std::optional<HistoryFault> fault = misfit(path, db))
            return failed(std::move(*fault));

        // The journal goes beside the file; a turn is on the disk before
        // the next one is thrown (see the README's history section).
        db.exec("PRAGMA journal_mode = WAL");
        db.exec(settings.syncEveryTurn ? "PRAGMA synchronous = FULL"
                                       : "PRAGMA synchronous = NORMAL");
        db.exec("PRAGMA foreign_keys = ON");
        HistorySchema::migrate(db);

        connection->lockFd = HistoryFiles::openLock(path);
        if (connection->lockFd < 0)
            return failed(HistoryFiles::systemFault(path + ".lock", errno));
    } catch (const std::exception &e) {
        return failed(faultOf(path, e, connection ? &connection->db : nullptr));
    }
    return {std::unique_ptr<HistoryStore>(
                new HistoryStore(path, std::move(connection), std::move(settings))),
            std::nullopt};
}

HistoryStore::HistoryStore(std::string path, std::unique_ptr<Connection> connection,
                           Settings settings)
    : m_path(std::move(path)), m_db(std::move(connection)), m_settings(std::move(settings)),
      m_writes(m_db->db,
               {[this](const std::exception &e) {
                    // Another program holds the file: the writes wait, in order.
                    if (!std::exchange(m_toldWaiting, true) && m_onFault)
                        m_onFault(HistoryFault{HistoryFault::Kind::Waiting, m_path, e.what()});
                },
                [this](const std::exception &e) {
                    m_fault = faultOf(m_path, e, &m_db->db);
                    if (m_onFault)
                        m_onFault(*m_fault);
                }})
{
    if (!m_settings.clock) {
        m_settings.clock = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
}

HistoryStore::~HistoryStore()
{
    // The program is closing and its windows are gone: the last turns may
    // wait a little longer for another program's lock.
    if (!m_fault)
        m_writes.flush(m_settings.closingTimeoutMs);
}

std::vector<StatisticsRow> HistoryStore::statisticsRows() const
{
    try {
        const std::int64_t version = m_db->db.execAndGet("PRAGMA data_version").getInt64();
        if (!m_rows || m_rows->dataVersion != version) {
            m_rows = KeptRows{HistoryRows::statisticsRows(m_db->db), version, {}};
            return m_rows->rows;
        }
        std::vector<StatisticsRow> &rows = m_rows->rows;
        while (!m_rows->changed.empty()) {
            const std::int64_t id = *m_rows->changed.begin();
            const std::optional<StatisticsRow> row = HistoryRows::statisticsRowOf(m_db->db, id);
            std::erase_if(rows, [id](const StatisticsRow &r) { return r.match.id == id; });
            if (row) {
                // In its place among the others, oldest first.
                const auto before = [](const StatisticsRow &a, const StatisticsRow &b) {
                    return std::pair{a.match.started, a.match.id} <
                           std::pair{b.match.started, b.match.id};
                };
                rows.insert(std::upper_bound(rows.begin(), rows.end(), *row, before), *row);
            }
            m_rows->changed.erase(id);
        }
        return rows;
    } catch (const std::exception &e) {
        m_rows.reset(); // read whole again at the next call
        readFailed(e);
    }
}

void HistoryStore::resultChanged(std::int64_t id)
{
    if (m_rows)
        m_rows->changed.insert(id);
}

RecentForm HistoryStore::recentForm(int start) const
{
    RecentForm form;
    try {
        // The newest first, as the list of matches has them.
        SQLite::Statement sums(m_db->db, "SELECT count(*), coalesce(sum(you_points), 0), "
                                         "coalesce(sum(you_darts), 0) FROM ("
                                         "SELECT you_points, you_darts FROM matches "
                                         "WHERE start_score = ? AND result IN ('won', 'lost') "
                                         "ORDER BY started DESC, id DESC LIMIT ?)");
        SQLite::bind(sums, start, FormMatches);
        if (sums.executeStep()) {
            form.matches = sums.getColumn(0).getInt();
            form.points = sums.getColumn(1).getInt64();
            form.darts = sums.getColumn(2).getInt64();
        }
    } catch (const std::exception &e) {
        readFailed(e);
    }
    return form;
}

HistoryStatistics HistoryStore::statistics(const StatisticsFilter &filter) const
{
    return HistoryStatistics::of(statisticsRows(), filter);
}

void HistoryStore::onFault(std::function<void(const HistoryFault &)> handler)
{
    m_onFault = std::move(handler);
}

void HistoryStore::keep(KeptWrites::Effect effect, int turns, std::function<void()> write)
{
    if (m_fault || !m_keeping)
        return;
    m_writes.add(effect, turns, std::move(write), m_settings.busyTimeoutMs);
}

bool HistoryStore::retryWrites()
{
    return m_writes.flush(0);
}

void HistoryStore::giveUpWaitingWrites()
{
    m_writes.flush(0);
    m_writes.clear();
}

bool HistoryStore::lock(Played what, std::int64_t id, short type, bool test) const
{
    // The drills' bytes lie far beyond any match's.
    constexpr off_t FirstDrillByte = off_t{1} << 40;
    return m_db->lockByte(static_cast<off_t>(id) + (what == Played::Drill ? FirstDrillByte : 0),
                          type, test);
}

void HistoryStore::letGo()
{
    if (m_current != 0)
        lock(Played::Match, m_current, F_UNLCK);
    if (m_currentDrill != 0)
        lock(Played::Drill, m_currentDrill, F_UNLCK);
    m_current = m_currentDrill = 0;
}

SQLite::Database &HistoryStore::database() const
{
    return m_db->db;
}

const char *HistoryStore::tableOf(Played what)
{
    return what == Played::Match ? "matches" : "drills";
}

std::int64_t &HistoryStore::current(Played what)
{
    return what == Played::Match ? m_current : m_currentDrill;
}

void HistoryStore::readFailed(const std::exception &e) const
{
    throw HistoryError(faultOf(m_path, e, &m_db->db));
}

// --- Keeping the match in play ------------------------------------------------

void HistoryStore::beginMatch(const MatchOptions &options, bool kestroStart, std::uint64_t seed)
{
    if (m_fault)
        return;
    m_keeping = true;
    keep(KeptWrites::Effect::Begun, 0,
         [this, options, kestroStart, seed, started = m_settings.clock()] {
             // The match before is over once its last turns are written.
             letGo();
             SQLite::Statement insert(m_db->db,
                                      "INSERT INTO matches (started, legs_option, sets_option, "
                                      "start_score, level, kestro_started, seed) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)");
             SQLite::bind(insert, started, options.Legs, options.Sets, options.Start, options.Level,
                          kestroStart, static_cast<std::int64_t>(seed));
             insert.exec();
             m_current = m_db->db.getLastInsertRowid();
             lock(Played::Match, m_current, F_WRLCK);
         });
}

void HistoryStore::turnPlayed(const PlayedTurn &turn, const PerPlayer<MatchTally> &tally)
{
    keep(KeptWrites::Effect::Turns, turn.number, [this, turn, tally] {
        Connection &c = *m_db;
        SQLite::Statement &insert =
            c.prepared(c.insertTurn, "INSERT INTO turns (match_id, number, player, set_number, "
                                     "leg, turn, score, rest, darts, bust, draws, "
                                     "double_darts) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        SQLite::bind(insert, m_current, turn.number, playerName(turn.player), turn.set, turn.leg,
                     turn.turnInLeg, turn.score, turn.restAfter, turn.darts, turn.bust,
                     static_cast<std::int64_t>(turn.draws));
        if (const auto atDouble = turn.dartsAtDouble())
            insert.bind(12, *atDouble);
        else
            insert.bind(12); // not counted
        insert.exec();

        int dart = 0;
        for (const KestroThrow &thrown : turn.throws) {
            SQLite::Statement &insertDart =
                c.prepared(c.insertDart, "INSERT INTO kestro_darts (match_id, turn, dart, target, "
                                         "landed, bounced) VALUES (?, ?, ?, ?, ?, ?)");
            SQLite::bind(insertDart, m_current, turn.number, ++dart, thrown.target.code(),
                         thrown.landed.code(), thrown.bounced);
            insertDart.exec();
        }

        if (turn.legWon) {
            const LegRecord &leg = *turn.legWon;
            SQLite::Statement &insertLeg = c.prepared(
                c.insertLeg, "INSERT INTO legs (match_id, leg, set_number, kestro_started, "
                             "winner, darts, checkout_darts, checkout, you_sets, kestro_sets, "
                             "you_legs, kestro_legs) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            SQLite::bind(insertLeg, m_current, turn.leg, turn.set, leg.kestroStarted,
                         playerName(leg.winner), leg.darts, turn.darts, turn.score, leg.youSets,
                         leg.kestroSets, leg.youLegs, leg.kestroLegs);
            insertLeg.exec();
        }
        writeTally(tally);
        if (turn.matchWon) {
            SQLite::Statement end(c.db, "UPDATE matches SET result = ?, ended = ? WHERE id = ?");
            end.bind(1, turn.player == Player::You ? "won" : "lost");
            end.bind(2, m_settings.clock());
            end.bind(3, m_current);
            end.exec();
            resultChanged(m_current);
        }
    });
}

void HistoryStore::writeTally(const PerPlayer<MatchTally> &tally)
{
    Connection &c = *m_db;
    static const std::string sql =
        "UPDATE matches SET " + HistoryRows::tallyAssignments() + " WHERE id = ?";
    SQLite::Statement &update = c.prepared(c.updateTally, sql);
    update.bind(HistoryRows::bindTally(update, 1, tally), m_current);
    update.exec();
}

void HistoryStore::turnsTakenBack(int turnsKept, const PerPlayer<MatchTally> &tally)
{
    keep(KeptWrites::Effect::Turns, turnsKept, [this, turnsKept, tally] {
        SQLite::Database &db = m_db->db;
        // The Kestro Player's darts go with their turns.
        SQLite::Statement turns(db, "DELETE FROM turns WHERE match_id = ? AND number > ?");
        turns.bind(1, m_current);
        turns.bind(2, turnsKept);
        turns.exec();
        SQLite::Statement legs(db, "DELETE FROM legs WHERE match_id = ? AND leg > ?");
        legs.bind(1, m_current);
        legs.bind(2, tally[Player::You].legsWon + tally[Player::Kestro].legsWon);
        legs.exec();
        writeTally(tally);
        SQLite::Statement reopen(db, "UPDATE matches SET result = NULL, ended = NULL WHERE id = ?");
        reopen.bind(1, m_current);
        reopen.exec();
        resultChanged(m_current);
    });
}

void HistoryStore::matchQuit()
{
    keep(KeptWrites::Effect::None, 0,
         [this, ended = m_settings.clock()] { writeQuit(m_current, ended); });
}

// --- A match an earlier run left unfinished -----------------------------------

std::optional<std::int64_t> HistoryStore::abandoned(Played what)
{
    try {
        SQLite::Statement unfinished(m_db->db, std::string("SELECT id FROM ") + tableOf(what) +
                                                   " WHERE result IS NULL "
                                                   "ORDER BY started DESC, id DESC");
        while (unfinished.executeStep()) {
            const std::int64_t id = unfinished.getColumn(0).getInt64();
            if (id != current(what) && lock(what, id, F_WRLCK, true))
                return id;
        }
    } catch (const std::exception &e) {
        readFailed(e);
    }
    return std::nullopt;
}

bool HistoryStore::takeUp(Played what, std::int64_t id, int turns)
{
    // Another Tembrel may have taken it up in the meantime.
    if (m_fault || !lock(what, id, F_WRLCK))
        return false;
    auto takeUp = [this, what, id] {
        if (current(what) != id) {
            letGo();
            current(what) = id;
        }
    };
    m_keeping = true;
    if (m_writes.waiting() == 0) {
        takeUp();
        m_writes.kept(turns);
    } else {
        // After the writes of what was kept before.
        keep(KeptWrites::Effect::TakenUp, turns, takeUp);
    }
    return true;
}

void HistoryStore::quitAbandoned(Played what, std::int64_t id)
{
    if (m_fault || !lock(what, id, F_WRLCK))
        return; // taken up by another Tembrel
    const bool keeping = std::exchange(m_keeping, true);
    keep(KeptWrites::Effect::None, 0, [this, what, id, ended = m_settings.clock()] {
        if (what == Played::Match)
            writeQuit(id, ended);
        else
            writeDrillQuit(id, ended);
        if (id != current(what))
            lock(what, id, F_UNLCK);
    });
    m_keeping = keeping;
}

std::optional<KeptMatch> HistoryStore::abandonedMatch()
{
    const std::optional<std::int64_t> id = abandoned(Played::Match);
    return id ? match(*id) : std::nullopt;
}

std::vector<PlayedTurn> HistoryStore::resumeMatch(std::int64_t id)
{
    std::vector<PlayedTurn> turns = turnsOf(id);
    if (!takeUp(Played::Match, id, static_cast<int>(turns.size())))
        return {};
    return turns;
}

void HistoryStore::quitAbandoned(std::int64_t id)
{
    quitAbandoned(Played::Match, id);
}

void HistoryStore::writeQuit(std::int64_t id, std::int64_t ended)
{
    SQLite::Statement quit(m_db->db, "UPDATE matches SET result = 'quit', ended = ? WHERE id = ?");
    SQLite::bind(quit, ended, id);
    quit.exec();
    resultChanged(id);
}

// --- Reading ------------------------------------------------------------------

std::vector<KeptMatch> HistoryStore::matches() const
{
    std::vector<KeptMatch> kept;
    try {
        SQLite::Statement rows(m_db->db, "SELECT " + HistoryRows::matchColumns() + "FROM matches " +
                                             "WHERE result IS NOT NULL "
                                             "ORDER BY started DESC, id DESC");
        while (rows.executeStep())
            kept.push_back(keptMatchOf(rows));
    } catch (const std::exception &e) {
        readFailed(e);
    }
    return kept;
}

std::optional<KeptMatch> HistoryStore::match(std::int64_t id) const
{
    try {
        SQLite::Statement row(m_db->db, "SELECT " + HistoryRows::matchColumns() + "FROM matches " +
                                            "WHERE id = ?");
        row.bind(1, id);
        if (row.executeStep())
            return keptMatchOf(row);
    } catch (const std::exception &e) {
        readFailed(e);
    }
    return std::nullopt;
}

std::vector<PlayedTurn> HistoryStore::turnsOf(std::int64_t id) const
{
    try {
        return HistoryRows::turnsOf(m_db->db, id);
    } catch (const std::exception &e) {
        readFailed(e);
    }
}

std::vector<std::int64_t> HistoryStore::finishedMatches() const
{
    std::vector<std::int64_t> ids;
    try {
        SQLite::Statement query(
            m_db->db, "SELECT id FROM matches WHERE result IS NOT NULL ORDER BY started, id");
        while (query.executeStep())
            ids.push_back(query.getColumn(0).getInt64());
    } catch (const std::exception &e) {
        readFailed(e);
    }
    return ids;
}

void HistoryStore::exportCsv(std::ostream &out, const std::vector<std::int64_t> &matches) const
{
    try {
        SQLite::Statement rows(
            m_db->db,
            "SELECT m.id, strftime('%Y-%m-%d %H:%M:%S', m.started, 'unixepoch'), m.level, t.leg, "
            "t.set_number, t.player, t.turn, t.score, t.rest, t.darts, t.bust, t.double_darts "
            "FROM turns t JOIN matches m ON m.id = t.match_id "
            "WHERE m.id = ? AND m.result IS NOT NULL ORDER BY t.number");
        out << "match,date (UTC),level,leg,set,player,turn,score,points,rest,darts,bust,"
               "darts at a double\r\n";
        // Built a row at a time into one string: ten thousand matches are
        // half a million rows.
        std::string row;
        auto field = [&row](std::int64_t value) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
            row.append(digits, end);
            row += ',';
        };
        for (const std::int64_t match : matches) {
            rows.reset();
            rows.bind(1, match);
            while (rows.executeStep()) {
                PlayedTurn turn;
                turn.player = playerNamed(rows.getColumn(5).getText());
                turn.score = rows.getColumn(7).getInt();
                turn.bust = rows.getColumn(10).getInt() != 0;
                row.clear();
                field(rows.getColumn(0).getInt64());
                row += rows.getColumn(1).getText();
                row += ',';
                field(rows.getColumn(2).getInt());
                field(rows.getColumn(3).getInt());
                field(rows.getColumn(4).getInt());
                row += turn.player == Player::You ? "You," : "Kestro Player,";
                field(rows.getColumn(6).getInt());
                field(turn.score);
                field(turn.points()); // what the turn counted: 0 for a bust
                field(rows.getColumn(8).getInt());
                field(rows.getColumn(9).getInt());
                row += turn.bust ? "yes," : "no,";
                // Empty where the person's darts at a double were not counted.
                if (!rows.getColumn(11).isNull()) {
                    field(rows.getColumn(11).getInt());
                    row.pop_back();
                }
                row += "\r\n";
                out << row;
            }
        }
    } catch (const std::exception &e) {
        readFailed(e);
    }
}

void HistoryStore::exportCsv(const std::string &path,
                             const std::vector<std::int64_t> &matches) const
{
    std::ostringstream csv;
    exportCsv(csv, matches);

    HistoryFiles::writeWhole(path, csv.str(), m_settings.writeExport);
}

void HistoryStore::exportCsv(std::ostream &out) const
{
    exportCsv(out, finishedMatches());
}

void HistoryStore::exportCsv(const std::string &path) const
{
    exportCsv(path, finishedMatches());
}

} // namespace tembrel
