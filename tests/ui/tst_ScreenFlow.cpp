#include "FaultyDisk.h"
#include "HistoryStore.h"
#include "RecordingDialogs.h"
#include "ScreenFlow.h"
#include "ScreenFlowFixture.h"
#include "ScriptedRandom.h"
#include "SeededMatch.h"
#include "TemporaryHistory.h"
#include "match/Match.h"
#include "practice/Drill.h"
#include "screens/frmDrillResults.h"
#include "screens/frmGame.h"
#include "screens/frmGoForBull.h"
#include "screens/frmKestroPlayer.h"
#include "screens/frmPractice.h"
#include "screens/frmStatistics.h"
#include "screens/frmViewResults.h"

#include <SQLiteCpp/Database.h>

#include <atomic>
#include <future>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QXYSeries>

using namespace tembrel;
using namespace tembrel::test;

// The chain of screens, played through with the real screens: which screen
// is showing after each step, which ones are created anew, and what the
// options screen keeps.
namespace {

// The points of a player's line on a results screen's chart.
QList<QPointF> chartLine(const QWidget *results, const QString &player)
{
    const auto *view = results ? results->findChild<QChartView *>("chtMatch") : nullptr;
    for (QAbstractSeries *series : view ? view->chart()->series() : QList<QAbstractSeries *>())
        if (series->name() == player)
            return qobject_cast<QXYSeries *>(series)->points();
    return {};
}

} // namespace

Q_DECLARE_METATYPE(tembrel::HistoryFault::NamedBy)

class tst_ScreenFlow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpShowsOnlyTheOptions();
    void endingTheProgram_data();
    void endingTheProgram();
    void escOnTheBullOffKeepsTheSelections();
    void closeBoxDiscardsTheBullOff();
    void wholeMatchAndBack_data();
    void wholeMatchAndBack();
    void undoOnTheResults();
    void quitFromTheGame_data();
    void quitFromTheGame();
    void kestroStartReachesTheGame();
    void unfinishedMatchOffered_data();
    void unfinishedMatchOffered();
    void okWhileTheHistoryOpensWaitsForIt();
    void unusableHistoryIsToldOnce();
    void adviceNamesTheWayTheFileWasNamed_data();
    void adviceNamesTheWayTheFileWasNamed();
    void writeFaultToldOverTheGame();
    void lockedHistoryKeepsTheTurnsForLater_data();
    void lockedHistoryKeepsTheTurnsForLater();
    void statisticsShowAPastMatch_data();
    void statisticsShowAPastMatch();
    void formLineAfterAMatch();
    void drillFromThePracticeMenuIsKept();
    void quitDrillIsKeptAsQuit();
    void unfinishedDrillOffered_data();
    void unfinishedDrillOffered();

private:
    void pressKey(QWidget *window, Qt::Key key);
    // Options OK by Enter.
    void confirmOptions();
    // Single leg, single set from 170, the person starting: one turn of 170
    // wins the match.
    void winAt170();
    // A new run that keeps its history in path, the history opened.
    bool startWithHistory(const QString &path);
    // Options OK and a bull-off the person wins: the game screen.
    void startAMatchAsThePerson();
    // Types each entry into the practice screen and presses Enter.
    void playDrill(const QStringList &entries);
    // A label's text on the drill results screen.
    QString drillResult(const char *label) const;

    ScriptedRandom m_random;
    RecordingDialogs m_bullDialogs;
    RecordingDialogs m_gameDialogs;
    RecordingDialogs m_flowDialogs;
    ScreenFlowFixture m_flow;
};

void tst_ScreenFlow::init()
{
    m_random = ScriptedRandom{};
    m_bullDialogs.clear();
    m_gameDialogs.clear();
    m_flowDialogs.clear();
    QVERIFY(m_flow.start({&m_random, &m_bullDialogs, &m_gameDialogs, 0, {}, &m_flowDialogs}));
}

void tst_ScreenFlow::cleanup()
{
    m_flow.stop();
    QVERIFY(visibleScreens().isEmpty());
}

void tst_ScreenFlow::pressKey(QWidget *window, Qt::Key key)
{
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key);
}

void tst_ScreenFlow::confirmOptions()
{
    pressKey(m_flow->optionsScreen(), Qt::Key_Return);
}

void tst_ScreenFlow::winAt170()
{
    QVERIFY(m_flow->gameScreen());
    m_gameDialogs.answerDarts(3);
    for (int box = 0; box < 3; ++box) // check, set, match
        m_gameDialogs.answer(Answer::Ok);
    auto *entry = m_flow->gameScreen()->findChild<QLineEdit *>("txtScore");
    QVERIFY(entry);
    QTest::keyClicks(entry, "170");
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY(m_gameDialogs.scriptUsed());
    QCOMPARE(m_gameDialogs.unexpected(), 0);
}

bool tst_ScreenFlow::startWithHistory(const QString &path)
{
    m_flow.stop();
    // Once the options screen shows the history may take it on to the game.
    (void)m_flow.start(
        {&m_random, &m_bullDialogs, &m_gameDialogs, 0, path.toStdString(), &m_flowDialogs});
    m_flow->openHistory();
    return m_flow.get() != nullptr;
}

