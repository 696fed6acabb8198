#pragma once

#include "HistoryStore.h"
#include "practice/DrillOptions.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tembrel::test {

// A turn of a match made by hand, for tests whose figures are worked out
// from a few matches.
struct HandMadeTurn {
    bool you = true;
    int leg = 1;
    int score = 0;
    int rest = 0;
    int darts = 3;
    // When the turn won its leg: the winner's darts in the leg (the turn's
    // darts are the checkout's).
    int legDarts = 0;
    bool bust = false; // score is what was entered
    // The person's darts at a double, when counted.
    std::optional<int> doubleDarts{};
    // The Kestro Player's darts: their targets tell its darts at a double.
    std::vector<KestroThrow> throws{};
};

// A match made by hand, kept through the store as a game would keep it: its
// turns in order, the running totals, the end. Only what the statistics, the
// list and the export read is chosen; the rest has plausible values.
struct HandMadeMatch {
    std::int64_t started = 0;
    MatchResult result = MatchResult::Unfinished;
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
    std::vector<HandMadeTurn> turns;
    // Both tallies counted from the turns, turn by turn, as a game counts
    // them; the totals above are then not read. Without it only the finer
    // figures (first 9, finishing chances, checkouts, legs) are counted, for
    // matches whose turns are a sample of what the totals say.
    bool countTurns = false;
};

constexpr std::int64_t T0 = 1709287200; // 2024-03-01 10:00 UTC
constexpr std::int64_t Day = 24 * 60 * 60;

// A history file in a temporary folder of its own, gone with the fixture.
// Its store runs on a clock the test sets; matches are written through the
// store's own face, played (playMatches) or made by hand (keep).
class TemporaryHistory {
public:
    TemporaryHistory();
    ~TemporaryHistory();
    TemporaryHistory(const TemporaryHistory &) = delete;
    TemporaryHistory &operator=(const TemporaryHistory &) = delete;

    // The history file: history.sqlite in the folder.
    QString path() const { return m_dir.filePath(QStringLiteral("history.sqlite")); }
    // Another file in the folder.
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString folder() const { return m_dir.path(); }

    // Settings on the fixture's clock, which reads now() and then moves one
    // minute on; no waiting for another program's lock; each turn on the
    // disk only as far as a crash of the program needs.
    HistoryStore::Settings settings();
    std::int64_t now = 1'780'000'000;
    // When set, the export's writes fail with this error number, as on a
    // full disk (ENOSPC).
    int exportError = 0;

    // The fixture's store on path(), opened at the first call; a fault
    // fails the test through a warning and a null store.
    HistoryStore *store();
    // Opens path (or another file) afresh, beside the fixture's store.
    std::unique_ptr<HistoryStore> open(const QString &file = {});
    // Closes the fixture's store: the next store() opens the file again.
    void close() { m_store.reset(); }

    // Plays count whole matches of the history formats into the file.
    void playMatches(int count, std::uint64_t firstSeed = 40);
    // Keeps a match made by hand; its id.
    std::int64_t keep(const HandMadeMatch &match);
    // A match of one leg that the person won with a single turn of points.
    std::int64_t keepWonInOneTurn(std::int64_t started, int level, int points);
    // A match of one leg from start that the person won, with points in darts.
    std::int64_t keepWon(std::int64_t started, int start, int points, int darts);
    // A match left unfinished after the person's first turn.
    std::int64_t keepUnfinished(std::int64_t started, int score);
    // Six matches of three levels: won, lost, quit, one quit before the
    // first dart and one still unfinished, not kept in the order they were
    // played. Matches 1 (five turns), 2, 3, 4 and 5 (two) have turns.
    void keepSixMatches();

    // Five matches whose tallies are counted from their turns, for figures
    // worked out by hand: A (501, level 3, won with a bust and a 1-dart
    // checkout), B (170, level 3, won 2 - 0: a leg of 170 in 3 darts and a
    // 2-dart checkout), C (501, level 5, quit after three turns), D (501,
    // level 5, lost to a 12-darter), E (1001, level 5, quit before a dart),
    // started a day apart from T0 (E the day before). Their ids, A to E.
    std::array<std::int64_t, 5> keepCountedMatches();

    // Makes the closed file one of an earlier version, as that version left
    // it: the tables and columns of the steps after it taken off again, with
    // what they held.
    void asVersion(int version);

    // How a drill session kept by keepDrill ends after its entries.
    enum class DrillEnd { AsPlayed, Quit };
    // Plays a drill session of options into the file through the store, begun
    // at started: every entry kept as typed, the which-dart questions at a
    // checkout (or at the bull) answered from darts in order. Its id; a
    // refused entry fails the test through a warning and 0.
    std::int64_t keepDrill(std::int64_t started, const DrillOptions &options,
                           const std::vector<std::string> &entries, std::vector<int> darts = {},
                           DrillEnd end = DrillEnd::AsPlayed);

    // Drill sessions whose figures are worked out by hand, days after T0:
    //   around the clock   day 0: 7 turns of 3 hits, 21 darts
    //   (any segment)      day 10: 6 of 3 hits, a miss, 2 hits, the bull with
    //                      the first dart: 25 darts
    //                      day 20 quit, day 21 under way
    //   ... doubles only   day 5: 21 darts
    //   the 27 game        day 1: lost at D5 (27 - 2 - 4 - 6 - 8 - 10 = -3)
    //                      day 12: every dart a double, 1437
    //   checkout practice  day 2: 120 in three darts (100 %)
    //   (oneRest)          day 14: 32 missed (0 %)
    //                      day 16: 40 in 20 and a 2-dart 20 (100 %, 5 darts)
    //   scoring round 10   day 3: 60 a turn; day 13: 100 a turn
    //   scoring round 33   day 4: quit after a turn
    void keepDrillSessions();
    static DrillOptions clockDrill(ClockVariant variant);
    // Checkout practice of one rest from all finishes, the rest chosen by seed.
    static DrillOptions oneRest(int rest);
    static DrillOptions scoringRound(int turns);

    // The file's bytes, hashed: to see that nothing touched it.
    static QByteArray hashOf(const QString &file);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<HistoryStore> m_store;
};

} // namespace tembrel::test
