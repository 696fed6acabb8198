#include "artwork/Artwork.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QtMath>

using namespace tembrel;

// The shared background is drawn only as far as the screens ask for it: in
// a fresh process the first request draws just that part, a larger one
// redraws it larger, and every part agrees with the whole picture where they
// overlap. (Its own program, so that no other test has drawn it before.)
class tst_ArtworkBackground : public QObject {
    Q_OBJECT

private slots:
    void growsAsAskedAndAgreesWithTheWhole();
};

namespace {

QSize sizeOf(const QPixmap &pixmap)
{
    return pixmap.deviceIndependentSize().toSize();
}

// The device pixels of the top-left part of a picture.
QImage topLeft(const QPixmap &pixmap, QSize logical)
{
    const qreal ratio = pixmap.devicePixelRatio();
    const QSize device(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio));
    return pixmap.toImage().copy(QRect(QPoint(0, 0), device));
}

} // namespace

void tst_ArtworkBackground::growsAsAskedAndAgreesWithTheWhole()
{
    const qreal ratio = qApp->devicePixelRatio();

    // The options screen's client area: only that much is drawn.
    const QPixmap options = Artwork::background(QSize(605, 221));
    QCOMPARE(sizeOf(options), QSize(605, 221));
    QCOMPARE(options.devicePixelRatio(), ratio);
    // Its few shades kept as one byte a pixel, not four, while screens show it.
    QCOMPARE(options.depth(), 8);
    QCOMPARE(Artwork::background(QSize(300, 100)).cacheKey(), options.cacheKey());

    // A taller screen: one picture covering both, the same where they meet.
    const QPixmap taller = Artwork::background(QSize(464, 422));
    QCOMPARE(sizeOf(taller), QSize(605, 422));
    QCOMPARE(topLeft(taller, QSize(605, 221)), topLeft(options, QSize(605, 221)));

    // The whole picture, and no more however much is asked for.
    const QPixmap whole = Artwork::background();
    QCOMPARE(sizeOf(whole), QSize(765, 567));
    QCOMPARE(sizeOf(Artwork::background(QSize(2000, 50))), QSize(765, 567));
    QCOMPARE(Artwork::background(QSize(701, 507)).cacheKey(), whole.cacheKey());
    QCOMPARE(topLeft(whole, QSize(605, 422)), topLeft(taller, QSize(605, 422)));
}

QTEST_MAIN(tst_ArtworkBackground)
#include "tst_ArtworkBackground.moc"
