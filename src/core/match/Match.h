#pragma once

#include "match/DartDisplay.h"
#include "match/MatchHistory.h"
#include "match/MatchOptions.h"
#include "match/MatchRules.h"
#include "match/PlayedTurn.h"
#include "match/Player.h"
#include "match/TurnList.h"
#include "opponent/RewindableRandom.h"
#include "opponent/SkillTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tembrel {

class DartSimulation;
class Dialogs;
class MatchRecorder;
class RandomSource;

// One match against the Kestro Player: the state that the game screen shows
// and every rule that changes it.
//
// The person's turns arrive through SubmitTurn; the Kestro Player throws one
// dart per DartTick, which the game screen calls from its dart timer while
// dartTimerEnabled() is true. Messages and the which-dart question go through
// Dialogs; every random draw comes from RandomSource. The finished legs, the
// per-leg scores and the final totals are written to the MatchHistory the
// application hands in, which outlives the match.
//
// After every call the screen renders the state from the accessors below.
// Numbers are numbers here; the screen formats them.
//
// An exception from Dialogs or RandomSource leaves the match (and the
// history) as it was before the operation that was running, so the screen
// can catch it at the operation's boundary and play on.
//
// Every turn the person enters can be taken back with UndoTurn, one after
// the other back to the first: the match, the history and the random draws
// return to where they stood before that turn, whatever happened since
// (the Kestro Player's darts, the end of a leg, a set or the match).
//
// A MatchRecorder, when one is set, hears of every finished turn, every undo
// and a quit: that is how a match is kept on disk. Replay plays kept turns
// again, to go on with a match an earlier run left unfinished.
class Match {
public:
    enum class Phase { Playing, Won, Quit };

    // The set-up of a new match: the level's percentages, zeroed counters,
    // both rest scores at options.Start, fresh per-leg score lists, the advice
    // for the person's rest, and the throw to the starter (kestroStart: the
    // Kestro Player won the bull-off).
    Match(const MatchOptions &options, bool kestroStart, MatchHistory &history, Dialogs &dialogs,
          RandomSource &random);

    Match(const Match &) = delete;
    Match &operator=(const Match &) = delete;

    // --- Operations ------------------------------------------------------

    // The person submits the entry box's text (digits only, at most three;
    // empty means 0). Does nothing while the Kestro Player is on throw or
    // once the match has ended.
    void SubmitTurn(std::string_view entry);
    // One dart of the Kestro Player: the logic of the dart timer's tick.
    // Does nothing unless the Kestro Player is on throw and the match runs.
    void DartTick();
    // Esc or Cancel: asks "Are you sure you want to quit this game ?"; on Yes
    // the match ends with phase() Quit and nothing recorded. On No play goes
    // on exactly where it stood, a Kestro Player turn included.
    void QuitMatch();
    // Takes back the person's last turn, and with it everything that came
    // after it: the match returns exactly to where it stood before that turn
    // was entered, with the entry then submitted back in entry(), and the
    // Kestro Player's darts that follow are the same darts again wherever
    // its rest is the same. Works in play and once the match is won, not
    // after a quit. False, and nothing changes, when there is no turn to take
    // back.
    bool UndoTurn();
    // A turn of the person can be taken back.
    bool canUndo() const { return !m_undo.empty() && m_s.phase != Phase::Quit; }

    // From now on every finished turn, every undo and a quit are told to
    // recorder; null tells no one. The recorder must outlive the match.
    void setRecorder(MatchRecorder *recorder) { m_recorder = recorder; }
    // Plays turns kept by a recorder again, in order, from a new match of
    // the same options and starter: the person's entries with the which-dart
    // answers they had, the Kestro Player's darts where they landed. Nothing
    // is asked, drawn or recorded. Stops at the first turn that does not play
    // out as it was kept (a damaged record) and returns how many did.
    int Replay(std::span<const PlayedTurn> turns);
    // Both players' running counts, as a recorder receives them.
    PerPlayer<MatchTally> tally() const;

    // The leg is won by winner with darts in the whole leg. Called by the
    // turns themselves.
    void Check(Player winner, int darts);

    // Begins a turn of the Kestro Player: clears the dart displays, announces
    // dart 1 and hands the throw over. The match calls it itself after each
    // turn of the person; tools that play the Kestro Player alone call it
    // whenever the throw has passed to the person.
    void StartKestroTurn();

    // The entry box holds at most three digits.
    static constexpr int EntryMaxLength = 3;

    // The entry box's key filter: whether the key (a character code, 8 for
    // backspace) may go into an entry that holds text. At most three digits.
    static bool FilterEntry(std::string_view text, int key);

    // The entry box's rule for text that arrives whole, pasted or dropped.
    // Instead of refusing "12a3" or "4567" outright, it keeps the digits that
    // fit: other characters are dropped, and when there are more than three
    // digits the ones just before the cursor (the newest) give way, so what
    // was there before stays. text is the box's text with the arrival in it,
    // cursor the position just after the arrival.
    struct EntryEdit {
        std::string text;
        int cursor = 0;
        bool operator==(const EntryEdit &) const = default;
    };
    static EntryEdit FilterPastedEntry(std::string_view text, int cursor);

    // --- State for the screen ----------------------------------------------

    Phase phase() const { return m_s.phase; }
    // The Kestro Player is on throw: the entry box is hidden and locked and
    // the dart timer runs.
    bool dartTimerEnabled() const { return m_s.dartTimerEnabled; }
    // The left edge, in twips, of the thrower marker: 2520 over the person's
    // column, 6960 over the Kestro Player's.
    int throwMarkerLeft() const { return m_s.throwMarkerLeft; }

