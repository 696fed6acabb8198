/*
 * Checks the pictures the Artwork functions draw: their sizes at the screen's device pixel ratio,
 * that asking twice returns the same cached pixmap, and their colours sampled at chosen points.
 * pictureNamed maps each data-row name to the call that draws that picture, so sizes and cached
 * share one table of rows. Sampler reads a pixmap back in device-independent coordinates, so the
 * same probe points hold at any scale factor. The colour predicates sort sampled pixels with broad
 * thresholds. initTestCase starts the game background's drawing before any test asks for it.
 */
#include "artwork/Artwork.h"
#include "opponent/Board.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QtMath>

#include <functional>
#include <map>

using namespace tembrel;

namespace {

// Looks a picture up by the row name used in sizes_data. An unknown name makes std::map::at throw,
// so every row name in sizes_data must also appear here.
QPixmap pictureNamed(const QString &name)
{
    using Artwork::ButtonKind;
    const std::map<QString, std::function<QPixmap()>> pictures{
        {"background", [] { return Artwork::background(); }},
        {"gameBackground", [] { return Artwork::gameBackground(); }},
        {"okPlain", [] { return Artwork::button(ButtonKind::Ok, false); }},
        {"okLit", [] { return Artwork::button(ButtonKind::Ok, true); }},
        {"cancelPlain", [] { return Artwork::button(ButtonKind::Cancel, false); }},
        {"cancelLit", [] { return Artwork::button(ButtonKind::Cancel, true); }},
        {"dartMarker", [] { return Artwork::dartMarker(); }},
        {"dartboard", [] { return Artwork::dartboard(); }},
        {"cursor", [] { return Artwork::dartCursor().pixmap(); }},
        {"whichDart1", [] { return Artwork::whichDartButton(1); }},
        {"whichDart2", [] { return Artwork::whichDartButton(2); }},
        {"whichDart3", [] { return Artwork::whichDartButton(3); }},
    };
    // Only the looked-up lambda runs, so a row draws just its own picture and not the whole table.
    return pictures.at(name)();
}

// A picture read back pixel by pixel in device-independent coordinates.
class Sampler {
public:
    // Converting to ARGB32 lets pixelColor read colour and alpha the same way whatever format the
    // pixmap holds. The ratio is the pixmap's own, not the application's, so a picture drawn at a
    // different ratio is still sampled at the right place.
    explicit Sampler(const QPixmap &pixmap)
        : m_image(pixmap.toImage().convertToFormat(QImage::Format_ARGB32)),
          m_ratio(pixmap.devicePixelRatio())
    {
    }

    // The colour of the device pixel under the point (x, y).
    QColor at(qreal x, qreal y) const
    {
        // Floors rather than rounds. At ratio 1.5, x 31.5 maps to 47.25 and then to device pixel
        // 47, the last column of a 32-wide picture (48 device pixels). At ratio 1 it maps to
        // column 31.
        return m_image.pixelColor(qFloor(x * m_ratio), qFloor(y * m_ratio));
    }

