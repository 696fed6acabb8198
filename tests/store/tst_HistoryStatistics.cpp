#include "HistoryStatistics.h"
#include "TemporaryHistory.h"

#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::PersonFigures)
Q_DECLARE_METATYPE(tembrel::RecentForm)
Q_DECLARE_METATYPE(tembrel::StatisticsFilter)

namespace tembrel {
char *toString(const RecentForm &form)
{
    return QTest::toString(QString("%1 matches, %2 points in %3 darts")
                               .arg(form.matches)
                               .arg(form.points)
                               .arg(form.darts));
}
} // namespace tembrel

namespace {

// A figure of PersonFigures by name, for tables of figures; -1 when empty.
double figureNamed(const PersonFigures &f, const QString &name)
{
    const auto value = [](auto figure) { return figure ? double(*figure) : -1.0; };
    const Player kestro = Player::Kestro;
    if (name == "played")
        return f.played;
    if (name == "won / lost / quit")
        return f.won * 100 + f.lost * 10 + f.quit;
    if (name == "legs won %")
        return value(f.legsWonPercent());
    if (name == "average")
        return value(f.average());
    if (name == "first 9")
        return value(f.first9Average());
    if (name == "finishing rate")
        return value(f.finishingRate());
    if (name == "highest checkout")
        return value(f.highestCheckout());
    if (name == "best leg")
        return value(f.bestLeg());
    if (name == "fast legs")
        return value(f.fastLegs());
    if (name == "darts per leg won")
        return value(f.dartsPerLegWon());
    if (name == "checkouts 1 / 2 / 3")
        return f.checkouts[0] * 100 + f.checkouts[1] * 10 + f.checkouts[2];
    if (name == "180s")
        return f.tally[Player::You].bands[0];
    if (name == "Kestro average")
        return value(f.average(kestro));
    if (name == "Kestro first 9")
        return value(f.first9Average(kestro));
    if (name == "Kestro finishing rate")
        return value(f.finishingRate(kestro));
    if (name == "Kestro highest checkout")
        return value(f.highestCheckout(kestro));
    if (name == "Kestro best leg")
        return value(f.bestLeg(kestro));
    if (name == "Kestro fast legs")
        return value(f.fastLegs(kestro));
    qWarning() << "no figure named" << name;
    return -2;
}

StatisticsFilter filter(int start, int level = 0, std::int64_t since = 0)
{
    return {start, level, since};
}

} // namespace

// The person's statistics read from histories whose figures are worked out
// by hand, kept through the store: TemporaryHistory::keepSixMatches() (the
// totals made by hand) and keepCountedMatches() (the tallies counted from
// the turns as a game counts them).
class tst_HistoryStatistics : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyHistory();
    void overall();
    void perLevel_data();
    void perLevel();
    void personalBests();
    void chartsInTimeOrder();
    void movingAverageOfTheLastTenMatches();
    void recentFormCountsMatchesPlayedToTheEnd_data();
    void recentFormCountsMatchesPlayedToTheEnd();
    void recentFormLooksAtTheNewestTen();
    void figuresByHand_data();
    void figuresByHand();
    void narrowing_data();
    void narrowing();
    void personalBestsPerStartScore();
    void checkoutPercentageByHand_data();
    void checkoutPercentageByHand();
    void rowsReadOnce();
    void rowsKeptUpToDate_data();
    void rowsKeptUpToDate();

private:
    void fillSixMatches() { m_history->keepSixMatches(); }
    HistoryStatistics read() { return m_history->store()->statistics(); }

    std::unique_ptr<TemporaryHistory> m_history;
};

void tst_HistoryStatistics::init()
{
    m_history = std::make_unique<TemporaryHistory>();
    QVERIFY(m_history->store());
}

void tst_HistoryStatistics::cleanup()
{
    m_history.reset();
}

