#pragma once

#include "opponent/RandomSource.h"

#include <deque>
#include <initializer_list>
#include <stdexcept>

namespace tembrel::test {

// A random source that returns exactly the values a test queues. Running out
// of values is a test error and throws, so a test never reads a draw it did
// not plan.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<float> values) : m_values(values) {}

    void push(float u) { m_values.push_back(u); }
    // Queue the value that makes the dart model's draw L = floor(u * 99) + 1
    // come out as the given L (1 to 99).
    void pushDraw(int L) { push((static_cast<float>(L) - 0.5f) / 99.0f); }

    float next() override
    {
        if (m_values.empty())
            throw std::logic_error("ScriptedRandom: no value left");
        const float u = m_values.front();
        m_values.pop_front();
        ++m_drawn;
        return u;
    }

    bool empty() const { return m_values.empty(); }
    int drawn() const { return m_drawn; }

private:
    std::deque<float> m_values;
    int m_drawn = 0;
};

} // namespace tembrel::test
