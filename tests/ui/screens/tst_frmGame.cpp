/*
 * Tests the game screen frmGame, where the person plays the Kestro Player, driven through
 * GameScreen. The person types into the entry box and presses Enter, while each Kestro Player dart
 * is one tick of the screen's timer, using a value pushed to a scripted random source. Message
 * boxes and the which-dart question are usually recorded: answers are queued on game.dialogs in
 * advance, and the onBox and onDarts hooks run while a question is open. The realBox tests show
 * them for real and meet them with a ModalScript. The tests cover layout, filtering in the entry
 * box, turns, quitting, undo, the caller speaking through a RecordingSpeaker, and checkouts,
 * during which no dart may be thrown while a question is open.
 */
#include "screens/frmGame.h"

#include "GameScreen.h"
#include "LabelFit.h"
#include "ModalScript.h"
#include "RecordingDialogs.h"
#include "RecordingSpeaker.h"
#include "ScriptedRandom.h"
#include "match/Match.h"
#include "match/ResultsSheet.h"
#include "screens/frmWichDart.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tembrel;
using namespace tembrel::test;

namespace {

constexpr int Level = GameScreen::Level;
constexpr float NoBouncer = GameScreen::NoBouncer;
constexpr float Bouncer = GameScreen::Bouncer;

} // namespace

class tst_frmGame : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void window();
    void controls_data();
    void controls();
    void looks();
    void kestroStarts();
    void textsFitTheirLabels();
    void personStarts();
    void startAt170ShowsTheAdvice();

    void typedKeys_data();
    void typedKeys();
    void pastedText_data();
    void pastedText();

    void submittedTurn_data();
    void submittedTurn();
    void kestroTurnIgnoresSubmit_data();
    void kestroTurnIgnoresSubmit();
    void imageButtonsLightTheirOwnPair();

    void quitDuringKestroTurn_data();
    void quitDuringKestroTurn();
    void quitDuringPersonTurnKeepsTheEntry();
    void closeBoxAfterTheEndCloses();
    void boxesInsideATickHoldTheDarts();
    void checkoutBoxesHoldTheNextLeg();
    void statusLineAfterTheKestroPlayersCheckout();
    void failingTickLeavesTheMatchPlayable();

    void undoTakesBackTheLastTurn_data();
    void undoTakesBackTheLastTurn();
    void undoWaitsForAnOpenQuestion_data();
    void undoWaitsForAnOpenQuestion();

    void callerCallsEveryKeptTurnInOrder();
    void callerIsSilentWithoutASpeaker();

    void realBoxEmptyEntry();
    void realBoxNoValidScore();
    void realBoxQuitQuestionPausesTheDarts();
    void realBoxEnterGivesTheDefault_data();
    void realBoxEnterGivesTheDefault();
    void realWhichDartDialog();
};

void tst_frmGame::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English));
}

// --- The caller ------------------------------------------------------------

namespace {
// The calls as a list that QCOMPARE prints when they differ.
QStringList calls(const std::vector<std::string> &said)
{
    // Turns the spoken calls into a QStringList, which QCOMPARE prints entry by entry when the
    // lists differ.
    QStringList list;
    for (const std::string &call : said)
        list << QString::fromStdString(call);
    return list;
}
} // namespace

void tst_frmGame::callerCallsEveryKeptTurnInOrder()
{
    // From 170, best of 3 legs, the person throwing first.
    GameScreen game(false, {.legs = 2, .start = 170});
    RecordingSpeaker speaker;
    // Hands the screen the speaker to call through; callOn(nullptr) in the next test switches
    // calling off again.
    game.screen->callOn(&speaker);
    QStringList saidAtBox;
    // Runs while the leg's box is open, so saidAtBox holds everything said up to that moment.
    game.dialogs.onBox = [&](const MessageBox &) { saidAtBox = calls(speaker.said()); };
    game.showActive();
    // One Kestro Player turn is three ticks, each throwing either the dart it aims at, by pushHit,
    // or a Bouncer.
    const auto kestroTurn = [&](bool hits) {
        for (int dart = 0; dart < 3; ++dart) {
            if (hits)
                game.pushHit();
            else
                game.random.push(Bouncer);
            game.tick();
        }
    };

    // 170 - 26 leaves 144 for the person.
    game.type("26");
    game.pressEnter();
    kestroTurn(false); // three bouncers: nothing scored, the person needs 144
    game.type("100");
    game.pressEnter();
    QCOMPARE(game.text("lblRestscoreY"), QString("44"));
    // A mistyped 100: taken back while the Kestro Player waits, then 60.
    QTest::keySequence(game.screen.get(), QKeySequence::Undo);
    QCOMPARE(game.text("lblRestscoreY"), QString("144"));
    // After undo the entry holds the undone score, so it is cleared before 60 is typed.
    game.entry()->clear();
    game.type("60");
    game.pressEnter();
    // Three hits make 138, leaving the Kestro Player 170 - 138 = 32, while the person's 144 - 60
    // leaves 84.
    kestroTurn(true); // 138 on target: 32 left for it, 84 for the person
    // 84 is taken out in this turn, so the which-dart answer is queued first.
    game.dialogs.recorded.answerDarts(3);
    game.type("84");
    game.pressEnter(); // the person's leg

    QStringList expected{
        "You require 170.", // the person throws first, from 170
        "Twenty-six.",
        "No score. You require 144.",
        "One hundred.",
        RecordingSpeaker::Stop,
        "Sixty.",
        "One hundred and thirty-eight. You require 84.",
        "Game shot, and the leg, to you!",
    };
    QCOMPARE(calls(speaker.said()), expected);
    QCOMPARE(game.match().results().LegRecords.size(), std::size_t(1));
    // The game shot is called as the leg is won, before its box.
    QCOMPARE(game.boxes().size(), std::size_t(1));
    // The calls at the box equal the whole list, so the game shot was said before the box opened.
    QCOMPARE(saidAtBox, expected);

    // The Kestro Player begins leg 2 and takes it out in its second turn:
    // the person begins leg 3, and is told what that needs with the game shot.
    kestroTurn(true); // 138 again
    game.type("20");
    game.pressEnter();
    game.pushHit(); // D16 at 32
    game.tick();
    QCOMPARE(game.match().results().LegRecords.size(), std::size_t(2));
    expected << "One hundred and thirty-eight. You require 170."
             << "Twenty."
             << "Game shot, and the leg, to the Kestro Player! You require 170.";
    QCOMPARE(calls(speaker.said()), expected);
}

