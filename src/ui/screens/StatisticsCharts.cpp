#include "screens/StatisticsCharts.h"

#include "DrillStatistics.h"
#include "HistoryStatistics.h"
#include "widgets/ScreenWindow.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGuiApplication>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace tembrel::StatisticsCharts {

namespace {

// Sizes at scale 1, in points and pixels.
constexpr qreal TitlePoints = 9;
constexpr qreal LabelPoints = 7;
// Small enough for ten levels and the trend beside the average chart.
constexpr qreal LegendPoints = 6.5;
constexpr qreal MarkerPixels = 6;
constexpr qreal TrendPixels = 2;

const QColor TrendColour(0, 0, 160);

qreal msecs(std::int64_t date)
{
    return static_cast<qreal>(date) * 1000.0;
}

// The harder half of the levels is marked with triangles: five colours
// that every eye tells apart, and two shapes, make the ten levels.
bool triangleLevel(int level)
{
    return level > 5;
}

// One point of a scatter series, drawn once as a picture that the series
// stamps at every point: a history of thousands of matches would otherwise
// make a graphics item of each.
QImage markerImage(const QColor &colour, qreal pixels, bool triangle)
{
    // Drawn at twice the size and more on a high-DPI screen, so it stays sharp.
    const qreal ratio = 2 * qGuiApp->devicePixelRatio();
    const int side = qMax(2, qCeil(pixels * ratio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(140), ratio / 2));
    painter.setBrush(colour);
    const QRectF inside =
        QRectF(image.rect()).adjusted(ratio / 2, ratio / 2, -ratio / 2, -ratio / 2);
    if (triangle)
        painter.drawPolygon(QPolygonF{QPointF(inside.center().x(), inside.top()),
                                      inside.bottomRight(), inside.bottomLeft()});
    else
        painter.drawEllipse(inside);
    return image;
}

// The marker is set before the series has points or a chart: a scatter
// series without a light marker makes a graphics item of every point.
void setMarker(QScatterSeries *points, qreal scale)
{
    const bool triangle = points->markerShape() == QScatterSeries::MarkerShapeTriangle;
    // A triangle as large as a circle looks smaller.
    const qreal pixels = MarkerPixels * scale * (triangle ? 1.3 : 1.0);
    points->setMarkerSize(pixels);
    points->setLightMarker(markerImage(points->color(), pixels, triangle));
}

QScatterSeries *makePoints(const QString &name, const QColor &colour, bool triangle = false)
{
    auto *points = new QScatterSeries;
    points->setName(name);
    // Under the marker picture, which draws the circle and its rim, the
    // series still makes a graphics item of every point: square ones with
    // no pen know their bounds at once, where a circle's are worked out by
    // stroking its outline, point by point. A triangle's shape is the
    // legend's mark of the harder levels.
    points->setMarkerShape(triangle ? QScatterSeries::MarkerShapeTriangle
                                    : QScatterSeries::MarkerShapeRectangle);
    points->setColor(colour);
    points->setPen(Qt::NoPen);
    setMarker(points, 1);
    return points;
}

// The moving mean changes slowly from match to match; a line through
// thousands of matches is drawn through at most TrendPoints of them, evenly
// spread, the last always among them. (A line series strokes its whole
// outline on every change, which would cost more than all the rest.)
constexpr std::size_t TrendPoints = 400;

// Likewise the points of a chart, about one to a pixel across it: more
// would cover the chart in a blot and cost a moment to make and draw (each
// is a graphics item). The screen's table counts every match.
constexpr std::size_t MatchPoints = 500;

// Every step-th of the points, the last always among them.
std::size_t stepFor(std::size_t points, std::size_t most)
{
    return std::max<std::size_t>((points + most - 1) / most, 1);
}

template <typename Take> void everyStep(std::size_t count, std::size_t step, Take take)
{
    for (std::size_t i = 0; i < count; i += step)
        take(i);
    if (count > 0 && (count - 1) % step != 0)
        take(count - 1);
}

// The charts draw matches (MatchPoint) and drill sessions (DrillPoint) alike:
// a date, a value and the moving mean; a pause longer than a gap breaks the
// trend into lines.
template <typename Point> QList<QList<QPointF>> trendLinesOf(const std::vector<Point> &points)
{
    QList<QList<QPointF>> lines;
    if (points.empty())
        return lines;
    // The usual pause between two matches: the median, which a few long
    // pauses do not move.
    std::vector<std::int64_t> pauses;
    for (std::size_t i = 1; i < points.size(); ++i)
        pauses.push_back(points[i].date - points[i - 1].date);
    std::int64_t usual = 0;
    if (!pauses.empty()) {
        std::nth_element(pauses.begin(), pauses.begin() + pauses.size() / 2, pauses.end());
        usual = pauses[pauses.size() / 2];
    }
    const std::int64_t gap = std::max(GapDays * 24 * 60 * 60, GapTimesUsual * usual);
    // Thinned as one line, so that a long history keeps its TrendPoints.
    const std::size_t step = stepFor(points.size(), TrendPoints);
    std::size_t begin = 0;
    for (std::size_t end = 1; end <= points.size(); ++end) {
        if (end < points.size() && points[end].date - points[end - 1].date <= gap)
            continue;
        QList<QPointF> line;
        everyStep(end - begin, step, [&](std::size_t i) {
            const Point &point = points[begin + i];
            line.append({msecs(point.date), point.moving});
        });
        lines.append(line);
        begin = end;
    }
    return lines;
}

} // namespace

