/*
 * Checks the annotated help pictures that HelpPictures renders for the game screen and the results
 * screen. Each render function takes a device pixel ratio and returns a Picture that holds a
 * pixmap, the callout texts in order and a list of problems. The pictures test, fed by its data
 * table, compares the size, the callouts and an empty problem list, and counts green pixels to see
 * that callouts were drawn. It then checks that rendering left no extra top-level window and no
 * timer behind. highDpi renders at ratio 2 and checks that the pixel size doubles while the layout
 * size stays the same.
 */
#include "screens/HelpPictures.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

using namespace tembrel;

namespace {

using Render = std::function<HelpPictures::Picture(qreal)>;

// Pixels of the green callout texts and arrows.
int greenPixels(const QImage &image)
{
    // Uses a colour range rather than one exact green, so anti-aliased edges of the callout text
    // and arrows still count where green clearly dominates. For example (0, 128, 0) counts, but
    // (30, 100, 50) does not, because its blue is 50.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 90 && c.red() < 40 && c.blue() < 40)
                ++count;
        }
    return count;
}

} // namespace

// Registers the std::function type so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Render)

class tst_HelpPictures : public QObject {
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void highDpi_data();
    void highDpi();
};

void tst_HelpPictures::pictures_data()
{
    QTest::addColumn<Render>("render");
    QTest::addColumn<QStringList>("callouts");

    QTest::newRow("game screen") << Render(HelpPictures::gameScreen)
                                 << QStringList{"Who is on throw",
                                                "The history of this leg",
                                                "The options you chose at the start",
                                                "Points left",
                                                "Enter your score here",
                                                "Click OK or press Enter",
                                                "Darts used in this leg",
                                                "The Kestro Player's darts appear here",
                                                "Your statistics of the whole game",
                                                "The Kestro Player's statistics of the whole game",
                                                "Click Cancel or press ESC",
                                                "The comment bar"};
    QTest::newRow("results screen")
        << Render(HelpPictures::resultsScreen)
        << QStringList{"All legs played: click one to see it on the right",
                       "Sets and legs after each leg",
                       "Who started the leg",
                       "Darts the winner used in this leg",
                       "The start score",
                       "Your statistics of the whole game",
                       "The scores of the leg",
                       "The score left at each moment",
                       "The Kestro Player's statistics of the whole game"};
}

void tst_HelpPictures::pictures()
{
    QFETCH(Render, render);
    QFETCH(QStringList, callouts);

    // Taken before rendering, so the comparison after it shows that every window the render
    // created has been removed again.
    const QWidgetList before = QApplication::topLevelWidgets();
    const HelpPictures::Picture picture = render(1.0);

    QCOMPARE(picture.pixmap.size(), QSize(600, 415));
    QCOMPARE(picture.callouts, callouts);
    // Every callout found its control and fits its place beside the screen.
    QVERIFY2(picture.problems.isEmpty(), qPrintable(picture.problems.join("; ")));
    // More than 1000 green pixels is a floor: a picture whose callouts were never drawn would have
    // few green pixels or none.
    QVERIFY(greenPixels(picture.pixmap.toImage()) > 1000);

    // The screen made for the picture is gone, and its dart timer with it.
    QCOMPARE(QApplication::topLevelWidgets(), before);
    // The list of windows can match and a window can still hold a running timer, so each window is
    // also checked for its class and for any QTimer child.
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        QVERIFY(!widget->inherits("tembrel::frmGame"));
        QVERIFY(!widget->inherits("tembrel::frmViewResults"));
        QVERIFY(widget->findChildren<QTimer *>().isEmpty());
    }
}

void tst_HelpPictures::highDpi_data()
{
    QTest::addColumn<Render>("render");
    QTest::newRow("game screen") << Render(HelpPictures::gameScreen);
    QTest::newRow("results screen") << Render(HelpPictures::resultsScreen);
}

void tst_HelpPictures::highDpi()
{
    QFETCH(Render, render);
    const HelpPictures::Picture picture = render(2.0);
    // At ratio 2.0 the pixmap has 1200 by 830 device pixels, twice 600 by 415, while its
    // device-independent size stays the same as at ratio 1.0.
    QCOMPARE(picture.pixmap.size(), QSize(1200, 830));
    QCOMPARE(picture.pixmap.deviceIndependentSize(), QSizeF(600, 415));
    QVERIFY2(picture.problems.isEmpty(), qPrintable(picture.problems.join("; ")));
}

QTEST_MAIN(tst_HelpPictures)
#include "tst_HelpPictures.moc"
