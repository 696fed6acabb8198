/*
 * Builds one history with drill sessions played into it and reads its drill statistics rows once,
 * in initTestCase. Every other test except emptyHistory filters those shared rows with a start
 * date and looks up one drill's settings. The tests check the session figures and their trend, the
 * best session, checkout finishes per rest range, and the settings offered for any period. Dates
 * are T0 plus a whole number of Day steps.
 */
#include "DrillStatistics.h"
#include "TemporaryHistory.h"

#include <QTest>

#include <numeric>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::DrillOptions)

namespace {

// The three helpers below let data rows name drill settings briefly.
DrillOptions clock(ClockVariant variant)
{
    return TemporaryHistory::clockDrill(variant);
}
DrillOptions oneRest(int rest)
{
    return TemporaryHistory::oneRest(rest);
}
DrillOptions scoring(int turns)
{
    return TemporaryHistory::scoringRound(turns);
}

// Turns FinishFigures into one line, so a row's four ranges compare in one QCOMPARE and a mismatch
// prints readably.
QString finishesText(const FinishFigures &f)
{
    return QString("%1 of %2 in %3 darts").arg(f.finishes).arg(f.attempts).arg(f.darts);
}

} // namespace

// The drills' figures over time and their bests, per drill and settings, in
// the period in view: read from a history the sessions were played into
// (TemporaryHistory::keepDrillSessions).
class tst_DrillStatistics : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sessionsAndBest_data();
    void sessionsAndBest();
    void checkoutFinishesByRange_data();
    void checkoutFinishesByRange();
    void settingsOfAnyPeriod();
    void emptyHistory();

private:
    // Shared by every test. It is filled once in initTestCase, which QtTest runs before the other
    // slots.
    TemporaryHistory m_history;
    std::vector<DrillStatisticsRow> m_rows;
};

void tst_DrillStatistics::initTestCase()
{
    m_history.keepDrillSessions();
    m_rows = m_history.store()->drillStatisticsRows();
}

void tst_DrillStatistics::sessionsAndBest_data()
{
    QTest::addColumn<DrillOptions>("settings");
    QTest::addColumn<int>("sinceDay"); // -1: all time
    QTest::addColumn<QList<double>>("figures");
    QTest::addColumn<double>("best");
    QTest::addColumn<int>("bestDay");

    const auto singles = clock(ClockVariant::Singles);
    const auto game = DrillOptions::of(DrillKind::DoublesGame);
    // The figures are listed in date order. bestDay is the day of the best session and is not
    // checked when figures is empty.
    QTest::newRow("around the clock, fewest darts best")
        << singles << -1 << QList<double>{21, 25} << 21.0 << 0;
    QTest::newRow("around the clock since day 10")
        << singles << 10 << QList<double>{25} << 25.0 << 10;
    QTest::newRow("around the clock, another variant apart")
        << clock(ClockVariant::Doubles) << -1 << QList<double>{21} << 21.0 << 5;
    QTest::newRow("another variant out of the period")
        << clock(ClockVariant::Doubles) << 10 << QList<double>{} << 0.0 << 0;
    // The -3 shows that a negative figure is kept as a session's value.
    QTest::newRow("the 27 game, a lost game's points kept")
        << game << -1 << QList<double>{-3, 1437} << 1437.0 << 12;
    // Two sessions of 100 %: the earlier keeps the best.
    QTest::newRow("checkout practice, a tie to the earlier")
        << oneRest(2) << -1 << QList<double>{100, 0, 100} << 100.0 << 2;
    QTest::newRow("checkout practice since day 10")
        << oneRest(2) << 10 << QList<double>{0, 100} << 100.0 << 16;
    QTest::newRow("scoring round, best average")
        << scoring(10) << -1 << QList<double>{60, 100} << 100.0 << 13;
    QTest::newRow("scoring round since day 13, from its first second")
        << scoring(10) << 13 << QList<double>{100} << 100.0 << 13;
    QTest::newRow("nothing after the last session")
        << scoring(10) << 30 << QList<double>{} << 0.0 << 0;
    QTest::newRow("quit sessions only: none") << scoring(33) << -1 << QList<double>{} << 0.0 << 0;
}

