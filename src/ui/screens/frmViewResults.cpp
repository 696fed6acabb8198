#include "screens/frmViewResults.h"

#include "artwork/Artwork.h"
#include "match/MatchRules.h"
#include "match/ResultsSheet.h"
#include "screens/ResultsChart.h"
#include "widgets/FigureText.h"
#include "widgets/ImageButtonPair.h"
#include "widgets/ScreenScale.h"
#include "widgets/ScreenSkeleton.h"
#include "widgets/ScreenWindow.h"
#include "widgets/WindowSize.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>

#include <array>

namespace tembrel {

namespace {

using ScreenWindow::fromTwips;

// The screen's size at scale 1: the results, and below them the match's chart.
const QSize DesignSize = fromTwips(QSize(10515, 11280));
const QRect ChartPlace = fromTwips(240, 7560, 10080, 3600);
// The top of the marker of who started the leg shown; its left edge follows.
// On a past match it stands lower, below the lines that say which match.
const int MarkerTop = fromTwips(720);
const int PastMarkerTop = fromTwips(1140);

// The legs' columns: who won each leg, and the sets and legs won after it;
// their captions above them.
struct LegColumn {
    const char *caption;
    const char *text;
    const char *list;
    int left, captionWidth, listWidth; // twips
};
constexpr std::array<LegColumn, 3> LegColumns{{
    {"lblKop0", "Winner", "lstLegs", 240, 855, 855},
    {"lblKop1", "Sets", "lstSetsCount", 1440, 720, 495},
    {"lblKop2", "Legs", "lstLegsCount", 2280, 720, 495},
}};
// How far the columns make way, in twips, for the lines that say which past
// match is shown; the lists keep their bottom.
constexpr int PastMatchDrop = 240;
// Where those lines stand: above the columns, across to "Check in", where
// the marker of who started the leg stands on a match just won.
const QRect PastMatchPlace = fromTwips(240, 60, 5280, 945);

QRect captionPlace(const LegColumn &column, int drop)
{
    return fromTwips(column.left, 840 + drop, column.captionWidth, 285);
}

QRect listPlace(const LegColumn &column, int drop)
{
    return fromTwips(column.left, 1200 + drop, column.listWidth, 5910 - drop);
}

// This screen asks for the small sans-serif face it was laid out with.
QFont screenFont(double points)
{
    return ScreenWindow::boldFont(points, QStringLiteral("MS Sans Serif"));
}

// The narrow columns were laid out for a small bitmap font. Where the
// desktop's sans-serif is wider, the widget's font is narrowed until the
// widest sample fits its room, rather than cutting digits off.
// The narrower widths of a face a text too wide for its room tries, in order.
const QList<int> Narrower{95, 90, 85, 80, 75, 70, 65, 60, 55, QFont::UltraCondensed};

void fitSamples(QWidget *widget, const QStringList &samples, int room)
{
    QFont font = widget->font();
    font.setStretch(QFont::Unstretched);
    widget->setFont(ScreenWindow::fitText(font, {Narrower, font.pointSizeF()},
                                          ScreenWindow::widestOf(samples, room)));
}

// Lines of text in a label's room, each in its width and all in its height:
// narrower first, then smaller, down to two thirds of the size.
void fitLines(QLabel *label)
{
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    const QRect room = label->contentsRect();
    const ScreenWindow::WidthRatio wide = ScreenWindow::widestOf(lines, room.width());
    QFont font = label->font();
    font.setStretch(QFont::Unstretched);
    label->setFont(
        ScreenWindow::fitText(font, {Narrower, font.pointSizeF() * 2 / 3}, [&](const QFont &f) {
            const qreal high =
                qreal(QFontMetrics(f).lineSpacing()) * qreal(lines.size()) / room.height();
            return std::max(wide(f), high);
        }));
}

// The room a list leaves for the text of its lines.
int textRoom(const QListWidget *list, bool scrolls)
{
    const QStyle *style = list->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    int room = list->width() - 2 * list->frameWidth() - 2 * margin;
    if (scrolls)
        room -= style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    return room;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

// The rest and score columns: opaque grey, one number a line.
QLabel *makeColumn(QWidget *parent, const char *name, const QRect &geometry)
{
    QLabel *label = makeLabel(parent, name, QString(), geometry);
    label->setFont(screenFont(8.25));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    ScreenWindow::setColour(label, QPalette::Window, ScreenWindow::PanelGrey);
    return label;
}

QListWidget *makeList(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setFont(screenFont(8.25));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScreenWindow::setColour(list, QPalette::Base, ScreenWindow::PanelGrey);
    return list;
}

void makeLine(QWidget *parent, const char *name, int x, int top, int bottom)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setGeometry(fromTwips(x, top, 15, bottom - top));
    line->setAutoFillBackground(true);
    ScreenWindow::setColour(line, QPalette::Window, Qt::black);
}

// The chart of the match below the results. It takes the keyboard's focus,
// so that Tab reaches it and a screen reader reads what it shows; the focus
// is drawn as a dotted frame round the chart's panel (a frame round the view
// would take room from the chart).
QChartView *makeChartView(QWidget *parent, QChart *chart, const QString &summary)
{
    auto *view = new QChartView(chart, parent);
    view->setObjectName(QStringLiteral("chtMatch"));
    view->setGeometry(ChartPlace);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    // Drawn whole at every change: a chart made larger by full screen would
    // otherwise keep pieces of its points where they stood before.
    view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    // The chart draws its own rounded panel; the screen's texture shows around it.
    view->setBackgroundBrush(Qt::NoBrush);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    view->setAccessibleName(chart->title());
    view->setAccessibleDescription(summary);
    view->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(qApp, &QApplication::focusChanged, view, [view](QWidget *, QWidget *now) {
        view->chart()->setBackgroundPen(now == view ? QPen(Qt::black, 1, Qt::DotLine)
                                                    : QPen(Qt::NoPen));
    });
    view->chart()->setBackgroundPen(Qt::NoPen);
    return view;
}

// The finer figures of each player, in the order shown.
struct Figure {
    const char *name;    // of its labels: lbl<name>0 and lbl<name>Score0 for the person
    const char *caption; // beside the figure
    const char *spoken;  // what a screen reader says before the figure
    const char *counts;  // what it counts, for its tooltip
};
const std::array<Figure, frmViewResults::FigureCount> Figures{{
    {"First9", "First 9", "first 9 average",
     "The 3-dart average of the first three turns of each leg"},
    {"Finishing", "Finishing", "finishing rate",
     "Of the turns begun at a rest one dart can finish (an even rest from 2 to 40, or 50), the "
     "share that won the leg"},
    {"CheckoutPercent", "Checkout %", "checkout percentage",
     "Checkouts per dart at a double, over the turns whose darts at a double were counted"},
    {"Checkout", "Checkout", "highest checkout",
     "The highest checkout: the most points of a turn that won a leg"},
    {"BestLeg", "Best leg", "best leg in darts", "The fewest darts of a leg won"},
    {"FastLegs", "Legs \u2264 %1", "legs won in %1 darts or fewer",
     "Legs won in %1 darts or fewer (from %2)"},
}};

// A figure's caption and what it counts, with the fast legs' limits filled in.
QString captionOf(std::size_t figure)
{
    const QString caption = QString::fromUtf8(Figures[figure].caption);
    return figure == frmViewResults::FastLegsFigure ? caption.arg(FastLegDarts) : caption;
}

// What a screen reader says of a player's figure: "Your first 9 average:
// 85.00"; "none" for the dash, which would be read as a sign.
QString spokenOf(std::size_t figure, Player player, const QString &shown)
{
    QString spoken = QString::fromUtf8(Figures[figure].spoken);
    if (figure == frmViewResults::FastLegsFigure)
        spoken = spoken.arg(FastLegDarts);
    const QString whose =
        player == Player::You ? QStringLiteral("Your") : QStringLiteral("The Kestro Player's");
    return QStringLiteral("%1 %2: %3")
        .arg(whose, spoken, shown == FigureText::none() ? QStringLiteral("none") : shown);
}

QString countsOf(std::size_t figure)
{
    const QString counts = QString::fromUtf8(Figures[figure].counts);
    return figure == frmViewResults::FastLegsFigure ? counts.arg(FastLegDarts).arg(FastLegStart)
                                                    : counts;
}

} // namespace

frmViewResults::frmViewResults(const ResultsSheet &results, const MatchOptions &options,
                               QWidget *parent)
    : QWidget(parent), m_start(options.Start), m_skeleton(new ScreenSkeleton(this))
{
    setObjectName("frmViewResults");
    ScreenWindow::setUp(this, "View Results");
    resize(DesignSize);
    setFont(screenFont(9.75));
    ScreenWindow::useBlackText(this);
    m_skeleton->setBackground(
        [](qreal scale) { return Artwork::backgroundCovering(DesignSize, scale); });

    buildControls();
    m_chtMatch =
        makeChartView(this, ResultsChart::of(results.chart), ResultsChart::summary(results.chart));
    setTabOrder(m_lstLegs, m_chtMatch);
    m_layout = m_skeleton->scaleLayout(DesignSize);
    m_layout->onScaleChanged([this](qreal scale) {
        m_ok->setScale(scale);
        ResultsChart::setScale(m_chtMatch->chart(), scale);
        m_imgThrow->setPixmap(Artwork::dartMarker(scale));
        fitFonts();
    });
    WindowSize::open(this, DesignSize, WindowSize::FullScreen::Kept);
    fillLegLists(results);
    if (m_lstLegs->count() > 0)
        m_lstLegs->setCurrentRow(0); // shows leg 1
    m_lblRestscore->setText(QString::number(m_start));
    showStatistics(results);
    showFigures(results);

    // Moving over the background sets the OK pair back to plain.
    m_skeleton->resetOverBackground(m_ok);
    // The window sees Enter, Esc, F11 and Ctrl+Z before the focused
    // control: Enter is OK, Esc does nothing (on a past match it is OK:
    // the match is long over), F11 toggles full screen,
    // Ctrl+Z asks for the winning turn back.
    // The close box acts as OK, so the owner shows the options screen again
    // and the program never runs on without a window.
    m_skeleton->onKey([this](QKeyEvent *key, QObject *) {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: ok(); return true;
        case Qt::Key_Escape:
            if (m_past)
                ok();
            return true;
        case Qt::Key_F11: WindowSize::toggleFullScreen(this); return true;
        default: break;
        }
        if (key->matches(QKeySequence::Undo)) {
            if (m_undoable)
                answer(&frmViewResults::undoRequested);
            return true;
        }
        return false;
    });
    for (QWidget *child : findChildren<QWidget *>())
        m_skeleton->seeKeysBefore(child);
    m_skeleton->onCloseBox([this] {
        ok();
        return true;
    });
    m_lstLegs->setFocus();

