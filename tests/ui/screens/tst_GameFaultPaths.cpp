#include "GameScreen.h"
#include "MatchChecker.h"
#include "RandomDialogs.h"
#include "ScriptedRandom.h"
#include "match/Match.h"
#include "match/ResultsSheet.h"
#include "opponent/SeededRandom.h"
#include "screens/frmGame.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tembrel;
using namespace tembrel::test;

namespace {

constexpr int NeverByItself = GameScreen::NeverByItself;

// A held key: one key press after another, each going to whatever has the
// keyboard at that moment (an open box or dialog, else the entry box, else
// the game screen). Every press is sent from its own timer event, so a
// press that opens a box waits in it while the next press answers it.
class KeyStorm : public QObject {
public:
    KeyStorm(Qt::Key key, int count, QWidget *screen) : m_key(key), m_count(count), m_screen(screen)
    {
    }

    void start()
    {
        QTimer::singleShot(0, this, [this] { press(); });
    }
    bool done() const { return m_sent == m_count && m_open == 0; }
    int sent() const { return m_sent; }
    // The title of each box or dialog that got a press, in order.
    const QStringList &modals() const { return m_modals; }

private:
    void press()
    {
        if (m_sent == m_count)
            return;
        ++m_sent;
        if (m_sent < m_count)
            QTimer::singleShot(0, this, [this] { press(); });
        QWidget *target = QApplication::activeModalWidget();
        if (target) {
            m_modals << target->windowTitle();
            if (target->focusWidget())
                target = target->focusWidget();
        } else {
            auto *entry = m_screen->findChild<QLineEdit *>("txtScore");
            target = entry->isVisible() ? entry : m_screen;
        }
        ++m_open;
        QTest::keyClick(target, m_key);
        --m_open;
    }

    Qt::Key m_key;
    int m_count;
    QWidget *m_screen;
    int m_sent = 0;
    int m_open = 0; // presses still inside a box they opened
    QStringList m_modals;
};

// A game screen with real message boxes and the real which-dart dialog.
struct RealGame : GameScreen {
    RealGame(int legs, int sets, int start, bool kestroStart)
        : GameScreen(kestroStart, {.legs = legs, .sets = sets, .start = start}, true, NeverByItself)
    {
        showActive();
    }
};

} // namespace

// The ways a hurried or careless person can hit the game screen, each with
// real boxes: a held Enter, a held Esc through the Kestro Player's checkout,
// and the longest match there is.
class tst_GameFaultPaths : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void enterHeldDown_data();
    void enterHeldDown();
    void enterHeldThroughSeveralTurns();
    void escHeldThroughTheKestroPlayersCheckout();
    void longestMatch();
};

void tst_GameFaultPaths::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void tst_GameFaultPaths::enterHeldDown_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("modals"); // what the held key answered, in order
    QTest::addColumn<int>("legsPlayed");
    QTest::addColumn<int>("youRest");
    QTest::addColumn<QString>("youList");

    // The first Enter counts 60; the other 19 come while the Kestro Player
    // throws and do nothing.
    QTest::newRow("a plain turn") << 501 << "60" << QStringList{} << 0 << 441 << "60";
    // The first Enter claims the checkout, the second answers the which-dart
    // dialog with its focused button (only 3 darts are offered for 170), the
    // third closes "CHECK for you with 3 darts"; the Kestro Player starts
    // leg 2 and the rest do nothing.
    QTest::newRow("a checkout") << 170 << "170" << QStringList{"Wich dart", "Game"} << 1 << 170
                                << "";
    // An empty entry asks "No score, correct ?", which the held key answers
    // with its default, Yes: one turn of 0, and no more.
    QTest::newRow("an empty entry") << 501 << "" << QStringList{"For sure"} << 0 << 501 << "0";
}