void tst_ScreenFlow::startAMatchAsThePerson()
{
    confirmOptions();
    m_random.push(0.0f); // level 4 at r = 0 is 1120 twips away: the person starts
    m_flow.pressOnBull();
}

void tst_ScreenFlow::startUpShowsOnlyTheOptions()
{
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
    const QStringList checked{"optLegs1", "optSets1", "optStart3", "optLevel4"};
    for (QRadioButton *option : m_flow->optionsScreen()->findChildren<QRadioButton *>())
        QCOMPARE(option->isChecked(), checked.contains(option->objectName()));
    QVERIFY(!m_flow->bullOffScreen());
    QVERIFY(!m_flow->gameScreen());
    QVERIFY(!m_flow->resultsScreen());
    QCOMPARE(m_flow->matchOptions(), MatchOptions{});
    QCOMPARE(m_flow->kestroStart(), false);
    // Hiding one screen before showing the next must not end the program.
    QVERIFY(!QApplication::quitOnLastWindowClosed());
}

void tst_ScreenFlow::endingTheProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("afterAMatch");
    QTest::newRow("Esc") << "Esc" << false;
    QTest::newRow("close box") << "close" << false;
    QTest::newRow("Esc after a finished match") << "Esc" << true;
    QTest::newRow("close box after a finished match") << "close" << true;
}

void tst_ScreenFlow::endingTheProgram()
{
    QFETCH(QString, how);
    QFETCH(bool, afterAMatch);
    QSignalSpy quit(m_flow.get(), &ScreenFlow::quitRequested);
    if (afterAMatch) {
        m_flow.chooseOption("optStart1");
        confirmOptions();
        m_random.push(0.0f);
        m_flow.pressOnBull();
        winAt170();
        pressKey(m_flow->resultsScreen(), Qt::Key_Return);
        QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
        QCOMPARE(quit.count(), 0);
    }
    if (how == "Esc")
        pressKey(m_flow->optionsScreen(), Qt::Key_Escape);
    else
        m_flow->optionsScreen()->close();
    QCOMPARE(quit.count(), 1);
}

void tst_ScreenFlow::escOnTheBullOffKeepsTheSelections()
{
    m_flow.chooseOption("optLegs3");
    m_flow.chooseOption("optLevel8");
    confirmOptions();
    QCOMPARE(visibleScreens(), QStringList{"frmGoForBull"});
    QCOMPARE(m_flow->matchOptions(), (MatchOptions{3, 1, 8, 501}));
    QPointer<frmGoForBull> bullOff = m_flow->bullOffScreen();

    pressKey(bullOff, Qt::Key_Escape);
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
    auto *options = m_flow->optionsScreen();
    QVERIFY(options->findChild<QRadioButton *>("optLegs3")->isChecked());
    QVERIFY(options->findChild<QRadioButton *>("optLevel8")->isChecked());
    QVERIFY(m_bullDialogs.boxes().empty());

    // OK again shows the same bull-off screen, still without a decision.
    confirmOptions();
    QCOMPARE(visibleScreens(), QStringList{"frmGoForBull"});
    deleteDiscarded();
    QVERIFY(bullOff);
    QCOMPARE(m_flow->bullOffScreen(), bullOff.data());
    QCOMPARE(m_random.drawn(), 0);
}

void tst_ScreenFlow::closeBoxDiscardsTheBullOff()
{
    m_flow.chooseOption("optSets2");
    confirmOptions();
    QPointer<frmGoForBull> first = m_flow->bullOffScreen();
    QVERIFY(first);

    QVERIFY(first->close());
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
    QVERIFY(m_flow->optionsScreen()->findChild<QRadioButton *>("optSets2")->isChecked());
    QVERIFY(!m_flow->bullOffScreen());
    deleteDiscarded();
    QVERIFY(!first);

    // The next OK creates the screen anew, and it decides as the first would.
    confirmOptions();
    QVERIFY(m_flow->bullOffScreen());
    QCOMPARE(visibleScreens(), QStringList{"frmGoForBull"});
    m_random.push(0.0f);
    m_flow.pressOnBull();
    QCOMPARE(m_bullDialogs.boxes().size(), std::size_t(1));
    QCOMPARE(visibleScreens(), QStringList{"frmGame"});
}

void tst_ScreenFlow::wholeMatchAndBack_data()
{
    QTest::addColumn<bool>("resultsByCloseBox");
    QTest::newRow("results left by Enter") << false;
    QTest::newRow("results left by the close box") << true;
}

