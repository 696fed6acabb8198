/*
 * Checks the Kestro Player's turn at two levels. The free functions ChooseTarget and
 * TargetFromAdvice are tested through QTest data tables. A running Match is driven by
 * MatchFixture, which feeds darts through kestroThrows, kestroBounces and kestroTo and scripts the
 * random source and the dialog answers. Each match test builds a fresh fixture, snapshots counters
 * before the dart under test and compares them after, so each row reads as the change one dart
 * makes. The anonymous-namespace helpers convert between the tables' dart codes and Dart values,
 * and gather the four score-band counts into one list.
 */
#include "MatchFixture.h"
#include "opponent/KestroTarget.h"

#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// A dart code as the tests write it: "T20", "S16", "BE", "No score".
Dart dartOf(const QString &code)
{
    // Whole-string codes are matched before the prefix switch, because "B" and "BE" would
    // otherwise fall through to it: "BE" would become single(0), since mid(1) is "E" and toInt
    // gives 0.
    if (code == "No score")
        return Dart::noScore();
    if (code == "BE")
        return Dart::bullsEye();
    if (code == "B")
        return Dart::outerBull();
    // The sector is every character after the first letter, so "T20" gives 20 and "D8" gives 8.
    const int sector = code.mid(1).toInt();
    switch (code.at(0).toLatin1()) {
    case 'T': return Dart::treble(sector);
    case 'D': return Dart::double_(sector);
    // Covers 'S' and also any other leading letter, which is read as a single.
    default: return Dart::single(sector);
    }
}

QString codeOf(const Dart &dart)
{
    // Converts Dart::code() to QString so QCOMPARE can match it directly against the table
    // strings.
    return QString::fromStdString(dart.code());
}

QList<int> bandsOf(const Match &m, Player p)
{
    // Listed in the order 180, 140, 120, 100, the same order as the bands column of
    // turnBands_data.
    return {m.bandCount(p, Band::B180), m.bandCount(p, Band::B140), m.bandCount(p, Band::B120),
            m.bandCount(p, Band::B100)};
}

} // namespace

// The Kestro Player's turn: its aim, the announcements, and what each dart
// does to the rest, the displays and the statistics.
class tst_KestroTurn : public QObject {
    Q_OBJECT

private slots:
    void chooseTarget_data();
    void chooseTarget();
    void targetFromAdvice_data();
    void targetFromAdvice();
    void announcesEachDart();
    void dart_data();
    void dart();
    void checkout_data();
    void checkout();
    void bustWithTheSecondDart();
    void bouncerAsFirstDart();
    void bouncerAsThirdDart();
    void turnBands_data();
    void turnBands();
    void checkoutPassesTheLegsDarts();
    void checkoutOfHundred();
    void tickOnlyWhileOnThrow();
};

void tst_KestroTurn::chooseTarget_data()
{
    QTest::addColumn<int>("rest");
    QTest::addColumn<QString>("target");

    // Every one of these rests aims at T20, from 1001 down to 100, including 170 and 159.
    for (int rest : {1001, 501, 171, 170, 169, 168, 166, 165, 163, 162, 159, 128, 100})
        QTest::addRow("%d", rest) << rest << "T20";
    QTest::newRow("107") << 107 << "T19";
    QTest::newRow("60") << 60 << "S20";
    // The row name records that 50 is not aimed at the bull here.
    QTest::newRow("50, not the bull") << 50 << "S18";
    QTest::newRow("40") << 40 << "D20";
    QTest::newRow("16") << 16 << "D8";
    QTest::newRow("3") << 3 << "S1";
    // D1 is the only dart that finishes 2.
    QTest::newRow("2") << 2 << "D1";
}

void tst_KestroTurn::chooseTarget()
{
    QFETCH(int, rest);
    QFETCH(QString, target);
    QCOMPARE(codeOf(ChooseTarget(rest)), target);
}

