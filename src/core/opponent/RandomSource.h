#pragma once

namespace tembrel {

// The seam for chance: every random draw of the program is one call to next().
// The program uses ClockSeededRandom; tests script the exact values.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // The next uniform value in [0, 1), in single precision.
    virtual float next() = 0;
};

} // namespace tembrel