void tst_ScreenFlow::wholeMatchAndBack()
{
    QFETCH(bool, resultsByCloseBox);

    m_flow.chooseOption("optStart1");
    confirmOptions();
    QCOMPARE(m_flow->matchOptions(), (MatchOptions{1, 1, 4, 170}));

    // Level 4 at r = 0 is 1120 twips away: the person starts.
    m_random.push(0.0f);
    m_flow.pressOnBull();
    QCOMPARE(m_bullDialogs.boxes().size(), std::size_t(1));
    QCOMPARE(m_bullDialogs.boxes().front().title, std::string("Bulls score"));
    QCOMPARE(visibleScreens(), QStringList{"frmGame"});
    QCOMPARE(m_flow->kestroStart(), false);
    QPointer<frmGame> game = m_flow->gameScreen();
    QVERIFY(game);
    QCOMPARE(game->match().KestroStart(), false);

    winAt170();
    QCOMPARE(visibleScreens(), QStringList{"frmViewResults"});
    // The game screen waits, hidden, for a Ctrl+Z on the results.
    QCOMPARE(m_flow->gameScreen(), game.data());
    QCOMPARE(m_flow->gameScreen()->match().results().LegRecords.size(), std::size_t(1));
    QCOMPARE(m_flow->gameScreen()->match().results().LegRecords.front().winner, Player::You);

    QPointer<frmViewResults> results = m_flow->resultsScreen();
    QVERIFY(results);
    if (resultsByCloseBox)
        results->close();
    else
        pressKey(results, Qt::Key_Return);
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
    QVERIFY(!m_flow->resultsScreen());
    QVERIFY(!m_flow->gameScreen());
    deleteDiscarded();
    QVERIFY(!results);
    QVERIFY(!game);
    QVERIFY(m_flow->optionsScreen()->findChild<QRadioButton *>("optStart1")->isChecked());

    // The next match: the same bull-off screen, a new game screen from zero.
    QPointer<frmGoForBull> bullOff = m_flow->bullOffScreen();
    confirmOptions();
    QCOMPARE(m_flow->bullOffScreen(), bullOff.data());
    m_random.push(0.0f);
    m_flow.pressOnBull();
    QCOMPARE(visibleScreens(), QStringList{"frmGame"});
    QVERIFY(m_flow->gameScreen());
    QCOMPARE(m_flow->gameScreen()->findChild<QLabel *>("lblRestscoreY")->text(), QString("170"));
    winAt170();
    QCOMPARE(visibleScreens(), QStringList{"frmViewResults"});
    QCOMPARE(m_flow->gameScreen()->match().results().LegRecords.size(), std::size_t(1));
}

// A mistaken match-winning checkout is taken back from the results screen:
// the game screen returns before that turn, and the match can be won anew.
void tst_ScreenFlow::undoOnTheResults()
{
    m_flow.chooseOption("optStart1");
    confirmOptions();
    m_random.push(0.0f); // the person starts
    m_flow.pressOnBull();
    QPointer<frmGame> game = m_flow->gameScreen();
    QVERIFY(game);
    winAt170();
    QPointer<frmViewResults> results = m_flow->resultsScreen();
    QVERIFY(results);

    QTest::keySequence(results->focusWidget() ? results->focusWidget() : results.data(),
                       QKeySequence::Undo);
    QCOMPARE(visibleScreens(), QStringList{"frmGame"});
    QVERIFY(!m_flow->resultsScreen());
    deleteDiscarded();
    QVERIFY(!results);
    QCOMPARE(m_flow->gameScreen(), game.data());
    QCOMPARE(game->match().phase(), Match::Phase::Playing);
    QCOMPARE(game->match().restScore(Player::You), 170);
    QVERIFY(m_flow->gameScreen()->match().results().LegRecords.empty());
    auto *entry = game->findChild<QLineEdit *>("txtScore");
    QCOMPARE(entry->text(), QString("170"));
    QCOMPARE(entry->selectedText(), QString("170"));

    // Typed again, the same turn wins again: a new results screen.
    entry->clear();
    winAt170();
    QCOMPARE(visibleScreens(), QStringList{"frmViewResults"});
    QCOMPARE(m_flow->gameScreen()->match().results().LegRecords.size(), std::size_t(1));
    pressKey(m_flow->resultsScreen(), Qt::Key_Return);
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
    deleteDiscarded();
    QVERIFY(!game);
}

void tst_ScreenFlow::quitFromTheGame_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("Esc, then Yes") << false;
    QTest::newRow("close box, then Yes") << true;
}

void tst_ScreenFlow::quitFromTheGame()
{
    QFETCH(bool, byCloseBox);
    m_flow.chooseOption("optLegs2");
    confirmOptions();
    m_random.push(0.0f);
    m_flow.pressOnBull();
    QPointer<frmGame> game = m_flow->gameScreen();
    QVERIFY(game);

    // No first: the match goes on.
    m_gameDialogs.answer(Answer::No);
    if (byCloseBox)
        game->close();
    else
        pressKey(game, Qt::Key_Escape);
    QCOMPARE(visibleScreens(), QStringList{"frmGame"});
    QCOMPARE(m_flow->gameScreen(), game.data());

    m_gameDialogs.answer(Answer::Yes);
    if (byCloseBox)
        game->close();
    else
        pressKey(game, Qt::Key_Escape);
    QVERIFY(m_gameDialogs.scriptUsed());
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
    QVERIFY(!m_flow->gameScreen());
    QVERIFY(!m_flow->resultsScreen());
    deleteDiscarded();
    QVERIFY(!game);
    QVERIFY(m_flow->optionsScreen()->findChild<QRadioButton *>("optLegs2")->isChecked());

    // And OK plays again.
    confirmOptions();
    QCOMPARE(visibleScreens(), QStringList{"frmGoForBull"});
}