void tst_GameFaultPaths::enterHeldDown()
{
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(QStringList, modals);
    QFETCH(int, legsPlayed);
    QFETCH(int, youRest);
    QFETCH(QString, youList);

    RealGame game(2, 1, start, false);
    QTest::keyClicks(game.entry(), typed);
    KeyStorm storm(Qt::Key_Return, 20, game.screen.get());
    storm.start();
    QTRY_VERIFY(storm.done());

    const Match &m = game.match();
    QCOMPARE(storm.modals(), modals);
    QCOMPARE(m.LegsPlayed(), legsPlayed);
    QCOMPARE(game.screen->match().results().LegRecords.size(), std::size_t(legsPlayed));
    QCOMPARE(m.restScore(Player::You), youRest);
    QCOMPARE(game.text("lblListYou"), youList);
    // The Kestro Player is on throw and has thrown nothing: an Enter never
    // throws its darts nor counts a turn while it throws.
    QVERIFY(m.dartTimerEnabled());
    QCOMPARE(m.KestroDart(), 1);
    QCOMPARE(m.KestroTurns(), 0);
    QCOMPARE(m.restScore(Player::Kestro), start);
    QCOMPARE(m.DartsThrown(Player::Kestro), std::int64_t(0));
    QCOMPARE(m.DartsThrown(Player::You), std::int64_t(3));
    QVERIFY(game.random.empty());
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_GameFaultPaths::enterHeldThroughSeveralTurns()
{
    // Four entries, each followed by a held Enter, with the Kestro Player's
    // turn (three bouncers) in between: four turns, one per entry.
    RealGame game(1, 1, 501, false);
    const Match &m = game.match();
    const QStringList entries{"100", "45", "180", "3"};
    for (const QString &entry : entries) {
        QTest::keyClicks(game.entry(), entry);
        KeyStorm storm(Qt::Key_Return, 20, game.screen.get());
        storm.start();
        QTRY_VERIFY(storm.done());
        QVERIFY(storm.modals().isEmpty());
        QVERIFY(m.dartTimerEnabled());
        for (int dart = 0; dart < 3; ++dart) {
            game.random.push(0.99f); // a bouncer
            game.tick();
        }
        QVERIFY(!m.dartTimerEnabled());
    }
    QCOMPARE(m.YouTurns(), 4);
    QCOMPARE(m.restScore(Player::You), 501 - 328);
    QCOMPARE(game.text("lblListYou"), QString("100\r\n45\r\n180\r\n3"));
    QCOMPARE(game.text("lbl180Score0"), QString("1"));
    QCOMPARE(game.text("lbl100Score0"), QString("1"));
    QCOMPARE(game.text("lblAVG0"), QString("82.00"));
}

void tst_GameFaultPaths::escHeldThroughTheKestroPlayersCheckout()
{
    // Single leg, best of 3 sets, 170, the Kestro Player starts: 110, 50 and
    // 32, the person scores 0, then D16 wins the leg and the set. A held Esc
    // closes the "Game" and "Set" boxes; in leg 2, which the person starts,
    // each further Esc asks the quit question and the next one answers it
    // with No. Nothing is lost and the match goes on.
    RealGame game(1, 2, 170, true);
    const Match &m = game.match();
    for (int dart = 0; dart < 3; ++dart)
        game.hit();
    QCOMPARE(m.restScore(Player::Kestro), 32);
    QTest::keyClick(game.entry(), '0');
    QTest::keyClick(game.entry(), Qt::Key_Return);
    QVERIFY(m.dartTimerEnabled());

    QSignalSpy quit(game.screen.get(), &frmGame::matchQuit);
    KeyStorm storm(Qt::Key_Escape, 8, game.screen.get());
    storm.start();
    game.hit(); // D16: the boxes open inside this tick
    QTRY_VERIFY(storm.done());

    QCOMPARE(storm.modals(), (QStringList{"Game", "Set", "Quit", "Quit", "Quit"}));
    QCOMPARE(quit.count(), 0);
    QCOMPARE(m.phase(), Match::Phase::Playing);
    QCOMPARE(game.screen->match().results().LegRecords.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(game.screen->match().results().LegRecords[0].text()),
             QString("1;1;4;0;1;0;0"));
    QCOMPARE(game.screen->match().results().KestroLegScores.at(0), (std::vector<int>{138, 32}));
    QCOMPARE(m.setsWon(Player::Kestro), 1);
    QCOMPARE(game.text("lblKestroSets"), QString("1"));
    // Leg 2, the person to throw first, nothing of it played yet.
    QVERIFY(!m.dartTimerEnabled());
    QVERIFY(game.entry()->isVisible());
    QCOMPARE(m.restScore(Player::You), 170);
    QCOMPARE(m.restScore(Player::Kestro), 170);
    QCOMPARE(m.YouTurns(), 0);
    QCOMPARE(m.KestroTurns(), 0);
    QCOMPARE(game.screen->match().results().YouLegScores.size(), std::size_t(2));
    QVERIFY(game.random.empty());
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_GameFaultPaths::longestMatch()
{
    // Best of 9 sets of best of 9 legs from 1001 at level 1, the person
    // entering 0 every turn: the Kestro Player must win 25 legs, each of
    // dozens of turns. The match must end with every rule intact, the
    // averages right to the dart and nothing wrapped round.
    SeededRandom random(2024);
    RandomDialogs dialogs(1);
    frmGame screen({5, 5, 1, 1001}, false, random, NeverByItself, &dialogs);
    screen.show();
    const Match &m = screen.match();
    MatchChecker checker(m, false);
    auto *entry = screen.findChild<QLineEdit *>("txtScore");

    long long steps = 0;
    while (m.phase() == Match::Phase::Playing && ++steps < 1'000'000) {
        if (entry->isVisible()) {
            QTest::keyClick(entry, '0');
            QTest::keyClick(entry, Qt::Key_Return);
            QVERIFY2(checker.afterSubmit("0", dialogs.takeLog()), checker.violation().c_str());
        } else {
            screen.tmrDarts_Timer();
            QVERIFY2(checker.afterTick(dialogs.takeLog()), checker.violation().c_str());
        }
    }
    QVERIFY(checker.finalCheck());
    QCOMPARE(m.phase(), Match::Phase::Won);
    QCOMPARE(m.setsWon(Player::Kestro), 5);
    QCOMPARE(m.setsWon(Player::You), 0);
    QCOMPARE(m.LegsPlayed(), 25);
    const ResultsSheet history = m.results();
    QCOMPARE(history.LegRecords.size(), std::size_t(25));
    QCOMPARE(QString::fromStdString(history.LegRecords.back().text()).section(';', 3),
             QString("0;5;0;0"));

    // The person: only turns of 0, three darts each.
    std::int64_t youTurns = 0;
    std::size_t longestLeg = 0;
    for (const auto &leg : history.YouLegScores) {
        youTurns += static_cast<std::int64_t>(leg.size());
        longestLeg = std::max(longestLeg, leg.size());
    }
    QCOMPARE(m.PointsScored(Player::You), std::int64_t(0));
    QCOMPARE(m.DartsThrown(Player::You), 3 * youTurns);
    QCOMPARE(screen.findChild<QLabel *>("lblAVG0")->text(), QString("0.00"));
    QVERIFY2(longestLeg > 30, "the turn lists should have run past 30 lines");

    // The Kestro Player: 25 legs of 1001.
    QCOMPARE(m.PointsScored(Player::Kestro), std::int64_t(25) * 1001);
    const std::int64_t kestroDarts = m.DartsThrown(Player::Kestro);
    const double average = 25.0 * 1001 / static_cast<double>(kestroDarts) * 3;
    QCOMPARE(history.MatchSummary[Player::Kestro].average, average);
    QCOMPARE(screen.findChild<QLabel *>("lblAVG1")->text(), QString::number(average, 'f', 2));
    QCOMPARE(history.MatchSummary[Player::You].average, 0.0);
    qInfo("%lld steps; the person %lld darts, the Kestro Player %lld darts, average %.2f", steps,
          static_cast<long long>(m.DartsThrown(Player::You)), static_cast<long long>(kestroDarts),
          average);
}

QTEST_MAIN(tst_GameFaultPaths)
#include "tst_GameFaultPaths.moc"
