#include "match/TurnList.h"

namespace tembrel {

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
