#pragma once

namespace tembrel::test {

// The first history's tables, as Tembrel's first version with a history
// made them: a file in the wild that every later version must take up.
inline constexpr const char *FirstSchema = R"sql(
CREATE TABLE matches (
    id INTEGER PRIMARY KEY, started INTEGER NOT NULL, ended INTEGER,
    legs_option INTEGER NOT NULL, sets_option INTEGER NOT NULL, start_score INTEGER NOT NULL,
    level INTEGER NOT NULL, kestro_started INTEGER NOT NULL,
    result TEXT CHECK (result IN ('won', 'lost', 'quit')));
CREATE TABLE legs (
    match_id INTEGER NOT NULL REFERENCES matches (id) ON DELETE CASCADE,
    leg INTEGER NOT NULL, set_number INTEGER NOT NULL, kestro_started INTEGER NOT NULL,
    winner TEXT NOT NULL CHECK (winner IN ('you', 'kestro')), darts INTEGER NOT NULL,
    checkout_darts INTEGER NOT NULL, checkout INTEGER NOT NULL, you_sets INTEGER NOT NULL,
    kestro_sets INTEGER NOT NULL, you_legs INTEGER NOT NULL, kestro_legs INTEGER NOT NULL,
    PRIMARY KEY (match_id, leg)) WITHOUT ROWID;
CREATE TABLE turns (
    match_id INTEGER NOT NULL REFERENCES matches (id) ON DELETE CASCADE,
    number INTEGER NOT NULL, player TEXT NOT NULL CHECK (player IN ('you', 'kestro')),
    set_number INTEGER NOT NULL, leg INTEGER NOT NULL, turn INTEGER NOT NULL,
    score INTEGER NOT NULL, rest INTEGER NOT NULL, darts INTEGER NOT NULL, bust INTEGER NOT NULL,
    PRIMARY KEY (match_id, number)) WITHOUT ROWID;
CREATE TABLE kestro_darts (
    match_id INTEGER NOT NULL, turn INTEGER NOT NULL, dart INTEGER NOT NULL,
    target TEXT NOT NULL, landed TEXT NOT NULL, bounced INTEGER NOT NULL,
    PRIMARY KEY (match_id, turn, dart),
    FOREIGN KEY (match_id, turn) REFERENCES turns (match_id, number) ON DELETE CASCADE)
    WITHOUT ROWID;
PRAGMA user_version = 1;
)sql";

} // namespace tembrel::test
