#pragma once

#include "Dialogs.h"
#include "Twips.h"

#include <string>

namespace tembrel {

class RandomSource;

// The bull-off before a match: both players' distances from the bull, in
// twips, and who throws first. The person's distance comes from where they
// clicked on the dartboard picture; the Kestro Player's is drawn at random,
// the larger the weaker its level. The nearer player starts; a tie goes to
// the person, whose distance is then shown one lower.
struct BullOff {
    int youDistance = 0; // as shown, lowered by one on a tie
    int kestroDistance = 0;
    bool kestroStart = false;

    // Decides between the two distances.
    static BullOff decide(int youDistance, int kestroDistance);

    // "YOU START" or "  KESTRO PLAYER STARTS".
    std::string verdict() const;
    // The "Bulls score" box: both distances with their bars, and the verdict.
    MessageBox message() const;

    bool operator==(const BullOff &) const = default;
};

// The centre of a picture side of sizeTwips: half of it, rounded to the
// nearest whole twip with ties to even.
int pictureCentre(double sizeTwips);

// The person's distance from the bull for a mouse-down at (x, y) twips on the
// picture whose centre is (centreX, centreY). The mouse reports the cursor's
// hotspot, 240 twips right of and below the dart's drawn tip, and the bull's
// eye is drawn a little up and left of the picture's centre; the reference
// point (centre + (155, 188)) puts the tip on the bull. Rounded down.
int youBullDistance(int centreX, int centreY, double x, double y);

// The Kestro Player's distance: (11 - level) * 160 / (r + 0.5) / 2 twips for
// one uniform draw r, rounded down. It lies above a third of
// (11 - level) * 160 and at most that.
int KestroBullDistance(int level, RandomSource &random);

// ">" repeated distance / 50 times, rounded to the nearest with ties to even.
std::string distanceBar(int distance);

} // namespace tembrel