QList<QList<QPointF>> trendLines(const std::vector<MatchPoint> &points)
{
    return trendLinesOf(points);
}

namespace {

// A chart's title, and what a point is where not every match is one: in
// short in the title, which must fit the chart's width, and in full in the
// chart's tooltip.
void setTitle(QChart *chart, const QString &title, std::size_t step, std::size_t matches,
              bool byLevel)
{
    if (step == 1) {
        chart->setTitle(title);
        return;
    }
    chart->setTitle(QStringLiteral("%1 (1 in %2%3 shown)")
                        .arg(title)
                        .arg(step)
                        .arg(byLevel ? QStringLiteral(" of each level") : QString()));
    chart->setToolTip(
        byLevel ? QStringLiteral("Of the %1 matches, one in every %2 of each level is a point, "
                                 "with each level's first and last: no level played is left out.")
                      .arg(QLocale().toString(qulonglong(matches)))
                      .arg(step)
                : QStringLiteral("Of the %1 matches, one in every %2 is a point, with the first "
                                 "and the last.")
                      .arg(QLocale().toString(qulonglong(matches)))
                      .arg(step));
}

// Series are added to the chart empty and given their points last, once the
// axes, fonts and markers are set: every change before would make the chart
// work out the place of every point again.
struct Filling {
    QXYSeries *series;
    QList<QPointF> points;
};

// The trend, a line of its own after each gap; the legend names the first.
template <typename Point>
std::vector<Filling> addTrend(QChart *chart, const std::vector<Point> &points, const QString &of)
{
    std::vector<Filling> fillings;
    QList<QList<QPointF>> lines = trendLinesOf(points);
    if (lines.isEmpty())
        lines.append(QList<QPointF>());
    for (QList<QPointF> &line : lines) {
        auto *trend = new QLineSeries;
        trend->setName(QStringLiteral("Last %1 %2").arg(HistoryStatistics::MovingWindow).arg(of));
        trend->setColor(TrendColour);
        chart->addSeries(trend);
        if (!fillings.empty())
            chart->legend()->markers(trend).constFirst()->setVisible(false);
        fillings.push_back({trend, std::move(line)});
    }
    return fillings;
}

void fill(const std::vector<Filling> &fillings)
{
    for (const Filling &filling : fillings)
        filling.series->replace(filling.points);
}

// The time axis over the matches' span: whole hours within a day or two,
// whole days up to three months, months beyond; ticks fall on whole units,
// so every label names its place.
template <typename Point> void setTimeRange(QDateTimeAxis *time, const std::vector<Point> &points)
{
    constexpr std::int64_t Hour = 60 * 60;
    constexpr std::int64_t Day = 24 * Hour;
    const QDateTime first = QDateTime::fromSecsSinceEpoch(points.front().date);
    const QDateTime last = QDateTime::fromSecsSinceEpoch(points.back().date);
    const std::int64_t span = points.back().date - points.front().date;
    QDateTime from;
    QDateTime to;
    int parts = 4;
    if (span <= 2 * Day) {
        // Whole hours, a tick every step hours.
        const std::int64_t hours = std::max<std::int64_t>(1, (span + Hour - 1) / Hour + 1);
        const std::int64_t step = (hours + 3) / 4;
        from = QDateTime(first.date(), QTime(first.time().hour(), 0));
        parts = int((hours + step - 1) / step);
        to = from.addSecs(parts * step * Hour);
        while (to < last) { // a last match late in its hour
            ++parts;
            to = to.addSecs(step * Hour);
        }
        time->setFormat(span < Day && first.date() == last.date() ? QStringLiteral("HH:mm")
                                                                  : QStringLiteral("d MMM HH:mm"));
        time->setTitleText(span < Day && first.date() == last.date()
                               ? QLocale().toString(first.date(), QLocale::LongFormat)
                               : QString());
    } else if (span <= 90 * Day) {
        // Whole days at midnight.
        const qint64 days = first.date().daysTo(last.date()) + 1;
        const qint64 step = (days + 3) / 4;
        parts = int((days + step - 1) / step);
        from = first.date().startOfDay();
        to = first.date().addDays(parts * step).startOfDay();
        time->setFormat(QStringLiteral("d MMM"));
        time->setTitleText(QString());
    } else {
        // Months: the first of a month to the first of a later one.
        const QDate start(first.date().year(), first.date().month(), 1);
        const int months =
            (last.date().year() - start.year()) * 12 + last.date().month() - start.month() + 1;
        const int step = (months + 3) / 4;
        parts = (months + step - 1) / step;
        from = start.startOfDay();
        to = start.addMonths(parts * step).startOfDay();
        time->setFormat(QStringLiteral("MMM yyyy"));
        time->setTitleText(QString());
    }
    time->setRange(from, to);
    time->setTickCount(parts + 1);
}

// Time along the bottom, the figure up the side from 0 (or from below the
// lowest point, where one is below 0), both for every series.
template <typename Point>
void addAxes(QChart *chart, const std::vector<Point> &points, const QString &figure)
{
    auto *time = new QDateTimeAxis;
    if (points.empty()) {
        // Nothing to place in time: no dates, rather than false ones.
        time->setLabelsVisible(false);
        time->setTickCount(2);
    } else {
        setTimeRange(time, points);
    }

    auto *value = new QValueAxis;
    double highest = 0;
    double lowest = 0;
    for (const Point &point : points) {
        highest = std::max(highest, point.value);
        lowest = std::min(lowest, point.value);
    }
    // Ticks at whole multiples of a round step, each labelled with its
    // value; the top one above the highest point, which would be cut in half
    // on the plot's edge.
    const double step = niceStep(highest - lowest);
    value->setTickType(QValueAxis::TicksDynamic);
    value->setTickAnchor(0);
    value->setTickInterval(step);
    value->setRange(lowest < 0 ? (std::ceil(lowest / step) - 1) * step : 0,
                    (std::floor(highest / step) + 1) * step);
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

double niceStep(double highest)
{
    const double rough = std::max(highest, 1.0) / 4;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double nice : {1.0, 2.0, 5.0})
        if (nice * power >= rough)
            return std::max(1.0, nice * power);
    return std::max(1.0, 10 * power);
}

QColor levelColour(int level)
{
    // Okabe and Ito's colours for every kind of colour vision, without the
    // yellow and the sky blue that are pale on the panel's grey; levels 6 to
    // 10 take them again, with triangles.
    static const QColor colours[] = {QColor(0x00, 0x72, 0xB2), QColor(0xE6, 0x9F, 0x00),
                                     QColor(0x00, 0x9E, 0x73), QColor(0xD5, 0x5E, 0x00),
                                     QColor(0xCC, 0x79, 0xA7)};
    return colours[(std::clamp(level, 1, 10) - 1) % 5];
}

QChart *averages(const HistoryStatistics &statistics, qreal scale)
{
    const std::vector<MatchPoint> &matches = statistics.averages;
    // Thinned level by level, every step-th match of each with its first and
    // last: a level whose matches fall in step with the thinning keeps its
    // points, and no level played is left off.
    const std::size_t step = stepFor(matches.size(), MatchPoints);
    QChart *chart = makeChart(QString());
    setTitle(chart, QStringLiteral("Your 3-dart average per match, by level"), step, matches.size(),
             true);
    std::array<std::vector<std::size_t>, HistoryStatistics::Levels> matchesOf;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const int level = matches[i].level;
        if (level >= 1 && level <= HistoryStatistics::Levels)
            matchesOf[static_cast<std::size_t>(level - 1)].push_back(i);
    }
    std::array<QList<QPointF>, HistoryStatistics::Levels> byLevel;
    for (std::size_t level = 0; level < byLevel.size(); ++level) {
        const std::vector<std::size_t> &played = matchesOf[level];
        everyStep(played.size(), step, [&](std::size_t i) {
            const MatchPoint &point = matches[played[i]];
            byLevel[level].append({msecs(point.date), point.value});
        });
    }
    // The trend first, then the levels by number: below the chart, in one
    // row, where all ten find room.
    chart->legend()->setAlignment(Qt::AlignBottom);
    std::vector<Filling> fillings = addTrend(chart, statistics.averages, QStringLiteral("matches"));
    for (int level = 1; level <= HistoryStatistics::Levels; ++level) {
        QList<QPointF> &points = byLevel[static_cast<std::size_t>(level - 1)];
        if (points.isEmpty())
            continue;
        QScatterSeries *series =
            makePoints(QString::number(level), levelColour(level), triangleLevel(level));
        chart->addSeries(series);
        fillings.push_back({series, std::move(points)});
    }
    addAxes(chart, statistics.averages, QStringLiteral("Average"));
    setScale(chart, scale);
    fill(fillings);
    return chart;
}

