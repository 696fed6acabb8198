#pragma once

#include "KeptMatch.h"
#include "StatisticsRow.h"
#include "match/PlayedTurn.h"
#include "match/Player.h"
#include "opponent/Dart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Column;
class Database;
class Statement;
} // namespace SQLite

namespace tembrel::HistoryRows {

// The history's rows turned into the core's values and back: what the
// store and the schema's steps both read and write.

// "you" or "kestro", as the tables name the players.
const char *playerName(Player p);
Player playerNamed(const std::string &name);
// A dart code back into a dart: "T20", "D16", "S5", "B", "BE", "No score".
Dart dartOfCode(const std::string &code);
// A match's result column; null while the match is unfinished.
MatchResult resultNamed(const SQLite::Column &column);

// The columns a KeptMatch is read from, after "SELECT ", up to "FROM matches".
std::string matchColumns();
KeptMatch keptMatchOf(SQLite::Statement &row);

// The matches table keeps each player's tally, one column per count:
// "you_points", "kestro_points", ..., in this order for both players.
// "col = ?" for each column of the tally, joined by ", ".
std::string tallyAssignments();
// Binds the tally to the parameters from first (1-based) on, in that order.
// Returns the next parameter's index.
int bindTally(SQLite::Statement &statement, int first, const PerPlayer<MatchTally> &tally);

// Every finished match, oldest first, with what its legs add to its
// tallies: what the statistics are worked out from, in one query.
std::vector<StatisticsRow> statisticsRows(SQLite::Database &db);
// The same row of one match; none while it is unfinished or not kept.
std::optional<StatisticsRow> statisticsRowOf(SQLite::Database &db, std::int64_t id);

// A match's turns in the order they were played, each with the leg it won.
// A turn's matchWon is set when the match was won or lost with it.
std::vector<PlayedTurn> turnsOf(SQLite::Database &db, std::int64_t id);

} // namespace tembrel::HistoryRows
