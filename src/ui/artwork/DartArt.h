#pragma once

// Darts. One drawing for every dart of the program: the marker, the cursor,
// the which-dart faces, the icon and the dart in the game screen's board.

#include <QColor>
#include <QPointF>

class QPainter;

namespace tembrel::Artwork {

struct DartLook {
    QColor point;  // steel point
    QColor barrel; // tungsten barrel
    QColor shaft;
    QColor flight;
    QColor flightMark;     // a stripe on the flights; invalid for plain flights
    qreal thickness = 1.0; // 1 for real proportions, more for tiny pictures
    bool outline = false;  // a dark edge so the dart stands out on any colour
};

// Draws a dart from its tip to the end of its flights; span is the width
// across the flights.
void drawDart(QPainter &painter, QPointF tip, QPointF tail, qreal span, const DartLook &look);

// The grey dart of the throw marker.
DartLook greyDart();
// The dart thrown in the game: steel, dark shaft, red flights with a white
// stripe; thicker and outlined for small pictures.
DartLook matchDart(qreal thickness, bool outline);

} // namespace tembrel::Artwork
