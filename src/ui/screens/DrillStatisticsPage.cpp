/*
 * Builds the drill statistics page at fixed design-scale places and fills it from drill rows read
 * once from the history store. The constructor reads the rows, derives the chooser's settings and
 * the statistics, and builds every control. It then either shows one message, on a read failure or
 * when no drill was played, or calls fill(). Picking a drill calls fill() directly; the period and
 * the since-date go through narrow(), which works the statistics out afresh from the rows in
 * memory only when the filter really changes. resizeEvent rescales the chart and the lazily made
 * date edit.
 */
#include "screens/DrillStatisticsPage.h"

#include "HistoryFault.h"
#include "HistoryStore.h"
#include "practice/FinishTable.h"
#include "screens/DrillTexts.h"
#include "screens/StatisticsCharts.h"
#include "screens/StatisticsPeriod.h"
#include "widgets/FigureText.h"
#include "widgets/ScreenScale.h"
#include "widgets/ScreenWindow.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <cstdlib>

namespace tembrel {

namespace {

// Places in the page at scale 1.
const QRect DrillCaptionPlace(0, 4, 44, 20);
const QRect DrillPlace(46, 2, 300, 24);
const QRect PeriodCaptionPlace(352, 4, 62, 20);
const QRect PeriodPlace(416, 2, 150, 24);
const QRect SincePlace(572, 2, 124, 24);
// The left column stacks the figures, the comparison and the sessions; the right column stacks the
// chart, its meaning line and the levels' table.
const QRect FiguresPlace(0, 34, 330, 150);
const QRect ComparePlace(0, 190, 330, 56);
const QRect SessionsPlace(0, 252, 330, 372);
const QRect ChartPlace(340, 34, 656, 330);
const QRect MeaningPlace(340, 370, 656, 36);
const QRect LevelsPlace(340, 410, 656, 214);
const QRect ExportPlace(560, 632, 150, 35);
// The empty-history message covers the middle of the page; it only shows once every other control
// is hidden.
const QRect EmptyPlace(48, 120, 900, 300);

// The levels' table has one row for the person (row 0) and one for each of levels 1 to 10 below
// it, so 11 rows.
constexpr int Levels = 10;
// The ranges of the levels' table, in its columns.
constexpr CheckoutRange TableRanges[] = {CheckoutRange::Low, CheckoutRange::Middle,
                                         CheckoutRange::High, CheckoutRange::All};

QString fromUtf8(std::string_view text)
{
    // The size is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString dateText(std::int64_t date)
{
    // The date is in seconds since 1970; only its local calendar day is written, in the default
    // locale's short format.
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(date).date(), QLocale::ShortFormat);
}

// What the figure of a drill counts, in a line.
QString meaningOf(DrillKind kind)
{
    switch (kind) {
    case DrillKind::AroundTheClock:
        return QStringLiteral("Darts: every dart thrown from the first target to the bull. "
                              "Fewer is better.");
    case DrillKind::DoublesGame:
        return QStringLiteral("Points after the last double, or where the game was lost at 0 or "
                              "below. 1437 is the most.");
    case DrillKind::CheckoutPractice:
        return QStringLiteral("Finishes: of the rests tried (finished, or through their nine "
                              "darts), the share finished. Beside them, what each level of the "
                              "Kestro Player finishes of the same rests.");
    case DrillKind::ScoringRound: return QStringLiteral("The 3-dart average of the round's turns.");
    }
    // Reached only for a value outside the four kinds; the meaning line is then left empty.
    return {};
}

const FinishFigures &finishesIn(const CheckoutPractice::Figures &figures, CheckoutRange range)
{
    // All has its own field rather than a slot in byRange, so it is tested before the range is
    // used as an index.
    return range == CheckoutRange::All ? figures.all
                                       : figures.byRange[static_cast<std::size_t>(range)];
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text keeps texts such as a read failure's message from being taken as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

// The tables are read-only, unselectable and without scroll bars; rows and columns stretch so the
// whole table always fits its place.
QTableWidget *makeTable(QWidget *parent, const QString &name, const QString &accessible,
                        const QRect &place)
{
    auto *table = new QTableWidget(parent);
    table->setObjectName(name);
    table->setAccessibleName(accessible);
    table->setGeometry(place);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The rows share the table's height, however small the screen makes it.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFont(ScreenWindow::boldFont(8.25));
    ScreenWindow::setColour(table, QPalette::Base, ScreenWindow::PanelGrey);
    return table;
}

// A cell that a screen reader reads with its row's name: "Best: 21 on 1 March".
QTableWidgetItem *cell(const QString &text, const QString &rowName, bool left = false)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(left ? Qt::AlignLeft | Qt::AlignVCenter
                                : Qt::AlignRight | Qt::AlignVCenter);
    // Cells made with an empty row name, such as the row headings, keep only their own text for a
    // screen reader.
    if (!rowName.isEmpty())
        item->setData(Qt::AccessibleTextRole, QStringLiteral("%1: %2").arg(rowName, text));
    return item;
}

} // namespace

DrillStatisticsPage::DrillStatisticsPage(const HistoryStore &store, QWidget *parent)
    : QWidget(parent), m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
    setObjectName(QStringLiteral("DrillStatisticsPage"));
    setAccessibleName(QStringLiteral("Drill statistics"));
    resize(DesignSize);
    // On a HistoryError m_rows stays empty, so there are no settings either; buildControls still
    // runs, so every widget pointer is set before it is used.
    QString failure;
    try {
        m_rows = store.drillStatisticsRows();
    } catch (const HistoryError &e) {
        failure = QString::fromStdString(e.fault().what());
    }
    m_settings = DrillStatistics::settingsAmong(m_rows);
    m_statistics = DrillStatistics::of(m_rows, m_filter);
    buildControls();

