#include "screens/frmStatistics.h"

#include "HistoryFiles.h"
#include "HistoryStore.h"
#include "PlayerSettings.h"
#include "artwork/Artwork.h"
#include "match/OptionCaptions.h"
#include "screens/DrillStatisticsPage.h"
#include "screens/PastMatchesModel.h"
#include "screens/StatisticsCharts.h"
#include "screens/StatisticsPeriod.h"
#include "widgets/FigureText.h"
#include "widgets/ImageButtonPair.h"
#include "widgets/ScreenScale.h"
#include "widgets/ScreenSkeleton.h"
#include "widgets/ScreenWindow.h"
#include "widgets/WindowSize.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace tembrel {

namespace {

// The screen's size at scale 1, and its places in pixels at that scale.
const QSize DesignSize(1020, 720);
const QRect TitlePlace(12, 6, 190, 30);
// The parts of the statistics, one to a tab.
const QRect PartsPlace(12, 40, 996, 624);
const QRect EmptyPlace(60, 160, 900, 300);
const QPoint ExportTopLeft(572, 672);
const QRect ExportedPlace(728, 666, 176, 48);
const QPoint OkTopLeft(908, 672);
// The narrowing controls along the top, each after its caption.
const QRect StartCaptionPlace(200, 11, 70, 20);
const QRect StartPlace(272, 9, 64, 24);
const QRect LevelCaptionPlace(342, 11, 54, 20);
const QRect LevelPlace(398, 9, 160, 24);
const QRect PeriodCaptionPlace(564, 11, 62, 20);
const QRect PeriodPlace(628, 9, 150, 24);
const QRect SincePlace(784, 9, 124, 24);
// Matches or drills, and the drills' page below the top row.
const QRect ShowPlace(912, 9, 96, 24);
const QPoint DrillsTopLeft(12, 40);

// The tabs' texts at scale 1. They never grow smaller than that: on a small
// display a table or the list scrolls instead, so that no figure is too
// small to read.
constexpr qreal PartPoints = 8.25;
// The rest of the screen shrinks with its window, down to the scale at which
// its smallest text, 8 points, is the smallest that reads.
constexpr qreal SmallestScale = ScreenWindow::SmallestReadablePoints / 8;

// Column widths of the tables at scale 1; the other columns share the rest.
constexpr int MatchColumnWidths[] = {126, 38, 42, 62, 70};

// The start scores the screen narrows to; 0 for all.
constexpr int StartScores[] = {0, 170, 301, 501, 701, 1001};
using namespace StatisticsPeriod;

const QString FinishingRateMeaning = QStringLiteral(
    "Finishing rate: of the turns begun at a rest one dart can finish (an even rest from 2 to "
    "40, or 50), the share that won the leg.");
const QString FastLegsMeaning =
    QStringLiteral("Legs won in 15 darts or fewer, counted over the matches from 501 only.");

// The levels table's columns: heading, and what it counts where a heading
// cannot say it all.
struct Heading {
    const char *text;
    const char *tip;
};
const Heading LevelHeadings[] = {
    {"Level", nullptr},
    {"Played", nullptr},
    {"Won", nullptr},
    {"Lost", nullptr},
    {"Quit", nullptr},
    {"Legs\nwon", "Of the legs played"},
    {"3-dart\naverage", nullptr},
    {"First 9\naverage", "The 3-dart average of your first three turns of each leg"},
    {"Darts per\nleg won", nullptr},
    {"Best leg\n(darts)", "The fewest darts of a leg you won"},
    {"15-dart\nlegs (501)", nullptr},
    {"Finishing\nrate", nullptr},
    {"Checkout\n1 dart", nullptr},
    {"Checkout\n2 darts", nullptr},
    {"Checkout\n3 darts", nullptr},
    {"Highest\ncheckout", nullptr},
    {"180", nullptr},
    {"140+", nullptr},
    {"120+", nullptr},
    {"100+", nullptr},
    {"Checkout\n%", "Checkouts per dart at a double, over the turns whose darts at a double you "
                    "counted (Settings > Count darts at a double)"}};
constexpr int FastLegsColumn = 10;
constexpr int FinishingColumn = 11;

// The figures table's rows: the person's figure, the Kestro Player's, and
// the person's best match where one is kept.
enum FigureRow {
    AverageRow,
    First9Row,
    FinishingRow,
    HighestCheckoutRow,
    BestLegRow,
    FastLegsRow,
    Count180Row,
    CheckoutPercentRow,
    FigureRows
};
const char *const FigureNames[FigureRows] = {
    "3-dart average",   "First-9 average",        "Finishing rate", "Highest checkout",
    "Best leg (darts)", "Legs in 15 darts (501)", "180s",           "Checkout %"};

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

QLabel *makeHeading(QWidget *parent, const QString &name, const QString &text, const QRect &place,
                    double points)
{
    QLabel *label = makeLabel(parent, name, text, place);
    label->setFont(ScreenWindow::boldFont(points));
    ScreenWindow::setColour(label, QPalette::WindowText, ScreenWindow::Red);
    return label;
}

// A table of figures to read, not to choose from: rows as high as their
// text, columns fitted by fitColumns(), on the panel's grey. Where its page
// is too small it scrolls.
QTableWidget *makeTable(QWidget *parent, const QString &name, int rows, int columns)
{
    auto *table = new QTableWidget(rows, columns, parent);
    table->setObjectName(name);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setFont(ScreenWindow::boldFont(PartPoints));
    ScreenWindow::setColour(table, QPalette::Base, ScreenWindow::PanelGrey);
    return table;
}

QChartView *makeChartView(QWidget *parent, const QString &name, QChart *chart)
{
    auto *view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    // Drawn whole at every change: a chart made larger by full screen would
    // otherwise keep pieces of its points where they stood before.
    view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    // The chart draws its own rounded panel; the screen's texture shows around it.
    view->setBackgroundBrush(Qt::NoBrush);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

// The width of every column of the table: as wide as its heading and its
// cells need.
std::vector<int> neededWidths(const QTableWidget *table)
{
    const QHeaderView *header = table->horizontalHeader();
    const QFontMetrics metrics(header->font());
    const QFontMetrics cellMetrics(table->font());
    const int margin = 2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                       qRound(4 * ScreenScale::scaleOf(table));
    std::vector<int> widths;
    for (int column = 0; column < table->columnCount(); ++column) {
        int widest = 0;
        for (const QString &line : table->horizontalHeaderItem(column)->text().split('\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        for (int row = 0; row < table->rowCount(); ++row)
            if (const QTableWidgetItem *cell = table->item(row, column))
                widest = std::max(widest, cellMetrics.horizontalAdvance(cell->text()));
        widths.push_back(widest + margin);
    }
    return widths;
}

// Every column as wide as it needs, what room is left shared out evenly;
// where the room is too small the table scrolls sideways. Every row as high
// as its text, the headings as high as their two lines.
void fitColumns(QTableWidget *table)
{
    const QFontMetrics metrics(table->font());
    const int rowHeight = metrics.height() + metrics.height() / 2;
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    const int frame = 2 * table->frameWidth();
    const int bar = table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    const int headerHeight = table->horizontalHeader()->sizeHint().height();
    const int rowsHeight = table->rowCount() * rowHeight;
    const std::vector<int> widths = neededWidths(table);
    const int used = std::accumulate(widths.begin(), widths.end(), 0);
    // Worked out from the table's own size, not its viewport's, which
    // depends on the scroll bars shown at the last fitting.
    const bool sideways = used > table->width() - frame;
    const bool upDown = rowsHeight > table->height() - frame - headerHeight - (sideways ? bar : 0);
    const int room = table->width() - frame - (upDown ? bar : 0);
    // No taller than its rows: the page's background shows below it.
    table->setMaximumHeight(frame + headerHeight + rowsHeight + (used > room ? bar : 0));
    const int columns = table->columnCount();
    const int spare = std::max(0, room - used);
    for (int column = 0; column < columns; ++column) {
        // The last columns take what is left of the division.
        const int width = widths[static_cast<std::size_t>(column)] + spare / columns +
                          (column >= columns - spare % columns ? 1 : 0);
        table->horizontalHeader()->resizeSection(column, width);
    }
}

QString dateOf(std::int64_t date, const QLocale &locale)
{
    return locale.toString(QDateTime::fromSecsSinceEpoch(date).date(), QLocale::ShortFormat);
}

QString askSaveFileName(QWidget *parent, const QString &suggested)
{
    // The screen asks itself before a file is replaced: the dialog's own
    // question cannot say that the file is read-only.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export to CSV"), suggested,
                                        QStringLiteral("CSV files (*.csv);;All files (*)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

} // namespace

frmStatistics::frmStatistics(const HistoryStore &store, QWidget *parent)
    : QWidget(parent), m_store(store), m_saveFileName(askSaveFileName),
      m_skeleton(new ScreenSkeleton(this))
{
    setObjectName(QStringLiteral("frmStatistics"));
    ScreenWindow::setUp(this, QStringLiteral("Statistics"));
    resize(DesignSize);
    setFont(ScreenWindow::boldFont(8.25));
    // Black on the light background, whatever the desktop's colour scheme.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);
    // The shared texture is drawn for a smaller screen: larger, it covers this one.
    m_skeleton->setBackground([](qreal scale) {
        const QSize texture(765, 567); // Artwork::background() at scale 1
        return Artwork::background(scale * std::max(qreal(DesignSize.width()) / texture.width(),
                                                    qreal(DesignSize.height()) / texture.height()));
    });

    m_clock = [] { return QDateTime::currentSecsSinceEpoch(); };
    QString failure;
    try {
        m_rows = store.statisticsRows();
    } catch (const HistoryError &e) {
        failure = QString::fromStdString(e.fault().what());
    }
    // At first the start score of the newest match played: figures from
    // different start scores do not mix unless the person asks.
    const auto newest = std::find_if(m_rows.rbegin(), m_rows.rend(),
                                     [](const StatisticsRow &row) { return row.played(); });
    if (newest != m_rows.rend() && std::find(std::begin(StartScores), std::end(StartScores),
                                             newest->match.options.Start) != std::end(StartScores))
        m_filter.start = newest->match.options.Start;
    m_statistics = HistoryStatistics::of(m_rows, m_filter);
    m_matches = new PastMatchesModel({}, this);

    buildControls();
    if (!failure.isEmpty())
        showEmpty(QStringLiteral("Your history could not be read:\n%1").arg(failure));
    else if (newest == m_rows.rend())
        showEmpty(QStringLiteral("No matches yet.\nPlay a match and your statistics appear here."));

    m_layout = m_skeleton->scaleLayout(DesignSize);
    m_layout->onScaleChanged([this](qreal scale) { rescaled(scale); });
    WindowSize::open(this, DesignSize, WindowSize::FullScreen::Kept);
    setMinimumSize((QSizeF(DesignSize) * SmallestScale).toSize());
    // Laid out at the size it opens with now, not when first shown, so that
    // the charts' points are made once, at that scale.
    m_layout->layOutNow(); // tells rescaled() of any scale but 1
    if (m_layout->scale() == 1)
        rescaled(1);
    makeCharts();

    m_skeleton->resetOverBackground(m_ok);
    m_skeleton->onKey(
        [this](QKeyEvent *key, QObject *receiver) { return handleKey(key, receiver); });
    for (QWidget *child : findChildren<QWidget *>())
        m_skeleton->seeKeysBefore(child);
    m_skeleton->onCloseBox([this] {
        emit closed();
        return true;
    });
    // On the past matches, Enter opens the chosen one at once.
    connect(m_tabParts, &QTabWidget::currentChanged, this, [this] {
        if (m_lstMatches->isVisibleTo(this))
            m_lstMatches->setFocus();
    });
    // A person who has only practised so far meets their drills, not an
    // invitation to play a match.
    if (failure.isEmpty() && newest == m_rows.rend() && m_drills->shown())
        m_cboShow->setCurrentIndex(1);
    WindowSize::centre(this);
}

void frmStatistics::setClock(std::function<std::int64_t()> clock)
{
    m_clock = std::move(clock);
    m_drills->setClock(m_clock);
    narrow();
}

void frmStatistics::buildControls()
{
    makeHeading(this, QStringLiteral("lblTitle"), QStringLiteral("Your statistics"), TitlePlace,
                14);
    buildFilters();

    m_tabParts = new QTabWidget(this);
    m_tabParts->setObjectName(QStringLiteral("tabParts"));
    m_tabParts->setGeometry(PartsPlace);
    m_tabParts->setDocumentMode(true);
    m_tabParts->setUsesScrollButtons(true);
    const auto addPart = [this](const QString &caption) {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 4, 0, 0);
        m_tabParts->addTab(page, caption);
        return layout;
    };
    QVBoxLayout *levels = addPart(QStringLiteral("&Figures by level"));
    QVBoxLayout *figures = addPart(QStringLiteral("You and the &Kestro Player"));
    QVBoxLayout *charts = addPart(QStringLiteral("&Charts"));
    QVBoxLayout *matches = addPart(QStringLiteral("Past &matches"));

    m_tblLevels = makeTable(this, QStringLiteral("tblLevels"), HistoryStatistics::Levels + 1,
                            int(std::size(LevelHeadings)));
    levels->addWidget(m_tblLevels);
    levels->addStretch();
    for (int column = 0; column < int(std::size(LevelHeadings)); ++column) {
        auto *heading = new QTableWidgetItem(QString::fromUtf8(LevelHeadings[column].text));
        if (column == FinishingColumn)
            heading->setToolTip(FinishingRateMeaning);
        else if (column == FastLegsColumn)
            heading->setToolTip(FastLegsMeaning);
        else if (LevelHeadings[column].tip)
            heading->setToolTip(QString::fromUtf8(LevelHeadings[column].tip));
        m_tblLevels->setHorizontalHeaderItem(column, heading);
    }
    fillLevels();

    // The charts are made by makeCharts() once the screen's scale is known.
    m_chtAverage =
        makeChartView(this, QStringLiteral("chtAverage"), StatisticsCharts::makeChart(QString()));
    m_chtDarts =
        makeChartView(this, QStringLiteral("chtDarts"), StatisticsCharts::makeChart(QString()));
    charts->addWidget(m_chtAverage, 3);
    charts->addWidget(m_chtDarts, 2);
    m_lblNoMatch = makeLabel(this, QStringLiteral("lblNoMatch"),
                             QStringLiteral("No match fits this choice of start score, level and "
                                            "period."),
                             QRect());
    m_lblNoMatch->setAlignment(Qt::AlignCenter);
    m_lblNoMatch->setWordWrap(true);
    charts->addWidget(m_lblNoMatch, 1);
    m_lblNoMatch->hide();

    m_tblFigures = makeTable(this, QStringLiteral("tblFigures"), FigureRows, 4);
    m_tblFigures->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("You"), QStringLiteral("Kestro Player"), QString()});
    m_lblFinishing = makeLabel(this, QStringLiteral("lblFinishing"), FinishingRateMeaning, QRect());
    m_lblFinishing->setWordWrap(true);
    figures->addWidget(m_tblFigures);
    figures->addWidget(m_lblFinishing);
    figures->addStretch();
    fillFigures();

    m_lblMatches = makeLabel(this, QStringLiteral("lblMatches"), QString(), QRect());
    m_lstMatches = new QTreeView(this);
    m_lstMatches->setObjectName(QStringLiteral("lstMatches"));
    matches->addWidget(m_lblMatches);
    matches->addWidget(m_lstMatches);
    m_lstMatches->setModel(m_matches);
    m_lstMatches->setRootIsDecorated(false);
    m_lstMatches->setUniformRowHeights(true); // a long history lays out at once
    m_lstMatches->setAllColumnsShowFocus(true);
    m_lstMatches->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstMatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstMatches->setFont(ScreenWindow::boldFont(PartPoints));
    m_lstMatches->setAccessibleDescription(
        QStringLiteral("Double-click or Enter shows the match on the results screen"));
    // The format, last, is as wide as the longest: the list scrolls sideways
    // to it rather than cut it, as a stretched last column would.
    m_lstMatches->header()->setStretchLastSection(false);
    m_lstMatches->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScreenWindow::setColour(m_lstMatches, QPalette::Base, ScreenWindow::PanelGrey);
    connect(m_lstMatches, &QTreeView::doubleClicked, this, [this] { openCurrentMatch(); });
    fillMatches();
    for (QWidget *part :
         std::initializer_list<QWidget *>{m_tblLevels, m_tblFigures, m_lstMatches->viewport()})
        part->installEventFilter(this);

    m_cmdExport = new QPushButton(QStringLiteral("Export to CSV..."), this);
    m_cmdExport->setObjectName(QStringLiteral("cmdExport"));
    m_cmdExport->setGeometry(QRect(ExportTopLeft, QSize(150, 35)));
    m_cmdExport->setFont(ScreenWindow::boldFont(9));
    connect(m_cmdExport, &QPushButton::clicked, this, [this] { exportCsv(); });
    m_lblExported = makeLabel(this, QStringLiteral("lblExported"), QString(), ExportedPlace);
    m_lblExported->setWordWrap(true);
    m_lblExported->setFont(ScreenWindow::boldFont(8));

    m_ok = new ImageButtonPair(Artwork::ButtonKind::Ok, this, OkTopLeft, QStringLiteral("imgOK"),
                               QStringLiteral("imgOkAan"));
    m_ok->setAccessibleDescription(QStringLiteral("Closes the statistics (Esc)"));
    connect(m_ok, &ImageButtonPair::clicked, this, &QWidget::close);

    m_lblEmpty = makeLabel(this, QStringLiteral("lblEmpty"), QString(), EmptyPlace);
    m_lblEmpty->setFont(ScreenWindow::boldFont(16));
    m_lblEmpty->setAlignment(Qt::AlignCenter);
    m_lblEmpty->setWordWrap(true);
    ScreenWindow::setColour(m_lblEmpty, QPalette::WindowText, ScreenWindow::Red);
    m_lblEmpty->hide();

    m_cboShow = new QComboBox(this);
    m_cboShow->setObjectName(QStringLiteral("cboShow"));
    m_cboShow->setAccessibleName(QStringLiteral("Show"));
    m_cboShow->setGeometry(ShowPlace);
    m_cboShow->addItems({QStringLiteral("Matches"), QStringLiteral("Drills")});
    m_drills = new DrillStatisticsPage(m_store, this);
    m_drills->move(DrillsTopLeft);
    m_drills->lower(); // below the screen's buttons in its bare corner
    m_drills->hide();
    connect(m_cboShow, &QComboBox::currentIndexChanged, this,
            [this](int shown) { showDrills(shown == 1); });
    connect(m_drills, &DrillStatisticsPage::exportRequested, this, [this] { exportDrillsCsv(); });
}

void frmStatistics::buildFilters()
{
    const auto combo = [this](const QString &name, const QString &caption,
                              const QRect &captionPlace, const QRect &place) {
        QLabel *label = makeLabel(this, QStringLiteral("lbl") + name, caption, captionPlace);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("cbo") + name);
        box->setGeometry(place);
        box->setFont(ScreenWindow::boldFont(8.25));
        label->setBuddy(box);
        return box;
    };
    m_cboStart =
        combo(QStringLiteral("Start"), QStringLiteral("&Start at"), StartCaptionPlace, StartPlace);
    for (int start : StartScores)
        m_cboStart->addItem(start == 0 ? QStringLiteral("All") : QString::number(start), start);
    m_cboStart->setCurrentIndex(std::max(0, m_cboStart->findData(m_filter.start)));
    m_cboStart->setToolTip(QStringLiteral("Averages from different start scores do not mix; "
                                          "the personal bests are kept for each"));

    m_cboLevel =
        combo(QStringLiteral("Level"), QStringLiteral("&Level"), LevelCaptionPlace, LevelPlace);
    m_cboLevel->addItem(QStringLiteral("All levels"), 0);
    for (int level = 1; level <= HistoryStatistics::Levels; ++level)
        m_cboLevel->addItem(QString::fromUtf8(LevelOptions.caption(level)), level);

    m_cboPeriod =
        combo(QStringLiteral("Period"), QStringLiteral("&Period"), PeriodCaptionPlace, PeriodPlace);
    StatisticsPeriod::offer(m_cboPeriod);

    for (QComboBox *box : {m_cboStart, m_cboLevel, m_cboPeriod})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { narrow(); });
}

