/*
 * Drives the bull-off screen the way a user would, then checks what it shows and what it signals.
 * Each test gets a freshly shown frmGoForBull built from the fixture's MatchOptions, a
 * ScriptedRandom whose pushed values the screen draws, and a RecordingDialogs that keeps the
 * verdict box instead of showing it. Presses are sent straight to the dartboard label, so the
 * verdict box, the decided signal and the hiding all happen before pressOnPicture returns. cleanup
 * destroys the screen before the next init resets the members it was built from. Two tests build
 * the screen with different Dialogs, one of them with none, to reach a real QMessageBox.
 */
#include "RecordingDialogs.h"
#include "ScriptedRandom.h"
#include "match/MatchOptions.h"
#include "screens/frmGoForBull.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace tembrel;

// The bull-off screen through its real widgets: a press on the dartboard
// picture decides who starts, Esc and the close box leave without a decision.
class tst_frmGoForBull : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void pressDecides_data();
    void pressDecides();
    void onlyTheFirstPressDecides();
    void pressesElsewhereDoNothing();
    void levelIsReadAtThePress();
    void escLeavesWithoutADecision();
    void otherKeysDoNothing();
    void closeBoxLeavesAndClosesTheScreen();
    void realMessageBox();

private:
    void showScreen(Dialogs *dialogs);
    // A press on the picture at a position in its pixels, fractions kept.
    void pressOnPicture(QPointF pixels, Qt::MouseButton button = Qt::LeftButton);
    QLabel *picture() const;

    // The screen reads these options when the press comes, not when it is built, so a test may set
    // Level after showScreen and before pressing.
    MatchOptions m_options{1, 1, 10, 501};
    // Each press draws exactly one value, so a test pushes that value beforehand and can check
    // drawn() to count the draws.
    test::ScriptedRandom m_random;
    test::RecordingDialogs m_dialogs;
    // Declared last, so it is destroyed before the options, random source and dialogs it was built
    // from.
    std::unique_ptr<frmGoForBull> m_screen;
};

void tst_frmGoForBull::init()
{
    // Reset so that a Level changed by the previous test does not carry into this one.
    m_options = {1, 1, 10, 501};
    m_random = test::ScriptedRandom{};
    m_dialogs.clear();
    // Built on the fixture's RecordingDialogs; a test that needs other dialogs calls showScreen
    // again, which replaces this screen.
    showScreen(&m_dialogs);
}

void tst_frmGoForBull::cleanup()
{
    // Destroying the screen here leaves no window open for the next test.
    m_screen.reset();
}

