/*
 * Tests SectorNeighbours, which gives the sectors on either side of a board sector. Table rows pin
 * particular neighbours, a walk round the ring checks that the clockwise and anticlockwise links
 * undo each other and reach all twenty sectors, and values outside the board must throw
 * std::out_of_range.
 */
#include "opponent/Board.h"

#include <QTest>

#include <climits>
#include <set>
#include <stdexcept>

using namespace tembrel;

class tst_Board : public QObject {
    Q_OBJECT

private slots:
    void sectorNeighbours_data();
    void sectorNeighbours();
    void neighboursCloseTheRing();
    void sectorOutsideTheBoard_data();
    void sectorOutsideTheBoard();
};

void tst_Board::sectorNeighbours_data()
{
    QTest::addColumn<int>("sector");
    QTest::addColumn<int>("anticlockwise");
    QTest::addColumn<int>("clockwise");
    // 20 and 5 sit at the two ends of the board order and need its wrap-around.
    QTest::newRow("20, top") << 20 << 5 << 1;
    // 5 is last in the order, so its clockwise neighbour wraps round to 20.
    QTest::newRow("5, last position") << 5 << 12 << 20;
    // 1 comes straight after 20, so its anticlockwise neighbour wraps back to 20.
    QTest::newRow("1, first after 20") << 1 << 20 << 18;
    QTest::newRow("3") << 3 << 17 << 19;
    QTest::newRow("8") << 8 << 16 << 11;
    QTest::newRow("6") << 6 << 13 << 10;
}

void tst_Board::sectorNeighbours()
{
    QFETCH(int, sector);
    QFETCH(int, anticlockwise);
    QFETCH(int, clockwise);
    const Neighbours n = SectorNeighbours(sector);
    QCOMPARE(n.anticlockwise, anticlockwise);
    QCOMPARE(n.clockwise, clockwise);
}

// Walking clockwise from 20 visits every sector once and comes back to 20,
// and each step can be walked back anticlockwise.
void tst_Board::neighboursCloseTheRing()
{
    std::set<int> visited;
    int sector = 20;
    for (int step = 0; step < 20; ++step) {
        const int next = SectorNeighbours(sector).clockwise;
        // Each clockwise step must be undone by the anticlockwise neighbour of the sector it
        // reaches.
        QCOMPARE(SectorNeighbours(next).anticlockwise, sector);
        visited.insert(next);
        sector = next;
    }
    QCOMPARE(sector, 20);
    // Twenty distinct values whose smallest is 1 and largest is 20 can only be 1 to 20, each
    // exactly once.
    QCOMPARE(visited.size(), std::size_t(20));
    QCOMPARE(*visited.begin(), 1);
    QCOMPARE(*visited.rbegin(), 20);
}

void tst_Board::sectorOutsideTheBoard_data()
{
    QTest::addColumn<int>("sector");
    QTest::newRow("0") << 0;
    QTest::newRow("21") << 21;
    QTest::newRow("-1") << -1;
    // 25 is a score on the board but not a sector, so it must throw like any value outside 1 to
    // 20.
    QTest::newRow("25, the bull's value") << 25;
    // The extremes of int must throw as well.
    QTest::newRow("INT_MIN") << INT_MIN;
    QTest::newRow("INT_MAX") << INT_MAX;
}

void tst_Board::sectorOutsideTheBoard()
{
    QFETCH(int, sector);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, SectorNeighbours(sector));
}

QTEST_APPLESS_MAIN(tst_Board)
#include "tst_Board.moc"
