#include "FailingDialogs.h"
#include "KeptTurns.h"
#include "MatchFixture.h"

#include <QTest>

#include <stdexcept>

using namespace tembrel;
using namespace tembrel::test;

// A failure inside an operation (a random source running dry, a box that
// throws) leaves the match and its history as they were before it, and the
// match plays on once the failure is gone.
class tst_MatchFailures : public QObject {
    Q_OBJECT

private slots:
    void randomRunsDry_data();
    void randomRunsDry();
    void boxFailsAtTheKestroPlayersCheckout_data();
    void boxFailsAtTheKestroPlayersCheckout();
    void boxFailsInThePersonsTurn_data();
    void boxFailsInThePersonsTurn();
};

void tst_MatchFailures::randomRunsDry_data()
{
    QTest::addColumn<QList<float>>("values"); // all the dart gets
    QTest::addColumn<int>("rest");

    QTest::newRow("no value at all") << QList<float>{} << 501;
    QTest::newRow("the bouncer draw only") << QList<float>{0.5f} << 501;
    // Aimed at D20 from 40: L = 11 is the near miss, which takes one more value.
    QTest::newRow("the double's second value") << QList<float>{0.5f, 10.5f / 99} << 40;
}

void tst_MatchFailures::randomRunsDry()
{
    QFETCH(QList<float>, values);
    QFETCH(int, rest);

    MatchFixture f;
    const Match &m = f.start(2, 1, 501, true);
    QVERIFY(f.kestroTo(rest));
    QVERIFY(f.kestroBounces()); // a turn in progress
    const QString state = f.state();
    const QString history = f.historyText();
    for (float u : values)
        f.random.push(u);

    QVERIFY_THROWS_EXCEPTION(std::logic_error, f.match().DartTick());

    QCOMPARE(f.state(), state);
    QCOMPARE(f.historyText(), history);
    // The timer still runs: the next tick throws the dart.
    QVERIFY(m.dartTimerEnabled());
    QVERIFY(f.kestroThrows(Dart::single(20)));
    QCOMPARE(m.restScore(Player::Kestro), rest - 20);
    QCOMPARE(m.KestroDart(), 3);
}

// Only the options screen forgets the legs of the previous match; a tool
// that plays match after match into one history keeps them until the next
// leg's record replaces them. A box failing at the leg's end leaves those
// earlier records as they were too.
void tst_MatchFailures::boxFailsAtTheKestroPlayersCheckout_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("afterEarlierMatch");
    for (const char *title : {"Game", "Set", "Match"}) {
        QTest::addRow("%s", title) << title << false;
        QTest::addRow("%s, after an earlier match", title) << title << true;
    }
}

void tst_MatchFailures::boxFailsAtTheKestroPlayersCheckout()
{
    QFETCH(QString, title);
    QFETCH(bool, afterEarlierMatch);

    MatchFixture f;
    FailingDialogs failing(f.dialogs);
    f.seam = &failing;
    if (afterEarlierMatch) {
        f.start(2, 1, 170, true); // best of 3 legs
        QVERIFY(f.kestroWinsLeg());
        QVERIFY(f.kestroWinsLeg());
        QCOMPARE(f.match().phase(), Match::Phase::Won);
        QCOMPARE(f.results().LegRecords.size(), std::size_t(2));
    }
    const Match &m = f.start(1, 1, 170, true);
    QVERIFY(f.kestroTo(40, 1));
    QVERIFY(f.kestroBounces());
    const QString state = f.state();
    const QString history = f.historyText();
    const auto draws = drawsFor(m.LevelPercent(), Dart::double_(20), Dart::double_(20));
    QVERIFY(draws);

    KeptTurns kept;
    f.match().setRecorder(&kept);
    failing.failOnTitle = title.toStdString();
    f.random.push(0.5f);
    for (float u : *draws)
        f.random.push(u);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.match().DartTick());

    // The checkout was kept, and told to the recorder, before the box that
    // failed: the match is over whatever became of the box.
    QCOMPARE(kept.turns.size(), std::size_t(1));
    QVERIFY(kept.turns.back().matchWon);
    QCOMPARE(m.phase(), Match::Phase::Won);
    QVERIFY(!m.dartTimerEnabled());
    QCOMPARE(f.results().LegRecords.size(), std::size_t(1));
    QCOMPARE(f.results().KestroLegScores.at(0).back(), 40);
    QCOMPARE(m.PointsScored(Player::Kestro), std::int64_t(170));
    QCOMPARE(f.results().MatchSummary[Player::Kestro].average, m.average(Player::Kestro));
    QVERIFY(f.state() != state);
    QVERIFY(f.historyText() != history);
}

void tst_MatchFailures::boxFailsInThePersonsTurn_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title"); // empty: the which-dart question fails
    // The box announces a turn already kept: the leg is won all the same.
    QTest::addColumn<bool>("turnKept");

    QTest::newRow("no score box") << ""
                                  << "For sure" << false;
    QTest::newRow("impossible score box") << "163"
                                          << "Mmmh....." << false;
    QTest::newRow("which-dart question") << "40"
                                         << "" << false;
    QTest::newRow("Game box") << "40"
                              << "Game" << true;
    QTest::newRow("Set box") << "40"
                             << "Set" << true;
}

void tst_MatchFailures::boxFailsInThePersonsTurn()
{
    QFETCH(QString, entry);
    QFETCH(QString, title);
    QFETCH(bool, turnKept);

    MatchFixture f;
    FailingDialogs failing(f.dialogs);
    f.seam = &failing;
    const Match &m = f.start(1, 2, 501, false);
    QVERIFY(f.youTo(40));
    const QString state = f.state();
    const QString history = f.historyText();
    const std::size_t turnsBefore = m.turns().size();

    failing.failOnTitle = title.toStdString();
    failing.failOnDarts = title.isEmpty();
    f.dialogs.answerDarts(2);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.match().SubmitTurn(entry.toStdString()));

    if (turnKept) {
        // The leg is won, the next one under way with the Kestro Player.
        QCOMPARE(m.turns().size(), turnsBefore + 1);
        QCOMPARE(m.setsWon(Player::You), 1);
        QCOMPARE(m.LegsPlayed(), 1);
        QVERIFY(m.dartTimerEnabled());
        return;
    }
    QCOMPARE(m.turns().size(), turnsBefore);
    QCOMPARE(f.state(), state);
    QCOMPARE(f.historyText(), history);

    // Quitting fails the same way and changes nothing either.
    failing.failOnTitle = "Quit";
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.match().QuitMatch());
    QCOMPARE(f.state(), state);
    QCOMPARE(m.phase(), Match::Phase::Playing);
}

QTEST_GUILESS_MAIN(tst_MatchFailures)
#include "tst_MatchFailures.moc"
