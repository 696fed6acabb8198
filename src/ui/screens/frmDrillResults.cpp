/*
 * Shows the results of a finished drill: its caption and settings, up to FigureRows rows of
 * figures chosen by the drill's type, the best so far, a chart of the drill and an OK button. The
 * constructor builds fixed labels first and fills them from rowsOf. It then places the levels line
 * and the chart below the rows shown. Only after that does it hand the design to ScreenScale,
 * whose scale changes reach rescale. OK, Enter, Esc and the close box all go through ok, which
 * emits okClicked once.
 */
#include "screens/frmDrillResults.h"

#include "artwork/Artwork.h"
#include "practice/AroundTheClock.h"
#include "practice/CheckoutPractice.h"
#include "practice/DoublesGame.h"
#include "practice/FinishTable.h"
#include "practice/ScoringRound.h"
#include "screens/DrillChart.h"
#include "screens/DrillTexts.h"
#include "widgets/FigureText.h"
#include "widgets/ImageButtonPair.h"
#include "widgets/ScreenScale.h"
#include "widgets/ScreenSkeleton.h"
#include "widgets/ScreenWindow.h"
#include "widgets/WindowSize.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>

#include <array>
#include <cmath>
#include <utility>

namespace tembrel {

namespace {

using ScreenWindow::fromTwips;
using ScreenWindow::setTextIfChanged;
using ScreenWindow::toQString;

// The figures and the best above, the chart below, OK at the bottom right.
const QSize DesignSize = fromTwips(QSize(10425, 8490));
// The figure rows: a caption and its value on each. The best stands beside
// the first rows; the line of the levels and the chart follow the last row
// shown, the chart down to above OK.
constexpr int RowTop = 1380;
// Rows are 405 twips apart from 1380. The new-best label ends at RowTop + 480 + 555 = RowTop +
// 1035, so BestHeight of 1080 keeps the levels line and the chart below it even when only one or
// two rows are shown.
constexpr int RowHeight = 405;
constexpr int BestHeight = 1080;
constexpr int ChartBottom = 7680;

// "12 of 40 darts (30%)"
QString hitsText(const TargetCount &count)
{
    // A target with no darts has no hit rate and shows 0%. The rate is rounded to a whole number
    // before wholePercent formats it.
    return QStringLiteral("%1 of %2 darts (%3)")
        .arg(count.hits)
        .arg(count.darts)
        .arg(DrillTexts::wholePercent(int(std::lround(count.hitRate().value_or(0)))));
}

// "4 of 10 (40%)", the share rounded as the levels' are.
QString finishesText(const FinishFigures &figures)
{
    return QStringLiteral("%1 of %2 (%3)")
        .arg(figures.finishes)
        .arg(figures.attempts)
        .arg(DrillTexts::wholePercent(figures.percent()));
}

// A figure of the drill with what it counts: "45 darts", "-3 points",
// "40.0% finished", "60.12 average".
QString figureText(DrillKind kind, double figure)
{
    // DrillTexts::figure formats the number and the switch adds what it counts. A kind outside the
    // four cases gets the bare value.
    const QString value = DrillTexts::figure(kind, figure);
    switch (kind) {
    case DrillKind::AroundTheClock: return value + QStringLiteral(" darts");
    case DrillKind::DoublesGame: return value + QStringLiteral(" points");
    case DrillKind::CheckoutPractice: return value + QStringLiteral(" % finished");
    case DrillKind::ScoringRound: return value + QStringLiteral(" average");
    }
    return value;
}

struct Rows {
    std::vector<std::pair<QString, QString>> rows;
    QString levels; // checkout practice: the person beside the levels
};

// Sums darts and hits over all targets. It picks as hardest the target with the lowest hit rate
// among those thrown at. Only a strictly lower rate replaces it, so on a tie the earlier target
// stays. If no target was thrown at, the hardest-target row is left out. The pointer refers into
// figures, which lives until the return.
Rows aroundTheClock(const AroundTheClock &drill, const QLocale &locale)
{
    const AroundTheClock::Figures figures = drill.figures();
    TargetCount all;
    const TargetCount *hardest = nullptr;
    for (const TargetCount &target : figures.targets) {
        all.darts += target.darts;
        all.hits += target.hits;
        if (target.darts > 0 &&
            (!hardest || target.hitRate().value_or(0) < hardest->hitRate().value_or(0)))
            hardest = &target;
    }
    Rows rows;
    rows.rows.emplace_back(QStringLiteral("Darts to finish"), locale.toString(figures.darts));
    rows.rows.emplace_back(QStringLiteral("Hits"), hitsText(all));
    if (hardest)
        rows.rows.emplace_back(
            QStringLiteral("Hardest target"),
            QStringLiteral("%1: %2").arg(toQString(targetName(hardest->number, Ring::Any)),
                                         hitsText(*hardest)));
    return rows;
}

Rows doublesGame(const DoublesGame &drill, const QLocale &locale)
{
    const DoublesGame::Figures figures = drill.figures();
    TargetCount all;
    for (const TargetCount &at : figures.doubles) {
        all.darts += at.darts;
        all.hits += at.hits;
    }
    // The Ended at row names the double figures.endedAt on the double ring and adds whether the
    // game was lost.
    const QString ended = toQString(targetName(figures.endedAt, Ring::Double));
    Rows rows;
    rows.rows.emplace_back(QStringLiteral("Points"), locale.toString(figures.points));
    rows.rows.emplace_back(QStringLiteral("Ended at"),
                           ended + (figures.lost ? QStringLiteral(", game lost")
                                                 : QStringLiteral(", played through")));
    rows.rows.emplace_back(QStringLiteral("Doubles hit"), hitsText(all));
    return rows;
}

Rows checkoutPractice(const CheckoutPractice &drill, const QLocale &locale)
{
    const CheckoutPractice::Figures figures = drill.figures();
    const CheckoutRange range = drill.options().range;
    Rows rows;
    rows.rows.emplace_back(QStringLiteral("Finishes"), finishesText(figures.all));
    // With no finish there is nothing to divide by, so the row shows FigureText::none instead of a
    // number.
    rows.rows.emplace_back(QStringLiteral("Darts per finish"),
                           figures.all.finishes > 0
                               ? locale.toString(figures.all.dartsPerFinish(), 'f', 2)
                               : FigureText::none());
    // Only a drill over the whole range splits its finishes by part. A part with no attempts gets
    // no row. byRange is indexed by the CheckoutRange value itself.
    if (range == CheckoutRange::All) {
        for (CheckoutRange part :
             {CheckoutRange::Low, CheckoutRange::Middle, CheckoutRange::High}) {
            const FinishFigures &inPart = figures.byRange[static_cast<std::size_t>(part)];
            if (inPart.attempts > 0)
                rows.rows.emplace_back(toQString(checkoutRangeName(part)), finishesText(inPart));
        }
    }

    // The levels text is set only here, so the other drill types leave it empty and the
    // constructor hides the levels line for them.
    rows.levels = DrillTexts::besideLevels(range, figures.all);
    return rows;
}

Rows scoringRound(const ScoringRound &drill, const QLocale &locale)
{
    const ScoringRound::Figures figures = drill.figures();
    Rows rows;
    rows.rows.emplace_back(QStringLiteral("3-dart average"),
                           locale.toString(figures.average(), 'f', 2));
    rows.rows.emplace_back(QStringLiteral("Points"),
                           QStringLiteral("%1 in %2 darts")
                               .arg(locale.toString(qlonglong(figures.points)))
                               .arg(figures.darts));
    // figures.bands[i] pairs with the i-th caption, from 180 down to 100+. With the average and
    // points this makes six rows.
    static constexpr std::array<const char *, 4> bands{"180", "140+", "120+", "100+"};
    for (std::size_t band = 0; band < bands.size(); ++band)
        rows.rows.emplace_back(QString::fromLatin1(bands[band]),
                               locale.toString(figures.bands[band]));
    return rows;
}

// Picks the rows by the drill's dynamic type. A drill of none of the four types gets no rows, so
// every figure row and the levels line are hidden.
Rows rowsOf(const Drill &drill, const QLocale &locale)
{
    if (const auto *clock = dynamic_cast<const AroundTheClock *>(&drill))
        return aroundTheClock(*clock, locale);
    if (const auto *game = dynamic_cast<const DoublesGame *>(&drill))
        return doublesGame(*game, locale);
    if (const auto *checkout = dynamic_cast<const CheckoutPractice *>(&drill))
        return checkoutPractice(*checkout, locale);
    if (const auto *round = dynamic_cast<const ScoringRound *>(&drill))
        return scoringRound(*round, locale);
    return {};
}

// Plain-text labels placed in twips. Red ones take the screen's red as their text colour.
// Alignment defaults to left and vertically centred.
QLabel *makeLabel(QWidget *parent, const QString &name, QRect twips, qreal points, bool bold,
                  bool red, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(fromTwips(twips));
    ScreenWindow::setFittedSize(label, points, bold);
    label->setAlignment(alignment);
    if (red)
        ScreenWindow::setColour(label, QPalette::WindowText, ScreenWindow::Red);
    return label;
}

} // namespace

frmDrillResults::frmDrillResults(const Drill &drill, std::optional<double> earlierBest,
                                 bool historyKept, QWidget *parent)
    : QWidget(parent), m_skeleton(new ScreenSkeleton(this))
{
    setObjectName("frmDrillResults");
    ScreenWindow::setUp(this, "Drill Results");
    resize(DesignSize);
    ScreenWindow::useBlackText(this);
    m_skeleton->setBackground(
        [](qreal scale) { return Artwork::backgroundCovering(DesignSize, scale); });

    // The labels must exist before the rows and showBest fill them.
    buildControls();
    const DrillChart::Made chart = DrillChart::of(drill);
    // The view draws without frame or background so the screen's artwork shows through. It takes
    // no keyboard focus.
    m_chtDrill = new QChartView(chart.chart, this);
    m_chtDrill->setObjectName(QStringLiteral("chtDrill"));

    m_chtDrill->setRenderHint(QPainter::Antialiasing);
    m_chtDrill->setFrameShape(QFrame::NoFrame);
    m_chtDrill->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_chtDrill->setBackgroundBrush(Qt::NoBrush);
    m_chtDrill->setStyleSheet(QStringLiteral("background: transparent"));
    // Screen readers get the chart's title as its name and the chart's summary as its description.
    m_chtDrill->setAccessibleName(chart.chart->title());
    m_chtDrill->setAccessibleDescription(chart.summary);
    m_chtDrill->setFocusPolicy(Qt::NoFocus);

    const DrillOptions &options = drill.options();
    const QLocale locale = FigureText::numbers();
    const Rows rows = rowsOf(drill, locale);
    m_lblDrill->setText(toQString(caption(options.kind)));
    m_lblSettings->setText(QString::fromStdString(settingsCaption(options)));
    // Each of the FigureRows label pairs shows the row of the same index or is hidden, so a drill
    // with three rows hides every pair after the third.
    for (std::size_t i = 0; i < m_lblRows.size(); ++i) {
        auto [captionLabel, value] = m_lblRows[i];
        const bool shown = i < rows.rows.size();
        captionLabel->setVisible(shown);
        value->setVisible(shown);
        if (!shown)
            continue;
        captionLabel->setText(rows.rows[i].first);
        value->setText(rows.rows[i].second);
        // A label's accessible name hides its text from screen readers: the
        // name carries the value as well as what it counts.
        value->setAccessibleName(rows.rows[i].first + QStringLiteral(": ") + rows.rows[i].second);
    }
    m_lblLevels->setText(rows.levels);
    m_lblLevels->setAccessibleName(rows.levels);
    m_lblLevels->setVisible(!rows.levels.isEmpty());
    // Laid out before the layout takes the design from the controls.
    int top = RowTop + std::max(RowHeight * int(rows.rows.size()), BestHeight) + 60;
    if (!rows.levels.isEmpty()) {
        m_lblLevels->setGeometry(fromTwips(360, top, 9825, 375));
        top += 480;
    }
    m_chtDrill->setGeometry(fromTwips(240, top, 9945, ChartBottom - top));
    // The drill's own summary figure is compared with the earlier best.
    showBest(options.kind, drill.summary().figure, earlierBest, historyKept);

    // The scale layout takes the geometry set so far as its design, so all placing must come
    // before this call. rescale then runs once for the opening scale, and later through
    // onScaleChanged.
    m_layout = m_skeleton->scaleLayout(DesignSize);
    m_layout->onScaleChanged([this](qreal scale) { rescale(scale); });
    WindowSize::open(this, DesignSize, WindowSize::FullScreen::Kept);
    rescale(m_layout->scale());

    m_skeleton->resetOverBackground(m_ok);
    // Enter and Esc close it as OK does: the drill is over, nothing is lost.
    m_skeleton->onKey([this](QKeyEvent *key, QObject *) {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: ok(); return true;
        case Qt::Key_F11: WindowSize::toggleFullScreen(this); return true;
        default: return false;
        }
    });
    // Closing with the close box counts as OK.
    m_skeleton->onCloseBox([this] {
        ok();
        return true;
    });
    setFocusPolicy(Qt::StrongFocus);
    WindowSize::centre(this);
}

