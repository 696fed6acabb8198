#include "ModalScript.h"
#include "TemporaryHistory.h"
#include "screens/PastMatchesModel.h"
#include "screens/frmStatistics.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QSet>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QValueAxis>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <sstream>

using namespace tembrel;
using namespace tembrel::test;

// The statistics screen on a history of a few hand-made matches
// (TemporaryHistory::keepSixMatches()), or on none: what it shows, the
// keys, opening a past match and the export.
class tst_frmStatistics : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyHistoryInvites();
    void levelsTable_data();
    void levelsTable();
    void personalBestsWithDates();
    void charts();
    void longHistoryThinnedOnTheCharts_data();
    void longHistoryThinnedOnTheCharts();
    void axesReadTrue_data();
    void axesReadTrue();
    void pastMatchesNewestFirst();
    void formatShownWhole_data();
    void formatShownWhole();
    void openingAMatch_data();
    void openingAMatch();
    void escCloses();
    void exportWritesTheTurns();
    void exportCancelledWritesNothing();
    void exportFailureIsTold_data();
    void exportFailureIsTold();

private:
    frmStatistics &open();
    QString cell(int row, int column) const;
    QString writtenBy(frmStatistics &screen, const QString &path);

    std::unique_ptr<TemporaryHistory> m_history;
    std::unique_ptr<frmStatistics> m_screen;
};

void tst_frmStatistics::init()
{
    m_history = std::make_unique<TemporaryHistory>();
    QVERIFY(m_history->store());
}

void tst_frmStatistics::cleanup()
{
    m_screen.reset();
    m_history.reset();
}

frmStatistics &tst_frmStatistics::open()
{
    m_screen = std::make_unique<frmStatistics>(*m_history->store());
    m_screen->show();
    m_screen->activateWindow();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(m_screen.get());
    return *m_screen;
}

QString tst_frmStatistics::cell(int row, int column) const
{
    const QTableWidgetItem *item =
        m_screen->findChild<QTableWidget *>("tblLevels")->item(row, column);
    return item ? item->text() : QStringLiteral("(none)");
}

void tst_frmStatistics::emptyHistoryInvites()
{
    // An unfinished match alone is no history yet.
    m_history->keepUnfinished(T0, 180);
    frmStatistics &screen = open();
    const auto *empty = screen.findChild<QLabel *>("lblEmpty");
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->text(), "No matches yet.\nPlay a match and your statistics appear here.");
    for (const char *data : {"tblLevels", "chtAverage", "chtDarts", "lstMatches", "lblBests"})
        QVERIFY2(!screen.findChild<QWidget *>(data)->isVisible(), data);
    QVERIFY(!screen.findChild<QPushButton *>("cmdExport")->isEnabled());
}

void tst_frmStatistics::levelsTable_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cells");
    // Level | played | won | lost | quit | legs won | average | darts per leg
    // won | checkouts with 1, 2, 3 darts | 180 | 140+ | 120+ | 100+
    QTest::newRow("all levels") << 0 << "All levels|4|2|1|1|66.7 %|78.25|14.3|1|1|2|5|3|1|4";
    // Its one match was quit before the first dart: not a match played.
    QTest::newRow("level 1, quit at once") << 1 << "1 - Never did it|–|–|–|–|–|–|–|–|–|–|–|–|–|–";
    QTest::newRow("level 4") << 4 << "4 - Normal|2|1|1|0|50.0 %|66.81|13.5|1|0|1|1|2|1|4";
    QTest::newRow("level 7") << 7 << "7 - Competition|2|1|0|1|100.0 %|100.09|15.0|0|1|1|4|1|0|0";
    QTest::newRow("level 10, not played") << 10 << "10 - Unbeatable|–|–|–|–|–|–|–|–|–|–|–|–|–|–";
}

void tst_frmStatistics::levelsTable()
{
    QFETCH(int, row);
    QFETCH(QString, cells);
    m_history->keepSixMatches();
    open();
    QVERIFY(!m_screen->findChild<QLabel *>("lblEmpty")->isVisible());
    QStringList shown;
    for (int column = 0; column < 15; ++column)
        shown << cell(row, column);
    QCOMPARE(shown.join('|'), cells);
}

