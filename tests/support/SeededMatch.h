#pragma once

#include "KeptTurns.h"
#include "RandomDialogs.h"
#include "match/Match.h"
#include "opponent/SeededRandom.h"

#include <cstdint>
#include <random>

namespace tembrel::test {

// The formats the history's tests play, by number: short and long matches,
// every level.
inline MatchOptions historyFormat(int i)
{
    constexpr std::int16_t starts[] = {170, 301, 501};
    return {static_cast<std::int16_t>(1 + i % 3), static_cast<std::int16_t>(1 + (i / 3) % 2),
            static_cast<std::int16_t>(1 + i % 10), starts[i % 3]};
}

// A whole match played from a seed, the same way every time: a person who
// scores, busts, checks out with one to three darts and now and then takes
// turns back, and the Kestro Player throwing seeded darts. Its turns are kept
// in kept(), and told to one more recorder when one is given (a history).
class SeededMatch {
public:
    SeededMatch(std::uint64_t seed, const MatchOptions &options, bool kestroStart,
                MatchRecorder *also = nullptr);

    // One step: an entry, an undo, or a dart of the Kestro Player. False once
    // the match is over.
    bool step();
    void playToEnd()
    {
        while (step()) {
        }
    }

    Match &match() { return m_match; }
    const KeptTurns &kept() const { return m_kept; }
    RandomDialogs &dialogs() { return m_dialogs; }

private:
    // Tells both recorders.
    class Both final : public MatchRecorder {
    public:
        Both(MatchRecorder &first, MatchRecorder *second) : m_first(first), m_second(second) {}
        void turnPlayed(const PlayedTurn &turn, const PerPlayer<MatchTally> &tally) override;
        void turnsTakenBack(int turnsKept, const PerPlayer<MatchTally> &tally) override;
        void matchQuit() override;

    private:
        MatchRecorder &m_first;
        MatchRecorder *m_second;
    };

    std::mt19937_64 m_person;
    RandomDialogs m_dialogs;
    SeededRandom m_random;
    KeptTurns m_kept;
    Both m_both;
    Match m_match;
};

} // namespace tembrel::test
