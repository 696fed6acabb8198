#pragma once

#include "practice/Drill.h"
#include "practice/DrillTarget.h"

#include <array>

namespace tembrel {

// The doubles game, known as 27: 21 rounds at the doubles 1 to 20 and then
// the bull's eye (worth 50), three darts each. The person starts with 27
// points and enters how many darts hit the round's double: each hit adds
// the double's value, a round without one takes it off. At 0 or below the
// game is lost at that double; played through, the most it can end with is
// 27 + 3 × (2 + 4 + ... + 40 + 50) = 1437.
class DoublesGame final : public Drill {
public:
    static constexpr int Rounds = 21;
    static constexpr int StartPoints = 27;

    DoublesGame(const DrillOptions &options, Dialogs &dialogs);

    struct Figures {
        int points = StartPoints;
        bool lost = false;
        // The double's number where the game ended (Bull when played
        // through), 0 while it is under way.
        int endedAt = 0;
        std::array<TargetCount, Rounds> doubles{}; // darts and hits per double
    };
    Figures figures() const { return m_figures; }

    // The current round, 1 to 21; 22 once played through.
    int round() const { return m_round; }
    static int numberAt(int round) { return round < Rounds ? round : Bull; }
    // What a hit at the round's double is worth.
    static int valueAt(int round) { return 2 * numberAt(round); }

    EntryKind entryKind() const override { return EntryKind::Hits; }
    std::string prompt() const override;
    std::string call() const override;
    DrillSummary summary() const override;

private:
    std::optional<DrillTurn> turnOf(int hits, int darts) const override;
    void restart() override;
    void apply(const DrillTurn &turn) override;

    int m_round = 1;
    Figures m_figures;
};

} // namespace tembrel