QDateEdit *frmStatistics::sinceEdit()
{
    // Made when first asked for: a date editor's first making in a run
    // costs some 20 ms, and the screen's first paint waits for all it makes.
    // The screen's layout never saw it, so rescaled() places it.
    if (!m_datSince) {
        m_datSince = StatisticsPeriod::makeDateEdit(this, m_clock());
        m_datSince->setObjectName(QStringLiteral("datSince"));
        m_datSince->setToolTip(QStringLiteral("The matches begun on this day or later"));
        placeSinceEdit();
        m_skeleton->seeKeysBefore(m_datSince);
        for (QWidget *child : m_datSince->findChildren<QWidget *>())
            m_skeleton->seeKeysBefore(child);
        connect(m_datSince, &QDateEdit::dateChanged, this, [this] { narrow(); });
    }
    return m_datSince;
}

void frmStatistics::placeSinceEdit()
{
    if (!m_datSince)
        return;
    m_datSince->setGeometry(m_layout->toArea(SincePlace));
    m_datSince->setFont(ScreenWindow::boldFont(8.25 * m_scale));
}

void frmStatistics::narrow()
{
    StatisticsFilter filter;
    filter.start = m_cboStart->currentData().toInt();
    filter.level = m_cboLevel->currentData().toInt();
    const int period = m_cboPeriod->currentData().toInt();
    if (period == SinceDate)
        sinceEdit()->show();
    else if (m_datSince)
        m_datSince->hide();
    filter.since =
        StatisticsPeriod::since(period, m_clock(), m_datSince ? m_datSince->date() : QDate());
    if (filter == m_filter)
        return;
    m_filter = filter;
    m_statistics = HistoryStatistics::of(m_rows, m_filter);
    fillLevels();
    fitColumns(m_tblLevels);
    fillFigures();
    fitColumns(m_tblFigures);
    makeCharts();
    fillMatches();
    fitMatchColumns();
}

