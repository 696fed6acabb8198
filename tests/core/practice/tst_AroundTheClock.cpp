/*
 * Tests the around-the-clock drill through DrillFixture. entriesTo plays from place 1 up to a
 * given place, one more entry is submitted, and then the place, darts, kept turns, call and
 * summary are compared. Places 1 to 20 are the numbers and 21 the bull; reaching 22 ends the
 * drill. When the bull is hit the which-dart question is scripted with answerDarts, and the darts
 * of that turn follow the answer. The darts counted per target must add up to all the darts
 * thrown.
 */
#include "DrillFixture.h"

#include <QTest>

#include <numeric>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::ClockVariant)

namespace {

DrillOptions clockOptions(ClockVariant variant = ClockVariant::Singles)
{
    // Singles unless another variant is passed.
    DrillOptions options = DrillOptions::of(DrillKind::AroundTheClock);
    options.variant = variant;
    return options;
}

// The entries that take the drill from one place to another: hits of 3
// while they fit, then the rest.
QStringList entriesFrom(int from, int to)
{
    QStringList entries;
    // Example: from 1 to 8 is 7 hits, entered as 3, 3 and 1. With from equal to to there are no
    // entries at all.
    for (int hits = to - from; hits > 0; hits -= 3)
        entries << QString::number(std::min(hits, 3));
    return entries;
}

QStringList entriesTo(int place)
{
    // Place 1 is the start, so entriesTo(1) plays nothing.
    return entriesFrom(1, place);
}

} // namespace

// Around the clock: a hit moves on one target, the bull ends the drill and
// asks for the darts when the turn may have ended early, and the darts are
// counted per target.
class tst_AroundTheClock : public QObject {
    Q_OBJECT

private slots:
    void play_data();
    void play();
    void targets_data();
    void targets();
    void hitRatePerTarget();
};

void tst_AroundTheClock::play_data()
{
    QTest::addColumn<int>("from"); // the place reached first
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<int>>("answers"); // to the which-dart question
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("darts"); // of the turn
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QString>("call");

    using L = QList<int>;
    // Darts before the last entry are 3 per turn. Reaching 19 takes 18 hits in 6 turns, so 18
    // darts, and three more make 21. Reaching 20 takes 7 turns (3, 3, 3, 3, 3, 3, 1), so 21 darts,
    // and the bull with the second dart makes 23. Reaching 21 also takes 7 turns, so the bull with
    // the first dart makes 22 and with the last 24.
    QTest::newRow("no hit stays at 1") << 1 << "0" << L{} << true << 1 << 3 << false << "1.";
    QTest::newRow("each hit moves on one") << 5 << "2" << L{} << true << 7 << 3 << false << "7.";
    QTest::newRow("3 hits at 18 leave the bull")
        << 18 << "3" << L{} << true << 21 << 3 << false << "Bull.";
    QTest::newRow("3 hits at 19 take the bull, all three darts")
        << 19 << "3" << L{} << true << 22 << 3 << true << "Around the clock in 21 darts.";
    QTest::newRow("2 hits at 20, the bull with the second dart")
        << 20 << "2" << L{2} << true << 22 << 2 << true << "Around the clock in 23 darts.";
    // Two hits need at least two darts, so an answer of 1 still counts 2.
    QTest::newRow("2 hits at 20 cannot take one dart")
        << 20 << "2" << L{1} << true << 22 << 2 << true << "Around the clock in 23 darts.";
    QTest::newRow("the bull with the first dart")
        << 21 << "1" << L{1} << true << 22 << 1 << true << "Around the clock in 22 darts.";
    QTest::newRow("the bull with the last dart")
        << 21 << "1" << L{3} << true << 22 << 3 << true << "Around the clock in 24 darts.";
    // Answer 0 keeps no turn, counts no darts and leaves the entry in the box.
    QTest::newRow("Sorry, no check keeps nothing")
        << 21 << "1" << L{0} << false << 21 << 0 << false << "Bull.";
}