void tst_frmGame::callerIsSilentWithoutASpeaker()
{
    // The caller switched off mid-match: nothing more is said.
    GameScreen game(false, {.legs = 2, .start = 170});
    RecordingSpeaker speaker;
    game.screen->callOn(&speaker);
    game.showActive();
    game.type("26");
    game.pressEnter();
    // Switched off after the person's first turn. The Kestro Player's turn is still played and
    // kept, so there are two turns, but only the first two calls are recorded.
    game.screen->callOn(nullptr);
    for (int dart = 0; dart < 3; ++dart) {
        game.random.push(Bouncer);
        game.tick();
    }
    QCOMPARE(calls(speaker.said()), (QStringList{"You require 170.", "Twenty-six."}));
    QCOMPARE(game.match().turns().size(), std::size_t(2));
}

// --- Layout ----------------------------------------------------------------

void tst_frmGame::window()
{
    // Default options; only the window's own properties and the focus rules are checked.
    GameScreen game(false, {});
    frmGame &screen = *game.screen;
    QCOMPARE(screen.windowTitle(), QString("Kestro Player Game"));
    QCOMPARE(screen.size(), QSize(695, 507));
    // It can be resized, and it scales its layout (tst_ScreenScales).
    QVERIFY(screen.minimumSize() != screen.maximumSize());
    QVERIFY(screen.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(screen.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!screen.windowIcon().isNull());

    // The entry box is the only control that takes the focus.
    const auto widgets = screen.findChildren<QWidget *>();
    // Every other widget has NoFocus, so keys typed on the screen reach only the entry box.
    for (const QWidget *w : widgets) {
        if (w != game.entry())
            QVERIFY2(w->focusPolicy() == Qt::NoFocus, qPrintable(w->objectName()));
    }
}

void tst_frmGame::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    // Rects are at the screen's starting size of 695 by 507. Texts are those at the start of a
    // match with .legs = 2, which reads as "Best of 3": n legs to win gives best of 2n - 1.
    QTest::newRow("lblLegsText") << "lblLegsText" << QRect(32, 8, 65, 25) << "Legs";
    QTest::newRow("lblLegs") << "lblLegs" << QRect(12, 32, 105, 17) << "Best of 3";
    QTest::newRow("lblSets") << "lblSets" << QRect(12, 88, 105, 17) << "Single set";
    QTest::newRow("lblLevel") << "lblLevel" << QRect(2, 144, 125, 17) << "4 - Normal";
    QTest::newRow("lblYouSetsText") << "lblYouSetsText" << QRect(160, 56, 41, 25) << "Sets";
    QTest::newRow("lblYouSets") << "lblYouSets" << QRect(200, 56, 20, 27) << "0";
    QTest::newRow("lblYouLegs") << "lblYouLegs" << QRect(312, 56, 20, 27) << "0";
    QTest::newRow("lblRestscoreY") << "lblRestscoreY" << QRect(160, 104, 81, 37) << "501";
    QTest::newRow("lblCountY") << "lblCountY" << QRect(232, 112, 49, 25) << "(0)";
    QTest::newRow("lblSuggestion") << "lblSuggestion" << QRect(160, 224, 169, 33) << "";
    QTest::newRow("lbl1800") << "lbl1800" << QRect(240, 288, 37, 17) << "180";
    QTest::newRow("lbl1000") << "lbl1000" << QRect(240, 360, 37, 17) << "100+";
    QTest::newRow("lbl140Score0") << "lbl140Score0" << QRect(288, 312, 25, 17) << "0";
    QTest::newRow("lblAverage0") << "lblAverage0" << QRect(216, 392, 117, 17) << "3darts-Average";
    QTest::newRow("lblAVG0") << "lblAVG0" << QRect(240, 416, 69, 17) << "0.00";
    QTest::newRow("lblListYou") << "lblListYou" << QRect(352, 56, 27, 393) << "";
    QTest::newRow("lblListKestro") << "lblListKestro" << QRect(408, 56, 27, 393) << "";
    QTest::newRow("lblKestroSets") << "lblKestroSets" << QRect(496, 56, 20, 27) << "0";
    QTest::newRow("lblKestroLegsText") << "lblKestroLegsText" << QRect(560, 56, 49, 25) << "Legs";
    QTest::newRow("lblKestroLegs") << "lblKestroLegs" << QRect(608, 56, 20, 27) << "0";
    QTest::newRow("lblRestscoreV") << "lblRestscoreV" << QRect(456, 104, 81, 37) << "501";
    QTest::newRow("lblCountV") << "lblCountV" << QRect(528, 112, 49, 25) << "(0)";
    QTest::newRow("lblDartScore1") << "lblDartScore1" << QRect(456, 160, 121, 33) << "";
    QTest::newRow("lblDartScore3") << "lblDartScore3" << QRect(456, 208, 121, 33) << "";
    QTest::newRow("lblDartScore4") << "lblDartScore4" << QRect(456, 248, 81, 33) << "";
    QTest::newRow("lblDartScore7") << "lblDartScore7" << QRect(584, 208, 105, 33) << "";
    QTest::newRow("lbl1801") << "lbl1801" << QRect(576, 288, 37, 17) << "180";
    QTest::newRow("lbl120Score1") << "lbl120Score1" << QRect(624, 336, 25, 17) << "0";
    QTest::newRow("lblAVG1") << "lblAVG1" << QRect(576, 416, 69, 17) << "0.00";
    QTest::newRow("lblComment") << "lblComment" << QRect(120, 455, 569, 42)
                                << "Let's Play Darts !!!";
    QTest::newRow("imgThrow") << "imgThrow" << QRect(168, 8, 100, 25) << "";
    QTest::newRow("imgOK") << "imgOK" << QRect(224, 160, 100, 35) << "";
    QTest::newRow("imgOkAan") << "imgOkAan" << QRect(224, 160, 100, 35) << "";
    QTest::newRow("imgCancel") << "imgCancel" << QRect(8, 461, 100, 35) << "";
    QTest::newRow("imgCancelAan") << "imgCancelAan" << QRect(8, 461, 100, 35) << "";
}

void tst_frmGame::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    GameScreen game(false, {.legs = 2, .start = 501});
    auto *label = game.screen->findChild<QLabel *>(name);
    QVERIFY2(label, qPrintable(name));
    // Compared exactly, so a moved or resized label fails here.
    QCOMPARE(label->geometry(), geometry);
    QCOMPARE(label->text(), text);
}