    // Returning before fill() matters: chosen() needs a non-empty m_settings and is never reached
    // on this path.
    if (!failure.isEmpty() || m_settings.empty()) {
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->hide();
        m_lblEmpty->setText(
            failure.isEmpty()
                ? QStringLiteral("No drill played yet.\nPlay one from the Practice menu and its "
                                 "figures appear here.")
                : QStringLiteral("Your drills could not be read:\n%1").arg(failure));
        m_lblEmpty->show();
        return;
    }
    // The first fill uses the default filter; the period chooser's choice only applies from its
    // first change.
    fill();
}

void DrillStatisticsPage::buildControls()
{
    // setBuddy lets the caption's & mnemonic (Alt+D, Alt+P) move the focus to its combo box.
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
    m_cboDrill =
        combo(QStringLiteral("Drill"), QStringLiteral("&Drill"), DrillCaptionPlace, DrillPlace);
    // The items follow m_settings' order, so the combo's index is the index into m_settings that
    // chosen() uses.
    for (const DrillOptions &settings : m_settings)
        m_cboDrill->addItem(DrillTexts::name(settings));
    m_cboDrill->setToolTip(QStringLiteral("Sessions compare only with others played alike"));
    m_cboPeriod = combo(QStringLiteral("DrillPeriod"), QStringLiteral("&Period"),
                        PeriodCaptionPlace, PeriodPlace);
    StatisticsPeriod::offer(m_cboPeriod);
    // These are connected only after the items are added, so filling the combos during building
    // calls neither fill() nor narrow() before the other widgets exist.
    connect(m_cboDrill, &QComboBox::currentIndexChanged, this, [this] { fill(); });
    connect(m_cboPeriod, &QComboBox::currentIndexChanged, this, [this] { narrow(); });

    m_tblFigures = makeTable(this, QStringLiteral("tblDrillFigures"),
                             QStringLiteral("Figures of the drill"), FiguresPlace);
    m_tblFigures->setFocusPolicy(Qt::NoFocus);
    // Its text is set only by fillFinishes, and it shows only for checkout practice.
    m_lblCompare = makeLabel(this, QStringLiteral("lblFinishCompare"), QString(), ComparePlace);
    m_lblCompare->setWordWrap(true);
    m_lblCompare->setFont(ScreenWindow::boldFont(9));
    ScreenWindow::setColour(m_lblCompare, QPalette::WindowText, ScreenWindow::Red);

    m_lstSessions = new QTreeWidget(this);
    m_lstSessions->setObjectName(QStringLiteral("lstDrillSessions"));
    m_lstSessions->setAccessibleName(QStringLiteral("Sessions, newest first"));
    m_lstSessions->setGeometry(SessionsPlace);
    m_lstSessions->setRootIsDecorated(false);
    m_lstSessions->setUniformRowHeights(true);
    m_lstSessions->setAllColumnsShowFocus(true);
    m_lstSessions->setColumnCount(2);
    m_lstSessions->setFont(ScreenWindow::boldFont(8.25));
    m_lstSessions->header()->setSectionResizeMode(QHeaderView::Stretch);
    ScreenWindow::setColour(m_lstSessions, QPalette::Base, ScreenWindow::PanelGrey);

    // An empty chart is shown from the start so resizeEvent has one to scale before the first fill
    // replaces it.
    m_chtFigure = new QChartView(StatisticsCharts::makeChart(QString()), this);
    m_chtFigure->setObjectName(QStringLiteral("chtDrill"));
    m_chtFigure->setGeometry(ChartPlace);
    m_chtFigure->setRenderHint(QPainter::Antialiasing);
    m_chtFigure->setFrameShape(QFrame::NoFrame);
    m_chtFigure->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_chtFigure->setBackgroundBrush(Qt::NoBrush);
    m_chtFigure->setStyleSheet(QStringLiteral("background: transparent"));
    m_chtFigure->setFocusPolicy(Qt::NoFocus);
    // This shares the chart's place; makeChart shows exactly one of the two.
    m_lblNoSessions =
        makeLabel(this, QStringLiteral("lblNoSessions"),
                  QStringLiteral("No session of this drill in this period."), ChartPlace);
    m_lblNoSessions->setAlignment(Qt::AlignCenter);
    m_lblNoSessions->setFont(ScreenWindow::boldFont(12));
    ScreenWindow::setColour(m_lblNoSessions, QPalette::WindowText, ScreenWindow::Red);
    m_lblMeaning = makeLabel(this, QStringLiteral("lblDrillMeaning"), QString(), MeaningPlace);
    m_lblMeaning->setWordWrap(true);
    m_lblMeaning->setFont(ScreenWindow::boldFont(7.5));

    m_tblLevels =
        makeTable(this, QStringLiteral("tblFinishLevels"),
                  QStringLiteral("Finishes made beside the Kestro Player's levels"), LevelsPlace);
    m_tblLevels->setFocusPolicy(Qt::NoFocus);
    // Rows: the person plus the 10 levels; columns: the row headings plus one per range in
    // TableRanges, so 5.
    m_tblLevels->setRowCount(1 + Levels);
    m_tblLevels->setColumnCount(1 + int(std::size(TableRanges)));
    QStringList headings{QStringLiteral("Finishes made")};
    for (CheckoutRange range : TableRanges)
        headings << fromUtf8(checkoutRangeName(range));
    m_tblLevels->setHorizontalHeaderLabels(headings);
    // The heading column fits its longest text, such as "Level 10"; the range columns share the
    // rest.
    m_tblLevels->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    m_cmdExport = new QPushButton(QStringLiteral("Export drills to CSV..."), this);
    m_cmdExport->setObjectName(QStringLiteral("cmdExportDrills"));
    m_cmdExport->setGeometry(ExportPlace);
    m_cmdExport->setFont(ScreenWindow::boldFont(8.25));
    m_cmdExport->setAccessibleDescription(
        QStringLiteral("Writes every turn of every drill session to a file"));
    m_cmdExport->setAutoDefault(true); // Enter presses it, as Space does
    // The page does not export itself; the signal is passed on to the owner.
    connect(m_cmdExport, &QPushButton::clicked, this, &DrillStatisticsPage::exportRequested);

    m_lblEmpty = makeLabel(this, QStringLiteral("lblNoDrills"), QString(), EmptyPlace);
    m_lblEmpty->setFont(ScreenWindow::boldFont(16));
    m_lblEmpty->setAlignment(Qt::AlignCenter);
    m_lblEmpty->setWordWrap(true);
    ScreenWindow::setColour(m_lblEmpty, QPalette::WindowText, ScreenWindow::Red);
    // It is made last and hidden; the constructor shows it only after hiding every other child.
    m_lblEmpty->hide();
}

