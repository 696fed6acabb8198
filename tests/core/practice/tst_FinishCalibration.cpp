#include "ScriptedRandom.h"
#include "practice/CheckoutRange.h"
#include "practice/FinishCalibration.h"
#include "practice/FinishTable.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(CheckoutRange)

namespace {

QString line(const FinishFigures &f)
{
    return QString("%1 of %2 finished in %3 darts").arg(f.finishes).arg(f.attempts).arg(f.darts);
}

QList<int> toList(const std::vector<int> &rests)
{
    return {rests.begin(), rests.end()};
}

} // namespace

// Checkout practice's ranges of finishes, the Kestro Player's checkout
// attempt through the match engine, and the table of what each level makes
// of the ranges, played anew.
class tst_FinishCalibration : public QObject {
    Q_OBJECT

private slots:
    void ranges_data();
    void ranges();
    void allFinishesAreTheThreeRanges();
    void noRangeBeyondTheFour();
    void percent_data();
    void percent();
    void levelsAroundAPerson_data();
    void levelsAroundAPerson();
    void kestroCheckout_data();
    void kestroCheckout();
    void tableIsWhatTheEnginePlays_data();
    void tableIsWhatTheEnginePlays();
    void strongerLevelsFinishMore();
};

void tst_FinishCalibration::ranges_data()
{
    QTest::addColumn<CheckoutRange>("range");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<QList<int>>("outside");

    QTest::newRow("2-40") << CheckoutRange::Low << QString::fromUtf8("2\u201340") << 39 << 2 << 40
                          << QList<int>{0, 1, 41};
    QTest::newRow("41-100") << CheckoutRange::Middle << QString::fromUtf8("41\u2013100") << 60 << 41
                            << 100 << QList<int>{40, 101};
    // Seven rests of 101 to 170 have no finish in three darts.
    QTest::newRow("101-170") << CheckoutRange::High << QString::fromUtf8("101\u2013170") << 63
                             << 101 << 170
                             << QList<int>{100, 159, 162, 163, 165, 166, 168, 169, 171};
    QTest::newRow("all") << CheckoutRange::All << QString("all finishes") << 162 << 2 << 170
                         << QList<int>{0, 1, 159, 169, 171, 180};
}

void tst_FinishCalibration::ranges()
{
    QFETCH(CheckoutRange, range);
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(QList<int>, outside);

    QCOMPARE(QString::fromUtf8(checkoutRangeName(range)), name);
    const QList<int> rests = toList(checkoutRests(range));
    QCOMPARE(rests.size(), count);
    QCOMPARE(rests.front(), lowest);
    QCOMPARE(rests.back(), highest);
    QVERIFY(std::adjacent_find(rests.begin(), rests.end(), std::greater_equal<int>()) ==
            rests.end());
    // A finish drawn from Low, Middle or High is counted in that range.
    if (range != CheckoutRange::All)
        for (const int rest : rests)
            QVERIFY2(rangeOf(rest) == range, qPrintable(QString::number(rest)));
    for (const int rest : outside)
        QVERIFY2(!rests.contains(rest), qPrintable(QString::number(rest)));
}

void tst_FinishCalibration::allFinishesAreTheThreeRanges()
{
    QList<int> joined;
    for (const CheckoutRange range :
         {CheckoutRange::Low, CheckoutRange::Middle, CheckoutRange::High})
        joined += toList(checkoutRests(range));
    QCOMPARE(joined, toList(checkoutRests(CheckoutRange::All)));
}

void tst_FinishCalibration::noRangeBeyondTheFour()
{
    // A value read from elsewhere may name no range: nothing to draw, no
    // name, no figures.
    for (const int value : {4, 255}) {
        const auto range = static_cast<CheckoutRange>(value);
        QVERIFY(checkoutRests(range).empty());
        QVERIFY(checkoutRangeName(range).empty());
        QCOMPARE(levelFinishes(6, range), nullptr);
    }
    for (const int level : {0, 11})
        QCOMPARE(levelFinishes(level, CheckoutRange::Middle), nullptr);
    const NearestLevels none = levelsAround(static_cast<CheckoutRange>(4), 50);
    QCOMPARE(none.atOrBelow, 0);
    QCOMPARE(none.above, 0);
}

