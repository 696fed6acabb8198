#pragma once

#include "match/MatchOptions.h"
#include "match/MatchRecorder.h"
#include "match/PlayedTurn.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tembrel::test {

// What the driver played and tried, summed over the matches.
struct DriverFigures {
    long long matches = 0;
    long long won = 0;
    long long quit = 0;
    long long legs = 0;
    long long steps = 0;
    long long turns = 0; // recorded turns of both players
    long long darts = 0; // darts counted for both players' averages
    // The person's entries, by kind.
    long long validScores = 0;
    long long emptyYes = 0, emptyNo = 0;
    long long above180 = 0;
    long long impossibleYes = 0, impossibleNo = 0;
    long long busts = 0;
    long long checkouts[4] = {}; // answered with 0 ("Sorry, no check") to 3 darts
    long long quitNo = 0, quitYes = 0;
    long long enterWhileKestroThrows = 0;
    long long stepsAfterTheEnd = 0;
    // Ctrl+Z: turns taken back, among them legs' and matches' winning
    // turns, and presses with nothing to take back.
    long long undos = 0, legsUndone = 0, winsUndone = 0, undosWithNothing = 0;
    // Kept turns played again into a new match, and the turns so replayed.
    long long replays = 0, replayedTurns = 0;
    // The program killed and started again, the match taken up from its
    // history file.
    long long kills = 0;

    void add(const DriverFigures &other);
    std::string text() const;
};

// Where the driver keeps its matches when it kills the program: a history
// file, as the program keeps it. Each run opens the file anew.
class DriverHistory {
public:
    virtual ~DriverHistory() = default;
    // A match begins in the run that has the file open; its turns go to the
    // recorder returned.
    virtual MatchRecorder &begin(const MatchOptions &options, bool kestroStart,
                                 std::uint64_t seed) = 0;
    // The run dies without a word and a new one opens the file: the match it
    // finds unfinished, its seed and its kept turns; the turns that follow
    // go to recorder. Empty when the file offers no match to take up.
    struct TakenUp {
        std::uint64_t seed = 0;
        std::vector<PlayedTurn> turns;
        MatchRecorder *recorder = nullptr;
    };
    virtual std::optional<TakenUp> killAndRestart() = 0;
};

// Plays complete matches through the engine with a person who enters
// anything a person can (valid scores, empty entries, values above 180,
// impossible scores, busts, checkouts answered with 0 to 3 darts, Enter
// while the Kestro Player throws, quit questions, and Ctrl+Z, one turn or
// several, also across the end of a leg, a set or the match), answers every
// box at random and lets the Kestro Player throw seeded random darts. A
// MatchChecker checks the rules after every step.
//
// Everything follows from the seed and the match's number: match i of seed
// s plays the same way every time, alone or in a run, so a failure is
// replayed with the seed and number its message gives.
class RandomMatchDriver {
public:
    explicit RandomMatchDriver(std::uint64_t seed) : m_seed(seed) {}

    // Plays match number index; false at the first broken rule (failure()
    // then tells what, where and how to replay it).
    bool playMatch(long long index);
    // Plays matches first to first + count - 1, stopping at a failure.
    bool run(long long first, long long count);

    // After a finished turn, with this chance, and at the end of a won
    // match, the turns a recorder kept are played again into a new match,
    // which must stand exactly where the played one does: how a match left
    // unfinished is taken up again. Off (0) unless asked for.
    void setReplayChance(double chance) { m_replayChance = chance; }
    // One match in ten is kept in history, and after a step of it that
    // leaves no dart of the Kestro Player's turn thrown, with this chance,
    // the program is killed and started again: the match is taken up from
    // history, must stand where it stood, and is played on from there. Off
    // (0, or no history) unless asked for.
    void setKillChance(double chance, DriverHistory *history)
    {
        m_killChance = chance;
        m_history = history;
    }

    const DriverFigures &figures() const { return m_figures; }
    const std::string &failure() const { return m_failure; }

    // The format of match index: the numbers run through every level, legs,
    // sets and start score, 1250 combinations.
    static MatchOptions optionsFor(long long index);

private:
    std::uint64_t m_seed;
    double m_replayChance = 0.0;
    double m_killChance = 0.0;
    DriverHistory *m_history = nullptr;
    DriverFigures m_figures;
    std::string m_failure;
};

} // namespace tembrel::test
