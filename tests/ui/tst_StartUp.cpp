#include "ApplicationSetUp.h"
#include "ScreenFlow.h"
#include "screens/frmKestroPlayer.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

using namespace tembrel;

// What the program loads on its way to the options screen. Its own program:
// the check reads what this process has loaded, so nothing may run before.
class tst_StartUp : public QObject {
    Q_OBJECT

private slots:
    void optionsScreenOpensWithoutImagePlugins();
};

namespace {

QByteArray loadedFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

bool hasVisiblePixels(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

// Reading a picture file makes Qt's image reader open every image plugin
// installed to ask which one reads it; nothing the options screen shows
// comes from a file, so none may be open once it is on screen. The one
// standard picture that every menu bar makes, its overflow button's, is
// drawn by the program instead.
void tst_StartUp::optionsScreenOpensWithoutImagePlugins()
{
    const QByteArray before = loadedFiles();
    QVERIFY(before.contains("libQt6Gui")); // the maps are readable and list libraries

    setUpApplication();
    ScreenFlow flow;
    flow.start();
    frmKestroPlayer *options = flow.optionsScreen();
    QVERIFY(QTest::qWaitForWindowExposed(options));
    QCoreApplication::processEvents();

    const QByteArray loaded = loadedFiles();
    QVERIFY2(!loaded.contains("/imageformats/"), "an image plugin was loaded at start-up");

    auto *overflow = options->menuBar()->findChild<QToolButton *>();
    QVERIFY(overflow);
    const QImage icon = overflow->icon().pixmap(QSize(16, 16)).toImage();
    QCOMPARE(icon.size(), QSize(16, 16));
    QVERIFY(hasVisiblePixels(icon));
}

QTEST_MAIN(tst_StartUp)
#include "tst_StartUp.moc"
