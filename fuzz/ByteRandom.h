#pragma once

#include "ByteFeed.h"
#include "opponent/RandomSource.h"

namespace tembrel::fuzz {

// The Kestro Player's random source, fed by the fuzzer's input.
class ByteRandom final : public RandomSource {
public:
    explicit ByteRandom(ByteFeed &feed) : m_feed(feed) {}

    float next() override { return static_cast<float>(m_feed.uniform()); }

private:
    ByteFeed &m_feed;
};

} // namespace tembrel::fuzz