void tst_HistoryStatistics::emptyHistory()
{
    // An unfinished match alone is still an empty history.
    m_history->keepUnfinished(T0, 180);
    const HistoryStatistics statistics = read();
    QVERIFY(statistics.empty());
    QCOMPARE(statistics, HistoryStatistics());
    QVERIFY(!statistics.overall.average());
    QVERIFY(!statistics.overall.legsWonPercent());
    QVERIFY(!statistics.overall.dartsPerLegWon());
}

void tst_HistoryStatistics::overall()
{
    fillSixMatches();
    const PersonFigures all = read().overall;
    // The match quit before the first dart is not among them.
    QCOMPARE(all.played, 4);
    QCOMPARE(all.won, 2);
    QCOMPARE(all.lost, 1);
    QCOMPARE(all.quit, 1);
    QCOMPARE(all.legsWon(), 4);
    QCOMPARE(all.legsLost(), 2);
    QCOMPARE(*all.legsWonPercent(), 100.0 * 4 / 6);
    QCOMPARE(all.tally[Player::You].points, std::int64_t(2504));
    QCOMPARE(all.tally[Player::You].darts, std::int64_t(96));
    QCOMPARE(*all.average(), 78.25); // 2504 / 96 * 3
    QCOMPARE(all.dartsInLegsWon, std::int64_t(15 + 12 + 9 + 21));
    QCOMPARE(*all.dartsPerLegWon(), 14.25);
    QCOMPARE(all.checkouts, (std::array<int, 3>{1, 1, 2}));
    QCOMPARE(all.tally[Player::You].bands, (std::array<int, 4>{5, 3, 1, 4}));
}

void tst_HistoryStatistics::perLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<double>>("expected"); // played, won, lost, quit, legs won and lost
    QTest::addColumn<std::int64_t>("points");
    QTest::addColumn<std::int64_t>("darts");
    QTest::addColumn<QList<int>>("checkoutsAndBands");
    QTest::addColumn<double>("average");

    QTest::newRow("level 4: won and lost")
        << 4 << QList<double>{2, 1, 1, 0, 2, 2} << std::int64_t(1403) << std::int64_t(63)
        << QList<int>{1, 0, 1, 1, 2, 1, 4} << 1403.0 / 63 * 3;
    QTest::newRow("level 7: won and quit")
        << 7 << QList<double>{2, 1, 0, 1, 2, 0} << std::int64_t(1101) << std::int64_t(33)
        << QList<int>{0, 1, 1, 4, 1, 0, 0} << 1101.0 / 33 * 3;
    // Quit before the first dart: played by nobody.
    QTest::newRow("level 1: quit at once")
        << 1 << QList<double>{0, 0, 0, 0, 0, 0} << std::int64_t(0) << std::int64_t(0)
        << QList<int>{0, 0, 0, 0, 0, 0, 0} << -1.0;
    QTest::newRow("level 10: never played")
        << 10 << QList<double>{0, 0, 0, 0, 0, 0} << std::int64_t(0) << std::int64_t(0)
        << QList<int>{0, 0, 0, 0, 0, 0, 0} << -1.0;
}

void tst_HistoryStatistics::perLevel()
{
    QFETCH(int, level);
    QFETCH(QList<double>, expected);
    QFETCH(std::int64_t, points);
    QFETCH(std::int64_t, darts);
    QFETCH(QList<int>, checkoutsAndBands);
    QFETCH(double, average);
    fillSixMatches();
    const PersonFigures figures = read().level(level);
    QCOMPARE((QList<double>{double(figures.played), double(figures.won), double(figures.lost),
                            double(figures.quit), double(figures.legsWon()),
                            double(figures.legsLost())}),
             expected);
    QCOMPARE(figures.tally[Player::You].points, points);
    QCOMPARE(figures.tally[Player::You].darts, darts);
    QList<int> counts(figures.checkouts.cbegin(), figures.checkouts.cend());
    for (int turns : figures.tally[Player::You].bands)
        counts << turns;
    QCOMPARE(counts, checkoutsAndBands);
    if (average < 0)
        QVERIFY(!figures.average());
    else
        QCOMPARE(*figures.average(), average);
}

