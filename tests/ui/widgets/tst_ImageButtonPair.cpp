/*
 * Tests ImageButtonPair, two labels stacked at one spot on a parent widget. Moving over the plain
 * picture lights the pair and emits hovered; a left press and release on the lit picture emits
 * clicked; reset brings back the plain one. init builds a fresh Screen with an OK pair at (20, 30)
 * for each test, and cleanup deletes it, so each test starts unlit with zero counters. Events go
 * straight to the labels through sendEvent, and the Screen counts the moves and presses that reach
 * its background, which shows whether the pair kept them.
 */
#include "widgets/ImageButtonPair.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

namespace {

// A screen that, like the real ones, watches the mouse over its background
// and counts what reaches it there.
class Screen : public QWidget {
public:
    // Mouse tracking lets moves arrive with no button held, so the test can tell whether moves
    // over the pair pass through to the background.
    Screen()
    {
        resize(300, 200);
        setMouseTracking(true);
    }
    // Both counters stay at zero unless a move or press reaches the screen itself rather than a
    // label.
    int moves = 0;
    int presses = 0;

protected:
    void mouseMoveEvent(QMouseEvent *) override { ++moves; }
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// The event is delivered synchronously, with its global position computed from the target, so no
// real cursor or window-system round trip is involved. button is the button that changed; buttons
// are the ones held after the event.
void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// The default (50, 17) lies inside the 100 by 35 picture, near its middle.
void moveOver(QWidget *target, QPoint at = QPoint(50, 17), Qt::MouseButtons held = Qt::NoButton)
{
    sendMouse(target, QEvent::MouseMove, at, Qt::NoButton, held);
}

} // namespace

Q_DECLARE_METATYPE(tembrel::Artwork::ButtonKind)

class tst_ImageButtonPair : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pictures_data();
    void pictures();
    void moveOverPlainLights();
    void movesOverThePairStayOffTheScreen_data();
    void movesOverThePairStayOffTheScreen();
    void clicks_data();
    void clicks();
    void clickOnPlainDoesNothing();
    void resetRestoresPlain();
    void hiddenPairStaysHidden();

private:
    Screen *m_screen = nullptr;
    ImageButtonPair *m_ok = nullptr;
};

void tst_ImageButtonPair::init()
{
    m_screen = new Screen;
    m_ok =
        new ImageButtonPair(Artwork::ButtonKind::Ok, m_screen, QPoint(20, 30), "imgOK", "imgOkAan");
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen));
}

void tst_ImageButtonPair::cleanup()
{
    delete m_screen; // takes the pair with it
    m_screen = nullptr;
    m_ok = nullptr;
}

void tst_ImageButtonPair::pictures_data()
{
    QTest::addColumn<Artwork::ButtonKind>("kind");
    QTest::addColumn<QString>("plainName");
    QTest::addColumn<QString>("litName");
    QTest::addColumn<QString>("accessibleName");
    QTest::newRow("OK") << Artwork::ButtonKind::Ok << "imgOK"
                        << "imgOkAan"
                        << "OK";
    QTest::newRow("Cancel") << Artwork::ButtonKind::Cancel << "imgCancel"
                            << "imgCancelAan"
                            << "Cancel";
}

void tst_ImageButtonPair::pictures()
{
    QFETCH(Artwork::ButtonKind, kind);
    QFETCH(QString, plainName);
    QFETCH(QString, litName);
    QFETCH(QString, accessibleName);

    QWidget screen;
    // The labels are looked up by the object names passed in, which shows the pair names its
    // pictures after them.
    ImageButtonPair pair(kind, &screen, QPoint(8, 460), plainName, litName);
    auto *plain = screen.findChild<QLabel *>(plainName);
    auto *lit = screen.findChild<QLabel *>(litName);
    QVERIFY(plain);
    QVERIFY(lit);
    QCOMPARE(pair.plain(), plain);
    QCOMPARE(pair.lit(), lit);

    // Exactly on top of each other, plain showing at first.
    QCOMPARE(plain->geometry(), QRect(8, 460, 100, 35));
    QCOMPARE(lit->geometry(), QRect(8, 460, 100, 35));
    QVERIFY(!plain->isHidden());
    QVERIFY(lit->isHidden());
    QVERIFY(!pair.isLit());

    // Equal cache keys show the label holds the very pixmap Artwork::button returns for that kind.
    QCOMPARE(plain->pixmap().cacheKey(), Artwork::button(kind, false).cacheKey());
    QCOMPARE(plain->accessibleName(), accessibleName);
    QCOMPARE(lit->accessibleName(), accessibleName);

    // The lit picture is there from the moment the pair is lit.
    pair.light();
    QCOMPARE(lit->pixmap().cacheKey(), Artwork::button(kind, true).cacheKey());
    // Lighting again after a reset must still show the lit pixmap.
    pair.reset();
    pair.light();
    QCOMPARE(lit->pixmap().cacheKey(), Artwork::button(kind, true).cacheKey());
}

void tst_ImageButtonPair::moveOverPlainLights()
{
    QSignalSpy hovered(m_ok, &ImageButtonPair::hovered);
    QSignalSpy clicked(m_ok, &ImageButtonPair::clicked);

    moveOver(m_ok->plain());

    QVERIFY(m_ok->isLit());
    QVERIFY(m_ok->plain()->isHidden());
    QVERIFY(m_ok->lit()->isVisible());
    QCOMPARE(hovered.count(), 1);
    QCOMPARE(clicked.count(), 0);
}

