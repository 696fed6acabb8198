#pragma once

#include "RandomDialogs.h"
#include "match/Match.h"
#include "match/ResultsSheet.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tembrel::test {

// Everything a step of a match can change: what the game screen shows, the
// game-screen variables, and the part of the history the current leg writes.
struct MatchSnapshot {
    Match::Phase phase = Match::Phase::Playing;
    bool timer = false;
    bool kestroStart = false;
    PerPlayer<int> rest, legs, sets, dartCount, turns;
    PerPlayer<std::array<int, 4>> bands;
    PerPlayer<std::int64_t> points, darts;
    PerPlayer<std::deque<int>> lists;
    int legsPlayed = 0;
    int kestroDart = 0;
    int kestroTurnScore = 0;
    std::array<DartDisplay, 7> dartScore{};
    std::string suggestion;
    std::string entry;
    // The history: its sizes, the newest leg's scores and the summary.
    std::size_t records = 0;
    std::size_t youLegs = 0;
    std::size_t kestroLegs = 0;
    std::vector<int> youNewest;
    std::vector<int> kestroNewest;
    PerPlayer<PlayerTotals> summary;

    static MatchSnapshot of(const Match &match);
    void take(const Match &match);
    std::string text() const;

    bool operator==(const MatchSnapshot &) const = default;
};

// Watches one match step by step and checks after every step that the rules
// of the game still hold:
// - no rest score is 1 or below 0, and each rest is the start score less the
//   leg's recorded turns (less the Kestro Player's darts of the turn in play);
// - a leg ends exactly at 0: the winner's turns of the leg add up to the start
//   score, the loser's to at most the start score minus 2, and the winner's
//   darts fit its turns;
// - the leg records hold the standing shown after each leg, the starter
//   alternates leg by leg across sets, the throw alternates within a leg,
//   the match ends exactly when a player's sets reach the sets needed, and
//   the last leg is recorded once;
// - each average is points / darts * 3 of the recorded turns, the band
//   counters count the recorded turns (the person's busts by the entered
//   score), and a turn list shows the leg's latest turns, never more than 30;
// - each step did what it should: an entry the entry box admits is predicted
//   exactly (its boxes, in order, and its effect), a dart changes only the
//   Kestro Player's turn, a refused question changes nothing, and nothing
//   changes once the match is over.
// The first violation is kept with both states, for the failure message.
class MatchChecker {
public:
    // Checks the set-up of a match that has just been created. kestroStart:
    // what the bull-off decided.
    MatchChecker(const Match &match, bool kestroStart);

    // After the person submitted entry (Enter or OK). An entry that the
    // entry box admits (at most three digits) is predicted exactly; any other
    // text only has to keep the rules.
    bool afterSubmit(std::string_view entry, const std::vector<DialogExchange> &log);
    // After one tick of the dart timer.
    bool afterTick(const std::vector<DialogExchange> &log);
    // After Esc or Cancel.
    bool afterQuit(const std::vector<DialogExchange> &log);
    // After Ctrl+Z: the person's last counted turn taken back, the match
    // exactly as it stood before that turn with its entry in the entry box;
    // with no turn to take back (or after a quit), nothing changed.
    bool afterUndo(const std::vector<DialogExchange> &log);
    // After anything else (a key typed into the entry, a click that does
    // nothing): the match must not have changed.
    bool afterOther(const std::vector<DialogExchange> &log);
    // Once the match is over: every finished leg and record still reads as
    // it did when the leg ended.
    bool finalCheck();

    bool ok() const { return m_violation.empty(); }
    const std::string &violation() const { return m_violation; }

private:
    struct LegEnd {
        Player winner = Player::You;
        bool setWon = false;
        bool matchWon = false;
    };

    void nextStep();
    bool fail(const std::string &what);
    bool checkState();
    bool finishLeg(int leg);
    bool checkSubmit(std::string_view entry, const std::vector<DialogExchange> &log);
    bool checkPersonTurn(std::string_view entry, const std::vector<DialogExchange> &log);
    bool checkRawPersonTurn(const std::vector<DialogExchange> &log);
    bool checkDart(const std::vector<DialogExchange> &log);
    bool checkLegEndBoxes(const std::vector<DialogExchange> &log, std::size_t from);
    bool unchangedBut(MatchSnapshot expected, const std::vector<DialogExchange> &log,
                      std::size_t used, const char *what);
    Player starterOfLeg(int leg) const; // leg 0-based

    const Match &m_match;
    const MatchOptions m_options;
    const bool m_firstStarter;

    MatchSnapshot m_prev;
    MatchSnapshot m_cur;
    std::string m_violation;

    // What the steps so far have shown, apart from the lists of finished
    // legs below (which only grow, one leg at a time).
    struct Progress {
        int legsSeen = 0;
        PerPlayer<int> standingLegs, standingSets;
        LegEnd lastLegEnd;
        PerPlayer<std::int64_t> finishedPoints, finishedDarts;
        std::array<int, 4> finishedKestroBands{};
        // The person's band counts as the entered scores give them.
        std::array<int, 4> youBands{};
        bool kestroOnThrow = false; // at the last step that left the match in play
    };
    Progress m_progress;
    // What the finished legs left, taken when each ended.
    std::vector<LegRecord> m_records;
    std::vector<std::vector<int>> m_youLegs, m_kestroLegs;

    // Each turn of the person that counted, for an undo: the match and the
    // checker as they stood before it, and the entry submitted.
    struct CountedTurn {
        MatchSnapshot before;
        Progress progress;
        std::string entry;
    };
    std::vector<CountedTurn> m_counted;
};

} // namespace tembrel::test