void tst_KestroTurn::targetFromAdvice_data()
{
    QTest::addColumn<QString>("advice");
    QTest::addColumn<QString>("target");

    // Text that is not a route falls back to T20, and so does the empty advice in the last row.
    QTest::newRow("no route") << "Niet mogelijk"
                              << "T20";
    // Only the first dart of the route is taken, the part before the first hyphen.
    QTest::newRow("three darts") << "T20 - T19 - BE"
                                 << "T20";
    QTest::newRow("two darts") << "S18 - D16"
                               << "S18";
    QTest::newRow("one dart") << "D20"
                              << "D20";
    // Blanks around a dart code are trimmed before the code is read.
    QTest::newRow("blanks around") << "  BE  "
                                   << "BE";
    // The hyphen alone separates darts; blanks around it are optional.
    QTest::newRow("no blanks around the hyphen") << "T17-BE"
                                                 << "T17";
    // "B" is read as the outer bull, not confused with "BE".
    QTest::newRow("outer bull") << "B - D20"
                                << "B";
    QTest::newRow("no advice") << ""
                               << "T20";
}

void tst_KestroTurn::targetFromAdvice()
{
    QFETCH(QString, advice);
    QFETCH(QString, target);
    QCOMPARE(codeOf(TargetFromAdvice(advice.toStdString())), target);
}

void tst_KestroTurn::announcesEachDart()
{
    MatchFixture f;
    // The enabled timer shows the Kestro Player is on throw from the start.
    const Match &m = f.start(1, 1, 501, true);
    QVERIFY(m.dartTimerEnabled());
    QCOMPARE(m.KestroDart(), 1);
    // Display slots 1 to 3 show the thrown darts, slot 4 the turn total, and slots 5 to 7 the aim
    // announced for darts 1 to 3.
    QCOMPARE(toQString(m.dartScore(5).text()), "go for T20");

    QVERIFY(f.kestroThrows(Dart::treble(20)));
    QCOMPARE(toQString(m.dartScore(1).text()), "T20");
    QCOMPARE(toQString(m.dartScore(6).text()), "go for T20");
    QVERIFY(m.dartTimerEnabled());
    QCOMPARE(m.KestroDart(), 2);
    // 501 - 60 = 441.
    QCOMPARE(m.restScore(Player::Kestro), 441);
    QCOMPARE(m.KestroTurnScore(), 60);
    QCOMPARE(m.KestroDart(), 2);

    QVERIFY(f.kestroThrows(Dart::single(5)));
    QCOMPARE(toQString(m.dartScore(2).text()), "S5");
    QCOMPARE(toQString(m.dartScore(7).text()), "go for T20");
    QVERIFY(m.dartTimerEnabled());
    QCOMPARE(m.KestroDart(), 3);

    QVERIFY(f.kestroThrows(Dart::treble(1)));
    QCOMPARE(toQString(m.dartScore(3).text()), "T1");
    // 60 + 5 + 3 = 68, which leaves 501 - 68 = 433 after the third dart ends the turn.
    QCOMPARE(toQString(m.dartScore(4).text()), "68");
    QVERIFY(!m.dartTimerEnabled());
    QCOMPARE(m.restScore(Player::Kestro), 433);
    QCOMPARE(m.KestroTurns(), 1);
    QCOMPARE(m.dartCount(Player::Kestro), 3);
    QCOMPARE(m.turnList(Player::Kestro).text(), std::string("68"));
    QCOMPARE(f.results().KestroLegScores.at(0), std::vector<int>{68});
    QCOMPARE(m.DartsThrown(Player::Kestro), std::int64_t(3));
    // One turn of 68 points over 3 darts gives an average of 68.00, so the average is per three
    // darts.
    QCOMPARE(QString::number(m.average(Player::Kestro), 'f', 2), "68.00");
    // The throw is back with the person; the darts stay on display.
    QVERIFY(!m.dartTimerEnabled());
    QVERIFY(!m.dartTimerEnabled());

    // The next turn clears them and announces dart 1 again.
    QVERIFY(f.you("0"));
    QCOMPARE(toQString(m.dartScore(1).text()), "");
    QCOMPARE(toQString(m.dartScore(4).text()), "");
    QCOMPARE(toQString(m.dartScore(5).text()), "go for T20");
    QCOMPARE(toQString(m.dartScore(6).text()), "");
    QCOMPARE(m.KestroTurnScore(), 0);
}

