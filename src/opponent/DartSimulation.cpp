#include "opponent/DartSimulation.h"

#include "opponent/Board.h"
#include "opponent/RandomSource.h"

#include <cmath>
#include <cstdint>

namespace tembrel {

namespace {

// Limits are kept wider than the 16-bit percentages they are built from, so
// no sum of two arguments can overflow.
using Limit = std::int64_t;

// The draw L from 1 to 99: floor(u * 99) + 1 in single precision. A value
// that float rounding (or a faulty source) puts outside [0, 1) still gives a
// draw in range; the comparisons also keep a NaN away from the conversion.
int drawL(RandomSource &random)
{
    const float scaled = std::floor(random.next() * 99.0f);
    if (!(scaled >= 0.0f))
        return 1;
    if (scaled >= 98.0f)
        return 99;
    return static_cast<int>(scaled) + 1;
}

// A sector anywhere on the board, 1 to 20, each equally likely.
int drawSector(RandomSource &random)
{
    const float scaled = std::floor(random.next() * 20.0f);
    if (!(scaled >= 0.0f))
        return 1;
    if (scaled >= 19.0f)
        return 20;
    return static_cast<int>(scaled) + 1;
}

// The step between the limits of the outer bands: the draws left after the
// first bands, shared out in `bands` equal parts, rounded to the nearest with
// ties to even. It is 0 or negative when the first bands fill all 99 draws.
Limit step(Limit firstBands, int bands)
{
    return std::llrint(static_cast<double>(100 - firstBands) / bands);
}

} // namespace

Dart ThrowAtTreble(int sector, int trebleHit, int nearMiss, RandomSource &random)
{
    const Neighbours next = SectorNeighbours(sector);
    const Limit a1 = trebleHit;
    const Limit a2 = a1 + nearMiss;
    const Limit h = step(a2, 6);
    const Limit a3 = a2 + h, a4 = a3 + h, a5 = a4 + h, a6 = a5 + h, a7 = a6 + h;

    // With a negative step a band's first limit is the larger one, hence the
    // two tests for the neighbours' singles.
    const int l = drawL(random);
    if (l <= a1)
        return Dart::treble(sector);
    if (l <= a2)
        return Dart::single(sector);
    if (l <= a3 || l <= a4)
        return Dart::single(next.anticlockwise);
    if (l <= a5 || l <= a6)
        return Dart::single(next.clockwise);
    if (l <= a7)
        return Dart::treble(next.anticlockwise);
    return Dart::treble(next.clockwise);
}

Dart ThrowAtDouble(int sector, int doubleHit, int nearMiss, RandomSource &random)
{
    const Neighbours next = SectorNeighbours(sector);
    const Limit a1 = doubleHit;
    const Limit a2 = a1 + nearMiss;
    const Limit h = step(a2, 6);
    const Limit a3 = a2 + h, a4 = a3 + h, a5 = a4 + h, a6 = a5 + h, a7 = a6 + h;

    const int l = drawL(random);
    if (l <= a1)
        return Dart::double_(sector);
    if (l <= a2) // inside the sector, or off the board past the double
        return random.next() < 0.5f ? Dart::single(sector) : Dart::noScore();
    if (l <= a3)
        return Dart::single(next.anticlockwise);
    if (l <= a4)
        return Dart::noScore();
    if (l <= a5)
        return Dart::single(next.clockwise);
    if (l <= a6)
        return Dart::noScore();
    if (l <= a7)
        return Dart::double_(next.anticlockwise);
    return Dart::double_(next.clockwise);
}

Dart ThrowAtSingle(int sector, int singleHit, RandomSource &random)
{
    const Neighbours next = SectorNeighbours(sector);
    const Limit a1 = singleHit;
    const Limit h = step(a1, 8);
    const Limit a2 = a1 + h, a3 = a2 + h, a4 = a3 + h, a5 = a4 + h, a6 = a5 + h, a7 = a6 + h,
                a8 = a7 + h;

    const int l = drawL(random);
    if (l <= a1)
        return Dart::single(sector);
    if (l <= a2)
        return Dart::double_(sector);
    if (l <= a3)
        return Dart::treble(sector);
    if (l <= a4)
        return Dart::single(next.clockwise);
    if (l <= a5)
        return Dart::single(next.anticlockwise);
    if (l <= a6)
        return Dart::double_(next.clockwise);
    if (l <= a7)
        return Dart::double_(next.anticlockwise);
    if (l <= a8)
        return Dart::treble(next.anticlockwise);
    return Dart::treble(next.clockwise);
}

Dart ThrowAtBull(int bullsEyeHit, RandomSource &random)
{
    // Of the draws that miss the bull's eye, a share of p percent lands in
    // the outer bull: the product is whole, the division real, then floored.
    const Limit a1 = bullsEyeHit;
    const Limit a2 =
        static_cast<Limit>(std::floor(static_cast<double>(a1 * (100 - a1)) / 100.0)) + a1;

    const int l = drawL(random);
    if (l <= a1)
        return Dart::bullsEye();
    if (l <= a2)
        return Dart::outerBull();
    return Dart::single(drawSector(random));
}

} // namespace tembrel
