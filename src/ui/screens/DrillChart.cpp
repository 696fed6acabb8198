/*
 * Turns one finished drill session into a Qt chart and a line of text with the same figures. of()
 * picks the builder by the drill's dynamic type; each builder creates the chart with
 * StatisticsCharts::makeChart, adds its axes to the chart, then its series through attach(), and
 * returns both in a Made. setScale() then sets the fonts and marker sizes, once from of() at scale
 * 1 and again whenever the scale changes. Added series and axes are owned by their QChart, so the
 * builders never delete what they create.
 */
#include "screens/DrillChart.h"

#include "match/MatchRules.h"
#include "practice/AroundTheClock.h"
#include "practice/CheckoutPractice.h"
#include "practice/DoublesGame.h"
#include "practice/FinishTable.h"
#include "practice/ScoringRound.h"
#include "screens/StatisticsCharts.h"
#include "widgets/FigureText.h"
#include "widgets/ScreenWindow.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tembrel::DrillChart {

namespace {

// The session's own figures are blue; the level comparisons and the bars under a line are grey.
const QColor PersonColour(0, 70, 190);
const QColor LevelsColour(150, 150, 150);
// The size of a line's points at scale 1; setScale() multiplies it.
constexpr qreal PointPixels = 4;
// Sizes at scale 1, in points.
constexpr qreal TitlePoints = 10.5;
constexpr qreal TextPoints = 8.25;
constexpr qreal CrowdedPoints = 6.75;
// A category axis with more labels than this gets the smaller crowded font.
constexpr qsizetype CrowdedCategories = 12;
// A longer round names every fifth turn along the bottom.
constexpr int EveryTurnNamed = 20;

QString numberName(int number)
{
    return number == Bull ? QStringLiteral("Bull") : QString::number(number);
}

// A value axis from lowest (0 unless below it) to a round value above
// highest, its ticks on round steps.
QValueAxis *valueAxis(double lowest, double highest, const QString &title)
{
    auto *axis = new QValueAxis;
    // The step is chosen for the larger magnitude, so negative points share the positive ticks'
    // step. With a step of 25, lowest -30 and highest 80 give a range of -50 to 100; the top is
    // never below one step and the bottom never above 0.
    const double step = StatisticsCharts::niceStep(std::max(highest, -lowest));
    axis->setTickType(QValueAxis::TicksDynamic);
    // Anchored at 0, the ticks fall on whole multiples of the step.
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setRange(std::min(0.0, std::floor(lowest / step) * step),
                   std::max(1.0, std::ceil(highest / step)) * step);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTitleText(title);
    return axis;
}

QBarCategoryAxis *categoryAxis(const QStringList &categories, const QString &title)
{
    auto *axis = new QBarCategoryAxis;
    axis->append(categories);
    axis->setGridLineVisible(false);
    axis->setTitleText(title);
    return axis;
}

QBarSet *barSet(const QString &name, const QColor &colour, const QList<qreal> &values)
{
    auto *set = new QBarSet(name);
    set->setColor(colour);
    set->setBorderColor(colour.darker(130));
    set->append(values);
    return set;
}

// A line along the bars: point k stands over category k.
QLineSeries *lineOver(const QString &name, const QColor &colour, const QList<qreal> &values)
{
    auto *line = new QLineSeries;
    line->setName(name);
    line->setColor(colour);
    line->setPointsVisible(true);
    // A category axis places category k at x value k, so point k of the line sits over bar k.
    for (qsizetype k = 0; k < values.size(); ++k)
        line->append(qreal(k), values[k]);
    return line;
}

void attach(QChart *chart, QAbstractSeries *series, QAbstractAxis *bottom, QAbstractAxis *side)
{
    chart->addSeries(series);
    // Both axes must already be in the chart before attachAxis(), which is why every builder calls
    // addAxis() first.
    series->attachAxis(bottom);
    series->attachAxis(side);
}

Made aroundTheClock(const AroundTheClock &drill)
{
    QChart *chart = StatisticsCharts::makeChart(QStringLiteral("Hit rate per target"));
    QStringList targets;
    QList<qreal> rates;
    QStringList words;
    // A target with no darts gets a 0 bar but is left out of the text.
    for (const TargetCount &target : drill.figures().targets) {
        targets << numberName(target.number);
        const double rate = target.hitRate().value_or(0);
        rates << rate;
        if (target.darts > 0)
            words << QStringLiteral("%1: %2 of %3")
                         .arg(numberName(target.number))
                         .arg(target.hits)
                         .arg(target.darts);
    }
    auto *bars = new QBarSeries;
    bars->append(barSet(QStringLiteral("Hit rate (%)"), PersonColour, rates));
    // A single series needs no legend.
    chart->legend()->hide();
    QBarCategoryAxis *bottom = categoryAxis(targets, QStringLiteral("Target"));
    auto *side = valueAxis(0, 100, QStringLiteral("%"));
    // The side axis keeps the range valueAxis() gives for 0 to 100, with ticks at every 25 instead
    // of its chosen step.
    side->setTickInterval(25);
    chart->addAxis(bottom, Qt::AlignBottom);
    chart->addAxis(side, Qt::AlignLeft);
    attach(chart, bars, bottom, side);
    return {chart, QStringLiteral("Hits of the darts thrown at each target: ") +
                       words.join(QStringLiteral(", "))};
}

Made doublesGame(const DoublesGame &drill)
{
    QChart *chart =
        StatisticsCharts::makeChart(QStringLiteral("Hits per double, points after each round"));
    QStringList doubles;
    QList<qreal> hits;
    for (const TargetCount &at : drill.figures().doubles) {
        doubles << numberName(at.number);
        hits << at.hits;
    }
    QList<qreal> points;
    // Starting at 0 and at StartPoints, the points axis covers both even when every standing stays
    // between them.
    double lowest = 0;
    double highest = DoublesGame::StartPoints;
    QStringList words;
    for (const DrillTurn &turn : drill.turns()) {
        points << turn.standing;
        lowest = std::min<double>(lowest, turn.standing);
        highest = std::max<double>(highest, turn.standing);
        words << QStringLiteral("D%1 %2 hit, %3 points")
                     .arg(numberName(turn.target))
                     .arg(turn.entered)
                     .arg(turn.standing);
    }
    QBarCategoryAxis *bottom = categoryAxis(doubles, QStringLiteral("Double"));
    QValueAxis *pointsAxis = valueAxis(lowest, highest, QStringLiteral("Points"));
    auto *hitsAxis = new QValueAxis;
    // Four ticks on 0 to 3 put one at each whole number of hits.
    hitsAxis->setRange(0, 3);
    hitsAxis->setTickCount(4);
    hitsAxis->setLabelFormat(QStringLiteral("%d"));
    hitsAxis->setTitleText(QStringLiteral("Hits"));
    hitsAxis->setGridLineVisible(false);
    chart->addAxis(bottom, Qt::AlignBottom);
    chart->addAxis(pointsAxis, Qt::AlignLeft);
    chart->addAxis(hitsAxis, Qt::AlignRight);

    auto *bars = new QBarSeries;
    bars->append(barSet(QStringLiteral("Hits"), LevelsColour, hits));
    // The bars go on the right-hand hits axis and the points line on the left-hand one, both over
    // the same double categories.
    attach(chart, bars, bottom, hitsAxis);
    attach(chart, lineOver(QStringLiteral("Points"), ScreenWindow::Red, points), bottom,
           pointsAxis);
    chart->legend()->setAlignment(Qt::AlignTop);
    return {chart, words.join(QStringLiteral("; "))};
}

Made checkoutPractice(const CheckoutPractice &drill)
{
    const CheckoutRange range = drill.options().range;
    const QString rangeName = QString::fromUtf8(checkoutRangeName(range).data());
    QChart *chart = StatisticsCharts::makeChart(
        QStringLiteral("Finishes made of %1: you and each level (%)").arg(rangeName));
    QStringList categories{QStringLiteral("You")};
    const int yours = drill.figures().all.percent();
    QList<qreal> you{qreal(yours)};
    // In the stacked series the "You" set is nonzero only in the first column and "Levels" zero
    // there, so each column shows one bar in its own colour.
    QList<qreal> levels{0};
    QStringList words{QStringLiteral("You %1 %").arg(yours)};
    for (int level = 1; level <= 10; ++level) {
        const FinishFigures *figures = levelFinishes(level, range);
        // A level with no finish figures for this range is shown as 0 %.
        const int percent = figures ? figures->percent() : 0;
        categories << QString::number(level);
        you << 0;
        levels << percent;
        words << QStringLiteral("level %1 %2 %").arg(level).arg(percent);
    }
    auto *bars = new QStackedBarSeries;
    bars->append(barSet(QStringLiteral("You"), PersonColour, you));
    bars->append(barSet(QStringLiteral("Levels"), LevelsColour, levels));
    QBarCategoryAxis *bottom = categoryAxis(categories, QStringLiteral("Level"));
    auto *side = valueAxis(0, 100, QStringLiteral("%"));
    side->setTickInterval(25);
    chart->addAxis(bottom, Qt::AlignBottom);
    chart->addAxis(side, Qt::AlignLeft);
    attach(chart, bars, bottom, side);
    chart->legend()->hide();
    return {chart,
            QStringLiteral("Finished of %1: ").arg(rangeName) + words.join(QStringLiteral(", "))};
}

Made scoringRound(const ScoringRound &drill)
{
    // The text's average is written with the program's number locale.
    const QLocale locale = FigureText::numbers();
    QChart *chart =
        StatisticsCharts::makeChart(QStringLiteral("Score per turn, 3-dart average so far"));
    QStringList turns;
    QList<qreal> scores;
    QList<qreal> averages;
    std::int64_t points = 0;
    std::int64_t darts = 0;
    // Starting at 60, the side axis reaches at least 60 points even when every turn scored less.
    double highest = 60;
    QStringList words;
    for (const DrillTurn &turn : drill.turns()) {
        // The axis takes each category once: an unnamed turn is as many
        // zero-width spaces as its number.
        const bool named =
            drill.options().count <= EveryTurnNamed || turn.number % 5 == 0 || turn.number == 1;
        // With a count above 20, turns 1, 5, 10 and so on keep their numbers; turn 7 becomes seven
        // zero-width spaces, unlike turn 8's eight, so no two labels are equal.
        turns << (named ? QString::number(turn.number)
                        : QString(qsizetype(turn.number), QChar(0x200B)));
        scores << turn.entered;
        points += turn.entered;
        darts += turn.darts;
        // The average is computed over all turns so far, so the line shows the running 3-dart
        // average.
        averages << threeDartAverage(points, darts);
        highest = std::max<double>(highest, turn.entered);
        words << QString::number(turn.entered);
    }
    QBarCategoryAxis *bottom = categoryAxis(turns, QStringLiteral("Turn"));
    QValueAxis *side = valueAxis(0, highest, QStringLiteral("Points"));
    chart->addAxis(bottom, Qt::AlignBottom);
    chart->addAxis(side, Qt::AlignLeft);
    auto *bars = new QBarSeries;
    bars->append(barSet(QStringLiteral("Score"), LevelsColour, scores));
    attach(chart, bars, bottom, side);
    attach(chart, lineOver(QStringLiteral("Average"), ScreenWindow::Red, averages), bottom, side);
    chart->legend()->setAlignment(Qt::AlignTop);
    return {chart, QStringLiteral("Scores turn by turn: %1. Average %2")
                       .arg(words.join(QStringLiteral(", ")),
                            locale.toString(averages.isEmpty() ? 0.0 : averages.back(), 'f', 2))};
}

} // namespace

