/*
 * Tests checkout practice. drawRests deals the rests from a seed in rounds, each round holding
 * every finishable rest of the range once, and the same seed always gives the same order. A
 * session played through DrillFixture is checked for its kept turns, busts, which-dart questions,
 * advice and call. A rest is over once it is finished, or after three turns without a finish; then
 * the next rest is drawn and place moves on. Finish figures are kept in all and by range, and the
 * session ends after its count of rests.
 */
#include "DrillFixture.h"
#include "advice/CheckoutAdvice.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::CheckoutRange)

namespace {

DrillOptions checkout(CheckoutRange range, std::uint64_t seed, int count)
{
    // A session of count rests in range, dealt from seed.
    DrillOptions options = DrillOptions::of(DrillKind::CheckoutPractice, seed);
    options.range = range;
    options.count = count;
    return options;
}

QList<int> toList(const std::vector<int> &values)
{
    // The rests as a QList, for comparison.
    return QList<int>(values.begin(), values.end());
}

} // namespace

// Checkout practice: rests drawn from a seed, each once before any repeats;
// turns entered as in a match, with busts, the which-dart question and the
// advice; the finishes counted by range.
class tst_CheckoutPractice : public QObject {
    Q_OBJECT

private slots:
    void drawnOnceBeforeAnyRepeats_data();
    void drawnOnceBeforeAnyRepeats();
    void sameSeedSameRests();
    void play_data();
    void play();
    void figuresByRange();
};

void tst_CheckoutPractice::drawnOnceBeforeAnyRepeats_data()
{
    QTest::addColumn<CheckoutRange>("range");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("finishes"); // the rests three darts finish in the range

    // Low holds every rest from 2 to 40, 39 of them, and Middle all 60 from 41 to 100. High holds
    // 70 rests less the seven without a finish, 63; All holds 39 + 60 + 63 = 162.
    QTest::newRow("2 to 40") << CheckoutRange::Low << 2 << 40 << 39;
    QTest::newRow("41 to 100") << CheckoutRange::Middle << 41 << 100 << 60;
    // 159, 162, 163, 165, 166, 168 and 169 have no finish.
    QTest::newRow("101 to 170") << CheckoutRange::High << 101 << 170 << 63;
    QTest::newRow("all finishes") << CheckoutRange::All << 2 << 170 << 162;
}

void tst_CheckoutPractice::drawnOnceBeforeAnyRepeats()
{
    QFETCH(CheckoutRange, range);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(int, finishes);

    // Two whole rounds of the range and part of a third.
    const int count = 2 * finishes + 5;
    // For Low: 2 × 39 + 5 = 83 rests, checked as rounds of 39, 39 and 5.
    const std::vector<int> rests = CheckoutPractice::drawRests(range, 42, count);
    QCOMPARE(int(rests.size()), count);
    for (int start = 0; start < count; start += finishes) {
        // The last round may be short, and it too must have no repeat.
        const int end = std::min(start + finishes, count);
        const std::set<int> round(rests.begin() + start, rests.begin() + end);
        QCOMPARE(int(round.size()), end - start); // no repeat within a round
        for (int rest : round) {
            QVERIFY2(rest >= lowest && rest <= highest, qPrintable(QString::number(rest)));
            QVERIFY2(HasCheckout(rest), qPrintable(QString::number(rest)));
        }
    }
    // The rounds are shuffled anew, not the same order again.
    QVERIFY(!std::equal(rests.begin(), rests.begin() + finishes, rests.begin() + finishes));
}

void tst_CheckoutPractice::sameSeedSameRests()
{
    RecordingDialogs dialogs;
    const DrillOptions options = checkout(CheckoutRange::All, 20240611, 30);
    // The same options build two sessions that must deal the same rests, with the first one dealt
    // at once.
    CheckoutPractice first(options, dialogs);
    CheckoutPractice again(options, dialogs);
    QCOMPARE(toList(again.rests()), toList(first.rests()));
    QCOMPARE(first.rest(), first.rests().front());

    // Another seed, another order.
    CheckoutPractice other(checkout(CheckoutRange::All, 20240612, 30), dialogs);
    QVERIFY(toList(other.rests()) != toList(first.rests()));

    // A kept session is resumed by drawing again from its seed, so the
    // order a seed gives must never change, whatever the build.
    QCOMPARE(toList(CheckoutPractice::drawRests(CheckoutRange::Low, 1, 8)),
             (QList<int>{4, 38, 39, 15, 30, 11, 34, 12}));
}