    // Every device pixel inside the device-independent rectangle.
    template <typename Visit> void forEach(const QRectF &area, Visit visit) const
    {
        // The origin is floored and the extent ceiled, so the device rectangle never falls short
        // of the logical one. At ratio 1.5 a 41-wide area becomes 62 device pixels, because 61.5
        // is rounded up.
        const QRect device(qFloor(area.left() * m_ratio), qFloor(area.top() * m_ratio),
                           qCeil(area.width() * m_ratio), qCeil(area.height() * m_ratio));
        // Clipping to the image means an area reaching past the picture visits only pixels that
        // exist.
        const QRect inside = device.intersected(m_image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                visit(QPointF(x / m_ratio, y / m_ratio), m_image.pixelColor(x, y));
    }

private:
    QImage m_image;
    qreal m_ratio;
};

// Angles run anticlockwise from the positive x axis. The y term is negated because image y grows
// downward, so 90 degrees points straight up: centre (10, 10), radius 5 and 90 degrees give (10,
// 5).
QPointF onCircle(QPointF centre, qreal radius, qreal degrees)
{
    const qreal radians = qDegreesToRadians(degrees);
    return centre + QPointF(radius * qCos(radians), -radius * qSin(radians));
}

// Each ring-colour test demands full opacity, so a half-transparent anti-aliased edge pixel never
// passes as a ring colour.
bool isRed(const QColor &c)
{
    return c.alpha() == 255 && c.red() > 140 && c.green() < 90 && c.blue() < 90;
}
bool isGreen(const QColor &c)
{
    return c.alpha() == 255 && c.green() > 100 && c.red() < 80 && c.green() > c.blue() + 30;
}
bool isBlack(const QColor &c)
{
    return c.alpha() == 255 && c.red() < 70 && c.green() < 70 && c.blue() < 70;
}
bool isCream(const QColor &c)
{
    return c.alpha() == 255 && c.red() > 190 && c.green() > 180 && c.blue() > 140 &&
           c.red() > c.blue() + 15;
}
// Ignores alpha. The tolerance bounds every pairwise channel difference: (200, 205, 198) differs
// by at most 7, so it passes at 8 but fails at 4.
bool isGrey(const QColor &c, int tolerance)
{
    return qAbs(c.red() - c.green()) <= tolerance && qAbs(c.green() - c.blue()) <= tolerance &&
           qAbs(c.red() - c.blue()) <= tolerance;
}

// Chooses the expected colour pair in dartboardRings: Treble and Double expect red or green, the
// singles black or cream.
enum class Ring { InnerSingle, Treble, OuterSingle, Double };

} // namespace

// Registering Ring with the meta-type system lets it be a QTest data column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(Ring)

class tst_Artwork : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sizes_data();
    void sizes();
    void cached_data();
    void cached();

    void dartboardBullsEye();
    void dartboardRings_data();
    void dartboardRings();
    void dartboardOutside();

    void cursorTipAndHotspot();
    void buttons();
    void dartMarkerIsGrey();
    void whichDartFaces();
    void backgroundIsLightGrey();
    void gameBackgroundBoardInFreeColumn();
    void programIconSizes();
};

void tst_Artwork::initTestCase()
{
    // The game screen's background is drawn ahead, on another thread, as
    // the bull-off screen opens: every check below sees that picture.
    Artwork::prepareGameBackground();
    // The high-DPI run scales the offscreen screen; make sure it took effect,
    // or that run would only repeat the plain one.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
}

void tst_Artwork::sizes_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("background") << "background" << QSize(765, 567);
    QTest::newRow("gameBackground") << "gameBackground" << QSize(695, 507);
    QTest::newRow("okPlain") << "okPlain" << QSize(100, 35);
    QTest::newRow("okLit") << "okLit" << QSize(100, 35);
    QTest::newRow("cancelPlain") << "cancelPlain" << QSize(100, 35);
    QTest::newRow("cancelLit") << "cancelLit" << QSize(100, 35);
    QTest::newRow("dartMarker") << "dartMarker" << QSize(100, 25);
    QTest::newRow("dartboard") << "dartboard" << QSize(354, 354);
    QTest::newRow("cursor") << "cursor" << QSize(32, 32);
    QTest::newRow("whichDart1") << "whichDart1" << QSize(41, 41);
    QTest::newRow("whichDart2") << "whichDart2" << QSize(41, 41);
    QTest::newRow("whichDart3") << "whichDart3" << QSize(41, 41);
}

void tst_Artwork::sizes()
{
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    const QPixmap pixmap = pictureNamed(picture);
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(size));
    // Drawn for the screen, not scaled up from a low-resolution picture.
    QCOMPARE(pixmap.devicePixelRatio(), qApp->devicePixelRatio());
    // Multiplying a QSize by a ratio rounds each side. At 1.5, a 100 by 35 button must therefore
    // be 150 by 53 device pixels.
    QCOMPARE(pixmap.size(), size * qApp->devicePixelRatio());
}

void tst_Artwork::cached_data()
{
    // Reuses the size rows, so every picture that has its size checked also has its caching
    // checked.
    sizes_data();
}

void tst_Artwork::cached()
{
    QFETCH(QString, picture);
    // Equal cache keys mean both calls returned the same pixmap data rather than two separate
    // drawings.
    QCOMPARE(pictureNamed(picture).cacheKey(), pictureNamed(picture).cacheKey());
}