void tst_KestroTurn::dart_data()
{
    QTest::addColumn<int>("rest");    // at the start of the turn
    QTest::addColumn<QString>("aim"); // announced for dart 1
    QTest::addColumn<QString>("thrown");
    QTest::addColumn<bool>("bust");
    QTest::addColumn<int>("restAfter");

    // In every bust row restAfter equals rest, because a bust restores the rest the turn began
    // with.
    QTest::newRow("S1 at D1 busts") << 2 << "D1"
                                    << "S1" << true << 2;
    // Scoring nothing on a 2 is not a bust.
    QTest::newRow("no score at D1 keeps 2") << 2 << "D1"
                                            << "No score" << false << 2;
    QTest::newRow("S1 at 3 leaves 2") << 3 << "S1"
                                      << "S1" << false << 2;
    QTest::newRow("D1 at 3 busts") << 3 << "S1"
                                   << "D1" << true << 3;
    // T1 from 3 reaches 0, but not with a double, so it busts.
    QTest::newRow("T1 at 3 busts: S1 is no finishing aim") << 3 << "S1"
                                                           << "T1" << true << 3;
    // Reaching 0 with a treble busts as well.
    QTest::newRow("T20 at S20 busts") << 60 << "S20"
                                      << "T20" << true << 60;
    QTest::newRow("D20 at S20 leaves 20") << 60 << "S20"
                                          << "D20" << false << 20;
    QTest::newRow("S20 at D20 leaves 20") << 40 << "D20"
                                          << "S20" << false << 20;
    QTest::newRow("S16 at D8 busts: a finish needs a double") << 16 << "D8"
                                                              << "S16" << true << 16;
    // 170 - 60 = 110.
    QTest::newRow("T20 from 170") << 170 << "T20"
                                  << "T20" << false << 110;
}

void tst_KestroTurn::dart()
{
    QFETCH(int, rest);
    QFETCH(QString, aim);
    QFETCH(QString, thrown);
    QFETCH(bool, bust);
    QFETCH(int, restAfter);

    MatchFixture f;
    // Every row starts at 170; kestroTo then brings the Kestro Player to the row's rest.
    const Match &m = f.start(2, 1, 170, true);
    QVERIFY(f.kestroTo(rest));
    QCOMPARE(toQString(m.dartScore(5).text()), "go for " + aim);
    // Snapshots taken before the dart, so the checks below measure only its effect.
    const int turns = m.KestroTurns();
    const auto darts = m.DartsThrown(Player::Kestro);
    const auto lines = m.turnList(Player::Kestro).lines().size();

    QVERIFY(f.kestroThrows(dartOf(thrown)));

    QCOMPARE(m.restScore(Player::Kestro), restAfter);
    QCOMPARE(m.LegsPlayed(), 0);
    // Neither a bust nor an ordinary dart opens a dialog.
    QCOMPARE(f.dialogs.boxes().size(), std::size_t(0));
    if (bust) {
        // A bust marks the dart " (Dead)", clears the total slot and ends the turn at once.
        QCOMPARE(toQString(m.dartScore(1).text()), thrown + " (Dead)");
        QCOMPARE(toQString(m.dartScore(4).text()), "");
        QVERIFY(!m.dartTimerEnabled());
        QCOMPARE(m.KestroTurns(), turns + 1);
        // The dart count charges a full three darts for the busted turn, even though only one dart
        // was thrown.
        QCOMPARE(m.dartCount(Player::Kestro), 3 * (turns + 1));
        QCOMPARE(m.turnList(Player::Kestro).lines().size(), lines + 1);
        // The busted turn is listed with 0 points.
        QCOMPARE(m.turnList(Player::Kestro).lines().back(), 0);
        QCOMPARE(f.results().KestroLegScores.at(0).back(), 0);
        QCOMPARE(m.DartsThrown(Player::Kestro), darts + 3);
        QVERIFY(!m.dartTimerEnabled());
    } else {
        QCOMPARE(toQString(m.dartScore(1).text()), thrown);
        QVERIFY(m.dartTimerEnabled());
        QCOMPARE(m.KestroDart(), 2);
        QCOMPARE(m.KestroDart(), 2);
        // The next aim is whatever ChooseTarget gives for the new rest; D20 from 60, for example,
        // announces the aim for 20.
        QCOMPARE(codeOf(m.dartScore(6).dart), codeOf(ChooseTarget(restAfter)));
        QCOMPARE(m.KestroTurns(), turns);
        // Turns and thrown darts are only counted when the turn ends.
        QCOMPARE(m.DartsThrown(Player::Kestro), darts);
        QVERIFY(m.dartTimerEnabled());
    }
}