void DrillStatisticsPage::setClock(std::function<std::int64_t()> clock)
{
    m_clock = std::move(clock);
    // narrow() recomputes periods such as the last 30 days against the new clock; with no drills
    // it does nothing.
    narrow();
}

const DrillFigures *DrillStatisticsPage::shown() const
{
    // The result may be null even with settings, since fillFigures, fillSessions and makeChart all
    // handle a missing entry for the chosen settings in the period.
    return m_settings.empty() ? nullptr : m_statistics.find(chosen());
}

QDateEdit *DrillStatisticsPage::sinceEdit()
{
    // Made when first asked for, as on the matches' page: the page's first
    // paint need not wait for it. The screen's layout never saw it, so the
    // page places it at its scale.
    if (!m_datSince) {
        // The date edit starts from the page's clock, so a replaced clock also sets its first day.
        m_datSince = StatisticsPeriod::makeDateEdit(this, m_clock());
        m_datSince->setObjectName(QStringLiteral("datDrillSince"));
        m_datSince->setToolTip(QStringLiteral("The sessions begun on this day or later"));
        // A null event places and sizes the new edit at the current scale without passing a
        // made-up event to QWidget.
        resizeEvent(nullptr);
        connect(m_datSince, &QDateEdit::dateChanged, this, [this] { narrow(); });
        // The date edit follows the period chooser in tab order.
        setTabOrder(m_cboPeriod, m_datSince);
    }
    return m_datSince;
}

