/*
 * Tests the question on the game screen about how many darts the person threw at a double. Most
 * tests drive GameScreen with recorded dialogs. Answers are queued in advance with answerDoubles
 * or answerDarts, the person's turns are typed and submitted, and each Kestro Player dart is a
 * tick fed by a pushed random value. keysAnswer instead meets the real frmDoubleDarts dialog
 * through a ModalScript and answers it by keys. Each test reads the match's turns and tally back
 * to see which answer was kept, including after an undo. PlayerSettings is reset before and after
 * every test so the counting setting does not carry over to the next one.
 */
#include "GameScreen.h"
#include "ModalScript.h"
#include "PlayerSettings.h"
#include "screens/frmDoubleDarts.h"

#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <optional>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// The Kestro Player's turn, three bouncers: its rest stays, the person throws next.
void kestroBounces(GameScreen &game)
{
    // Each tick throws one dart with the value pushed just before it. Bouncer scores nothing, so
    // after the third tick the throw passes back to the person with the rest unchanged.
    for (int dart = 0; dart < 3; ++dart) {
        game.random.push(GameScreen::Bouncer);
        game.tick();
    }
}

// The person's last kept turn.
const PlayedTurn &lastOfYours(const Match &match)
{
    // Searches from the end with reverse iterators, so the newest of the person's turns is found.
    // The result is dereferenced without a check, so every caller must already have kept at least
    // one of the person's turns.
    return *std::find_if(match.turns().rbegin(), match.turns().rend(),
                         [](const PlayedTurn &t) { return t.player == Player::You; });
}

} // namespace

// The darts-at-a-double question on the game screen: when it comes, what it
// offers, its keys, and undo.
class tst_frmDoubleDarts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void askedAfterTheTurn_data();
    void askedAfterTheTurn();
    void keysAnswer_data();
    void keysAnswer();
    void undoTakesTheAnswerBack();
};

void tst_frmDoubleDarts::initTestCase()
{
    // With English as the default locale, the texts the screen formats can be compared with
    // English strings.
    QLocale::setDefault(QLocale(QLocale::English));
}

void tst_frmDoubleDarts::init()
{
    PlayerSettings::resetForRun();
    // Counting is on by default; askedAfterTheTurn sets it for each row.
    PlayerSettings::setCountDartsAtDouble(true);
}

void tst_frmDoubleDarts::cleanup()
{
    PlayerSettings::resetForRun();
}

void tst_frmDoubleDarts::askedAfterTheTurn_data()
{
    // The person's turns from 170, the Kestro Player bouncing in between;
    // every question before the last is answered 1.
    QTest::addColumn<bool>("counted");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("whichDart"); // the last turn's which-dart answer; 0 for none
    QTest::addColumn<int>("fewest");
    QTest::addColumn<int>("most"); // -1: no question
    QTest::addColumn<int>("kept"); // -1: nothing kept

    // Columns are counted, entries, whichDart, fewest, most and kept. With a single entry the last
    // turn is the first turn from 170; a score of 0 brings no question, yet 0 is still kept for
    // the turn.
    QTest::newRow("170 scoring 0: nothing to ask") << true << QStringList{"0"} << 0 << 0 << -1 << 0;
    QTest::newRow("170 scoring 130: T20 T20 leave the bull")
        << true << QStringList{"130"} << 0 << 0 << 1 << 1;
    // Every entry before the last is 130, which is answered 1 and leaves 40. A last turn of 0 on
    // 40 means any of the three darts may have gone at the double, so the question offers 0 to 3.
    QTest::newRow("40 scoring 0") << true << QStringList{"130", "0"} << 0 << 0 << 3 << 1;
    // A checkout with the second dart leaves the first dart open: it may or may not have gone at
    // the double, so 1 or 2 are offered, after the which-dart answer 2.
    QTest::newRow("checkout 40 with the second dart")
        << true << QStringList{"130", "40"} << 2 << 1 << 2 << 1;
    // A checkout with the first dart means exactly one dart went at the double, so nothing is
    // asked and 1 is kept without a question.
    QTest::newRow("checkout 40 with the first dart: only 1")
        << true << QStringList{"130", "40"} << 1 << 0 << -1 << 1;
    QTest::newRow("not counted: never asked")
        << false << QStringList{"130", "0"} << 0 << 0 << -1 << -1;
}

void tst_frmDoubleDarts::askedAfterTheTurn()
{
    QFETCH(bool, counted);
    QFETCH(QStringList, entries);
    QFETCH(int, whichDart);
    QFETCH(int, fewest);
    QFETCH(int, most);
    QFETCH(int, kept);

    PlayerSettings::setCountDartsAtDouble(counted);
    GameScreen game(false, {.start = 170});
    // Plays every entry but the last, each followed by the Kestro Player's bouncing turn. An
    // answer of 1 is queued only when counting is on, because otherwise no question would come to
    // take it.
    for (qsizetype i = 0; i + 1 < entries.size(); ++i) {
        if (counted)
            game.dialogs.recorded.answerDoubles(1);
        game.type(entries[i]);
        game.pressEnter();
        kestroBounces(game);
    }
    // Questions already asked by the earlier turns; comparing with this count shows whether the
    // last turn added one.
    const std::size_t asked = game.dialogs.recorded.doubleQuestions().size();
    // On a checkout the question follows the which-dart answer.
    std::size_t whichDartsBefore = 0;
    // This hook runs as the doubles question is asked. Reading the which-dart count at that moment
    // shows whether that question came first.
    game.dialogs.onDoubles = [&](const DoubleDartCounts &) {
        whichDartsBefore = game.dialogs.recorded.dartQuestions().size();
    };
    if (whichDart > 0)
        game.dialogs.recorded.answerDarts(whichDart);
    if (most >= 0)
        game.dialogs.recorded.answerDoubles(1);
    game.type(entries.last());
    game.pressEnter();

    const std::vector<DoubleDartCounts> &questions = game.dialogs.recorded.doubleQuestions();
    // most below 0 marks a row with no question: the count must be unchanged, and whichDartsBefore
    // is not checked.
    if (most < 0) {
        QCOMPARE(questions.size(), asked);
    } else {
        QCOMPARE(questions.size(), asked + 1);
        QCOMPARE(questions.back(), (DoubleDartCounts{fewest, most}));
        QCOMPARE(whichDartsBefore, std::size_t{whichDart > 0 ? 1u : 0u});
    }
    QVERIFY(game.dialogs.recorded.scriptUsed());
    // kept -1 stands for nullopt, meaning nothing was stored for the turn.
    QCOMPARE(lastOfYours(game.match()).doubleDarts,
             kept < 0 ? std::nullopt : std::optional<int>(kept));
}

