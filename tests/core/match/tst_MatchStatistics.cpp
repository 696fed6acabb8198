#include "MatchFixture.h"

#include <QTest>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using namespace tembrel;
using namespace tembrel::test;

// The turn lists, the averages, the leg records and the per-leg scores.
class tst_MatchStatistics : public QObject {
    Q_OBJECT

private slots:
    void turnListLines();
    void thirtyFirstTurnDropsTheFirstLine();
    void turnListKeepsTheLatestThirty_data();
    void turnListKeepsTheLatestThirty();
    void average_data();
    void average();
    void legRecord_data();
    void legRecord();
    void twoLegMatch();
    void summaryAtTheEnd();
    void longMatchPastSixteenBits();
    void finerFigures_data();
    void finerFigures();
};

void tst_MatchStatistics::turnListLines()
{
    TurnList list;
    QCOMPARE(list.text(), std::string());
    list.add(60, 1);
    QCOMPARE(list.text(), std::string("60"));
    list.add(100, 2);
    QCOMPARE(list.text(), std::string("60\r\n100"));
    list.add(0, 3);
    QCOMPARE(list.text(), std::string("60\r\n100\r\n0"));
    list.clear();
    list.add(41, 31); // a first line is never dropped
    QCOMPARE(list.text(), std::string("41"));

    QCOMPARE(ResultsSheet::scoresText({60, 100, 0, 41}), std::string(";60;100;0;41"));
    QCOMPARE(ResultsSheet::scoresText({}), std::string());
}

// The list keeps its lines in a ring of 30: however often it wraps, and
// after a clear, it shows the latest turns oldest first.
void tst_MatchStatistics::turnListKeepsTheLatestThirty_data()
{
    QTest::addColumn<int>("turns");
    QTest::addColumn<int>("cleared"); // turns added before a clear, 0 for none
    QTest::newRow("29 turns") << 29 << 0;
    QTest::newRow("30 turns") << 30 << 0;
    QTest::newRow("31 turns") << 31 << 0;
    QTest::newRow("95 turns, the ring wrapped three times") << 95 << 0;
    QTest::newRow("12 turns after a leg of 47") << 12 << 47;
    QTest::newRow("40 turns after a leg of 47") << 40 << 47;
}

void tst_MatchStatistics::turnListKeepsTheLatestThirty()
{
    QFETCH(int, turns);
    QFETCH(int, cleared);
    TurnList list;
    for (int turn = 1; turn <= cleared; ++turn)
        list.add(1000 + turn, turn);
    if (cleared > 0)
        list.clear();
    // Turn k scores k.
    for (int turn = 1; turn <= turns; ++turn)
        list.add(turn, turn);

    std::vector<int> expected;
    std::string text;
    for (int turn = std::max(1, turns - TurnList::MaxLines + 1); turn <= turns; ++turn) {
        expected.push_back(turn);
        text += (text.empty() ? "" : "\r\n") + std::to_string(turn);
    }
    QCOMPARE(list.lines(), expected);
    QCOMPARE(list.text(), text);
}

void tst_MatchStatistics::thirtyFirstTurnDropsTheFirstLine()
{
    MatchFixture f;
    const Match &m = f.start(1, 1, 1001, false);
    // Turn k scores k, so each line tells its turn.
    for (int turn = 1; turn <= 30; ++turn) {
        QVERIFY(f.you(std::to_string(turn).c_str()));
        QVERIFY(f.kestroBounceTurn());
    }
    QCOMPARE(m.turnList(Player::You).lines().size(), std::size_t(30));
    QCOMPARE(m.turnList(Player::You).lines().front(), 1);
    // The Kestro Player's list keeps 30 lines the same way.
    QCOMPARE(m.turnList(Player::Kestro).lines().size(), std::size_t(30));

    QVERIFY(f.you("31"));
    QVERIFY(f.kestroBounceTurn());
    const auto &lines = m.turnList(Player::You).lines();
    QCOMPARE(lines.size(), std::size_t(30));
    QCOMPARE(lines.front(), 2);
    QCOMPARE(lines.back(), 31);
    QVERIFY(m.turnList(Player::You).text().starts_with("2\r\n3\r\n"));
    QCOMPARE(m.turnList(Player::Kestro).lines().size(), std::size_t(30));
    // The leg's score list keeps every turn.
    QCOMPARE(f.results().YouLegScores.at(0).size(), std::size_t(31));
    QCOMPARE(f.results().KestroLegScores.at(0).size(), std::size_t(31));
}

