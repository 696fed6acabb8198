/*
 * Paints a regulation dartboard in layers, each covering the one before: the dark surround, twenty
 * alternating sectors with their treble and double rings, the two bulls, a seeded speckle, the
 * wire spider, the numbers and a highlight. drawBoard converts the regulation radii in millimetres
 * to pixels so that the doubles ring's outer edge lands on doubleOuter, while the number ring
 * fills the space out to edge. The same routine serves the large cached dartboard() picture and
 * the small board on the game background. dartboard() draws it once for each scale through the
 * shared cache.
 */
#include "artwork/BoardArt.h"

#include "artwork/Canvas.h"
#include "artwork/Textures.h"
#include "opponent/Board.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <random>

namespace tembrel::Artwork {

namespace {

const QColor BoardBlack(26, 26, 28);
const QColor BoardCream(240, 228, 196);
const QColor BoardRed(206, 30, 42);
const QColor BoardGreen(20, 140, 72);

// An annular sector between two radii, from startDegrees sweeping
// sweepDegrees (counter-clockwise from three o'clock, as QPainterPath does).
QPainterPath ringSector(QPointF centre, qreal inner, qreal outer, qreal startDegrees,
                        qreal sweepDegrees)
{
    const QRectF outerRect(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerRect(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    QPainterPath path;
    path.arcMoveTo(outerRect, startDegrees);
    path.arcTo(outerRect, startDegrees, sweepDegrees);
    path.arcTo(innerRect, startDegrees + sweepDegrees, -sweepDegrees);
    path.closeSubpath();
    return path;
}

QPointF polar(QPointF centre, qreal radius, qreal degrees)
{
    const qreal radians = qDegreesToRadians(degrees);
    // Y is negated because screen y grows downward, so angles run counter-clockwise from three
    // o'clock, as ringSector's do.
    return centre + QPointF(radius * qCos(radians), -radius * qSin(radians));
}

QPixmap drawDartboard()
{
    // The centre (171.5, 173.5) plus the 170-pixel edge stays within the 354-pixel square on every
    // side.
    QPixmap pixmap = canvas(QSize(354, 354));
    QPainter painter(&pixmap);
    beginPainting(painter);
    drawBoard(painter, QPointF(BullsEyeX, BullsEyeY), BigBoardDoubleOuter, BigBoardEdge);
    return pixmap;
}

} // namespace

void drawBoard(QPainter &painter, QPointF centre, qreal doubleOuter, qreal edge)
{
    // For the big board mm is 130 / 170, about 0.765 pixels per millimetre, and the wire is about
    // 0.69 pixels wide. The wire never gets thinner than half a pixel.
    const qreal mm = doubleOuter / DoubleOuterMm;
    const qreal wire = qMax(0.5, 0.9 * mm);

    // The black surround with its number ring.
    QRadialGradient surround(centre, edge);
    surround.setColorAt(0.0, QColor(48, 48, 50));
    surround.setColorAt(0.75, QColor(30, 30, 32));
    surround.setColorAt(1.0, QColor(12, 12, 12));
    // The rim pen widens with the board, and is at least one pixel wide.
    painter.setPen(QPen(QColor(70, 70, 72), qMax(1.0, edge / 110)));
    painter.setBrush(surround);
    painter.drawEllipse(centre, edge - 0.5, edge - 0.5);

    // Twenty sectors clockwise from 20 at the top; 20 is a dark sector and
    // the dark sectors carry red doubles and trebles.
    for (int i = 0; i < 20; ++i) {
        // For i = 0 the sector spans 81 to 99 degrees, centred on the top. Each further i moves it
        // 18 degrees clockwise.
        const qreal start = 90.0 - 18.0 * i - 9.0;
        const bool dark = i % 2 == 0;
        const QColor single = dark ? BoardBlack : BoardCream;
        const QColor ring = dark ? BoardRed : BoardGreen;
        painter.setPen(Qt::NoPen);
        painter.setBrush(single);
        // Each single is drawn as two pieces, inside and outside the treble ring. Nothing is drawn
        // inside the outer bull's radius, which the bulls fill below.
        painter.drawPath(ringSector(centre, OuterBullMm * mm, TrebleInnerMm * mm, start, 18));
        painter.drawPath(ringSector(centre, TrebleOuterMm * mm, DoubleInnerMm * mm, start, 18));
        painter.setBrush(ring);
        painter.drawPath(ringSector(centre, TrebleInnerMm * mm, TrebleOuterMm * mm, start, 18));
        painter.drawPath(ringSector(centre, DoubleInnerMm * mm, DoubleOuterMm * mm, start, 18));
    }
    painter.setBrush(BoardGreen);
    painter.drawEllipse(centre, OuterBullMm * mm, OuterBullMm * mm);
    painter.setBrush(BoardRed);
    painter.drawEllipse(centre, BullsEyeMm * mm, BullsEyeMm * mm);

    // Sisal fibres: a faint speckle over the playing area.
    {
        // A fixed seed gives the same speckle on every drawing and at every scale.
        TextureRandom random(0x5157A1u);
        // Points are picked over the square around the doubles ring, and the clip below keeps only
        // those inside it.
        std::uniform_real_distribution<qreal> across(-doubleOuter, doubleOuter);
        std::bernoulli_distribution heads;
        painter.save();
        QPainterPath face;
        face.addEllipse(centre, DoubleOuterMm * mm, DoubleOuterMm * mm);
        painter.setClipPath(face);
        // The count grows with the area: doubleOuter 130 gives 4225 specks.
        const int specks = qRound(doubleOuter * doubleOuter * 0.25);
        for (int i = 0; i < specks; ++i) {
            const qreal x = centre.x() + across(random);
            const qreal y = centre.y() + across(random);
            const bool light = heads(random);
            painter.fillRect(QRectF(x, y, 0.7, 0.7),
                             light ? QColor(255, 255, 255, 22) : QColor(0, 0, 0, 26));
        }
        painter.restore();
    }

    // The spider: radial wires and the ring wires.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(205, 208, 212, 235), wire, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 20; ++i) {
        // The same angles as the sector edges. The wires run from the outer bull to the doubles
        // ring's outer edge.
        const qreal angle = 90.0 - 18.0 * i - 9.0;
        painter.drawLine(polar(centre, OuterBullMm * mm, angle),
                         polar(centre, DoubleOuterMm * mm, angle));
    }
    for (qreal radius :
         {DoubleOuterMm, DoubleInnerMm, TrebleOuterMm, TrebleInnerMm, OuterBullMm, BullsEyeMm})
        painter.drawEllipse(centre, radius * mm, radius * mm);

    // The numbers, upright, as printed on the number ring.
    const qreal numberRadius = (doubleOuter + edge) / 2;
    const qreal numberSize = (edge - doubleOuter) * 0.55;
    painter.setFont(sansFont(numberSize, true));
    painter.setPen(QColor(245, 245, 245));
    for (int i = 0; i < 20; ++i) {
        // 90 - 18i is the middle of sector i. BoardOrder is read from index 1 to 20, one entry for
        // each sector clockwise from the top.
        const QPointF at = polar(centre, numberRadius, 90.0 - 18.0 * i);
        // The box is three times the text size wide and twice it high, centred on the point, so
        // two-digit numbers fit centred.
        const QRectF box(at.x() - numberSize * 1.5, at.y() - numberSize, numberSize * 3,
                         numberSize * 2);
        painter.drawText(box, Qt::AlignCenter, QString::number(BoardOrder[i + 1]));
    }

    // Light from the upper left.
    QRadialGradient light(centre + QPointF(-0.45 * edge, -0.5 * edge), 1.6 * edge);
    light.setColorAt(0.0, QColor(255, 255, 255, 40));
    light.setColorAt(0.5, QColor(255, 255, 255, 0));
    light.setColorAt(1.0, QColor(0, 0, 0, 45));
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    // The highlight covers the surround as well: bright at the upper left and darkening towards
    // the far edge.
    painter.drawEllipse(centre, edge, edge);
    // The painter is left with no brush and no pen for whoever draws next.
    painter.setBrush(Qt::NoBrush);
}

QPixmap dartboard(qreal scale)
{
    return cachedAt(Picture::Dartboard, scale, drawDartboard);
}

} // namespace tembrel::Artwork