void tst_frmGame::looks()
{
    GameScreen game(false, {});
    const auto label = [&](const char *name) { return game.screen->findChild<QLabel *>(name); };
    // The red of the scores and the comment, and the grey of the three opaque panels and of the
    // entry box's background.
    const QColor red(192, 0, 0);
    const QColor panel(224, 224, 224);

    QCOMPARE(label("lblRestscoreY")->font().pointSizeF(), 24.0);
    QCOMPARE(label("lblRestscoreY")->palette().color(QPalette::WindowText), red);
    QCOMPARE(label("lblLegsText")->font().pointSizeF(), 13.5);
    QVERIFY(!label("lblLegsText")->font().bold());
    QVERIFY(label("lblYouSetsText")->font().bold());
    QCOMPARE(label("lblYouSetsText")->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(label("lblYouLegs")->palette().color(QPalette::WindowText), red);
    QVERIFY(label("lblYouLegs")->alignment() & Qt::AlignRight);
    QCOMPARE(label("lblAVG1")->font().pointSizeF(), 12.0);
    QVERIFY(label("lblAVG1")->alignment() & Qt::AlignHCenter);
    QCOMPARE(label("lbl100Score1")->palette().color(QPalette::WindowText), red);
    QCOMPARE(label("lblListYou")->font().pointSizeF(), 8.25);

    // Transparent labels over the background, three opaque panels.
    QVERIFY(!label("lblSuggestion")->autoFillBackground());
    // Only these three labels fill their background with the panel grey and draw a box frame.
    for (const char *name : {"lblListYou", "lblListKestro", "lblComment"}) {
        QVERIFY2(label(name)->autoFillBackground(), name);
        QCOMPARE(label(name)->palette().color(QPalette::Window), panel);
        QCOMPARE(label(name)->frameShape(), QFrame::Box);
    }
    QCOMPARE(label("lblComment")->font().pointSizeF(), 24.0);
    QCOMPARE(label("lblComment")->palette().color(QPalette::WindowText), red);

    QLineEdit *entry = game.entry();
    QCOMPARE(entry->geometry(), QRect(160, 160, 57, 33));
    QCOMPARE(entry->font().pointSizeF(), 18.0);
    QCOMPARE(entry->palette().color(QPalette::Base), panel);

    auto *line = game.screen->findChild<QWidget *>("Line1");
    QVERIFY(line);
    QCOMPARE(line->geometry(), QRect(393, 56, 2, 392));

    // The lit pictures are hidden until the mouse passes over a button.
    QVERIFY(label("imgOK")->isVisibleTo(game.screen.get()));
    QVERIFY(!label("imgOkAan")->isVisibleTo(game.screen.get()));
    QVERIFY(!label("imgCancelAan")->isVisibleTo(game.screen.get()));
}

void tst_frmGame::kestroStarts()
{
    // With the Kestro Player starting, the entry box is hidden and read-only, so nothing can be
    // typed during its darts.
    GameScreen game(true, {});
    QVERIFY(!game.entry()->isVisibleTo(game.screen.get()));
    QVERIFY(game.entry()->isReadOnly());
    // 6960 / 15 is exactly 464, the same x the marker takes in submittedTurn when the Kestro
    // Player goes on throw.
    QCOMPARE(game.marker()->x(), 6960 / 15);
    QCOMPARE(game.text("lblComment"), QString("Kestro Players throws dart number 1"));
    QCOMPARE(game.text("lblDartScore5"), QString("go for T20"));
    for (const char *name : {"lblDartScore1", "lblDartScore4", "lblDartScore6"})
        QCOMPARE(game.text(name), QString());
    // An interval of 0 with no draws yet: the first dart is thrown only on a tick, which these
    // tests make happen by hand.
    QVERIFY(game.timer()->isActive());
    QCOMPARE(game.timer()->interval(), 0);
    QCOMPARE(game.random.drawn(), 0);
}

void tst_frmGame::textsFitTheirLabels()
{
    // The longest texts: the comment while the Kestro Player throws, the
    // level "10 - Unbeatable", the format "Best of 9".
    GameScreen game(true, {.legs = 5, .start = 1001, .level = 10});
    QCOMPARE(game.text("lblLevel"), QString("10 - Unbeatable"));
    QCOMPARE(game.text("lblComment"), QString("Kestro Players throws dart number 1"));
    const auto labels = game.screen->findChildren<QLabel *>();
    int shrunk = 0;
    for (const QLabel *label : labels) {
        const QString text = label->text();
        // Empty and multi-line texts are skipped, because the check below measures a single line
        // of text against the label's width.
        if (text.isEmpty() || text.contains(u'\n'))
            continue;
        const QString overflow = overflowOf(label);
        QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
        // A text shown smaller than its size is shown as large as fits,
        // in quarter points.
        const qreal design = label->property("designPointSize").toReal();
        QFont larger = label->font();
        // If the label was shrunk, a quarter point larger must no longer fit its contents width.
        // For example, a label shown at 11.5 points with a design size of 13.5 must overflow at
        // 11.75, or it could have been shown larger.
        if (larger.pointSizeF() < design) {
            ++shrunk;
            larger.setPointSizeF(larger.pointSizeF() + 0.25);
            QVERIFY2(QFontMetrics(larger).horizontalAdvance(text) > label->contentsRect().width(),
                     qPrintable(label->objectName() + " could be shown larger"));
        }
    }
    QVERIFY(shrunk > 0); // the long texts above need it with the fonts at hand
}

void tst_frmGame::personStarts()
{
    GameScreen game(false, {});
    game.showActive();
    QVERIFY(game.entry()->isVisible());
    QVERIFY(!game.entry()->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), game.entry());
    // 168 is the marker's x when the person is on throw, against 464 for the Kestro Player.
    QCOMPARE(game.marker()->x(), 168);
    for (int k = 1; k <= 7; ++k)
        QCOMPARE(game.text(qPrintable(QString("lblDartScore%1").arg(k))), QString());
    QCOMPARE(game.text("lblSuggestion"), QString());
    QVERIFY(!game.timer()->isActive());
}

void tst_frmGame::startAt170ShowsTheAdvice()
{
    GameScreen game(false, {.start = 170});
    // The advice for 170 shows before anything is typed.
    QCOMPARE(game.text("lblSuggestion"), QString("T20 - T20 - BE"));
    QCOMPARE(game.text("lblRestscoreY"), QString("170"));
}

// --- The entry box -----------------------------------------------------------

// Keys: characters are typed as they stand; '<' Backspace, '~' Delete,
// '[' Left, '^' Home.
static void pressKeys(QWidget *widget, const QString &keys)
{
    for (const QChar c : keys) {
        switch (c.unicode()) {
        case '<': QTest::keyClick(widget, Qt::Key_Backspace); break;
        case '~': QTest::keyClick(widget, Qt::Key_Delete); break;
        case '[': QTest::keyClick(widget, Qt::Key_Left); break;
        case '^': QTest::keyClick(widget, Qt::Key_Home); break;
        // Any other character is sent as that key, so the row's digits, letters and signs reach
        // the entry box as typed.
        default: QTest::keyClick(widget, c.toLatin1()); break;
        }
    }
}