// One caption and value pair is made for each of the FigureRows rows whatever the drill, each pair
// 405 twips below the last. The levels label starts at RowTop only until the constructor moves it
// below the rows.
void frmDrillResults::buildControls()
{
    const bool Bold = true;
    const bool Red = true;
    m_lblDrill = makeLabel(this, "lblDrill", {360, 180, 6240, 555}, 20, Bold, Red);
    m_lblSettings = makeLabel(this, "lblSettings", {360, 780, 6240, 375}, 12, !Bold, !Red);
    for (int i = 0; i < FigureRows; ++i) {
        const int top = RowTop + RowHeight * i;
        QLabel *rowCaption = makeLabel(this, QString("lblFigureName%1").arg(i),
                                       {360, top, 2400, 375}, 12, !Bold, !Red);
        QLabel *value =
            makeLabel(this, QString("lblFigure%1").arg(i), {2820, top, 3780, 375}, 12, Bold, Red);
        m_lblRows.emplace_back(rowCaption, value);
    }
    m_lblBest = makeLabel(this, "lblBest", {6720, RowTop, 3465, 375}, 12, Bold, !Red);
    m_lblNewBest = makeLabel(this, "lblNewBest", {6720, RowTop + 480, 3465, 555}, 18, Bold, Red);
    m_lblLevels = makeLabel(this, "lblLevels", {360, RowTop, 9825, 375}, 12, Bold, !Red);

    m_ok = new ImageButtonPair(Artwork::ButtonKind::Ok, this, fromTwips(QPoint(8700, 7800)),
                               "imgOK", "imgOkAan");
    m_ok->setAccessibleDescription("Back to the match options (Enter)");
    connect(m_ok, &ImageButtonPair::clicked, this, &frmDrillResults::ok);
}