void tst_ScreenFlow::kestroStartReachesTheGame()
{
    // Level 10 at r = 0 is 160 twips away, nearer than the centre's 243.
    m_flow.chooseOption("optLevel10");
    confirmOptions();
    m_random.push(0.0f);
    m_flow.pressOnBull();
    QCOMPARE(m_flow->kestroStart(), true);
    QVERIFY(m_flow->gameScreen());
    QCOMPARE(m_flow->gameScreen()->match().KestroStart(), true);
    QCOMPARE(visibleScreens(), QStringList{"frmGame"});
    // Quit before the first dart is due, so no draw is needed.
    m_gameDialogs.answer(Answer::Yes);
    pressKey(m_flow->gameScreen(), Qt::Key_Escape);
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
}

void tst_ScreenFlow::unfinishedMatchOffered_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("kestroStarted");
    QTest::newRow("Yes takes it up") << Answer::Yes << false;
    QTest::newRow("No keeps it as quit") << Answer::No << false;
    // This run's own starter is the person's: the kept one counts.
    QTest::newRow("Yes takes up the Kestro Player's start") << Answer::Yes << true;
}

void tst_ScreenFlow::okWhileTheHistoryOpensWaitsForIt()
{
    // The history opens in the background once the options screen is
    // painted; here the opening waits until the test lets it go on.
    TemporaryHistory history;
    std::promise<void> goOn;
    const std::shared_future<void> mayOpen = goOn.get_future().share();
    std::atomic<bool> opening = false;
    bool released = false;
    const auto release = [&] {
        if (!std::exchange(released, true))
            goOn.set_value();
    };
    const auto releaseOnFailure = qScopeGuard(release);
    m_flow.stop();
    ScreenFlow::Seams seams{
        &m_random, &m_bullDialogs, &m_gameDialogs, 0, history.path().toStdString(), &m_flowDialogs};
    seams.historyOpener = [&](const std::string &path) {
        opening = true;
        mayOpen.wait();
        return HistoryStore::open(path);
    };
    QVERIFY(m_flow.start(seams));
    QTRY_VERIFY(opening);

    // OK before the file is open: the options screen stays, and the match
    // begins once the history can keep it.
    confirmOptions();
    QCoreApplication::processEvents();
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
    QVERIFY(!m_flow->historyStore());
    release();
    QTRY_COMPARE(visibleScreens(), QStringList{"frmGoForBull"});
    QVERIFY(m_flow->historyStore());
    m_random.push(0.0f); // the person starts
    m_flow.pressOnBull();
    QVERIFY(m_flow->gameScreen());
    QCOMPARE(m_flow->historyStore()->currentMatch(), std::int64_t(1));
}

void tst_ScreenFlow::unfinishedMatchOffered()
{
    QFETCH(Answer, answer);
    QFETCH(bool, kestroStarted);
    TemporaryHistory history;
    const QString path = history.path();

    PerPlayer<int> rest{441, 501};
    std::size_t turns = 1;
    if (!kestroStarted) {
        // A run that ends in the middle of a match, after one turn of 60.
        QVERIFY(startWithHistory(path));
        QVERIFY(m_flow->historyStore());
        QVERIFY(m_flowDialogs.boxes().empty()); // a new file: nothing to tell
        startAMatchAsThePerson();
        auto *entry = m_flow->gameScreen()->findChild<QLineEdit *>("txtScore");
        QTest::keyClicks(entry, "60");
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(m_flow->gameScreen()->match().restScore(Player::You), 441);
        m_flow.stop();
    } else {
        // A match the Kestro Player began, left with the person on throw.
        const MatchOptions options = historyFormat(2);
        history.store()->beginMatch(options, true, 11);
        SeededMatch played(7, options, true, history.store());
        while (played.kept().turns.size() < 4 || played.match().dartTimerEnabled())
            QVERIFY(played.step());
        rest = {played.match().restScore(Player::You), played.match().restScore(Player::Kestro)};
        turns = played.kept().turns.size();
        history.close();
        // The Kestro Player's luck is found again at its kept position.
        for (std::uint64_t draw = 0; draw < played.kept().turns.back().draws; ++draw)
            m_random.push(0.5f);
    }

    // The next run asks, Yes the default.
    m_flowDialogs.answer(answer);
    QVERIFY(startWithHistory(path));
    QCOMPARE(m_flowDialogs.boxes().size(), std::size_t(1));
    const MessageBox &question = m_flowDialogs.boxes().front();
    QVERIFY(QString::fromStdString(question.text).startsWith("Resume the unfinished match of "));
    QCOMPARE(question.buttons, Buttons::YesNo);
    QCOMPARE(question.defaultAnswer, Answer::Yes);
    if (answer == Answer::Yes) {
        QCOMPARE(visibleScreens(), QStringList{"frmGame"});
        const Match &match = m_flow->gameScreen()->match();
        QCOMPARE(match.KestroStart(), kestroStarted);
        QCOMPARE(m_flow->kestroStart(), kestroStarted);
        QCOMPARE(match.turns().size(), turns);
        QCOMPARE(match.restScore(Player::You), rest[Player::You]);
        QCOMPARE(match.restScore(Player::Kestro), rest[Player::Kestro]);
        // The Kestro Player's turn after the person's 60, from its first
        // dart; the person's after the Kestro Player's kept turn.
        QCOMPARE(match.dartTimerEnabled(), !kestroStarted);
        if (!kestroStarted)
            QCOMPARE(match.KestroDart(), 1);
    } else {
        QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
        const std::vector<KeptMatch> kept = m_flow->historyStore()->matches();
        QCOMPARE(kept.size(), std::size_t(1));
        QCOMPARE(kept.front().result, MatchResult::Quit);
        QCOMPARE(m_flow->historyStore()->turnsOf(kept.front().id).size(), std::size_t(1));
    }
}

