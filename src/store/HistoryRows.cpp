/*
 * Turns the history's rows into the core's values and binds tallies back into statements. The
 * tally's columns come from one tuple of references (countsOf) and one name list (TallyNames), so
 * the SELECT from matchColumns, the reading in keptMatchOf and the assignments that bindTally
 * fills all follow the same order. statisticsRows and statisticsRowOf share one query builder and
 * one row reader, which takes the last four columns as the legs' sums. turnsOf reads a match's
 * turns first, then attaches Kestro's darts, each leg's record and the match's end to those turns
 * by turn number.
 */
#include "HistoryRows.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdlib>
#include <tuple>
#include <type_traits>

namespace tembrel::HistoryRows {

namespace {

// The counts of a tally in the order of TallyNames: the one list both the
// reading and the writing follow.
auto countsOf(MatchTally &t)
{
    // std::tie yields references, so std::apply in keptMatchOf assigns through them straight into
    // the tally.
    return std::tie(t.points, t.darts, t.bands[0], t.bands[1], t.bands[2], t.bands[3], t.legsWon,
                    t.setsWon, t.first9Points, t.first9Darts, t.finishChances, t.finishes,
                    t.highestCheckout, t.bestLeg, t.fastLegs, t.doubleDarts, t.doubleCheckouts);
}

// Paired by position with countsOf: "180", "140", "120" and "100" name bands[0] to bands[3].
constexpr const char *TallyNames[] = {"points",
                                      "darts",
                                      "180",
                                      "140",
                                      "120",
                                      "100",
                                      "legs",
                                      "sets",
                                      "first9_points",
                                      "first9_darts",
                                      "finish_chances",
                                      "finishes",
                                      "high_checkout",
                                      "best_leg",
                                      "fast_legs",
                                      "double_darts",
                                      "double_checkouts"};

// A count added to one list but not the other stops the build rather than shifting every later
// column.
static_assert(std::size(TallyNames) ==
              std::tuple_size_v<decltype(countsOf(std::declval<MatchTally &>()))>);

// after is appended to each name: "" gives the SELECT list and " = ?" gives the assignments, e.g.
// "you_points = ?". Each player in Players gets 17 columns, one per name in TallyNames.
std::string tallyColumns(const char *after)
{
    std::string columns;
    for (Player p : Players)
        for (const char *name : TallyNames) {
            if (!columns.empty())
                columns += ", ";
            columns += playerName(p);
            columns += '_';
            columns += name;
            columns += after;
        }
    return columns;
}

} // namespace

const char *playerName(Player p)
{
    // Any player other than You is named "kestro".
    return p == Player::You ? "you" : "kestro";
}

Player playerNamed(const std::string &name)
{
    // Any other text, including an unknown name, is read as Kestro.
    return name == "you" ? Player::You : Player::Kestro;
}

Dart dartOfCode(const std::string &code)
{
    if (code == "B")
        return Dart::outerBull();
    if (code == "BE")
        return Dart::bullsEye();
    // Two or three characters with a digit second: "T20" gives sector 20 and treble(20). "D25" is
    // out of range, and "No score" or an unknown letter also falls through to noScore.
    if (code.size() >= 2 && code.size() <= 3 && code[1] >= '0' && code[1] <= '9') {
        const int sector = std::atoi(code.c_str() + 1);
        if (sector >= 1 && sector <= 20) {
            switch (code[0]) {
            case 'S': return Dart::single(sector);
            case 'D': return Dart::double_(sector);
            case 'T': return Dart::treble(sector);
            default: break;
            }
        }
    }
    return Dart::noScore();
}

MatchResult resultNamed(const SQLite::Column &column)
{
    // A NULL result marks a match still being played.
    if (column.isNull())
        return MatchResult::Unfinished;
    const std::string result = column.getString();
    // Any text other than "won" or "lost" is read as Quit.
    return result == "won"    ? MatchResult::Won
           : result == "lost" ? MatchResult::Lost
                              : MatchResult::Quit;
}

std::string matchColumns()
{
    // An unfinished match has no end time, so coalesce gives 0 for getInt64. The trailing space
    // lets a caller append "FROM" directly. The order here must match the order keptMatchOf reads.
    return "id, started, coalesce(ended, 0), legs_option, sets_option, start_score, level, "
           "kestro_started, result, seed, " +
           tallyColumns("") + " ";
}

KeptMatch keptMatchOf(SQLite::Statement &row)
{
    KeptMatch m;
    // i walks the columns in matchColumns' order, so the tally starts at column 10 right after
    // seed.
    int i = 0;
    auto next = [&] { return row.getColumn(i++); };
    m.id = next().getInt64();
    m.started = next().getInt64();
    m.ended = next().getInt64();
    m.options.Legs = static_cast<std::int16_t>(next().getInt());
    m.options.Sets = static_cast<std::int16_t>(next().getInt());
    m.options.Start = static_cast<std::int16_t>(next().getInt());
    m.options.Level = static_cast<std::int16_t>(next().getInt());
    m.kestroStarted = next().getInt() != 0;
    m.result = resultNamed(next());
    m.seed = static_cast<std::uint64_t>(next().getInt64());
    // For each player, the fold reads one column per count and casts it to that count's own type.
    for (Player p : Players)
        std::apply(
            [&](auto &...count) {
                ((count = static_cast<std::remove_reference_t<decltype(count)>>(next().getInt64())),
                 ...);
            },
            countsOf(m.tally[p]));
    return m;
}

std::string tallyAssignments()
{
    return tallyColumns(" = ?");
}

// Example: with first = 1, the first player's 17 counts take parameters 1 to 17 and the next
// player's start at 18.
int bindTally(SQLite::Statement &statement, int first, const PerPlayer<MatchTally> &tally)
{
    int i = first;
    for (Player p : Players) {
        // Copied because countsOf takes a non-const tally to make its references.
        MatchTally t = tally[p];
        std::apply([&](auto &...count) { (statement.bind(i++, count), ...); }, countsOf(t));
    }
    return i;
}

namespace {

// The finished matches' rows, oldest first, with what their legs add; only
// the match of parameter 1 where one is asked for.
std::string statisticsQuery(bool oneMatch)
{
    // One match restricts both the legs subquery and the outer rows to the same parameter 1.
    const std::string legsOf = oneMatch ? " AND match_id = ?1" : "";
    const std::string matchesOf = oneMatch ? " AND matches.id = ?1" : "";
    // The legs' key leads with the match, so they are grouped without a sort.
    return "SELECT " + matchColumns() + R"sql(,
            coalesce(l.darts, 0), coalesce(l.one, 0), coalesce(l.two, 0), coalesce(l.three, 0)
        FROM matches LEFT JOIN (
            SELECT match_id, sum(darts) AS darts, sum(checkout_darts = 1) AS one,
                   sum(checkout_darts = 2) AS two, sum(checkout_darts = 3) AS three
            FROM legs WHERE winner = 'you')sql" +
           legsOf + R"sql( GROUP BY match_id) l ON l.match_id = matches.id
        WHERE result IS NOT NULL)sql" +
           matchesOf + " ORDER BY started, id";
}

StatisticsRow readStatisticsRow(SQLite::Statement &rows)
{
    StatisticsRow row;
    row.match = keptMatchOf(rows);
    // The four legs columns are appended after matchColumns, so they are always the last four
    // whatever the tally's length.
    const int legs = rows.getColumnCount() - 4;
    row.dartsInLegsWon = rows.getColumn(legs).getInt64();
    for (int i = 0; i < 3; ++i)
        row.checkouts[static_cast<std::size_t>(i)] = rows.getColumn(legs + 1 + i).getInt();
    return row;
}

} // namespace