void tst_frmGoForBull::showScreen(Dialogs *dialogs)
{
    // With a null dialogs the screen uses a real QMessageBox, which realMessageBox exercises.
    m_screen = std::make_unique<frmGoForBull>(m_options, m_random, dialogs);
    m_screen->show();
    // Tests press only once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

QLabel *tst_frmGoForBull::picture() const
{
    // Looked up by object name on every call, so it follows a screen that showScreen has rebuilt.
    return m_screen->findChild<QLabel *>("imgDartboard");
}

void tst_frmGoForBull::pressOnPicture(QPointF pixels, Qt::MouseButton button)
{
    QLabel *target = picture();
    // Button and buttons are both the pressed button, as in a real single-button press; the global
    // position follows from where the label sits on screen.
    QMouseEvent press(QEvent::MouseButtonPress, pixels, target->mapToGlobal(pixels), button, button,
                      Qt::NoModifier);
    // sendEvent delivers synchronously to the label, so everything the press triggers has finished
    // when this returns.
    QApplication::sendEvent(target, &press);
}

void tst_frmGoForBull::window()
{
    QCOMPARE(m_screen->windowTitle(), QString("Go for the Bull"));
    // 464 by 422 is only the starting size, since the minimum and maximum sizes differ.
    QCOMPARE(m_screen->size(), QSize(464, 422));
    // It can be resized, and it scales its layout (tst_ScreenScales).
    QVERIFY(m_screen->minimumSize() != m_screen->maximumSize());
    QVERIFY(m_screen->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(m_screen->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(m_screen->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!m_screen->windowIcon().isNull());

    auto *header1 = m_screen->findChild<QLabel *>("lblHeader1");
    auto *header2 = m_screen->findChild<QLabel *>("lblHeader2");
    QVERIFY(header1 && header2);
    QCOMPARE(header1->text(), QString("Go for the Bull"));
    QCOMPARE(header2->text(), QString("Click on the spot where you hit the dartboard"));
    // The headers overlap: the second starts at y 32, inside the first's span from 8 to 41.
    QCOMPARE(header1->geometry(), QRect(12, 8, 449, 33));
    QCOMPARE(header2->geometry(), QRect(12, 32, 449, 33));
    QVERIFY(header1->alignment() & Qt::AlignHCenter);
    // Bold 13.5 pt, narrowed only as far as the whole text needs to fit.
    for (QLabel *header : {header1, header2}) {
        QVERIFY(header->font().bold());
        QVERIFY(header->font().pointSizeF() <= 13.5 && header->font().pointSizeF() >= 10);
        // Each header's text must still fit its label's width at the chosen point size.
        QVERIFY(header->sizeHint().width() <= header->width());
    }
    QCOMPARE(header1->font(), header2->font());

    QCOMPARE(picture()->geometry(), QRect(64, 64, 354, 354));
    QVERIFY(!picture()->pixmap().isNull());

    // The dart cursor covers the whole screen; its hotspot is its centre.
    QCOMPARE(m_screen->cursor().shape(), Qt::BitmapCursor);
    // The hotspot, not the cursor's corner, marks the point a press lands on.
    QCOMPARE(m_screen->cursor().hotSpot(), QPoint(16, 16));
    QCOMPARE(picture()->cursor().shape(), Qt::BitmapCursor);
}

void tst_frmGoForBull::pressDecides_data()
{
    // Positions are in picture pixels; rows written in twips divide by 15, which gives fractional
    // pixels that pressOnPicture passes on unrounded.
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("level");
    QTest::addColumn<float>("r");
    QTest::addColumn<QStringList>("lines");
    // kestroStart is both the expected argument of decided and the value kestroStart() must return
    // after the press.
    QTest::addColumn<bool>("kestroStart");

    // The centre is 243 twips from the reference point; level 10 at r = 0
    // is 160 twips away.
    QTest::newRow("centre, Kestro nearer")
        << QPointF(177, 177) << int(Qt::LeftButton) << 10 << 0.0f
        << QStringList{"Your distance : 243",          ">>>>>", "",
                       "Kestro Player distance : 160", ">>>",   "",
                       "  KESTRO PLAYER STARTS"}
        << true;
    // At level 1, r = 0.5 halves Kestro's distance from the 1600 that levelIsReadAtThePress sees
    // at r = 0 down to 800, and the right button decides just as the left one does.
    QTest::newRow("centre, right button, level 1")
        << QPointF(177, 177) << int(Qt::RightButton) << 1 << 0.5f
        << QStringList{"Your distance : 243", ">>>>>", "",         "Kestro Player distance : 800",
                       ">>>>>>>>>>>>>>>>",    "",      "YOU START"}
        << false;
    // (2810, 2843) twips: the dart's tip on the bull's eye.
    QTest::newRow("reference point")
        << QPointF(2810 / 15.0, 2843 / 15.0) << int(Qt::LeftButton) << 10 << 0.0f
        << QStringList{"Your distance : 0", "", "", "Kestro Player distance : 160", ">>>", "",
                       "YOU START"}
        << false;
    // 90 and 120 twips off the reference point is 150; 80 / 0.531 = 150.7.
    QTest::newRow("tie at 150") << QPointF(2900 / 15.0, 2963 / 15.0) << int(Qt::LeftButton) << 10
                                << 0.031f << QStringList{"Your distance : 149",
                                                         ">>>",
                                                         "",
                                                         "Kestro Player distance : 150",
                                                         ">>>",
                                                         "",
                                                         "YOU START"}
                                << false;
}

void tst_frmGoForBull::pressDecides()
{
    QFETCH(QPointF, at);
    QFETCH(int, button);
    QFETCH(int, level);
    QFETCH(float, r);
    QFETCH(QStringList, lines);
    QFETCH(bool, kestroStart);

    // This change still counts, because the screen reads the level at the press.
    m_options.Level = static_cast<std::int16_t>(level);
    m_random.push(r);
    QSignalSpy decided(m_screen.get(), &frmGoForBull::decided);
    QSignalSpy cancelled(m_screen.get(), &frmGoForBull::cancelled);
    pressOnPicture(at, Qt::MouseButton(button));

    // RecordingDialogs stores the box instead of showing it, so the test can read it once the
    // press has returned.
    QCOMPARE(m_dialogs.boxes().size(), std::size_t(1));
    const MessageBox &box = m_dialogs.boxes().front();
    // The lines are joined by CR LF; splitting them here makes a mismatch show which line differs.
    QCOMPARE(QString::fromStdString(box.text).split("\r\n"), lines);
    QCOMPARE(box.title, std::string("Bulls score"));
    QCOMPARE(box.icon, Icon::Information);
    QCOMPARE(box.buttons, Buttons::Ok);

    QCOMPARE(decided.count(), 1);
    QCOMPARE(decided.first().first().toBool(), kestroStart);
    QCOMPARE(m_screen->kestroStart(), kestroStart);
    QCOMPARE(cancelled.count(), 0);
    // After the verdict the screen is hidden, not destroyed, so it can be shown again for the next
    // match.
    QVERIFY(!m_screen->isVisible());
    QCOMPARE(m_random.drawn(), 1);
}

void tst_frmGoForBull::onlyTheFirstPressDecides()
{
    // A second press arriving while the verdict is on show changes nothing.
    struct PressAgain final : Dialogs {
        std::function<void()> press;
        int shown = 0;
        Answer show(const MessageBox &) override
        {
            ++shown;
            // Sends a second press while show is still running, which is when a real modal box
            // would be open.
            press();
            return Answer::Ok;
        }
        int askNumberOfDarts(int) override { return 3; }
    } pressAgain;
    // Replaces the fixture's screen with one that reports through pressAgain.
    showScreen(&pressAgain);
    pressAgain.press = [this] { pressOnPicture(QPointF(10, 10)); };
    m_random.push(0.0f);
    QSignalSpy decided(m_screen.get(), &frmGoForBull::decided);
    pressOnPicture(QPointF(177, 177));
    // A count of one box and one drawn value shows that the nested press neither opened a second
    // box nor drew a value.
    QCOMPARE(pressAgain.shown, 1);
    QCOMPARE(decided.count(), 1);
    QCOMPARE(m_random.drawn(), 1);

    // Shown again for the next match, it takes a new press.
    pressAgain.press = [] {};
    // The nested press is now a no-op, so the second round counts only its own press.
    m_random.push(0.0f);
    // Showing the screen again re-arms the press that the first verdict used up.
    m_screen->show();
    pressOnPicture(QPointF(177, 177));
    QCOMPARE(pressAgain.shown, 2);
    QCOMPARE(decided.count(), 2);
}

void tst_frmGoForBull::pressesElsewhereDoNothing()
{
    QSignalSpy decided(m_screen.get(), &frmGoForBull::decided);
    // The point (20, 300) lies left of the picture, which starts at x 64.
    QTest::mouseClick(m_screen.get(), Qt::LeftButton, {}, QPoint(20, 300));
    QTest::mouseClick(m_screen->findChild<QLabel *>("lblHeader2"), Qt::LeftButton);
    QCOMPARE(decided.count(), 0);
    QVERIFY(m_dialogs.boxes().empty());
    QVERIFY(m_screen->isVisible());
    // No value drawn shows that the press never reached the decision step.
    QCOMPARE(m_random.drawn(), 0);
}

void tst_frmGoForBull::levelIsReadAtThePress()
{
    // The options may change while the screen is hidden between two OKs.
    m_options.Level = 1;
    m_random.push(0.0f);
    pressOnPicture(QPointF(177, 177));
    // At level 1 with r = 0 Kestro's distance is 1600, ten times the 160 seen at level 10, so this
    // text proves the new level was used.
    QVERIFY(QString::fromStdString(m_dialogs.boxes().back().text)
                .contains("Kestro Player distance : 1600\r\n"));
}

void tst_frmGoForBull::escLeavesWithoutADecision()
{
    QSignalSpy decided(m_screen.get(), &frmGoForBull::decided);
    QSignalSpy cancelled(m_screen.get(), &frmGoForBull::cancelled);
    QSignalSpy closed(m_screen.get(), &frmGoForBull::closed);
    QTest::keyClick(m_screen.get(), Qt::Key_Escape);
    QCOMPARE(cancelled.count(), 1);
    // Esc only cancels; closed is reserved for the close box.
    QCOMPARE(closed.count(), 0);
    QCOMPARE(decided.count(), 0);
    QVERIFY(!m_screen->isVisible());
    QVERIFY(m_dialogs.boxes().empty());
    // kestroStart() reads false when nothing has been decided.
    QCOMPARE(m_screen->kestroStart(), false);

    // Shown again, it still waits for its press.
    m_screen->show();
    m_random.push(0.0f);
    // The cancel did not use up the press, so this press decides.
    pressOnPicture(QPointF(177, 177));
    QCOMPARE(decided.count(), 1);
}

void tst_frmGoForBull::otherKeysDoNothing()
{
    QSignalSpy decided(m_screen.get(), &frmGoForBull::decided);
    QSignalSpy cancelled(m_screen.get(), &frmGoForBull::cancelled);
    // None of these keys, Return and Enter included, has any effect on this screen.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A, Qt::Key_F1})
        QTest::keyClick(m_screen.get(), key);
    QCOMPARE(decided.count() + cancelled.count(), 0);
    QVERIFY(m_screen->isVisible());
}

void tst_frmGoForBull::closeBoxLeavesAndClosesTheScreen()
{
    QSignalSpy decided(m_screen.get(), &frmGoForBull::decided);
    std::vector<QString> order;
    // Lambdas record the order in which the two signals arrive.
    connect(m_screen.get(), &frmGoForBull::cancelled, this, [&] {
        order.push_back("cancelled");
        // The screen is already hidden by the time cancelled reaches its listeners.
        QVERIFY(!m_screen->isVisible());
    });
    connect(m_screen.get(), &frmGoForBull::closed, this, [&] { order.push_back("closed"); });
    // close() returns true only if the close event was accepted.
    QVERIFY(m_screen->close());
    QCOMPARE(order, (std::vector<QString>{"cancelled", "closed"}));
    QCOMPARE(decided.count(), 0);
    QVERIFY(!m_screen->isVisible());
}

void tst_frmGoForBull::realMessageBox()
{
    // Once through a real QMessageBox, answered the way a person would.
    showScreen(nullptr);
    m_random.push(0.0f);
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QAbstractButton *> buttons;
        QString okText;
    };
    std::optional<Seen> seen;
    QTimer answerer;
    // An interval of 0 fires on every pass of the modal box's event loop, so the answer comes as
    // soon as the box is active.
    answerer.setInterval(0);
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Ticks that fire before the box is up find no modal widget and simply wait for the next
        // tick.
        if (!box)
            return;
        // Stopped before answering, so the timer cannot act on some later modal widget.
        answerer.stop();
        seen = Seen{box->windowTitle(), box->text(), box->icon(), box->buttons(),
                    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->text() : ""};
        // Return presses the box's only button, which ends its loop and lets the pending press
        // finish.
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Started before the press, because the press does not return until the box has been answered.
    answerer.start();
    QSignalSpy decided(m_screen.get(), &frmGoForBull::decided);
    pressOnPicture(QPointF(177, 177));

    // An empty value means the box never appeared or the timer never found it.
    QVERIFY(seen.has_value());
    QCOMPARE(seen->title, QString("Bulls score"));
    QCOMPARE(seen->icon, QMessageBox::Information);
    QCOMPARE(seen->buttons.size(), 1);
    QVERIFY(!seen->okText.isEmpty());
    // The same text as the first pressDecides row, written here as one CR LF-joined string.
    QCOMPARE(seen->text, QString("Your distance : 243\r\n>>>>>\r\n\r\n"
                                 "Kestro Player distance : 160\r\n>>>\r\n\r\n"
                                 "  KESTRO PLAYER STARTS"));
    QCOMPARE(decided.count(), 1);
    QVERIFY(!m_screen->isVisible());
}

QTEST_MAIN(tst_frmGoForBull)
#include "tst_frmGoForBull.moc"