Made of(const Drill &drill)
{
    Made made;
    // The casts are tried in order; a drill of any other type gets an empty chart and empty text.
    if (const auto *clock = dynamic_cast<const AroundTheClock *>(&drill))
        made = aroundTheClock(*clock);
    else if (const auto *game = dynamic_cast<const DoublesGame *>(&drill))
        made = doublesGame(*game);
    else if (const auto *checkout = dynamic_cast<const CheckoutPractice *>(&drill))
        made = checkoutPractice(*checkout);
    else if (const auto *round = dynamic_cast<const ScoringRound *>(&drill))
        made = scoringRound(*round);
    else
        made = {StatisticsCharts::makeChart(QString()), QString()};
    // The fonts and marker sizes are only set by setScale(), so a new chart gets them at scale 1
    // here.
    setScale(made.chart, 1);
    return made;
}

void setScale(QChart *chart, qreal scale)
{
    // The shared settings come first; the calls after it override their title, legend and axis
    // fonts for this chart.
    StatisticsCharts::setScale(chart, scale);
    // One session's chart has few categories and room to spare: its texts
    // stand larger than the statistics' charts, to be read at a glance.
    chart->setTitleFont(ScreenWindow::boldFont(TitlePoints * scale));
    // The legend's current font is the base, so only its point size changes.
    QFont texts = chart->legend()->font();
    texts.setPointSizeF(TextPoints * scale);
    chart->legend()->setFont(texts);
    QFont crowded = texts;
    crowded.setPointSizeF(CrowdedPoints * scale);
    for (QAbstractAxis *axis : chart->axes()) {
        const auto *categories = qobject_cast<QBarCategoryAxis *>(axis);
        // The 21 targets' labels, "Bull" last, fit their narrow columns
        // only at a smaller size.
        axis->setLabelsFont(categories && categories->count() > CrowdedCategories ? crowded
                                                                                  : texts);
        axis->setTitleFont(texts);
    }
    for (QAbstractSeries *series : chart->series())
        if (auto *line = qobject_cast<QLineSeries *>(series))
            line->setMarkerSize(PointPixels * scale);
}

} // namespace tembrel::DrillChart
