#include "widgets/ImageButtonPair.h"
#include "widgets/ScreenSkeleton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace tembrel;

// The skeleton every screen is built on, on bare widgets: the background it
// paints, the keys it hands to the screen first, the mouse over bare
// background and the close box.
class tst_ScreenSkeleton : public QObject {
    Q_OBJECT

private slots:
    void paintsTheBackground_data();
    void paintsTheBackground();
    void keys_data();
    void keys();
    void everyKeyOfTheWindowWhileVisible();
    void mouseOverBareBackground();
    void closeBox_data();
    void closeBox();
};

namespace {

const QColor PictureColour(10, 200, 30);

QPixmap solidPicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(PictureColour);
    return picture;
}

QColor pixelAt(QWidget &window, QPoint at)
{
    return window.grab().toImage().pixelColor(at);
}

} // namespace

void tst_ScreenSkeleton::paintsTheBackground_data()
{
    // inClient: the picture belongs to a client area at (10, 10), as on the
    // options screen, not to the window.
    QTest::addColumn<bool>("inClient");
    QTest::newRow("on the window") << false;
    QTest::newRow("on a client area") << true;
}

void tst_ScreenSkeleton::paintsTheBackground()
{
    QFETCH(bool, inClient);
    QWidget window;
    window.setFixedSize(100, 80);
    auto *client = new QWidget(&window);
    client->setGeometry(10, 10, 80, 60);
    auto *skeleton = new ScreenSkeleton(&window);
    int taken = 0;
    skeleton->setBackground(
        [&taken](qreal) {
            ++taken;
            return solidPicture(QSize(40, 30));
        },
        inClient ? client : nullptr);
    QCOMPARE(taken, 0); // not before the first paint

    const QPoint origin = inClient ? QPoint(10, 10) : QPoint(0, 0);
    // From the area's top-left corner, as large as the picture.
    QCOMPARE(pixelAt(window, origin + QPoint(1, 1)), PictureColour);
    QCOMPARE(pixelAt(window, origin + QPoint(39, 29)), PictureColour);
    QVERIFY(pixelAt(window, origin + QPoint(45, 35)) != PictureColour);
    if (inClient)
        QVERIFY(pixelAt(window, QPoint(5, 5)) != PictureColour);
    // Taken once, however often the screen is painted.
    QCOMPARE(taken, 1);
}

void tst_ScreenSkeleton::keys_data()
{
    // target: where the key is sent: the window, a control the skeleton sees
    // first, or one it does not. The screen's handler takes 'a' only.
    QTest::addColumn<QString>("target");
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("handlerSaw"); // the receiver's name, or empty
    QTest::addColumn<QString>("typed");      // what the target's box holds after
    QTest::newRow("the window's key, taken") << "window" << 'a' << "window" << QString();
    QTest::newRow("a seen control's key, taken first") << "seen" << 'a' << "seen" << QString();
    QTest::newRow("a seen control's key, passed on") << "seen" << 'b' << "seen"
                                                     << "b";
    QTest::newRow("an unseen control keeps its keys") << "unseen" << 'a' << QString() << "a";
}

void tst_ScreenSkeleton::keys()
{
    QFETCH(QString, target);
    QFETCH(char, key);
    QFETCH(QString, handlerSaw);
    QFETCH(QString, typed);

    QWidget window;
    window.setObjectName("window");
    auto *seen = new QLineEdit(&window);
    seen->setObjectName("seen");
    auto *unseen = new QLineEdit(&window);
    unseen->setObjectName("unseen");
    auto *skeleton = new ScreenSkeleton(&window);
    QStringList receivers;
    skeleton->onKey([&receivers](QKeyEvent *event, QObject *receiver) {
        receivers << receiver->objectName();
        return event->key() == Qt::Key_A;
    });
    skeleton->seeKeysBefore(seen);

    QWidget *to = target == "window" ? &window : window.findChild<QWidget *>(target);
    QTest::keyClick(to, key);

    QCOMPARE(receivers, handlerSaw.isEmpty() ? QStringList() : QStringList{handlerSaw});
    if (auto *box = qobject_cast<QLineEdit *>(to))
        QCOMPARE(box->text(), typed);
}

void tst_ScreenSkeleton::everyKeyOfTheWindowWhileVisible()
{
    QWidget window;
    auto *box = new QLineEdit(&window);
    auto *skeleton = new ScreenSkeleton(&window);
    int seen = 0;
    skeleton->onKey([&seen](QKeyEvent *event, QObject *) {
        ++seen;
        return event->key() == Qt::Key_Return;
    });
    skeleton->seeEveryKey();
    QWidget otherWindow;
    auto *otherBox = new QLineEdit(&otherWindow);

    // Hidden: the keys are the control's own.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(seen, 0);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy returns(box, &QLineEdit::returnPressed);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(seen, 1);
    QCOMPARE(returns.count(), 0); // taken before the box saw it
    QTest::keyClick(box, 'x');
    QCOMPARE(box->text(), QString("x")); // not taken: the box has it
    QCOMPARE(seen, 2);
    // A key sent to the window itself is handed over once, though the
    // window's own filter sees it as well as the application's.
    QTest::keyClick(&window, 'y');
    QCOMPARE(seen, 3);
    // Another window's keys are not this screen's.
    QTest::keyClick(otherBox, Qt::Key_Return);
    QCOMPARE(seen, 3);
}

void tst_ScreenSkeleton::mouseOverBareBackground()
{
    QWidget window;
    window.setFixedSize(300, 120);
    auto *skeleton = new ScreenSkeleton(&window);
    skeleton->setBackground([](qreal) { return solidPicture(QSize(300, 120)); });
    auto *pair =
        new ImageButtonPair(Artwork::ButtonKind::Ok, &window, QPoint(0, 0), "imgOK", "imgOkAan");
    skeleton->resetOverBackground(pair);
    int hovered = 0;
    skeleton->onBackgroundHovered([&hovered] { ++hovered; });
    // A label does not take mouse moves: they reach the window over it.
    auto *label = new QLabel("caption", &window);
    label->setGeometry(150, 0, 100, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    pair->light();
    QTest::mouseMove(label, QPoint(10, 10));
    QVERIFY(pair->isLit()); // a caption is no background
    QCOMPARE(hovered, 0);

    QTest::mouseMove(&window, QPoint(200, 100));
    QVERIFY(!pair->isLit());
    QCOMPARE(hovered, 1);
}

void tst_ScreenSkeleton::closeBox_data()
{
    QTest::addColumn<bool>("handled");
    QTest::addColumn<bool>("mayClose");
    QTest::newRow("no handler: the window closes") << false << false;
    QTest::newRow("the screen lets it close") << true << true;
    QTest::newRow("the screen keeps it open") << true << false;
}

void tst_ScreenSkeleton::closeBox()
{
    QFETCH(bool, handled);
    QFETCH(bool, mayClose);
    QWidget window;
    auto *skeleton = new ScreenSkeleton(&window);
    int asked = 0;
    if (handled)
        skeleton->onCloseBox([&] {
            ++asked;
            return mayClose;
        });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const bool closes = !handled || mayClose;
    QCOMPARE(window.close(), closes);
    QCOMPARE(window.isVisible(), !closes);
    QCOMPARE(asked, handled ? 1 : 0);
}

QTEST_MAIN(tst_ScreenSkeleton)
#include "tst_ScreenSkeleton.moc"
