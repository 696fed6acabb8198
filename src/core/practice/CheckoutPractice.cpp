/*
 * Runs a checkout practice session over a list of rests drawn once, when the drill is built. Each
 * entered total goes to turnOf, which rules it by the match's outcome at the current rest without
 * changing anything. apply then moves m_rest, m_turnAtRest and m_place on. figuresOf recounts
 * finishes from the kept turns alone, using the same end-of-rest rule as apply.
 */
#include "practice/CheckoutPractice.h"

#include "advice/CheckoutAdvice.h"
#include "match/CallerTexts.h"
#include "match/PersonEntry.h"
#include "opponent/SeededRandom.h"

#include <cmath>
#include <utility>

namespace tembrel {

namespace {

// Whether turn, the turnsAtRest-th at its rest, ends the attempt at it.
bool endsRest(const DrillTurn &turn, int turnsAtRest)
{
    // A checkout (standing 0) ends the rest at once; otherwise the rest ends with its third turn,
    // so a rest has one to three turns.
    return turn.standing == 0 || turnsAtRest == CheckoutPractice::TurnsPerRest;
}

} // namespace

CheckoutPractice::CheckoutPractice(const DrillOptions &options, Dialogs &dialogs)
    : Drill(options, dialogs), m_rests(drawRests(options.range, options.seed, options.count))
{
    restart();
}

std::vector<int> CheckoutPractice::drawRests(CheckoutRange range, std::uint64_t seed, int count)
{
    std::vector<int> finishes = checkoutRests(range);

    // SeededRandom and a shuffle of our own rather than std::shuffle, whose
    // order differs between standard libraries: a seed must give the same
    // rests in every build.
    SeededRandom random(seed);
    std::vector<int> rests;
    // A negative count is clamped so it does not become a huge size_t; the loop below then adds
    // nothing.
    rests.reserve(static_cast<std::size_t>(std::max(count, 0)));
    while (static_cast<int>(rests.size()) < count) {
        // One Fisher–Yates pass over the whole list, starting from the last pass's order: j is the
        // floor of next() times i, swapped into place i-1. With 10 finishes and count 25, three
        // passes are drawn and the third gives only its first 5.
        for (std::size_t i = finishes.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(
                std::floor(static_cast<double>(random.next()) * static_cast<double>(i)));
            std::swap(finishes[i - 1], finishes[j]);
        }
        for (int rest : finishes) {
            if (static_cast<int>(rests.size()) == count)
                break;
            rests.push_back(rest);
        }
    }
    return rests;
}

std::string CheckoutPractice::prompt() const
{
    return over() ? std::string() : std::to_string(m_rest);
}

std::string_view CheckoutPractice::suggestion() const
{
    return over() ? std::string_view() : adviceFor(m_rest);
}

std::string CheckoutPractice::call() const
{
    std::string call;
    if (const DrillTurn *last = lastTurn())
        call = last->standing == 0 ? gameShotCall() : scoreCall(last->bust ? 0 : last->entered);
    const std::string next =
        over() ? checkoutPracticeOverCall(static_cast<int>(figures().all.finishes),
                                          static_cast<int>(figures().all.attempts))
               : requireCall(m_rest);
    // Example: 60 thrown at 100 gives the score call for 60, a space, then the call that requires
    // 40.
    if (!call.empty() && !next.empty())
        call += " ";
    return call + next;
}

DrillSummary CheckoutPractice::summary() const
{
    int darts = 0;
    for (const DrillTurn &turn : turns())
        darts += turn.darts;
    return {over(), static_cast<int>(turns().size()), darts, 100.0 * figures().all.share()};
}

int CheckoutPractice::dartsUsed(int score) const
{
    if (outcomeAt(m_rest, score) != RestOutcome::Checkout)
        return 3;
    return askCheckoutDarts(dialogs(), m_rest);
}

std::optional<DrillTurn> CheckoutPractice::turnOf(int score, int darts) const
{
    if (over() || score < 0 || score > 180)
        return std::nullopt;
    const RestOutcome outcome = outcomeAt(m_rest, score);
    const bool checkout = outcome == RestOutcome::Checkout;
    // A checkout may use 1 to 3 darts, matching what dartsUsed asks; any other turn uses exactly
    // 3.
    if (checkout ? darts < 1 || darts > 3 : darts != 3)
        return std::nullopt;
    const bool bust = outcome == RestOutcome::Bust;
    // The drill ends on the turn that closes the last rest. With 10 rests, that is a checkout or
    // the third turn while at place 10.
    const bool restOver = checkout || m_turnAtRest + 1 == TurnsPerRest;
    return DrillTurn{.number = nextNumber(),
                     .round = m_place,
                     .target = m_rest,
                     .entered = score,
                     .darts = darts,
                     .bust = bust,
                     .standing = checkout ? 0
                                 : bust   ? m_rest
                                          : m_rest - score,
                     .ends = restOver && m_place == static_cast<int>(m_rests.size())};
}

void CheckoutPractice::restart()
{
    m_place = 1;
    m_rest = m_rests.empty() ? 0 : m_rests.front();
    m_turnAtRest = 0;
}

void CheckoutPractice::apply(const DrillTurn &turn)
{
    ++m_turnAtRest;
    if (!endsRest(turn, m_turnAtRest)) {
        // A rest not yet over carries on at what stands: the same rest after a bust, otherwise the
        // rest minus the score.
        m_rest = turn.standing;
        return;
    }
    ++m_place;
    m_rest = over() ? 0 : m_rests[static_cast<std::size_t>(m_place - 1)];
    m_turnAtRest = 0;
}

CheckoutPractice::Figures CheckoutPractice::figuresOf(std::span<const DrillTurn> turns)
{
    Figures figures;
    int turnsAtRest = 0;
    int darts = 0;
    int drawn = 0;
    for (const DrillTurn &turn : turns) {
        if (turnsAtRest == 0)
            drawn = turn.target; // a rest's first turn is thrown at the rest drawn
        ++turnsAtRest;
        darts += turn.darts;
        if (!endsRest(turn, turnsAtRest))
            continue;
        const bool checkout = turn.standing == 0;
        for (FinishFigures *f :
             {&figures.all, &figures.byRange[static_cast<std::size_t>(rangeOf(drawn))]}) {
            ++f->attempts;
            if (checkout) {
                ++f->finishes;
                f->darts += darts;
            }
        }
        turnsAtRest = 0;
        darts = 0;
    }
    return figures;
}

} // namespace tembrel