void tst_CheckoutPractice::play_data()
{
    QTest::addColumn<CheckoutRange>("range");
    QTest::addColumn<int>("rest"); // the session's first rest
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("answers"); // to the which-dart questions
    QTest::addColumn<int>("kept");           // turns
    QTest::addColumn<int>("standing");       // where the last of them left the rest
    QTest::addColumn<int>("restAfter");      // 0: the rest is over, the next one drawn
    QTest::addColumn<int>("made");
    QTest::addColumn<int>("tried");
    QTest::addColumn<int>("finishDarts");
    QTest::addColumn<QString>("advice");
    QTest::addColumn<QString>("call"); // its beginning

    using L = QList<int>;
    using S = QStringList;
    const auto low = CheckoutRange::Low;
    const auto middle = CheckoutRange::Middle;
    const auto high = CheckoutRange::High;
    // made, tried and finishDarts are the session's finish figures. A bust keeps a turn at the
    // standing it began with.
    QTest::newRow("a score leaves the rest less it")
        << middle << 100 << S{"60"} << L{} << 1 << 40 << 40 << 0 << 0 << 0 << "D20"
        << "Sixty. You require 40.";
    QTest::newRow("more than the rest busts")
        << low << 40 << S{"41"} << L{} << 1 << 40 << 40 << 0 << 0 << 0 << "D20"
        << "No score. You require 40.";
    // 39 leaves 1, which no dart can finish, so it busts as 41 does.
    QTest::newRow("one short of the rest busts")
        << low << 40 << S{"39"} << L{} << 1 << 40 << 40 << 0 << 0 << 0 << "D20"
        << "No score. You require 40.";
    // The finish asks the which-dart question; answer 1 gives one finishing dart. With the rest
    // over, the next one is drawn, so standing and restAfter are 0.
    QTest::newRow("a finish with one dart")
        << low << 40 << S{"40"} << L{1} << 1 << 0 << 0 << 1 << 1 << 1 << ""
        << "Game shot!";
    // The bust counts its three darts, so finishing with one more dart is the fourth.
    QTest::newRow("a bust, then a finish with the fourth dart")
        << low << 40 << S{"41", "40"} << L{1} << 2 << 0 << 0 << 1 << 1 << 4 << ""
        << "Game shot!";
    // Two turns of 0 and a finish with the third dart: 3 + 3 + 3 = 9.
    QTest::newRow("a finish on the ninth dart")
        << middle << 100 << S{"0", "0", "100"} << L{3} << 3 << 0 << 0 << 1 << 1 << 9 << ""
        << "Game shot!";
    // 121 − 60 − 20 − 20 leaves 21 after three turns. The rest counts as tried but not made, and
    // the next one is drawn.
    QTest::newRow("nine darts without a finish")
        << high << 121 << S{"60", "20", "20"} << L{} << 3 << 21 << 0 << 0 << 1 << 0 << ""
        << "Twenty. You require";
    // Answer 0 keeps no turn; the rest stays with its advice and the plain call.
    QTest::newRow("Sorry, no check keeps nothing")
        << low << 32 << S{"32"} << L{0} << 0 << 0 << 32 << 0 << 0 << 0 << "D16"
        << "You require 32.";
    // 170 − 1 leaves 169, which three darts cannot finish, so there is no advice.
    QTest::newRow("a rest three darts cannot finish has no advice")
        << high << 170 << S{"1"} << L{} << 1 << 169 << 169 << 0 << 0 << 0 << ""
        << "One.";
}

