/*
 * Draws every dart of the program with one shape routine and keeps two pictures of it. drawDart
 * lays each part out along the axis from tip to tail in a turned coordinate frame, every width
 * proportional to the dart's length times the look's thickness, and paints the parts from tail to
 * tip so each one covers the end of the part behind it. greyDart and matchDart supply the colours.
 * The marker and the cursor are drawn on canvas() pixmaps and kept through cachedAt() or cached();
 * at scale 1 the cursor itself is also kept in the cache.
 */
#include "artwork/DartArt.h"

#include "artwork/Canvas.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tembrel::Artwork {

namespace {

// The gradient runs across the part, from -halfWidth to halfWidth in the dart's frame: dark edges
// with a highlight at 30 % make the round part look lit from above.
QLinearGradient metal(QColor base, qreal halfWidth)
{
    QLinearGradient gradient(0, -halfWidth, 0, halfWidth);
    gradient.setColorAt(0.0, base.darker(150));
    gradient.setColorAt(0.3, base.lighter(165));
    gradient.setColorAt(0.55, base);
    gradient.setColorAt(1.0, base.darker(210));
    return gradient;
}

// The outline runs along the points, then back through them in reverse with y negated, so the
// shape is symmetric about the axis; the list must not be empty, since first() starts the path.
QPainterPath mirrored(const QList<QPointF> &upperHalf)
{
    QPainterPath path(upperHalf.first());
    for (qsizetype i = 1; i < upperHalf.size(); ++i)
        path.lineTo(upperHalf[i]);
    for (qsizetype i = upperHalf.size() - 1; i >= 0; --i)
        path.lineTo(upperHalf[i].x(), -upperHalf[i].y());
    path.closeSubpath();
    return path;
}

// The dart points right across the 100 × 25 canvas, tip at x 99.5 and tail at 1.5 on the middle
// line; a span of 22 leaves 1.5 px above and below the flights.
QPixmap drawDartMarker()
{
    QPixmap pixmap = canvas(QSize(100, 25));
    QPainter painter(&pixmap);
    beginPainting(painter);
    drawDart(painter, QPointF(99.5, 12.5), QPointF(1.5, 12.5), 22, greyDart());
    return pixmap;
}

QPixmap drawCursorDart()
{
    QPixmap pixmap = canvas(QSize(32, 32));
    QPainter painter(&pixmap);
    beginPainting(painter);
    // The tip sits in the top-left pixel; the hotspot is 16 px right of and
    // below it, which the bull-off's distance rule counts on.
    drawDart(painter, QPointF(0.2, 0.2), QPointF(25, 25), 12, matchDart(1.8, true));
    return pixmap;
}

} // namespace