void tst_HistoryStatistics::personalBests()
{
    fillSixMatches();
    const PersonalBests bests = read().bestsFrom(501);
    // 83.5 twice, in matches 1 and 4: the first keeps it. The quit match's
    // 120 and the unfinished match's 300 do not count.
    QCOMPARE(bests.average, std::optional(PersonalBest{83.5, 1, T0}));
    // The 9 darts of the quit match count: the leg was won.
    QCOMPARE(bests.fewestDartsInLeg, std::optional(PersonalBest{9, 3, T0 + 3 * Day}));
    // 141 in matches 4 and 3; match 4 was played first.
    QCOMPARE(bests.highestCheckout, std::optional(PersonalBest{141, 4, T0 + 2 * Day}));
    QCOMPARE(bests.most180s, std::optional(PersonalBest{2, 4, T0 + 2 * Day}));
}

void tst_HistoryStatistics::chartsInTimeOrder()
{
    fillSixMatches();
    const HistoryStatistics statistics = read();
    // Match 6 threw no dart and has no average; match 2 won no leg.
    const double second = 401.0 / 27 * 3;
    const std::vector<MatchPoint> averages{
        {1, T0, 4, 83.5, 83.5},
        {2, T0 + Day, 4, second, (83.5 + second) / 2},
        {4, T0 + 2 * Day, 7, 83.5, (83.5 + second + 83.5) / 3},
        {3, T0 + 3 * Day, 7, 120, (83.5 + second + 83.5 + 120) / 4},
    };
    QCOMPARE(statistics.averages.size(), averages.size());
    for (std::size_t i = 0; i < averages.size(); ++i) {
        QCOMPARE(statistics.averages[i].matchId, averages[i].matchId);
        QCOMPARE(statistics.averages[i].date, averages[i].date);
        QCOMPARE(statistics.averages[i].level, averages[i].level);
        QCOMPARE(statistics.averages[i].value, averages[i].value);
        QCOMPARE(statistics.averages[i].moving, averages[i].moving);
    }
    const std::vector<MatchPoint> darts{
        {1, T0, 4, 13.5, 13.5},
        {4, T0 + 2 * Day, 7, 21, 17.25},
        {3, T0 + 3 * Day, 7, 9, 14.5},
    };
    QCOMPARE(statistics.dartsPerLegWon, darts);
}

void tst_HistoryStatistics::movingAverageOfTheLastTenMatches()
{
    // Twelve matches with averages 10, 20, ... 120: from the eleventh on
    // the oldest drop out of the mean.
    for (int i = 1; i <= 12; ++i)
        m_history->keepWonInOneTurn(T0 + i * Day, 4, 10 * i);
    const std::vector<MatchPoint> averages = read().averages;
    QCOMPARE(averages.size(), std::size_t(12));
    QCOMPARE(averages[0].moving, 10.0);
    QCOMPARE(averages[9].moving, 55.0);  // 10 to 100
    QCOMPARE(averages[10].moving, 65.0); // 20 to 110
    QCOMPARE(averages[11].moving, 75.0); // 30 to 120
}

void tst_HistoryStatistics::recentFormCountsMatchesPlayedToTheEnd_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<RecentForm>("form");
    // Won 1002 / 36, lost 401 / 27 and won 501 / 18; the quit and the
    // unfinished matches are not counted.
    QTest::newRow("from 501") << 501 << RecentForm{3, 1002 + 401 + 501, 36 + 27 + 18};
    QTest::newRow("from 301, where none was played") << 301 << RecentForm{};
}

void tst_HistoryStatistics::recentFormCountsMatchesPlayedToTheEnd()
{
    QFETCH(int, start);
    QFETCH(RecentForm, form);
    fillSixMatches();
    QCOMPARE(m_history->store()->recentForm(start), form);
}

