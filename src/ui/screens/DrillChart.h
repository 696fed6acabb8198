#pragma once

#include <QString>

class QChart;

namespace tembrel {

class Drill;

// The drill results screen's chart of one session, in the look of the
// match's results chart (StatisticsCharts::makeChart): around the clock the
// hit rate per target; the 27 game the hits per double as bars and the
// points after each round as a line; checkout practice the share of the
// range the person finished beside each level of the Kestro Player; a
// scoring round the score per turn as bars and the running 3-dart average
// as a line. The categories along the bottom are the targets, the levels or
// the turns.
namespace DrillChart {

struct Made {
    QChart *chart = nullptr;
    // What the chart shows, in words, for a screen reader.
    QString summary;
};

Made of(const Drill &drill);

// The chart's texts, bars and lines at the screen's scale.
void setScale(QChart *chart, qreal scale);

} // namespace DrillChart

} // namespace tembrel
