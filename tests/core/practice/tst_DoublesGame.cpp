/*
 * Tests the doubles game through DrillFixture. Rounds 1 to 20 aim at those doubles and round 21 at
 * the bull's eye, with one entry of 0 to 3 hits per round. Points start at 27. Each hit adds the
 * double's value, and a round without a hit takes that value off. In the rows, the game is lost at
 * the round where the points turn negative, and it ends then or after round 21. Summary, kept
 * turns and per-double counts are checked against the figures.
 */
#include "DrillFixture.h"

#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

// The doubles game: the points after each round, where it is lost, its best
// case, and the hits kept per double.
class tst_DoublesGame : public QObject {
    Q_OBJECT

private slots:
    void play_data();
    void play();
};

void tst_DoublesGame::play_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("lost");
    QTest::addColumn<int>("endedAt"); // 0 while under way
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("call");

    // allIn is three hits at every target and oneEach one hit per round.
    const QStringList allIn(21, "3");
    const QStringList oneEach(21, "1");
    // Kept alive with few points to the bull's eye: 47 before it.
    const QStringList low{"0", "0", "0", "0", "1", "0", "1", "0", "1", "0",
                          "1", "1", "0", "1", "0", "1", "1", "0", "1", "0"};

    QTest::newRow("a hit at D1 adds 2") << QStringList{"1"} << 29 << false << 0 << "Double 2"
                                        << "Double 2.";
    // 27 − 2 = 25, still above zero.
    QTest::newRow("a miss at D1 takes 2 off and does not lose")
        << QStringList{"0"} << 25 << false << 0 << "Double 2"
        << "Double 2.";
    // 27 + 3 hits × 2 + 2 hits × 4 = 41.
    QTest::newRow("every hit counts")
        << QStringList{"3", "2"} << 27 + 3 * 2 + 2 * 4 << false << 0 << "Double 3"
        << "Double 3.";
    // 27 − 2 − 4 − 6 − 8 − 10 = −3; after D4 it still stood at 7.
    QTest::newRow("every round missed: lost at D5") << QStringList(5, "0") << -3 << true << 5 << ""
                                                    << "Game over at Double 5.";
    // 29 − 4 − 6 − 8 − 10 − 12 = −11, after 1 at D5.
    QTest::newRow("lost at D6 after a hit at D1")
        << QStringList{"1", "0", "0", "0", "0", "0"} << -11 << true << 6 << ""
        << "Game over at Double 6.";
    QTest::newRow("the bull's eye is the last round")
        << oneEach.mid(0, 20) << 27 + 420 << false << 0 << "Bull's eye"
        << "Bull's eye.";
    // 47 − 50 = −3.
    QTest::newRow("lost at the bull's eye") << low + QStringList{"0"} << -3 << true << Bull << ""
                                            << "Game over at Bull's eye.";
    // One hit at each of D1 to D20 adds 2 + 4 + ... + 40 = 420, and the bull's eye adds 50 more:
    // 27 + 420 + 50 = 497.
    QTest::newRow("one hit a round: played through")
        << oneEach << 27 + 420 + 50 << false << Bull << ""
        << "Game over: 497 points.";
    // 27 + 3 × 420 + 3 × 50 = 1437.
    QTest::newRow("every dart a hit: the best case") << allIn << 1437 << false << Bull << ""
                                                     << "Game over: 1437 points.";
}

void tst_DoublesGame::play()
{
    QFETCH(QStringList, entries);
    QFETCH(int, points);
    QFETCH(bool, lost);
    QFETCH(int, endedAt);
    QFETCH(QString, prompt);
    QFETCH(QString, call);

    DrillFixture f;
    const auto &game =
        static_cast<const DoublesGame &>(f.start(DrillOptions::of(DrillKind::DoublesGame)));
    QVERIFY(f.play(entries));

    const auto figures = game.figures();
    QCOMPARE(figures.points, points);
    QCOMPARE(figures.lost, lost);
    QCOMPARE(figures.endedAt, endedAt);
    // endedAt is the round the game stopped at: Bull when played through, 0 while it runs.
    QCOMPARE(game.finished(), endedAt != 0);
    QCOMPARE(toQString(game.prompt()), prompt);
    QCOMPARE(toQString(game.call()), call);

    const DrillSummary summary = game.summary();
    // Completed only when played through, not when lost.
    QCOMPARE(summary.completed, endedAt != 0 && !lost);
    QCOMPARE(summary.turns, entries.size());
    QCOMPARE(summary.darts, 3 * entries.size());
    QCOMPARE(summary.figure, double(points));
    QCOMPARE(f.kept.summary, summary);

    // Each round's three darts and hits at its double, nothing beyond.
    for (int round = 1; round <= DoublesGame::Rounds; ++round) {
        const TargetCount &at = figures.doubles[static_cast<std::size_t>(round - 1)];
        const bool played = round <= entries.size();
        // Round 21 counts under Bull rather than 21.
        QCOMPARE(at.number, round < 21 ? round : Bull);
        // Rounds not yet played count no darts.
        QCOMPARE(at.darts, played ? 3 : 0);
        QCOMPARE(at.hits, played ? entries[round - 1].toInt() : 0);
    }
    // The last kept turn tells the points it left and whether it ended.
    const DrillTurn &last = game.turns().back();
    QCOMPARE(last.standing, points);
    QCOMPARE(last.ends, endedAt != 0);
    QCOMPARE(last.target, DoublesGame::numberAt(entries.size()));
}

QTEST_APPLESS_MAIN(tst_DoublesGame)
#include "tst_DoublesGame.moc"