void tst_HistoryStatistics::recentFormLooksAtTheNewestTen()
{
    // Twelve won matches from 501, match i with 100 + i points in 3 darts,
    // i days on; the oldest is kept last, so the newest by time is not the
    // newest kept. A match from 301 is the newest of all.
    for (int i = 1; i < 12; ++i)
        m_history->keepWonInOneTurn(T0 + i * Day, 4, 100 + i);
    m_history->keepWonInOneTurn(T0, 4, 100);
    m_history->keepWon(T0 + 20 * Day, 301, 301, 9);

    // Matches 2 to 11: 10 x 100 + (2 + 3 + ... + 11) points.
    QCOMPARE(m_history->store()->recentForm(501), (RecentForm{10, 1000 + 65, 30}));
    QCOMPARE(m_history->store()->recentForm(301), (RecentForm{1, 301, 9}));
}

void tst_HistoryStatistics::figuresByHand_data()
{
    QTest::addColumn<StatisticsFilter>("filter");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<double>("expected"); // -1: shown as none

    // A: 501 at level 3, won in 16 darts: 100, 140, 180, 41, a bust at 40,
    //    then 40 with one dart; the Kestro Player 60, 45, 100, 85, 131.
    // B: 170 at level 3, won 2 - 0: 170 in three darts; then 90, 60 and 20
    //    with two darts (8 in the leg); the Kestro Player 60, 70, 20 (missing
    //    at 40).
    // C: 501 at level 5, quit after 60 and 45; the Kestro Player 100.
    // D: 501 at level 5, lost: 26, 100, 60 against 180, 140, 141 and 40 in
    //    three darts (a 12-darter).
    // E: 1001 at level 5, quit before a dart: in no figure.
    const StatisticsFilter all;
    const QList<std::tuple<const char *, StatisticsFilter, const char *, double>> rows{
        {"all", all, "played", 4},
        {"all", all, "won / lost / quit", 211},
        {"all", all, "legs won %", 75},            // 3 of 4
        {"all", all, "average", 1132.0 / 42 * 3},  // 501 + 340 + 105 + 186
        {"all", all, "first 9", 1051.0 / 35 * 3},  // 420 / 9, 340 / 11, 105 / 6, 186 / 9
        {"all", all, "finishing rate", 200.0 / 3}, // at 40 (bust), 40 and 20: 2 of 3
        {"all", all, "highest checkout", 170},
        {"all", all, "best leg", 3},          // the 170 in three darts
        {"all", all, "fast legs", 0},         // B's two are from 170
        {"all", all, "darts per leg won", 9}, // 16 + 3 + 8 in 3 legs
        {"all", all, "checkouts 1 / 2 / 3", 111},
        {"all", all, "180s", 1},
        {"all", all, "Kestro average", 1172.0 / 39 * 3}, // 421 + 150 + 100 + 501
        {"all", all, "Kestro first 9", 916.0 / 30 * 3},  // 205, 150, 100, 461
        {"all", all, "Kestro finishing rate", 50},       // 40 missed in B, 40 taken in D
        {"all", all, "Kestro highest checkout", 40},
        {"all", all, "Kestro best leg", 12},
        {"all", all, "Kestro fast legs", 1},
        {"501", filter(501), "played", 3},
        {"501", filter(501), "average", 792.0 / 31 * 3},
        {"501", filter(501), "finishing rate", 50}, // A's bust and checkout
        {"501", filter(501), "best leg", 16},
        {"501", filter(501), "highest checkout", 40},
        {"170", filter(170), "average", 340.0 / 11 * 3},
        {"170", filter(170), "first 9", 340.0 / 11 * 3}, // every turn among the first three
        {"170", filter(170), "finishing rate", 100},
        {"170", filter(170), "checkouts 1 / 2 / 3", 11},
        {"170", filter(170), "fast legs", -1}, // none from 501 in view
        {"170", filter(170), "Kestro finishing rate", 0},
        {"level 5", filter(0, 5), "won / lost / quit", 11},
        {"level 5", filter(0, 5), "finishing rate", -1},   // no chance of the person's
        {"level 5", filter(0, 5), "highest checkout", -1}, // no leg won
        {"level 5", filter(0, 5), "darts per leg won", -1},
        {"level 5", filter(0, 5), "Kestro average", 601.0 / 15 * 3},
        {"level 5", filter(0, 5), "Kestro first 9", 561.0 / 12 * 3},
        {"nothing in view", filter(301), "played", 0},
        {"nothing in view", filter(301), "average", -1},
        {"nothing in view", filter(301), "first 9", -1},
        {"nothing in view", filter(301), "best leg", -1},
    };
    for (const auto &[name, filter, figure, expected] : rows)
        QTest::addRow("%s: %s", name, figure) << filter << QString(figure) << expected;
}

