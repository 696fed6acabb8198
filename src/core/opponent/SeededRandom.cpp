#include "opponent/SeededRandom.h"

namespace tembrel {

SeededRandom::SeededRandom(std::uint64_t seed)
{
    std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                           static_cast<std::uint32_t>(seed >> 32)};
    m_engine.seed(sequence);
}

float SeededRandom::next()
{
    // The top 24 bits: every float in [0, 1) with step 2^-24, never 1.
    return static_cast<float>(m_engine() >> 40) * 0x1.0p-24f;
}

} // namespace tembrel