void frmStatistics::makeCharts()
{
    for (auto [view, chart] :
         {std::pair{m_chtAverage, StatisticsCharts::averages(m_statistics, partScale())},
          std::pair{m_chtDarts, StatisticsCharts::dartsPerLegWon(m_statistics, partScale())}}) {
        QChart *old = view->chart();
        view->setChart(chart); // the view lets go of the old chart
        delete old;
    }
    // No axes over nothing: a line that says why.
    const bool none = m_statistics.averages.empty();
    m_lblNoMatch->setText(
        m_statistics.overall.played == 0
            ? QStringLiteral("No match fits this choice of start score, level and period.")
            : QStringLiteral("No dart was thrown in the matches of this choice."));
    m_chtAverage->setVisible(!none);
    m_chtDarts->setVisible(!none);
    m_lblNoMatch->setVisible(none);
}

void frmStatistics::fillMatches()
{
    std::vector<KeptMatch> shown;
    shown.reserve(m_rows.size());
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row)
        if (m_filter.admits(row->match))
            shown.push_back(row->match);
    m_matches->setMatches(std::move(shown));
    m_lblMatches->setText(
        QStringLiteral("Past matches: %1").arg(QLocale().toString(m_matches->rowCount())));
    if (m_matches->rowCount() > 0)
        m_lstMatches->setCurrentIndex(m_matches->index(0, 0));
}