void tst_frmStatistics::personalBestsWithDates()
{
    m_history->keepSixMatches();
    frmStatistics &screen = open();
    const auto day = [](int days) {
        return QLocale().toString(QDate(2024, 3, 1).addDays(days), QLocale::ShortFormat);
    };
    const QStringList values{"83.50", "9", "141", "2"};
    const QStringList dates{day(0), day(3), day(2), day(2)};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("lblBestValue%1").arg(i))->text(),
                 values[i]);
        QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("lblBestDate%1").arg(i))->text(),
                 dates[i]);
    }
}

void tst_frmStatistics::charts()
{
    m_history->keepSixMatches();
    frmStatistics &screen = open();
    const auto pointsOf = [](QChartView *view) {
        QMap<QString, QList<QPointF>> points;
        for (QAbstractSeries *series : view->chart()->series())
            points[series->name()] = static_cast<QXYSeries *>(series)->points();
        return points;
    };
    const auto at = [](int days, double value) {
        return QPointF((T0 + days * Day) * 1000.0, value);
    };

    // The matches of each level in their own colour, with the mean of the
    // last ten matches across levels.
    auto *average = screen.findChild<QChartView *>("chtAverage");
    QVERIFY(average->isVisible());
    const auto averages = pointsOf(average);
    QCOMPARE(averages.keys(), (QStringList{"4", "7", "Last 10 matches"}));
    const double second = 401.0 / 27 * 3;
    QCOMPARE(averages["4"], (QList<QPointF>{at(0, 83.5), at(1, second)}));
    QCOMPARE(averages["7"], (QList<QPointF>{at(2, 83.5), at(3, 120)}));
    QCOMPARE(averages["Last 10 matches"].size(), 4);
    QCOMPARE(averages["Last 10 matches"].last(), at(3, (83.5 + second + 83.5 + 120) / 4));
    QVERIFY(qobject_cast<QScatterSeries *>(average->chart()->series().constLast()));

    auto *darts = screen.findChild<QChartView *>("chtDarts");
    QVERIFY(darts->isVisible());
    QCOMPARE(pointsOf(darts)["Match"], (QList<QPointF>{at(0, 13.5), at(2, 21), at(3, 9)}));
    for (QChartView *view : {average, darts}) {
        // Both axes, the time along the bottom.
        QCOMPARE(view->chart()->axes(Qt::Horizontal).size(), 1);
        QCOMPARE(view->chart()->axes(Qt::Vertical).size(), 1);
        QVERIFY(view->chart()->axes(Qt::Horizontal).constFirst()->type() ==
                QAbstractAxis::AxisTypeDateTime);
    }
}

void tst_frmStatistics::longHistoryThinnedOnTheCharts_data()
{
    QTest::addColumn<int>("matches");
    QTest::addColumn<QList<int>>("levels"); // played in turn, over and over
    QTest::addColumn<int>("step");
    // Levels in step with the thinning: every second (third) match is of
    // one level, yet each level keeps its points.
    QTest::newRow("levels 5 and 6 in turn") << 2000 << QList<int>{5, 6} << 2;
    QTest::newRow("levels 1, 2 and 3 in turn") << 2500 << QList<int>{1, 2, 3} << 3;
    QTest::newRow("ten levels in turn") << 2500 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 3;
}

