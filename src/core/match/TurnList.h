#pragma once

#include <array>
#include <string>
#include <vector>

namespace tembrel {

// The turn scores of the current leg as a game screen list shows them: one
// line per turn, newest at the bottom, keeping the latest 30 turns.
class TurnList {
public:
    static constexpr int MaxLines = 30;

    // AddTurnToList: adds a turn's points as the newest line. turnNumber is
    // the player's turn count in the leg including this turn; from turn 31
    // on the oldest line is dropped.
    void add(int points, int turnNumber);
    void clear() { m_count = 0; }

    // The lines, oldest first.
    std::vector<int> lines() const;
    // The lines joined by "\r\n", with no line break before the first.
    std::string text() const;

private:
    // The lines in order, oldest first; the list never holds more than
    // MaxLines, so they fit in place.
    std::array<int, MaxLines> m_lines{};
    int m_count = 0;
};

} // namespace tembrel
