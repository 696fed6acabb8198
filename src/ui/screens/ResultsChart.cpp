#include "screens/ResultsChart.h"

#include "match/MatchChart.h"
#include "screens/StatisticsCharts.h"
#include "widgets/ScreenWindow.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tembrel::ResultsChart {

namespace {

// Sizes at scale 1, in points and pixels.
constexpr qreal PointPixels = 4;
constexpr qreal SmallestLegendPoints = ScreenWindow::SmallestReadablePoints;
// Up to this many turns of a player are marked as points on its line.
constexpr std::size_t MostMarkedTurns = 40;

const QColor YouColour(0, 70, 190);
const QColor LegShade(0, 0, 0, 22);

QColor colourOf(Player p)
{
    return p == Player::You ? YouColour : ScreenWindow::Red;
}

QString nameOf(Player p)
{
    return p == Player::You ? QStringLiteral("You") : QStringLiteral("Kestro");
}

int lastTurnOf(const MatchChart &match)
{
    return match.legs.empty() ? 0 : match.legs.back().lastTurn;
}

// The value axis from 0 to a round value above highest, ticks on round steps.
QValueAxis *valueAxis(double highest)
{
    auto *axis = new QValueAxis;
    const double step = StatisticsCharts::niceStep(highest);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setRange(0, std::max(1.0, std::ceil(highest / step)) * step);
    axis->setLabelFormat(QStringLiteral("%d"));
    return axis;
}

// The turns along the bottom, cut into the legs: every other leg shaded,
// each labelled in the middle of its stretch.
QCategoryAxis *legAxis(const MatchChart &match)
{
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    axis->setStartValue(0.5);
    for (std::size_t i = 0; i < match.legs.size(); ++i)
        axis->append(legLabel(match, i), match.legs[i].lastTurn + 0.5);
    axis->setRange(0.5, std::max(lastTurnOf(match), 1) + 0.5);
    axis->setShadesVisible(true);
    axis->setShadesPen(Qt::NoPen);
    axis->setShadesBrush(LegShade);
    axis->setGridLineVisible(false);
    axis->setTitleText(QStringLiteral("Darts per leg, in the winner's colour"));
    return axis;
}

} // namespace

QChart *of(const MatchChart &match)
{
    QChart *chart = StatisticsCharts::makeChart(QStringLiteral("3-dart average, turn by turn"));
    double highest = 0;
    std::vector<std::pair<QLineSeries *, QList<QPointF>>> lines;
    for (Player p : Players) {
        auto *line = new QLineSeries;
        line->setName(nameOf(p));
        line->setColor(colourOf(p));
        // A short match has a few points: each is marked. A long one is
        // read as a line, which markers would blot.
        line->setPointsVisible(match.averages[p].size() <= MostMarkedTurns);
        chart->addSeries(line);
        QList<QPointF> points;
        for (const MatchChart::Point &point : match.averages[p]) {
            points.append({qreal(point.turn), point.average});
            highest = std::max(highest, point.average);
        }
        lines.emplace_back(line, std::move(points));
    }
    QCategoryAxis *legs = legAxis(match);
    QValueAxis *value = valueAxis(highest);
    chart->addAxis(legs, Qt::AlignBottom);
    chart->addAxis(value, Qt::AlignLeft);
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(legs);
        series->attachAxis(value);
    }
    setScale(chart, 1);
    // The points last, once axes and fonts are set (see StatisticsCharts).
    for (auto &[line, points] : lines)
        line->replace(points);
    return chart;
}

QString legLabel(const MatchChart &match, std::size_t leg)
{
    const MatchChart::Leg &played = match.legs.at(leg);
    // The axis takes each label once: legs that took the same darts differ
    // by zero-width spaces, which take no room.
    const QString unique(qsizetype(leg), QChar(0x200B));
    if (!played.won)
        return QStringLiteral("-") + unique;
    return QStringLiteral("<b style=\"color:%1\">%2</b>%3")
        .arg(colourOf(played.won->winner).name())
        .arg(played.won->darts)
        .arg(unique);
}

void setScale(QChart *chart, qreal scale)
{
    StatisticsCharts::setScale(chart, scale);
    // Its two names beside the plot stay large enough to read on a small
    // display, where they take only width.
    QFont names = chart->legend()->font();
    names.setPointSizeF(std::max(names.pointSizeF(), SmallestLegendPoints));
    chart->legend()->setFont(names);
    for (QAbstractSeries *series : chart->series()) {
        if (auto *line = qobject_cast<QLineSeries *>(series)) {
            line->setMarkerSize(PointPixels * scale);
        }
    }
}

QString summary(const MatchChart &match)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QStringList parts;
    for (Player p : Players) {
        const auto &points = match.averages[p];
        if (!points.empty())
            parts << QStringLiteral("%1: average %2 after %3 turns")
                         .arg(nameOf(p), locale.toString(points.back().average, 'f', 2))
                         .arg(points.size());
    }
    QStringList darts;
    for (const MatchChart::Leg &leg : match.legs)
        if (leg.won)
            darts << QStringLiteral("leg %1 to %2 in %3")
                         .arg(leg.leg)
                         .arg(nameOf(leg.won->winner))
                         .arg(leg.won->darts);
    if (!darts.isEmpty())
        parts << QStringLiteral("Darts per leg: ") + darts.join(QStringLiteral(", "));
    return parts.isEmpty() ? QStringLiteral("No turns") : parts.join(QStringLiteral(". "));
}

} // namespace tembrel::ResultsChart
