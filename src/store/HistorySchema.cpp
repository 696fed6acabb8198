#include "HistorySchema.h"

#include "HistoryRows.h"
#include "match/MatchState.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <SQLiteCpp/VariadicBind.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tembrel::HistorySchema {

namespace {

// Step 1, the first history: the matches, their legs, every turn of both
// players and the Kestro Player's single darts. Times are seconds since
// 1970 (UTC); options are the options screen's indexes, as in MatchOptions.
constexpr const char *Step1 = R"sql(
CREATE TABLE matches (
    id INTEGER PRIMARY KEY,
    started INTEGER NOT NULL,
    ended INTEGER,                  -- null while the match is unfinished
    legs_option INTEGER NOT NULL,   -- option i: best of 2i - 1 legs per set
    sets_option INTEGER NOT NULL,
    start_score INTEGER NOT NULL,
    level INTEGER NOT NULL,
    kestro_started INTEGER NOT NULL,
    result TEXT CHECK (result IN ('won', 'lost', 'quit'))  -- the person's; null while unfinished
);
CREATE TABLE legs (
    match_id INTEGER NOT NULL REFERENCES matches (id) ON DELETE CASCADE,
    leg INTEGER NOT NULL,           -- of the match, from 1
    set_number INTEGER NOT NULL,
    kestro_started INTEGER NOT NULL,
    winner TEXT NOT NULL CHECK (winner IN ('you', 'kestro')),
    darts INTEGER NOT NULL,         -- the winner's darts in the leg
    checkout_darts INTEGER NOT NULL, -- of the winning turn: the which-dart answer
    checkout INTEGER NOT NULL,      -- the points of the winning turn
    you_sets INTEGER NOT NULL,      -- the standing after the leg
    kestro_sets INTEGER NOT NULL,
    you_legs INTEGER NOT NULL,
    kestro_legs INTEGER NOT NULL,
    PRIMARY KEY (match_id, leg)
) WITHOUT ROWID;
CREATE TABLE turns (
    match_id INTEGER NOT NULL REFERENCES matches (id) ON DELETE CASCADE,
    number INTEGER NOT NULL,        -- both players' turns of the match, from 1
    player TEXT NOT NULL CHECK (player IN ('you', 'kestro')),
    set_number INTEGER NOT NULL,
    leg INTEGER NOT NULL,
    turn INTEGER NOT NULL,          -- the player's turns in the leg, from 1
    score INTEGER NOT NULL,         -- what the darts made; a bust counts 0
    rest INTEGER NOT NULL,          -- after the turn
    darts INTEGER NOT NULL,
    bust INTEGER NOT NULL,
    PRIMARY KEY (match_id, number)
) WITHOUT ROWID;
CREATE TABLE kestro_darts (
    match_id INTEGER NOT NULL,
    turn INTEGER NOT NULL,
    dart INTEGER NOT NULL,          -- 1 to 3
    target TEXT NOT NULL,           -- dart codes: T20, D16, S5, B, BE, No score
    landed TEXT NOT NULL,
    bounced INTEGER NOT NULL,
    PRIMARY KEY (match_id, turn, dart),
    FOREIGN KEY (match_id, turn) REFERENCES turns (match_id, number) ON DELETE CASCADE
) WITHOUT ROWID;
)sql";

// Step 2: each match's running totals, so that the statistics read one row
// per match instead of every turn; filled from the turns already kept. A
// checkout is not counted in the score bands; the person's busts are, by
// the entered score, the Kestro Player's are not.
constexpr const char *Step2 = R"sql(
ALTER TABLE matches ADD COLUMN you_points INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_darts INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_points INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_darts INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_180 INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_140 INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_120 INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_100 INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_180 INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_140 INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_120 INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_100 INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_legs INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_legs INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_sets INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_sets INTEGER NOT NULL DEFAULT 0;

