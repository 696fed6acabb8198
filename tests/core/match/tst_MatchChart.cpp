#include "TwoLegMatch.h"
#include "match/ResultsSheet.h"

#include <QTest>

#include <vector>

using namespace tembrel;
using tembrel::test::twoLegMatch;

Q_DECLARE_METATYPE(tembrel::Player)

namespace {

constexpr Player You = Player::You;
constexpr Player Kestro = Player::Kestro;

} // namespace

// The chart of a match: each player's running average after each of its
// turns, placed by the turn's order in the match, and the legs with their darts.
class tst_MatchChart : public QObject {
    Q_OBJECT

private slots:
    void runningAverages_data();
    void runningAverages();
    void legs();
    void unfinishedLegAndNoTurns();
};

void tst_MatchChart::runningAverages_data()
{
    QTest::addColumn<Player>("player");
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<QList<int>>("sets");
    QTest::addColumn<QList<int>>("legs");
    QTest::addColumn<QList<double>>("averages");

    // Worked out in TwoLegMatch.h: the bust, the two-dart and the one-dart
    // checkouts.
    QTest::newRow("the person") << You << QList<int>{1, 3, 5, 7, 9} << QList<int>{1, 1, 1, 2, 2}
                                << QList<int>{1, 1, 1, 2, 2}
                                << QList<double>{60.0, 30.0, 63.75, 870.0 / 11, 85.0};
    QTest::newRow("the Kestro Player")
        << Kestro << QList<int>{2, 4, 6, 8} << QList<int>{1, 1, 2, 2} << QList<int>{1, 1, 2, 2}
        << QList<double>{45.0, 65.0, 230.0 / 3, 62.5};
}

void tst_MatchChart::runningAverages()
{
    QFETCH(Player, player);
    QFETCH(QList<int>, turns);
    QFETCH(QList<int>, sets);
    QFETCH(QList<int>, legs);
    QFETCH(QList<double>, averages);

    const ResultsSheet sheet = ResultsSheet::of(twoLegMatch());
    const std::vector<MatchChart::Point> &points = sheet.chart.averages[player];
    QCOMPARE(points.size(), std::size_t(turns.size()));
    for (qsizetype i = 0; i < turns.size(); ++i) {
        const MatchChart::Point &point = points[std::size_t(i)];
        QCOMPARE(point.turn, turns[i]);
        QCOMPARE(point.set, sets[i]);
        QCOMPARE(point.leg, legs[i]);
        QCOMPARE(point.average, averages[i]);
    }
    // The line ends at the average the results show.
    QCOMPARE(points.back().average, sheet.MatchSummary[player].average);
}

void tst_MatchChart::legs()
{
    const ResultsSheet sheet = ResultsSheet::of(twoLegMatch());
    const std::vector<MatchChart::Leg> &legs = sheet.chart.legs;
    QCOMPARE(legs.size(), std::size_t(2));

    QCOMPARE(legs[0].set, 1);
    QCOMPARE(legs[0].leg, 1);
    QCOMPARE(legs[0].firstTurn, 1);
    QCOMPARE(legs[0].lastTurn, 5);
    QCOMPARE(legs[0].darts[You], 8); // 3 + 3 (the bust) + 2
    QCOMPARE(legs[0].darts[Kestro], 6);
    QVERIFY(legs[0].won.has_value());
    QCOMPARE(legs[0].won->darts, 8);
    QCOMPARE(legs[0].won->winner, You);

    QCOMPARE(legs[1].set, 2);
    QCOMPARE(legs[1].leg, 2);
    QCOMPARE(legs[1].firstTurn, 6);
    QCOMPARE(legs[1].lastTurn, 9);
    QCOMPARE(legs[1].darts[You], 4); // 3 + 1
    QCOMPARE(legs[1].darts[Kestro], 6);
    QVERIFY(legs[1].won.has_value());
    QCOMPARE(legs[1].won->darts, 4);
    QVERIFY(legs[1].won->kestroStarted);
    // The chart's legs are the sheet's leg records, in order.
    QCOMPARE(*legs[0].won, sheet.LegRecords.at(0));
    QCOMPARE(*legs[1].won, sheet.LegRecords.at(1));
}

void tst_MatchChart::unfinishedLegAndNoTurns()
{
    // A match quit in its second leg: the leg is charted without an end.
    std::vector<PlayedTurn> turns = twoLegMatch();
    turns.resize(7);
    const MatchChart chart = ResultsSheet::of(turns).chart;
    QCOMPARE(chart.legs.size(), std::size_t(2));
    QVERIFY(!chart.legs[1].won.has_value());
    QCOMPARE(chart.legs[1].lastTurn, 7);
    QCOMPARE(chart.legs[1].darts[You], 3);
    QCOMPARE(chart.averages[You].back().average, 870.0 / 11);

    // A match quit before its first dart has no points and no legs.
    QCOMPARE(ResultsSheet::of({}).chart, MatchChart{});
}

QTEST_GUILESS_MAIN(tst_MatchChart)
#include "tst_MatchChart.moc"
