#pragma once

#include <QString>

class QChart;

namespace tembrel {

struct MatchChart;

// The results screen's chart of one match, drawn with Qt Charts in the
// statistics screen's look: both players' running three-dart averages turn
// by turn, the legs as alternate shaded stretches of the turns, and under
// each leg the darts its winner took, in the colour of the winner's line.
namespace ResultsChart {

// Series "You" and "Kestro": a point's x is the turn's place in the match,
// its y the player's average after it. The bottom axis, a QCategoryAxis,
// has one category per leg, ending half a turn after the leg's last turn.
QChart *of(const MatchChart &match);

// The chart's texts, lines and points at the screen's scale.
void setScale(QChart *chart, qreal scale);

// The label under a leg: its winner's darts in the winner's colour, or a
// dash for a leg left unfinished. Kept unique per leg, as the axis needs.
QString legLabel(const MatchChart &match, std::size_t leg);

// What the chart shows, in words, for a screen reader.
QString summary(const MatchChart &match);

} // namespace ResultsChart

} // namespace tembrel