void tst_MatchStatistics::average_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("checkoutDarts"); // 0: the last entry is no checkout
    QTest::addColumn<QString>("average");

    QTest::newRow("first turn of 60") << 501 << QStringList{"60"} << 0 << "60.00";
    QTest::newRow("461 then 40 with one dart")
        << 501 << QStringList{"180", "180", "101", "40"} << 1 << "150.30";
    QTest::newRow("bust after 60 and 100") << 170 << QStringList{"60", "100", "20"} << 0 << "53.33";
    QTest::newRow("an empty entry counts three darts")
        << 501 << QStringList{"100", ""} << 0 << "50.00";
}

void tst_MatchStatistics::average()
{
    QFETCH(int, start);
    QFETCH(QStringList, entries);
    QFETCH(int, checkoutDarts);
    QFETCH(QString, average);

    MatchFixture f;
    const Match &m = f.start(2, 1, start, false);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const bool last = i == entries.size() - 1;
        if (last && checkoutDarts > 0)
            f.dialogs.answerDarts(checkoutDarts);
        if (entries[i].isEmpty())
            f.dialogs.answer(Answer::Yes);
        f.match().SubmitTurn(entries[i].toStdString());
        if (!last)
            QVERIFY(f.kestroBounceTurn());
    }
    QCOMPARE(QString::number(m.average(Player::You), 'f', 2), average);
    // The Kestro Player's bouncing turns count 0 points with 3 darts each.
    QCOMPARE(m.average(Player::Kestro), 0.0);
}

void tst_MatchStatistics::legRecord_data()
{
    QTest::addColumn<QString>("legs");   // who wins each leg: 'Y' the person, 'K'
    QTest::addColumn<QString>("record"); // of the last leg

    // The person starts leg 1 (and so legs 3, 5, ...).
    QTest::newRow("the person's first leg of a best of 3") << "Y"
                                                           << "0;2;15;0;0;1;0";
    QTest::newRow("the Kestro Player's second leg takes the set") << "YKK"
                                                                  << "0;1;18;0;1;0;0";
}

void tst_MatchStatistics::legRecord()
{
    QFETCH(QString, legs);
    QFETCH(QString, record);

    MatchFixture f;
    const Match &m = f.start(2, 2, 501, false);
    for (qsizetype i = 0; i + 1 < legs.size(); ++i)
        QVERIFY(legs[i] == 'Y' ? f.youWinLeg() : f.kestroWinsLeg());
    QCOMPARE(m.KestroStart(), legs.size() % 2 == 0);

    if (legs.back() == 'Y') {
        // 4 turns to 101, then 101 with three darts: 15 darts.
        for (const char *entry : {"100", "100", "100", "100"}) {
            QVERIFY(f.you(entry));
            QVERIFY(f.kestroBounceTurn());
        }
        f.dialogs.answerDarts(3);
        f.match().SubmitTurn("101");
    } else {
        // Five turns, then the checkout with the third dart of the sixth: 18.
        QVERIFY(f.kestroTo(40, 5));
        QVERIFY(f.kestroBounces());
        QVERIFY(f.kestroBounces());
        QVERIFY(f.kestroThrows(Dart::double_(20)));
    }
    QCOMPARE(m.LegsPlayed(), int(legs.size()));
    QCOMPARE(f.results().LegRecords.size(), std::size_t(legs.size()));
    QCOMPARE(toQString(f.results().LegRecords.back().text()), record);
}

