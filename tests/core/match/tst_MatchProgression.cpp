/*
 * Qt Test cases that drive a Match through MatchFixture, covering how a leg, a set and the match
 * end and what quitting does. Each test starts a match with f.start, plays turns for both sides,
 * then compares the recorded message boxes, the match's phase and counters, and the fixture's
 * results sheet. Dialog answers have to be queued on f.dialogs before the call that raises their
 * box: answerDarts goes before the SubmitTurn that checks out, and answer goes before QuitMatch.
 * The dart timer is expected to be on only while the Kestro Player is to throw.
 */
#include "MatchFixture.h"

#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// Builds an expected box with only an OK button and no icon, the form that the leg, set and match
// boxes all take.
MessageBox okBox(const char *text, const char *title)
{
    return {text, title, Buttons::Ok, Icon::None};
}

// Expected quit confirmation, compared field by field, so its text must match exactly, down to the
// space before the question mark.
const MessageBox QuitBox{"Are you sure you want to quit this game ?", "Quit", Buttons::YesNo,
                         Icon::None, Answer::No};

} // namespace

// Legs, sets and the match: the boxes of a won leg, who starts the next,
// the end of the match and quitting.
class tst_MatchProgression : public QObject {
    Q_OBJECT

private slots:
    void singleLegSingleSet_data();
    void singleLegSingleSet();
    void bestOfThreeLegs();
    void starterAlternatesAcrossSets();
    void nothingAfterTheMatch();
    void quit_data();
    void quit();
};

void tst_MatchProgression::singleLegSingleSet_data()
{
    QTest::addColumn<bool>("kestroWins");
    // Whoever wins also starts, so the winner checks out 170 in its very first turn.
    QTest::newRow("the person wins") << false;
    QTest::newRow("the Kestro Player wins") << true;
}

void tst_MatchProgression::singleLegSingleSet()
{
    QFETCH(bool, kestroWins);

    MatchFixture f;
    // Single leg and single set from 170, so one checked-out leg decides the match.
    const Match &m = f.start(1, 1, 170, kestroWins);
    if (kestroWins) {
        // Brings the Kestro Player's rest to 40. The dialogs are cleared here so that only the
        // boxes raised by the winning D20 are compared.
        QVERIFY(f.kestroTo(40));
        f.dialogs.clear();
        QVERIFY(f.kestroThrows(Dart::double_(20)));
    } else {
        // The checkout asks how many darts were used; this queued answer of 3 gives the "with 3
        // darts" in the expected box.
        f.dialogs.answerDarts(3);
        f.match().SubmitTurn("170");
    }

    std::vector<MessageBox> boxes;
    if (kestroWins) {
        // The Kestro Player's dart count depends on how kestroTo got it to 40, so the expected
        // text reads the count from the leg record.
        const std::string darts = std::to_string(f.results().LegRecords.at(0).darts);
        boxes = {
            {"CHECK for Kestro Player with " + darts + " darts", "Game", Buttons::Ok, Icon::None},
            okBox("SET for Kestro Player", "Set"),
            okBox("Kestro Player did win !!", "Match")};
    } else {
        boxes = {okBox("CHECK for you with 3 darts", "Game"), okBox("SET for you", "Set"),
                 okBox("You did win, Congratiulations !!", "Match")};
    }
    // One box each for the leg, the set and the match, in that order.
    QCOMPARE(f.dialogs.boxes(), boxes);
    QCOMPARE(m.phase(), Match::Phase::Won);
    QVERIFY(!m.dartTimerEnabled());
    const Player winner = kestroWins ? Player::Kestro : Player::You;
    QCOMPARE(m.setsWon(winner), 1);
    // Winning the set returns the leg count to 0, so the winner shows one set and no legs.
    QCOMPARE(m.legsWon(winner), 0);
    QCOMPARE(f.results().LegRecords.size(), std::size_t(1));
    QCOMPARE(f.results().LegRecords[0].winner, winner);
    // No further score list is appended once the match is won (compare bestOfThreeLegs, where an
    // empty list follows).
    QCOMPARE(f.results().YouLegScores.size(), std::size_t(1));
    QCOMPARE(f.results().KestroLegScores.size(), std::size_t(1));
}

