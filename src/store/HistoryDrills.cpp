// The drill sessions the person plays alone at the board: kept turn by turn
// through the same writes as a match (KeptWrites), read back and exported.

#include "HistoryFiles.h"
#include "HistoryStore.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/VariadicBind.h>

#include <fcntl.h>
#include <ostream>
#include <sstream>

namespace tembrel {

namespace {

// The columns a KeptDrill is read from, in order.
constexpr const char *DrillColumns =
    "id, started, coalesce(ended, 0), kind, variant, checkout_range, count, seed, result, "
    "completed, turns, darts, figure ";

// Columns are read by position in DrillColumns' order; ended comes through coalesce, so a drill
// still in play reads as 0.
KeptDrill keptDrillOf(SQLite::Statement &row)
{
    KeptDrill drill;
    drill.id = row.getColumn(0).getInt64();
    drill.started = row.getColumn(1).getInt64();
    drill.ended = row.getColumn(2).getInt64();
    drill.options.kind = static_cast<DrillKind>(row.getColumn(3).getInt());
    drill.options.variant = static_cast<ClockVariant>(row.getColumn(4).getInt());
    drill.options.range = static_cast<CheckoutRange>(row.getColumn(5).getInt());
    drill.options.count = row.getColumn(6).getInt();
    // SQLite integers are signed, so the seed is stored as its bits in a signed 64-bit value and
    // cast back here; a seed of 2^63 is stored as -2^63 and read back as 2^63.
    drill.options.seed = static_cast<std::uint64_t>(row.getColumn(7).getInt64());
    const std::string result = row.getColumn(8).isNull() ? "" : row.getColumn(8).getString();
    // A NULL result (a drill still in play) and any text besides 'finished' or 'quit' both read as
    // Unfinished.
    drill.result = result == "finished" ? DrillResult::Finished
                   : result == "quit"   ? DrillResult::Quit
                                        : DrillResult::Unfinished;
    drill.summary.completed = row.getColumn(9).getInt() != 0;
    drill.summary.turns = row.getColumn(10).getInt();
    drill.summary.darts = row.getColumn(11).getInt();
    drill.summary.figure = row.getColumn(12).getDouble();
    return drill;
}

} // namespace

// --- Keeping a drill in play ----------------------------------------------------

void HistoryStore::beginDrill(const DrillOptions &options, const DrillSummary &summary)
{
    // Once the store has a fault, no new drill is kept at all.
    if (m_fault)
        return;
    m_keeping = true;
    // The start time is taken when the call is made, not when the write runs; options and summary
    // are copied in so the write can run later.
    keep(KeptWrites::Effect::Begun, 0, [this, options, summary, started = m_settings.clock()] {
        // What this run kept before is over once its last turns are written.
        letGo();
        SQLite::Statement insert(database(),
                                 "INSERT INTO drills (started, kind, variant, checkout_range, "
                                 "count, seed) VALUES (?, ?, ?, ?, ?, ?)");
        SQLite::bind(insert, started, static_cast<int>(options.kind),
                     static_cast<int>(options.variant), static_cast<int>(options.range),
                     options.count, static_cast<std::int64_t>(options.seed));
        insert.exec();
        // The new row's id becomes the drill every later turn, summary and quit write names.
        m_currentDrill = database().getLastInsertRowid();
        // The drill holds its lock for writing while it is played.
        lock(Played::Drill, m_currentDrill, F_WRLCK);
        // The summary is written at once, so the row holds figures from its first moment.
        writeDrillSummary(summary);
    });
}

void HistoryStore::turnPlayed(const DrillTurn &turn, const DrillSummary &summary)
{
    // The turn, the summary and any ending are written together in one kept write tagged with the
    // turn's number.
    keep(KeptWrites::Effect::Turns, turn.number, [this, turn, summary] {
        SQLite::Statement insert(database(),
                                 "INSERT INTO drill_turns (drill_id, number, round, target, "
                                 "entered, darts, bust, standing, ends) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        SQLite::bind(insert, m_currentDrill, turn.number, turn.round, turn.target, turn.entered,
                     turn.darts, turn.bust, turn.standing, turn.ends);
        insert.exec();
        writeDrillSummary(summary);
        // Only the turn that ends the drill marks it finished; its end time is read when the write
        // runs, unlike beginDrill's start time.
        if (turn.ends) {
            SQLite::Statement end(database(),
                                  "UPDATE drills SET result = 'finished', ended = ? WHERE id = ?");
            SQLite::bind(end, m_settings.clock(), m_currentDrill);
            end.exec();
        }
    });
}

void HistoryStore::turnsTakenBack(int turnsKept, const DrillSummary &summary)
{
    // Turns numbered above turnsKept go: with turnsKept 3, turns 4 and on are deleted.
    keep(KeptWrites::Effect::Turns, turnsKept, [this, turnsKept, summary] {
        SQLite::Statement turns(database(),
                                "DELETE FROM drill_turns WHERE drill_id = ? AND number > ?");
        SQLite::bind(turns, m_currentDrill, turnsKept);
        turns.exec();
        writeDrillSummary(summary);
        // The drill is reopened even if it was finished, since a taken-back ending turn no longer
        // ends it.
        SQLite::Statement reopen(database(),
                                 "UPDATE drills SET result = NULL, ended = NULL WHERE id = ?");
        reopen.bind(1, m_currentDrill);
        reopen.exec();
    });
}

void HistoryStore::drillQuit()
{
    // The end time is captured at the call, while the drill's id is read from m_currentDrill when
    // the write runs.
    keep(KeptWrites::Effect::None, 0,
         [this, ended = m_settings.clock()] { writeDrillQuit(m_currentDrill, ended); });
}

// Names m_currentDrill, so it is meant to run inside a kept write after beginDrill set it.
void HistoryStore::writeDrillSummary(const DrillSummary &summary)
{
    SQLite::Statement update(database(), "UPDATE drills SET completed = ?, turns = ?, darts = ?, "
                                         "figure = ? WHERE id = ?");
    SQLite::bind(update, summary.completed, summary.turns, summary.darts, summary.figure,
                 m_currentDrill);
    update.exec();
}

// Takes the id rather than m_currentDrill, so any drill can be marked quit.
void HistoryStore::writeDrillQuit(std::int64_t id, std::int64_t ended)
{
    SQLite::Statement quit(database(), "UPDATE drills SET result = 'quit', ended = ? WHERE id = ?");
    SQLite::bind(quit, ended, id);
    quit.exec();
}

// --- A drill an earlier run left unfinished -------------------------------------

std::optional<KeptDrill> HistoryStore::abandonedDrill()
{
    const std::optional<std::int64_t> id = abandoned(Played::Drill);
    // An abandoned id whose row cannot be read still gives nullopt.
    return id ? drill(*id) : std::nullopt;
}

std::vector<DrillTurn> HistoryStore::resumeDrill(std::int64_t id)
{
    // The turns are read first so that takeUp is told how many there are; when takeUp refuses, no
    // turns are given back.
    std::vector<DrillTurn> turns = drillTurnsOf(id);
    if (!takeUp(Played::Drill, id, static_cast<int>(turns.size())))
        return {};
    return turns;
}

void HistoryStore::quitAbandonedDrill(std::int64_t id)
{
    quitAbandoned(Played::Drill, id);
}

// --- Reading ----------------------------------------------------------------------

std::vector<KeptDrill> HistoryStore::drills() const
{
    std::vector<KeptDrill> kept;
    try {
        // Only drills with a result are listed, newest first; id orders drills begun in the same
        // second.
        SQLite::Statement rows(database(), std::string("SELECT ") + DrillColumns +
                                               "FROM drills WHERE result IS NOT NULL "
                                               "ORDER BY started DESC, id DESC");
        while (rows.executeStep())
            kept.push_back(keptDrillOf(rows));
    } catch (const std::exception &e) {
        // A failed read is reported and the drills read so far are returned.
        readFailed(e);
    }
    return kept;
}

std::optional<KeptDrill> HistoryStore::drill(std::int64_t id) const
{
    try {
        SQLite::Statement row(database(),
                              std::string("SELECT ") + DrillColumns + "FROM drills WHERE id = ?");
        row.bind(1, id);
        // No row with that id gives nullopt.
        if (row.executeStep())
            return keptDrillOf(row);
    } catch (const std::exception &e) {
        readFailed(e);
    }
    return std::nullopt;
}

std::vector<DrillTurn> HistoryStore::drillTurnsOf(std::int64_t id) const
{
    std::vector<DrillTurn> turns;
    try {
        SQLite::Statement rows(database(),
                               "SELECT number, round, target, entered, darts, bust, standing, "
                               "ends FROM drill_turns WHERE drill_id = ? ORDER BY number");
        rows.bind(1, id);
        while (rows.executeStep()) {
            DrillTurn &turn = turns.emplace_back();
            turn.number = rows.getColumn(0).getInt();
            turn.round = rows.getColumn(1).getInt();
            turn.target = rows.getColumn(2).getInt();
            turn.entered = rows.getColumn(3).getInt();
            turn.darts = rows.getColumn(4).getInt();
            turn.bust = rows.getColumn(5).getInt() != 0;
            turn.standing = rows.getColumn(6).getInt();
            turn.ends = rows.getColumn(7).getInt() != 0;
        }
    } catch (const std::exception &e) {
        readFailed(e);
    }
    return turns;
}

std::vector<DrillStatisticsRow> HistoryStore::drillStatisticsRows() const
{
    std::vector<DrillStatisticsRow> kept;
    try {
        // Finished drills alone, oldest first, as DrillStatistics::of needs for its moving means.
        SQLite::Statement rows(database(), std::string("SELECT ") + DrillColumns +
                                               "FROM drills WHERE result = 'finished' "
                                               "ORDER BY started, id");
        while (rows.executeStep())
            kept.push_back({keptDrillOf(rows), {}});
    } catch (const std::exception &e) {
        readFailed(e);
        // On failure nothing is returned, not the rows read before it.
        return {};
    }
    // Each checkout practice drill's turns are read by a further query, after the first statement
    // has finished stepping.
    for (DrillStatisticsRow &row : kept)
        if (row.drill.options.kind == DrillKind::CheckoutPractice)
            row.finishes = CheckoutPractice::figuresOf(drillTurnsOf(row.drill.id));
    return kept;
}

void HistoryStore::exportDrillsCsv(std::ostream &out) const
{
    try {
        // SQLite formats the start as UTC text; the inner join gives one line per turn, so a drill
        // without turns gives none.
        SQLite::Statement rows(
            database(),
            "SELECT d.id, strftime('%Y-%m-%d %H:%M:%S', d.started, 'unixepoch'), d.kind, "
            "d.variant, d.checkout_range, d.count, t.number, t.round, t.target, t.entered, "
            "t.darts, t.bust, t.standing FROM drill_turns t JOIN drills d ON d.id = t.drill_id "
            "WHERE d.result IS NOT NULL ORDER BY d.started, d.id, t.number");
        // Lines end in CR LF, as spreadsheet programs expect of CSV.
        out << "drill,date (UTC),kind,settings,turn,round,target,entered,darts,bust,standing\r\n";
        while (rows.executeStep()) {
            // Options are rebuilt from the columns only to name the kind and settings; the seed is
            // not read.
            DrillOptions options;
            options.kind = static_cast<DrillKind>(rows.getColumn(2).getInt());
            options.variant = static_cast<ClockVariant>(rows.getColumn(3).getInt());
            options.range = static_cast<CheckoutRange>(rows.getColumn(4).getInt());
            options.count = rows.getColumn(5).getInt();
            out << rows.getColumn(0).getInt64() << ',' << rows.getColumn(1).getText() << ','
                << caption(options.kind) << ',' << settingsCaption(options) << ','
                << rows.getColumn(6).getInt() << ',' << rows.getColumn(7).getInt() << ','
                << rows.getColumn(8).getInt() << ',' << rows.getColumn(9).getInt() << ','
                << rows.getColumn(10).getInt() << ','
                << (rows.getColumn(11).getInt() != 0 ? "yes" : "no") << ','
                << rows.getColumn(12).getInt() << "\r\n";
        }
    } catch (const std::exception &e) {
        // A failure midway leaves the header and the lines written so far in out.
        readFailed(e);
    }
}

void HistoryStore::exportDrillsCsv(const std::string &path) const
{
    std::ostringstream csv;
    // The whole text is built in memory first, then handed to writeWhole with the configured write
    // function.
    exportDrillsCsv(csv);
    HistoryFiles::writeWhole(path, csv.str(), m_settings.writeExport);
}

} // namespace tembrel
