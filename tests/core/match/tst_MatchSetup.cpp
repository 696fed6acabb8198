/*
 * Qt Test cases that check the state of a match straight after MatchFixture::start and the advice
 * line shown for the person's rest. f.start takes a legs option, a sets option, the start score,
 * whether the Kestro Player starts and, optionally, a level. The tests compare the match's
 * displays, counters, options and suggestion after setup and after scripted turns. Wherever the
 * person enters turns one after another, kestroBounceTurn plays out the Kestro Player's turn in
 * between, so the next entry belongs to the person again.
 */
#include "MatchFixture.h"
#include "match/OptionCaptions.h"

#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

// The set-up of a match and the advice line for the person's rest score.
class tst_MatchSetup : public QObject {
    Q_OBJECT

private slots:
    void setUp_data();
    void setUp();
    void captionsAndPercentages();
    void secondMatchStartsAfresh();
    void adviceFollowsTheRest_data();
    void adviceFollowsTheRest();
    void newLegShowsTheStartAdvice_data();
    void newLegShowsTheStartAdvice();
};

void tst_MatchSetup::setUp_data()
{
    QTest::addColumn<bool>("kestroStart");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("suggestion");

    // The "go for T20" target appears only when the Kestro Player starts. Of these start scores,
    // only 170 has an advice line from the start.
    QTest::newRow("Kestro Player starts from 501") << true << 501 << true << "go for T20"
                                                   << "";
    QTest::newRow("person starts from 501") << false << 501 << false << ""
                                            << "";
    QTest::newRow("person starts from 170") << false << 170 << false << ""
                                            << "T20 - T20 - BE";
    QTest::newRow("Kestro Player starts from 170") << true << 170 << true << "go for T20"
                                                   << "T20 - T20 - BE";
    QTest::newRow("person starts from 1001") << false << 1001 << false << ""
                                             << "";
}

void tst_MatchSetup::setUp()
{
    QFETCH(bool, kestroStart);
    QFETCH(int, start);
    QFETCH(bool, timer);
    QFETCH(QString, target);
    QFETCH(QString, suggestion);

    MatchFixture f;
    const Match &m = f.start(1, 1, start, kestroStart);

    QCOMPARE(m.phase(), Match::Phase::Playing);
    QCOMPARE(m.dartTimerEnabled(), timer);
    QCOMPARE(toQString(m.dartScore(5).text()), target);
    // Every display slot other than 5 is empty after setup.
    for (int i : {1, 2, 3, 4, 6, 7})
        QCOMPARE(m.dartScore(i).kind, DartDisplay::Kind::Empty);
    QCOMPARE(toQString(m.suggestion()), suggestion);
    QCOMPARE(m.entry(), std::string());
    QCOMPARE(m.KestroStart(), kestroStart);
    for (Player p : {Player::You, Player::Kestro}) {
        QCOMPARE(m.restScore(p), start);
        QCOMPARE(m.dartCount(p), 0);
        QCOMPARE(m.legsWon(p), 0);
        QCOMPARE(m.setsWon(p), 0);
        QCOMPARE(m.average(p), 0.0);
        QVERIFY(m.turnList(p).lines().empty());
    }
    // The set-up draws nothing: the first dart waits for the first tick.
    QCOMPARE(f.random.drawn(), 0);
    // Setup raises no message box.
    QCOMPARE(f.dialogs.boxes().size(), std::size_t(0));
}

void tst_MatchSetup::captionsAndPercentages()
{
    MatchFixture f;
    // Option n reads "Best of 2n-1", with option 1 reading "Single": legs option 3 is "Best of 5",
    // sets option 5 is "Best of 9".
    const Match &normal = f.start(3, 1, 501, false, 4);
    QCOMPARE(toQString(LegsOptions.caption(normal.options().Legs)), "Best of 5");
    QCOMPARE(toQString(SetsOptions.caption(normal.options().Sets)), "Single set");
    QCOMPARE(toQString(LevelOptions.caption(normal.options().Level)), "4 - Normal");
    // The level's percentages are compared as a whole tuple.
    QCOMPARE(normal.LevelPercent(), (LevelPercentages{4, 10, 40, 50, 4}));

    const Match &best = f.start(1, 5, 501, false, 10);
    QCOMPARE(toQString(LegsOptions.caption(best.options().Legs)), "Single leg");
    QCOMPARE(toQString(SetsOptions.caption(best.options().Sets)), "Best of 9");
    QCOMPARE(toQString(LevelOptions.caption(best.options().Level)), "10 - Unbeatable");
    QCOMPARE(best.LevelPercent(), (LevelPercentages{86, 95, 10, 99, 86}));
}

