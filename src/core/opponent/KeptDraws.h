#pragma once

#include "opponent/RandomSource.h"

#include <cstdint>
#include <vector>

namespace tembrel {

// The Kestro Player's luck in one match: a repeatable source of draws and a
// position in them. Every draw it passes on is kept, so it can go back to
// any earlier position and give the same draws again; asked to go forward
// past what it has kept, it draws from the source and keeps those too.
//
// Over a source that starts afresh from a seed (SeededRandom), a position is
// all it takes to stand where an earlier run stood: undo, a resume and a
// crash in the middle of a turn all give the same darts again.
class KeptDraws final : public RandomSource {
public:
    explicit KeptDraws(RandomSource &source) : m_source(source) {}

    float next() override
    {
        if (m_position == m_kept.size())
            m_kept.push_back(m_source.next());
        return m_kept[m_position++];
    }

    // How many draws the match has used: where the next one comes from.
    std::uint64_t position() const { return m_position; }
    // Makes the next draw the one at position.
    void seek(std::uint64_t position)
    {
        while (m_kept.size() < position)
            m_kept.push_back(m_source.next());
        m_position = static_cast<std::size_t>(position);
    }

private:
    RandomSource &m_source;
    std::vector<float> m_kept;
    std::size_t m_position = 0;
};

} // namespace tembrel