void tst_HistoryStatistics::figuresByHand()
{
    QFETCH(StatisticsFilter, filter);
    QFETCH(QString, figure);
    QFETCH(double, expected);
    m_history->keepCountedMatches();
    const PersonFigures figures = m_history->store()->statistics(filter).overall;
    QCOMPARE(figureNamed(figures, figure), expected);
}

void tst_HistoryStatistics::checkoutPercentageByHand_data()
{
    QTest::addColumn<int>("level");  // 0 for all
    QTest::addColumn<double>("you"); // -1 for none
    QTest::addColumn<double>("kestro");

    // Level 3: you 1 checkout in 0 + 3 + 2 darts at a double; the Kestro
    // Player 0 in 1. Level 5: you never counted; the Kestro Player 1 in 2.
    QTest::newRow("all levels") << 0 << 20.0 << 100.0 / 3;
    QTest::newRow("level 3") << 3 << 20.0 << 0.0;
    QTest::newRow("level 5: nothing asked of you") << 5 << -1.0 << 50.0;
}

void tst_HistoryStatistics::checkoutPercentageByHand()
{
    QFETCH(int, level);
    QFETCH(double, you);
    QFETCH(double, kestro);

    const auto aims = [](std::initializer_list<Dart> targets) {
        std::vector<KestroThrow> throws;
        for (const Dart target : targets)
            throws.push_back({target, Dart::single(1), false});
        return throws;
    };
    const Dart t20 = Dart::treble(20);
    // clang-format off
    m_history->keep({.started = T0, .result = MatchResult::Won, .level = 3, .start = 170,
        .turns = {{.score = 130, .rest = 40, .doubleDarts = 0},
                  {.you = false, .score = 60, .rest = 110, .throws = aims({t20, t20, t20})},
                  {.score = 20, .rest = 20, .doubleDarts = 3},
                  {.you = false, .score = 70, .rest = 40,
                   .throws = aims({t20, Dart::single(10), Dart::double_(20)})},
                  {.score = 20, .rest = 0, .darts = 2, .legDarts = 8, .doubleDarts = 2}},
        .countTurns = true});
    m_history->keep({.started = T0 + Day, .result = MatchResult::Lost, .level = 5, .start = 170,
        .turns = {{.you = false, .score = 130, .rest = 40, .throws = aims({t20, t20, t20})},
                  {.score = 45, .rest = 125},
                  {.you = false, .score = 40, .rest = 0, .darts = 2, .legDarts = 5,
                   .throws = aims({Dart::double_(20), Dart::double_(10)})}},
        .countTurns = true});
    // clang-format on
    const HistoryStatistics statistics = read();
    const PersonFigures &figures = level == 0 ? statistics.overall : statistics.level(level);
    const auto value = [](std::optional<double> figure) { return figure ? *figure : -1.0; };
    QCOMPARE(value(figures.checkoutPercentage()), you);
    QCOMPARE(value(figures.checkoutPercentage(Player::Kestro)), kestro);
}