void tst_Artwork::dartboardBullsEye()
{
    const Sampler board(Artwork::dartboard());
    const QPointF centre(Artwork::BullsEyeX, Artwork::BullsEyeY);
    QVERIFY(isRed(board.at(171, 173)));
    // The outer bull surrounds the bull's eye evenly.
    for (int degrees = 0; degrees < 360; degrees += 45) {
        // Eight directions at the same radius must all land in the same colour. A bull drawn off
        // the BullsEyeX/BullsEyeY centre would put some sample at radius 9 outside the green or at
        // 2.5 outside the red.
        const QPointF p = onCircle(centre, 9, degrees);
        QVERIFY2(isGreen(board.at(p.x(), p.y())), qPrintable(QString("at %1 deg").arg(degrees)));
        const QPointF q = onCircle(centre, 2.5, degrees);
        QVERIFY2(isRed(board.at(q.x(), q.y())), qPrintable(QString("at %1 deg").arg(degrees)));
    }
}

void tst_Artwork::dartboardRings_data()
{
    // Radii in pixels, each about a pixel inside its ring's wires; a board
    // off its centre by more than a pixel or two leaves some sample in the
    // wrong ring.
    QTest::addColumn<Ring>("ring");
    QTest::addColumn<qreal>("radius");
    QTest::newRow("inner single, near the bull") << Ring::InnerSingle << 15.0;
    QTest::newRow("inner single") << Ring::InnerSingle << 50.0;
    QTest::newRow("treble, inner edge") << Ring::Treble << 77.2;
    QTest::newRow("treble, outer edge") << Ring::Treble << 80.3;
    QTest::newRow("outer single") << Ring::OuterSingle << 105.0;
    QTest::newRow("double, inner edge") << Ring::Double << 125.3;
    QTest::newRow("double, outer edge") << Ring::Double << 128.6;
}

void tst_Artwork::dartboardRings()
{
    QFETCH(Ring, ring);
    QFETCH(qreal, radius);
    const Sampler board(Artwork::dartboard());
    const QPointF centre(Artwork::BullsEyeX, Artwork::BullsEyeY);
    // Trebles and doubles alternate red and green; the single rings alternate black and cream.
    const bool scoringRing = ring == Ring::Treble || ring == Ring::Double;
    for (int i = 0; i < 20; ++i) {
        // Sector i is BoardOrder[i + 1], clockwise from 20 at the top.
        const QPointF p = onCircle(centre, radius, 90.0 - 18.0 * i);
        const QColor colour = board.at(p.x(), p.y());
        // Even sectors are the dark ones, so dark sectors take red in the scoring rings and black
        // in the singles.
        const bool darkSector = i % 2 == 0; // 20, 18, 13, ... are the dark sectors
        const bool ok = scoringRing ? (darkSector ? isRed(colour) : isGreen(colour))
                                    : (darkSector ? isBlack(colour) : isCream(colour));
        QVERIFY2(ok, qPrintable(QString("sector %1 at radius %2: %3")
                                    .arg(BoardOrder[i + 1])
                                    .arg(radius)
                                    .arg(colour.name(QColor::HexArgb))));
    }
}

void tst_Artwork::dartboardOutside()
{
    const Sampler board(Artwork::dartboard());
    const QPointF centre(Artwork::BullsEyeX, Artwork::BullsEyeY);
    for (int degrees = 0; degrees < 360; degrees += 30) {
        // The number ring is solid; past the board's rim the picture is clear.
        const QPointF ring = onCircle(centre, 160, degrees + 9);
        QCOMPARE(board.at(ring.x(), ring.y()).alpha(), 255);
        const QPointF beyond = onCircle(centre, 172.5, degrees);
        // The bounds check keeps probes that fall outside the 354 by 354 picture from being read.
        if (beyond.x() >= 0 && beyond.y() >= 0 && beyond.x() < 354 && beyond.y() < 354)
            QCOMPARE(board.at(beyond.x(), beyond.y()).alpha(), 0);
    }
    // The picture's opposite corners lie past the round board and must be fully clear.
    QCOMPARE(board.at(0, 0).alpha(), 0);
    QCOMPARE(board.at(353, 353).alpha(), 0);
}