void frmStatistics::fillLevels()
{
    const auto ratio = FigureText::ratio;
    const auto count = FigureText::count;
    for (int row = 0; row <= HistoryStatistics::Levels; ++row) {
        const PersonFigures &figures = row == 0 ? m_statistics.overall : m_statistics.level(row);
        const QString level =
            row == 0 ? QStringLiteral("All levels") : QString::fromUtf8(LevelOptions.caption(row));
        QStringList cells{level};
        if (figures.played == 0) {
            for (int column = 1; column < int(std::size(LevelHeadings)); ++column)
                cells << QStringLiteral("–");
        } else {
            cells << QString::number(figures.played) << QString::number(figures.won)
                  << QString::number(figures.lost) << QString::number(figures.quit)
                  << FigureText::percent(figures.legsWonPercent())
                  << ratio(figures.average(), 2, QString())
                  << ratio(figures.first9Average(), 2, QString())
                  << ratio(figures.dartsPerLegWon(), 1, QString()) << count(figures.bestLeg())
                  << count(figures.fastLegs()) << FigureText::percent(figures.finishingRate());
            for (int checkouts : figures.checkouts)
                cells << QString::number(checkouts);
            cells << count(figures.highestCheckout());
            for (int turns : figures.tally[Player::You].bands)
                cells << QString::number(turns);
            cells << FigureText::percent(figures.checkoutPercentage());
        }
        for (qsizetype column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignRight | Qt::AlignVCenter);
            if (row == 0)
                item->setForeground(ScreenWindow::Red);
            else if (figures.played == 0)
                item->setForeground(QColor(128, 128, 128));
            m_tblLevels->setItem(row, int(column), item);
        }
    }
}