    WindowSize::centre(this);
}

void frmViewResults::showAsPastMatch(const QString &context)
{
    m_past = true;
    m_undoable = false;
    // Its four lines at the screen's size need more room than a match just
    // won leaves above the legs: they reach across to the "Check in"
    // caption, and the legs' captions, lists and the line beside them make
    // way below them.
    for (const LegColumn &column : LegColumns) {
        m_layout->placeAt(findChild<QLabel *>(QLatin1String(column.caption)),
                          captionPlace(column, PastMatchDrop));
        m_layout->placeAt(findChild<QListWidget *>(QLatin1String(column.list)),
                          listPlace(column, PastMatchDrop));
    }
    m_layout->placeAt(findChild<QWidget *>(QStringLiteral("Line2")),
                      fromTwips(3120, 840 + PastMatchDrop, 15, 7440 - 840 - PastMatchDrop));
    if (m_lstLegs->currentRow() >= 0)
        showLeg(m_lstLegs->currentRow() + 1);
    m_lblPastMatch->setText(context);
    m_lblPastMatch->setAccessibleName(context);
    m_lblPastMatch->show();
    fitLines(m_lblPastMatch);
}

void frmViewResults::buildControls()
{
    // Above the legs, where the screen of a match just won has nothing.
    m_lblPastMatch = makeLabel(this, "lblPastMatch", QString(), PastMatchPlace);
    m_lblPastMatch->setFont(screenFont(8.25));
    m_lblPastMatch->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScreenWindow::setColour(m_lblPastMatch, QPalette::WindowText, ScreenWindow::Red);
    m_lblPastMatch->hide();
    std::array<QListWidget *, 3> columns{};
    for (std::size_t i = 0; i < LegColumns.size(); ++i) {
        const LegColumn &column = LegColumns[i];
        makeLabel(this, column.caption, QString::fromLatin1(column.text), captionPlace(column, 0));
        columns[i] = makeList(this, column.list, listPlace(column, 0));
    }
    m_lstLegs = columns[0];
    m_lstSetsCount = columns[1];
    m_lstLegsCount = columns[2];
    // The sets and legs lists only stand beside the leg list: line k of each
    // is leg k, so they scroll with it and take no selection of their own.
    for (QListWidget *list : {m_lstSetsCount, m_lstLegsCount}) {
        list->setFocusPolicy(Qt::NoFocus);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    const QList<QListWidget *> lists{m_lstLegs, m_lstSetsCount, m_lstLegsCount};
    for (QListWidget *from : lists) {
        for (QListWidget *to : lists) {
            if (from != to)
                connect(from->verticalScrollBar(), &QScrollBar::valueChanged,
                        to->verticalScrollBar(), &QScrollBar::setValue);
        }
    }
    connect(m_lstLegs, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showLeg(row + 1);
    });

    makeLabel(this, "lblKop3", "Check in", fromTwips(5640, 120, 1080, 285));
    m_lblDartsCheck = makeLabel(this, "lblDartsCheck", QString(), fromTwips(6720, 120, 480, 285));
    m_lblDartsCheck->setAlignment(Qt::AlignCenter);
    makeLabel(this, "lblKop4", "darts", fromTwips(7200, 120, 720, 285));

    m_imgThrow = makeLabel(this, "imgThrow", QString(),
                           QRect(fromTwips(8640), MarkerTop, fromTwips(1500), fromTwips(375)));
    m_imgThrow->setPixmap(Artwork::dartMarker());

    m_lblRestscore = makeLabel(this, "lblRestscore", QString(), fromTwips(6120, 600, 1215, 555));
    m_lblRestscore->setFont(screenFont(24));
    m_lblRestscore->setAlignment(Qt::AlignCenter);
    ScreenWindow::setColour(m_lblRestscore, QPalette::WindowText, ScreenWindow::Red);

    m_lblScoreListYou = makeColumn(this, "lblScoreListYou", fromTwips(5400, 1200, 405, 5895));
    m_lblListYou = makeColumn(this, "lblListYou", fromTwips(6120, 1200, 405, 5895));
    m_lblListKestro = makeColumn(this, "lblListKestro", fromTwips(6960, 1200, 405, 5895));
    m_lblScoreListV = makeColumn(this, "lblScoreListV", fromTwips(7680, 1200, 405, 5895));

    // The two statistics blocks: the person's left of the score columns, the
    // Kestro Player's right of them.
    struct Block {
        int nameLeft, countLeft, averageLeft, avgLeft;
    };
    const PerPlayer<Block> blocks{{Block{3720, 4440, 3360, 3720}, Block{8760, 9480, 8400, 8760}}};
    const int bandTops[4] = {1560, 1920, 2280, 2640};
    const char *bandNames[4] = {"180", "140+", "120+", "100+"};
    const char *bandLabels[4] = {"lbl180", "lbl140", "lbl120", "lbl100"};
    for (Player p : Players) {
        const Block &block = blocks[p];
        // The controls are numbered as the screen was drawn: 0 the person, 1 the Kestro Player.
        const QByteArray player = QByteArray::number(p == Player::You ? 0 : 1);
        for (int band = 0; band < 4; ++band) {
            const QByteArray nameLabel = bandLabels[band] + player;
            const QByteArray countLabel = bandLabels[band] + QByteArrayLiteral("Score") + player;
            makeLabel(this, nameLabel.constData(), bandNames[band],
                      fromTwips(block.nameLeft, bandTops[band], 720, 285));
            QLabel *count = makeLabel(this, countLabel.constData(), "0",
                                      fromTwips(block.countLeft, bandTops[band], 600, 285));
            ScreenWindow::setColour(count, QPalette::WindowText, ScreenWindow::Red);
            m_lblBandScore[p][static_cast<std::size_t>(band)] = count;
        }
        const QByteArray averageName = "lblAverage" + player;
        const QByteArray avgName = "lblAVG" + player;
        makeLabel(this, averageName.constData(), "3darts-Average",
                  fromTwips(block.averageLeft, 3120, 1905, 285));
        m_lblAVG[p] = makeLabel(this, avgName.constData(), QString(),
                                fromTwips(block.avgLeft, 3480, 1200, 420));
        m_lblAVG[p]->setFont(screenFont(13.5));
        ScreenWindow::setColour(m_lblAVG[p], QPalette::WindowText, ScreenWindow::Red);
    }

    // The finer figures below each player's average, a name and a figure a
    // line; each says in its tooltip what it counts.
    struct FigureBlock {
        int nameLeft, valueLeft;
    };
    const PerPlayer<FigureBlock> figureBlocks{{FigureBlock{3240, 4620}, FigureBlock{8220, 9600}}};
    for (Player p : Players) {
        const QByteArray player = QByteArray::number(p == Player::You ? 0 : 1);
        for (std::size_t figure = 0; figure < Figures.size(); ++figure) {
            const Figure &f = Figures[figure];
            const int top = 4080 + 360 * int(figure);
            const QByteArray name = QByteArray("lbl") + f.name + player;
            const QByteArray value = QByteArray("lbl") + f.name + "Score" + player;
            QLabel *caption = makeLabel(this, name.constData(), captionOf(figure),
                                        fromTwips(figureBlocks[p].nameLeft, top, 1380, 285));
            caption->setFont(screenFont(8.25));
            QLabel *shown = makeLabel(this, value.constData(), FigureText::none(),
                                      fromTwips(figureBlocks[p].valueLeft, top, 720, 285));
            shown->setFont(screenFont(8.25));
            ScreenWindow::setColour(shown, QPalette::WindowText, ScreenWindow::Red);
            m_lblFigure[p][figure] = {caption, shown};
        }
    }

    makeLine(this, "Line2", 3120, 120, 7440);
    makeLine(this, "Line1", 6735, 1200, 7080);
    makeLine(this, "Line3", 10320, 120, 7440);

    // Bottom right, clear of the right-hand line.
    m_ok = new ImageButtonPair(Artwork::ButtonKind::Ok, this, fromTwips(QPoint(8700, 6960)),
                               "imgOK", "imgOkAan");
    m_ok->setAccessibleDescription("Back to the match options (Enter)");
    connect(m_ok, &ImageButtonPair::clicked, this, &frmViewResults::ok);
}