void tst_frmStatistics::longHistoryThinnedOnTheCharts()
{
    QFETCH(int, matches);
    QFETCH(QList<int>, levels);
    QFETCH(int, step);
    // The average of match i is i.
    QMap<QString, QList<double>> played;
    for (int i = 1; i <= matches; ++i) {
        const int level = levels[(i - 1) % levels.size()];
        m_history->keepWonInOneTurn(T0 + i * 3600, level, i);
        played[QString::number(level)] << i;
    }
    frmStatistics &screen = open();
    QCOMPARE(cell(0, 1), QString::number(matches)); // the table counts them all
    const QChart *chart = screen.findChild<QChartView *>("chtAverage")->chart();
    QCOMPARE(chart->title(), QStringLiteral("Your 3-dart average per match, by level "
                                            "(1 match in %1 of each level shown, of %2)")
                                 .arg(step)
                                 .arg(QLocale().toString(matches)));
    QMap<QString, QList<double>> shown;
    qsizetype points = 0;
    for (QAbstractSeries *series : chart->series()) {
        if (series->type() != QAbstractSeries::SeriesTypeScatter)
            continue;
        for (const QPointF &point : static_cast<QXYSeries *>(series)->points())
            shown[series->name()] << point.y();
        points += shown[series->name()].size();
    }
    // Every level played, each with its first and last match and every
    // step-th between.
    QCOMPARE(shown.keys(), played.keys());
    for (auto level = played.cbegin(); level != played.cend(); ++level) {
        const QList<double> &all = level.value();
        const QList<double> &kept = shown[level.key()];
        QCOMPARE(kept.first(), all.first());
        QCOMPARE(kept.last(), all.last());
        for (qsizetype i = 1; i + 1 < kept.size(); ++i)
            QCOMPARE(kept[i] - kept[i - 1], double(step * levels.size()));
    }
    QVERIFY(points <= 1000 + HistoryStatistics::Levels);
}

void tst_frmStatistics::axesReadTrue_data()
{
    QTest::addColumn<QList<qint64>>("dates"); // seconds after T0
    QTest::addColumn<bool>("legsWon");
    QTest::addColumn<QString>("format");
    constexpr qint64 Hour = 3600;
    QTest::newRow("one afternoon")
        << QList<qint64>{0, 2 * Hour + 600, 7 * Hour + 1200} << true << "HH:mm";
    QTest::newRow("over midnight") << QList<qint64>{0, 20 * Hour} << true << "d MMM HH:mm";
    QTest::newRow("ten days") << QList<qint64>{0, 4 * Day, 9 * Day + 3 * Hour} << true << "d MMM";
    QTest::newRow("two years") << QList<qint64>{0, 400 * Day, 700 * Day} << true << "MMM yyyy";
    // Matches lost, no leg won: the darts chart is empty, and dated nowhere.
    QTest::newRow("no leg won") << QList<qint64>{0, 3 * Day} << false << "d MMM";
}