QChart *dartsPerLegWon(const HistoryStatistics &statistics, qreal scale)
{
    const std::vector<MatchPoint> &matches = statistics.dartsPerLegWon;
    const std::size_t step = stepFor(matches.size(), MatchPoints);
    QChart *chart = makeChart(QString());
    setTitle(chart, QStringLiteral("Darts per leg won"), step, matches.size(), false);
    QScatterSeries *series = makePoints(QStringLiteral("Match"), QColor(96, 96, 96));
    chart->addSeries(series);
    QList<QPointF> points;
    everyStep(matches.size(), step, [&](std::size_t i) {
        points.append({msecs(matches[i].date), matches[i].value});
    });
    std::vector<Filling> fillings{{series, std::move(points)}};
    for (Filling &trend : addTrend(chart, statistics.dartsPerLegWon, QStringLiteral("matches")))
        fillings.push_back(std::move(trend));
    addAxes(chart, statistics.dartsPerLegWon, QStringLiteral("Darts"));
    setScale(chart, scale);
    fill(fillings);
    return chart;
}

QChart *drillFigures(const DrillFigures &figures, const QString &title, const QString &figure,
                     qreal scale)
{
    const std::vector<DrillPoint> &sessions = figures.sessions;
    const std::size_t step = stepFor(sessions.size(), MatchPoints);
    QChart *chart = makeChart(QString());
    setTitle(chart, title, step, sessions.size(), false);
    QScatterSeries *series = makePoints(QStringLiteral("Session"), QColor(96, 96, 96));
    chart->addSeries(series);
    QList<QPointF> points;
    everyStep(sessions.size(), step, [&](std::size_t i) {
        points.append({msecs(sessions[i].date), sessions[i].value});
    });
    std::vector<Filling> fillings{{series, std::move(points)}};
    for (Filling &trend : addTrend(chart, sessions, QStringLiteral("sessions")))
        fillings.push_back(std::move(trend));
    addAxes(chart, sessions, figure);
    setScale(chart, scale);
    fill(fillings);
    return chart;
}

void setScale(QChart *chart, qreal scale)
{
    // Every change redraws the chart; the screen asks again for the same scale.
    const char *const ScaleProperty = "tembrelScale";
    if (chart->property(ScaleProperty).toReal() == scale)
        return;
    chart->setProperty(ScaleProperty, scale);
    QFont title = ScreenWindow::boldFont(TitlePoints * scale);
    chart->setTitleFont(title);
    QFont legend = chart->legend()->font();
    legend.setPointSizeF(LegendPoints * scale);
    chart->legend()->setFont(legend);
    QFont labels = legend;
    labels.setPointSizeF(LabelPoints * scale);
    for (QAbstractAxis *axis : chart->axes()) {
        axis->setLabelsFont(labels);
        axis->setTitleFont(labels);
    }
    for (QAbstractSeries *series : chart->series()) {
        if (auto *points = qobject_cast<QScatterSeries *>(series)) {
            setMarker(points, scale);
        } else if (auto *line = qobject_cast<QLineSeries *>(series)) {
            QPen pen = line->pen();
            pen.setWidthF(TrendPixels * scale);
            line->setPen(pen);
        }
    }
}

} // namespace tembrel::StatisticsCharts
