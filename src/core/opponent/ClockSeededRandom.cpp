#include "opponent/ClockSeededRandom.h"

#include <chrono>

namespace tembrel {

namespace {
std::seed_seq makeSeed()
{
    std::random_device device;
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return std::seed_seq{device(), device(), static_cast<std::uint32_t>(ticks),
                         static_cast<std::uint32_t>(ticks >> 32)};
}
} // namespace

ClockSeededRandom::ClockSeededRandom()
{
    auto seed = makeSeed();
    m_engine.seed(seed);
}

std::uint64_t ClockSeededRandom::freshSeed()
{
    return ClockSeededRandom().m_engine();
}

float ClockSeededRandom::next()
{
    // The top 24 bits make every float in [0, 1) with step 2^-24 equally
    // likely and can never round up to 1, which std::generate_canonical can.
    return static_cast<float>(m_engine() >> 40) * 0x1.0p-24f;
}

} // namespace tembrel
