#include "screens/frmStatistics.h"

#include "HistoryStore.h"
#include "artwork/Artwork.h"
#include "match/OptionCaptions.h"
#include "screens/PastMatchesModel.h"
#include "screens/StatisticsCharts.h"
#include "widgets/ImageButtonPair.h"
#include "widgets/ScreenScale.h"
#include "widgets/ScreenSkeleton.h"
#include "widgets/ScreenWindow.h"
#include "widgets/WindowSize.h"

#include <QChartView>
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
#include <QStandardPaths>
#include <QStyle>
#include <QTableWidget>
#include <QTreeView>

#include <algorithm>

namespace tembrel {

namespace {

// The screen's size at scale 1, and its places in pixels at that scale.
const QSize DesignSize(1020, 720);
const QRect TitlePlace(12, 6, 600, 30);
const QRect LevelsPlace(12, 40, 996, 262);
const QRect AveragePlace(12, 310, 548, 240);
const QRect DartsPlace(12, 556, 548, 152);
const QRect BestsPlace(572, 310, 436, 22);
const QRect MatchesPlace(572, 430, 436, 22);
const QRect MatchListPlace(572, 454, 436, 206);
const QRect EmptyPlace(60, 160, 900, 300);
const QPoint ExportTopLeft(572, 672);
const QRect ExportedPlace(728, 668, 176, 44);
const QPoint OkTopLeft(908, 672);

// Column widths of the tables at scale 1; the other columns share the rest.
constexpr int LevelColumnWidth = 130;
constexpr int MatchColumnWidths[] = {126, 38, 42, 62, 70};

const QStringList LevelHeadings{QStringLiteral("Level"),
                                QStringLiteral("Played"),
                                QStringLiteral("Won"),
                                QStringLiteral("Lost"),
                                QStringLiteral("Quit"),
                                QStringLiteral("Legs\nwon"),
                                QStringLiteral("3-dart\naverage"),
                                QStringLiteral("Darts per\nleg won"),
                                QStringLiteral("Checkout\n1 dart"),
                                QStringLiteral("Checkout\n2 darts"),
                                QStringLiteral("Checkout\n3 darts"),
                                QStringLiteral("180"),
                                QStringLiteral("140+"),
                                QStringLiteral("120+"),
                                QStringLiteral("100+")};

const char *const BestNames[4] = {"Best match average", "Fewest darts in a leg won",
                                  "Highest checkout", "Most 180s in a match"};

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

QChartView *makeChartView(QWidget *parent, const QString &name, QChart *chart, const QRect &place)
{
    auto *view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setGeometry(place);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    // The chart draws its own rounded panel; the screen's texture shows around it.
    view->setBackgroundBrush(Qt::NoBrush);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

QString dateOf(std::int64_t date, const QLocale &locale)
{
    return locale.toString(QDateTime::fromSecsSinceEpoch(date).date(), QLocale::ShortFormat);
}

QString askSaveFileName(QWidget *parent, const QString &suggested)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export to CSV"), suggested,
                                        QStringLiteral("CSV files (*.csv);;All files (*)"));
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

    QString failure;
    std::vector<KeptMatch> matches;
    try {
        m_statistics = store.statistics();
        matches = store.matches();
    } catch (const HistoryError &e) {
        failure = QString::fromStdString(e.fault().what());
    }
    m_matches = new PastMatchesModel(std::move(matches), this);

    buildControls();
    if (!failure.isEmpty())
        showEmpty(QStringLiteral("Your history could not be read:\n%1").arg(failure));
    else if (m_statistics.empty())
        showEmpty(QStringLiteral("No matches yet.\nPlay a match and your statistics appear here."));

    ScreenScale *layout = m_skeleton->scaleLayout(DesignSize);
    layout->onScaleChanged([this](qreal scale) { rescaled(scale); });
    rescaled(1);
    WindowSize::open(this, DesignSize);

