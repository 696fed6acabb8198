#pragma once

#include <QColor>

class QChart;

namespace tembrel {

struct DrillFigures;
struct HistoryStatistics;

// The statistics screen's two charts over time, drawn with Qt Charts: the
// person's three-dart average in every match, coloured by the match's
// level, and the darts per leg won; each with the mean of the last
// HistoryStatistics::MovingWindow matches as a line.
namespace StatisticsCharts {

// Each made at the screen's scale: a scatter series makes a graphics item
// of every point and makes them all again when its markers change size.
QChart *averages(const HistoryStatistics &statistics, qreal scale);
QChart *dartsPerLegWon(const HistoryStatistics &statistics, qreal scale);
// A drill's figure in every session of its settings, with the mean of the
// last sessions as a line; figure names the value axis.
QChart *drillFigures(const DrillFigures &figures, const QString &title, const QString &figure,
                     qreal scale);

// A chart with the screens' look: a rounded grey panel, a legend on the
// right, no animation.
QChart *makeChart(const QString &title);

// A step between ticks that reads true: 1, 2 or 5 times a power of ten,
// making about four parts of highest.
double niceStep(double highest);

// The points of a level on the charts: from green at level 1 to red at 10.
QColor levelColour(int level);

// The charts' texts at the screen's scale.
void setScale(QChart *chart, qreal scale);

} // namespace StatisticsCharts

} // namespace tembrel
