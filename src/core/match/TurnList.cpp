#include "match/TurnList.h"

#include <algorithm>

namespace tembrel {

void TurnList::add(int points, int turnNumber)
{
    // The oldest line goes by the turn number, not by counting the lines; a
    // full list makes room the same way, as the list never shows more.
    if (m_count > 0 && (turnNumber > MaxLines || m_count == MaxLines)) {
        std::shift_left(m_lines.begin(), m_lines.begin() + m_count, 1);
        --m_count;
    }
    m_lines[static_cast<std::size_t>(m_count)] = points;
    ++m_count;
}

std::vector<int> TurnList::lines() const
{
    return {m_lines.begin(), m_lines.begin() + m_count};
}

std::string TurnList::text() const
{
    std::string text;
    for (int i = 0; i < m_count; ++i) {
        if (i > 0)
            text += "\r\n";
        text += std::to_string(m_lines[static_cast<std::size_t>(i)]);
    }
    return text;
}

} // namespace tembrel