// For the marker (length 98, thickness 1): pointHalf 0.784, barrelHalf 2.94, shaftHalf 1.666, edge
// 0.89; the qMax floors only take over for short darts, keeping each part at least about a pixel
// wide.
void drawDart(QPainter &painter, QPointF tip, QPointF tail, qreal span, const DartLook &look)
{
    const QLineF axis(tip, tail);
    const qreal length = axis.length();
    const qreal k = look.thickness;
    const qreal pointHalf = qMax(0.45, 0.008 * length * k);
    const qreal barrelHalf = qMax(0.9, 0.03 * length * k);
    const qreal shaftHalf = qMax(0.6, 0.017 * length * k);
    const qreal wing = span / 2;
    const qreal edge = qMax(0.6, length / 110);

    painter.save();
    // After the translation and the rotation by minus the axis angle, x runs from 0 at the tip to
    // length at the tail and y across the dart; restore() at the end hands the painter back
    // unchanged.
    painter.translate(tip);
    painter.rotate(-axis.angle());
    const QPen outlinePen(QColor(20, 20, 20, 220), std::clamp(length / 60, 0.8, 2.0), Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin);
    // The outline is stroked before the fill, so the fill covers its inner half and only a dark
    // border outside the part remains.
    auto paintPart = [&](const QPainterPath &path, const QBrush &brush, const QColor &rim) {
        if (look.outline)
            painter.strokePath(path, outlinePen);
        painter.fillPath(path, brush);
        painter.strokePath(path, QPen(rim, edge / 2));
    };

    // Flights first: the shaft runs through them.
    const qreal flightStart = 0.64 * length;
    const QPainterPath wings = [&] {
        QPainterPath upper(QPointF(flightStart, -shaftHalf));
        upper.cubicTo(QPointF(0.76 * length, -shaftHalf), QPointF(0.84 * length, -wing * 0.8),
                      QPointF(0.9 * length, -wing));
        upper.lineTo(0.985 * length, -wing);
        upper.quadTo(QPointF(length, -wing), QPointF(length, -wing * 0.9));
        upper.lineTo(length, -shaftHalf);
        upper.closeSubpath();
        QPainterPath both = upper;
        // The upper flight is mirrored across the axis as a second subpath, giving both flights in
        // one path.
        both.addPath(QTransform::fromScale(1, -1).map(upper));
        return both;
    }();
    QLinearGradient flightShade(0, -wing, 0, wing);
    flightShade.setColorAt(0.0, look.flight.lighter(135));
    flightShade.setColorAt(0.45, look.flight);
    flightShade.setColorAt(0.55, look.flight.darker(125));
    flightShade.setColorAt(1.0, look.flight.darker(150));
    paintPart(wings, flightShade, look.flight.darker(190));
    if (look.flightMark.isValid()) {
        QPainterPath stripe;
        stripe.addRect(QRectF(0.86 * length, -wing, 0.05 * length, 2 * wing));
        // The stripe, from 0.86 to 0.91 of the length, is clipped to the flights so it never
        // colours the gap between them.
        painter.fillPath(stripe.intersected(wings), look.flightMark);
    }

    // Shaft, with the edge-on third flight along it.
    QPainterPath shaft;
    // The shaft spans 0.52 to 0.98 of the length, under the barrel's back end and through the
    // flights, which were painted before it.
    shaft.addRoundedRect(QRectF(0.52 * length, -shaftHalf, 0.46 * length, 2 * shaftHalf),
                         shaftHalf / 2, shaftHalf / 2);
    paintPart(shaft, metal(look.shaft, shaftHalf), look.shaft.darker(200));
    painter.fillRect(QRectF(flightStart + 0.02 * length, -edge / 2, 0.34 * length, edge),
                     look.flight.darker(160));

    // Barrel: a slim torpedo with grip rings.
    const QPainterPath barrel =
        mirrored({QPointF(0.2 * length, -pointHalf * 1.6), QPointF(0.25 * length, -barrelHalf),
                  QPointF(0.47 * length, -barrelHalf), QPointF(0.54 * length, -shaftHalf * 1.2)});
    paintPart(barrel, metal(look.barrel, barrelHalf), look.barrel.darker(220));
    const qreal ringGap = 0.022 * length;
    // Rings are drawn only when they fall at least 1.6 px apart, that is for darts at least about
    // 73 px long: the 98 px marker gets seven, the cursor none.
    if (ringGap >= 1.6) {
        painter.save();
        // Clipping to the barrel makes the ring lines follow its taper instead of running out to
        // the full barrelHalf.
        painter.setClipPath(barrel);
        painter.setPen(QPen(QColor(0, 0, 0, 90), qMin(1.0, ringGap / 3)));
        for (qreal x = 0.29 * length; x < 0.44 * length; x += ringGap)
            painter.drawLine(QPointF(x, -barrelHalf), QPointF(x, barrelHalf));
        painter.restore();
    }

    // Steel point, sharp at the tip.
    const QPainterPath point = mirrored({QPointF(0, 0), QPointF(0.06 * length, -pointHalf),
                                         QPointF(0.21 * length, -pointHalf * 1.4)});
    // The point is painted last, so it lies over the front of the barrel.
    paintPart(point, metal(look.point, pointHalf * 1.3), look.point.darker(200));

    painter.restore();
}

DartLook greyDart()
{
    return {QColor(215, 218, 222),
            QColor(150, 152, 156),
            QColor(90, 92, 96),
            QColor(128, 130, 134),
            QColor(),
            1.0,
            false};
}

DartLook matchDart(qreal thickness, bool outline)
{
    return {QColor(225, 228, 232),
            QColor(98, 104, 114),
            QColor(35, 35, 40),
            QColor(205, 25, 35),
            QColor(250, 250, 250),
            thickness,
            outline};
}

QPixmap dartMarker(qreal scale)
{
    return cachedAt(Picture::DartMarker, scale, drawDartMarker);
}

QCursor dartCursor(qreal scale)
{
    // Any other scale builds a new cursor on every call from the scaled pixmap, the hotspot scaled
    // with it: 1.5 gives 24, 24.
    if (scale != 1.0) {
        const int hotspot = qRound(16 * scale);
        return QCursor(cachedAt(Picture::CursorDart, scale, drawCursorDart), hotspot, hotspot);
    }
    // At scale 1 the QCursor is built once and then kept in the cache.
    Cache &c = cache();
    if (!c.cursor)
        c.cursor = QCursor(cached(Picture::CursorDart, drawCursorDart), 16, 16);
    return *c.cursor;
}

} // namespace tembrel::Artwork