void tst_frmStatistics::axesReadTrue()
{
    QFETCH(QList<qint64>, dates);
    QFETCH(bool, legsWon);
    QFETCH(QString, format);
    for (qsizetype i = 0; i < dates.size(); ++i) {
        const int points = 31 + 7 * int(i); // averages that 10s would round
        if (legsWon) {
            m_history->keepWonInOneTurn(T0 + dates[i], 4, points);
        } else {
            m_history->keep({.started = T0 + dates[i],
                             .result = MatchResult::Lost,
                             .youPoints = points,
                             .youDarts = 3,
                             .kestroLegs = 1,
                             .turns = {{.score = points, .rest = 501 - points}}});
        }
    }
    frmStatistics &screen = open();
    for (const char *name : {"chtAverage", "chtDarts"}) {
        const QChart *chart = screen.findChild<QChartView *>(name)->chart();
        const bool empty = !legsWon && QByteArray(name) == "chtDarts";
        const auto *time = static_cast<QDateTimeAxis *>(chart->axes(Qt::Horizontal).constFirst());
        const auto *value = static_cast<QValueAxis *>(chart->axes(Qt::Vertical).constFirst());

        // The figure: ticks at whole multiples of a whole step, from 0 to
        // above the highest point.
        QCOMPARE(value->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(value->tickAnchor(), 0.0);
        QVERIFY(value->tickInterval() >= 1);
        QCOMPARE(value->tickInterval(), std::round(value->tickInterval()));
        QCOMPARE(value->min(), 0.0);
        const double parts = value->max() / value->tickInterval();
        QCOMPARE(parts, std::round(parts));

        if (empty) {
            QVERIFY(!time->labelsVisible());
            continue;
        }
        // Time: the span of the matches, ticks on whole hours, days or
        // months, no two alike.
        QVERIFY(time->labelsVisible());
        QCOMPARE(time->format(), format);
        QVERIFY(time->min() <= QDateTime::fromSecsSinceEpoch(T0 + dates.first()));
        QVERIFY(time->max() >= QDateTime::fromSecsSinceEpoch(T0 + dates.last()));
        QStringList labels;
        const qint64 from = time->min().toMSecsSinceEpoch();
        const qint64 span = time->max().toMSecsSinceEpoch() - from;
        for (int tick = 0; tick < time->tickCount(); ++tick) {
            const QDateTime at =
                QDateTime::fromMSecsSinceEpoch(from + span * tick / (time->tickCount() - 1));
            labels << QLocale().toString(at, format);
            QVERIFY2(at.date().year() >= 2024, qPrintable(labels.last()));
            const bool wholeMonth =
                format != "MMM yyyy" || tick == 0 || tick + 1 == time->tickCount();
            if (format.contains("HH"))
                QCOMPARE(at.time().minute(), 0);
            else if (wholeMonth)
                QCOMPARE(at.time(), QTime(0, 0));
            if (format == "MMM yyyy" && wholeMonth)
                QCOMPARE(at.date().day(), 1);
        }
        QCOMPARE(QSet<QString>(labels.cbegin(), labels.cend()).size(), labels.size());
    }
}

void tst_frmStatistics::pastMatchesNewestFirst()
{
    m_history->keepSixMatches();
    frmStatistics &screen = open();
    const QAbstractItemModel *list = screen.findChild<QTreeView *>("lstMatches")->model();
    const auto date = [](int days) {
        const QDateTime started = QDateTime::fromSecsSinceEpoch(T0 + days * Day);
        return QLocale().toString(started.date(), QLocale::ShortFormat) + " 10:00";
    };
    const QList<QStringList> expected{
        {date(3), "7", "Quit", "120.00", "–", "501, 1 leg"},
        {date(2), "7", "Won", "83.50", "–", "501, 1 leg"},
        {date(1), "4", "Lost", "44.56", "107.36", "501, 1 leg"},
        {date(0), "4", "Won", "83.50", "60.00", "501, best of 3 legs"},
        {date(-1), "1", "Quit", "–", "–", "501, 1 leg"},
    };
    QCOMPARE(list->rowCount(), expected.size());
    for (int row = 0; row < list->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < list->columnCount(); ++column)
            texts << list->index(row, column).data().toString();
        QCOMPARE(texts, expected[row]);
    }
}

void tst_frmStatistics::formatShownWhole_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("design size") << 1.0;
    QTest::newRow("a smaller window") << 0.8;
    QTest::newRow("a larger window") << 1.25;
}

void tst_frmStatistics::formatShownWhole()
{
    QFETCH(qreal, scale);
    m_history->keepSixMatches();
    m_history->keep({.started = T0 + 5 * Day,
                     .result = MatchResult::Quit,
                     .legsOption = 5,
                     .setsOption = 5,
                     .start = 1001,
                     .turns = {{.score = 60, .rest = 941}}});
    frmStatistics &screen = open();
    screen.resize(qRound(1020 * scale), qRound(720 * scale));
    auto *list = screen.findChild<QTreeView *>("lstMatches");
    const int width = list->header()->sectionSize(PastMatchesModel::Format);
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString format =
            list->model()->index(row, PastMatchesModel::Format).data().toString();
        QVERIFY2(metrics.horizontalAdvance(format) < width,
                 qPrintable(QString("%1 in %2 pixels").arg(format).arg(width)));
    }
    // Not cut: the list scrolls sideways to it.
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

void tst_frmStatistics::openingAMatch_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("how");
    QTest::addColumn<qint64>("id");
    QTest::newRow("Enter on the newest") << 0 << "Enter" << qint64(3);
    QTest::newRow("Enter on the third") << 2 << "Enter" << qint64(2);
    QTest::newRow("double-click on the oldest") << 4 << "double-click" << qint64(6);
}