void frmViewResults::fillLegLists(const ResultsSheet &results)
{
    const std::size_t finished = results.LegRecords.size();
    // A match quit in a leg shows that leg last, as far as it was played:
    // no winner and no darts to check in, the standing as it was.
    const std::size_t legCount = finished + (results.openLegStarter ? 1 : 0);
    m_legs.assign(legCount, Leg{});
    LegRecord standing;
    for (std::size_t i = 0; i < legCount; ++i) {
        Leg &leg = m_legs[i];
        QString winner = FigureText::none();
        if (i < finished) {
            standing = results.LegRecords[i];
            leg.kestroStarted = standing.kestroStarted;
            leg.darts = standing.darts;
            winner =
                standing.winner == Player::You ? QStringLiteral("You") : QStringLiteral("Kestro");
        } else {
            leg.kestroStarted = results.openLegStarter == Player::Kestro;
        }
        if (i < results.YouLegScores.size())
            leg.youScores = results.YouLegScores[i];
        if (i < results.KestroLegScores.size())
            leg.kestroScores = results.KestroLegScores[i];

        m_lstLegs->addItem(winner);
        m_lstSetsCount->addItem(
            QStringLiteral("%1 - %2").arg(standing.youSets).arg(standing.kestroSets));
        m_lstLegsCount->addItem(
            QStringLiteral("%1 - %2").arg(standing.youLegs).arg(standing.kestroLegs));
    }
    fitFonts();
}

