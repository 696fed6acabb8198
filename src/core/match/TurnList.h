#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tembrel {

// The turn scores of the current leg as a game screen list shows them: one
// line per turn, newest at the bottom, keeping the latest 30 turns.
//
// The lines live in a fixed ring inside the object, so a match state that
// holds two lists is copied and reset without allocating.
class TurnList {
public:
    static constexpr int MaxLines = 30;

    // AddTurnToList: adds a turn's points as the newest line. turnNumber is
    // the player's turn count in the leg including this turn; from turn 31
    // on the oldest line is dropped. Inline, as every turn adds a line.
    void add(int points, int turnNumber)
    {
        // The oldest line goes by the turn number, not by counting the lines;
        // a full ring makes room the same way, as the list never shows more.
        if (m_count > 0 && (turnNumber > MaxLines || m_count == MaxLines)) {
            m_first = m_first + 1 == MaxLines ? 0 : m_first + 1;
            --m_count;
        }
        const int slot = m_first + m_count;
        m_ring[static_cast<std::size_t>(slot >= MaxLines ? slot - MaxLines : slot)] =
            static_cast<std::int16_t>(points);
        ++m_count;
    }
    void clear() { m_count = 0; }

    // The lines, oldest first.
    std::vector<int> lines() const;
    // The lines joined by "\r\n", with no line break before the first.
    std::string text() const;

private:
    int line(int i) const { return m_ring[(m_first + i) % MaxLines]; }

    // A turn scores at most 180: 16 bits keep the match state small, which
    // every match sets up and every leg's end copies.
    std::array<std::int16_t, MaxLines> m_ring{};
    int m_first = 0; // where the oldest line is
    int m_count = 0;
};

} // namespace tembrel
