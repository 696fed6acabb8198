#include "StatisticsQuery.h"

#include "match/MatchRules.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <string_view>
#include <unordered_map>

namespace tembrel {

namespace {

// The legs the person won in one match.
struct LegsWon {
    int count = 0;
    std::int64_t darts = 0;
    std::array<int, 3> checkouts{};
    int fewestDarts = 0;
    int highestCheckout = 0;
};

std::unordered_map<std::int64_t, LegsWon> legsWonByMatch(SQLite::Database &db)
{
    // The legs' key leads with the match, so they come grouped without a sort.
    SQLite::Statement query(db, R"sql(
        SELECT match_id, count(*), sum(darts), sum(checkout_darts = 1), sum(checkout_darts = 2),
               sum(checkout_darts = 3), min(darts), max(checkout)
        FROM legs WHERE winner = 'you' GROUP BY match_id)sql");
    std::unordered_map<std::int64_t, LegsWon> legs;
    while (query.executeStep()) {
        LegsWon &won = legs[query.getColumn(0).getInt64()];
        won.count = query.getColumn(1).getInt();
        won.darts = query.getColumn(2).getInt64();
        for (int i = 0; i < 3; ++i)
            won.checkouts[static_cast<std::size_t>(i)] = query.getColumn(3 + i).getInt();
        won.fewestDarts = query.getColumn(6).getInt();
        won.highestCheckout = query.getColumn(7).getInt();
    }
    return legs;
}

// Keeps the better of best and a new candidate; on a tie the earlier match
// keeps it, so the matches must come oldest first.
void keepBest(std::optional<PersonalBest> &best, PersonalBest candidate, bool higherIsBetter)
{
    if (!best || (higherIsBetter ? candidate.value > best->value : candidate.value < best->value))
        best = candidate;
}

// The mean of the last MovingWindow values added.
class MovingMean {
public:
    double add(double value)
    {
        m_window[m_next] = value;
        m_next = (m_next + 1) % m_window.size();
        m_count = std::min(m_count + 1, m_window.size());
        double sum = 0;
        for (std::size_t i = 0; i < m_count; ++i)
            sum += m_window[i];
        return sum / static_cast<double>(m_count);
    }

private:
    std::array<double, HistoryStatistics::MovingWindow> m_window{};
    std::size_t m_next = 0;
    std::size_t m_count = 0;
};

void add(PersonFigures &to, const PersonFigures &match)
{
    to.played += match.played;
    to.won += match.won;
    to.lost += match.lost;
    to.quit += match.quit;
    to.legsWon += match.legsWon;
    to.legsLost += match.legsLost;
    to.points += match.points;
    to.darts += match.darts;
    to.dartsInLegsWon += match.dartsInLegsWon;
    for (std::size_t i = 0; i < to.checkouts.size(); ++i)
        to.checkouts[i] += match.checkouts[i];
    for (std::size_t i = 0; i < to.bands.size(); ++i)
        to.bands[i] += match.bands[i];
}

} // namespace

std::optional<double> PersonFigures::legsWonPercent() const
{
    const int legs = legsWon + legsLost;
    if (legs == 0)
        return std::nullopt;
    return 100.0 * legsWon / legs;
}

std::optional<double> PersonFigures::average() const
{
    if (darts == 0)
        return std::nullopt;
    return threeDartAverage(points, darts);
}

std::optional<double> PersonFigures::dartsPerLegWon() const
{
    if (legsWon == 0)
        return std::nullopt;
    return static_cast<double>(dartsInLegsWon) / legsWon;
}

HistoryStatistics readStatistics(SQLite::Database &db)
{
    // A match quit before either player threw a dart was never played: the
    // list of past matches keeps it, the figures leave it out.
    const std::unordered_map<std::int64_t, LegsWon> legs = legsWonByMatch(db);

    HistoryStatistics statistics;
    MovingMean averageTrend;
    MovingMean dartsTrend;
    SQLite::Statement query(db, R"sql(
        SELECT id, started, level, result, you_legs, kestro_legs, you_points, you_darts,
               you_180, you_140, you_120, you_100
        FROM matches WHERE result IS NOT NULL AND you_darts + kestro_darts > 0
        ORDER BY started, id)sql");
    while (query.executeStep()) {
        const std::int64_t id = query.getColumn(0).getInt64();
        const std::int64_t date = query.getColumn(1).getInt64();
        const int level = query.getColumn(2).getInt();
        const std::string_view result = query.getColumn(3).getText();

        PersonFigures match;
        match.played = 1;
        match.won = result == "won";
        match.lost = result == "lost";
        match.quit = result == "quit";
        match.legsWon = query.getColumn(4).getInt();
        match.legsLost = query.getColumn(5).getInt();
        match.points = query.getColumn(6).getInt64();
        match.darts = query.getColumn(7).getInt64();
        for (int i = 0; i < 4; ++i)
            match.bands[static_cast<std::size_t>(i)] = query.getColumn(8 + i).getInt();
        const auto won = legs.find(id);
        if (won != legs.end()) {
            match.dartsInLegsWon = won->second.darts;
            match.checkouts = won->second.checkouts;
        }

        add(statistics.overall, match);
        if (level >= 1 && level <= HistoryStatistics::Levels)
            add(statistics.levels[static_cast<std::size_t>(level - 1)], match);

        if (const auto average = match.average()) {
            statistics.averages.push_back({id, date, level, *average, averageTrend.add(*average)});
            if (!match.quit)
                keepBest(statistics.bestAverage, {*average, id, date}, true);
        }
        if (match.bands[0] > 0)
            keepBest(statistics.most180s, {double(match.bands[0]), id, date}, true);
        if (won != legs.end() && won->second.count > 0) {
            const double perLeg = static_cast<double>(won->second.darts) / won->second.count;
            statistics.dartsPerLegWon.push_back({id, date, level, perLeg, dartsTrend.add(perLeg)});
            keepBest(statistics.fewestDartsInLeg, {double(won->second.fewestDarts), id, date},
                     false);
            keepBest(statistics.highestCheckout, {double(won->second.highestCheckout), id, date},
                     true);
        }
    }
    return statistics;
}

} // namespace tembrel