    m_skeleton->resetOverBackground(m_ok);
    m_skeleton->onKey(
        [this](QKeyEvent *key, QObject *receiver) { return handleKey(key, receiver); });
    for (QWidget *child : findChildren<QWidget *>())
        m_skeleton->seeKeysBefore(child);
    m_skeleton->onCloseBox([this] {
        emit closed();
        return true;
    });
    if (!m_statistics.empty())
        m_lstMatches->setFocus();
    ScreenWindow::centre(this);
}

void frmStatistics::buildControls()
{
    makeHeading(this, QStringLiteral("lblTitle"), QStringLiteral("Your statistics"), TitlePlace,
                14);

    m_tblLevels = new QTableWidget(HistoryStatistics::Levels + 1, int(LevelHeadings.size()), this);
    m_tblLevels->setObjectName(QStringLiteral("tblLevels"));
    m_tblLevels->setGeometry(LevelsPlace);
    m_tblLevels->setHorizontalHeaderLabels(LevelHeadings);
    m_tblLevels->verticalHeader()->hide();
    m_tblLevels->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tblLevels->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tblLevels->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_tblLevels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tblLevels->setSelectionMode(QAbstractItemView::NoSelection);
    m_tblLevels->setFocusPolicy(Qt::NoFocus);
    m_tblLevels->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tblLevels->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tblLevels->setFont(ScreenWindow::boldFont(8.25));
    ScreenWindow::setColour(m_tblLevels, QPalette::Base, ScreenWindow::PanelGrey);
    fillLevels();

    m_chtAverage = makeChartView(this, QStringLiteral("chtAverage"),
                                 StatisticsCharts::averages(m_statistics), AveragePlace);
    m_chtDarts = makeChartView(this, QStringLiteral("chtDarts"),
                               StatisticsCharts::dartsPerLegWon(m_statistics), DartsPlace);

    m_lblBests = makeHeading(this, QStringLiteral("lblBests"), QStringLiteral("Personal bests"),
                             BestsPlace, 10);
    for (int i = 0; i < 4; ++i) {
        const int top = BestsPlace.bottom() + 4 + 22 * i;
        makeLabel(this, QStringLiteral("lblBest%1").arg(i), QString::fromLatin1(BestNames[i]),
                  QRect(BestsPlace.left(), top, 190, 20));
        m_lblBestValues[i] = makeLabel(this, QStringLiteral("lblBestValue%1").arg(i), QString(),
                                       QRect(BestsPlace.left() + 194, top, 90, 20));
        m_lblBestValues[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ScreenWindow::setColour(m_lblBestValues[i], QPalette::WindowText, ScreenWindow::Red);
        m_lblBestDates[i] = makeLabel(this, QStringLiteral("lblBestDate%1").arg(i), QString(),
                                      QRect(BestsPlace.left() + 300, top, 136, 20));
    }
    fillBests();

    m_lblMatches = makeHeading(this, QStringLiteral("lblMatches"), QStringLiteral("Past matches"),
                               MatchesPlace, 10);
    m_lstMatches = new QTreeView(this);
    m_lstMatches->setObjectName(QStringLiteral("lstMatches"));
    m_lstMatches->setGeometry(MatchListPlace);
    m_lstMatches->setModel(m_matches);
    m_lstMatches->setRootIsDecorated(false);
    m_lstMatches->setUniformRowHeights(true); // a long history lays out at once
    m_lstMatches->setAllColumnsShowFocus(true);
    m_lstMatches->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstMatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstMatches->setFont(ScreenWindow::boldFont(8.25));
    m_lstMatches->setAccessibleDescription(
        QStringLiteral("Double-click or Enter shows the match on the results screen"));
    m_lstMatches->header()->setStretchLastSection(true);
    // The format, last, is as wide as the longest: the list scrolls sideways
    // to it rather than cut it.
    m_lstMatches->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScreenWindow::setColour(m_lstMatches, QPalette::Base, ScreenWindow::PanelGrey);
    if (m_matches->rowCount() > 0)
        m_lstMatches->setCurrentIndex(m_matches->index(0, 0));
    connect(m_lstMatches, &QTreeView::doubleClicked, this, [this] { openCurrentMatch(); });

    m_cmdExport = new QPushButton(QStringLiteral("Export to CSV..."), this);
    m_cmdExport->setObjectName(QStringLiteral("cmdExport"));
    m_cmdExport->setGeometry(QRect(ExportTopLeft, QSize(150, 35)));
    m_cmdExport->setFont(ScreenWindow::boldFont(9));
    connect(m_cmdExport, &QPushButton::clicked, this, [this] { exportCsv(); });
    m_lblExported = makeLabel(this, QStringLiteral("lblExported"), QString(), ExportedPlace);
    m_lblExported->setWordWrap(true);
    m_lblExported->setFont(ScreenWindow::boldFont(7.5));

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
}

void frmStatistics::fillLevels()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto ratio = [&locale](std::optional<double> value, int decimals, const QString &unit) {
        return value ? locale.toString(*value, 'f', decimals) + unit : QStringLiteral("–");
    };
    for (int row = 0; row <= HistoryStatistics::Levels; ++row) {
        const PersonFigures &figures = row == 0 ? m_statistics.overall : m_statistics.level(row);
        const QString level =
            row == 0 ? QStringLiteral("All levels") : QString::fromUtf8(LevelOptions.caption(row));
        QStringList cells{level};
        if (figures.played == 0) {
            for (qsizetype column = 1; column < LevelHeadings.size(); ++column)
                cells << QStringLiteral("–");
        } else {
            cells << QString::number(figures.played) << QString::number(figures.won)
                  << QString::number(figures.lost) << QString::number(figures.quit)
                  << ratio(figures.legsWonPercent(), 1, QStringLiteral(" %"))
                  << ratio(figures.average(), 2, QString())
                  << ratio(figures.dartsPerLegWon(), 1, QString());
            for (int count : figures.checkouts)
                cells << QString::number(count);
            for (int count : figures.bands)
                cells << QString::number(count);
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

void frmStatistics::fillBests()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const std::optional<PersonalBest> *bests[4] = {
        &m_statistics.bestAverage, &m_statistics.fewestDartsInLeg, &m_statistics.highestCheckout,
        &m_statistics.most180s};
    for (int i = 0; i < 4; ++i) {
        const std::optional<PersonalBest> &best = *bests[i];
        if (!best) {
            m_lblBestValues[i]->setText(QStringLiteral("–"));
            m_lblBestDates[i]->clear();
            continue;
        }
        m_lblBestValues[i]->setText(i == 0 ? locale.toString(best->value, 'f', 2)
                                           : QString::number(qRound(best->value)));
        m_lblBestDates[i]->setText(dateOf(best->date, locale));
    }
}

void frmStatistics::showEmpty(const QString &text)
{
    for (QWidget *data : std::initializer_list<QWidget *>{m_tblLevels, m_chtAverage, m_chtDarts,
                                                          m_lblBests, m_lblMatches, m_lstMatches})
        data->hide();
    for (int i = 0; i < 4; ++i) {
        findChild<QLabel *>(QStringLiteral("lblBest%1").arg(i))->hide();
        m_lblBestValues[i]->hide();
        m_lblBestDates[i]->hide();
    }
    m_cmdExport->setEnabled(false);
    m_lblEmpty->setText(text);
    m_lblEmpty->show();
}

void frmStatistics::rescaled(qreal scale)
{
    m_ok->setScale(scale);
    m_tblLevels->horizontalHeader()->resizeSection(0, qRound(LevelColumnWidth * scale));
    for (int column = 0; column < int(std::size(MatchColumnWidths)); ++column)
        m_lstMatches->header()->resizeSection(column, qRound(MatchColumnWidths[column] * scale));
    const QFontMetrics metrics(m_lstMatches->font());
    int widest = 0;
    for (const QString &format : m_matches->formats())
        widest = std::max(widest, metrics.horizontalAdvance(format));
    // The cell's margins, as the list's style draws them.
    const int margins = 2 * (m_lstMatches->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    m_lstMatches->header()->resizeSection(PastMatchesModel::Format, widest + margins + 4);
    for (QChartView *view : {m_chtAverage, m_chtDarts})
        StatisticsCharts::setScale(view->chart(), scale);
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

bool frmStatistics::exportCsv()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = m_saveFileName(this, QDir(folder).filePath(defaultExportName()));
    if (path.isEmpty())
        return false;

    QString failure;
    m_lblExported->setText(QStringLiteral("Writing %1...").arg(QFileInfo(path).fileName()));
    m_lblExported->repaint();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Written whole or not at all: an existing file stays as it was.
        m_store.exportCsv(QFile::encodeName(path).toStdString());
    } catch (const HistoryError &e) {
        failure = QString::fromStdString(e.fault().what());
    }
    QGuiApplication::restoreOverrideCursor();
    if (failure.isEmpty()) {
        m_lblExported->setText(
            QStringLiteral("Written to %1 at %2.")
                .arg(QFileInfo(path).fileName(),
                     QLocale().toString(QTime::currentTime(), QStringLiteral("HH:mm:ss"))));
        m_lblExported->setToolTip(QDir::toNativeSeparators(path));
        return true;
    }
    m_lblExported->clear();
    QMessageBox::warning(this, QStringLiteral("Export to CSV"),
                         QStringLiteral("Tembrel could not write your history to\n%1\n\n%2\n\n"
                                        "Choose another folder or file name and try again.")
                             .arg(QDir::toNativeSeparators(path), failure));
    return false;
}

} // namespace tembrel