void tst_HistoryStatistics::narrowing_data()
{
    QTest::addColumn<StatisticsFilter>("filter");
    QTest::addColumn<QList<int>>("matches"); // A to E as 0 to 4, in the figures, oldest first
    QTest::addColumn<bool>("listsE");        // E, quit at once: listed, in no figure

    QTest::newRow("all") << StatisticsFilter() << QList<int>{0, 1, 2, 3} << true;
    QTest::newRow("501") << filter(501) << QList<int>{0, 2, 3} << false;
    QTest::newRow("170") << filter(170) << QList<int>{1} << false;
    QTest::newRow("1001") << filter(1001) << QList<int>{} << true;
    QTest::newRow("level 3") << filter(0, 3) << QList<int>{0, 1} << false;
    QTest::newRow("level 5 from 501") << filter(501, 5) << QList<int>{2, 3} << false;
    QTest::newRow("level 4") << filter(0, 4) << QList<int>{} << false;
    // A match begun at the very second the period starts is in it.
    QTest::newRow("since C's start") << filter(0, 0, T0 + 2 * Day) << QList<int>{2, 3} << false;
    QTest::newRow("since a second after")
        << filter(0, 0, T0 + 2 * Day + 1) << QList<int>{3} << false;
    QTest::newRow("since E's start") << filter(0, 0, T0 - Day) << QList<int>{0, 1, 2, 3} << true;
    QTest::newRow("since after all") << filter(0, 0, T0 + 4 * Day) << QList<int>{} << false;
    QTest::newRow("level 3 from 501 since B") << filter(501, 3, T0 + Day) << QList<int>{} << false;
}

void tst_HistoryStatistics::narrowing()
{
    QFETCH(StatisticsFilter, filter);
    QFETCH(QList<int>, matches);
    QFETCH(bool, listsE);
    const std::array<std::int64_t, 5> ids = m_history->keepCountedMatches();
    const std::vector<StatisticsRow> rows = m_history->store()->statisticsRows();
    const HistoryStatistics statistics = HistoryStatistics::of(rows, filter);
    QList<std::int64_t> expected;
    for (int match : matches)
        expected << ids[static_cast<std::size_t>(match)];
    QList<std::int64_t> shown;
    for (const MatchPoint &point : statistics.averages)
        shown << point.matchId;
    QCOMPARE(shown, expected);
    QCOMPARE(statistics.overall.played, int(matches.size()));
    // The levels add up to the whole.
    int played = 0;
    for (const PersonFigures &level : statistics.levels)
        played += level.played;
    QCOMPARE(played, statistics.overall.played);
    // The list of past matches keeps E where the filter admits it.
    QCOMPARE(rows.front().match.id, ids[4]);
    QCOMPARE(filter.admits(rows.front().match), listsE);
}

void tst_HistoryStatistics::personalBestsPerStartScore()
{
    const std::array<std::int64_t, 5> ids = m_history->keepCountedMatches();
    const HistoryStatistics statistics = read();
    // From 501: A is the best and only match played to the end and won.
    const PersonalBests from501 = statistics.bestsFrom(501);
    QCOMPARE(from501.average, std::optional(PersonalBest{501.0 / 16 * 3, ids[0], T0}));
    QCOMPARE(from501.fewestDartsInLeg, std::optional(PersonalBest{16, ids[0], T0}));
    QCOMPARE(from501.highestCheckout, std::optional(PersonalBest{40, ids[0], T0}));
    QCOMPARE(from501.most180s, std::optional(PersonalBest{1, ids[0], T0}));
    // From 170 the leg of three darts and its 170, which 501 never sees.
    const PersonalBests from170 = statistics.bestsFrom(170);
    QCOMPARE(from170.average, std::optional(PersonalBest{340.0 / 11 * 3, ids[1], T0 + Day}));
    QCOMPARE(from170.fewestDartsInLeg, std::optional(PersonalBest{3, ids[1], T0 + Day}));
    QCOMPARE(from170.highestCheckout, std::optional(PersonalBest{170, ids[1], T0 + Day}));
    QCOMPARE(from170.most180s, std::nullopt);
    // Narrowed to a level, the bests are that level's.
    QCOMPARE(m_history->store()->statistics(filter(501, 5)).bestsFrom(501),
             (PersonalBests{{PersonalBest{62, ids[3], T0 + 3 * Day}}, {}, {}, {}}));
    QCOMPARE(statistics.bestsFrom(301), PersonalBests());
}