void tst_ScreenFlow::unusableHistoryIsToldOnce()
{
    TemporaryHistory history;
    const QString path = history.path();
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, 'x'));
    file.close();

    QVERIFY(startWithHistory(path));
    QVERIFY(!m_flow->historyStore());
    QCOMPARE(m_flowDialogs.boxes().size(), std::size_t(1));
    QCOMPARE(m_flowDialogs.boxes().front().title, std::string("Match history"));
    // The game plays all the same.
    startAMatchAsThePerson();
    QCOMPARE(visibleScreens(), QStringList{"frmGame"});
}

void tst_ScreenFlow::adviceNamesTheWayTheFileWasNamed_data()
{
    QTest::addColumn<HistoryFault::NamedBy>("namedBy");
    QTest::addColumn<QString>("advice");
    QTest::addColumn<QString>("notAdvised");
    QTest::newRow("the usual place or TEMBREL_HISTORY")
        << HistoryFault::NamedBy::Environment << "set TEMBREL_HISTORY to a file"
        << "--history";
    // The option wins over the variable: setting it would change nothing.
    QTest::newRow("--history") << HistoryFault::NamedBy::CommandLine << "give --history a file"
                               << "TEMBREL_HISTORY";
}

void tst_ScreenFlow::adviceNamesTheWayTheFileWasNamed()
{
    QFETCH(HistoryFault::NamedBy, namedBy);
    QFETCH(QString, advice);
    QFETCH(QString, notAdvised);
    TemporaryHistory history;
    QVERIFY(QDir().mkdir(history.path())); // a folder in the file's place
    m_flow.stop();
    ScreenFlow::Seams seams{
        &m_random, &m_bullDialogs, &m_gameDialogs, 0, history.path().toStdString(), &m_flowDialogs};
    seams.historyNamedBy = namedBy;
    QVERIFY(m_flow.start(seams));
    m_flow->openHistory();
    QCOMPARE(m_flowDialogs.boxes().size(), std::size_t(1));
    const QString text = QString::fromStdString(m_flowDialogs.boxes().front().text);
    QVERIFY2(text.contains("In the file's place there is a folder"), qPrintable(text));
    QVERIFY2(text.contains(advice), qPrintable(text));
    QVERIFY2(!text.contains(notAdvised), qPrintable(text));
}

void tst_ScreenFlow::writeFaultToldOverTheGame()
{
    FaultyDisk disk;
    TemporaryHistory history;
    QVERIFY(startWithHistory(history.path()));
    QVERIFY(m_flow->historyStore());
    startAMatchAsThePerson();
    // From now on every write fails, as on a file taken away from the user.
    disk.failWrites(EACCES);

    auto *entry = m_flow->gameScreen()->findChild<QLineEdit *>("txtScore");
    for (const char *score : {"60", "45"}) {
        QTest::keyClicks(entry, score);
        QTest::keyClick(entry, Qt::Key_Return);
        m_flow->gameScreen()->tmrDarts_Timer(); // no draw left: the dart fails quietly
        QCoreApplication::processEvents();
    }
    // Told once, over the game, once the turn was over; the game plays on.
    QCOMPARE(m_gameDialogs.boxes().size(), std::size_t(1));
    QCOMPARE(m_gameDialogs.boxes().front().title, std::string("Match history"));
    QVERIFY(m_flowDialogs.boxes().empty());
    QCOMPARE(m_flow->gameScreen()->match().restScore(Player::You), 441);
    QCOMPARE(m_flow->historyStore()->fault()->kind, HistoryFault::Kind::CannotWrite);
}

void tst_ScreenFlow::lockedHistoryKeepsTheTurnsForLater_data()
{
    // Leaving while turns wait for another program's lock: the person is
    // told how many, and waits for the file or leaves without them.
    QTest::addColumn<Answer>("answer");
    QTest::newRow("waits for the file") << Answer::Yes;
    QTest::newRow("leaves without them") << Answer::No;
}