void tst_MatchProgression::bestOfThreeLegs()
{
    MatchFixture f;
    // Best of 3 legs and best of 3 sets from 301, with the person starting.
    const Match &m = f.start(2, 2, 301, false);
    QVERIFY(f.you("180"));
    QVERIFY(f.kestroThrows(Dart::treble(20)));
    QVERIFY(f.kestroThrows(Dart::single(20)));
    // Kestro Player: 60 + 20 + 1 = 81, leaving 220.
    QVERIFY(f.kestroThrows(Dart::single(1)));
    f.dialogs.clear();
    f.dialogs.answer(Answer::Ok);
    f.dialogs.answerDarts(2);
    // 301 - 180 = 121 checks out; 3 darts in the first turn plus the answered 2 gives the 5 darts
    // in the box.
    f.match().SubmitTurn("121");

    QCOMPARE(f.dialogs.boxes(),
             std::vector<MessageBox>{okBox("CHECK for you with 5 darts", "Game")});
    QCOMPARE(m.legsWon(Player::You), 1);
    QCOMPARE(m.legsWon(Player::Kestro), 0);
    QCOMPARE(m.setsWon(Player::You), 0);
    // The next leg: fresh rests, lists, counts and displays, and the player
    // who did not start the first leg throws first.
    QVERIFY(m.KestroStart());
    // The timer is on because the Kestro Player now throws first.
    QVERIFY(m.dartTimerEnabled());
    QCOMPARE(m.restScore(Player::You), 301);
    QCOMPARE(m.restScore(Player::Kestro), 301);
    QCOMPARE(m.dartCount(Player::You), 0);
    QCOMPARE(m.dartCount(Player::Kestro), 0);
    QCOMPARE(m.YouTurns(), 0);
    QCOMPARE(m.KestroTurns(), 0);
    QVERIFY(m.turnList(Player::You).lines().empty());
    QVERIFY(m.turnList(Player::Kestro).lines().empty());
    QCOMPARE(toQString(m.dartScore(1).text()), "");
    // Display slot 5 carries the target advice for the Kestro Player's first dart; slot 1 stays
    // empty.
    QCOMPARE(toQString(m.dartScore(5).text()), "go for T20");
    QCOMPARE(m.KestroDart(), 1);
    QCOMPARE(m.entry(), std::string());
    // 180 + 121 = 301, and an empty list has been opened for the new leg.
    QCOMPARE(f.results().YouLegScores, (std::vector<std::vector<int>>{{180, 121}, {}}));
    QCOMPARE(f.results().KestroLegScores, (std::vector<std::vector<int>>{{81}, {}}));
    // The statistics run on over the whole match.
    QCOMPARE(m.bandCount(Player::You, Band::B180), 1);
    // PointsScored stays at 301, the whole of the first leg, rather than being reset with the leg.
    QCOMPARE(m.PointsScored(Player::You), std::int64_t(301));

    // The person's second leg wins the set: the legs go back to 0.
    f.dialogs.clear();
    QVERIFY(f.youWinLeg());
    // Two boxes: the leg's CHECK box, then the SET box.
    QCOMPARE(f.dialogs.boxes().size(), std::size_t(2));
    QCOMPARE(f.dialogs.boxes()[1], okBox("SET for you", "Set"));
    QCOMPARE(m.setsWon(Player::You), 1);
    QCOMPARE(m.setsWon(Player::Kestro), 0);
    QCOMPARE(m.legsWon(Player::You), 0);
    QCOMPARE(m.legsWon(Player::Kestro), 0);
    QCOMPARE(m.phase(), Match::Phase::Playing);
    // The Kestro Player started the last leg of the set: the person starts.
    QVERIFY(!m.KestroStart());
    // The person starts, so no dart timer runs.
    QVERIFY(!m.dartTimerEnabled());
}

void tst_MatchProgression::starterAlternatesAcrossSets()
{
    // Best of 3 legs, best of 3 sets; the person starts leg 1.
    MatchFixture f;
    // The winners string plays set 1 as Y, K, Y (person), set 2 as K, K (Kestro Player) and set 3
    // as Y, Y (person), which wins the match 2 sets to 1 after seven legs.
    const Match &m = f.start(2, 2, 170, false);
    const QString winners = "YKYKKYY";
    for (QChar w : winners)
        QVERIFY(w == 'Y' ? f.youWinLeg() : f.kestroWinsLeg());
    QCOMPARE(m.phase(), Match::Phase::Won);

    QStringList records;
    for (const LegRecord &r : f.results().LegRecords) {
        // Dart counts depend on the fixture's helpers, so they are zeroed and only the remaining
        // fields are compared as text.
        LegRecord withoutDarts = r;
        withoutDarts.darts = 0;
        records << toQString(withoutDarts.text());
    }
    QCOMPARE(records,
             (QStringList{"0;2;0;0;0;1;0", "1;1;0;0;0;1;1", "0;2;0;1;0;0;0", "1;1;0;1;0;0;1",
                          "0;1;0;1;1;0;0", "1;2;0;1;1;1;0", "0;2;0;2;1;0;0"}));
    QCOMPARE(m.LegsPlayed(), 7);
    QCOMPARE(f.results().YouLegScores.size(), std::size_t(7));
    QCOMPARE(f.results().KestroLegScores.size(), std::size_t(7));
}