UPDATE matches SET
    you_points = (SELECT coalesce(sum(CASE WHEN bust THEN 0 ELSE score END), 0) FROM turns t
                  WHERE t.match_id = matches.id AND t.player = 'you'),
    you_darts = (SELECT coalesce(sum(darts), 0) FROM turns t
                 WHERE t.match_id = matches.id AND t.player = 'you'),
    kestro_points = (SELECT coalesce(sum(CASE WHEN bust THEN 0 ELSE score END), 0) FROM turns t
                     WHERE t.match_id = matches.id AND t.player = 'kestro'),
    kestro_darts = (SELECT coalesce(sum(darts), 0) FROM turns t
                    WHERE t.match_id = matches.id AND t.player = 'kestro'),
    you_180 = (SELECT count(*) FROM turns t
               WHERE t.match_id = matches.id AND t.player = 'you' AND rest > 0 AND score = 180),
    you_140 = (SELECT count(*) FROM turns t
               WHERE t.match_id = matches.id AND t.player = 'you' AND rest > 0 AND score BETWEEN 140 AND 179),
    you_120 = (SELECT count(*) FROM turns t
               WHERE t.match_id = matches.id AND t.player = 'you' AND rest > 0 AND score BETWEEN 120 AND 139),
    you_100 = (SELECT count(*) FROM turns t
               WHERE t.match_id = matches.id AND t.player = 'you' AND rest > 0 AND score BETWEEN 100 AND 119),
    kestro_180 = (SELECT count(*) FROM turns t WHERE t.match_id = matches.id
                  AND t.player = 'kestro' AND NOT bust AND rest > 0 AND score = 180),
    kestro_140 = (SELECT count(*) FROM turns t WHERE t.match_id = matches.id
                  AND t.player = 'kestro' AND NOT bust AND rest > 0 AND score BETWEEN 140 AND 179),
    kestro_120 = (SELECT count(*) FROM turns t WHERE t.match_id = matches.id
                  AND t.player = 'kestro' AND NOT bust AND rest > 0 AND score BETWEEN 120 AND 139),
    kestro_100 = (SELECT count(*) FROM turns t WHERE t.match_id = matches.id
                  AND t.player = 'kestro' AND NOT bust AND rest > 0 AND score BETWEEN 100 AND 119),
    you_legs = (SELECT count(*) FROM legs l WHERE l.match_id = matches.id AND winner = 'you'),
    kestro_legs = (SELECT count(*) FROM legs l WHERE l.match_id = matches.id AND winner = 'kestro'),
    you_sets = coalesce((SELECT you_sets FROM legs l WHERE l.match_id = matches.id
                         ORDER BY leg DESC LIMIT 1), 0),
    kestro_sets = coalesce((SELECT kestro_sets FROM legs l WHERE l.match_id = matches.id
                            ORDER BY leg DESC LIMIT 1), 0);

CREATE INDEX matches_by_start ON matches (started);
)sql";

// Step 3: the Kestro Player's luck, kept so that its darts come again after
// a resume: each match's seed, and for each turn how many draws the match
// had used when the turn was over. Matches kept before have no seed; they
// are given one now, and their turns start its draws from the beginning.
constexpr const char *Step3 = R"sql(
ALTER TABLE matches ADD COLUMN seed INTEGER NOT NULL DEFAULT 0;
UPDATE matches SET seed = random();
ALTER TABLE turns ADD COLUMN draws INTEGER NOT NULL DEFAULT 0;
)sql";

// Step 4: the finer figures of each player's tally (first 9, finishing
// chances, checkouts, legs), kept beside the others so that the statistics
// still read one row per match. The matches already kept get theirs worked
// out from their turns, by the same count that keeps them in play.
constexpr const char *Step4 = R"sql(
ALTER TABLE matches ADD COLUMN you_first9_points INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_first9_darts INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_finish_chances INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_finishes INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_high_checkout INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_best_leg INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_fast_legs INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_first9_points INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_first9_darts INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_finish_chances INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_finishes INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_high_checkout INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_best_leg INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_fast_legs INTEGER NOT NULL DEFAULT 0;
)sql";

// Step 5: the drills the person plays alone at the board, each session with
// its options and the figures it stood at after its last kept turn, and
// every turn of it (one table for every kind of drill: see DrillTurn).
// The matches are left as they are.
constexpr const char *Step5 = R"sql(
CREATE TABLE drills (
    id INTEGER PRIMARY KEY,
    started INTEGER NOT NULL,
    ended INTEGER,                    -- null while the session is unfinished
    kind INTEGER NOT NULL,            -- DrillKind: 1 around the clock, 2 the doubles game,
                                      -- 3 checkout practice, 4 a scoring round
    variant INTEGER NOT NULL,         -- around the clock: 0 any part, 1 doubles, 2 trebles
    checkout_range INTEGER NOT NULL,  -- checkout practice: 0 2-40, 1 41-100, 2 101-170, 3 all
    count INTEGER NOT NULL,           -- rests or turns chosen; 0 for a fixed length
    seed INTEGER NOT NULL,            -- of checkout practice's rests
    result TEXT CHECK (result IN ('finished', 'quit')),  -- null while unfinished
    completed INTEGER NOT NULL DEFAULT 0, -- played through (not lost, not quit)
    turns INTEGER NOT NULL DEFAULT 0,
    darts INTEGER NOT NULL DEFAULT 0,
    figure REAL NOT NULL DEFAULT 0    -- the drill's own figure (see DrillSummary)
);
CREATE INDEX drills_by_start ON drills (started);
CREATE TABLE drill_turns (
    drill_id INTEGER NOT NULL REFERENCES drills (id) ON DELETE CASCADE,
    number INTEGER NOT NULL,          -- from 1
    round INTEGER NOT NULL,
    target INTEGER NOT NULL,
    entered INTEGER NOT NULL,         -- darts that hit, or a three-dart total
    darts INTEGER NOT NULL,
    bust INTEGER NOT NULL,
    standing INTEGER NOT NULL,        -- where the turn left the drill
    ends INTEGER NOT NULL,            -- the session's last turn
    PRIMARY KEY (drill_id, number)
) WITHOUT ROWID;
)sql";