void tst_ScreenFlow::lockedHistoryKeepsTheTurnsForLater()
{
    QFETCH(Answer, answer);
    TemporaryHistory history;
    QVERIFY(startWithHistory(history.path()));
    startAMatchAsThePerson();
    HistoryStore *store = m_flow->historyStore();
    QVERIFY(store);
    const std::int64_t id = store->currentMatch();
    QSignalSpy quit(m_flow.get(), &ScreenFlow::quitRequested);

    // Another program holds the file while the person plays.
    SQLite::Database other(history.path().toStdString(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");
    auto *entry = m_flow->gameScreen()->findChild<QLineEdit *>("txtScore");
    QTest::keyClicks(entry, "60");
    QTest::keyClick(entry, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Told once, over the game, that the turns wait, and that they are lost
    // if Tembrel stops before they are written: no promise it cannot keep.
    QCOMPARE(m_gameDialogs.boxes().size(), std::size_t(1));
    const QString told = QString::fromStdString(m_gameDialogs.boxes().front().text);
    QCOMPARE(m_gameDialogs.boxes().front().title, std::string("Match history"));
    QVERIFY2(told.contains("the turns played meanwhile are lost"), qPrintable(told));
    QVERIFY2(!told.contains("nothing is lost"), qPrintable(told));
    QVERIFY(!store->fault());
    QCOMPARE(store->waitingTurns(), 1);
    QCOMPARE(m_flow->gameScreen()->match().restScore(Player::You), 441);

    // The match quit, then Tembrel left: asked first, never silently.
    m_gameDialogs.answer(Answer::Yes);
    pressKey(m_flow->gameScreen(), Qt::Key_Escape);
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
    m_flowDialogs.answer(answer);
    pressKey(m_flow->optionsScreen(), Qt::Key_Escape);
    QCOMPARE(m_flowDialogs.boxes().size(), std::size_t(1));
    const MessageBox &asked = m_flowDialogs.boxes().front();
    QCOMPARE(asked, HistorySession::waitingQuestion(history.path().toStdString(), 1));
    QVERIFY2(QString::fromStdString(asked.text).contains("1 turn of your match is not kept yet"),
             asked.text.c_str());

    if (answer == Answer::No) {
        // Gone at once; the turn and the quit were given up, as the box said.
        QCOMPARE(quit.count(), 1);
        QCOMPARE(store->waitingWrites(), std::size_t(0));
        other.exec("ROLLBACK");
        QVERIFY(store->turnsOf(id).empty());
        QCOMPARE(store->match(id)->result, MatchResult::Unfinished);
        return;
    }
    // Still here, waiting; gone by itself once the file is written.
    QCOMPARE(quit.count(), 0);
    m_flow->historySession().retryWrites();
    QCOMPARE(quit.count(), 0);
    other.exec("ROLLBACK");
    m_flow->historySession().retryWrites();
    QCOMPARE(quit.count(), 1);
    QCOMPARE(store->turnsOf(id).size(), std::size_t(1));
    QCOMPARE(store->turnsOf(id).front().score, 60);
    QCOMPARE(store->match(id)->result, MatchResult::Quit);
}

void tst_ScreenFlow::statisticsShowAPastMatch_data()
{
    // A past match is long over: Esc closes it as OK does.
    QTest::addColumn<int>("closeKey");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void tst_ScreenFlow::statisticsShowAPastMatch()
{
    QFETCH(int, closeKey);
    TemporaryHistory history;
    QVERIFY(startWithHistory(history.path()));
    m_flow.chooseOption("optStart1");
    startAMatchAsThePerson();
    winAt170();
    // The match just won, on its chart: one turn of 170 with three darts.
    QCOMPARE(chartLine(m_flow->resultsScreen(), "You"), (QList<QPointF>{{1, 170}}));
    QCOMPARE(chartLine(m_flow->resultsScreen(), "Kestro"), QList<QPointF>());
    pressKey(m_flow->resultsScreen(), Qt::Key_Return);
    deleteDiscarded();
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});

    emit m_flow->optionsScreen()->statisticsRequested();
    QVERIFY(m_flow->statisticsScreen());
    QCOMPARE(visibleScreens(), (QStringList{"frmKestroPlayer", "frmStatistics"}));
    const std::vector<KeptMatch> kept = m_flow->historyStore()->matches();
    QCOMPARE(kept.size(), std::size_t(1));
    emit m_flow->statisticsScreen()->matchOpened(kept.front().id);
    QPointer<frmViewResults> past = m_flow->pastMatchScreen();
    QVERIFY(past);
    QCOMPARE(visibleScreens(), (QStringList{"frmKestroPlayer", "frmStatistics", "frmViewResults"}));
    // As it ended: one leg, won by the person with three darts.
    auto *legs = past->findChild<QListWidget *>("lstLegs");
    QVERIFY(legs);
    QCOMPARE(legs->count(), 1);
    QCOMPARE(past->findChild<QLabel *>("lblAVG0")->text(), "170.00");
    // Its chart, from the kept turns, as on the screen of the match just won.
    QCOMPARE(chartLine(past, "You"), (QList<QPointF>{{1, 170}}));
    // Which match it was, at its head.
    const auto *context = past->findChild<QLabel *>("lblPastMatch");
    QVERIFY(context && context->isVisible());
    const QDateTime started = QDateTime::fromSecsSinceEpoch(kept.front().started);
    QVERIFY2(context->text().startsWith(QLocale().toString(started.date(), QLocale::LongFormat)),
             qPrintable(context->text()));
    QVERIFY2(context->text().contains("170, 1 leg\nLevel 4 - Normal\nWon 1 - 0 in legs"),
             qPrintable(context->text()));
    // Every line whole in its room at the screen's small size, not squeezed
    // narrower or smaller, and clear of every other control: the legs'
    // captions below it with a gap, the line beside them, "Check in".
    const QFontMetrics metrics(context->font());
    for (const QString &line : context->text().split('\n'))
        QVERIFY2(metrics.horizontalAdvance(line) <= context->contentsRect().width(),
                 qPrintable(line));
    QVERIFY(metrics.lineSpacing() * 4 <= context->contentsRect().height());
    QCOMPARE(context->font().pointSizeF(), 8.25);
    QVERIFY2(context->font().stretch() == QFont::AnyStretch ||
                 context->font().stretch() == QFont::Unstretched,
             qPrintable(QString::number(context->font().stretch())));
    for (const QWidget *other : past->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (other != context && other->isVisible())
            QVERIFY2(!other->geometry().intersects(context->geometry()),
                     qPrintable(other->objectName()));
    QVERIFY(past->findChild<QWidget *>("lblKop0")->geometry().top() -
                context->geometry().bottom() >=
            4);
    // A past match cannot be taken back.
    QTest::keyClick(past->focusWidget() ? past->focusWidget() : past.data(), Qt::Key_Z,
                    Qt::ControlModifier);
    QVERIFY(m_flow->pastMatchScreen());
    pressKey(past, Qt::Key(closeKey));
    deleteDiscarded();
    QVERIFY(!past);
    QCOMPARE(visibleScreens(), (QStringList{"frmKestroPlayer", "frmStatistics"}));
}

void tst_ScreenFlow::formLineAfterAMatch()
{
    // Two matches from 170 already kept, each won with one turn of 170:
    // too few for a form until the third is played.
    QLocale::setDefault(QLocale(QLocale::English));
    TemporaryHistory history;
    for (int day = 0; day < 2; ++day)
        history.keepWon(T0 + day * Day, 170, 170, 3);
    history.close();
    QVERIFY(startWithHistory(history.path()));
    m_flow.chooseOption("optStart1");
    auto *line = m_flow->optionsScreen()->findChild<QLabel *>("lblForm");
    QVERIFY(line);
    QVERIFY(!line->isVisible());

    startAMatchAsThePerson();
    winAt170();
    pressKey(m_flow->resultsScreen(), Qt::Key_Return);
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), "Your form: 170.0, level 10 - Unbeatable is your match");
    // The options stay as they were.
    QVERIFY(m_flow->optionsScreen()->findChild<QRadioButton *>("optLevel4")->isChecked());
}

void tst_ScreenFlow::playDrill(const QStringList &entries)
{
    QVERIFY(m_flow->practiceScreen());
    auto *entry = m_flow->practiceScreen()->findChild<QLineEdit *>("txtEntry");
    for (const QString &typed : entries) {
        QTest::keyClicks(entry, typed);
        QTest::keyClick(entry, Qt::Key_Return);
    }
}

QString tst_ScreenFlow::drillResult(const char *label) const
{
    const QWidget *screen = m_flow->drillResultsScreen();
    const auto *shown = screen ? screen->findChild<QLabel *>(label) : nullptr;
    return shown ? shown->text() : QString("<no %1>").arg(label);
}

void tst_ScreenFlow::drillFromThePracticeMenuIsKept()
{
    QLocale::setDefault(QLocale::c());
    TemporaryHistory history;
    QVERIFY(startWithHistory(history.path()));
    HistoryStore *store = m_flow->historyStore();
    QVERIFY(store);

    // A 27 game lost at D5: -3 points, on a results screen of its own.
    m_flow->optionsScreen()->findChild<QAction *>("mnuPracticeDoubles")->trigger();
    QCOMPARE(visibleScreens(), QStringList{"frmPractice"});
    playDrill(QStringList(5, "0"));
    deleteDiscarded();
    QCOMPARE(visibleScreens(), QStringList{"frmDrillResults"});
    QVERIFY(!m_flow->practiceScreen());
    QVERIFY(m_gameDialogs.boxes().empty());
    QCOMPARE(drillResult("lblFigure0"), QString("-3"));
    QCOMPARE(drillResult("lblFigure1"), QString("Double 5, game lost"));
    QCOMPARE(drillResult("lblBest"), QString("Your first go at this drill"));
    pressKey(m_flow->drillResultsScreen(), Qt::Key_Return);
    deleteDiscarded();
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
    QVERIFY(!m_flow->drillResultsScreen());

    std::vector<KeptDrill> kept = store->drills();
    QCOMPARE(kept.size(), std::size_t(1));
    QCOMPARE(kept.front().options.kind, DrillKind::DoublesGame);
    QCOMPARE(kept.front().result, DrillResult::Finished);
    QCOMPARE(kept.front().summary.figure, -3.0);
    QCOMPARE(store->drillTurnsOf(kept.front().id).size(), std::size_t(5));

    // F4 plays it again; a worse game leaves the best where it was. Esc
    // closes the results as Enter does.
    pressKey(m_flow->optionsScreen(), Qt::Key_F4);
    QCOMPARE(visibleScreens(), QStringList{"frmPractice"});
    playDrill({"1", "0", "0", "0", "0", "0"});
    deleteDiscarded();
    QCOMPARE(visibleScreens(), QStringList{"frmDrillResults"});
    QCOMPARE(drillResult("lblFigure0"), QString("-11"));
    QCOMPARE(drillResult("lblBest"), QString("Your best: -3 points"));
    QVERIFY(!m_flow->drillResultsScreen()->newBest());
    QCOMPARE(store->drills().size(), std::size_t(2));
    pressKey(m_flow->drillResultsScreen(), Qt::Key_Escape);
    deleteDiscarded();
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});

    // A scoring round is another drill: its best is its own.
    m_flow->optionsScreen()->findChild<QAction *>("mnuPracticeScoring10")->trigger();
    playDrill(QStringList(10, "45"));
    QCOMPARE(drillResult("lblFigure0"), QString("45.00"));
    QCOMPARE(drillResult("lblBest"), QString("Your first go at this drill"));
    pressKey(m_flow->drillResultsScreen(), Qt::Key_Return);
    kept = store->drills();
    QCOMPARE(kept.size(), std::size_t(3));
    QCOMPARE(kept.front().options.kind, DrillKind::ScoringRound);
    QCOMPARE(kept.front().options.count, 10);
}