void frmStatistics::fillFigures()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const PersonFigures &figures = m_statistics.overall;
    const auto ratio = FigureText::ratio;
    const auto count = FigureText::count;
    const auto figureOf = [&](FigureRow row, Player p) -> QString {
        if (figures.played == 0)
            return QStringLiteral("–");
        switch (row) {
        case AverageRow: return ratio(figures.average(p), 2, QString());
        case First9Row: return ratio(figures.first9Average(p), 2, QString());
        case FinishingRow: return FigureText::percent(figures.finishingRate(p));
        case HighestCheckoutRow: return count(figures.highestCheckout(p));
        case BestLegRow: return count(figures.bestLeg(p));
        case FastLegsRow: return count(figures.fastLegs(p));
        case Count180Row: return QString::number(figures.tally[p].bands[0]);
        case CheckoutPercentRow: return FigureText::percent(figures.checkoutPercentage(p));
        case FigureRows: break;
        }
        return {};
    };
    // The bests are kept for each start score: none when every start score
    // is in view.
    const bool oneStart = m_filter.start != 0;
    const PersonalBests bests = m_statistics.bestsFrom(m_filter.start);
    const auto bestOf = [&](FigureRow row) -> std::pair<QString, QString> {
        const std::optional<PersonalBest> *best = row == AverageRow ? &bests.average
                                                  : row == HighestCheckoutRow
                                                      ? &bests.highestCheckout
                                                  : row == BestLegRow  ? &bests.fewestDartsInLeg
                                                  : row == Count180Row ? &bests.most180s
                                                                       : nullptr;
        if (!best)
            return {};
        if (!oneStart || !*best)
            return {QStringLiteral("–"), QString()};
        const QString value = row == AverageRow ? locale.toString((*best)->value, 'f', 2)
                                                : QString::number(qRound((*best)->value));
        return {QStringLiteral("%1 on %2").arg(value, dateOf((*best)->date, locale)),
                row == AverageRow    ? QStringLiteral("Your best match average, of the matches "
                                                         "played to the end")
                : row == Count180Row ? QStringLiteral("The most 180s you threw in a match")
                                     : QStringLiteral("The match you made it in")};
    };
    // The bests follow the narrowing, and the heading says how far.
    QStringList narrowed;
    if (m_filter.level != 0)
        narrowed << QStringLiteral("at level %1").arg(m_filter.level);
    const int period = m_cboPeriod->currentData().toInt();
    if (period == LastDays)
        narrowed << QStringLiteral("in the last %1 days").arg(RecentDays);
    else if (period == SinceDate && m_datSince)
        narrowed << QStringLiteral("since %1")
                        .arg(locale.toString(m_datSince->date(), QLocale::ShortFormat));
    m_tblFigures->horizontalHeaderItem(3)->setText(
        !oneStart            ? QStringLiteral("Best")
        : narrowed.isEmpty() ? QStringLiteral("Best from %1").arg(m_filter.start)
                             : QStringLiteral("Best from %1\n%2")
                                   .arg(m_filter.start)
                                   .arg(narrowed.join(QStringLiteral(", "))));
    m_tblFigures->horizontalHeaderItem(3)->setToolTip(
        oneStart ? QString()
                 : QStringLiteral("Personal bests are kept for each start score: choose one"));

    // "You: 3 of 10; the Kestro Player: 5 of 12." for a ratio's two counts.
    const auto bothCounts = [&](auto part, auto whole, const QString &wholeUnit) {
        const MatchTally &you = figures.tally[Player::You];
        const MatchTally &kestro = figures.tally[Player::Kestro];
        return QStringLiteral("\nYou: %1 of %2%3; the Kestro Player: %4 of %5.")
            .arg(you.*part)
            .arg(you.*whole)
            .arg(wholeUnit)
            .arg(kestro.*part)
            .arg(kestro.*whole);
    };
    for (int row = 0; row < FigureRows; ++row) {
        const auto figure = static_cast<FigureRow>(row);
        const auto [best, bestTip] = bestOf(figure);
        const QStringList cells{QString::fromUtf8(FigureNames[row]), figureOf(figure, Player::You),
                                figureOf(figure, Player::Kestro), best};
        QString tip;
        if (figure == FinishingRow) {
            tip = FinishingRateMeaning;
            if (figures.played > 0)
                tip += bothCounts(&MatchTally::finishes, &MatchTally::finishChances,
                                  QStringLiteral(" chances"));
        } else if (figure == FastLegsRow) {
            tip = FastLegsMeaning;
        } else if (figure == First9Row) {
            tip = QStringLiteral("The 3-dart average of the first three turns of each leg");
        } else if (figure == CheckoutPercentRow) {
            tip = QStringLiteral("Checkouts per dart at a double: yours over the turns whose "
                                 "darts at a double you counted, the Kestro Player's always.");
            if (figures.played > 0)
                tip += bothCounts(&MatchTally::doubleCheckouts, &MatchTally::doubleDarts, {});
        }
        for (int column = 0; column < int(cells.size()); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignRight | Qt::AlignVCenter);
            item->setToolTip(column == 3 ? bestTip : tip);
            if (column == 3)
                item->setForeground(ScreenWindow::Red);
            m_tblFigures->setItem(row, column, item);
        }
    }
}