// Step 6: the darts at a double of every turn, null where they were not
// counted (the person's turns played without counting them), and each
// player's sums of them with the checkouts of the counted turns: the
// checkout percentage. The Kestro Player's are worked out now for the
// matches already kept, from the darts they kept.
constexpr const char *Step6 = R"sql(
ALTER TABLE turns ADD COLUMN double_darts INTEGER;
ALTER TABLE matches ADD COLUMN you_double_darts INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN you_double_checkouts INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_double_darts INTEGER NOT NULL DEFAULT 0;
ALTER TABLE matches ADD COLUMN kestro_double_checkouts INTEGER NOT NULL DEFAULT 0;
)sql";

struct KeptMatchStart {
    std::int64_t id;
    MatchOptions options;
    bool kestroStarted;
};

// Every kept match's id, options and starter: what replaying its turns needs.
std::vector<KeptMatchStart> keptMatchStarts(SQLite::Database &db)
{
    std::vector<KeptMatchStart> matches;
    SQLite::Statement rows(db, "SELECT id, legs_option, sets_option, start_score, level, "
                               "kestro_started FROM matches");
    while (rows.executeStep()) {
        KeptMatchStart &m = matches.emplace_back();
        m.id = rows.getColumn(0).getInt64();
        m.options.Legs = static_cast<std::int16_t>(rows.getColumn(1).getInt());
        m.options.Sets = static_cast<std::int16_t>(rows.getColumn(2).getInt());
        m.options.Start = static_cast<std::int16_t>(rows.getColumn(3).getInt());
        m.options.Level = static_cast<std::int16_t>(rows.getColumn(4).getInt());
        m.kestroStarted = rows.getColumn(5).getInt() != 0;
    }
    return matches;
}

// The Kestro Player's darts at a double in every match kept so far, from
// the targets of its kept darts, by the count that keeps them in play.
void fillKestroDoubleDarts(SQLite::Database &db)
{
    SQLite::Statement turnUpdate(
        db, "UPDATE turns SET double_darts = ? WHERE match_id = ? AND number = ?");
    SQLite::Statement matchUpdate(db, "UPDATE matches SET kestro_double_darts = ?, "
                                      "kestro_double_checkouts = ? WHERE id = ?");
    for (const KeptMatchStart &m : keptMatchStarts(db)) {
        const std::vector<PlayedTurn> turns = HistoryRows::turnsOf(db, m.id);
        for (const PlayedTurn &turn : turns) {
            if (turn.player != Player::Kestro)
                continue;
            turnUpdate.reset();
            SQLite::bind(turnUpdate, *turn.dartsAtDouble(), m.id, turn.number);
            turnUpdate.exec();
        }
        const MatchTally kestro =
            MatchState::after(m.options, m.kestroStarted, turns).tally[Player::Kestro];
        matchUpdate.reset();
        SQLite::bind(matchUpdate, kestro.doubleDarts, kestro.doubleCheckouts, m.id);
        matchUpdate.exec();
    }
}

// The new counts of every match kept so far, from its turns; the counts
// kept before stay as they are.
void fillFinerFigures(SQLite::Database &db)
{
    SQLite::Statement update(db, R"sql(
        UPDATE matches SET you_first9_points = ?, you_first9_darts = ?, you_finish_chances = ?,
            you_finishes = ?, you_high_checkout = ?, you_best_leg = ?, you_fast_legs = ?,
            kestro_first9_points = ?, kestro_first9_darts = ?, kestro_finish_chances = ?,
            kestro_finishes = ?, kestro_high_checkout = ?, kestro_best_leg = ?,
            kestro_fast_legs = ?
        WHERE id = ?)sql");
    for (const KeptMatchStart &m : keptMatchStarts(db)) {
        const std::vector<PlayedTurn> turns = HistoryRows::turnsOf(db, m.id);
        const MatchState state = MatchState::after(m.options, m.kestroStarted, turns);
        update.reset();
        int i = 1;
        for (Player p : Players) {
            const MatchTally &t = state.tally[p];
            for (const std::int64_t count :
                 {t.first9Points, t.first9Darts, std::int64_t{t.finishChances},
                  std::int64_t{t.finishes}, std::int64_t{t.highestCheckout},
                  std::int64_t{t.bestLeg}, std::int64_t{t.fastLegs}})
                update.bind(i++, count);
        }
        update.bind(i, m.id);
        update.exec();
    }
}