void frmViewResults::fitFonts()
{
    // Sets and legs won stay single digits.
    const QStringList counts{QStringLiteral("9 - 9")};
    for (QListWidget *list : {m_lstSetsCount, m_lstLegsCount})
        fitSamples(list, counts, textRoom(list, false));
    const int rowHeight = m_lstLegs->count() > 0 ? m_lstLegs->sizeHintForRow(0) : 0;
    const bool scrolls = m_lstLegs->count() * rowHeight > m_lstLegs->viewport()->height();
    fitSamples(m_lstLegs, {QStringLiteral("You"), QStringLiteral("Kestro")},
               textRoom(m_lstLegs, scrolls));

    // No rest exceeds the start score, no turn 180.
    const QStringList numbers{QString::number(m_start), QStringLiteral("180")};
    for (QLabel *column : {m_lblScoreListYou, m_lblListYou, m_lblListKestro, m_lblScoreListV})
        fitSamples(column, numbers, column->width());
    // The start score in large print: "1001" is wider than its room.
    fitSamples(m_lblRestscore, {QString::number(m_start)}, m_lblRestscore->contentsRect().width());
    if (m_past)
        fitLines(m_lblPastMatch);
}

void frmViewResults::showStatistics(const ResultsSheet &results)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    for (Player p : Players) {
        const PlayerTotals &totals = results.MatchSummary[p];
        const std::array<int, 4> counts{totals.count180, totals.count140, totals.count120,
                                        totals.count100};
        for (std::size_t band = 0; band < counts.size(); ++band)
            m_lblBandScore[p][band]->setText(QString::number(counts[band]));
        m_lblAVG[p]->setText(locale.toString(totals.average, 'f', 2));
    }
}

