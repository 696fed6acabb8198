// A whole match played from the keyboard, the bull-off click apart: the
// options by Tab and arrows, the scores by digits and Enter, the message
// boxes by Enter (and Tab to reach No), the which-dart dialog by Tab and
// Space, the results by Enter. Every key goes where the keyboard focus is,
// as a real key press would, and the boxes and dialogs are the real ones.

#include "ModalScript.h"
#include "ScreenFlow.h"
#include "ScriptedRandom.h"
#include "screens/frmGame.h"
#include "screens/frmGoForBull.h"
#include "screens/frmKestroPlayer.h"
#include "screens/frmViewResults.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <initializer_list>

using namespace tembrel;
using namespace tembrel::test;

namespace {

constexpr float Bouncer = 0.99f; // a Kestro Player's dart that scores nothing

// QTest::qWaitForWindowActive() also accepts a box whose parent window is
// still the active one; the keys must wait for the box itself.
bool waitUntilActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString("<no focus>");
}

// A modal window's step: checks it is the expected box and answers it with
// keys at the keyboard focus, which must be inside it.
ModalScript::Step answerBox(const QString &title, const QString &textEnd,
                            std::initializer_list<Qt::Key> keys)
{
    const QList<Qt::Key> keyList(keys);
    return [=](QWidget *modal, QStringList &errors) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box || box->windowTitle() != title || !box->text().endsWith(textEnd)) {
            errors
                << QString("expected the box \"%1\", got \"%2\"").arg(title, modal->windowTitle());
            modal->close();
            return;
        }
        if (!waitUntilActive(modal))
            errors << QString("box \"%1\" not active").arg(title);
        for (Qt::Key key : keyList) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus || !modal->isAncestorOf(focus)) {
                errors << QString("no focus in the box \"%1\"").arg(title);
                modal->close();
                return;
            }
            QTest::keyClick(focus, key);
        }
    };
}

} // namespace

class tst_KeyboardPlay : public QObject {
    Q_OBJECT

private slots:
    void wholeMatch();

private:
    // One key at the keyboard focus, which must be in window.
    void press(QWidget *window, Qt::Key key);
    void type(QWidget *window, const QString &digits);
};

void tst_KeyboardPlay::press(QWidget *window, Qt::Key key)
{
    // A desktop's window manager gives the keyboard back to the window under
    // a box that has closed; the offscreen platform has none, so that is
    // done here.
    if (!QApplication::activeWindow())
        window->activateWindow();
    QVERIFY(waitUntilActive(window));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus && (focus == window || window->isAncestorOf(focus)),
             qPrintable(QString("focus on %1, not in %2").arg(focusName(), window->objectName())));
    QTest::keyClick(focus, key);
}

void tst_KeyboardPlay::type(QWidget *window, const QString &digits)
{
    for (const QChar digit : digits)
        press(window, static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue()));
}

