/*
 * Checks how many darts at a double a person's turn can have held, and how the match asks for that
 * count and keeps it. possibleDartsAtDouble takes the rest, the entered score and the which-dart
 * answer, and gives a range from fewest to most. The match asks only when that range holds more
 * than one value, then stores the answer on the PlayedTurn and in the tally, and undo takes it
 * back. RecordingDialogs scripts the answers and records the ranges offered, and MatchFixture
 * first brings a player to a chosen rest. The Kestro Player's count comes from its aims, with no
 * question asked.
 */
#include "MatchFixture.h"
#include "match/PersonEntry.h"

#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

// Darts at a double: which counts a turn of the person allows, when the
// match asks for them, how the answer is kept with the turn, and the Kestro
// Player's darts at a double from its aims.
class tst_DartsAtDouble : public QObject {
    Q_OBJECT

private slots:
    void possibleCounts_data();
    void possibleCounts();
    void answerOutsideTheCountsIsTheLikeliest();
    void matchAsks_data();
    void matchAsks();
    void offAsksNothingAndKeepsNothing();
    void sorryNoCheckAsksNothing();
    void undoTakesTheAnswerBack();
    void kestroCountsItsAimsAtADouble();
};

void tst_DartsAtDouble::possibleCounts_data()
{
    QTest::addColumn<int>("rest");
    QTest::addColumn<int>("score");
    // Rows that are not checkouts pass 3.
    QTest::addColumn<int>("darts"); // the which-dart answer on a checkout
    QTest::addColumn<int>("fewest");
    QTest::addColumn<int>("most");

    // A zero means every dart missed, so from 32 anywhere from none to all three may have been
    // aimed at D16.
    QTest::newRow("32 scoring 0: three darts at D16, or none") << 32 << 0 << 3 << 0 << 3;
    QTest::newRow("50 scoring 0: the bull's eye is a double") << 50 << 0 << 3 << 0 << 3;
    // 52 is neither a double nor the bull's eye, and scoring 0 leaves the rest there, so the range
    // is 0 to 0.
    QTest::newRow("52 scoring 0: never on a double") << 52 << 0 << 3 << 0 << 0;
    QTest::newRow("100 scoring 60: T20 leaves 40 for two") << 100 << 60 << 3 << 0 << 2;
    QTest::newRow("60 scoring 20: S20 leaves 40 for two") << 60 << 20 << 3 << 0 << 2;
    QTest::newRow("52 scoring 2: S2 leaves the bull") << 52 << 2 << 3 << 0 << 2;
    QTest::newRow("40 scoring 20: S20 leaves D10, still a double") << 40 << 20 << 3 << 0 << 3;
    QTest::newRow("41 scoring 39: S1 then D19 leaves D1") << 41 << 39 << 3 << 0 << 2;
    QTest::newRow("3 scoring 1: S1 leaves D1 for two") << 3 << 1 << 3 << 0 << 2;
    // With 60 scored over three darts the rest never falls below 110, and no single dart finishes
    // from there, so no dart can have been at a double.
    QTest::newRow("170 scoring 60: never below 110") << 170 << 60 << 3 << 0 << 0;
    QTest::newRow("501 scoring 180") << 501 << 180 << 3 << 0 << 0;
    QTest::newRow("impossible 179 insisted on") << 301 << 179 << 3 << 0 << 0;

    // On a checkout the last dart was at a double, so fewest is 1, and most is the which-dart
    // answer unless the route limits it.
    QTest::newRow("checkout 32, first dart") << 32 << 32 << 1 << 1 << 1;
    QTest::newRow("checkout 32, second dart") << 32 << 32 << 2 << 1 << 2;
    QTest::newRow("checkout 32, third dart") << 32 << 32 << 3 << 1 << 3;
    // 80 in two darts can only be T20 then D10, so exactly one dart was at a double. With a third
    // dart, a miss at D20 may have come first.
    QTest::newRow("checkout 80, second dart: T20 D10") << 80 << 80 << 2 << 1 << 1;
    QTest::newRow("checkout 80, third dart: a miss at D20") << 80 << 80 << 3 << 1 << 2;
    QTest::newRow("checkout 170: T20 T20 BE") << 170 << 170 << 3 << 1 << 1;
    QTest::newRow("checkout 50, the bull's eye") << 50 << 50 << 1 << 1 << 1;

    // A bust keeps fewest at 0: 40 on 32 fits D20 after two misses at D16, so all three darts
    // could have been at a double.
    QTest::newRow("bust 32 with 40: D20 after two misses") << 32 << 40 << 3 << 0 << 3;
    QTest::newRow("bust 2 with 1: S1") << 2 << 1 << 3 << 0 << 3;
    QTest::newRow("bust 100 with 99: 50 then 10 then 39") << 100 << 99 << 3 << 0 << 2;
    QTest::newRow("bust 169 entered: no double on the way") << 169 << 169 << 3 << 0 << 0;
    QTest::newRow("bust with a total no darts make") << 40 << 179 << 3 << 0 << 0;
}

