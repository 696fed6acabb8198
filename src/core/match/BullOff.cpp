/*
 * Settles the bull-off: decide picks the starter from two distances, and verdict and message turn
 * that into the "Bulls score" box. The free functions supply the distances, from a click on the
 * dartboard picture or from one random draw, and distanceBar draws each distance as '>' marks.
 */
#include "match/BullOff.h"

#include "opponent/RandomSource.h"

#include <cmath>

namespace tembrel {

namespace {

// Nearest whole number, ties to the even one, whatever the FPU's mode.
double roundHalfEven(double v)
{
    const double lower = std::floor(v);
    const double fraction = v - lower;
    if (fraction > 0.5)
        return lower + 1.0;
    if (fraction < 0.5)
        return lower;
    // Exactly half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

} // namespace

BullOff BullOff::decide(int youDistance, int kestroDistance)
{
    // A tie goes to the person: 100 against 100 gives 99, 100, and the person starts.
    if (youDistance == kestroDistance)
        return {youDistance - 1, kestroDistance, false};
    return {youDistance, kestroDistance, youDistance > kestroDistance};
}

std::string BullOff::verdict() const
{
    return kestroStart ? "  KESTRO PLAYER STARTS" : "YOU START";
}

MessageBox BullOff::message() const
{
    const std::string text = "Your distance : " + std::to_string(youDistance) + "\r\n" +
                             distanceBar(youDistance) + "\r\n" + "\r\n" +
                             "Kestro Player distance : " + std::to_string(kestroDistance) + "\r\n" +
                             distanceBar(kestroDistance) + "\r\n" + "\r\n" + verdict();
    return {text, "Bulls score", Buttons::Ok, Icon::Information};
}

int pictureCentre(double sizeTwips)
{
    return static_cast<int>(roundHalfEven(sizeTwips / 2.0));
}

int youBullDistance(int centreX, int centreY, double x, double y)
{
    const double dx = centreX - x + 155.0;
    const double dy = centreY - y + 188.0;
    return static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy)));
}

int KestroBullDistance(int level, RandomSource &random)
{
    // Held in single precision, as the draw is.
    const float base = static_cast<float>(11 - level) * 1600.0f / 10.0f;
    const float r = random.next();
    // At level 1 the base is 1600; a draw of 0.5 gives 1600 / 1.0 / 2 = 800.
    return static_cast<int>(std::floor(double(base) / (double(r) + 0.5) / 2.0));
}

std::string distanceBar(int distance)
{
    // 125 gives 2.5 and two marks, 175 gives 3.5 and four; 0 to 25 give none.
    const double n = roundHalfEven(distance / 50.0);
    return n > 0.0 ? std::string(static_cast<std::size_t>(n), '>') : std::string();
}

} // namespace tembrel
