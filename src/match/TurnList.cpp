#include "match/TurnList.h"

namespace tembrel {

void TurnList::add(int points, int turnNumber)
{
    // The oldest line goes by the turn number, not by counting the lines.
    if (!m_lines.empty() && turnNumber > MaxLines)
        m_lines.pop_front();
    m_lines.push_back(points);
}

std::string TurnList::text() const
{
    std::string text;
    for (int points : m_lines) {
        if (!text.empty())
            text += "\r\n";
        text += std::to_string(points);
    }
    return text;
}

} // namespace tembrel
