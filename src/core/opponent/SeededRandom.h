#pragma once

#include "opponent/RandomSource.h"

#include <cstdint>
#include <random>

namespace tembrel {

// A random source that repeats itself: the same seed gives the same draws,
// the same way ClockSeededRandom makes them. For tools that must reproduce
// a run.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);

    float next() override;

private:
    std::mt19937_64 m_engine;
};

} // namespace tembrel
