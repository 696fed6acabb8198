#include "practice/CheckoutRange.h"
#include "practice/FinishFigures.h"

#include <QTest>

#include <algorithm>

using namespace tembrel;

Q_DECLARE_METATYPE(CheckoutRange)

namespace {

QList<int> toList(const std::vector<int> &rests)
{
    return {rests.begin(), rests.end()};
}

} // namespace

// Checkout practice's ranges of finishes and how finishes are counted.
class tst_FinishCalibration : public QObject {
    Q_OBJECT

private slots:
    void ranges_data();
    void ranges();
    void allFinishesAreTheThreeRanges();
    void noRangeBeyondTheFour();
    void percent_data();
    void percent();
};

void tst_FinishCalibration::ranges_data()
{
    QTest::addColumn<CheckoutRange>("range");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<QList<int>>("outside");

    QTest::newRow("2-40") << CheckoutRange::UpTo40 << QString::fromUtf8("2\u201340") << 39 << 2
                          << 40 << QList<int>{0, 1, 41};
    QTest::newRow("41-100") << CheckoutRange::From41To100 << QString::fromUtf8("41\u2013100") << 60
                            << 41 << 100 << QList<int>{40, 101};
    // Seven rests of 101 to 170 have no finish in three darts.
    QTest::newRow("101-170") << CheckoutRange::From101To170 << QString::fromUtf8("101\u2013170")
                             << 63 << 101 << 170
                             << QList<int>{100, 159, 162, 163, 165, 166, 168, 169, 171};
    QTest::newRow("all") << CheckoutRange::AllFinishes << QString("all finishes") << 162 << 2 << 170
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
    for (const int rest : rests)
        QVERIFY2(inCheckoutRange(range, rest), qPrintable(QString::number(rest)));
    for (const int rest : outside) {
        QVERIFY2(!rests.contains(rest), qPrintable(QString::number(rest)));
        QVERIFY2(!inCheckoutRange(range, rest), qPrintable(QString::number(rest)));
    }
}

void tst_FinishCalibration::allFinishesAreTheThreeRanges()
{
    QList<int> joined;
    for (const CheckoutRange range :
         {CheckoutRange::UpTo40, CheckoutRange::From41To100, CheckoutRange::From101To170})
        joined += toList(checkoutRests(range));
    QCOMPARE(joined, toList(checkoutRests(CheckoutRange::AllFinishes)));
}

void tst_FinishCalibration::noRangeBeyondTheFour()
{
    // A value read from elsewhere may name no range: nothing to draw, no
    // name.
    for (const int value : {-1, 4}) {
        const auto range = static_cast<CheckoutRange>(value);
        QVERIFY(checkoutRests(range).empty());
        QVERIFY(!inCheckoutRange(range, 40));
        QVERIFY(checkoutRangeName(range).empty());
    }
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

QTEST_APPLESS_MAIN(tst_FinishCalibration)
#include "tst_FinishCalibration.moc"