void tst_AroundTheClock::play()
{
    QFETCH(int, from);
    QFETCH(QString, entry);
    QFETCH(QList<int>, answers);
    QFETCH(bool, kept);
    QFETCH(int, place);
    QFETCH(int, darts);
    QFETCH(bool, completed);
    QFETCH(QString, call);

    DrillFixture f;
    // The fixture hands back the drill as its base; the cast reaches AroundTheClock's own members.
    const auto &drill = static_cast<const AroundTheClock &>(f.start(clockOptions()));
    QVERIFY(f.play(entriesTo(from)));
    QCOMPARE(drill.place(), from);
    const int dartsBefore = drill.figures().darts;
    const std::size_t turnsBefore = drill.turns().size();
    // Boxes and questions from the setup play are cleared so only this entry's are checked.
    f.dialogs.clear();
    for (int answer : answers)
        f.dialogs.answerDarts(answer);

    f.drill->SubmitTurn(entry.toStdString());

    QVERIFY(f.dialogs.boxes().empty());
    QVERIFY(f.dialogs.scriptUsed());
    // Asked as a checkout of the bull's eye, which offers all three buttons.
    QCOMPARE(f.dialogs.dartQuestions(), std::vector<int>(answers.size(), 50));
    QCOMPARE(drill.turns().size(), turnsBefore + (kept ? 1 : 0));
    QCOMPARE(drill.entry(), kept ? std::string() : entry.toStdString());
    QCOMPARE(drill.place(), place);
    QCOMPARE(drill.figures().darts, dartsBefore + darts);
    QCOMPARE(drill.figures().completed, completed);
    QCOMPARE(drill.finished(), completed);
    QCOMPARE(toQString(drill.call()), call);
    // After every submit the fixture's recorder must hold the same turns as the drill.
    QCOMPARE(f.kept.turns, drill.turns());
    if (kept) {
        const DrillTurn &turn = drill.turns().back();
        // A kept turn is numbered by the place it began at and aims at that place's number;
        // standing is where it left the drill.
        QCOMPARE(turn.round, from);
        QCOMPARE(turn.target, AroundTheClock::numberAt(from));
        QCOMPARE(turn.standing, place);
        QCOMPARE(turn.ends, completed);
        QCOMPARE(f.kept.summary, drill.summary());
        // This drill's summary figure is its dart count.
        QCOMPARE(drill.summary().figure, double(drill.figures().darts));
    }
}

void tst_AroundTheClock::targets_data()
{
    QTest::addColumn<ClockVariant>("variant");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("target");

    // At 21, Singles and Trebles both ask for either bull; only Doubles asks for the bull's eye.
    QTest::newRow("any segment: 1") << ClockVariant::Singles << 1 << "1";
    QTest::newRow("any segment: 20") << ClockVariant::Singles << 20 << "20";
    QTest::newRow("any segment: either bull") << ClockVariant::Singles << 21 << "Bull";
    QTest::newRow("doubles: 16") << ClockVariant::Doubles << 16 << "Double 16";
    QTest::newRow("doubles: the bull's eye") << ClockVariant::Doubles << 21 << "Bull's eye";
    QTest::newRow("trebles: 5") << ClockVariant::Trebles << 5 << "Treble 5";
    QTest::newRow("trebles: either bull") << ClockVariant::Trebles << 21 << "Bull";
}

void tst_AroundTheClock::targets()
{
    QFETCH(ClockVariant, variant);
    QFETCH(int, place);
    QFETCH(QString, target);

    DrillFixture f;
    f.start(clockOptions(variant));
    QVERIFY(f.play(entriesTo(place)));
    // The call is the prompt with a full stop.
    QCOMPARE(toQString(f.drill->prompt()), target);
    QCOMPARE(toQString(f.drill->call()), target + ".");
}

void tst_AroundTheClock::hitRatePerTarget()
{
    DrillFixture f;
    const auto &drill = static_cast<const AroundTheClock &>(f.start(clockOptions()));
    // A turn's misses count at the target it began at, each hit one dart at
    // its own target.
    QVERIFY(f.play(QStringList{"0", "2", "3", "0"}));
    // 0, 2, 3 and 0 go from 1 to 6; the 15 hits from 6 to 21 are entered as five turns of 3.
    QVERIFY(f.play(entriesFrom(6, 21)));
    QCOMPARE(drill.place(), 21);
    // One miss and the bull with the second dart: 2 darts at 21.
    f.dialogs.answerDarts(2);
    f.drill->SubmitTurn("1");
    QVERIFY(drill.finished());

    const auto figures = drill.figures();
    // Places are counted from 1, the targets from 0.
    auto at = [&](int place) { return figures.targets[static_cast<std::size_t>(place - 1)]; };
    QCOMPARE(at(1), (TargetCount{1, 5, 1})); // a turn of misses, then a miss and a hit
    QCOMPARE(at(1).hitRate(), std::optional<double>(20.0));
    QCOMPARE(at(2), (TargetCount{2, 1, 1})); // the second hit of that turn
    QCOMPARE(at(6), (TargetCount{6, 4, 1})); // three misses, then a hit in the next turn
    QCOMPARE(at(21), (TargetCount{Bull, 2, 1}));
    // Every place from 1 to 21 was hit exactly once on the way round.
    for (const TargetCount &t : figures.targets)
        QCOMPARE(t.hits, 1);
    const int darts = std::accumulate(figures.targets.begin(), figures.targets.end(), 0,
                                      [](int sum, const TargetCount &t) { return sum + t.darts; });
    QCOMPARE(darts, figures.darts);
    // 4 + 5 + 1 = 10 turns, each of 3 darts but the last of 2: 3 × 10 − 1 = 29, the same as 5 + 1
    // + 1 + 1 + 1 + 4 + 14 + 2 per target.
    QCOMPARE(figures.darts, 3 * static_cast<int>(drill.turns().size()) - 1);
}

QTEST_APPLESS_MAIN(tst_AroundTheClock)
#include "tst_AroundTheClock.moc"
