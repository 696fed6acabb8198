#include "ModalScript.h"
#include "TemporaryHistory.h"
#include "screens/frmStatistics.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cerrno>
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
    void longHistoryThinnedOnTheCharts();
    void pastMatchesNewestFirst();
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
    QTest::newRow("all levels") << 0 << "All levels|5|2|1|2|66.7 %|78.25|14.3|1|1|2|5|3|1|4";
    QTest::newRow("level 1") << 1 << "1 - Never did it|1|0|0|1|–|–|–|0|0|0|0|0|0|0";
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

void tst_frmStatistics::longHistoryThinnedOnTheCharts()
{
    // 2,500 matches, the average of match i being i: the charts show every
    // third, the oldest and the newest among them; the table counts them all.
    for (int i = 1; i <= 2500; ++i)
        m_history->keepWonInOneTurn(T0 + i * 3600, 1 + i % 10, i);
    frmStatistics &screen = open();
    QCOMPARE(cell(0, 1), "2500");
    const QChart *chart = screen.findChild<QChartView *>("chtAverage")->chart();
    QCOMPARE(chart->title(),
             "Your 3-dart average per match, by level (1 match in 3 of 2,500 shown)");
    QList<double> shown;
    for (QAbstractSeries *series : chart->series()) {
        if (series->type() != QAbstractSeries::SeriesTypeScatter)
            continue;
        for (const QPointF &point : static_cast<QXYSeries *>(series)->points())
            shown << point.y();
    }
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown.size(), 834);
    QCOMPARE(shown.first(), 1.0);
    QCOMPARE(shown[1], 4.0);
    QCOMPARE(shown.last(), 2500.0);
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
    QVERIFY2(rows[1].contains(",140,361,") && rows[2].contains(",45,456,"), qPrintable(csv));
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
