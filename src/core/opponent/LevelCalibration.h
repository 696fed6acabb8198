#pragma once

#include "Dialogs.h"

#include <cstdint>
#include <limits>

namespace tembrel {

class Match;

// How strong a level of the Kestro Player is, measured by playing it: legs
// of a match of one leg that it plays alone, through the match engine as the
// game plays it. tembrel-sim prints these figures, and the program keeps a
// table of them (CalibrationTable) to suggest the level that fits the
// person's form.
struct LevelFigures {
    long long legs = 0;
    long long darts = 0;           // in all legs, as the legs' records count them
    std::int64_t points = 0;       // counted for the three-dart average
    std::int64_t averageDarts = 0; // counted for the average: a bust 3, a checkout as thrown
    int shortest = std::numeric_limits<int>::max();
    int longest = 0;

    double dartsPerLeg() const;
    double average() const;

    // Sums and extremes: the same whatever order the legs come in.
    LevelFigures &operator+=(const LevelFigures &other);
    bool operator==(const LevelFigures &) const = default;
};

// Every box of a solo leg is a plain announcement: OK it and play on.
class SoloLegDialogs final : public Dialogs {
public:
    Answer show(const MessageBox &box) override
    {
        return box.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    int askNumberOfDarts(int) override { return 3; }
};

// Plays match, a match of the Kestro Player alone (made with SoloLegDialogs):
// whenever the throw passes to the person, the Kestro Player simply takes
// the next turn. The darts it threw, bouncers included.
long long playSolo(Match &match);

// A level's legs are played in chunks of this many; the last chunk may be
// shorter. Each chunk draws from its own generator, derived from the seed,
// the level and the chunk's number alone, so the figures of a level are the
// same however many threads share the chunks out, and whether the level is
// played alone or with others.
constexpr long long CalibrationChunkLegs = 1000;

// The seed of chunk (from 0) of level's legs.
std::uint64_t calibrationChunkSeed(std::uint64_t seed, int level, long long chunk);

// Plays legs of level from start, drawing from one generator seeded with
// chunkSeed. Each leg is a match of a single leg and set that the Kestro
// Player starts and plays alone (playSolo()).
LevelFigures playSoloLegs(int level, int start, long long legs, std::uint64_t chunkSeed);

// Plays legs of level from start, chunk after chunk, from seed.
LevelFigures calibrateLevel(int level, int start, long long legs, std::uint64_t seed);

} // namespace tembrel