void tst_CheckoutPractice::play()
{
    QFETCH(CheckoutRange, range);
    QFETCH(int, rest);
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, answers);
    QFETCH(int, kept);
    QFETCH(int, standing);
    QFETCH(int, restAfter);
    QFETCH(int, made);
    QFETCH(int, tried);
    QFETCH(int, finishDarts);
    QFETCH(QString, advice);
    QFETCH(QString, call);

    DrillFixture f;
    const auto &drill =
        static_cast<const CheckoutPractice &>(f.start(checkout(range, seedFor(range, rest), 2)));
    QCOMPARE(drill.rest(), rest);
    QCOMPARE(toQString(drill.prompt()), QString::number(rest));
    QCOMPARE(toQString(drill.suggestion()), toQString(adviceFor(rest)));
    QCOMPARE(toQString(drill.call()), "You require " + QString::number(rest) + ".");
    // The answers are scripted before any entry, and they are taken only at a checkout.
    for (int answer : answers)
        f.dialogs.answerDarts(answer);

    for (const QString &entry : entries)
        f.drill->SubmitTurn(entry.toStdString());

    // The which-dart question comes at a checkout only, with its rest.
    QCOMPARE(f.dialogs.dartQuestions(), std::vector<int>(answers.size(), rest));
    QVERIFY(f.dialogs.boxes().empty());
    QVERIFY(f.dialogs.scriptUsed());
    QCOMPARE(int(drill.turns().size()), kept);
    QCOMPARE(f.kept.turns, drill.turns());
    // A rest still under way stays at place 1, one turn on from those kept.
    if (restAfter != 0) {
        QCOMPARE(drill.place(), 1);
        QCOMPARE(drill.rest(), restAfter);
        QCOMPARE(drill.turnAtRest(), kept + 1);
        QCOMPARE(toQString(drill.suggestion()), advice);
    } else {
        // Once the rest is over, place 2 shows the second rest dealt, at its first turn and with
        // its own advice.
        QCOMPARE(drill.place(), 2);
        QCOMPARE(drill.rest(), drill.rests()[1]);
        QCOMPARE(drill.turnAtRest(), 1);
        QCOMPARE(toQString(drill.suggestion()), toQString(adviceFor(drill.rests()[1])));
    }
    QVERIFY2(toQString(drill.call()).startsWith(call), drill.call().c_str());
    const auto figures = drill.figures();
    // Fields in the order tried, made, darts.
    QCOMPARE(figures.all, (FinishFigures{tried, made, finishDarts}));
    const auto &inRange = figures.byRange[static_cast<std::size_t>(range)];
    // With a single range in play, that range's figures equal the totals.
    QCOMPARE(inRange, figures.all);
    if (kept > 0) {
        const DrillTurn &last = drill.turns().back();
        QCOMPARE(last.round, 1);
        QCOMPARE(last.standing, standing);
        QCOMPARE(drill.turns().front().target, rest);
        QVERIFY(!last.ends);
    }
}

void tst_CheckoutPractice::figuresByRange()
{
    // Every rest finished, with one dart more each time (1, 2, 3, then a
    // turn of 0 and 1 dart: 4), until the session ends.
    DrillFixture f;
    const int count = 12;
    const auto &drill =
        static_cast<const CheckoutPractice &>(f.start(checkout(CheckoutRange::All, 5, count)));
    std::array<int, 3> tried{}, darts{};
    for (int place = 1; place <= count; ++place) {
        const int rest = drill.rest();
        // used runs 1, 2, 3, 4, 1, ... over the 12 rests. The fourth is a turn of 0 and then a
        // finish with one dart, 3 + 1 = 4.
        const int used = (place - 1) % 4 + 1;
        if (used == 4)
            QVERIFY(f.play("0"));
        f.dialogs.answerDarts(used == 4 ? 1 : used);
        f.drill->SubmitTurn(std::to_string(rest));
        QCOMPARE(drill.place(), place + 1);
        // byRange counts 0 for rests up to 40, 1 up to 100 and 2 above, as the check further down
        // compares.
        const std::size_t range = rest <= 40 ? 0 : rest <= 100 ? 1 : 2;
        ++tried[range];
        darts[range] += used;
    }
    QVERIFY(drill.finished());
    QVERIFY(drill.turns().back().ends);
    QCOMPARE(toQString(drill.prompt()), QString());
    QCOMPARE(toQString(drill.call()), QString("Game shot! 12 finishes of 12."));

    const auto figures = drill.figures();
    // Three cycles of 1 + 2 + 3 + 4 darts give 30 darts for 12 finishes, 2.5 each.
    QCOMPARE(figures.all, (FinishFigures{count, count, 3 * (1 + 2 + 3 + 4)}));
    QCOMPARE(figures.all.dartsPerFinish(), 2.5);
    for (std::size_t range = 0; range < 3; ++range)
        QCOMPARE(figures.byRange[range], (FinishFigures{tried[range], tried[range], darts[range]}));
    // 12 finishing turns and three turns of 0 make 15 turns and 30 darts, with all 12 rests made.
    QCOMPARE(drill.summary(), (DrillSummary{true, count + 3, 30, 100.0}));

    // Nothing more is taken once the session is over.
    f.dialogs.clear();
    // A turn after the end keeps nothing and shows no box.
    f.drill->SubmitTurn("2");
    QCOMPARE(int(drill.turns().size()), count + 3);
    QVERIFY(f.dialogs.boxes().empty());
}

QTEST_APPLESS_MAIN(tst_CheckoutPractice)
#include "tst_CheckoutPractice.moc"
