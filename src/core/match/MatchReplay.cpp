/*
 * Plays kept turns again through a Match over a fresh history, with fixed-answer dialogs and a
 * random source that throws if drawn from; the history comes back with whether all turns played.
 */
#include "match/MatchReplay.h"

#include "Dialogs.h"
#include "match/Match.h"
#include "opponent/RandomSource.h"

#include <stdexcept>

namespace tembrel {

namespace {

// A replay asks nothing and draws nothing; these are never called.
class NoDialogs final : public Dialogs {
public:
    Answer show(const MessageBox &) override { return Answer::Ok; }
    int askNumberOfDarts(int) override { return 3; }
};

class NoDraws final : public RandomSource {
public:
    float next() override { throw std::logic_error("a replayed match drew a random value"); }
};

} // namespace

ReplayedMatch replayMatch(const MatchOptions &options, bool kestroStart,
                          std::span<const PlayedTurn> turns)
{
    ReplayedMatch replayed;
    replayed.history.ResetLegRecords();
    NoDialogs dialogs;
    NoDraws random;
    Match match(options, kestroStart, replayed.history, dialogs, random);
    // Replay's count must equal turns.size(); any shorter count marks the replay incomplete.
    replayed.complete = match.Replay(turns) == static_cast<int>(turns.size());
    return replayed;
}

} // namespace tembrel