void tst_ScreenFlow::quitDrillIsKeptAsQuit()
{
    TemporaryHistory history;
    QVERIFY(startWithHistory(history.path()));
    m_flow->optionsScreen()->findChild<QAction *>("mnuPracticeClock1")->trigger();
    playDrill({"2"});
    QCOMPARE(m_flow->practiceScreen()->findChild<QLabel *>("lblPrompt")->text(),
             QString("Double 3"));
    m_gameDialogs.answer(Answer::Yes);
    pressKey(m_flow->practiceScreen(), Qt::Key_Escape);
    deleteDiscarded();
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
    QVERIFY(!m_flow->practiceScreen());

    const std::vector<KeptDrill> kept = m_flow->historyStore()->drills();
    QCOMPARE(kept.size(), std::size_t(1));
    QCOMPARE(kept.front().result, DrillResult::Quit);
    QCOMPARE(kept.front().options.variant, ClockVariant::Doubles);
    QCOMPARE(m_flow->historyStore()->drillTurnsOf(kept.front().id).size(), std::size_t(1));
    // Nothing left to offer at the next start.
    QVERIFY(!m_flow->historyStore()->abandonedDrill());
}

void tst_ScreenFlow::unfinishedDrillOffered_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("matchLeftToo");
    QTest::newRow("Yes takes it up") << Answer::Yes << false;
    QTest::newRow("No keeps it as quit") << Answer::No << false;
    QTest::newRow("a match left unfinished is offered instead") << Answer::No << true;
}