void tst_frmGame::typedKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits") << "60"
                            << "60";
    QTest::newRow("three digits") << "180"
                                  << "180";
    // The box keeps at most three digits, so the 4 is dropped.
    QTest::newRow("a fourth digit") << "1804"
                                    << "180";
    // Only digits are kept: letters, signs, spaces and punctuation do nothing.
    QTest::newRow("letters") << "a1b2c"
                             << "12";
    QTest::newRow("signs and spaces") << "-1 +2.,3"
                                      << "123";
    // Backspace at three digits frees one place: 123 becomes 12, then 124.
    QTest::newRow("backspace at three") << "123<4"
                                        << "124";
    QTest::newRow("letter at three") << "123x"
                                     << "123";
    // 12, then Backspace leaves 1, and the letter is dropped.
    QTest::newRow("backspace then letter") << "12<x"
                                           << "1";
    // Left moves the cursor between 1 and 2, so the 3 goes in there: 132.
    QTest::newRow("cursor keys") << "12[3"
                                 << "132";
    // Home and then Delete removes the first digit.
    QTest::newRow("delete") << "123^~"
                            << "23";
}

void tst_frmGame::typedKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    GameScreen game(false, {});
    game.showActive();
    pressKeys(game.entry(), keys);
    QCOMPARE(game.entry()->text(), expected);
    QVERIFY(game.boxes().empty());
}

void tst_frmGame::pastedText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    // Pasted text keeps its digits, as many as fit beside what is there.
    QTest::newRow("digits and a letter") << "" << 0 << "12a3"
                                         << "123";
    QTest::newRow("four digits") << "" << 0 << "4567"
                                 << "456";
    QTest::newRow("no digits") << "" << 0 << "abc"
                               << "";
    QTest::newRow("signs and spaces") << "" << 0 << " -60 "
                                      << "60";
    // "9" leaves room for two digits, so only "12" of "1234" goes in after it.
    QTest::newRow("after a digit") << "9" << 1 << "1234"
                                   << "912";
    // One place left: only the 2 goes in at the cursor, between 1 and 9, giving 129.
    QTest::newRow("between digits") << "19" << 1 << "234"
                                    << "129";
    // One place left: the 7 goes in before 12.
    QTest::newRow("before digits") << "12" << 0 << "78"
                                   << "712";
    QTest::newRow("full box") << "123" << 3 << "4"
                              << "123";
}

void tst_frmGame::pastedText()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    GameScreen game(false, {});
    game.showActive();
    QLineEdit *entry = game.entry();
    entry->setText(before);
    entry->setCursorPosition(cursor);

    QGuiApplication::clipboard()->setText(pasted);
    // If the clipboard did not take the text, the paste below would prove nothing, so this is
    // checked first.
    QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
    QTest::keySequence(entry, QKeySequence::Paste);
    QCOMPARE(entry->text(), expected);

    // Dropped or otherwise inserted text goes through the same rule.
    entry->setText(before);
    entry->setCursorPosition(cursor);
    // insert() does not use the paste key, yet the same digit rule must apply to it.
    entry->insert(pasted);
    QCOMPARE(entry->text(), expected);
}

// --- Turns -------------------------------------------------------------------

void tst_frmGame::submittedTurn_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("Enter") << false;
    QTest::newRow("OK clicked") << true;
}

void tst_frmGame::submittedTurn()
{
    QFETCH(bool, byClick);
    GameScreen game(false, {});
    game.showActive();
    game.type("60");
    if (byClick)
        game.clickImage("imgOK", "imgOkAan");
    else
        game.pressEnter();

    QVERIFY(game.boxes().empty());
    // 501 - 60 = 441 after one turn of three darts, and 60 in three darts is a three-dart average
    // of 60.00.
    QCOMPARE(game.text("lblRestscoreY"), QString("441"));
    QCOMPARE(game.text("lblListYou"), QString("60"));
    QCOMPARE(game.text("lblCountY"), QString("(3)"));
    QCOMPARE(game.text("lblAVG0"), QString("60.00"));
    QCOMPARE(game.text("lblAVG1"), QString("0.00"));
    QCOMPARE(game.entry()->text(), QString());
    // The Kestro Player is on throw.
    QVERIFY(game.timer()->isActive());
    QVERIFY(game.entry()->isHidden());
    QCOMPARE(game.marker()->x(), 464);
    QCOMPARE(game.text("lblComment"), QString("Kestro Players throws dart number 1"));
    QCOMPARE(game.text("lblDartScore5"), QString("go for T20"));
}

void tst_frmGame::kestroTurnIgnoresSubmit_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("Enter") << false;
    QTest::newRow("OK clicked") << true;
}

void tst_frmGame::kestroTurnIgnoresSubmit()
{
    QFETCH(bool, byClick);
    GameScreen game(true, {});
    game.showActive();
    // One Bouncer before the submit, so the Kestro Player is on its second dart when Enter or OK
    // arrives.
    game.random.push(Bouncer);
    game.tick();
    QCOMPARE(game.text("lblDartScore1"), QString("Bouncer"));

    if (byClick)
        game.clickImage("imgOK", "imgOkAan");
    else
        QTest::keyClick(game.screen.get(), Qt::Key_Return);

    QVERIFY(game.boxes().empty());
    QCOMPARE(game.text("lblRestscoreY"), QString("501"));
    QCOMPARE(game.text("lblCountY"), QString("(0)"));
    QCOMPARE(game.text("lblListYou"), QString());
    QCOMPARE(game.text("lblComment"), QString("Kestro Players throws dart number 2"));
    // Still on dart 2: the submit neither threw a dart nor ended the turn.
    QCOMPARE(game.match().KestroDart(), 2);
    QVERIFY(game.timer()->isActive());
}

void tst_frmGame::imageButtonsLightTheirOwnPair()
{
    GameScreen game(false, {});
    game.showActive();
    const auto label = [&](const char *name) { return game.screen->findChild<QLabel *>(name); };

    // Starts over the background, so both buttons show their plain pictures.
    QTest::mouseMove(game.screen.get(), QPoint(40, 300));
    QVERIFY(!label("imgOkAan")->isVisible());
    // (50, 17) is inside the 100 by 35 picture.
    QTest::mouseMove(label("imgOK"), QPoint(50, 17));
    QVERIFY(label("imgOkAan")->isVisible());
    QTest::mouseMove(label("imgCancel"), QPoint(50, 17));
    QVERIFY(label("imgCancelAan")->isVisible());
    QVERIFY2(label("imgOkAan")->isVisible(), "each button changes its own pair only");

    // Moving within a lit picture keeps it lit; the background resets both.
    QTest::mouseMove(label("imgCancelAan"), QPoint(60, 20));
    QVERIFY(label("imgCancelAan")->isVisible());
    QTest::mouseMove(game.screen.get(), QPoint(40, 300));
    QVERIFY(label("imgOK")->isVisible());
    QVERIFY(label("imgCancel")->isVisible());
    QVERIFY(!label("imgOkAan")->isVisible());
    QVERIFY(!label("imgCancelAan")->isVisible());
}

// --- Quitting and the dart timer ---------------------------------------------

void tst_frmGame::quitDuringKestroTurn_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    // Three ways of quitting, each answered No and Yes, give six rows named like "Esc, No".
    for (const char *how : {"Esc", "Cancel", "close box"}) {
        QTest::addRow("%s, No", how) << how << false;
        QTest::addRow("%s, Yes", how) << how << true;
    }
}

