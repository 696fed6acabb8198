#include "ModalScript.h"
#include "ScreenFlow.h"
#include "ScreenFlowFixture.h"
#include "ScriptedRandom.h"
#include "match/Match.h"
#include "screens/frmGame.h"
#include "screens/frmGoForBull.h"
#include "screens/frmKestroPlayer.h"
#include "screens/frmViewResults.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// The Kestro Player's darts come from tick(), never from the timer itself.
constexpr int NeverByItself = 3'600'000;

} // namespace

// The close box of every window at the points of the flow where a person
// can reach it, with the real message boxes and the real which-dart dialog:
// the program must carry on as the close box means, and never run on
// without a visible screen. (The close boxes of the options screen, of the
// bull-off screen itself and of the results screen are in tst_ScreenFlow. A
// window under an open box takes no close box: Qt does not pass the close
// request of a window that a modal box blocks.)
class tst_CloseBoxes : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helpAndAboutClosed_data();
    void helpAndAboutClosed();
    void bullOffBoxClosed();
    void gameClosed_data();
    void gameClosed();
    void boxesOfTheGameClosed();

private:
    // A step of the script: checks the box's title and that a screen is
    // still showing under it, then closes the box by its close box.
    ModalScript::Step closeBox(const QString &title);
    void confirmOptions();
    void pressOnBull();

    ScriptedRandom m_random;
    ScreenFlowFixture m_flow;
};

void tst_CloseBoxes::init()
{
    m_random = ScriptedRandom{};
    QVERIFY(m_flow.start({&m_random, nullptr, nullptr, NeverByItself}));
}

void tst_CloseBoxes::cleanup()
{
    m_flow.stop();
    QVERIFY(visibleScreens().isEmpty());
}

ModalScript::Step tst_CloseBoxes::closeBox(const QString &title)
{
    return [title](QWidget *modal, QStringList &errors) {
        if (modal->windowTitle() != title)
            errors << QString("the box \"%1\" instead of \"%2\"").arg(modal->windowTitle(), title);
        QStringList beneath = visibleScreens();
        beneath.removeAll(modal->objectName());
        if (beneath.isEmpty())
            errors << QString("no screen under the box \"%1\"").arg(title);
        modal->close();
    };
}

void tst_CloseBoxes::confirmOptions()
{
    QWidget *options = m_flow->optionsScreen();
    QTest::keyClick(options->focusWidget() ? options->focusWidget() : options, Qt::Key_Return);
    QCOMPARE(visibleScreens(), QStringList{"frmGoForBull"});
}

void tst_CloseBoxes::pressOnBull()
{
    // At the picture's centre the person is 243 twips away; the draw 0 puts
    // the Kestro Player at 1120 (level 4) or 160 (level 10).
    m_random.push(0.0f);
    m_flow.pressOnBull();
}

void tst_CloseBoxes::helpAndAboutClosed_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::newRow("help") << "mnuHelpShow"
                          << "Help";
    QTest::newRow("about") << "mnuHelpInfo"
                           << "About Jorvel's Darts";
}

void tst_CloseBoxes::helpAndAboutClosed()
{
    // Closed by its close box, the screen leaves the options screen as it
    // was, and OK goes on to the bull-off.
    QFETCH(QString, item);
    QFETCH(QString, title);
    m_flow.chooseOption("optSets3");
    ModalScript script;
    script.expect(closeBox(title));
    m_flow->optionsScreen()->findChild<QAction *>(item)->trigger();
    QVERIFY(script.done());
    QVERIFY2(script.errors().isEmpty(), qPrintable(script.errors().join("; ")));
    QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
    QVERIFY(m_flow->optionsScreen()->findChild<QRadioButton *>("optSets3")->isChecked());
    confirmOptions();
    QCOMPARE(m_flow->matchOptions().Sets, 3);
}

void tst_CloseBoxes::bullOffBoxClosed()
{
    // Closing "Bulls score" by its close box takes the verdict as read.
    confirmOptions();
    ModalScript script;
    script.expect(closeBox("Bulls score"));
    pressOnBull();
    QVERIFY(script.done());
    QVERIFY2(script.errors().isEmpty(), qPrintable(script.errors().join("; ")));
    QCOMPARE(visibleScreens(), QStringList{"frmGame"});
    QCOMPARE(m_flow->kestroStart(), false);
}

