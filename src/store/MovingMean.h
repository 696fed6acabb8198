#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace tembrel {

// The mean of the last Window values added: the trend a chart draws through
// matches or drill sessions.
template <std::size_t Window> class MovingMean {
public:
    double add(double value)
    {
        m_window[m_next] = value;
        m_next = (m_next + 1) % m_window.size();
        m_count = std::min(m_count + 1, m_window.size());
        double sum = 0;
        for (std::size_t i = 0; i < m_count; ++i)
            sum += m_window[i];
        return sum / static_cast<double>(m_count);
    }

private:
    std::array<double, Window> m_window{};
    std::size_t m_next = 0;
    std::size_t m_count = 0;
};

} // namespace tembrel