void tst_MatchProgression::nothingAfterTheMatch()
{
    MatchFixture f;
    // Each side reaches 121 after one turn of 180; the person's 121 with 3 darts ends the match on
    // 6 darts.
    const Match &m = f.start(1, 1, 301, false);
    QVERIFY(f.you("180"));
    QVERIFY(f.kestroThrows(Dart::treble(20)));
    QVERIFY(f.kestroThrows(Dart::treble(20)));
    QVERIFY(f.kestroThrows(Dart::treble(20)));
    f.dialogs.answerDarts(3);
    f.match().SubmitTurn("121");
    QCOMPARE(m.phase(), Match::Phase::Won);

    // The last leg is recorded once and no next leg is set up.
    QCOMPARE(m.LegsPlayed(), 1);
    QCOMPARE(f.results().LegRecords.size(), std::size_t(1));
    QCOMPARE(f.results().LegRecords[0].text(), std::string("0;2;6;1;0;0;0"));
    QCOMPARE(f.results().YouLegScores, (std::vector<std::vector<int>>{{180, 121}}));
    QCOMPARE(m.restScore(Player::You), 121);
    QCOMPARE(m.restScore(Player::Kestro), 121);
    QCOMPARE(m.turnList(Player::Kestro).text(), std::string("180"));
    QCOMPARE(toQString(m.dartScore(4).text()), "180");
    // Still false: no next leg has been set up, so the starter never changed.
    QVERIFY(!m.KestroStart());
    QCOMPARE(m.dartCount(Player::You), 6);

    // A finished match takes no more turns, darts or quitting.
    const QString state = f.state();
    const QString history = f.historyText();
    const auto boxes = f.dialogs.boxes().size();
    // A random value is queued, so a tick that drew it would raise the draw count.
    f.random.push(0.5f);
    f.match().SubmitTurn("60");
    f.match().DartTick();
    f.match().QuitMatch();
    QCOMPARE(f.state(), state);
    QCOMPARE(f.historyText(), history);
    QCOMPARE(f.dialogs.boxes().size(), boxes);
    // Six draws in all, every one taken by the Kestro Player's three darts before the match ended.
    QCOMPARE(f.random.drawn(), 6); // the Kestro Player's three darts only
}

void tst_MatchProgression::quit_data()
{
    QTest::addColumn<bool>("duringKestroTurn");
    QTest::addColumn<Answer>("answer");

    QTest::newRow("Yes while the person throws") << false << Answer::Yes;
    QTest::newRow("No while the person throws") << false << Answer::No;
    QTest::newRow("Yes while the Kestro Player throws") << true << Answer::Yes;
    QTest::newRow("No while the Kestro Player throws") << true << Answer::No;
}

void tst_MatchProgression::quit()
{
    QFETCH(bool, duringKestroTurn);
    QFETCH(Answer, answer);

    MatchFixture f;
    // A leg is played first, so there is history that must stay as it is.
    const Match &m = f.start(2, 1, 501, !duringKestroTurn);
    QVERIFY(f.youWinLeg());
    if (duringKestroTurn) {
        // The Kestro Player starts leg 2; its first dart has landed.
        QVERIFY(f.kestroThrows(Dart::treble(20)));
    }
    const QString state = f.state();
    const QString history = f.historyText();
    f.dialogs.clear();
    // The queued Yes or No answers the quit box.
    f.dialogs.answer(answer);

    f.match().QuitMatch();

    // Exactly one box, the quit confirmation, whatever the answer.
    QCOMPARE(f.dialogs.boxes(), std::vector<MessageBox>{QuitBox});
    QCOMPARE(f.historyText(), history);
    if (answer == Answer::Yes) {
        QCOMPARE(m.phase(), Match::Phase::Quit);
        QVERIFY(!m.dartTimerEnabled());
        // No dart is thrown any more, and nothing is recorded.
        const int drawn = f.random.drawn();
        // A value and a draw are queued, so an unchanged draw count proves that neither the tick
        // nor the submit threw a dart.
        f.random.push(0.5f);
        f.random.pushDraw(1);
        f.match().DartTick();
        f.match().SubmitTurn("60");
        QCOMPARE(f.random.drawn(), drawn);
        QCOMPARE(f.historyText(), history);
        return;
    }
    // Answering No leaves the match exactly as it was before QuitMatch.
    QCOMPARE(f.state(), state);
    if (duringKestroTurn) {
        // The turn goes on with dart 2.
        QVERIFY(f.kestroThrows(Dart::treble(20)));
        QCOMPARE(m.KestroDart(), 3);
        // 501 - 60 - 60 = 381, and the next dart is the turn's third.
        QCOMPARE(m.restScore(Player::Kestro), 381);
    } else {
        QVERIFY(f.you("60"));
    }
}

QTEST_GUILESS_MAIN(tst_MatchProgression)
#include "tst_MatchProgression.moc"