void tst_DartsAtDouble::possibleCounts()
{
    QFETCH(int, rest);
    QFETCH(int, score);
    QFETCH(int, darts);
    QFETCH(int, fewest);
    QFETCH(int, most);

    const DoubleDartCounts counts = possibleDartsAtDouble(rest, score, darts);
    QCOMPARE(counts.fewest, fewest);
    QCOMPARE(counts.most, most);
    // The question is shown only when the range holds more than one value, and the likeliest
    // answer is the top of the range.
    QCOMPARE(counts.asks(), most > fewest);
    QCOMPARE(counts.likeliest(), most);
}

void tst_DartsAtDouble::answerOutsideTheCountsIsTheLikeliest()
{
    RecordingDialogs dialogs;
    const DoubleDartCounts counts{1, 2};
    // Answers of 0 and 3 lie outside 1..2 and fall back to the likeliest, 2; an answer inside the
    // range is kept.
    dialogs.answerDoubles(0);
    QCOMPARE(askDartsAtDouble(dialogs, counts), 2);
    dialogs.answerDoubles(3);
    QCOMPARE(askDartsAtDouble(dialogs, counts), 2);
    dialogs.answerDoubles(1);
    QCOMPARE(askDartsAtDouble(dialogs, counts), 1);
}

void tst_DartsAtDouble::matchAsks_data()
{
    QTest::addColumn<int>("rest");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("whichDart"); // 0: no which-dart question
    QTest::addColumn<int>("offeredFewest");
    QTest::addColumn<int>("offeredMost"); // -1: no question
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("kept");

    QTest::newRow("32 scoring 0, answered 2") << 32 << "0" << 0 << 0 << 3 << 2 << 2;
    QTest::newRow("100 scoring 60, answered 0") << 100 << "60" << 0 << 0 << 2 << 0 << 0;
    QTest::newRow("170 scoring 60: nothing to ask") << 170 << "60" << 0 << 0 << -1 << 0 << 0;
    QTest::newRow("checkout 32 with the second dart") << 32 << "32" << 2 << 1 << 2 << 2 << 2;
    // From 32 with the first dart the range is 1 to 1, so nothing is asked and 1 is still kept.
    QTest::newRow("checkout 32 with the first dart: only 1")
        << 32 << "32" << 1 << 0 << -1 << 0 << 1;
    QTest::newRow("checkout 80 with two: only 1") << 80 << "80" << 2 << 0 << -1 << 0 << 1;
    QTest::newRow("bust 32 with 40, answered 1") << 32 << "40" << 0 << 0 << 3 << 1 << 1;
}

void tst_DartsAtDouble::matchAsks()
{
    QFETCH(int, rest);
    QFETCH(QString, entry);
    QFETCH(int, whichDart);
    QFETCH(int, offeredFewest);
    QFETCH(int, offeredMost);
    QFETCH(int, answer);
    QFETCH(int, kept);

    MatchFixture f;
    Match &match = f.start(1, 1, 501, false);
    QVERIFY(f.youTo(rest));
    // Cleared so that the recording holds only the questions of the turn submitted below.
    f.dialogs.clear();
    // Counting is turned on only now, so the tally's doubleDarts below covers this one turn.
    match.setCountDartsAtDouble(true);
    if (whichDart > 0)
        f.dialogs.answerDarts(whichDart);
    if (offeredMost >= 0)
        f.dialogs.answerDoubles(answer);
    match.SubmitTurn(entry.toStdString());

    if (offeredMost >= 0)
        QCOMPARE(f.dialogs.doubleQuestions(),
                 (std::vector<DoubleDartCounts>{{offeredFewest, offeredMost}}));
    else
        QVERIFY(f.dialogs.doubleQuestions().empty());
    // Every scripted answer must have been taken, so an answer set up for a question that never
    // came fails the test.
    QVERIFY(f.dialogs.scriptUsed());
    const PlayedTurn &turn = match.turns().back();
    QCOMPARE(turn.player, Player::You);
    QCOMPARE(turn.doubleDarts, std::optional<int>(kept));
    QCOMPARE(match.tally()[Player::You].doubleDarts, std::int64_t{kept});
    // doubleCheckouts rises only when the turn won the leg.
    QCOMPARE(match.tally()[Player::You].doubleCheckouts, turn.legWon ? 1 : 0);
}

