/*
 * Checks, row by row, which dart counts WhichDartRule offers for a remaining score. Each row gives
 * a rest and whether one and two darts are offered, and the test compares them with a DartsOffered
 * whose third flag is true.
 */
#include "match/WhichDartRule.h"

#include <QTest>

using namespace tembrel;

// Which numbers of darts the which-dart dialog offers for a checkout.
class tst_WhichDartRule : public QObject {
    Q_OBJECT

private slots:
    void offered_data();
    void offered();
};

void tst_WhichDartRule::offered_data()
{
    QTest::addColumn<int>("rest");
    QTest::addColumn<bool>("one");
    QTest::addColumn<bool>("two");

    QTest::newRow("2") << 2 << true << true;
    QTest::newRow("40") << 40 << true << true;
    // An odd rest such as 39 or 3 gets no one-dart offer but still gets two.
    QTest::newRow("39, odd") << 39 << false << true;
    QTest::newRow("3, odd") << 3 << false << true;
    QTest::newRow("41") << 41 << false << true;
    // Of these rows, 50 is the only rest above 40 that keeps the one-dart offer.
    QTest::newRow("50, the bull's eye") << 50 << true << true;
    QTest::newRow("52") << 52 << false << true;
    QTest::newRow("98") << 98 << false << true;
    // 99 gets no two-dart offer while 98, 100 and 101 do, so the two-dart offer is not a simple
    // upper limit.
    QTest::newRow("99") << 99 << false << false;
    QTest::newRow("100") << 100 << false << true;
    QTest::newRow("101") << 101 << false << true;
    QTest::newRow("102") << 102 << false << false;
    QTest::newRow("104") << 104 << false << true;
    QTest::newRow("107") << 107 << false << true;
    QTest::newRow("110") << 110 << false << true;
    QTest::newRow("120") << 120 << false << false;
    QTest::newRow("170") << 170 << false << false;
}

void tst_WhichDartRule::offered()
{
    QFETCH(int, rest);
    QFETCH(bool, one);
    QFETCH(bool, two);
    // Three darts are offered for every rest.
    QCOMPARE(WhichDartRule(rest), (DartsOffered{one, two, true}));
}

QTEST_GUILESS_MAIN(tst_WhichDartRule)
#include "tst_WhichDartRule.moc"