    int restScore(Player p) const { return m_s.rest[p]; }
    int legsWon(Player p) const { return m_s.legs[p]; }
    int setsWon(Player p) const { return m_s.sets[p]; }
    // The darts shown in brackets beside the rest score.
    int dartCount(Player p) const { return m_s.dartCount[p]; }
    int bandCount(Player p, Band b) const { return m_s.bands[p][static_cast<std::size_t>(b)]; }
    // Three-dart average: points / darts * 3 of the recorded turns; 0 before any.
    double average(Player p) const;
    const TurnList &turnList(Player p) const { return m_s.lists[p]; }

    // The Kestro Player's dart displays 1 to 7: darts 1 to 3, the turn total,
    // and the targets announced for darts 1 to 3.
    const DartDisplay &dartScore(int i) const { return m_s.dartScore.at(i - 1); }
    // The advised checkout for the person's rest score, or empty.
    std::string_view suggestion() const { return m_s.suggestion; }
    // The comment line: "Let's Play Darts !!!", "Kestro Players throws dart
    // number " and the number, or "Ready, your turn".
    std::string comment() const;
    // The text left in the entry box after the last operation.
    const std::string &entry() const { return m_s.entry; }

    std::string_view legsCaption() const;
    std::string_view setsCaption() const;
    std::string_view levelCaption() const;
    const MatchOptions &options() const { return m_options; }

    // --- The game-screen variables, for tests and tools ----------------------

    int KestroDart() const { return m_s.kestroDart; }
    int KestroTurnScore() const { return m_s.kestroTurnScore; }
    int YouTurns() const { return m_s.turns[Player::You]; }
    int KestroTurns() const { return m_s.turns[Player::Kestro]; }
    int LegsPlayed() const { return m_s.legsPlayed; }
    std::int64_t PointsScored(Player p) const { return m_s.points[p]; }
    std::int64_t DartsThrown(Player p) const { return m_s.darts[p]; }
    const LevelPercentages &LevelPercent() const { return m_levelPercent; }
    bool KestroStart() const { return m_s.kestroStart; }

private:
    enum class CommentKind : unsigned char { LetsPlay, ThrowingDart, Ready };

    // Everything a turn can change, kept together so that an operation that
    // fails half-way can be undone by restoring a copy.
    struct State {
        Phase phase = Phase::Playing;
        bool kestroStart = false;
        bool dartTimerEnabled = false;
        int throwMarkerLeft = 2520;

        PerPlayer<int> rest;
        PerPlayer<int> legs;
        PerPlayer<int> sets;
        PerPlayer<int> turns;
        PerPlayer<int> dartCount;
        PerPlayer<std::array<int, 4>> bands; // by Band
        // Wide enough that the longest match (best of 9 sets of best of 9
        // legs from 1001) cannot overflow them.
        PerPlayer<std::int64_t> points;
        PerPlayer<std::int64_t> darts;
        PerPlayer<TurnList> lists;
        int legsPlayed = 0;

        int kestroDart = 1;
        Dart kestroTarget; // announced for the coming dart
        int kestroTurnScore = 0;
        std::array<DartDisplay, 7> dartScore{};
        CommentKind comment = CommentKind::LetsPlay;
        int commentDart = 0;
        std::string_view suggestion;
        std::string entry;

        int turnsPlayed = 0;                       // both players' finished turns in the match
        std::array<KestroThrow, 3> kestroThrows{}; // of the turn in play
    };

    // Where the match stood before one of the person's turns: enough to put
    // the match, the history and the random draws back. The history is only
    // ever appended to, so its ends are enough; its summary is rewritten
    // when a match is won, so it is kept whole.
    struct UndoPoint {
        State state;
        MatchHistory::ScoresEnd scores;
        PerPlayer<PlayerTotals> summary;
        std::size_t randomMark = 0;
        std::string entry; // as the person submitted it
    };

    // Runs step; if it throws, puts the match and the history back as they
    // were before it and rethrows.
    template <typename Step> void undoOnFailure(Step step);

    // True when the entry counted as a turn (rather than being refused or
    // withdrawn).
    bool submitTurn(std::string_view entry);
    void checkLeg(Player winner, int darts);
    void HandOverToKestro();
    void HandOverToYou();
    void AnnounceDart();
    void throwKestroDart(const KestroThrow &dart);
    void kestroDartBounces();
    void nextKestroDart();
    void kestroChecksOut(Dart thrown);
    void kestroBusts(Dart thrown);
    void kestroTurnEnds(bool bust, int score);
    // The turn just played, for the recorder: made while the turn is
    // counted, completed and sent once the operation has finished.
    void reportTurn(Player p, int turnInLeg, int score, bool bust, int darts, int restAfter);
    void sendReport();
    void RecordTurn(Player p, int darts, int points);
    void RecordLeg(Player winner, int darts);
    void EndMatch(Player winner);
    void SaveMatchSummary();
    void countInBand(Player p, int score);
    void setYouRestScore(int rest); // refreshes the advice line when it changes
    void refreshSuggestion();

    const MatchOptions m_options;
    MatchHistory &m_history;
    Dialogs *m_dialogs;
    MatchRecorder *m_recorder = nullptr;
    RewindableRandom m_random;
    const LevelPercentages m_levelPercent;
    const DartSimulation &m_darts; // the level's darts
    State m_s;
    std::vector<UndoPoint> m_undo; // the person's turns, oldest first
    std::optional<PlayedTurn> m_report;
};

} // namespace tembrel