void tst_MatchStatistics::twoLegMatch()
{
    MatchFixture f;
    const Match &m = f.start(2, 1, 301, false);
    QVERIFY(f.youWinLeg());
    QVERIFY(f.youWinLeg());
    QCOMPARE(m.phase(), Match::Phase::Won);

    QCOMPARE(f.results().LegRecords.size(), std::size_t(2));
    QCOMPARE(f.results().LegRecords[0].text(), std::string("0;2;6;0;0;1;0"));
    QCOMPARE(f.results().LegRecords[1].text(), std::string("1;2;6;1;0;0;0"));
    QCOMPARE(f.results().YouLegScores.size(), std::size_t(2));
    QCOMPARE(f.results().KestroLegScores.size(), std::size_t(2));
    // The winner's scores of each leg add up to the start score.
    for (const auto &scores : f.results().YouLegScores)
        QCOMPARE(std::accumulate(scores.begin(), scores.end(), 0), 301);
    QCOMPARE(f.results().KestroLegScores[0], (std::vector<int>{0}));
    QCOMPARE(f.results().KestroLegScores[1], (std::vector<int>{0, 0}));
}

void tst_MatchStatistics::summaryAtTheEnd()
{
    MatchFixture f;
    const Match &m = f.start(1, 1, 501, true);
    for (const Dart d : {Dart::treble(20), Dart::treble(20), Dart::treble(20)})
        QVERIFY(f.kestroThrows(d));
    for (const char *entry : {"180", "180", "101"}) {
        QVERIFY(f.you(entry));
        QVERIFY(f.kestroBounceTurn());
    }
    f.dialogs.answerDarts(1);
    f.match().SubmitTurn("40");
    QCOMPARE(m.phase(), Match::Phase::Won);

    const ResultsSheet results = f.results();
    const PlayerTotals &you = results.MatchSummary[Player::You];
    QCOMPARE(you.count180, 2);
    QCOMPARE(you.count140 + you.count120, 0);
    QCOMPARE(you.count100, 1); // the 101; the checkout of 40 is no turn in a band
    // The average is kept with all its decimals, not as the shown 150.30.
    QCOMPARE(you.average, 150.3);
    const PlayerTotals &kestro = results.MatchSummary[Player::Kestro];
    QCOMPARE(kestro.count180, 1);
    QCOMPARE(kestro.average, 180.0 / 12 * 3);
}

void tst_MatchStatistics::longMatchPastSixteenBits()
{
    // The person wins 4 legs of every set and then loses it, 5 sets in a
    // row: 20 legs of 1001, then 20 more by winning 4 sets on the way there.
    // Its points pass 32767, where 16-bit totals would wrap.
    MatchFixture f;
    const Match &m = f.start(5, 5, 1001, false, 10);
    for (int set = 0; set < 9; ++set) {
        const bool youTakeIt = set % 2 == 0 && set < 8;
        for (int leg = 0; leg < 4; ++leg)
            QVERIFY(f.youWinLeg());
        QVERIFY(youTakeIt ? f.youWinLeg() : f.kestroWinsLeg());
        for (int leg = 0; !youTakeIt && leg < 4; ++leg)
            QVERIFY(f.kestroWinsLeg());
    }
    QCOMPARE(m.phase(), Match::Phase::Won);
    QCOMPARE(m.setsWon(Player::Kestro), 5);
    QCOMPARE(m.setsWon(Player::You), 4);
    QCOMPARE(m.PointsScored(Player::You), std::int64_t(40) * 1001);
    QVERIFY(m.average(Player::You) > 0.0);
    QCOMPARE(f.results().MatchSummary[Player::You].average, m.average(Player::You));
    QCOMPARE(f.results().LegRecords.size(), std::size_t(m.LegsPlayed()));
}

QTEST_GUILESS_MAIN(tst_MatchStatistics)
#include "tst_MatchStatistics.moc"