void tst_ImageButtonPair::movesOverThePairStayOffTheScreen_data()
{
    // overLit starts the first move on the lit picture after light(). held covers dragging with
    // the left button down.
    QTest::addColumn<bool>("overLit");
    QTest::addColumn<Qt::MouseButtons>("held");
    QTest::newRow("plain") << false << Qt::MouseButtons(Qt::NoButton);
    QTest::newRow("lit") << true << Qt::MouseButtons(Qt::NoButton);
    QTest::newRow("lit, button held") << true << Qt::MouseButtons(Qt::LeftButton);
}

void tst_ImageButtonPair::movesOverThePairStayOffTheScreen()
{
    QFETCH(bool, overLit);
    QFETCH(Qt::MouseButtons, held);

    // The fixture itself sees moves over its background.
    moveOver(m_screen, QPoint(250, 150));
    QCOMPARE(m_screen->moves, 1);

    if (overLit)
        m_ok->light();
    moveOver(overLit ? m_ok->lit() : m_ok->plain(), QPoint(50, 17), held);
    // The second move is always on the lit picture, at another point, and it must also stay off
    // the screen.
    moveOver(m_ok->lit(), QPoint(60, 20), held);

    // Had the screen seen these, it would have set the pair back to plain.
    QCOMPARE(m_screen->moves, 1);
    QVERIFY(m_ok->isLit());
}

void tst_ImageButtonPair::clicks_data()
{
    // (99, 34) is the last pixel inside the 100 by 35 picture, so releasing there still clicks.
    // Releasing at (150, 17) is outside the picture, and the right button never clicks.
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("expected");
    QTest::newRow("left click") << Qt::LeftButton << QPoint(50, 17) << 1;
    QTest::newRow("released at the edge") << Qt::LeftButton << QPoint(99, 34) << 1;
    QTest::newRow("released outside") << Qt::LeftButton << QPoint(150, 17) << 0;
    QTest::newRow("right click") << Qt::RightButton << QPoint(50, 17) << 0;
}

void tst_ImageButtonPair::clicks()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, expected);

    QSignalSpy clicked(m_ok, &ImageButtonPair::clicked);
    // Moving over the plain picture lights the pair, so the press and release go to the lit label.
    moveOver(m_ok->plain());
    QTest::mousePress(m_ok->lit(), button, {}, QPoint(50, 17));
    QTest::mouseRelease(m_ok->lit(), button, {}, releaseAt);

    QCOMPARE(clicked.count(), expected);
    // The press is kept by the label and never reaches the screen's mousePressEvent.
    QCOMPARE(m_screen->presses, 0);
}

void tst_ImageButtonPair::clickOnPlainDoesNothing()
{
    QSignalSpy clicked(m_ok, &ImageButtonPair::clicked);
    QTest::mouseClick(m_ok->plain(), Qt::LeftButton, {}, QPoint(50, 17));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!m_ok->isLit());

    // A double click on the lit picture is one click, not two.
    moveOver(m_ok->plain());
    const QPoint at(50, 17);
    // This is the order Qt sends for a double click: press, release, double click, release. Only
    // the first press and release make a click.
    sendMouse(m_ok->lit(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(m_ok->lit(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    sendMouse(m_ok->lit(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(m_ok->lit(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(clicked.count(), 1);
}

void tst_ImageButtonPair::resetRestoresPlain()
{
    QSignalSpy hovered(m_ok, &ImageButtonPair::hovered);
    QSignalSpy clicked(m_ok, &ImageButtonPair::clicked);
    moveOver(m_ok->plain());
    QVERIFY(m_ok->isLit());

    m_ok->reset();
    QVERIFY(!m_ok->isLit());
    QVERIFY(m_ok->plain()->isVisible());
    QVERIFY(m_ok->lit()->isHidden());

    // A press left over from before the reset is not half a click.
    m_ok->light();
    sendMouse(m_ok->lit(), QEvent::MouseButtonPress, QPoint(50, 17), Qt::LeftButton,
              Qt::LeftButton);
    // The reset between the press and the release drops the press, so the release on the relit
    // picture finds no press to finish.
    m_ok->reset();
    m_ok->light();
    sendMouse(m_ok->lit(), QEvent::MouseButtonRelease, QPoint(50, 17), Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(clicked.count(), 0);

    // And the pair lights again on the next pass of the mouse.
    m_ok->reset();
    moveOver(m_ok->plain());
    QVERIFY(m_ok->isLit());
    // hovered counts two lightings: one from the first move over the plain picture and one from
    // the move after the last reset.
    QCOMPARE(hovered.count(), 2);
}

void tst_ImageButtonPair::hiddenPairStaysHidden()
{
    // Hidden while lit: neither picture stays, and neither the mouse over
    // the background (reset) nor a light brings one back.
    moveOver(m_ok->plain());
    QVERIFY(m_ok->isLit());
    m_ok->setVisible(false);
    // Each of reset and light is called through a member pointer, and both labels must still be
    // hidden after each call.
    for (void (ImageButtonPair::*step)() : {&ImageButtonPair::reset, &ImageButtonPair::light}) {
        (m_ok->*step)();
        QVERIFY(m_ok->plain()->isHidden());
        QVERIFY(m_ok->lit()->isHidden());
    }

    // Shown again, it is plain and lights as before.
    m_ok->setVisible(true);
    QVERIFY(m_ok->plain()->isVisible());
    QVERIFY(!m_ok->isLit());
    moveOver(m_ok->plain());
    QVERIFY(m_ok->isLit());
}

QTEST_MAIN(tst_ImageButtonPair)
#include "tst_ImageButtonPair.moc"