void tst_KestroTurn::checkout_data()
{
    QTest::addColumn<int>("rest");
    QTest::addColumn<QString>("thrown");

    QTest::newRow("D20 at 40") << 40 << "D20";
    QTest::newRow("D1 at 2") << 2 << "D1";
    QTest::newRow("D8 at 16") << 16 << "D8";
}

void tst_KestroTurn::checkout()
{
    QFETCH(int, rest);
    QFETCH(QString, thrown);

    MatchFixture f;
    const Match &m = f.start(2, 1, 170, true);
    QVERIFY(f.kestroTo(rest));
    const int turns = m.KestroTurns();
    // The answer is queued before the dart so the checkout box has one to take.
    f.dialogs.answer(Answer::Ok);

    QVERIFY(f.kestroThrows(dartOf(thrown)));

    QCOMPARE(f.dialogs.boxes().size(), std::size_t(1));
    QCOMPARE(toQString(f.dialogs.boxes()[0].text),
             QString("CHECK for Kestro Player with %1 darts").arg(3 * turns + 1));
    QCOMPARE(m.LegsPlayed(), 1);
    QCOMPARE(m.legsWon(Player::Kestro), 1);
    QCOMPARE(f.results().KestroLegScores.at(0).back(), rest);
    // The Kestro Player's points for the won leg add up to the whole 170.
    QCOMPARE(m.PointsScored(Player::Kestro), std::int64_t(170));
    // The next leg is the person's to start, with fresh rests.
    QCOMPARE(m.restScore(Player::Kestro), 170);
    QVERIFY(!m.dartTimerEnabled());
}

void tst_KestroTurn::bustWithTheSecondDart()
{
    MatchFixture f;
    const Match &m = f.start(2, 1, 170, true);
    QVERIFY(f.kestroTo(40));
    const int turns = m.KestroTurns();
    const auto darts = m.DartsThrown(Player::Kestro);
    QVERIFY(f.kestroThrows(Dart::single(20))); // aimed at D20
    QCOMPARE(m.restScore(Player::Kestro), 20);
    // S20 from 40 leaves 20, so dart 2 is aimed at D10.
    QCOMPARE(toQString(m.dartScore(6).text()), "go for D10");

    // D15 scores 30, which is more than the 20 left, so it busts and the rest returns to 40.
    QVERIFY(f.kestroThrows(Dart::double_(15))); // 30 with 20 left

    QCOMPARE(m.restScore(Player::Kestro), 40);
    QCOMPARE(toQString(m.dartScore(1).text()), "S20");
    QCOMPARE(toQString(m.dartScore(2).text()), "D15 (Dead)");
    QCOMPARE(toQString(m.dartScore(3).text()), "");
    QCOMPARE(toQString(m.dartScore(4).text()), "");
    // Even a bust on the second dart counts three darts.
    QCOMPARE(m.dartCount(Player::Kestro), 3 * (turns + 1));
    QCOMPARE(m.DartsThrown(Player::Kestro), darts + 3);
    QCOMPARE(f.results().KestroLegScores.at(0).back(), 0);
    // The turn's points so far stay until the next turn starts.
    QCOMPARE(m.KestroTurnScore(), 20);
    QVERIFY(!m.dartTimerEnabled());
}

