#pragma once

#include "practice/Drill.h"
#include "practice/DrillTarget.h"

#include <array>

namespace tembrel {

// Around the clock: the numbers 1 to 20 in order, then the bull. Each turn
// the person enters how many of the three darts hit the current target in
// order; every hit moves on one target, so a turn of 3 hits at 18 leaves
// the bull next. The drill ends on the bull, and its figure is the darts it
// took.
//
// The variant says which part of a number counts (see ClockVariant): any
// segment, only its double, or only its treble.
//
// The turn that hits the bull with fewer than three hits may have ended
// before its third dart: the person is asked, with the which-dart question
// of a checkout of the bull's eye (it offers one, two and three darts). An
// answer below the turn's hits counts as many darts as hits, as every hit
// took a dart; "Sorry, no check" withdraws the entry.
//
// Which dart of a turn hit is not entered. For the hit rate per target the
// misses of a turn count against the target it began at, and each hit is
// one dart at its own target: the darts add up to the session's, and the
// last turn's misses come before its hit on the bull.
class AroundTheClock final : public Drill {
public:
    static constexpr int Targets = 21; // 1 to 20 and the bull

    AroundTheClock(const DrillOptions &options, Dialogs &dialogs);

    struct Figures {
        bool completed = false;
        int darts = 0; // to finish, once completed
        std::array<TargetCount, Targets> targets{};
    };
    Figures figures() const { return m_figures; }

    // The place of the current target, 1 to 21; 22 once the bull is hit.
    int place() const { return m_place; }
    // The number at a place: 1 to 20, then Bull.
    static int numberAt(int place) { return place < Targets ? place : Bull; }
    // The target at a place as the screen shows it, in this variant.
    std::string targetAt(int place) const;

    EntryKind entryKind() const override { return EntryKind::Hits; }
    std::string prompt() const override;
    std::string call() const override;
    DrillSummary summary() const override;

private:
    int mostHits() const override;
    int dartsUsed(int hits) const override;
    std::optional<DrillTurn> turnOf(int hits, int darts) const override;
    void restart() override;
    void apply(const DrillTurn &turn) override;

    int m_place = 1;
    Figures m_figures;
};

} // namespace tembrel
