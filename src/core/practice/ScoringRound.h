#pragma once

#include "practice/Drill.h"

#include <array>
#include <cstdint>

namespace tembrel {

// A scoring round: the options' count of turns (10, 20 or 33), each a
// three-dart total entered as in a match, with the match's boxes (nothing
// above 180; a total no three darts make only when confirmed). Its figures
// are the match's: the three-dart average and the score bands.
class ScoringRound final : public Drill {
public:
    ScoringRound(const DrillOptions &options, Dialogs &dialogs);

    struct Figures {
        std::int64_t points = 0;
        std::int64_t darts = 0;
        std::array<int, 4> bands{}; // turns of 180, 140+, 120+, 100+
        double average() const;
    };
    Figures figures() const { return m_figures; }

    EntryKind entryKind() const override { return EntryKind::Total; }
    std::string prompt() const override;
    std::string call() const override;
    DrillSummary summary() const override;

private:
    std::optional<DrillTurn> turnOf(int score, int darts) const override;
    void restart() override { m_figures = {}; }
    void apply(const DrillTurn &turn) override;

    Figures m_figures;
};

} // namespace tembrel
