#include "screens/StatisticsCharts.h"

#include "HistoryStatistics.h"
#include "widgets/ScreenWindow.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>

namespace tembrel::StatisticsCharts {

namespace {

// Sizes at scale 1, in points and pixels.
constexpr qreal TitlePoints = 9;
constexpr qreal LabelPoints = 7.5;
constexpr qreal MarkerPixels = 6;
constexpr qreal TrendPixels = 2;

const QColor TrendColour(0, 0, 160);

qreal msecs(std::int64_t date)
{
    return static_cast<qreal>(date) * 1000.0;
}

QChart *makeChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setBackgroundBrush(ScreenWindow::PanelGrey);
    chart->setBackgroundRoundness(4);
    chart->setMargins(QMargins(4, 2, 4, 2));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

QScatterSeries *makePoints(const QString &name, const QColor &colour)
{
    auto *points = new QScatterSeries;
    points->setName(name);
    points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    points->setColor(colour);
    points->setBorderColor(colour.darker(130));
    return points;
}

QLineSeries *makeTrend(const std::vector<MatchPoint> &points)
{
    auto *trend = new QLineSeries;
    trend->setName(QStringLiteral("Last %1 matches").arg(HistoryStatistics::MovingWindow));
    trend->setColor(TrendColour);
    QList<QPointF> line;
    line.reserve(static_cast<qsizetype>(points.size()));
    for (const MatchPoint &point : points)
        line.append({msecs(point.date), point.moving});
    trend->replace(line);
    return trend;
}

// Time along the bottom, the figure up the side from 0, both for every series.
void addAxes(QChart *chart, const std::vector<MatchPoint> &points, const QString &figure)
{
    auto *time = new QDateTimeAxis;
    std::int64_t first = points.empty() ? 0 : points.front().date;
    std::int64_t last = points.empty() ? 0 : points.back().date;
    constexpr std::int64_t Day = 24 * 60 * 60;
    if (last - first < Day) {
        first -= Day / 2;
        last += Day / 2;
    }
    time->setRange(QDateTime::fromSecsSinceEpoch(first), QDateTime::fromSecsSinceEpoch(last));
    time->setFormat(last - first > 90 * Day ? QStringLiteral("MMM yyyy") : QStringLiteral("d MMM"));
    time->setTickCount(5);

    auto *value = new QValueAxis;
    double highest = 0;
    for (const MatchPoint &point : points)
        highest = std::max(highest, point.value);
    value->setRange(0, std::max(10.0, std::ceil(highest / 10) * 10));
    value->setLabelFormat(QStringLiteral("%d"));
    value->setTitleText(figure);

    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(value, Qt::AlignLeft);
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(time);
        series->attachAxis(value);
    }
}

} // namespace

QColor levelColour(int level)
{
    // Hues from green to red, dark enough to read on the light grey.
    const qreal hue = 120.0 * (10 - std::clamp(level, 1, 10)) / 9.0;
    return QColor::fromHsvF(float(hue / 360.0), 0.85f, 0.8f);
}

QChart *averages(const HistoryStatistics &statistics)
{
    QChart *chart = makeChart(QStringLiteral("Your 3-dart average per match"));
    std::array<QList<QPointF>, HistoryStatistics::Levels> byLevel;
    for (const MatchPoint &point : statistics.averages) {
        if (point.level >= 1 && point.level <= HistoryStatistics::Levels)
            byLevel[static_cast<std::size_t>(point.level - 1)].append(
                {msecs(point.date), point.value});
    }
    for (int level = 1; level <= HistoryStatistics::Levels; ++level) {
        const QList<QPointF> &points = byLevel[static_cast<std::size_t>(level - 1)];
        if (points.isEmpty())
            continue;
        QScatterSeries *series =
            makePoints(QStringLiteral("Level %1").arg(level), levelColour(level));
        series->replace(points);
        chart->addSeries(series);
    }
    chart->addSeries(makeTrend(statistics.averages));
    addAxes(chart, statistics.averages, QStringLiteral("Average"));
    setScale(chart, 1);
    return chart;
}

QChart *dartsPerLegWon(const HistoryStatistics &statistics)
{
    QChart *chart = makeChart(QStringLiteral("Darts per leg won"));
    QScatterSeries *series = makePoints(QStringLiteral("Match"), QColor(96, 96, 96));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(statistics.dartsPerLegWon.size()));
    for (const MatchPoint &point : statistics.dartsPerLegWon)
        points.append({msecs(point.date), point.value});
    series->replace(points);
    chart->addSeries(series);
    chart->addSeries(makeTrend(statistics.dartsPerLegWon));
    addAxes(chart, statistics.dartsPerLegWon, QStringLiteral("Darts"));
    setScale(chart, 1);
    return chart;
}

void setScale(QChart *chart, qreal scale)
{
    QFont title = ScreenWindow::boldFont(TitlePoints * scale);
    chart->setTitleFont(title);
    QFont labels = chart->legend()->font();
    labels.setPointSizeF(LabelPoints * scale);
    chart->legend()->setFont(labels);
    for (QAbstractAxis *axis : chart->axes()) {
        axis->setLabelsFont(labels);
        axis->setTitleFont(labels);
    }
    for (QAbstractSeries *series : chart->series()) {
        if (auto *points = qobject_cast<QScatterSeries *>(series)) {
            points->setMarkerSize(MarkerPixels * scale);
        } else if (auto *line = qobject_cast<QLineSeries *>(series)) {
            QPen pen = line->pen();
            pen.setWidthF(TrendPixels * scale);
            line->setPen(pen);
        }
    }
}

} // namespace tembrel::StatisticsCharts