void tst_CloseBoxes::gameClosed_data()
{
    QTest::addColumn<bool>("kestroThrowing");
    QTest::addColumn<QString>("answer"); // to "Are you sure you want to quit this game ?"

    QTest::newRow("the person's turn, the question closed") << false << "close box";
    QTest::newRow("the person's turn, No") << false << "No";
    QTest::newRow("the person's turn, Yes") << false << "Yes";
    QTest::newRow("the Kestro Player's turn, the question closed") << true << "close box";
    QTest::newRow("the Kestro Player's turn, Yes") << true << "Yes";
}

void tst_CloseBoxes::gameClosed()
{
    QFETCH(bool, kestroThrowing);
    QFETCH(QString, answer);

    if (kestroThrowing)
        m_flow.chooseOption("optLevel10");
    confirmOptions();
    ModalScript script;
    script.expect([](QWidget *modal, QStringList &) { modal->close(); }); // "Bulls score"
    pressOnBull();
    QPointer<frmGame> game = m_flow->gameScreen();
    QVERIFY(game);
    QCOMPARE(game->match().KestroStart(), kestroThrowing);
    auto *entry = game->findChild<QLineEdit *>("txtScore");
    if (kestroThrowing) {
        m_random.push(0.5f);   // no bouncer
        m_random.pushDraw(50); // somewhere near its aim
        game->tmrDarts_Timer();
        QCOMPARE(game->match().KestroDart(), 2);
    } else {
        QTest::keyClicks(entry, "45");
    }

    script.expect([&](QWidget *modal, QStringList &errors) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box || box->text() != "Are you sure you want to quit this game ?") {
            errors << "not the quit question";
            modal->close();
        } else if (answer == "close box") {
            box->close();
        } else {
            box->button(answer == "Yes" ? QMessageBox::Yes : QMessageBox::No)->click();
        }
    });
    game->close();
    QVERIFY(script.done());
    QVERIFY2(script.errors().isEmpty(), qPrintable(script.errors().join("; ")));

    if (answer == "Yes") {
        QCOMPARE(visibleScreens(), QStringList{"frmKestroPlayer"});
        QVERIFY(!m_flow->gameScreen());
        deleteDiscarded();
        QVERIFY(!game);
        confirmOptions(); // and the flow goes on
        return;
    }
    // Closing the question, like No, plays on exactly where the match stood.
    QCOMPARE(visibleScreens(), QStringList{"frmGame"});
    QCOMPARE(m_flow->gameScreen(), game.data());
    QCOMPARE(game->match().phase(), Match::Phase::Playing);
    if (kestroThrowing) {
        QVERIFY(game->match().dartTimerEnabled());
        QCOMPARE(game->match().KestroDart(), 2);
    } else {
        QCOMPARE(entry->text(), QString("45"));
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(game->match().restScore(Player::You), 456);
    }
}

void tst_CloseBoxes::boxesOfTheGameClosed()
{
    // Single leg, single set from 170, the person starting.
    m_flow.chooseOption("optStart1");
    confirmOptions();
    ModalScript script;
    script.expect(closeBox("Bulls score"));
    pressOnBull();
    frmGame *game = m_flow->gameScreen();
    QVERIFY(game);
    auto *entry = game->findChild<QLineEdit *>("txtScore");

    // "No score, correct ?" closed: as No, nothing is counted.
    script.expect(closeBox("For sure"));
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY(script.done());
    QCOMPARE(game->match().YouTurns(), 0);
    QCOMPARE(visibleScreens(), QStringList{"frmGame"});

    // The which-dart dialog closed counts three darts; then each box of the
    // won match is closed in turn, and the results screen follows.
    QSignalSpy won(game, &frmGame::matchWon);
    script.expect(closeBox("Wich dart"));
    script.expect(closeBox("Game"));
    script.expect(closeBox("Set"));
    script.expect(closeBox("Match"));
    QTest::keyClicks(entry, "170");
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY(script.done());
    QVERIFY2(script.errors().isEmpty(), qPrintable(script.errors().join("; ")));
    QCOMPARE(won.count(), 1);
    QCOMPARE(visibleScreens(), QStringList{"frmViewResults"});
    QCOMPARE(m_flow->gameScreen()->match().results().LegRecords.size(), std::size_t(1));
    QCOMPARE(m_flow->gameScreen()->match().results().LegRecords.front().text(),
             std::string("0;2;3;1;0;0;0"));
}

QTEST_MAIN(tst_CloseBoxes)
#include "tst_CloseBoxes.moc"