void tst_frmDoubleDarts::keysAnswer_data()
{
    // From 170 a turn of 130 allows 0 or 1: the other keys do nothing.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("kept");

    QTest::newRow("key 0") << QList<int>{Qt::Key_0} << 0;
    QTest::newRow("key 1") << QList<int>{Qt::Key_1} << 1;
    QTest::newRow("Enter: the likeliest") << QList<int>{Qt::Key_Return} << 1;
    QTest::newRow("keys 3 and 2 not offered, then 0")
        << QList<int>{Qt::Key_3, Qt::Key_2, Qt::Key_0} << 0;
    QTest::newRow("Esc does nothing, then 0") << QList<int>{Qt::Key_Escape, Qt::Key_0} << 0;
}

void tst_frmDoubleDarts::keysAnswer()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, kept);

    // Here the dialog is met by the ModalScript set up below rather than by queued answers, so the
    // row's keys decide the answer.
    GameScreen game(false, {.start = 170}, true, GameScreen::NeverByItself);
    game.showActive();
    ModalScript script;
    QStringList offered;
    QString title;
    QString focused;
    script.expect([&](QWidget *modal, QStringList &errors) {
        auto *dialog = qobject_cast<frmDoubleDarts *>(modal);
        if (!dialog) {
            errors << "expected the darts-at-a-double question, got " + modal->windowTitle();
            modal->close();
            return;
        }
        title = dialog->windowTitle();
        focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        // Buttons cmdCount0 to cmdCount3 are looked up for every count; the ones that are enabled
        // are what the dialog offers.
        for (int count = 0; count <= 3; ++count)
            if (dialog->findChild<QPushButton *>(QString("cmdCount%1").arg(count))->isEnabled())
                offered << QString::number(count);
        // Each key goes to the focused widget, or to the dialog itself when nothing has focus. If
        // the dialog has already closed before a key, an earlier key answered, which these rows
        // must not allow.
        for (int key : keys) {
            if (!dialog->isVisible())
                errors << "answered before its last key";
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key(key));
        }
    });
    game.type("130");
    game.pressEnter();

    QCOMPARE(script.errors(), QStringList());
    QVERIFY(script.done());
    QCOMPARE(title, QString("Darts at a double"));
    QCOMPARE(offered, (QStringList{"0", "1"}));
    QCOMPARE(focused, QString("cmdCount1"));
    QCOMPARE(lastOfYours(game.match()).doubleDarts, std::optional<int>(kept));
    // 170 - 130 = 40, whatever was answered.
    QCOMPARE(game.text("lblRestscoreY"), QString("40"));
}

void tst_frmDoubleDarts::undoTakesTheAnswerBack()
{
    GameScreen game(false, {.start = 170}, false, GameScreen::NeverByItself);
    game.showActive();
    game.dialogs.recorded.answerDoubles(1);
    game.type("130");
    game.pressEnter();
    kestroBounces(game);
    game.dialogs.recorded.answerDoubles(3);
    game.type("0");
    game.pressEnter();
    // The tally adds up the answers over the person's turns: 1 for the 130 and 3 for the 0 make 4.
    QCOMPARE(game.match().tally()[Player::You].doubleDarts, std::int64_t{4});

    // Undo takes back the turn of 0 together with its answer of 3. The tally drops back to 1, the
    // last kept turn is the 130 again, and the entry gets the "0" back.
    QTest::keySequence(game.screen.get(), QKeySequence::Undo);
    QCOMPARE(game.match().tally()[Player::You].doubleDarts, std::int64_t{1});
    QCOMPARE(lastOfYours(game.match()).score, 130);
    QCOMPARE(game.entry()->text(), QString("0"));

    // Entered again, the turn is asked again.
    game.dialogs.recorded.answerDoubles(2);
    // Submitting the restored "0" asks a third question. Its answer 2 brings the tally to 1 + 2 =
    // 3.
    game.pressEnter();
    QCOMPARE(game.dialogs.recorded.doubleQuestions().size(), std::size_t{3});
    QCOMPARE(lastOfYours(game.match()).doubleDarts, std::optional<int>(2));
    QCOMPARE(game.match().tally()[Player::You].doubleDarts, std::int64_t{3});
    QVERIFY(game.dialogs.recorded.scriptUsed());
}

QTEST_MAIN(tst_frmDoubleDarts)
#include "tst_frmDoubleDarts.moc"