void tst_KestroTurn::bouncerAsFirstDart()
{
    MatchFixture f;
    const Match &m = f.start(1, 1, 501, true);
    // The single value is used up by the bouncer check alone.
    f.random.push(0.981f); // just above 0.98: a bouncer, and no throw drawn
    f.match().DartTick();
    QVERIFY(f.random.empty());
    QCOMPARE(toQString(m.dartScore(1).text()), "Bouncer");
    QCOMPARE(toQString(m.dartScore(6).text()), "go for T20");
    QVERIFY(m.dartTimerEnabled());
    QCOMPARE(m.KestroDart(), 2);
    // A bouncer scores nothing but still uses up a dart: dart 2 is announced and the rest stays
    // 501.
    QCOMPARE(m.restScore(Player::Kestro), 501);
    QVERIFY(m.dartTimerEnabled());

    // 0.98 itself is thrown.
    f.random.push(0.98f);
    f.random.pushDraw(1);
    f.match().DartTick();
    QCOMPARE(toQString(m.dartScore(2).text()), "T20");
}

void tst_KestroTurn::bouncerAsThirdDart()
{
    MatchFixture f;
    const Match &m = f.start(1, 1, 501, true);
    QVERIFY(f.kestroThrows(Dart::treble(20)));
    QVERIFY(f.kestroThrows(Dart::treble(20)));
    // A bouncer as the third dart still ends the turn: two T20s make 120, leaving 381.
    QVERIFY(f.kestroBounces());

    QCOMPARE(toQString(m.dartScore(3).text()), "Bouncer");
    QCOMPARE(toQString(m.dartScore(4).text()), "120");
    QCOMPARE(m.turnList(Player::Kestro).text(), std::string("120"));
    QCOMPARE(m.dartCount(Player::Kestro), 3);
    QCOMPARE(f.results().KestroLegScores.at(0), std::vector<int>{120});
    QCOMPARE(m.DartsThrown(Player::Kestro), std::int64_t(3));
    // 120 counts in the 120+ band only.
    QCOMPARE(bandsOf(m, Player::Kestro), (QList<int>{0, 0, 1, 0}));
    QCOMPARE(m.restScore(Player::Kestro), 381);
    QVERIFY(!m.dartTimerEnabled());
    QVERIFY(!m.dartTimerEnabled());
}

void tst_KestroTurn::turnBands_data()
{
    QTest::addColumn<QStringList>("darts"); // "-" for a bouncer
    QTest::addColumn<QList<int>>("bands");  // 180, 140+, 120+, 100+

    // Each turn lands in at most one band, the highest it reaches: 140 is not also counted as 120+
    // or 100+.
    QTest::newRow("180") << QStringList{"T20", "T20", "T20"} << QList<int>{1, 0, 0, 0};
    QTest::newRow("140") << QStringList{"T20", "T20", "S20"} << QList<int>{0, 1, 0, 0};
    // 60 + 60 + 15 = 135 lands in 120+.
    QTest::newRow("135") << QStringList{"T20", "T20", "T5"} << QList<int>{0, 0, 1, 0};
    QTest::newRow("120 with a bouncer") << QStringList{"T20", "T20", "-"} << QList<int>{0, 0, 1, 0};
    QTest::newRow("100") << QStringList{"T20", "S20", "S20"} << QList<int>{0, 0, 0, 1};
    // 60 + 20 + 15 = 95, which is below every band.
    QTest::newRow("95") << QStringList{"T20", "S20", "T5"} << QList<int>{0, 0, 0, 0};
    QTest::newRow("three bouncers") << QStringList{"-", "-", "-"} << QList<int>{0, 0, 0, 0};
}

void tst_KestroTurn::turnBands()
{
    QFETCH(QStringList, darts);
    QFETCH(QList<int>, bands);

    MatchFixture f;
    const Match &m = f.start(1, 1, 501, true);
    for (const QString &dart : darts)
        QVERIFY(dart == "-" ? f.kestroBounces() : f.kestroThrows(dartOf(dart)));
    QVERIFY(!m.dartTimerEnabled());
    QCOMPARE(bandsOf(m, Player::Kestro), bands);
    // The Kestro Player's turns never touch the person's bands.
    QCOMPARE(bandsOf(m, Player::You), (QList<int>{0, 0, 0, 0}));
}

