#pragma once

// The dartboard. Radii are in millimetres of a regulation board and scaled
// so the outer edge of the doubles ring lands on the given radius.

#include <QPointF>

class QPainter;

namespace tembrel::Artwork {

constexpr qreal DoubleOuterMm = 170.0;
constexpr qreal DoubleInnerMm = 162.0;
constexpr qreal TrebleOuterMm = 107.0;
constexpr qreal TrebleInnerMm = 99.0;
constexpr qreal OuterBullMm = 15.9;
constexpr qreal BullsEyeMm = 6.35;

// Draws the board centred at centre, the doubles ring's outer edge at
// doubleOuter and the number ring's outer edge at edge.
void drawBoard(QPainter &painter, QPointF centre, qreal doubleOuter, qreal edge);

// The scoring area's radius on the bull-off picture, and the whole board's.
constexpr qreal BigBoardDoubleOuter = 130.0;
constexpr qreal BigBoardEdge = 170.0;

} // namespace tembrel::Artwork
