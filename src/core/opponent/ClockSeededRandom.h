#pragma once

#include "opponent/RandomSource.h"

#include <random>

namespace tembrel {

// The program's random source: one 64-bit Mersenne Twister, seeded once from
// the clock and std::random_device. Seeding once gives independent uniform
// draws, which is all the dart model and the bull-off need.
class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom();

    float next() override;

private:
    std::mt19937_64 m_engine;
};

} // namespace tembrel