void step1(SQLite::Database &db)
{
    db.exec(Step1);
}
void step2(SQLite::Database &db)
{
    db.exec(Step2);
}
void step3(SQLite::Database &db)
{
    db.exec(Step3);
}
void step4(SQLite::Database &db)
{
    db.exec(Step4);
    fillFinerFigures(db);
}

void step5(SQLite::Database &db)
{
    db.exec(Step5);
}

void step6(SQLite::Database &db)
{
    db.exec(Step6);
    fillKestroDoubleDarts(db);
}

constexpr std::array Steps{step1, step2, step3, step4, step5, step6};

} // namespace

int latestVersion()
{
    return static_cast<int>(Steps.size());
}

namespace {

// Each history table's columns, as "name type notnull pk" in their order.
std::map<std::string, std::vector<std::string>> columnsOf(SQLite::Database &db)
{
    std::map<std::string, std::vector<std::string>> tables;
    SQLite::Statement columns(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)");
    for (const char *table : {"matches", "legs", "turns", "kestro_darts"}) {
        columns.reset();
        columns.bind(1, table);
        std::vector<std::string> &kept = tables[table];
        while (columns.executeStep())
            kept.push_back(
                columns.getColumn(0).getString() + ' ' + columns.getColumn(1).getString() + ' ' +
                columns.getColumn(2).getString() + ' ' + columns.getColumn(3).getString());
    }
    return tables;
}

// The columns a file of version has: its steps run on an empty history in
// memory.
std::map<std::string, std::vector<std::string>> columnsOfVersion(int version)
{
    SQLite::Database made(":memory:", SQLite::OPEN_READWRITE);
    for (int step = 0; step < version; ++step)
        Steps[static_cast<std::size_t>(step)](made);
    return columnsOf(made);
}

} // namespace

Owner ownerOf(SQLite::Database &db)
{
    const int mark = db.execAndGet("PRAGMA application_id").getInt();
    if (mark == ApplicationId)
        return Owner::Tembrel;
    if (mark != 0)
        return Owner::Other;
    // The versions before the mark went no further than step 4, and had
    // these tables, and only these; a file of a later step is always marked.
    constexpr int LastUnmarkedVersion = 4;
    const std::set<std::string> historyTables{"matches", "legs", "turns", "kestro_darts"};
    std::set<std::string> tables;
    int entries = 0;
    SQLite::Statement schema(db, "SELECT type, name FROM sqlite_schema");
    while (schema.executeStep()) {
        ++entries;
        if (schema.getColumn(0).getString() == "table")
            tables.insert(schema.getColumn(1).getString());
    }
    const int version = db.execAndGet("PRAGMA user_version").getInt();
    if (entries == 0 && version == 0)
        return Owner::Empty;
    // Unmarked, it is judged by its columns too: another program's tables
    // may have the history's names.
    if (version >= 1 && version <= LastUnmarkedVersion && tables == historyTables &&
        columnsOf(db) == columnsOfVersion(version))
        return Owner::Tembrel;
    return Owner::Other;
}

bool upToDate(SQLite::Database &db)
{
    return db.execAndGet("PRAGMA user_version").getInt() >= latestVersion() &&
           db.execAndGet("PRAGMA application_id").getInt() == ApplicationId;
}

void migrate(SQLite::Database &db)
{
    // A file up to date is only read: another program's lock on it does
    // not keep it from opening.
    if (upToDate(db))
        return;
    SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
    // Read again inside the transaction: another Tembrel may have just done it.
    if (upToDate(db))
        return;
    const int version = db.execAndGet("PRAGMA user_version").getInt();
    for (int step = version; step < latestVersion(); ++step)
        Steps[static_cast<std::size_t>(step)](db);
    db.exec("PRAGMA user_version = " + std::to_string(latestVersion()));
    db.exec("PRAGMA application_id = " + std::to_string(ApplicationId));
    transaction.commit();
}

} // namespace tembrel::HistorySchema