void tst_KestroTurn::checkoutPassesTheLegsDarts()
{
    MatchFixture f;
    const Match &m = f.start(2, 1, 170, true);
    // Three full Kestro turns bring the rest to 40.
    QVERIFY(f.kestroTo(40, 3));
    QCOMPARE(m.KestroTurns(), 3);
    const auto darts = m.DartsThrown(Player::Kestro);
    const auto points = m.PointsScored(Player::Kestro);
    // A first-dart bouncer, so the D20 that follows is the turn's second dart: 3 × 3 + 2 = 11
    // darts.
    QVERIFY(f.kestroBounces());
    f.dialogs.clear();
    f.dialogs.answer(Answer::Ok);

    QVERIFY(f.kestroThrows(Dart::double_(20)));

    QCOMPARE(f.dialogs.boxes().size(), std::size_t(1));
    QCOMPARE(f.dialogs.boxes()[0], (MessageBox{"CHECK for Kestro Player with 11 darts", "Game",
                                               Buttons::Ok, Icon::None}));
    QCOMPARE(f.results().LegRecords.at(0).text(), std::string("1;1;11;0;0;0;1"));
    // RecordTurn(1, 2, 40): the turn's two darts and its points with the finish.
    QCOMPARE(m.DartsThrown(Player::Kestro), darts + 2);
    // The bouncer adds nothing, so the turn's points are the 40 of the finish.
    QCOMPARE(m.PointsScored(Player::Kestro), points + 40);
    QCOMPARE(f.results().KestroLegScores.at(0).back(), 40);
    // The leg's points add up to the 170 the leg started from.
    QCOMPARE(m.PointsScored(Player::Kestro), std::int64_t(170));
}

void tst_KestroTurn::checkoutOfHundred()
{
    MatchFixture f;
    const Match &m = f.start(2, 1, 501, true);
    QVERIFY(f.kestroTo(100));
    const auto bands = bandsOf(m, Player::Kestro);
    const auto darts = m.DartsThrown(Player::Kestro);
    const auto lines = m.turnList(Player::Kestro).lines();
    QVERIFY(f.kestroThrows(Dart::treble(20)));
    // T20 from 100 leaves 40, so dart 2 is aimed at D20.
    QCOMPARE(toQString(m.dartScore(6).text()), "go for D20");
    f.dialogs.clear();
    f.dialogs.answer(Answer::Ok);

    QVERIFY(f.kestroThrows(Dart::double_(20)));

    QCOMPARE(f.dialogs.boxes().size(), std::size_t(1));
    QCOMPARE(f.results().KestroLegScores.at(0).back(), 100);
    QCOMPARE(m.DartsThrown(Player::Kestro), darts + 2);
    // The 100 checkout turn adds no 100+ band.
    QCOMPARE(bandsOf(m, Player::Kestro), bands);
    // The leg's lists are gone with the leg; the checkout never had a line.
    QVERIFY(std::find(lines.begin(), lines.end(), 100) == lines.end());
    QCOMPARE(m.LegsPlayed(), 1);
}

void tst_KestroTurn::tickOnlyWhileOnThrow()
{
    MatchFixture f;
    // With false the person is on throw, and the Kestro timer stays off.
    const Match &m = f.start(1, 1, 501, false);
    f.random.push(0.5f);
    f.random.pushDraw(1);
    // The whole match state is snapshotted so that a tick doing nothing can be checked in one
    // comparison.
    const QString before = f.state();
    f.match().DartTick();
    QCOMPARE(f.state(), before);
    // None of the queued random values were drawn.
    QCOMPARE(f.random.drawn(), 0);
    QVERIFY(!m.dartTimerEnabled());
}

QTEST_GUILESS_MAIN(tst_KestroTurn)
#include "tst_KestroTurn.moc"
