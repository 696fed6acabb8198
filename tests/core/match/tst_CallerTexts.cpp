/*
 * Checks the words the caller speaks. callOf takes a played turn and, optionally, the rest the
 * person faces next. It names the score, or says "No score" for a bust, adds "You require" only
 * for some rests, and on a checkout names the leg, set or match from the standing stored in the
 * turn. scoreInWords spells scores, and the practice calls phrase the drills' results.
 */
#include "match/CallerTexts.h"

#include <QTest>

#include <optional>

using namespace tembrel;

// Declared as metatypes so that they can serve as data columns read back by QFETCH.
Q_DECLARE_METATYPE(tembrel::PlayedTurn)
Q_DECLARE_METATYPE(std::optional<int>)

// What the caller says after a turn: the score, the rest the person needs
// and who won the leg, the set or the match.
class tst_CallerTexts : public QObject {
    Q_OBJECT

private slots:
    void call_data();
    void call();
    void scoreWords_data();
    void scoreWords();
    void practiceResults_data();
    void practiceResults();
};

namespace {

PlayedTurn turn(Player player, int score, bool bust = false)
{
    PlayedTurn t;
    t.player = player;
    t.score = score;
    t.bust = bust;
    return t;
}

// A turn that checked out; the standing after it says whether a set ended
// (no legs each) and matchWon whether the match did.
PlayedTurn checkout(Player winner, int score, int youLegs, int kestroLegs, bool matchWon)
{
    PlayedTurn t = turn(winner, score);
    t.legWon = LegRecord{false, winner, 15, 0, 0, youLegs, kestroLegs};
    t.matchWon = matchWon;
    return t;
}

} // namespace

void tst_CallerTexts::call_data()
{
    QTest::addColumn<PlayedTurn>("turn");
    QTest::addColumn<std::optional<int>>("personRest");
    QTest::addColumn<QString>("expected");

    // An empty rest, so no "You require" can follow.
    const std::optional<int> kestroNext;
    QTest::newRow("180") << turn(Player::You, 180) << kestroNext << "One hundred and eighty!";
    QTest::newRow("100") << turn(Player::Kestro, 100) << std::optional(401) << "One hundred.";
    QTest::newRow("26") << turn(Player::You, 26) << kestroNext << "Twenty-six.";
    // The bust flag wins over the score: 60 typed still reads "No score."
    QTest::newRow("a bust is no score, whatever was typed")
        << turn(Player::You, 60, true) << kestroNext << "No score.";
    QTest::newRow("the Kestro Player's bust")
        << turn(Player::Kestro, 45, true) << kestroNext << "No score.";
    QTest::newRow("rest of 32: the person is asked for it")
        << turn(Player::Kestro, 60) << std::optional(32) << "Sixty. You require 32.";
    QTest::newRow("rest of 170, the highest finish")
        << turn(Player::Kestro, 81) << std::optional(170) << "Eighty-one. You require 170.";
    // Of the rests in these rows, only 32 and 170 are called; 169, 171 and 1 add nothing.
    QTest::newRow("rest of 169: three darts cannot finish it")
        << turn(Player::Kestro, 85) << std::optional(169) << "Eighty-five.";
    QTest::newRow("rest of 171") << turn(Player::Kestro, 140) << std::optional(171)
                                 << "One hundred and forty.";
    QTest::newRow("rest of 1: no finish")
        << turn(Player::Kestro, 7) << std::optional(1) << "Seven.";
    QTest::newRow("a checkout that wins a leg") << checkout(Player::You, 40, 1, 0, false)
                                                << kestroNext << "Game shot, and the leg, to you!";
    // After a won leg the rest is added only for some values: 501 adds nothing here, while 170 in
    // the next row does.
    QTest::newRow("the Kestro Player wins a leg")
        << checkout(Player::Kestro, 121, 1, 2, false) << std::optional(501)
        << "Game shot, and the leg, to the Kestro Player!";
    QTest::newRow("the person begins the next leg from 170")
        << checkout(Player::Kestro, 60, 0, 1, false) << std::optional(170)
        << "Game shot, and the leg, to the Kestro Player! You require 170.";
    // With both leg counts at 0 after the checkout and the match not won, the call names the set;
    // matchWon true names the match instead.
    QTest::newRow("a checkout that wins a set")
        << checkout(Player::Kestro, 32, 0, 0, false) << std::optional(501)
        << "Game shot, and the set, to the Kestro Player!";
    QTest::newRow("a checkout that wins the match")
        << checkout(Player::You, 170, 0, 0, true) << kestroNext
        << "Game shot, and the match, to you!";
}

void tst_CallerTexts::call()
{
    QFETCH(PlayedTurn, turn);
    QFETCH(std::optional<int>, personRest);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(callOf(turn, personRest)), expected);
}

void tst_CallerTexts::scoreWords_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("words");

    // Zero reads "No score", the same words used for a bust.
    QTest::newRow("0") << 0 << "No score";
    QTest::newRow("3") << 3 << "Three";
    QTest::newRow("19") << 19 << "Nineteen";
    QTest::newRow("20") << 20 << "Twenty";
    QTest::newRow("99") << 99 << "Ninety-nine";
    // Above 100 the words put "and" before the remainder, which is spelled as it is below 100,
    // with a hyphen between tens and units.
    QTest::newRow("101") << 101 << "One hundred and one";
    QTest::newRow("119") << 119 << "One hundred and nineteen";
    QTest::newRow("160") << 160 << "One hundred and sixty";
    QTest::newRow("177") << 177 << "One hundred and seventy-seven";
}

void tst_CallerTexts::scoreWords()
{
    QFETCH(int, score);
    QFETCH(QString, words);
    QCOMPARE(QString::fromStdString(scoreInWords(score)), words);
}

// The results the drills call at their end.
void tst_CallerTexts::practiceResults_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("expected");

    auto q = [](const std::string &text) { return QString::fromStdString(text); };
    // "finish" is singular only at 1; 0 takes the plural.
    QTest::newRow("one finish") << q(checkoutPracticeOverCall(1, 10)) << "1 finish of 10.";
    QTest::newRow("no finish") << q(checkoutPracticeOverCall(0, 10)) << "0 finishes of 10.";
    QTest::newRow("finishes") << q(checkoutPracticeOverCall(7, 10)) << "7 finishes of 10.";
    // With true the call names the double where the game ended and leaves out the points; with
    // false it gives the points and not the double.
    QTest::newRow("the doubles game lost")
        << q(doublesGameOverCall(true, "Double 5", -3)) << "Game over at Double 5.";
    QTest::newRow("the doubles game played through")
        << q(doublesGameOverCall(false, "Bull's eye", 1437)) << "Game over: 1437 points.";
}

void tst_CallerTexts::practiceResults()
{
    QFETCH(QString, call);
    QFETCH(QString, expected);
    QCOMPARE(call, expected);
}

QTEST_APPLESS_MAIN(tst_CallerTexts)
#include "tst_CallerTexts.moc"
