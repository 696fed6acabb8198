#pragma once

#include "opponent/Board.h"
#include "opponent/Dart.h"
#include "opponent/RandomSource.h"
#include "opponent/SkillTable.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tembrel {

// Where a simulated dart lands. Each call draws L = floor(u * 99) + 1 from
// the random source and finds the band it falls in: the first bands have the
// widths of the level's percentages, the rest of the 99 draws is shared out
// in equal steps over the sector's other rings and its two neighbours. The
// double's near-miss band and the bull's miss take one more draw.

// Aimed at the treble of sector (1 to 20).
Dart ThrowAtTreble(int sector, int trebleHit, int nearMiss, RandomSource &random);
// Aimed at the double of sector (1 to 20); some misses score nothing.
Dart ThrowAtDouble(int sector, int doubleHit, int nearMiss, RandomSource &random);
// Aimed at the single of sector (1 to 20).
Dart ThrowAtSingle(int sector, int singleHit, RandomSource &random);
// Aimed at the bull: the bull's eye, the outer bull or a single anywhere.
Dart ThrowAtBull(int bullsEyeHit, RandomSource &random);

namespace detail {

// Where the dart of a band lands, relative to the sector aimed at.
// AimedOrOff: a double's near miss, in the aimed single or off the board,
// which one more draw decides.
enum class Where : std::uint8_t { Nowhere, Aimed, Anticlockwise, Clockwise, AimedOrOff };

struct Outcome {
    Dart::Ring ring = Dart::Ring::NoScore;
    Where where = Where::Nowhere;
};

// The sector each Where names around each sector 1 to 20: none, the sector
// itself, its anticlockwise and its clockwise neighbour.
inline constexpr auto SectorsAround = [] {
    std::array<std::array<std::int8_t, 4>, 21> table{};
    for (std::size_t n = 1; n <= 20; ++n) {
        const Neighbours next = NeighbourTable[n];
        table[n] = {0, static_cast<std::int8_t>(n), static_cast<std::int8_t>(next.anticlockwise),
                    static_cast<std::int8_t>(next.clockwise)};
    }
    return table;
}();

// The draw L from 1 to 99: floor(u * 99) + 1 in single precision. A value
// that float rounding (or a faulty source) puts outside [0, 1) still gives a
// draw in range; the comparisons also keep a NaN away from the conversion.
//
// Between the two tests the value is in [0, 98), where the conversion's
// truncation is the floor.
inline int drawL(RandomSource &random)
{
    const float scaled = random.next() * 99.0f;
    if (!(scaled >= 0.0f))
        return 1;
    if (scaled >= 98.0f)
        return 99;
    return static_cast<int>(scaled) + 1;
}

// Where a dart of the outcome lands, aimed at sector (1 to 20): for a near
// miss one more draw decides.
inline Dart landed(Outcome outcome, int sector, RandomSource &random)
{
    if (outcome.where == Where::AimedOrOff) [[unlikely]]
        return random.next() < 0.5f ? Dart::single(sector) : Dart::noScore();
    const auto &around = SectorsAround[static_cast<std::size_t>(sector)];
    return {outcome.ring, around[static_cast<std::size_t>(outcome.where)]};
}

} // namespace detail

// The darts of one level, with the outcome of every draw worked out in
// advance for each kind of aim. A dart then costs its draws and a look-up
// instead of building and searching the band limits; it lands exactly where
// the functions above put it with the level's percentages and the same draws.
class DartSimulation {
public:
    // The darts of a level 1 to 10; any other level throws with the
    // percentages of 0 that the skill table gives it.
    static const DartSimulation &forLevel(int level);

    // One dart aimed at target: at the treble, double or single of its
    // sector (1 to 20, else std::out_of_range before any draw) or at the
    // bull (either bull aims the same). An aim at no score draws nothing and
    // scores nothing.
    Dart throwAt(const Dart &target, RandomSource &random) const
    {
        // Single, Double and Treble are rings 1 to 3, the rows of m_byRing.
        if (static_cast<std::size_t>(target.ring) - 1 >= m_byRing.size()) [[unlikely]]
            return throwAtBull(target, random);
        static_cast<void>(SectorNeighbours(target.sector)); // checks the sector
        const auto l = static_cast<std::size_t>(detail::drawL(random));
        const auto row = static_cast<std::size_t>(target.ring) - 1;
        return detail::landed(m_byRing[row][l], target.sector, random);
    }

private:
    constexpr explicit DartSimulation(const LevelPercentages &percent);

    Dart throwAtBull(Dart target, RandomSource &random) const;

    // The outcome of each draw L, at index L (index 0 is unused).
    using Outcomes = std::array<detail::Outcome, 100>;

    std::array<Outcomes, 3> m_byRing{};         // aimed at a single, a double, a treble
    std::array<std::uint8_t, 100> m_bullBand{}; // 0 the bull's eye, 1 the outer bull, 2 a miss
};

} // namespace tembrel