void tst_FinishCalibration::levelsAroundAPerson_data()
{
    QTest::addColumn<CheckoutRange>("range");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("atOrBelow");
    QTest::addColumn<int>("above");

    // 41-100 in the table: level 4 35.3 %, 5 61.9 %, 7 93.5 %.
    QTest::newRow("below every level") << CheckoutRange::Middle << 0 << 0 << 1;
    QTest::newRow("between levels 4 and 5") << CheckoutRange::Middle << 40 << 4 << 5;
    // Level 6 finishes 48298 of 60000, 80.497 %: 80 % by the rule that
    // rounds the person's share, so a person at 80 % stands level with it.
    QTest::newRow("level with level 6") << CheckoutRange::Middle << 80 << 6 << 7;
    QTest::newRow("a point short of level 6") << CheckoutRange::Middle << 79 << 5 << 6;
    QTest::newRow("every rest: levels 9 and 10 finish all")
        << CheckoutRange::Middle << 100 << 10 << 0;
    QTest::newRow("101-170 has its own table") << CheckoutRange::High << 40 << 5 << 6;
}

void tst_FinishCalibration::levelsAroundAPerson()
{
    QFETCH(CheckoutRange, range);
    QFETCH(int, percent);
    QFETCH(int, atOrBelow);
    QFETCH(int, above);

    const NearestLevels nearest = levelsAround(range, percent);
    QCOMPARE(nearest.atOrBelow, atOrBelow);
    QCOMPARE(nearest.above, above);
}

void tst_FinishCalibration::percent_data()
{
    QTest::addColumn<long long>("finishes");
    QTest::addColumn<long long>("attempts");
    QTest::addColumn<long long>("darts");
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("dartsPerFinish");

    QTest::newRow("nothing tried") << 0LL << 0LL << 0LL << 0 << 0.0;
    QTest::newRow("none finished") << 0LL << 5LL << 0LL << 0 << 0.0;
    QTest::newRow("41 of 100") << 41LL << 100LL << 205LL << 41 << 5.0;
    QTest::newRow("a third down") << 1LL << 3LL << 9LL << 33 << 9.0;
    QTest::newRow("two thirds up") << 2LL << 3LL << 9LL << 67 << 4.5;
    QTest::newRow("half a percent up") << 1LL << 200LL << 3LL << 1 << 3.0;
    QTest::newRow("just under half down") << 1LL << 201LL << 3LL << 0 << 3.0;
    QTest::newRow("99.5 up to 100") << 199LL << 200LL << 398LL << 100 << 2.0;
    QTest::newRow("all") << 7LL << 7LL << 63LL << 100 << 9.0;
    QTest::newRow("a long count") << 12345678901LL << 24691357802LL << 24691357802LL << 50 << 2.0;
}

void tst_FinishCalibration::percent()
{
    QFETCH(long long, finishes);
    QFETCH(long long, attempts);
    QFETCH(long long, darts);
    QFETCH(int, percent);
    QFETCH(double, dartsPerFinish);

    const FinishFigures figures{attempts, finishes, darts};
    QCOMPARE(figures.percent(), percent);
    QCOMPARE(figures.dartsPerFinish(), dartsPerFinish);
}

namespace {

// A draw that sends the Kestro Player's dart at its target, and one that
// bounces it off the board.
constexpr float Aimed = 0.0f;
constexpr float Bouncer = 0.99f;

// The draw that makes the dart model's L come out as l.
float draw(int l)
{
    return (static_cast<float>(l) - 0.5f) / 99.0f;
}

} // namespace

