#pragma once

#include <cstddef>
#include <cstdint>

namespace tembrel::fuzz {

// A fuzzer's input read front to back: every choice the run makes (the next
// step, a typed key, a box's answer, where a dart lands) takes the next
// byte, so the fuzzer steers all of them. Past the end every byte reads 0.
class ByteFeed {
public:
    ByteFeed(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_pos >= m_size; }
    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // A uniform value in [0, 1) from two bytes.
    double uniform()
    {
        const unsigned high = byte();
        return static_cast<double>((high << 8) | byte()) / 65536.0;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace tembrel::fuzz