void tst_frmGame::quitDuringKestroTurn()
{
    QFETCH(QString, how);
    QFETCH(bool, yes);
    GameScreen game(true, {});
    game.showActive();
    game.random.push(Bouncer);
    game.tick();
    QCOMPARE(game.match().KestroDart(), 2);

    bool timerDuringBox = true;
    QString commentDuringBox;
    // Runs while the quit question is open. The tick inside it must find the timer stopped and
    // throw no dart, so the Bouncer pushed there stays queued.
    game.dialogs.onBox = [&](const MessageBox &) {
        timerDuringBox = game.timer()->isActive();
        commentDuringBox = game.text("lblComment");
        // A tick that arrives while the question is open throws no dart.
        game.random.push(Bouncer);
        game.tick();
    };
    game.dialogs.recorded.answer(yes ? Answer::Yes : Answer::No);
    QSignalSpy quit(game.screen.get(), &frmGame::matchQuit);

    if (how == "Esc")
        QTest::keyClick(game.screen.get(), Qt::Key_Escape);
    else if (how == "Cancel")
        game.clickImage("imgCancel", "imgCancelAan");
    else
        QCOMPARE(game.screen->close(), yes);

    QCOMPARE(game.boxes().size(), 1u);
    const MessageBox expected{"Are you sure you want to quit this game ?", "Quit", Buttons::YesNo,
                              Icon::None, Answer::No};
    QCOMPARE(game.boxes().front(), expected);
    QVERIFY(!timerDuringBox);
    QCOMPARE(commentDuringBox, QString("Kestro Players throws dart number 2"));
    // One draw: the dart thrown before the question. The tick during the box drew nothing.
    QCOMPARE(game.random.drawn(), 1);
    QCOMPARE(game.match().KestroDart(), 2);

    if (yes) {
        QCOMPARE(quit.count(), 1);
        QVERIFY(!game.timer()->isActive());
        QCOMPARE(game.match().phase(), Match::Phase::Quit);
        // Quitting by the close box hides the screen; after Esc or Cancel it stays visible for its
        // owner to close.
        QCOMPARE(game.screen->isVisible(), how != "close box");
        // Nothing moves any more, whatever the owner does next.
        game.tick();
        QTest::keyClick(game.screen.get(), Qt::Key_Escape);
        QCOMPARE(game.random.drawn(), 1);
        QCOMPARE(game.boxes().size(), 1u);
        // After quitting, close() is accepted without a second question and without a second
        // matchQuit.
        QVERIFY(game.screen->close());
        QCOMPARE(quit.count(), 1);
    } else {
        QCOMPARE(quit.count(), 0);
        QVERIFY(game.screen->isVisible());
        QVERIFY(game.timer()->isActive());
        QCOMPARE(game.text("lblComment"), QString("Kestro Players throws dart number 2"));
        // The turn goes on with the dart that was due.
        game.tick();
        QCOMPARE(game.random.drawn(), 2);
        QCOMPARE(game.text("lblDartScore2"), QString("Bouncer"));
        QCOMPARE(game.match().KestroDart(), 3);
    }
}

void tst_frmGame::quitDuringPersonTurnKeepsTheEntry()
{
    GameScreen game(false, {});
    game.showActive();
    game.type("45");
    game.dialogs.recorded.answer(Answer::No);
    QTest::keyClick(game.entry(), Qt::Key_Escape);
    QCOMPARE(game.boxes().size(), 1u);
    // Answering No keeps the typed "45", so Enter then submits it: 501 - 45 = 456.
    QCOMPARE(game.entry()->text(), QString("45"));
    QVERIFY(game.entry()->isVisible());
    QVERIFY(!game.timer()->isActive());
    game.pressEnter();
    QCOMPARE(game.text("lblRestscoreY"), QString("456"));
}

void tst_frmGame::closeBoxAfterTheEndCloses()
{
    // Once the match is over the owner closes the screen without a question.
    GameScreen game(false, {.start = 170});
    game.showActive();
    // 170 in three darts: the which-dart answer and the three OK boxes that follow a match won in
    // one leg are all queued.
    game.dialogs.recorded.answerDarts(3);
    for (int box = 0; box < 3; ++box)
        game.dialogs.recorded.answer(Answer::Ok);
    QSignalSpy won(game.screen.get(), &frmGame::matchWon);
    game.type("170");
    game.pressEnter();
    QCOMPARE(won.count(), 1);
    const std::size_t boxes = game.boxes().size();
    // After the match is won, close() is accepted without asking, so no box is added.
    QVERIFY(game.screen->close());
    QCOMPARE(game.boxes().size(), boxes);
}

void tst_frmGame::boxesInsideATickHoldTheDarts()
{
    // The Kestro Player goes 170 -> 110 -> 50 -> 32, the person scores 0,
    // then D16 wins the leg with the Kestro Player's fourth dart.
    GameScreen game(true, {.start = 170});
    game.showActive();
    for (int dart = 0; dart < 3; ++dart) {
        game.pushHit();
        game.tick();
    }
    QCOMPARE(game.text("lblRestscoreV"), QString("32"));
    QCOMPARE(game.text("lblComment"), QString("Ready, your turn"));
    // 60 + 60 + 18 = 138 for the turn, which falls in the 120+ band, so lbl120Score1 shows 1.
    QCOMPARE(game.text("lblDartScore4"), QString("138"));
    QCOMPARE(game.text("lbl120Score1"), QString("1"));
    QVERIFY(!game.timer()->isActive());

    // Enter with an empty entry asks "No score, correct ?", and Yes counts a turn of 0.
    game.dialogs.recorded.answer(Answer::Yes); // "No score, correct ?"
    game.pressEnter();
    QVERIFY(game.timer()->isActive());

    struct Seen {
        std::string box;
        QString countV;
        bool timerActive;
        int drawn;
    };
    std::vector<Seen> seen;
    game.dialogs.onBox = [&](const MessageBox &box) {
        const int before = game.random.drawn();
        // A tick inside any of the three boxes must neither draw nor throw.
        game.tick(); // must not throw another dart
        seen.push_back({box.text, game.text("lblCountV"), game.timer()->isActive(),
                        game.random.drawn() - before});
    };
    QSignalSpy won(game.screen.get(), &frmGame::matchWon);
    for (int box = 0; box < 3; ++box)
        game.dialogs.recorded.answer(Answer::Ok);
    game.pushHit();
    // The hit is the D16 that wins; the Bouncer stays queued. Any dart thrown during a box would
    // take it, and random.empty() would then be true.
    game.random.push(Bouncer); // left over: a dart thrown during a box would take it
    game.tick();

    QCOMPARE(seen.size(), 3u);
    QCOMPARE(seen[0].box, std::string("CHECK for Kestro Player with 4 darts"));
    QCOMPARE(seen[1].box, std::string("SET for Kestro Player"));
    QCOMPARE(seen[2].box, std::string("Kestro Player did win !!"));
    for (const Seen &s : seen) {
        // The Kestro Player's four darts for the leg are already shown when each box opens.
        QCOMPARE(s.countV, QString("(4)"));
        QVERIFY(!s.timerActive);
        QCOMPARE(s.drawn, 0);
    }
    QCOMPARE(won.count(), 1);
    QVERIFY(!game.timer()->isActive());
    QVERIFY(!game.random.empty());
    QCOMPARE(game.dialogs.recorded.unexpected(), 0);
}