void tst_FinishCalibration::kestroCheckout_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("rest");
    QTest::addColumn<QList<float>>("draws");
    QTest::addColumn<int>("darts"); // 0: no finish
    QTest::addColumn<int>("drawn");

    // Level 10: L = 1 hits what it aims at; L = 99 aimed at a double is a
    // near miss, which one more draw below 0.5 puts in the single.
    const float hit = draw(1);
    const float nearMiss = draw(99);
    const QList<float> bouncers(3, Bouncer);

    QTest::newRow("the first dart") << 10 << 40 << QList<float>{Aimed, hit} << 1 << 2;
    QTest::newRow("two turns off the board, then T20 D20")
        << 10 << 100 << bouncers + bouncers + QList<float>{Aimed, hit, Aimed, hit} << 8 << 10;
    QTest::newRow("the ninth dart")
        << 10 << 40 << bouncers + bouncers + QList<float>{Bouncer, Bouncer, Aimed, hit} << 9 << 10;
    // Three turns are all it has: a fourth is never begun.
    QTest::newRow("nine darts off the board")
        << 10 << 40 << bouncers + bouncers + bouncers + bouncers << 0 << 9;
    // The bust ends the turn at its first dart and the turn counts three.
    QTest::newRow("a bust ends the turn")
        << 10 << 2 << QList<float>{Aimed, nearMiss, 0.25f} + bouncers + QList<float>{Aimed, hit}
        << 7 << 8;
    // After the bust the rest is 3 again, so the next turn aims at S1 first.
    QTest::newRow("a bust puts the rest back")
        << 10 << 3 << QList<float>{Aimed, hit, Aimed, nearMiss, 0.25f, Aimed, hit, Aimed, hit} << 5
        << 9;
    // The level throws: L = 3 at D20 is a hit at level 10, a near miss at
    // level 1, which a draw of 0.75 puts off the board.
    QList<float> nearMissesOff;
    for (int dart = 0; dart < 9; ++dart)
        nearMissesOff += {Aimed, draw(3), 0.75f};
    QTest::newRow("level 10 hits D20 with L = 3") << 10 << 40 << nearMissesOff << 1 << 2;
    QTest::newRow("level 1 misses it nine times") << 1 << 40 << nearMissesOff << 0 << 27;
}

void tst_FinishCalibration::kestroCheckout()
{
    QFETCH(int, level);
    QFETCH(int, rest);
    QFETCH(QList<float>, draws);
    QFETCH(int, darts);
    QFETCH(int, drawn);

    ScriptedRandom random;
    for (const float u : draws)
        random.push(u);
    const std::optional<int> finish = tembrel::kestroCheckout(level, rest, random);
    QCOMPARE(finish.value_or(0), darts);
    QCOMPARE(random.drawn(), drawn);
}

void tst_FinishCalibration::tableIsWhatTheEnginePlays_data()
{
    QTest::addColumn<int>("level");
    for (int level = 1; level <= 10; ++level)
        QTest::addRow("level %d", level) << level;
}

// The kept table is what the engine plays today: each level's attempts
// played anew with the table's seed and attempts. A change to the play that
// moves a level fails here until the table is made again (the target
// "calibration").
void tst_FinishCalibration::tableIsWhatTheEnginePlays()
{
    QFETCH(int, level);
    QElapsedTimer timer;
    timer.start();
    const auto played = calibrateFinishes(level, FinishAttemptsPerRest, FinishSeed);
    for (const CheckoutRange range : CheckoutRanges) {
        const FinishFigures *kept = levelFinishes(level, range);
        const QString name = QString::fromUtf8(checkoutRangeName(range));
        QVERIFY2(kept, qPrintable("no figures for " + name));
        const FinishFigures &now = played[static_cast<std::size_t>(range)];
        QVERIFY2(*kept == now, qPrintable(QString("%1 kept as %2, played as %3; remake the table")
                                              .arg(name, line(*kept), line(now))));
    }
    qInfo("level %d: %lld ms", level, static_cast<long long>(timer.elapsed()));
}

// Each level up finishes a larger share of every range than the one below,
// until all are finished.
void tst_FinishCalibration::strongerLevelsFinishMore()
{
    for (const CheckoutRange range : CheckoutRanges) {
        for (int level = 2; level <= 10; ++level) {
            const FinishFigures *lower = levelFinishes(level - 1, range);
            const FinishFigures *higher = levelFinishes(level, range);
            QVERIFY(lower && higher);
            QVERIFY2(higher->finishes > lower->finishes || higher->finishes == higher->attempts,
                     qPrintable(QString("%1, level %2: %3; level %4: %5")
                                    .arg(QString::fromUtf8(checkoutRangeName(range)))
                                    .arg(level - 1)
                                    .arg(line(*lower))
                                    .arg(level)
                                    .arg(line(*higher))));
        }
    }
}

QTEST_APPLESS_MAIN(tst_FinishCalibration)
#include "tst_FinishCalibration.moc"