void tst_MatchSetup::secondMatchStartsAfresh()
{
    MatchFixture f;
    f.start(2, 1, 301, false);
    QVERIFY(f.you("180"));
    QVERIFY(f.kestroThrows(Dart::treble(20)));
    QVERIFY(f.kestroThrows(Dart::treble(20)));
    QVERIFY(f.kestroThrows(Dart::treble(20)));
    // One leg is recorded in the first match, so there is history for the second start to drop.
    QVERIFY(f.youWinLeg());
    QCOMPARE(f.results().LegRecords.size(), std::size_t(1));

    // The next match remembers nothing of the last.
    const Match &m = f.start(1, 1, 501, false);
    for (Player p : {Player::You, Player::Kestro}) {
        QCOMPARE(m.bandCount(p, Band::B180), 0);
        QCOMPARE(m.PointsScored(p), std::int64_t(0));
        QCOMPARE(m.DartsThrown(p), std::int64_t(0));
        QCOMPARE(m.legsWon(p), 0);
        QVERIFY(m.turnList(p).lines().empty());
    }
    QCOMPARE(m.LegsPlayed(), 0);
    // A fresh match holds one empty score list per player and no leg records.
    QCOMPARE(f.results().YouLegScores, (std::vector<std::vector<int>>{{}}));
    QCOMPARE(f.results().KestroLegScores, (std::vector<std::vector<int>>{{}}));
    QVERIFY(f.results().LegRecords.empty());
}

void tst_MatchSetup::adviceFollowsTheRest_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("advice"); // after each entry

    // The rests go 341, 181, 170 (T20 - T20 - BE), 169 (none), 100 (T20 - D20), 60 (S20 - D20),
    // then 2 (D1).
    QTest::newRow("down from 501")
        << 501 << QStringList{"160", "160", "11", "1", "69", "40", "58"}
        << QStringList{"", "", "T20 - T20 - BE", "", "T20 - D20", "S20 - D20", "D1"};
    // From 170: 11 leaves 159, which has no advice. 180 busts, leaving 159. 119 leaves 40 (D20),
    // and 39 would leave 1, so that bust keeps both the rest and the D20 line.
    QTest::newRow("159 and a bust keep the line")
        << 170 << QStringList{"11", "180", "119", "39"} << QStringList{"", "", "D20", "D20"};
    // 170 - 167 leaves 3, whose advice is S1 - D1.
    QTest::newRow("rest 3") << 170 << QStringList{"167"} << QStringList{"S1 - D1"};
}

void tst_MatchSetup::adviceFollowsTheRest()
{
    QFETCH(int, start);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, advice);

    MatchFixture f;
    f.start(1, 1, start, false);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QVERIFY(f.you(entries[i].toUtf8().constData()));
        QCOMPARE(toQString(f.match().suggestion()), advice[i]);
        // Plays out the Kestro Player's turn so that the next entry is the person's again.
        QVERIFY(f.kestroBounceTurn());
    }
}

void tst_MatchSetup::newLegShowsTheStartAdvice_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("advice"); // at the start of every leg

    QTest::newRow("170") << 170 << "T20 - T20 - BE";
    QTest::newRow("301") << 301 << "";
}

void tst_MatchSetup::newLegShowsTheStartAdvice()
{
    QFETCH(int, start);
    QFETCH(QString, advice);

    MatchFixture f;
    // Best of 5 legs, so two won legs do not end the set.
    const Match &m = f.start(3, 1, start, false);
    QCOMPARE(toQString(m.suggestion()), advice);
    QVERIFY(f.youWinLeg());
    // Each new leg resets the person's rest to the start score, and the start advice appears
    // again.
    QCOMPARE(m.restScore(Player::You), start);
    QCOMPARE(toQString(m.suggestion()), advice);
    QVERIFY(f.kestroWinsLeg());
    QCOMPARE(m.restScore(Player::You), start);
    QCOMPARE(toQString(m.suggestion()), advice);

    // A turn of 0 leaves the line as it is; a change of the rest refreshes it.
    QVERIFY(f.kestroBounceTurn());
    // A turn of 0 leaves the rest unchanged, so the advice line stays as it was.
    QVERIFY(f.you("0"));
    QCOMPARE(toQString(m.suggestion()), advice);
}

QTEST_GUILESS_MAIN(tst_MatchSetup)
#include "tst_MatchSetup.moc"