std::vector<StatisticsRow> statisticsRows(SQLite::Database &db)
{
    SQLite::Statement rows(db, statisticsQuery(false));
    std::vector<StatisticsRow> kept;
    while (rows.executeStep())
        kept.push_back(readStatisticsRow(rows));
    return kept;
}

std::optional<StatisticsRow> statisticsRowOf(SQLite::Database &db, std::int64_t id)
{
    SQLite::Statement rows(db, statisticsQuery(true));
    rows.bind(1, id);
    // No row means the match is unfinished or not kept.
    if (!rows.executeStep())
        return std::nullopt;
    return readStatisticsRow(rows);
}

std::vector<PlayedTurn> turnsOf(SQLite::Database &db, std::int64_t id)
{
    std::vector<PlayedTurn> turns;
    // The schema's earlier steps read turns before the sixth one has added
    // their darts at a double.
    const bool countsDoubles = db.execAndGet("SELECT count(*) FROM pragma_table_info('turns') "
                                             "WHERE name = 'double_darts'")
                                   .getInt() == 1;
    SQLite::Statement rows(db, std::string("SELECT number, player, set_number, leg, turn, score, "
                                           "rest, darts, bust, draws, ") +
                                   (countsDoubles ? "double_darts" : "NULL") +
                                   " FROM turns WHERE match_id = ? ORDER BY number");
    rows.bind(1, id);
    while (rows.executeStep()) {
        PlayedTurn t;
        // Columns are read by index, in the order of the SELECT above.
        t.number = rows.getColumn(0).getInt();
        t.player = playerNamed(rows.getColumn(1).getString());
        t.set = rows.getColumn(2).getInt();
        t.leg = rows.getColumn(3).getInt();
        t.turnInLeg = rows.getColumn(4).getInt();
        t.score = rows.getColumn(5).getInt();
        t.restAfter = rows.getColumn(6).getInt();
        t.darts = rows.getColumn(7).getInt();
        t.bust = rows.getColumn(8).getInt() != 0;
        t.draws = static_cast<std::uint64_t>(rows.getColumn(9).getInt64());
        // The Kestro Player's are worked out from its darts, read below.
        if (t.player == Player::You && !rows.getColumn(10).isNull())
            t.doubleDarts = rows.getColumn(10).getInt();
        turns.push_back(std::move(t));
    }
    // Turn numbers run from 1 without gaps.
    auto turnNumbered = [&](int number) -> PlayedTurn * {
        // Relies on turns being ordered by number from 1, so turn n sits at index n-1. Any other
        // number returns null, and its dart or leg is dropped.
        if (number < 1 || number > static_cast<int>(turns.size()))
            return nullptr;
        return &turns[static_cast<std::size_t>(number - 1)];
    };

    SQLite::Statement darts(db, "SELECT turn, target, landed, bounced FROM kestro_darts "
                                "WHERE match_id = ? ORDER BY turn, dart");
    darts.bind(1, id);
    while (darts.executeStep()) {
        // Darts arrive ordered by turn and dart, so each turn's throws are appended in the order
        // thrown.
        if (PlayedTurn *t = turnNumbered(darts.getColumn(0).getInt()))
            t->throws.push_back({dartOfCode(darts.getColumn(1).getString()),
                                 dartOfCode(darts.getColumn(2).getString()),
                                 darts.getColumn(3).getInt() != 0});
    }

    // Each leg is won by the last turn thrown in it.
    SQLite::Statement legs(db, "SELECT l.kestro_started, l.winner, l.darts, l.you_sets, "
                               "l.kestro_sets, l.you_legs, l.kestro_legs, "
                               "(SELECT max(number) FROM turns t WHERE t.match_id = l.match_id "
                               "AND t.leg = l.leg) FROM legs l WHERE l.match_id = ?");
    legs.bind(1, id);
    while (legs.executeStep()) {
        // A leg with no turns gives NULL here, which reads as 0 and so finds no turn. That leg's
        // record is then skipped.
        if (PlayedTurn *t = turnNumbered(legs.getColumn(7).getInt())) {
            t->legWon = LegRecord{
                legs.getColumn(0).getInt() != 0, playerNamed(legs.getColumn(1).getString()),
                legs.getColumn(2).getInt(),      legs.getColumn(3).getInt(),
                legs.getColumn(4).getInt(),      legs.getColumn(5).getInt(),
                legs.getColumn(6).getInt()};
        }
    }
    SQLite::Statement result(db, "SELECT result FROM matches WHERE id = ?");
    result.bind(1, id);
    // Only the last turn is marked, and only when the match was won or lost; a quit or unfinished
    // match leaves it unset.
    if (result.executeStep() && !turns.empty()) {
        const MatchResult r = resultNamed(result.getColumn(0));
        turns.back().matchWon = r == MatchResult::Won || r == MatchResult::Lost;
    }
    return turns;
}

} // namespace tembrel::HistoryRows