void tst_MatchStatistics::finerFigures_data()
{
    // The person's turns, the Kestro Player bouncing in between; "40/3" is a
    // checkout of 40 answered with 3 darts, "169?" an entry the "Really ?"
    // box lets count. Legs alternate their starter.
    QTest::addColumn<int>("legs");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("turns");
    QTest::addColumn<double>("first9");
    QTest::addColumn<int>("chances");
    QTest::addColumn<int>("finishes");
    QTest::addColumn<int>("highestCheckout");
    QTest::addColumn<int>("bestLeg");
    QTest::addColumn<int>("fastLegs");

    QTest::newRow("501 in 12 darts, a 3-dart checkout of 40")
        << 1 << 501 << QStringList{"180", "180", "101", "40/3"} << 461.0 / 9 * 3 << 1 << 1 << 40
        << 12 << 1;
    // The bust at 40 and the 38 leave the rest at a one-dart finish three times.
    QTest::newRow("501 in 16 darts, a bust, a 1-dart checkout of 2")
        << 1 << 501 << QStringList{"180", "180", "101", "60", "38", "2/1"} << 461.0 / 9 * 3 << 3
        << 1 << 2 << 16 << 0;
    QTest::newRow("170 in one turn: no one-dart finish on the way")
        << 1 << 170 << QStringList{"170/3"} << 170.0 << 0 << 0 << 170 << 3 << 1;
    // Only an even rest of 40 or less is a double: 39 and 25 are no chances, 24 is.
    QTest::newRow("301 past odd rests of 39 and 25, a 1-dart checkout of 24")
        << 1 << 301 << QStringList{"180", "82", "14", "1", "24/1"} << 276.0 / 9 * 3 << 1 << 1 << 24
        << 13 << 1;
    // 169 is no checkout: entered at 169 it busts, and checks out nothing.
    QTest::newRow("501 with 169 entered at 169, a bust, then a checkout of 60")
        << 1 << 501 << QStringList{"180", "152", "169?", "109", "60/3"} << 332.0 / 9 * 3 << 0 << 0
        << 60 << 15 << 1;
    QTest::newRow("301 with a 2-dart checkout of 100")
        << 1 << 301 << QStringList{"140", "61", "100/2"} << 301.0 / 8 * 3 << 0 << 0 << 100 << 8
        << 1;
    // Leg 1 in 8 darts; leg 2, begun by the Kestro Player, in 13 with a
    // chance missed at 32 and taken at 16: the best leg is the shorter, the checkout the higher,
    // and only the first three turns of each leg count in the first 9.
    QTest::newRow("two legs of 301")
        << 2 << 301 << QStringList{"140", "61", "100/2", "100", "100", "69", "16", "16/1"}
        << (301.0 + 269) / 17 * 3 << 2 << 1 << 100 << 8 << 2;
}

void tst_MatchStatistics::finerFigures()
{
    QFETCH(int, legs);
    QFETCH(int, start);
    QFETCH(QStringList, turns);

    MatchFixture f;
    Match &m = f.start(legs, 1, start, false);
    for (const QString &turn : turns) {
        if (m.dartTimerEnabled())
            QVERIFY(f.kestroBounceTurn());
        const QStringList entry = turn.split('/');
        if (turn.endsWith('?')) {
            f.dialogs.answer(Answer::Yes);
            m.SubmitTurn(turn.chopped(1).toStdString());
            QVERIFY(f.dialogs.scriptUsed());
        } else if (entry.size() == 2) {
            f.dialogs.answerDarts(entry[1].toInt());
            m.SubmitTurn(entry[0].toStdString());
        } else {
            QVERIFY(f.you(entry[0].toLatin1().constData()));
        }
    }
    QCOMPARE(m.phase(), Match::Phase::Won);

    // The sheet worked out from the kept turns and the match's own tally agree.
    const ResultsSheet sheet = f.results();
    QVERIFY(sheet.Tally == m.tally());
    const MatchTally &you = sheet.Tally[Player::You];
    QTEST(you.first9Average().value_or(-1), "first9");
    QTEST(you.finishChances, "chances");
    QTEST(you.finishes, "finishes");
    QTEST(you.highestCheckout, "highestCheckout");
    QTEST(you.bestLeg, "bestLeg");
    QTEST(you.fastLegs, "fastLegs");
    QCOMPARE(you.finishingRate().has_value(), you.finishChances > 0);
    if (you.finishChances > 0)
        QCOMPARE(*you.finishingRate(), 100.0 * you.finishes / you.finishChances);

    // The Kestro Player only bounced: its first 9 is 0 (empty when it never
    // threw), it won nothing.
    const MatchTally &kestro = sheet.Tally[Player::Kestro];
    QCOMPARE(kestro.first9Average().has_value(), kestro.darts > 0);
    QCOMPARE(kestro.first9Average().value_or(0), 0.0);
    QCOMPARE(kestro.highestCheckout, 0);
    QCOMPARE(kestro.bestLeg, 0);
}
