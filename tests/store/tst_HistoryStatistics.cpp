#include "HistoryStatistics.h"
#include "TemporaryHistory.h"

#include <QTest>

#include <memory>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::PersonFigures)
Q_DECLARE_METATYPE(tembrel::RecentForm)

namespace tembrel {
char *toString(const RecentForm &form)
{
    return QTest::toString(QString("%1 matches, %2 points in %3 darts")
                               .arg(form.matches)
                               .arg(form.points)
                               .arg(form.darts));
}
} // namespace tembrel

// The person's statistics read from a history whose figures are worked out
// by hand: TemporaryHistory::keepSixMatches(), kept through the store.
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
    QCOMPARE(all.legsWon, 4);
    QCOMPARE(all.legsLost, 2);
    QCOMPARE(*all.legsWonPercent(), 100.0 * 4 / 6);
    QCOMPARE(all.points, std::int64_t(2504));
    QCOMPARE(all.darts, std::int64_t(96));
    QCOMPARE(*all.average(), 78.25); // 2504 / 96 * 3
    QCOMPARE(all.dartsInLegsWon, std::int64_t(15 + 12 + 9 + 21));
    QCOMPARE(*all.dartsPerLegWon(), 14.25);
    QCOMPARE(all.checkouts, (std::array<int, 3>{1, 1, 2}));
    QCOMPARE(all.bands, (std::array<int, 4>{5, 3, 1, 4}));
}

void tst_HistoryStatistics::perLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<PersonFigures>("expected");
    QTest::addColumn<double>("average");

    PersonFigures four{2, 1, 1, 0, 2, 2, 1403, 63, 27, {1, 0, 1}, {1, 2, 1, 4}};
    QTest::newRow("level 4: won and lost") << 4 << four << 1403.0 / 63 * 3;
    PersonFigures seven{2, 1, 0, 1, 2, 0, 1101, 33, 30, {0, 1, 1}, {4, 1, 0, 0}};
    QTest::newRow("level 7: won and quit") << 7 << seven << 1101.0 / 33 * 3;
    // Quit before the first dart: played by nobody.
    QTest::newRow("level 1: quit at once") << 1 << PersonFigures() << -1.0;
    QTest::newRow("level 10: never played") << 10 << PersonFigures() << -1.0;
}

void tst_HistoryStatistics::perLevel()
{
    QFETCH(int, level);
    QFETCH(PersonFigures, expected);
    QFETCH(double, average);
    fillSixMatches();
    const PersonFigures figures = read().level(level);
    QCOMPARE(figures, expected);
    if (average < 0)
        QVERIFY(!figures.average());
    else
        QCOMPARE(*figures.average(), average);
}

void tst_HistoryStatistics::personalBests()
{
    fillSixMatches();
    const HistoryStatistics statistics = read();
    // 83.5 twice, in matches 1 and 4: the first keeps it. The quit match's
    // 120 and the unfinished match's 300 do not count.
    QCOMPARE(statistics.bestAverage, std::optional(PersonalBest{83.5, 1, T0}));
    // The 9 darts of the quit match count: the leg was won.
    QCOMPARE(statistics.fewestDartsInLeg, std::optional(PersonalBest{9, 3, T0 + 3 * Day}));
    // 141 in matches 4 and 3; match 4 was played first.
    QCOMPARE(statistics.highestCheckout, std::optional(PersonalBest{141, 4, T0 + 2 * Day}));
    QCOMPARE(statistics.most180s, std::optional(PersonalBest{2, 4, T0 + 2 * Day}));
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

QTEST_GUILESS_MAIN(tst_HistoryStatistics)
#include "tst_HistoryStatistics.moc"
