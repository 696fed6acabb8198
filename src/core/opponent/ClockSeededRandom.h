#pragma once

#include "opponent/RandomSource.h"

#include <cstdint>
#include <random>

namespace tembrel {

// The program's random source: one 64-bit Mersenne Twister, seeded once from
// the clock and std::random_device. Seeding once gives independent uniform
// draws, which is all the dart model and the bull-off need.
class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom();

    float next() override;

    // A new seed for a source that repeats itself (SeededRandom): from the
    // clock and std::random_device, as this source's own.
    static std::uint64_t freshSeed();

private:
    std::mt19937_64 m_engine;
};

} // namespace tembrel