void DrillStatisticsPage::narrow()
{
    if (m_settings.empty())
        return;
    const int period = m_cboPeriod->currentData().toInt();
    if (period == StatisticsPeriod::SinceDate)
        sinceEdit()->show();
    else if (m_datSince)
        m_datSince->hide();
    StatisticsFilter filter;
    filter.since =
        StatisticsPeriod::since(period, m_clock(), m_datSince ? m_datSince->date() : QDate());
    // An unchanged filter, for example when setClock gives the same time, skips the work and the
    // refill.
    if (filter == m_filter)
        return;
    m_filter = filter;
    m_statistics = DrillStatistics::of(m_rows, m_filter);
    fill();
}

void DrillStatisticsPage::fill()
{
    // The meaning and the checkout-only widgets are set first; the levels are filled only for
    // checkout practice, and the chart is replaced last.
    const DrillFigures *figures = shown();
    const DrillKind kind = chosen().kind;
    m_lblMeaning->setText(meaningOf(kind));
    const bool checkout = kind == DrillKind::CheckoutPractice;
    m_tblLevels->setVisible(checkout);
    m_lblCompare->setVisible(checkout);
    fillFigures(figures);
    fillSessions(figures);
    if (checkout)
        fillFinishes(figures);
    makeChart(figures);
}

void DrillStatisticsPage::fillFigures(const DrillFigures *figures)
{
    const DrillKind kind = chosen().kind;
    // An en dash fills every figure that has no sessions behind it.
    const QString dash = QStringLiteral("–");
    const auto atDate = [kind](const DrillPoint &point) {
        return QStringLiteral("%1 on %2")
            .arg(DrillTexts::figure(kind, point.value), dateText(point.date));
    };
    std::vector<std::pair<QString, QString>> rows{
        {QStringLiteral("Sessions"), QString::number(figures ? figures->played() : 0)},
        {QStringLiteral("Mean"), figures ? DrillTexts::figure(kind, figures->mean()) : dash},
        {QStringLiteral("Best"), figures ? atDate(figures->best) : dash},
        {QStringLiteral("Latest"), figures ? atDate(figures->sessions.back()) : dash}};
    if (kind == DrillKind::CheckoutPractice) {
        const FinishFigures all = figures ? figures->finishes.all : FinishFigures{};
        // With figures, this reads as finishes of attempts with the share from percent(); with
        // none attempted it is a dash.
        rows.emplace_back(QStringLiteral("Finishes made"), all.attempts == 0
                                                               ? dash
                                                               : QStringLiteral("%1 of %2 (%3 %)")
                                                                     .arg(all.finishes)
                                                                     .arg(all.attempts)
                                                                     .arg(all.percent()));
        // A dash also stands when nothing was finished, since there is no per-finish figure to
        // show then.
        rows.emplace_back(QStringLiteral("Darts per finish made"),
                          all.finishes == 0
                              ? dash
                              : FigureText::numbers().toString(all.dartsPerFinish(), 'f', 2));
    }
    // clear() drops the items and the header labels, so the row count and headers are set afresh
    // each time; checkout practice adds two rows to the base four.
    m_tblFigures->clear();
    m_tblFigures->setRowCount(int(rows.size()));
    m_tblFigures->setColumnCount(2);
    m_tblFigures->setHorizontalHeaderLabels({QString(), fromUtf8(figureCaption(kind).name)});
    for (int row = 0; row < int(rows.size()); ++row) {
        const auto &[name, value] = rows[static_cast<std::size_t>(row)];
        m_tblFigures->setItem(row, 0, cell(name, QString(), true));
        // The value cell carries its row's name, so a screen reader reads "Best: 21 on 1 March"
        // rather than the bare value.
        QTableWidgetItem *item = cell(value, name);
        if (name == QStringLiteral("Best"))
            item->setForeground(ScreenWindow::Red);
        m_tblFigures->setItem(row, 1, item);
    }
}