void tst_HistoryStatistics::rowsReadOnce()
{
    // The rows carry what the figures need: narrowing them in memory gives
    // what the store gives for the same filter, and the list's matches as
    // matches() has them, oldest first.
    m_history->keepCountedMatches();
    fillSixMatches();
    const std::vector<StatisticsRow> rows = m_history->store()->statisticsRows();
    std::vector<KeptMatch> matches = m_history->store()->matches();
    std::reverse(matches.begin(), matches.end());
    QCOMPARE(rows.size(), matches.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i].match, matches[i]);
    const StatisticsRow &sixFirst = *std::find_if(rows.begin(), rows.end(), [](const auto &row) {
        return row.match.started == T0 && row.match.options.Level == 4;
    });
    QCOMPARE(sixFirst.dartsInLegsWon, std::int64_t(15 + 12));
    QCOMPARE(sixFirst.checkouts, (std::array<int, 3>{1, 0, 1}));
}

void tst_HistoryStatistics::rowsKeptUpToDate_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a match won here") << "won";
    QTest::newRow("a match quit here") << "quit";
    QTest::newRow("a won match reopened by an undo") << "undo";
    QTest::newRow("an earlier run's match quit here") << "abandoned";
    QTest::newRow("a match kept by another Tembrel") << "other";
}

void tst_HistoryStatistics::rowsKeptUpToDate()
{
    // The rows are read once and then kept up to date by the store: after
    // each change they are what a fresh read of the file gives.
    QFETCH(QString, change);
    const MatchOptions options{1, 1, 5, 501};
    std::int64_t abandoned = 0;
    {
        // An earlier run left a match unfinished.
        const std::unique_ptr<HistoryStore> earlier = m_history->open();
        QVERIFY(earlier);
        earlier->beginMatch(options, false);
        abandoned = earlier->currentMatch();
    }
    fillSixMatches();
    HistoryStore *store = m_history->store();
    const std::size_t before = store->statisticsRows().size();

    const auto fresh = [this] { return m_history->open()->statisticsRows(); };
    std::size_t after = before + 1;
    if (change == "won") {
        m_history->keepWon(T0 + 9 * Day, 170, 170, 3);
    } else if (change == "quit") {
        store->beginMatch(options, true);
        store->matchQuit();
    } else if (change == "undo") {
        // The newest match is won, then its last turn is taken back.
        m_history->keepWonInOneTurn(T0 + 9 * Day, 5, 501);
        QCOMPARE(store->statisticsRows(), fresh());
        store->turnsTakenBack(0, PerPlayer<MatchTally>{});
        after = before;
    } else if (change == "abandoned") {
        QCOMPARE(store->abandonedMatch()->id, abandoned);
        store->quitAbandoned(abandoned);
    } else {
        const std::unique_ptr<HistoryStore> other = m_history->open();
        other->beginMatch(options, false);
        other->matchQuit();
    }
    QVERIFY(!store->fault());
    const std::vector<StatisticsRow> rows = store->statisticsRows();
    QCOMPARE(rows.size(), after);
    QCOMPARE(rows, fresh());
}

QTEST_GUILESS_MAIN(tst_HistoryStatistics)
#include "tst_HistoryStatistics.moc"
