#include "match/TurnList.h"

namespace tembrel {

void TurnList::add(int points, int turnNumber)
{
    // The oldest line goes by the turn number, not by counting the lines;
    // a full ring makes room the same way, as the list never shows more.
    if (m_count > 0 && (turnNumber > MaxLines || m_count == MaxLines)) {
        m_first = m_first + 1 == MaxLines ? 0 : m_first + 1;
        --m_count;
    }
    const int slot = m_first + m_count;
    m_ring[slot >= MaxLines ? slot - MaxLines : slot] = static_cast<std::int16_t>(points);
    ++m_count;
}

std::vector<int> TurnList::lines() const
{
    std::vector<int> result;
    result.reserve(static_cast<std::size_t>(m_count));
    for (int i = 0; i < m_count; ++i)
        result.push_back(line(i));
    return result;
}

std::string TurnList::text() const
{
    std::string text;
    for (int i = 0; i < m_count; ++i) {
        if (i > 0)
            text += "\r\n";
        text += std::to_string(line(i));
    }
    return text;
}

} // namespace tembrel
