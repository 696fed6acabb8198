#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

#include <cstdint>
#include <vector>

class QChart;

namespace tembrel {

struct DrillFigures;
struct HistoryStatistics;
struct MatchPoint;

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

// The points of a level on the charts: five colours told apart with any
// colour vision, circles for levels 1 to 5 and triangles for 6 to 10.
QColor levelColour(int level);

// A pause in play that breaks the trend line: longer than GapDays, and
// than GapTimesUsual times the person's usual pause between two matches.
// The mean of the last matches says how the person played lately; drawn
// across months without a match it would show a change of form that no
// match made. A person who plays once a week still has a line.
inline constexpr std::int64_t GapDays = 28;
inline constexpr std::int64_t GapTimesUsual = 10;

// The trend line through the points' moving means, one line from gap to
// gap, thinned as the chart draws it: a few hundred points in all.
QList<QList<QPointF>> trendLines(const std::vector<MatchPoint> &points);

// The charts' texts at the screen's scale.
void setScale(QChart *chart, qreal scale);

} // namespace StatisticsCharts

} // namespace tembrel