void frmStatistics::showEmpty(const QString &text)
{
    for (QWidget *data :
         std::initializer_list<QWidget *>{m_tabParts, m_cboStart, m_cboLevel, m_cboPeriod})
        data->hide();
    for (const char *caption : {"lblStart", "lblLevel", "lblPeriod"})
        findChild<QLabel *>(QLatin1String(caption))->hide();
    m_cmdExport->setEnabled(false);
    m_lblEmpty->setText(text);
    m_lblEmpty->show();
}

void frmStatistics::rescaled(qreal scale)
{
    m_scale = scale;
    m_ok->setScale(scale);
    placeSinceEdit();
    // The tabs are laid out by their pages, at their own scale.
    const QFont partFont = ScreenWindow::boldFont(PartPoints * partScale());
    ScreenWindow::setFontIfChanged(m_tabParts, partFont);
    for (QWidget *part : std::initializer_list<QWidget *>{m_tblLevels, m_tblFigures, m_lstMatches,
                                                          m_lblMatches, m_lblFinishing})
        ScreenWindow::setFontIfChanged(part, partFont);
    QFont noMatch = partFont;
    noMatch.setPointSizeF(partFont.pointSizeF() * 1.5);
    ScreenWindow::setFontIfChanged(m_lblNoMatch, noMatch);
    fitColumns(m_tblLevels);
    fitColumns(m_tblFigures);
    fitMatchColumns();
    for (QChartView *view : {m_chtAverage, m_chtDarts}) {
        StatisticsCharts::setScale(view->chart(), partScale());
        // A chart view holds itself at least as large as its chart needs,
        // worked out when it was last sized: with the texts it had before.
        view->setMinimumSize(0, 0);
    }
}