void tst_ScreenFlow::unfinishedDrillOffered()
{
    QFETCH(Answer, answer);
    QFETCH(bool, matchLeftToo);
    QLocale::setDefault(QLocale::c());
    TemporaryHistory history;
    const QString path = history.path();

    // A run that ends in the middle of a 27 game, after two rounds.
    QVERIFY(startWithHistory(path));
    m_flow->optionsScreen()->findChild<QAction *>("mnuPracticeDoubles")->trigger();
    playDrill({"1", "0"});
    m_flow.stop();
    if (matchLeftToo) {
        const MatchOptions options = historyFormat(2);
        history.store()->beginMatch(options, false, 11);
        SeededMatch played(7, options, false, history.store());
        while (played.kept().turns.empty())
            QVERIFY(played.step());
        history.close();
    }

    m_flowDialogs.answer(answer);
    QVERIFY(startWithHistory(path));
    HistoryStore *store = m_flow->historyStore();
    QVERIFY(store);
    // One question at a start, whichever was left.
    QCOMPARE(m_flowDialogs.boxes().size(), std::size_t(1));
    const MessageBox &question = m_flowDialogs.boxes().front();
    QCOMPARE(question.buttons, Buttons::YesNo);
    if (matchLeftToo) {
        QVERIFY(QString::fromStdString(question.text).startsWith("Resume the unfinished match"));
        // The drill waits for a later start.
        QVERIFY(store->abandonedDrill());
        return;
    }
    QVERIFY2(QString::fromStdString(question.text).startsWith("Resume the unfinished drill of "),
             question.text.c_str());
    QVERIFY(QString::fromStdString(question.text).endsWith("Doubles (27).\n2 turns played."));

    if (answer == Answer::No) {
        QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
        const std::vector<KeptDrill> kept = store->drills();
        QCOMPARE(kept.size(), std::size_t(1));
        QCOMPARE(kept.front().result, DrillResult::Quit);
        QCOMPARE(store->drillTurnsOf(kept.front().id).size(), std::size_t(2));
        return;
    }
    QCOMPARE(visibleScreens(), QStringList{"frmPractice"});
    frmPractice *practice = m_flow->practiceScreen();
    QCOMPARE(practice->drill().turns().size(), std::size_t(2));
    QCOMPARE(practice->findChild<QLabel *>("lblPrompt")->text(), QString("Double 3"));
    QCOMPARE(practice->findChild<QLabel *>("lblFigure")->text(),
             QString("Points: 25   (2 turns, 6 darts)"));
    // Played on into the same session, kept from where it stood.
    const std::int64_t id = store->currentDrill();
    QVERIFY(id != 0);
    playDrill({"0", "0", "0", "0"}); // lost at D6
    QVERIFY(!m_flow->practiceScreen());
    const std::vector<KeptDrill> kept = store->drills();
    QCOMPARE(kept.size(), std::size_t(1));
    QCOMPARE(kept.front().id, id);
    QCOMPARE(kept.front().result, DrillResult::Finished);
    QCOMPARE(kept.front().summary.figure, -11.0);
    QCOMPARE(store->drillTurnsOf(id).size(), std::size_t(6));
}

QTEST_MAIN(tst_ScreenFlow)
#include "tst_ScreenFlow.moc"