void DrillStatisticsPage::fillSessions(const DrillFigures *figures)
{
    const DrillKind kind = chosen().kind;
    // The second heading is rebuilt every time because the figure's caption depends on the drill's
    // kind; without figures the list stays empty under its headings.
    m_lstSessions->clear();
    m_lstSessions->setHeaderLabels({QStringLiteral("Session"), fromUtf8(figureCaption(kind).name)});
    if (!figures)
        return;
    QList<QTreeWidgetItem *> items;
    const QLocale locale;
    // Walking backwards gives newest first; unlike the figures table, each row here shows both the
    // date and the time.
    for (auto point = figures->sessions.rbegin(); point != figures->sessions.rend(); ++point) {
        const QString date =
            locale.toString(QDateTime::fromSecsSinceEpoch(point->date), QLocale::ShortFormat);
        auto *item = new QTreeWidgetItem({date, DrillTexts::figure(kind, point->value)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    // All rows are added in one call rather than one by one.
    m_lstSessions->addTopLevelItems(items);
}

void DrillStatisticsPage::fillFinishes(const DrillFigures *figures)
{
    // Without figures the person's row is built from default-constructed figures.
    const CheckoutPractice::Figures mine =
        figures ? figures->finishes : CheckoutPractice::Figures{};
    const auto percentText = [](const FinishFigures &f) {
        return f.attempts == 0 ? QStringLiteral("–") : DrillTexts::wholePercent(f.percent());
    };
    // The loop dereferences levelFinishes for each level 1 to Levels in every table range, so it
    // expects the finish table to hold all of them.
    for (int row = 0; row <= Levels; ++row) {
        const QString name = row == 0 ? QStringLiteral("You") : QStringLiteral("Level %1").arg(row);
        QTableWidgetItem *heading = cell(name, QString(), true);
        if (row == 0)
            heading->setForeground(ScreenWindow::Red);
        m_tblLevels->setItem(row, 0, heading);
        for (int column = 1; column <= int(std::size(TableRanges)); ++column) {
            const CheckoutRange range = TableRanges[column - 1];
            const FinishFigures f = row == 0 ? finishesIn(mine, range) : *levelFinishes(row, range);
            QTableWidgetItem *item =
                cell(percentText(f),
                     QStringLiteral("%1, %2").arg(name, fromUtf8(checkoutRangeName(range))));
            if (row == 0)
                item->setForeground(ScreenWindow::Red);
            m_tblLevels->setItem(row, column, item);
        }
    }

    // The person's range beside the levels that finish it nearest.
    const CheckoutRange range = chosen().range;
    // The comparison uses the range the drill was played with; it is empty when no rest of that
    // range was tried.
    m_lblCompare->setText(DrillTexts::besideLevels(range, finishesIn(mine, range)));
}

void DrillStatisticsPage::makeChart(const DrillFigures *figures)
{
    m_chtFigure->setVisible(figures != nullptr);
    m_lblNoSessions->setVisible(figures == nullptr);
    // With no figures the old chart stays in the hidden view.
    if (!figures)
        return;
    const DrillKind kind = figures->settings.kind;
    const QString figure = fromUtf8(figureCaption(kind).name);
    QChart *old = m_chtFigure->chart();
    // The new chart is built at the current scale, so it needs no resize to match the page.
    m_chtFigure->setChart(StatisticsCharts::drillFigures(
        *figures, QStringLiteral("%1: %2").arg(DrillTexts::name(figures->settings), figure), figure,
        scale()));
    // setChart gives up the view's ownership of the previous chart, so it is deleted here, only
    // after the new chart is in place.
    delete old;
}

const DrillOptions &DrillStatisticsPage::chosen() const
{
    // A current index of -1 (no item) falls back to the first settings; at() throws on an empty
    // m_settings, so this is only called while there are settings.
    return m_settings.at(static_cast<std::size_t>(std::max(0, m_cboDrill->currentIndex())));
}

qreal DrillStatisticsPage::scale() const
{
    // For example, a page 1494 wide gives 1494 / 996 = 1.5.
    return qreal(width()) / DesignSize.width();
}

void DrillStatisticsPage::resizeEvent(QResizeEvent *event)
{
    // The event is null when sinceEdit calls this to place the new date edit.
    if (event)
        QWidget::resizeEvent(event);
    const qreal scale = this->scale();
    StatisticsCharts::setScale(m_chtFigure->chart(), scale);
    if (m_datSince) {
        // At scale 1.5, SincePlace (572, 2, 124, 24) becomes (858, 3, 186, 36), and the font
        // becomes 8.25 × 1.5 = 12.375.
        m_datSince->setGeometry(QRectF(SincePlace.x() * scale, SincePlace.y() * scale,
                                       SincePlace.width() * scale, SincePlace.height() * scale)
                                    .toRect());
        m_datSince->setFont(ScreenWindow::boldFont(8.25 * scale));
    }
}

} // namespace tembrel