void tst_frmStatistics::openingAMatch()
{
    QFETCH(int, row);
    QFETCH(QString, how);
    QFETCH(qint64, id);
    m_history->keepSixMatches();
    frmStatistics &screen = open();
    auto *list = screen.findChild<QTreeView *>("lstMatches");
    QCOMPARE(QApplication::focusWidget(), list);
    QSignalSpy opened(&screen, &frmStatistics::matchOpened);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    if (how == "Enter") {
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        const QRect place = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toLongLong(), id);
    QVERIFY(screen.isVisible());
}

void tst_frmStatistics::escCloses()
{
    m_history->keepSixMatches();
    frmStatistics &screen = open();
    QSignalSpy closed(&screen, &frmStatistics::closed);
    QSignalSpy opened(&screen, &frmStatistics::matchOpened);
    QTest::keyClick(screen.findChild<QTreeView *>("lstMatches"), Qt::Key_Escape);
    QVERIFY(!screen.isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(opened.count(), 0);
}

QString tst_frmStatistics::writtenBy(frmStatistics &screen, const QString &path)
{
    QStringList asked;
    screen.setSaveFileName([&asked, path](QWidget *, const QString &suggested) {
        asked << suggested;
        return path;
    });
    QTest::mouseClick(screen.findChild<QPushButton *>("cmdExport"), Qt::LeftButton);
    if (asked.size() != 1 || !asked[0].endsWith("/tembrel-history.csv"))
        return QStringLiteral("asked: ") + asked.join(',');
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void tst_frmStatistics::exportWritesTheTurns()
{
    m_history->keepSixMatches();
    frmStatistics &screen = open();
    const QString csv = writtenBy(screen, m_history->filePath("out.csv"));
    // What the history exports, whole: a heading and the eight turns of the
    // finished matches, none of the unfinished one's, the oldest first.
    std::ostringstream expected;
    m_history->store()->exportCsv(expected);
    QCOMPARE(csv, QString::fromStdString(expected.str()));
    const QStringList rows = csv.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 9);
    QVERIFY2(rows[1].contains(",140,140,361,") && rows[2].contains(",45,45,456,"), qPrintable(csv));
    // The screen says the file is written, and where.
    const QLabel *exported = screen.findChild<QLabel *>("lblExported");
    QVERIFY(exported);
    QVERIFY2(exported->text().startsWith("Written to out.csv at "), qPrintable(exported->text()));
}

void tst_frmStatistics::exportCancelledWritesNothing()
{
    m_history->keepSixMatches();
    frmStatistics &screen = open();
    screen.setSaveFileName([](QWidget *, const QString &) { return QString(); });
    QVERIFY(!screen.exportCsv());
    QCOMPARE(QDir(m_history->folder()).entryList({"*.csv"}), QStringList());
}

void tst_frmStatistics::exportFailureIsTold_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("says");
    QTest::newRow("no such folder")
        << "no such folder/tembrel-history.csv" << 0 << "No such file or directory";
    QTest::newRow("a full disk") << "tembrel-history.csv" << ENOSPC << "The disk is full.";
}

void tst_frmStatistics::exportFailureIsTold()
{
    QFETCH(QString, file);
    QFETCH(int, error);
    QFETCH(QString, says);
    m_history->keepSixMatches();
    m_history->exportError = error;
    frmStatistics &screen = open();
    const QString path = m_history->filePath(file);
    screen.setSaveFileName([path](QWidget *, const QString &) { return path; });
    ModalScript script;
    script.expect([path, says](QWidget *modal, QStringList &errors) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box || box->windowTitle() != "Export to CSV" || !box->text().contains(path) ||
            !box->text().contains(says) || box->icon() != QMessageBox::Warning)
            errors << "unexpected window: " + modal->windowTitle() + ": " +
                          (box ? box->text() : QString());
        else
            box->button(QMessageBox::Ok)->click();
    });
    QVERIFY(!screen.exportCsv());
    QVERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(m_history->folder()).entryList({"*.csv*"}), QStringList());
}

int main(int argc, char *argv[])
{
    // Dates in UTC, numbers and dates in one locale, wherever the tests run.
    qputenv("TZ", "UTC");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    tst_frmStatistics test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frmStatistics.moc"
