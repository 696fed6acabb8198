#include "practice/CheckoutPractice.h"

#include "advice/CheckoutAdvice.h"
#include "match/CallerTexts.h"
#include "match/PersonEntry.h"
#include "opponent/SeededRandom.h"

#include <cmath>
#include <utility>

namespace tembrel {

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
    rests.reserve(static_cast<std::size_t>(std::max(count, 0)));
    while (static_cast<int>(rests.size()) < count) {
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
        over() ? checkoutPracticeOverCall(static_cast<int>(m_figures.all.finishes),
                                          static_cast<int>(m_figures.all.attempts))
               : requireCall(m_rest);
    if (!call.empty() && !next.empty())
        call += " ";
    return call + next;
}

DrillSummary CheckoutPractice::summary() const
{
    int darts = 0;
    for (const DrillTurn &turn : turns())
        darts += turn.darts;
    return {over(), static_cast<int>(turns().size()), darts, 100.0 * m_figures.all.share()};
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
    if (checkout ? darts < 1 || darts > 3 : darts != 3)
        return std::nullopt;
    const bool bust = outcome == RestOutcome::Bust;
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
    m_restDarts = 0;
    m_figures = {};
}

void CheckoutPractice::apply(const DrillTurn &turn)
{
    m_restDarts += turn.darts;
    ++m_turnAtRest;
    const bool checkout = turn.standing == 0;
    if (!checkout && m_turnAtRest < TurnsPerRest) {
        m_rest = turn.standing;
        return;
    }
    // The rest is over: counted in its range and in all.
    const int drawn = m_rests[static_cast<std::size_t>(m_place - 1)];
    for (FinishFigures *f :
         {&m_figures.all, &m_figures.byRange[static_cast<std::size_t>(rangeOf(drawn))]}) {
        ++f->attempts;
        if (checkout) {
            ++f->finishes;
            f->darts += m_restDarts;
        }
    }
    ++m_place;
    m_rest = over() ? 0 : m_rests[static_cast<std::size_t>(m_place - 1)];
    m_turnAtRest = 0;
    m_restDarts = 0;
}

} // namespace tembrel
