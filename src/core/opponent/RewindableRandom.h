#pragma once

#include "opponent/RandomSource.h"

#include <cstddef>
#include <vector>

namespace tembrel {

// A random source that can go back to an earlier draw. Once a mark has been
// taken it keeps every draw it passes on; after rewind(mark) the same draws
// come again in the same order, and only when they are used up does it draw
// afresh from the source beneath. Before the first mark it keeps nothing and
// only passes the source's draws on.
//
// The match rewinds its draws with its turns, so the Kestro Player's luck
// does not change when the person takes a turn back.
class RewindableRandom final : public RandomSource {
public:
    explicit RewindableRandom(RandomSource &source) : m_source(source) {}

    float next() override
    {
        if (m_position < m_kept.size())
            return m_kept[m_position++];
        const float u = m_source.next();
        if (m_keeping) {
            m_kept.push_back(u);
            ++m_position;
        }
        return u;
    }

    // The position of the next draw, to go back to later.
    std::size_t mark()
    {
        m_keeping = true;
        return m_position;
    }
    // Makes the draws from mark on come again; mark is one that mark() gave.
    void rewind(std::size_t mark) { m_position = mark; }

private:
    RandomSource &m_source;
    std::vector<float> m_kept;
    std::size_t m_position = 0; // within m_kept once keeping
    bool m_keeping = false;
};

} // namespace tembrel