void tst_DrillStatistics::sessionsAndBest()
{
    QFETCH(DrillOptions, settings);
    QFETCH(int, sinceDay);
    QFETCH(QList<double>, figures);
    QFETCH(double, best);
    QFETCH(int, bestDay);

    StatisticsFilter filter;
    // A since of 0 keeps all time. Day 13's session is kept when since is T0 + 13 * Day, so a
    // session on that exact instant counts.
    filter.since = sinceDay < 0 ? 0 : T0 + sinceDay * Day;
    // A match's start score and level leave the drills alone.
    filter.start = 501;
    filter.level = 7;
    const DrillStatistics statistics = DrillStatistics::of(m_rows, filter);
    const DrillFigures *found = statistics.find(settings);
    // With no expected figures the settings must not be found at all. The remaining checks would
    // need at least one session.
    if (figures.isEmpty()) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QList<double> values;
    for (const DrillPoint &point : found->sessions)
        values << point.value;
    QCOMPARE(values, figures);
    // Fewer sessions than the trend's window: its last point is their mean.
    QCOMPARE(found->sessions.back().moving, found->mean());
    // The mean is the plain average of the values, so {21, 25} gives 23.
    QCOMPARE(found->mean(), std::accumulate(figures.begin(), figures.end(), 0.0) / figures.size());
    QVERIFY(
        std::is_sorted(found->sessions.begin(), found->sessions.end(),
                       [](const DrillPoint &a, const DrillPoint &b) { return a.date < b.date; }));
    QCOMPARE(found->best.value, best);
    QCOMPARE(found->best.date, T0 + bestDay * Day);
    // The best's drillId leads back to a stored drill whose settings are the ones looked up.
    QVERIFY(sameSettings(m_history.store()->drill(found->best.drillId)->options, settings));
}

void tst_DrillStatistics::checkoutFinishesByRange_data()
{
    QTest::addColumn<int>("sinceDay");
    QTest::addColumn<QStringList>("finishes"); // all, 2–40, 41–100, 101–170
    QTest::addColumn<double>("dartsPerFinish");
    // For all time, the ranges add up to the whole: 1+0+1 finishes, 2+0+1 attempts and 5+0+3 darts
    // give 2 of 3 in 8. That makes darts per finish 8 / 2 = 4.0. Since day 10 it is 5 / 1 = 5.0.
    QTest::newRow("all time") << -1
                              << QStringList{"2 of 3 in 8 darts", "1 of 2 in 5 darts",
                                             "0 of 0 in 0 darts", "1 of 1 in 3 darts"}
                              << 4.0;
    QTest::newRow("since day 10") << 10
                                  << QStringList{"1 of 2 in 5 darts", "1 of 2 in 5 darts",
                                                 "0 of 0 in 0 darts", "0 of 0 in 0 darts"}
                                  << 5.0;
}

void tst_DrillStatistics::checkoutFinishesByRange()
{
    QFETCH(int, sinceDay);
    QFETCH(QStringList, finishes);
    QFETCH(double, dartsPerFinish);

    // Start and level stay at their defaults; sessionsAndBest shows they do not affect drills.
    StatisticsFilter filter;
    filter.since = sinceDay < 0 ? 0 : T0 + sinceDay * Day;
    const DrillStatistics statistics = DrillStatistics::of(m_rows, filter);
    const DrillFigures *found = statistics.find(oneRest(2));
    QVERIFY(found);
    const CheckoutPractice::Figures &f = found->finishes;
    QCOMPARE((QStringList{finishesText(f.all), finishesText(f.byRange[0]),
                          finishesText(f.byRange[1]), finishesText(f.byRange[2])}),
             finishes);
    QCOMPARE(f.all.dartsPerFinish(), dartsPerFinish);
}

void tst_DrillStatistics::settingsOfAnyPeriod()
{
    // The chooser lists every drill played to its end, whatever the period;
    // the 33-turn round was only ever quit.
    const std::vector<DrillOptions> settings = DrillStatistics::settingsAmong(m_rows);
    // The comparison goes index by index, so settingsAmong must return the settings in this order.
    const std::vector<DrillOptions> expected{
        clock(ClockVariant::Singles), clock(ClockVariant::Doubles),
        DrillOptions::of(DrillKind::DoublesGame), oneRest(2), scoring(10)};
    QCOMPARE(settings.size(), expected.size());
    for (std::size_t i = 0; i < settings.size(); ++i)
        QVERIFY2(sameSettings(settings[i], expected[i]), qPrintable(QString::number(i)));
}

void tst_DrillStatistics::emptyHistory()
{
    // Matches alone, or drills still under way, give no drill figures.
    TemporaryHistory history;
    // A won match and a scoring round with one of its ten turns entered. Neither is a finished
    // drill, so neither yields a row.
    history.keepWonInOneTurn(T0, 3, 170);
    history.keepDrill(T0, scoring(10), {"60"});
    const std::vector<DrillStatisticsRow> rows = history.store()->drillStatisticsRows();
    QVERIFY(rows.empty());
    // The default filter applied to no rows gives no figures at all.
    QVERIFY(DrillStatistics::of(rows).empty());
}

QTEST_GUILESS_MAIN(tst_DrillStatistics)
#include "tst_DrillStatistics.moc"