void tst_KeyboardPlay::wholeMatch()
{
    ScriptedRandom random;
    ModalScript modals;
    ScreenFlow flow(ScreenFlow::Seams{&random, nullptr, nullptr, 0});
    flow.start();
    frmKestroPlayer *options = flow.optionsScreen();
    QVERIFY(waitUntilActive(options));

    // Options: Legs and Sets as they are, Start at up to 170, Level up to
    // "1 - Never did it"; Enter.
    QCOMPARE(focusName(), QString("optLegs1"));
    press(options, Qt::Key_Tab);
    QCOMPARE(focusName(), QString("optSets1"));
    press(options, Qt::Key_Tab);
    QCOMPARE(focusName(), QString("optStart3"));
    press(options, Qt::Key_Up);
    press(options, Qt::Key_Up);
    QCOMPARE(focusName(), QString("optStart1"));
    press(options, Qt::Key_Tab);
    QCOMPARE(focusName(), QString("optLevel4"));
    for (int i = 0; i < 3; ++i)
        press(options, Qt::Key_Up);
    QCOMPARE(focusName(), QString("optLevel1"));
    press(options, Qt::Key_Return);
    QCOMPARE(flow.matchOptions().Start, 170);
    QCOMPARE(flow.matchOptions().Level, 1);
    QCOMPARE(flow.matchOptions().Legs, 1);
    QCOMPARE(flow.matchOptions().Sets, 1);

    // The bull-off: the one click, at the picture's centre (243 twips from
    // the bull), against the level-1 Kestro Player's farthest 1600.
    frmGoForBull *bullOff = flow.bullOffScreen();
    QVERIFY(bullOff && bullOff->isVisible());
    random.push(0.0f);
    modals.expect(answerBox("Bulls score", "YOU START", {Qt::Key_Return}));
    QTest::mousePress(bullOff->findChild<QLabel *>("imgDartboard"), Qt::LeftButton, {},
                      QPoint(177, 177));
    QVERIFY2(modals.errors().isEmpty(), qPrintable(modals.errors().join("; ")));
    QCOMPARE(modals.handled(), 1);

    frmGame *game = flow.gameScreen();
    QVERIFY(game);
    QVERIFY(waitUntilActive(game));
    QCOMPARE(focusName(), QString("txtScore"));
    auto *entry = game->findChild<QLineEdit *>("txtScore");
    auto restScore = [game](const char *name) { return game->findChild<QLabel *>(name)->text(); };

    // 179 is asked about; Tab to No and Enter keep it for correction.
    type(game, "179");
    modals.expect(answerBox("Mmmh.....", "Continue anyway ?", {Qt::Key_Tab, Qt::Key_Return}));
    press(game, Qt::Key_Return);
    QCOMPARE(entry->text(), QString("179"));
    QCOMPARE(restScore("lblRestscoreY"), QString("170"));

    // Corrected to 60; the Kestro Player then throws three bouncers.
    for (int i = 0; i < 3; ++i)
        press(game, Qt::Key_Backspace);
    for (int dart = 0; dart < 3; ++dart)
        random.push(Bouncer);
    type(game, "60");
    press(game, Qt::Key_Return);
    QCOMPARE(restScore("lblRestscoreY"), QString("110"));
    QTRY_VERIFY(entry->isVisible() && entry->hasFocus());
    QVERIFY(random.empty());
    QCOMPARE(restScore("lblRestscoreV"), QString("170"));

    // 110 checks out. The dialog offers 2 and 3 darts and has the focus on
    // 2; Tab moves it to 3 and Space presses it. Enter answers each box.
    modals.expect([](QWidget *modal, QStringList &errors) {
        if (modal->objectName() != "frmWichDart" || !waitUntilActive(modal)) {
            errors << "expected the which-dart dialog, active";
            modal->close();
            return;
        }
        if (focusName() != "cmdDarts2")
            errors << "which-dart focus on " + focusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (focusName() != "cmdDarts3")
            errors << "after Tab the focus is on " + focusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    modals.expect(answerBox("Game", "CHECK for you with 6 darts", {Qt::Key_Return}));
    modals.expect(answerBox("Set", "SET for you", {Qt::Key_Return}));
    modals.expect(answerBox("Match", "You did win, Congratiulations !!", {Qt::Key_Return}));
    type(game, "110");
    press(game, Qt::Key_Return);
    QVERIFY2(modals.errors().isEmpty(), qPrintable(modals.errors().join("; ")));
    QVERIFY(modals.done());

    // The results screen, then Enter back to the options, which kept the
    // choices of the match just played.
    frmViewResults *results = flow.resultsScreen();
    QVERIFY(results && results->isVisible());
    press(results, Qt::Key_Return);
    QVERIFY(options->isVisible());
    QVERIFY(options->findChild<QRadioButton *>("optStart1")->isChecked());
    QVERIFY(options->findChild<QRadioButton *>("optLevel1")->isChecked());
    QVERIFY2(modals.errors().isEmpty(), qPrintable(modals.errors().join("; ")));
}

QTEST_MAIN(tst_KeyboardPlay)
#include "tst_KeyboardPlay.moc"
