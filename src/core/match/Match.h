#pragma once

#include "match/MatchOptions.h"
#include "match/MatchRules.h"
#include "match/MatchState.h"
#include "match/PlayedTurn.h"
#include "match/Player.h"
#include "match/ResultsSheet.h"
#include "opponent/KeptDraws.h"
#include "opponent/SkillTable.h"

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

// One match against the Kestro Player: the rules that decide each turn, and
// the match's one memory, its list of kept turns.
//
// The person's turns arrive through SubmitTurn; the Kestro Player throws one
// dart per DartTick, which the game screen calls from its dart timer while
// dartTimerEnabled() is true. Messages and the which-dart question go through
// Dialogs; every draw of the Kestro Player's darts comes from RandomSource.
//
// A turn, once decided, is kept: added to turns(), told to the recorder (the
// history on disk), and applied to the state (MatchState), in that order and
// before any box about it is shown, so that a box left open by a crash loses
// nothing. Everything else follows from the kept turns: the state after any
// of them, the results sheet, what undo goes back to, what a resume loads.
//
// The Kestro Player's luck is part of that memory: each kept turn holds how
// many draws the match had used when it ended, and the draws come from a
// source that repeats itself (a seed), so undo and a resume give the same
// darts at the same rest, and a turn cut short by a crash is thrown again
// with the same darts.
//
// An exception from Dialogs or RandomSource while a turn is being decided
// leaves the match as it was; one from a box that announces a kept turn
// leaves the turn kept and the match where the turn took it. Either way the
// screen catches it at the operation's boundary and plays on.
class Match {
public:
    enum class Phase { Playing, Won, Quit };

    // A new match: both rest scores at options.Start, the advice for the
    // person's rest, and the throw to the starter (kestroStart: the Kestro
    // Player won the bull-off).
    Match(const MatchOptions &options, bool kestroStart, Dialogs &dialogs, RandomSource &random);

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
    // the match ends with phase() Quit. On No play goes on exactly where it
    // stood, a Kestro Player turn included.
    void QuitMatch();
    // Takes back the person's last turn and every turn after it: the match
    // stands where it stood before that turn was entered, with the turn's
    // score back in entry(). Works in play and once the match is won, not
    // after a quit. False, and nothing changes, when there is no turn of
    // the person to take back.
    bool UndoTurn();
    bool canUndo() const;

    // From now on every kept turn, every undo and a quit are told to
    // recorder; null tells no one. The recorder must outlive the match.
    void setRecorder(MatchRecorder *recorder) { m_recorder = recorder; }
    // From now on every turn of the person keeps its darts at a double:
    // asked after the turn (and its which-dart question) where more than one
    // count is possible. Off, nothing is asked or kept.
    void setCountDartsAtDouble(bool on) { m_countDoubles = on; }
    bool countsDartsAtDouble() const { return m_countDoubles; }
    // Takes up a match from its kept turns (an earlier run's, from the
    // history), in a new match of the same options, starter and random
    // source: the match stands where the turns left it, without a question,
    // a draw or a word to the recorder. False, and the match stays new,
    // when the turns are not numbered 1, 2, ... in order.
    bool Resume(std::span<const PlayedTurn> turns);

    // Begins a turn of the Kestro Player while the person is on throw:
    // for tools that play the Kestro Player alone.
    void StartKestroTurn();

    // The match's memory: every kept turn of both players, in order.
    const std::vector<PlayedTurn> &turns() const { return m_turns; }
    // The results, worked out from the kept turns.
    ResultsSheet results() const { return ResultsSheet::of(m_turns); }
    // Both players' running counts, as a recorder receives them.
    const PerPlayer<MatchTally> &tally() const { return m_s.tally; }

    // --- State for the screen ----------------------------------------------

    Phase phase() const;
    // The Kestro Player is on throw: the entry box is hidden and locked and
    // the dart timer runs.
    bool dartTimerEnabled() const { return m_s.kestroOnThrow && phase() == Phase::Playing; }

    int restScore(Player p) const { return m_s.rest[p]; }
    int legsWon(Player p) const { return m_s.legs[p]; }
    int setsWon(Player p) const { return m_s.sets[p]; }
    // The darts shown in brackets beside the rest score.
    int dartCount(Player p) const { return m_s.dartCount[p]; }
    int bandCount(Player p, Band b) const
    {
        return m_s.tally[p].bands[static_cast<std::size_t>(b)];
    }
    // Three-dart average of the kept turns; 0 before any.
    double average(Player p) const { return m_s.tally[p].average(); }
    const TurnList &turnList(Player p) const { return m_s.lists[p]; }

    // The Kestro Player's dart displays 1 to 7: darts 1 to 3, the turn total,
    // and the targets announced for darts 1 to 3.
    const DartDisplay &dartScore(int i) const { return m_s.dartScore.at(i - 1); }
    // The advised checkout for the person's rest score, or empty.
    std::string_view suggestion() const { return m_s.suggestion; }
    // The text left in the entry box after the last operation.
    const std::string &entry() const { return m_s.entry; }
    const MatchOptions &options() const { return m_s.options; }

    // --- The game-screen variables, for tests and tools ----------------------

    int KestroDart() const { return m_s.kestroDart; }
    int KestroTurnScore() const { return m_s.kestroTurnScore; }
    int YouTurns() const { return m_s.turns[Player::You]; }
    int KestroTurns() const { return m_s.turns[Player::Kestro]; }
    int LegsPlayed() const { return m_s.legsPlayed; }
    std::int64_t PointsScored(Player p) const { return m_s.tally[p].points; }
    std::int64_t DartsThrown(Player p) const { return m_s.tally[p].darts; }
    const LevelPercentages &LevelPercent() const { return m_levelPercent; }
    bool KestroStart() const { return m_s.kestroStart; }

private:
    // Runs step; if it throws, puts the state back as it was and rethrows.
    template <typename Step> void undoOnFailure(Step step);

    // The person's entry as a turn, after its questions; empty when it was
    // refused or withdrawn.
    std::optional<PlayedTurn> decideYouTurn(std::string_view entry);
    void throwKestroDart(const KestroThrow &dart);
    void nextKestroDart();
    // A turn of player about to be kept, numbered and placed in the match.
    PlayedTurn newTurn(Player p, int turnInLeg) const;
    PlayedTurn kestroTurn(int score, bool bust, int darts, int restAfter) const;
    // The standing once winner has won the leg under way with darts.
    LegRecord legEnd(Player winner, int darts, bool &matchWon) const;
    // Keeps a decided turn: the memory, the recorder, the state, then the
    // boxes that announce the end of a leg, a set or the match.
    void keep(PlayedTurn turn);
    void announceLegEnd(const PlayedTurn &turn);
    // The state after the kept turns, worked out afresh.
    void rebuild();

    const LevelPercentages m_levelPercent;
    const DartSimulation &m_darts; // the level's darts
    Dialogs *m_dialogs;
    MatchRecorder *m_recorder = nullptr;
    KeptDraws m_draws;
    const bool m_kestroStarted;
    std::vector<PlayedTurn> m_turns;
    MatchState m_s;
    bool m_quit = false;
    bool m_countDoubles = false;
};

} // namespace tembrel