// A new best needs an earlier best to beat, so a first go is never called new, and betterFigure
// decides for each kind which way is better. The best label shows only when history is kept, while
// the new-best line depends only on the figures.
void frmDrillResults::showBest(DrillKind kind, double figure, std::optional<double> earlierBest,
                               bool historyKept)
{
    m_lblBest->setVisible(historyKept);
    m_newBest = earlierBest && betterFigure(kind, figure, *earlierBest);
    QString best;
    if (!earlierBest)
        best = QStringLiteral("Your first go at this drill");
    else if (m_newBest)
        best = QStringLiteral("Best before: ") + figureText(kind, *earlierBest);
    else
        best = QStringLiteral("Your best: ") + figureText(kind, *earlierBest);
    m_lblBest->setText(best);
    m_lblBest->setAccessibleName(best);
    m_lblNewBest->setText(m_newBest ? QStringLiteral("A new best!") : QString());
    m_lblNewBest->setAccessibleName(m_lblNewBest->text());
    m_lblNewBest->setVisible(m_newBest);
}

// Scales the OK artwork, the chart's texts and the fitted labels together, at the opening scale
// and at each change.
void frmDrillResults::rescale(qreal scale)
{
    m_ok->setScale(scale);
    DrillChart::setScale(m_chtDrill->chart(), scale);
    ScreenWindow::fitLabels(this, scale);
}

void frmDrillResults::ok()
{
    // One answer per screen: a close by the owner after OK is not a second OK.
    if (std::exchange(m_answered, true))
        return;
    // std::exchange sets m_answered and yields its old value, so only the first call reaches this
    // emit.
    emit okClicked();
}

} // namespace tembrel
