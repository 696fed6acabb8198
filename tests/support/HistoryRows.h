#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <array>
#include <cstdint>
#include <string>

namespace tembrel::test {

// Rows written straight into a history file that the store has made, for
// tests whose figures are worked out by hand from a few matches. Only what
// the statistics, the list and the export read is set; the rest has
// plausible defaults.
struct MatchRow {
    std::int64_t id = 0;
    std::int64_t started = 0;
    std::string result; // "won", "lost", "quit"; empty while unfinished
    int level = 4;
    int legsOption = 1;
    int setsOption = 1;
    int start = 501;
    std::int64_t youPoints = 0;
    std::int64_t youDarts = 0;
    std::array<int, 4> youBands{}; // 180, 140+, 120+, 100+
    int youLegs = 0;
    int kestroLegs = 0;
    std::int64_t kestroPoints = 0;
    std::int64_t kestroDarts = 0;
};

struct LegRow {
    std::int64_t match = 0;
    int leg = 1;
    bool youWon = true;
    int darts = 0;
    int checkoutDarts = 3;
    int checkout = 0;
};

struct TurnRow {
    std::int64_t match = 0;
    int number = 1;
    bool you = true;
    int leg = 1;
    int turn = 1;
    int score = 0;
    int rest = 0;
    int darts = 3;
    bool bust = false;
};

inline void insert(SQLite::Database &db, const MatchRow &row)
{
    SQLite::Statement insert(db, R"sql(
        INSERT INTO matches (id, started, ended, legs_option, sets_option, start_score, level,
                             kestro_started, result, you_points, you_darts, kestro_points,
                             kestro_darts, you_180, you_140, you_120, you_100, you_legs,
                             kestro_legs, you_sets, kestro_sets)
        VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))sql");
    int i = 0;
    insert.bind(++i, row.id);
    insert.bind(++i, row.started);
    if (row.result.empty())
        insert.bind(++i);
    else
        insert.bind(++i, row.started + 600);
    insert.bind(++i, row.legsOption);
    insert.bind(++i, row.setsOption);
    insert.bind(++i, row.start);
    insert.bind(++i, row.level);
    if (row.result.empty())
        insert.bind(++i);
    else
        insert.bind(++i, row.result);
    insert.bind(++i, row.youPoints);
    insert.bind(++i, row.youDarts);
    insert.bind(++i, row.kestroPoints);
    insert.bind(++i, row.kestroDarts);
    for (int band : row.youBands)
        insert.bind(++i, band);
    insert.bind(++i, row.youLegs);
    insert.bind(++i, row.kestroLegs);
    const int legsToWin = row.legsOption;
    insert.bind(++i, row.youLegs >= legsToWin ? 1 : 0);
    insert.bind(++i, row.kestroLegs >= legsToWin ? 1 : 0);
    insert.exec();
}

inline void insert(SQLite::Database &db, const LegRow &row)
{
    SQLite::Statement insert(db, R"sql(
        INSERT INTO legs (match_id, leg, set_number, kestro_started, winner, darts,
                          checkout_darts, checkout, you_sets, kestro_sets, you_legs, kestro_legs)
        VALUES (?, ?, 1, 0, ?, ?, ?, ?, 0, 0, 0, 0))sql");
    insert.bind(1, row.match);
    insert.bind(2, row.leg);
    insert.bind(3, row.youWon ? "you" : "kestro");
    insert.bind(4, row.darts);
    insert.bind(5, row.checkoutDarts);
    insert.bind(6, row.checkout);
    insert.exec();
}

inline void insert(SQLite::Database &db, const TurnRow &row)
{
    SQLite::Statement insert(db, R"sql(
        INSERT INTO turns (match_id, number, player, set_number, leg, turn, score, rest, darts, bust)
        VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?))sql");
    insert.bind(1, row.match);
    insert.bind(2, row.number);
    insert.bind(3, row.you ? "you" : "kestro");
    insert.bind(4, row.leg);
    insert.bind(5, row.turn);
    insert.bind(6, row.score);
    insert.bind(7, row.rest);
    insert.bind(8, row.darts);
    insert.bind(9, row.bust ? 1 : 0);
    insert.exec();
}

constexpr std::int64_t T0 = 1709287200; // 2024-03-01 10:00 UTC
constexpr std::int64_t Day = 24 * 60 * 60;

// Six matches of three levels: won, lost, quit, one quit before the first
// dart and one still unfinished, not kept in the order they were played.
// Turns are kept for matches 1 (two) and 5 (one) only.
inline void insertSixMatches(SQLite::Database &db)
{
    // Level 4: won 2 - 1, then lost 0 - 1.
    insert(db, MatchRow{1, T0, "won", 4, 2, 1, 501, 1002, 36, {1, 2, 0, 3}, 2, 1, 900, 45});
    insert(db, LegRow{1, 1, true, 15, 3, 40});
    insert(db, LegRow{1, 2, false, 18, 2, 32});
    insert(db, LegRow{1, 3, true, 12, 1, 50});
    insert(db, TurnRow{1, 1, true, 1, 1, 140, 361});
    insert(db, TurnRow{1, 2, false, 1, 1, 45, 456});
    insert(db, MatchRow{2, T0 + Day, "lost", 4, 1, 1, 501, 401, 27, {0, 0, 1, 1}, 0, 1, 501, 14});
    insert(db, LegRow{2, 1, false, 14, 3, 60});
    // Level 7: quit after a 9-darter, and a win two days after the first
    // match but kept after the quit one.
    insert(db, MatchRow{3, T0 + 3 * Day, "quit", 7, 1, 1, 501, 600, 15, {2, 0, 0, 0}, 1, 0});
    insert(db, LegRow{3, 1, true, 9, 3, 141});
    insert(db, MatchRow{4, T0 + 2 * Day, "won", 7, 1, 1, 501, 501, 18, {2, 1, 0, 0}, 1, 0});
    insert(db, LegRow{4, 1, true, 21, 2, 141});
    // Unfinished: better than everything, and counted nowhere.
    insert(db, MatchRow{5, T0 + 4 * Day, "", 4, 1, 1, 501, 900, 9, {3, 0, 0, 0}, 1, 0});
    insert(db, LegRow{5, 1, true, 6, 1, 170});
    insert(db, TurnRow{5, 1, true, 1, 1, 180, 321});
    // Level 1: quit before the first dart, the day before all the others.
    insert(db, MatchRow{6, T0 - Day, "quit", 1});
}

} // namespace tembrel::test
