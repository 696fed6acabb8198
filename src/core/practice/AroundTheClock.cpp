/*
 * Runs the around-the-clock drill. The place moves through targets 1 to 21, and 22 means finished.
 * turnOf checks an entered hit count and dart count against the current place, then apply moves
 * the place on and books darts and hits per target. mostHits caps an entry so that it cannot pass
 * the bull. dartsUsed asks how many darts were thrown only on a finishing turn with fewer than
 * three hits. restart resets the place and the figures, and the constructor calls it.
 */
#include "practice/AroundTheClock.h"

#include "match/CallerTexts.h"
#include "match/PersonEntry.h"

#include <algorithm>

namespace tembrel {

namespace {

// The place after the bull: the drill is done.
constexpr int Done = AroundTheClock::Targets + 1;

// The which-dart question is asked as for a checkout of the bull's eye, a
// rest that offers one, two and three darts.
constexpr int BullsEye = 50;

Ring ringOf(ClockVariant variant)
{
    switch (variant) {
    case ClockVariant::Doubles: return Ring::Double;
    case ClockVariant::Trebles: return Ring::Treble;
    // Singles, like any value not matched above, accepts any segment of the number.
    case ClockVariant::Singles: break;
    }
    return Ring::Any;
}

} // namespace

AroundTheClock::AroundTheClock(const DrillOptions &options, Dialogs &dialogs)
    : Drill(options, dialogs)
{
    restart();
}

std::string AroundTheClock::targetAt(int place) const
{
    const Ring ring = ringOf(options().variant);
    // Trebles only: there is no treble bull, so either bull counts.
    return targetName(numberAt(place), place == Targets && ring == Ring::Treble ? Ring::Any : ring);
}

std::string AroundTheClock::prompt() const
{
    return m_place < Done ? targetAt(m_place) : std::string();
}

std::string AroundTheClock::call() const
{
    // Once the drill is done, the call reports the total darts thrown.
    return m_place < Done ? targetCall(prompt()) : clockDoneCall(m_figures.darts);
}

DrillSummary AroundTheClock::summary() const
{
    return {m_figures.completed, static_cast<int>(turns().size()), m_figures.darts,
            static_cast<double>(m_figures.darts)};
}

int AroundTheClock::mostHits() const
{
    // At place 20 this is 22 - 20 = 2 (the 20 and then the bull), and at the bull it is 1.
    return std::min(3, Done - m_place);
}

int AroundTheClock::dartsUsed(int hits) const
{
    if (m_place + hits < Done || hits == 3)
        return 3;
    // For example, one hit on the bull with the answer 1 counts 1 dart, while an answer of 0 ("no
    // check") gives 0 and withdraws the entry.
    const int darts = askCheckoutDarts(dialogs(), BullsEye);
    return darts == 0 ? 0 : std::max(darts, hits);
}

std::optional<DrillTurn> AroundTheClock::turnOf(int hits, int darts) const
{
    if (hits < 0 || hits > mostHits())
        return std::nullopt;
    const bool done = m_place + hits == Done;
    // A turn that does not finish must use all three darts. A finishing turn may use anything from
    // its hit count up to 3.
    if (done ? darts < hits || darts > 3 : darts != 3)
        return std::nullopt;
    return DrillTurn{.number = nextNumber(),
                     .round = m_place,
                     .target = numberAt(m_place),
                     .entered = hits,
                     .darts = darts,
                     .standing = m_place + hits,
                     .ends = done};
}

void AroundTheClock::restart()
{
    m_place = 1;
    m_figures = {};
    for (int place = 1; place <= Targets; ++place)
        m_figures.targets[static_cast<std::size_t>(place - 1)].number = numberAt(place);
}

void AroundTheClock::apply(const DrillTurn &turn)
{
    auto at = [&](int place) -> TargetCount & {
        return m_figures.targets[static_cast<std::size_t>(place - 1)];
    };
    // At place 5, a turn with 2 hits and 3 darts gives target 5 its single miss. The loop then
    // adds one dart and one hit to each of targets 5 and 6, for a total of 3 darts.
    at(m_place).darts += turn.darts - turn.entered;
    for (int k = 0; k < turn.entered; ++k) {
        ++at(m_place + k).darts;
        ++at(m_place + k).hits;
    }
    m_figures.darts += turn.darts;
    m_place = turn.standing;
    m_figures.completed = turn.ends;
}

} // namespace tembrel