void frmStatistics::fitMatchColumns()
{
    const QFontMetrics metrics(m_lstMatches->font());
    const QFontMetrics headingMetrics(m_lstMatches->header()->font());
    // The cell's margins, as the list's style draws them, and a little room
    // between the columns.
    const int margins = 2 * (m_lstMatches->style()->pixelMetric(QStyle::PM_FocusFrameHMargin,
                                                                nullptr, m_lstMatches) +
                             1) +
                        qRound(4 * partScale());
    const int headingMargins = 2 * m_lstMatches->style()->pixelMetric(
                                       QStyle::PM_HeaderMargin, nullptr, m_lstMatches->header()) +
                               qRound(4 * partScale());
    // Each column at least its design width and as wide as its heading and
    // its texts, measured on the newest matches: dates and averages are all
    // of a length.
    const int sample = std::min(m_matches->rowCount(), 50);
    for (int column = 0; column < int(std::size(MatchColumnWidths)); ++column) {
        int width = std::max(
            qRound(MatchColumnWidths[column] * partScale()),
            headingMetrics.horizontalAdvance(
                m_matches->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) +
                headingMargins);
        for (int row = 0; row < sample; ++row)
            width = std::max(
                width, metrics.horizontalAdvance(m_matches->index(row, column).data().toString()) +
                           margins);
        m_lstMatches->header()->resizeSection(column, width);
    }
    int widest = 0;
    for (const QString &format : m_matches->formats())
        widest = std::max(widest, metrics.horizontalAdvance(format));
    // The format also fills what room is left.
    int used = 0;
    for (int column = 0; column < PastMatchesModel::Format; ++column)
        used += m_lstMatches->header()->sectionSize(column);
    m_lstMatches->header()->resizeSection(
        PastMatchesModel::Format,
        std::max(widest + margins, m_lstMatches->viewport()->width() - used));
}

bool frmStatistics::eventFilter(QObject *watched, QEvent *event)
{
    // A table's or the list's page laid out anew: its columns fitted again.
    if (event->type() == QEvent::Resize) {
        if (watched == m_tblLevels || watched == m_tblFigures)
            fitColumns(static_cast<QTableWidget *>(watched));
        else if (watched == m_lstMatches->viewport())
            fitMatchColumns();
    }
    return QWidget::eventFilter(watched, event);
}

void frmStatistics::openCurrentMatch()
{
    const std::int64_t id = m_matches->idAt(m_lstMatches->currentIndex().row());
    if (id != 0)
        emit matchOpened(id);
}

