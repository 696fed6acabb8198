#include "opponent/DartSimulation.h"

#include <array>
#include <cstdint>

namespace tembrel {

namespace {

using detail::drawL;
using detail::landed;
using detail::Outcome;

// Limits are kept wider than the 16-bit percentages they are built from, so
// no sum of two arguments can overflow.
using Limit = std::int64_t;

// A sector anywhere on the board, 1 to 20, each equally likely.
int drawSector(RandomSource &random)
{
    const float scaled = random.next() * 20.0f;
    if (!(scaled >= 0.0f))
        return 1;
    if (scaled >= 19.0f)
        return 20;
    return static_cast<int>(scaled) + 1;
}

// The step between the limits of the outer bands: the draws left after the
// first bands, shared out in `bands` equal parts, rounded to the nearest with
// ties to even. It is 0 or negative when the first bands fill all 99 draws.
// Worked in whole numbers: the same result as rounding the real quotient,
// without a division in floating point and a library call.
constexpr Limit step(Limit firstBands, int bands)
{
    const Limit left = 100 - firstBands;
    Limit quotient = left / bands;
    Limit remainder = left % bands;
    if (remainder < 0) { // make it the floor: left = quotient * bands + remainder
        remainder += bands;
        --quotient;
    }
    if (2 * remainder > bands || (2 * remainder == bands && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

// Treble and double aims: the hit band, the near miss, then five steps.
constexpr std::array<Limit, 7> trebleOrDoubleLimits(int hit, int nearMiss)
{
    const Limit a1 = hit;
    const Limit a2 = a1 + nearMiss;
    const Limit h = step(a2, 6);
    return {a1, a2, a2 + h, a2 + 2 * h, a2 + 3 * h, a2 + 4 * h, a2 + 5 * h};
}

// Single aims: the hit band, then seven steps.
constexpr std::array<Limit, 8> singleLimits(int singleHit)
{
    const Limit a1 = singleHit;
    const Limit h = step(a1, 8);
    return {a1, a1 + h, a1 + 2 * h, a1 + 3 * h, a1 + 4 * h, a1 + 5 * h, a1 + 6 * h, a1 + 7 * h};
}

// Bull aims: the bull's eye, then the outer bull. Of the draws that miss the
// bull's eye, a share of p percent lands in the outer bull: the product is
// whole, the division real, then floored.
constexpr std::array<Limit, 2> bullLimits(int bullsEyeHit)
{
    const Limit a1 = bullsEyeHit;
    const double share = static_cast<double>(a1 * (100 - a1)) / 100.0;
    Limit floored = static_cast<Limit>(share); // towards 0, so one less below 0
    if (static_cast<double>(floored) > share)
        --floored;
    return {a1, floored + a1};
}

// The band a draw falls in: the first band whose limit L does not exceed,
// tested in order, or the band after them all when L exceeds every limit.
template <std::size_t N> constexpr int bandOf(int l, const std::array<Limit, N> &limits)
{
    for (std::size_t band = 0; band < N; ++band)
        if (l <= limits[band])
            return static_cast<int>(band);
    return static_cast<int>(N);
}

using R = Dart::Ring;
using W = detail::Where;

// The outcomes of the bands, in the order of the tests.
constexpr std::array<Outcome, 8> TrebleBands{{{R::Treble, W::Aimed},
                                              {R::Single, W::Aimed},
                                              {R::Single, W::Anticlockwise},
                                              {R::Single, W::Anticlockwise},
                                              {R::Single, W::Clockwise},
                                              {R::Single, W::Clockwise},
                                              {R::Treble, W::Anticlockwise},
                                              {R::Treble, W::Clockwise}}};
constexpr std::array<Outcome, 8> DoubleBands{{{R::Double, W::Aimed},
                                              {R::Single, W::AimedOrOff},
                                              {R::Single, W::Anticlockwise},
                                              {R::NoScore, W::Nowhere},
                                              {R::Single, W::Clockwise},
                                              {R::NoScore, W::Nowhere},
                                              {R::Double, W::Anticlockwise},
                                              {R::Double, W::Clockwise}}};
constexpr std::array<Outcome, 9> SingleBands{{{R::Single, W::Aimed},
                                              {R::Double, W::Aimed},
                                              {R::Treble, W::Aimed},
                                              {R::Single, W::Clockwise},
                                              {R::Single, W::Anticlockwise},
                                              {R::Double, W::Clockwise},
                                              {R::Double, W::Anticlockwise},
                                              {R::Treble, W::Anticlockwise},
                                              {R::Treble, W::Clockwise}}};

// A sector outside 1 to 20 is a programming error: SectorNeighbours throws
// std::out_of_range for it, before anything is drawn.
void checkSector(int sector)
{
    static_cast<void>(SectorNeighbours(sector));
}

Dart bullDart(int band, RandomSource &random)
{
    if (band == 0)
        return Dart::bullsEye();
    if (band == 1)
        return Dart::outerBull();
    return Dart::single(drawSector(random));
}

} // namespace

Dart ThrowAtTreble(int sector, int trebleHit, int nearMiss, RandomSource &random)
{
    checkSector(sector);
    const int l = drawL(random);
    const int band = bandOf(l, trebleOrDoubleLimits(trebleHit, nearMiss));
    return landed(TrebleBands[band], sector, random);
}

Dart ThrowAtDouble(int sector, int doubleHit, int nearMiss, RandomSource &random)
{
    checkSector(sector);
    const int l = drawL(random);
    const int band = bandOf(l, trebleOrDoubleLimits(doubleHit, nearMiss));
    return landed(DoubleBands[band], sector, random);
}

Dart ThrowAtSingle(int sector, int singleHit, RandomSource &random)
{
    checkSector(sector);
    const int l = drawL(random);
    return landed(SingleBands[bandOf(l, singleLimits(singleHit))], sector, random);
}

Dart ThrowAtBull(int bullsEyeHit, RandomSource &random)
{
    const int l = drawL(random);
    return bullDart(bandOf(l, bullLimits(bullsEyeHit)), random);
}

constexpr DartSimulation::DartSimulation(const LevelPercentages &percent)
{
    const auto treble = trebleOrDoubleLimits(percent[TrebleHit - 1], percent[NearMiss - 1]);
    const auto double_ = trebleOrDoubleLimits(percent[DoubleHit - 1], percent[NearMiss - 1]);
    const auto single = singleLimits(percent[SingleHit - 1]);
    const auto bull = bullLimits(percent[BullsEyeHit - 1]);
    for (int l = 1; l <= 99; ++l) {
        const auto at = static_cast<std::size_t>(l);
        m_byRing[0][at] = SingleBands[static_cast<std::size_t>(bandOf(l, single))];
        m_byRing[1][at] = DoubleBands[static_cast<std::size_t>(bandOf(l, double_))];
        m_byRing[2][at] = TrebleBands[static_cast<std::size_t>(bandOf(l, treble))];
        m_bullBand[at] = static_cast<std::uint8_t>(bandOf(l, bull));
    }
}

const DartSimulation &DartSimulation::forLevel(int level)
{
    // Worked out by the compiler: no match pays for building them.
    static constexpr std::array<DartSimulation, 11> byLevel{
        DartSimulation(levelPercentages(0)), // every level outside 1 to 10
        DartSimulation(levelPercentages(1)), DartSimulation(levelPercentages(2)),
        DartSimulation(levelPercentages(3)), DartSimulation(levelPercentages(4)),
        DartSimulation(levelPercentages(5)), DartSimulation(levelPercentages(6)),
        DartSimulation(levelPercentages(7)), DartSimulation(levelPercentages(8)),
        DartSimulation(levelPercentages(9)), DartSimulation(levelPercentages(10))};
    return byLevel[level >= 1 && level <= 10 ? static_cast<std::size_t>(level) : 0];
}

Dart DartSimulation::throwAtBull(Dart target, RandomSource &random) const
{
    if (target.ring != Dart::Ring::OuterBull && target.ring != Dart::Ring::BullsEye)
        return Dart::noScore();
    return bullDart(m_bullBand[static_cast<std::size_t>(drawL(random))], random);
}

} // namespace tembrel