void tst_frmGame::checkoutBoxesHoldTheNextLeg()
{
    // Best of 3 legs: the person checks 170 with three darts; while the
    // "Game" box is open nothing moves, then the Kestro Player starts leg 2.
    GameScreen game(false, {.legs = 2, .start = 170});
    game.showActive();
    int askedRest = 0;
    QString countYAtQuestion;
    // Receives the rest the which-dart question is about, and records the dart count shown at that
    // moment.
    game.dialogs.onDarts = [&](int rest) {
        askedRest = rest;
        countYAtQuestion = game.text("lblCountY");
    };
    QString countYAtBox;
    bool timerAtBox = true;
    game.dialogs.onBox = [&](const MessageBox &) {
        countYAtBox = game.text("lblCountY");
        timerAtBox = game.timer()->isActive();
    };
    game.dialogs.recorded.answerDarts(3);
    game.dialogs.recorded.answer(Answer::Ok);
    game.type("170");
    game.pressEnter();

    QCOMPARE(askedRest, 170);
    QCOMPARE(countYAtQuestion, QString("(3)"));
    QCOMPARE(game.boxes().size(), 1u);
    QCOMPARE(game.boxes().front().text, std::string("CHECK for you with 3 darts"));
    QCOMPARE(countYAtBox, QString("(3)"));
    QVERIFY(!timerAtBox);

    // Leg 1 is the person's. The rest and the dart count reset for leg 2, and the Kestro Player,
    // starting leg 2, is already on throw.
    QCOMPARE(game.text("lblYouLegs"), QString("1"));
    QCOMPARE(game.text("lblRestscoreY"), QString("170"));
    QCOMPARE(game.text("lblCountY"), QString("(0)"));
    // The new leg starts at 170: its advice shows at once.
    QCOMPARE(game.text("lblSuggestion"), QString("T20 - T20 - BE"));
    QVERIFY(game.timer()->isActive());
    QCOMPARE(game.marker()->x(), 464);
    QCOMPARE(game.text("lblComment"), QString("Kestro Players throws dart number 1"));
}

void tst_frmGame::statusLineAfterTheKestroPlayersCheckout()
{
    // Best of 3 legs from 170: the Kestro Player goes 170 -> 110 -> 50 -> 32
    // in the leg it starts, the person scores 0, and D16 wins the leg. The
    // person starts the next leg: the status line and the marker say so,
    // not the Kestro Player's last dart.
    GameScreen game(true, {.legs = 2, .start = 170});
    game.showActive();
    for (int dart = 0; dart < 3; ++dart) {
        game.pushHit();
        game.tick();
    }
    game.dialogs.recorded.answer(Answer::Yes); // "No score, correct ?"
    game.pressEnter();
    game.dialogs.recorded.answer(Answer::Ok); // "CHECK for Kestro Player with 4 darts"
    game.pushHit();
    game.tick();

    QCOMPARE(game.text("lblKestroLegs"), QString("1"));
    QCOMPARE(game.text("lblRestscoreV"), QString("170"));
    QVERIFY(!game.timer()->isActive());
    QCOMPARE(game.text("lblComment"), QString("Ready, your turn"));
    // 168 puts the marker on the person, who starts leg 2.
    QCOMPARE(game.marker()->x(), 168);
    QVERIFY(game.entry()->isVisible());
    QCOMPARE(game.dialogs.recorded.unexpected(), 0);
}

// --- Undo -----------------------------------------------------------------

void tst_frmGame::undoTakesBackTheLastTurn_data()
{
    QTest::addColumn<QString>("how");
    // How many Kestro Player darts are thrown after the person's turn before the undo: 1 or 2
    // falls inside its turn, and 3 is after it.
    QTest::addColumn<int>("kestroDarts"); // thrown after the turn, before the undo

    QTest::newRow("Ctrl+Z during the Kestro Player's darts") << "key" << 1;
    QTest::newRow("Ctrl+Z after its turn") << "key" << 3;
    QTest::newRow("a turn list's menu during its darts") << "list menu" << 2;
    QTest::newRow("the entry box's menu after its turn") << "entry menu" << 3;
}

void tst_frmGame::undoTakesBackTheLastTurn()
{
    QFETCH(QString, how);
    QFETCH(int, kestroDarts);

    GameScreen game(false, {});
    game.showActive();
    const QString restV = game.text("lblRestscoreV");
    game.type("60");
    game.pressEnter();
    for (int dart = 0; dart < kestroDarts; ++dart) {
        game.pushHit();
        game.tick();
    }
    QStringList thrown;
    for (int k = 1; k <= 7; ++k)
        thrown << game.text(QString("lblDartScore%1").arg(k).toLatin1());
    const QString afterTurn = game.text("lblListYou");
    QCOMPARE(afterTurn, QString("60"));

    if (how == "key") {
        // During the Kestro Player's turn the entry is hidden, so the undo keys go to the screen
        // instead.
        QWidget *focus = game.screen->focusWidget();
        QTest::keySequence(focus && focus->isVisible() ? focus : game.screen.get(),
                           QKeySequence::Undo);
    } else if (how == "list menu") {
        auto *list = game.screen->findChild<QLabel *>("lblListKestro");
        // With ActionsContextMenu the list's own actions make up its menu, and its single action
        // is the undo.
        QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(list->actions().size(), 1);
        QVERIFY(list->actions().front()->isEnabled());
        list->actions().front()->trigger();
    } else {
        QVERIFY(game.entry()->isVisible());
        // Emitting the signal runs the screen's handler as a right click would; the menu it opens
        // is then the active popup.
        emit game.entry()->customContextMenuRequested(QPoint(5, 5));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.front()->objectName(), QString("actUndo"));
        QVERIFY(actions.front()->text().startsWith("Undo your last turn\t"));
        // The text's own undo and redo would be a second, other undo.
        for (QAction *action : actions.mid(1)) {
            const QString text = action->text().remove(u'&');
            QVERIFY2(!text.startsWith("Undo") && !text.startsWith("Redo"), qPrintable(text));
        }
        // More than three actions: the line edit's own entries stay in the menu after the undo.
        QVERIFY(actions.size() > 3); // the rest of the menu stays: cut, copy, paste, ...
        actions.front()->trigger();
        menu->close();
    }

    // Back before the turn: nothing thrown, the person on throw, the entry
    // holding the undone score selected, and no dart timer running.
    QCOMPARE(game.text("lblRestscoreY"), QString("501"));
    QCOMPARE(game.text("lblRestscoreV"), restV);
    QCOMPARE(game.text("lblListYou"), QString());
    QCOMPARE(game.text("lblDartScore1"), QString());
    QCOMPARE(game.text("lblComment"), QString("Let's Play Darts !!!"));
    QVERIFY(game.entry()->isVisible());
    QCOMPARE(game.entry()->text(), QString("60"));
    QCOMPARE(game.entry()->selectedText(), QString("60"));
    QCOMPARE(QApplication::focusWidget(), game.entry());
    QVERIFY(!game.timer()->isActive());
    // Disabled because nothing is left to undo.
    QVERIFY(!game.screen->findChild<QAction *>("actUndo")->isEnabled());

    // Enter submits it again, and the same darts follow without new draws.
    game.pressEnter();
    QVERIFY(game.timer()->isActive());
    // Ticks without pushed values: the turn replays the darts it already drew. The random source
    // stays empty, and the seven dart labels match what was shown before.
    for (int dart = 0; dart < kestroDarts; ++dart)
        game.tick();
    QVERIFY(game.random.empty());
    for (int k = 1; k <= 7; ++k)
        QCOMPARE(game.text(QString("lblDartScore%1").arg(k).toLatin1()), thrown[k - 1]);
}

