#pragma once

#include "practice/Drill.h"
#include "practice/FinishFigures.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tembrel {

// Checkout practice: a session of rests drawn from a range, each to be
// finished with nine darts (three turns). The turns are entered exactly as
// in a match, through the match's own rules: the same boxes for the entry,
// busts (the rest stays), the which-dart question at a checkout, the
// checkout advice for the rest.
//
// The rests are the options' count, drawn from the rests three darts can
// finish in the options' range: every one once, in an order shuffled from
// the options' seed, before any comes again. The order follows from the
// seed alone, so a resumed session draws the same rests.
class CheckoutPractice final : public Drill {
public:
    static constexpr int TurnsPerRest = 3;

    CheckoutPractice(const DrillOptions &options, Dialogs &dialogs);

    // The session's rests in the order they are played: count of them from
    // the rests three darts can finish in range, shuffled from seed.
    static std::vector<int> drawRests(CheckoutRange range, std::uint64_t seed, int count);

    // Rests tried (played to a checkout or through their nine darts) and
    // finished, and the darts of the finishes, counted as the Kestro
    // Player's levels are counted (FinishFigures), so that the two compare.
    struct Figures {
        FinishFigures all;
        std::array<FinishFigures, 3> byRange{}; // Low, Middle, High
    };
    // The figures of a session's kept turns: each rest counted once it is
    // over, in its range and in all.
    static Figures figuresOf(std::span<const DrillTurn> turns);
    Figures figures() const { return figuresOf(turns()); }

    const std::vector<int> &rests() const { return m_rests; }
    // The rest's place in the session, from 1; past the last once done.
    int place() const { return m_place; }
    // The person's rest now.
    int rest() const { return m_rest; }
    // The turn under way at this rest, 1 to 3.
    int turnAtRest() const { return m_turnAtRest + 1; }

    EntryKind entryKind() const override { return EntryKind::Total; }
    std::string prompt() const override;
    std::string_view suggestion() const override;
    std::string call() const override;
    DrillSummary summary() const override;

private:
    int dartsUsed(int score) const override;
    std::optional<DrillTurn> turnOf(int score, int darts) const override;
    void restart() override;
    void apply(const DrillTurn &turn) override;
    bool over() const { return m_place > static_cast<int>(m_rests.size()); }

    const std::vector<int> m_rests;
    int m_place = 1;
    int m_rest = 0;
    int m_turnAtRest = 0; // turns already thrown at this rest
};

} // namespace tembrel