void tst_Artwork::cursorTipAndHotspot()
{
    const QCursor cursor = Artwork::dartCursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(16, 16));
    QCOMPARE(cursor.pixmap().deviceIndependentSize(), QSizeF(32, 32));

    const Sampler picture(cursor.pixmap());
    bool tipDrawn = false;
    // The tip may be anti-aliased, so any of the nine top-left pixels above half opacity counts as
    // drawn.
    for (int y = 0; y <= 2; ++y)
        for (int x = 0; x <= 2; ++x)
            tipDrawn = tipDrawn || picture.at(x, y).alpha() > 128;
    QVERIFY2(tipDrawn, "the dart's tip is not at the top-left corner");
    // The dart runs down to the right from there: the other corners are clear.
    QCOMPARE(picture.at(31.5, 31.5).alpha(), 0);
    QCOMPARE(picture.at(31.5, 0).alpha(), 0);
    QCOMPARE(picture.at(0, 31.5).alpha(), 0);
    // Along the top and left edges only the tip is drawn.
    for (int i = 4; i < 32; ++i) {
        QCOMPARE(picture.at(i, 0).alpha(), 0);
        QCOMPARE(picture.at(0, i).alpha(), 0);
    }
}

void tst_Artwork::buttons()
{
    using Artwork::ButtonKind;
    for (ButtonKind kind : {ButtonKind::Ok, ButtonKind::Cancel}) {
        const QImage plain = Artwork::button(kind, false).toImage();
        const QImage lit = Artwork::button(kind, true).toImage();
        // QImage inequality compares pixel data, so the lit button must differ in at least one
        // pixel.
        QVERIFY(plain != lit);

        // Blue, and the lit one brighter.
        const Sampler plainSample(Artwork::button(kind, false));
        const Sampler litSample(Artwork::button(kind, true));
        // The same point is sampled on both pictures, so the brightness comparison judges the fill
        // and not a position.
        const QColor plainFill = plainSample.at(8, 24);
        const QColor litFill = litSample.at(8, 24);
        QVERIFY(plainFill.blue() > plainFill.red() + 60);
        QVERIFY(litFill.blue() > litFill.red() + 60);
        QVERIFY(litFill.lightness() > plainFill.lightness() + 20);
        // Rounded: the corners show what lies behind.
        QVERIFY(plainSample.at(0, 0).alpha() < 64);
        QVERIFY(litSample.at(99.5, 34.5).alpha() < 64);
    }
    // OK and Cancel must be told apart by their pictures, not only by their sizes.
    QVERIFY(Artwork::button(ButtonKind::Ok, false).toImage() !=
            Artwork::button(ButtonKind::Cancel, false).toImage());
}

void tst_Artwork::dartMarkerIsGrey()
{
    const QPixmap pixmap = Artwork::dartMarker();
    const Sampler marker(pixmap);
    int drawn = 0;
    QString firstColoured;
    marker.forEach(QRectF(0, 0, 100, 25), [&](QPointF at, const QColor &colour) {
        if (colour.alpha() == 0)
            return;
        // Counts every pixel with any opacity, the faint edges included, for the size check below.
        ++drawn;
        // Faint edge pixels carry rounding noise in their colour; judge the
        // dart by the pixels that show.
        if (colour.alpha() >= 128 && !isGrey(colour, 12) && firstColoured.isEmpty())
            firstColoured =
                QString("(%1, %2) %3").arg(at.x()).arg(at.y()).arg(colour.name(QColor::HexArgb));
    });
    QVERIFY2(firstColoured.isEmpty(), qPrintable(firstColoured));
    // A dart across the picture, not a speck, on a clear background.
    const qreal ratio = pixmap.devicePixelRatio();
    // drawn counts device pixels, so the threshold grows with the square of the ratio: at ratio 2
    // it is 1600.
    QVERIFY(drawn > 400 * ratio * ratio);
    QCOMPARE(marker.at(0, 0).alpha(), 0);
    QCOMPARE(marker.at(99, 0).alpha(), 0);
    QCOMPARE(marker.at(0, 24).alpha(), 0);
    // The middle of the picture must be solid, so a dart drawn only as a faint outline fails.
    QVERIFY(marker.at(50, 12.5).alpha() == 255);
}