void tst_frmGame::undoWaitsForAnOpenQuestion_data()
{
    QTest::addColumn<bool>("whichDart"); // else the "Game" box

    QTest::newRow("the which-dart dialog") << true;
    QTest::newRow("the leg's box") << false;
}

void tst_frmGame::undoWaitsForAnOpenQuestion()
{
    // While a question is open, Ctrl+Z does nothing: the question's own
    // answer is the way back.
    QFETCH(bool, whichDart);
    GameScreen game(false, {.legs = 2, .start = 170});
    game.showActive();
    game.type("60");
    game.pressEnter();
    game.random.push(Bouncer);
    game.random.push(Bouncer);
    game.random.push(Bouncer);
    for (int dart = 0; dart < 3; ++dart)
        game.tick();

    QString restDuringQuestion;
    auto pressUndo = [&] {
        // Both the method and the key are tried, and neither may take anything back while the
        // question is open.
        game.screen->undoTurn();
        QTest::keySequence(game.screen.get(), QKeySequence::Undo);
        restDuringQuestion = game.text("lblRestscoreY");
    };
    // The hook picks the question: the which-dart question for one row and the leg's box for the
    // other.
    if (whichDart)
        game.dialogs.onDarts = [&](int) { pressUndo(); };
    else
        game.dialogs.onBox = [&](const MessageBox &) { pressUndo(); };
    game.dialogs.recorded.answerDarts(2);
    game.dialogs.recorded.answer(Answer::Ok);
    // 170 - 60 left 110, and the Kestro Player's three Bouncers scored nothing, so 110 is a
    // checkout that asks both questions.
    game.type("110");
    game.pressEnter();

    // During the question the rest still reads 110, so no undo happened.
    QCOMPARE(restDuringQuestion, QString("110"));
    QCOMPARE(game.match().LegsPlayed(), 1);
    QCOMPARE(game.text("lblYouLegs"), QString("1"));
    QVERIFY(game.dialogs.recorded.scriptUsed());

    // Once it is answered, Ctrl+Z takes the checkout back.
    QTest::keySequence(game.screen.get(), QKeySequence::Undo);
    // The checkout is taken back: no legs played, 110 left again, and the entry holds the undone
    // 110.
    QCOMPARE(game.match().LegsPlayed(), 0);
    QCOMPARE(game.text("lblRestscoreY"), QString("110"));
    QCOMPARE(game.entry()->text(), QString("110"));
}

void tst_frmGame::failingTickLeavesTheMatchPlayable()
{
    GameScreen game(true, {});
    game.showActive();
    // No value queued: the random source fails inside the tick.
    game.tick();
    QVERIFY(game.boxes().empty());
    QCOMPARE(game.text("lblComment"), QString("Kestro Players throws dart number 1"));
    QCOMPARE(game.text("lblRestscoreV"), QString("501"));
    QVERIFY(game.timer()->isActive());

    // The next ticks throw as usual and hand the throw over.
    game.pushHit();
    game.tick();
    QCOMPARE(game.text("lblDartScore1"), QString("T20"));
    // The first real dart is a T20: 501 - 60 = 441.
    QCOMPARE(game.text("lblRestscoreV"), QString("441"));
    game.random.push(Bouncer);
    game.tick();
    game.random.push(Bouncer);
    game.tick();
    QCOMPARE(game.text("lblComment"), QString("Ready, your turn"));
    QCOMPARE(game.text("lblListKestro"), QString("60"));
    QVERIFY(!game.timer()->isActive());
    QVERIFY(game.entry()->isVisible());
    QCOMPARE(QApplication::focusWidget(), game.entry());

    game.type("100");
    game.pressEnter();
    QCOMPARE(game.text("lblRestscoreY"), QString("401"));
    // 501 - 100 = 401, counted in the 100+ band.
    QCOMPARE(game.text("lbl100Score0"), QString("1"));
}

// --- Real message boxes --------------------------------------------------------

void tst_frmGame::realBoxEmptyEntry()
{
    GameScreen game(false, {.legs = 1, .start = 501}, true);
    game.showActive();
    ModalScript script;
    // The expected box: its text, title, buttons, icon and the button to press, here No.
    script.expectBox("No score, correct ?", "For sure", QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::NoIcon, QMessageBox::No);
    game.pressEnter();
    QCOMPARE(script.errors(), QStringList());
    QVERIFY(script.done());
    QCOMPARE(game.text("lblCountY"), QString("(0)"));
    QCOMPARE(game.text("lblRestscoreY"), QString("501"));
    // With No, nothing is counted, the timer stays off and the focus is back in the entry.
    QVERIFY(!game.timer()->isActive());
    QCOMPARE(game.screen->focusWidget(), game.entry());

    script.expectBox("No score, correct ?", "For sure", QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::NoIcon, QMessageBox::Yes);
    game.pressEnter();
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(game.text("lblListYou"), QString("0"));
    QCOMPARE(game.text("lblCountY"), QString("(3)"));
    QVERIFY(game.timer()->isActive());
}

void tst_frmGame::realBoxNoValidScore()
{
    GameScreen game(false, {.legs = 1, .start = 501}, true);
    game.showActive();
    ModalScript script;
    script.expectBox("No valid score", "Error", QMessageBox::Ok, QMessageBox::Critical,
                     QMessageBox::Ok);
    // 181 is more than 180, so the score is refused and left in the entry for correction.
    game.type("181");
    game.pressEnter();
    QCOMPARE(script.errors(), QStringList());
    QVERIFY(script.done());
    QCOMPARE(game.entry()->text(), QString("181"));
    QCOMPARE(game.text("lblRestscoreY"), QString("501"));
    QCOMPARE(game.text("lblCountY"), QString("(0)"));
}