void tst_DartsAtDouble::offAsksNothingAndKeepsNothing()
{
    MatchFixture f;
    Match &match = f.start(1, 1, 501, false);
    QVERIFY(f.youTo(32));
    f.dialogs.answerDarts(2);
    match.SubmitTurn("32");
    QVERIFY(f.dialogs.doubleQuestions().empty());
    for (const PlayedTurn &turn : match.turns())
        if (turn.player == Player::You)
            QCOMPARE(turn.doubleDarts, std::nullopt);
    QCOMPARE(match.tally()[Player::You].doubleDarts, std::int64_t{0});
    // With nothing counted, the checkout percentage is empty rather than 0.
    QCOMPARE(match.tally()[Player::You].checkoutPercentage(), std::nullopt);
}

void tst_DartsAtDouble::sorryNoCheckAsksNothing()
{
    MatchFixture f;
    Match &match = f.start(1, 1, 501, false);
    QVERIFY(f.youTo(32));
    const std::size_t turns = match.turns().size();
    match.setCountDartsAtDouble(true);
    // Answering 0 to the which-dart question leaves the turn unentered: the turn count stays the
    // same and the doubles question never comes.
    f.dialogs.answerDarts(0);
    match.SubmitTurn("32");
    QVERIFY(f.dialogs.doubleQuestions().empty());
    QCOMPARE(match.turns().size(), turns);
}

void tst_DartsAtDouble::undoTakesTheAnswerBack()
{
    MatchFixture f;
    Match &match = f.start(1, 1, 501, false);
    QVERIFY(f.youTo(40));
    match.setCountDartsAtDouble(true);
    f.dialogs.answerDoubles(1);
    // 40 scoring 8 is asked and answered 1. Then 0 from 32 is answered 3, which brings the tally
    // to 4.
    match.SubmitTurn("8"); // 32 left
    QVERIFY(f.kestroBounceTurn());
    f.dialogs.answerDoubles(3);
    match.SubmitTurn("0");
    QCOMPARE(match.tally()[Player::You].doubleDarts, std::int64_t{4});

    // Undo removes the last turn and its answer from the tally, leaving 1, with the Kestro
    // Player's turn last.
    QVERIFY(match.UndoTurn());
    QCOMPARE(match.tally()[Player::You].doubleDarts, std::int64_t{1});
    QCOMPARE(match.turns().back().player, Player::Kestro);
    // Entered again, it is asked again and kept as now answered.
    f.dialogs.answerDoubles(2);
    match.SubmitTurn("0");
    QCOMPARE(match.turns().back().doubleDarts, std::optional<int>(2));
    QCOMPARE(match.tally()[Player::You].doubleDarts, std::int64_t{3});
    QVERIFY(f.dialogs.scriptUsed());
}

void tst_DartsAtDouble::kestroCountsItsAimsAtADouble()
{
    // Counted whether or not the person's darts are: the Kestro Player's aims
    // are known.
    MatchFixture f;
    Match &match = f.start(1, 1, 501, true);
    QVERIFY(f.kestroTo(40));
    const MatchTally before = match.tally()[Player::Kestro];
    // The aims are D20, D10 and D10, so all three count, and the last one adds a checkout.
    QVERIFY(f.kestroThrows(Dart::single(20)));  // aimed at D20, 20 left
    QVERIFY(f.kestroThrows(Dart::noScore()));   // at D10
    QVERIFY(f.kestroThrows(Dart::double_(10))); // checks out
    const PlayedTurn &turn = match.turns().back();
    QCOMPARE(turn.dartsAtDouble(), std::optional<int>(3));
    const MatchTally &after = match.tally()[Player::Kestro];
    QCOMPARE(after.doubleDarts, before.doubleDarts + 3);
    QCOMPARE(after.doubleCheckouts, before.doubleCheckouts + 1);
    QCOMPARE(after.checkoutPercentage(),
             checkoutPercentageOf(before.doubleCheckouts + 1, before.doubleDarts + 3));
}

QTEST_APPLESS_MAIN(tst_DartsAtDouble)
#include "tst_DartsAtDouble.moc"