void tst_Artwork::whichDartFaces()
{
    QList<QImage> faces;
    for (int darts = 1; darts <= 3; ++darts) {
        const Sampler face(Artwork::whichDartButton(darts));
        int digitRed = 0;
        face.forEach(QRectF(0, 0, 41, 41), [&](QPointF, const QColor &c) {
            // Only pixels of exactly this opaque colour count, so the digit's anti-aliased edges
            // are left out; more than 20 such pixels must remain.
            if (c.alpha() == 255 && c.red() == 192 && c.green() == 0 && c.blue() == 0)
                ++digitRed;
        });
        QVERIFY2(digitRed > 20, "no red digit");
        faces << Artwork::whichDartButton(darts).toImage();
    }
    // Checked pairwise, so no two dart counts may share a face.
    QVERIFY(faces[0] != faces[1]);
    QVERIFY(faces[1] != faces[2]);
    QVERIFY(faces[0] != faces[2]);
}

void tst_Artwork::backgroundIsLightGrey()
{
    const Sampler background(Artwork::background());
    qint64 sum = 0;
    qint64 count = 0;
    int lightest = 0;
    int darkest = 255;
    int notGrey = 0;
    background.forEach(QRectF(0, 0, 765, 567), [&](QPointF, const QColor &c) {
        // Counts pixels that are not fully opaque or whose channels differ by more than 4.
        if (c.alpha() != 255 || !isGrey(c, 4))
            ++notGrey;
        // In a grey pixel all channels are near equal, so green alone serves as brightness for the
        // mean and the range.
        sum += c.green();
        ++count;
        lightest = qMax(lightest, c.green());
        darkest = qMin(darkest, c.green());
    });
    QCOMPARE(notGrey, 0);
    // count is never zero here, because the full-size background has pixels to visit. The integer
    // division truncates, so a true mean of 219.9 reads as 219.
    const qint64 mean = sum / count;
    QVERIFY2(mean >= 195 && mean <= 220, qPrintable(QString::number(mean)));
    // A texture, but a quiet one.
    QVERIFY(lightest - darkest >= 6);
    QVERIFY(lightest - darkest <= 40);
}

void tst_Artwork::gameBackgroundBoardInFreeColumn()
{
    // Left of x 155 and between the level caption (bottom 161) and the
    // Cancel button (top 460) no control stands; the board must stay there
    // and everything else is plain grey texture.
    const QRectF freeColumn(0, 162, 155, 298);
    const Sampler game(Artwork::gameBackground());
    int coloured = 0;
    int strayColoured = 0;
    int clear = 0;
    game.forEach(QRectF(0, 0, 695, 507), [&](QPointF at, const QColor &c) {
        // Transparent pixels are counted without returning, so they are also judged as grey or
        // coloured below.
        if (c.alpha() != 255)
            ++clear;
        if (isGrey(c, 8))
            return;
        if (freeColumn.contains(at))
            ++coloured;
        else
            ++strayColoured;
    });
    QCOMPARE(clear, 0);
    QCOMPARE(strayColoured, 0);
    // Like drawn in dartMarkerIsGrey, coloured counts device pixels, so the threshold scales with
    // the ratio squared.
    const qreal ratio = qApp->devicePixelRatio();
    QVERIFY2(coloured > 3000 * ratio * ratio,
             qPrintable(QString::number(coloured))); // the board is there
}

void tst_Artwork::programIconSizes()
{
    const QIcon icon = Artwork::programIcon();
    // The window icon's sizes; larger ones are drawn when asked for.
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)}));
    for (int side : {16, 32, 48, 64, 128, 256}) {
        // Asking at ratio 1.0 makes the image's pixel size equal to side, including for 128 and
        // 256, which the icon draws on demand.
        const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
        QCOMPARE(image.size(), QSize(side, side));
        QVERIFY(image.hasAlphaChannel());
        // The top-right pixel must be clear, so the icon is drawn with transparency rather than on
        // a filled square.
        QCOMPARE(image.pixelColor(side - 1, 0).alpha(), 0);
    }
    // A second call must return the same icon data, not draw it again.
    QCOMPARE(Artwork::programIcon().cacheKey(), icon.cacheKey());
}

QTEST_MAIN(tst_Artwork)
#include "tst_Artwork.moc"