void tst_frmGame::realBoxQuitQuestionPausesTheDarts()
{
    GameScreen game(true, {.legs = 1, .start = 501}, true);
    game.showActive();
    bool timerWhileOpen = true;
    // Returns a script step that takes the answer by value and the flag and game by reference. The
    // step records whether the timer ran while the box was open, checks the box and clicks the
    // answer.
    const auto quitBox = [&](QMessageBox::StandardButton answer) {
        return [&timerWhileOpen, &game, answer](QWidget *modal, QStringList &errors) {
            timerWhileOpen = game.timer()->isActive();
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                errors << "not a message box";
                modal->close();
                return;
            }
            if (box->text() != "Are you sure you want to quit this game ?" ||
                box->windowTitle() != "Quit" ||
                box->standardButtons() != (QMessageBox::Yes | QMessageBox::No) ||
                box->icon() != QMessageBox::NoIcon)
                errors << "wrong quit box: " + box->text();
            box->button(answer)->click();
        };
    };
    ModalScript script;
    script.expect(quitBox(QMessageBox::No));
    QSignalSpy quit(game.screen.get(), &frmGame::matchQuit);
    QTest::keyClick(game.screen.get(), Qt::Key_Escape);
    QCOMPARE(script.errors(), QStringList());
    QVERIFY(!timerWhileOpen);
    QVERIFY(game.timer()->isActive());
    QCOMPARE(quit.count(), 0);
    // No draws: nothing was thrown while the box was open, and no tick has run since.
    QCOMPARE(game.random.drawn(), 0);

    timerWhileOpen = true;
    script.expect(quitBox(QMessageBox::Yes));
    QTest::keyClick(game.screen.get(), Qt::Key_Escape);
    QCOMPARE(script.errors(), QStringList());
    QVERIFY(!timerWhileOpen);
    QCOMPARE(quit.count(), 1);
    QVERIFY(!game.timer()->isActive());
}

void tst_frmGame::realBoxEnterGivesTheDefault_data()
{
    QTest::addColumn<QString>("typed"); // before the key
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");   // of the box that opens
    QTest::addColumn<bool>("playingOn"); // after Enter in the box

    // Esc and then Enter, a slip while typing scores, keeps the match.
    QTest::newRow("quit question: No")
        << "" << int(Qt::Key_Escape) << "Are you sure you want to quit this game ?" << true;
    // Enter on an empty entry asks "No score, correct ?" and Enter then takes its default Yes.
    QTest::newRow("no score: Yes") << "" << int(Qt::Key_Return) << "No score, correct ?" << true;
}

void tst_frmGame::realBoxEnterGivesTheDefault()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, playingOn);

    GameScreen game(false, {.legs = 1, .start = 501}, true);
    game.showActive();
    ModalScript script;
    QString defaultButton;
    script.expect([&](QWidget *modal, QStringList &errors) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // A wrong box is closed so the test does not hang waiting on it.
        if (!box || box->text() != text) {
            errors << "not the box: " + text;
            modal->close();
            return;
        }
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    game.type(typed);
    QTest::keyClick(game.entry(), Qt::Key(key));

    QCOMPARE(script.errors(), QStringList());
    QVERIFY(script.done());
    QCOMPARE(game.match().phase() == Match::Phase::Playing, playingOn);
    if (text.startsWith("Are you sure")) {
        // QMessageBox's standard button text, with its mnemonic ampersand.
        QCOMPARE(defaultButton, QString("&No"));
        QVERIFY(!game.timer()->isActive()); // still the person's turn
    } else {
        QCOMPARE(defaultButton, QString("&Yes"));
        QCOMPARE(game.text("lblCountY"), QString("(3)")); // a turn of 0 counted
    }
}

void tst_frmGame::realWhichDartDialog()
{
    // A claimed checkout of 170: the dialog offers three darts only; "Sorry,
    // no check" withdraws the claim and leaves the entry for correction.
    GameScreen game(false, {.legs = 1, .start = 170}, true);
    game.showActive();
    ModalScript script;
    QString focused;
    bool oneOffered = true;
    bool twoOffered = true;
    QString title;
    script.expect([&](QWidget *modal, QStringList &errors) {
        auto *dialog = qobject_cast<frmWichDart *>(modal);
        if (!dialog) {
            errors << QString("expected the which-dart dialog, got ") + modal->windowTitle();
            modal->close();
            return;
        }
        title = dialog->windowTitle();
        focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        oneOffered = dialog->findChild<QPushButton *>("cmdDarts1")->isEnabled();
        twoOffered = dialog->findChild<QPushButton *>("cmdDarts2")->isEnabled();
        // cmdDarts0 withdraws the claim, so nothing is scored and "170" stays in the entry.
        dialog->findChild<QPushButton *>("cmdDarts0")->click();
    });
    game.type("170");
    game.pressEnter();
    QCOMPARE(script.errors(), QStringList());
    QCOMPARE(title, QString("Wich dart"));
    QCOMPARE(focused, QString("cmdDarts3"));
    QVERIFY(!oneOffered);
    QVERIFY(!twoOffered);
    QCOMPARE(game.entry()->text(), QString("170"));
    QCOMPARE(game.text("lblCountY"), QString("(0)"));
    QCOMPARE(game.text("lblYouLegs"), QString("0"));

    // Second time: the same dialog, closed by its close box = three darts,
    // then the three end-of-match boxes.
    QPointer<frmWichDart> first = game.screen->findChild<frmWichDart *>();
    QVERIFY(first);
    script.expect([&](QWidget *modal, QStringList &errors) {
        if (modal != first)
            errors << "a new which-dart dialog";
        modal->close();
    });
    script.expectBox("CHECK for you with 3 darts", "Game", QMessageBox::Ok, QMessageBox::NoIcon,
                     QMessageBox::Ok);
    script.expectBox("SET for you", "Set", QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok);
    script.expectBox("You did win, Congratiulations !!", "Match", QMessageBox::Ok,
                     QMessageBox::NoIcon, QMessageBox::Ok);
    QSignalSpy won(game.screen.get(), &frmGame::matchWon);
    game.pressEnter();
    QCOMPARE(script.errors(), QStringList());
    QVERIFY(script.done());
    QCOMPARE(won.count(), 1);
    QCOMPARE(game.screen->match().results().LegRecords.size(), 1u);
    // Closing the dialog with its close box counted as three darts.
    QCOMPARE(game.screen->match().results().LegRecords.front().darts, 3);
}

QTEST_MAIN(tst_frmGame)
#include "tst_frmGame.moc"
