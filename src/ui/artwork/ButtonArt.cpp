// The buttons' pictures: OK and Cancel, plain and lit, and the which-dart
// dialog's faces.

#include "artwork/Artwork.h"
#include "artwork/Canvas.h"
#include "artwork/DartArt.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace tembrel::Artwork {

namespace {

// Layers, in order: the body, the lit button's inner glow, the gloss, and the text over its own
// shadow.
QPixmap drawButton(ButtonKind kind, bool lit)
{
    const QSize size(100, 35);
    QPixmap pixmap = canvas(size);
    QPainter painter(&pixmap);
    beginPainting(painter);

    // A 1-pixel inset keeps the lit button's 2-pixel pen, centred on the outline, inside the 100 x
    // 35 canvas. The body is 98 x 33.
    const QRectF body = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    const qreal radius = 9;
    QLinearGradient fill(0, body.top(), 0, body.bottom());
    if (lit) {
        fill.setColorAt(0.0, QColor(130, 190, 255));
        fill.setColorAt(0.5, QColor(60, 135, 240));
        fill.setColorAt(1.0, QColor(30, 95, 210));
    } else {
        fill.setColorAt(0.0, QColor(70, 120, 200));
        fill.setColorAt(0.5, QColor(38, 82, 165));
        fill.setColorAt(1.0, QColor(20, 52, 120));
    }
    painter.setPen(QPen(lit ? QColor(235, 248, 255) : QColor(14, 36, 86), lit ? 2.0 : 1.2));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, radius, radius);

    if (lit) {
        // A soft inner glow along the edge.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(170, 225, 255, 150), 2.0));
        // Inset by 2, with the corner radius cut by 2, so the glow's corners run parallel to the
        // outline.
        painter.drawRoundedRect(body.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
    }

    // Gloss on the upper half.
    const QRectF gloss(body.left() + 3, body.top() + 2, body.width() - 6, body.height() * 0.45);
    QLinearGradient shine(0, gloss.top(), 0, gloss.bottom());
    shine.setColorAt(0.0, QColor(255, 255, 255, lit ? 150 : 105));
    shine.setColorAt(1.0, QColor(255, 255, 255, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawRoundedRect(gloss, radius - 3, radius - 3);

    const QString text = kind == ButtonKind::Ok ? QStringLiteral("OK") : QStringLiteral("Cancel");
    painter.setFont(sansFont(16, true));
    painter.setPen(QColor(0, 20, 60, 170));
    // The shadow text, one pixel down and to the right, goes first so the main text covers all but
    // its lower-right fringe.
    painter.drawText(body.translated(1, 1), Qt::AlignCenter, text);
    painter.setPen(lit ? QColor(255, 255, 230) : QColor(255, 255, 255));
    painter.drawText(body, Qt::AlignCenter, text);
    return pixmap;
}

QPixmap drawWhichDart(int darts)
{
    QPixmap pixmap = canvas(QSize(41, 41));
    QPainter painter(&pixmap);
    beginPainting(painter);

    painter.setFont(sansFont(20, true));
    painter.setPen(QColor(192, 0, 0));
    // The digit is centred in the left 17 pixels, which overlap the darts' area by 2.
    painter.drawText(QRectF(0, 0, 17, 41), Qt::AlignCenter, QString::number(darts));

    // The darts stand side by side, points down and leaning a little, in the
    // part right of the digit.
    const qreal left = 15;
    const qreal width = 36 - left;
    for (int i = 0; i < darts; ++i) {
        // Each dart is centred in its own equal share of the 21 pixels from x = 15. For three
        // darts, x is 18.5, 25.5 and 32.5. The point is 2 pixels left at the bottom and the tail
        // is 3 pixels right at the top.
        const qreal x = left + width * (i + 0.5) / darts;
        drawDart(painter, QPointF(x - 2, 39.5), QPointF(x + 3, 4.5), 8, matchDart(1.6, false));
    }
    return pixmap;
}

} // namespace

QPixmap button(ButtonKind kind, bool lit, qreal scale)
{
    // Each kind and state pair has its own cache slot, so a lit picture never takes the place of a
    // plain one.
    const Picture picture = kind == ButtonKind::Ok
                                ? (lit ? Picture::OkLit : Picture::OkPlain)
                                : (lit ? Picture::CancelLit : Picture::CancelPlain);
    return cachedAt(picture, scale, [=] { return drawButton(kind, lit); });
}

QPixmap whichDartButton(int darts, qreal scale)
{
    // The dialog asks for one, two or three darts; anything else is drawn
    // as the nearest of those.
    const int shown = std::clamp(darts, 1, 3);
    const Picture picture = shown == 1   ? Picture::WhichDart1
                            : shown == 2 ? Picture::WhichDart2
                                         : Picture::WhichDart3;
    return cachedAt(picture, scale, [=] { return drawWhichDart(shown); });
}

} // namespace tembrel::Artwork