bool frmStatistics::handleKey(QKeyEvent *key, QObject *receiver)
{
    switch (key->key()) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_F11: WindowSize::toggleFullScreen(this); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The narrowing controls, and the drills' page, take Enter as their own;
        // what they leave comes on to the screen, and stops there.
        for (QWidget *control :
             {static_cast<QWidget *>(m_cboStart), static_cast<QWidget *>(m_cboLevel),
              static_cast<QWidget *>(m_cboPeriod), static_cast<QWidget *>(m_datSince),
              static_cast<QWidget *>(m_cboShow), static_cast<QWidget *>(m_drills)}) {
            if (control &&
                (receiver == control || control->isAncestorOf(qobject_cast<QWidget *>(receiver))))
                return false;
            if (control && receiver == this &&
                (focusWidget() == control || control->isAncestorOf(focusWidget())))
                return true;
        }
        if (receiver == m_lstMatches || receiver == m_lstMatches->viewport())
            openCurrentMatch();
        else if (receiver == m_cmdExport)
            m_cmdExport->click();
        else
            close();
        return true;
    default: return false;
    }
}

bool frmStatistics::mayExportTo(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    // The export takes the file's place whole, which its folder allows even
    // for a file that is not to be written: such a file is never replaced.
    if (HistoryFiles::isReadOnly(QFile::encodeName(path).toStdString())) {
        QMessageBox::information(
            this, QStringLiteral("Export to CSV"),
            QStringLiteral("%1 is read-only, so Tembrel does not replace it.\n\n"
                           "Choose another name, or make the file writable and export again.")
                .arg(file.fileName()));
        return false;
    }
    return QMessageBox::question(this, QStringLiteral("Export to CSV"),
                                 QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                     .arg(file.fileName()),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

QString frmStatistics::exportName() const
{
    QString name = QStringLiteral("tembrel-history");
    if (m_filter.start != 0)
        name += QStringLiteral("-%1").arg(m_filter.start);
    if (m_filter.level != 0)
        name += QStringLiteral("-level-%1").arg(m_filter.level);
    const int period = m_cboPeriod->currentData().toInt();
    if (period == LastDays)
        name += QStringLiteral("-last-%1-days").arg(RecentDays);
    else if (period == SinceDate && m_datSince)
        name += QStringLiteral("-since-") + m_datSince->date().toString(Qt::ISODate);
    return name + QStringLiteral(".csv");
}

QString frmStatistics::exportFolder()
{
    // Never the working folder, which is wherever the program was started from.
    const QString last = PlayerSettings::exportFolder();
    return !last.isEmpty() && QFileInfo(last).isAbsolute() && QFileInfo(last).isDir()
               ? last
               : QDir::homePath();
}

void frmStatistics::showDrills(bool drills)
{
    // What the top row and the bottom row hold for both pages stays.
    const auto both = [this](const QWidget *child) {
        return child == m_cboShow || child == m_drills || child == m_lblExported ||
               child->objectName() == QStringLiteral("lblTitle") ||
               child->objectName().startsWith(QStringLiteral("img"));
    };
    if (drills) {
        m_matchPage.clear();
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(this) && !both(child)) {
                m_matchPage.emplace_back(child);
                child->hide();
            }
    } else {
        for (const QPointer<QWidget> &child : m_matchPage)
            if (child)
                child->show();
        m_matchPage.clear();
    }
    m_drills->setVisible(drills);
}

bool frmStatistics::exportCsv()
{
    return exportTo(exportName(), QStringLiteral("history"), [this](const std::string &path) {
        std::vector<std::int64_t> shown;
        for (const StatisticsRow &row : m_rows) // the oldest first
            if (m_filter.admits(row.match))
                shown.push_back(row.match.id);
        m_store.exportCsv(path, shown);
    });
}

bool frmStatistics::exportDrillsCsv()
{
    return exportTo(defaultDrillsExportName(), QStringLiteral("drills"),
                    [this](const std::string &path) { m_store.exportDrillsCsv(path); });
}

bool frmStatistics::exportTo(const QString &name, const QString &what,
                             const std::function<void(const std::string &path)> &write)
{
    QString path = QDir(exportFolder()).filePath(name);
    // A file not to be replaced: the person chooses again, from there.
    do {
        path = m_saveFileName(this, path);
        if (path.isEmpty())
            return false;
    } while (!mayExportTo(path));

    QString failure;
    m_lblExported->setText(QStringLiteral("Writing %1...").arg(QFileInfo(path).fileName()));
    m_lblExported->repaint();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Written whole or not at all: an existing file stays as it was.
        write(QFile::encodeName(path).toStdString());
    } catch (const HistoryError &e) {
        failure = QString::fromStdString(e.fault().what());
    }
    QGuiApplication::restoreOverrideCursor();
    if (failure.isEmpty()) {
        PlayerSettings::setExportFolder(QFileInfo(path).absolutePath());
        m_lblExported->setText(
            QStringLiteral("Written to %1 at %2.")
                .arg(QFileInfo(path).fileName(),
                     QLocale().toString(QTime::currentTime(), QStringLiteral("HH:mm:ss"))));
        m_lblExported->setToolTip(QDir::toNativeSeparators(path));
        return true;
    }
    m_lblExported->clear();
    QMessageBox::warning(this, QStringLiteral("Export to CSV"),
                         QStringLiteral("Tembrel could not write your %1 to\n%2\n\n%3\n\n"
                                        "Choose another folder or file name and try again.")
                             .arg(what, QDir::toNativeSeparators(path), failure));
    return false;
}

} // namespace tembrel