void frmViewResults::showFigures(const ResultsSheet &results)
{
    // The highest checkout and the best leg are 0 before the first leg won.
    const auto once = [](int n) { return n > 0 ? std::optional(n) : std::nullopt; };
    for (Player p : Players) {
        const MatchTally &tally = results.Tally[p];
        const std::array<QString, FigureCount> texts{
            FigureText::ratio(tally.first9Average(), 2),
            FigureText::percent(tally.finishingRate()),
            FigureText::percent(tally.checkoutPercentage()),
            FigureText::count(once(tally.highestCheckout)),
            FigureText::count(once(tally.bestLeg)),
            FigureText::count(tally.fastLegs),
        };
        for (std::size_t figure = 0; figure < FigureCount; ++figure) {
            auto [caption, shown] = m_lblFigure[p][figure];
            shown->setText(texts[figure]);
            QString tip = countsOf(figure);
            if (figure == FinishingFigure)
                tip += QStringLiteral(": %1 of %2").arg(tally.finishes).arg(tally.finishChances);
            if (figure == CheckoutPercentFigure)
                tip +=
                    QStringLiteral(": %1 of %2").arg(tally.doubleCheckouts).arg(tally.doubleDarts);
            for (QLabel *label : {caption, shown})
                label->setToolTip(tip);
            shown->setAccessibleName(spokenOf(figure, p, texts[figure]));
            shown->setAccessibleDescription(tip);
        }
        const bool fastLegsCount = m_start == FastLegStart;
        for (QLabel *label :
             {m_lblFigure[p][FastLegsFigure].first, m_lblFigure[p][FastLegsFigure].second})
            label->setVisible(fastLegsCount);
    }
}

void frmViewResults::showLeg(int legNumber)
{
    if (legNumber < 1 || legNumber > static_cast<int>(m_legs.size()))
        return;
    const Leg &leg = m_legs[legNumber - 1];

    m_layout->moveTo(m_imgThrow, QPoint(leg.kestroStarted ? fromTwips(8640) : fromTwips(3480),
                                        m_past ? PastMarkerTop : MarkerTop));
    m_lblDartsCheck->setText(leg.darts > 0 ? QString::number(leg.darts) : FigureText::none());

    // The rest column starts with the start score; every turn adds a line to
    // both columns, so the score column's first line stays empty and each
    // score stands beside the rest it left.
    const auto fill = [this](const std::vector<int> &scores, QLabel *restColumn,
                             QLabel *scoreColumn) {
        QStringList rests{QString::number(m_start)};
        QStringList points{QString()};
        int rest = m_start;
        for (int score : scores) {
            rest -= score;
            rests << QString::number(rest);
            points << QString::number(score);
        }
        restColumn->setText(rests.join(QLatin1Char('\n')));
        scoreColumn->setText(scores.empty() ? QString() : points.join(QLatin1Char('\n')));
    };
    fill(leg.youScores, m_lblScoreListYou, m_lblListYou);
    fill(leg.kestroScores, m_lblScoreListV, m_lblListKestro);
}

void frmViewResults::ok()
{
    answer(&frmViewResults::okClicked);
}

void frmViewResults::answer(void (frmViewResults::*signal)())
{
    // One answer per screen: a close by the owner after OK is not a second OK.
    if (m_answered)
        return;
    m_answered = true;
    emit(this->*signal)();
}

} // namespace tembrel
