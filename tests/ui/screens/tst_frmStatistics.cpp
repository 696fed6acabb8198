/*
 * Checks the statistics screen against histories built by TemporaryHistory: the levels and figures
 * tables, the charts, the list of past matches and the CSV export. init creates a fresh history
 * and resets the player settings. open builds and shows the screen on that history's store, and
 * cleanup destroys the screen before the history. Tests narrow the view through the start, level
 * and period combo boxes and fix "now" with setClock. They stub the save-file dialog with
 * setSaveFileName and answer message boxes through ModalScript. Dates are in UTC and numbers in
 * the US English locale, both set in main before the application starts.
 */
#include "HistoryStatistics.h"
#include "ModalScript.h"
#include "PlayerSettings.h"
#include "TemporaryHistory.h"
#include "screens/PastMatchesModel.h"
#include "screens/StatisticsCharts.h"
#include "screens/frmStatistics.h"
#include "widgets/ScreenWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QValueAxis>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <sstream>
#include <sys/stat.h>

using namespace tembrel;
using namespace tembrel::test;

// The statistics screen on a history of a few hand-made matches
// (TemporaryHistory::keepSixMatches() and keepCountedMatches()), or on none:
// what it shows, its narrowing, the keys, opening a past match and the
// export.
class tst_frmStatistics : public QObject {
    Q_OBJECT

private slots:
    // init and cleanup run around every test function, so each test starts from an empty history
    // and no screen.
    void init();
    void cleanup();

    void emptyHistoryInvites();
    void levelsTable_data();
    void levelsTable();
    void checkoutPercentageShown();
    void figuresBesideTheKestroPlayers_data();
    void figuresBesideTheKestroPlayers();
    void narrowingControls_data();
    void narrowingControls();
    void bestsHeadingFollowsTheNarrowing_data();
    void bestsHeadingFollowsTheNarrowing();
    void headingsWhole_data();
    void headingsWhole();
    void nothingTooSmallToRead_data();
    void nothingTooSmallToRead();
    void charts();
    void longHistoryThinnedOnTheCharts_data();
    void longHistoryThinnedOnTheCharts();
    void trendBrokenAtAGap_data();
    void trendBrokenAtAGap();
    void gapOnTheScreen();
    void nothingInViewIsSaid();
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
    void exportOverAnExistingFile_data();
    void exportOverAnExistingFile();
    void exportFollowsTheNarrowing_data();
    void exportFollowsTheNarrowing();
    void exportOpensInTheLastFolder();

private:
    // open, cell, choose, showPartOf and writtenBy all read m_screen, so they need open to have
    // been called first.
    frmStatistics &open();
    // Reads one cell of the named table, which is the levels table unless another is given.
    QString cell(int row, int column, const char *table = "tblLevels") const;
    void choose(const char *combo, const QString &text);
    // The tab that holds part made the current one.
    void showPartOf(QWidget *part);
    // Runs an export through the Export button with the dialog stubbed to return path, and returns
    // the written file's text.
    QString writtenBy(frmStatistics &screen, const QString &path);

    // The history is created in init and the screen in open. cleanup resets the screen first
    // because the screen was built on the history's store.
    std::unique_ptr<TemporaryHistory> m_history;
    std::unique_ptr<frmStatistics> m_screen;
};

void tst_frmStatistics::init()
{
    // Clears the remembered export folder so one test's export cannot change the folder that
    // another is offered.
    PlayerSettings::resetForRun(); // no export folder from an earlier test
    m_history = std::make_unique<TemporaryHistory>();
    // store() being non-null means the temporary history opened.
    QVERIFY(m_history->store());
}

void tst_frmStatistics::cleanup()
{
    // The screen goes before the history it reads from.
    m_screen.reset();
    m_history.reset();
}

frmStatistics &tst_frmStatistics::open()
{
    m_screen = std::make_unique<frmStatistics>(*m_history->store());
    m_screen->show();
    m_screen->activateWindow();
    // The window is waited on until active so that keyboard focus tests such as openingAMatch see
    // the list focused. A failed wait is not checked here.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(m_screen.get());
    return *m_screen;
}

QString tst_frmStatistics::cell(int row, int column, const char *table) const
{
    const QTableWidgetItem *item = m_screen->findChild<QTableWidget *>(table)->item(row, column);
    // A missing item reads as "(none)", so the comparison fails with that text instead of a null
    // dereference.
    return item ? item->text() : QStringLiteral("(none)");
}

void tst_frmStatistics::choose(const char *combo, const QString &text)
{
    auto *box = m_screen->findChild<QComboBox *>(combo);
    const int index = box->findText(text);
    // A text not in the combo box fails the test with that text. QVERIFY2 then returns from choose
    // only, leaving the selection as it was.
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

void tst_frmStatistics::emptyHistoryInvites()
{
    // An unfinished match alone is no history yet.
    m_history->keepUnfinished(T0, 180);
    frmStatistics &screen = open();
    const auto *empty = screen.findChild<QLabel *>("lblEmpty");
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->text(), "No matches yet.\nPlay a match and your statistics appear here.");
    // Every part that shows data is hidden while the invitation is shown.
    for (const char *data :
         {"tblLevels", "chtAverage", "chtDarts", "lstMatches", "tblFigures", "cboStart"})
        QVERIFY2(!screen.findChild<QWidget *>(data)->isVisible(), data);
    // With nothing to export, the Export button is disabled.
    QVERIFY(!screen.findChild<QPushButton *>("cmdExport")->isEnabled());
}

void tst_frmStatistics::levelsTable_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cells");
    // keepCountedMatches(): A (level 3) and B (level 3, from 170), C and D
    // (level 5), E (from 1001, no dart).
    // Level | played | won | lost | quit | legs won | average | first 9 |
    // darts per leg won | best leg | 15-dart legs | finishing rate |
    // checkouts with 1, 2, 3 darts | highest checkout | 180 | 140+ | 120+ | 100+
    QTest::newRow("all start scores, all levels")
        << "All" << 0 << "All levels|4|2|1|1|75.0 %|80.86|90.09|9.0|3|0|66.7 %|1|1|1|170|1|1|0|2";
    QTest::newRow("all start scores, level 3")
        << "All" << 3
        << "3 - Not so bad|2|2|0|0|100.0 %|93.44|114.00|9.0|3|0|66.7 %|1|1|1|170|1|1|0|1";
    // From 170 there are no fast legs to count.
    QTest::newRow("170, level 3")
        << "170" << 3
        << "3 - Not so bad|1|1|0|0|100.0 %|92.73|92.73|5.5|3|–|100.0 %|0|1|1|170|0|0|0|0";
    // Neither level-5 match won a leg, so the per-leg-won columns and the finishing rate show a
    // dash.
    QTest::newRow("501, level 5: no leg won, no chance")
        << "501" << 5 << "5 - Good|2|0|1|1|0.0 %|58.20|58.20|–|–|0|–|0|0|0|–|0|0|0|1";
    // A level with no match shows a dash in all 19 figure columns.
    QTest::newRow("501, level 1 never played")
        << "501" << 1 << "1 - Never did it|–|–|–|–|–|–|–|–|–|–|–|–|–|–|–|–|–|–|–";
}

void tst_frmStatistics::levelsTable()
{
    QFETCH(QString, start);
    QFETCH(int, row);
    QFETCH(QString, cells);
    m_history->keepCountedMatches();
    open();
    QVERIFY(!m_screen->findChild<QLabel *>("lblEmpty")->isVisible());
    choose("cboStart", start);
    QStringList shown;
    // Reads the 20 columns from the level name to the 100+ count.
    for (int column = 0; column < 20; ++column)
        shown << cell(row, column);
    QCOMPARE(shown.join('|'), cells);
}

void tst_frmStatistics::checkoutPercentageShown()
{
    // One match of level 3 with its darts at a double counted: the person
    // 1 checkout in 3 darts, the Kestro Player none in 2 (both at the bull).
    const KestroThrow atTheBull{Dart::bullsEye(), Dart::single(1), false};
    // Your darts at a double: 1 in the first turn and 2 in the finishing turn, 3 in all with 1
    // checkout, which gives 33.3 %. The Kestro Player throws twice at the bull and scores with
    // neither, 0 of 2. countTurns makes the turns count in the figures.
    m_history->keep(
        {.started = T0,
         .result = MatchResult::Won,
         .level = 3,
         .start = 170,
         .turns = {{.score = 120, .rest = 50, .doubleDarts = 1},
                   {.you = false, .score = 2, .rest = 168, .throws = {atTheBull, atTheBull}},
                   {.score = 50, .rest = 0, .darts = 2, .legDarts = 5, .doubleDarts = 2}},
         .countTurns = true});
    open();
    const auto *levels = m_screen->findChild<QTableWidget *>("tblLevels");
    // The checkout percentage is the last column of the levels table.
    const int column = levels->columnCount() - 1;
    QCOMPARE(levels->horizontalHeaderItem(column)->text(), QString("Checkout\n%"));
    QCOMPARE(cell(0, column), QString("33.3 %")); // all levels
    QCOMPARE(cell(3, column), QString("33.3 %"));
    // Level 4 was not played, so its cell shows a dash.
    QCOMPARE(cell(4, column), QString("–")); // a level not played
    const auto *figures = m_screen->findChild<QTableWidget *>("tblFigures");
    // The checkout percentage is the last row of the figures table.
    const int row = figures->rowCount() - 1;
    QStringList shown;
    for (int c = 0; c < 3; ++c)
        shown << cell(row, c, "tblFigures");
    QCOMPARE(shown.join('|'), QString("Checkout %|33.3 %|0.0 %"));
    QVERIFY(figures->item(row, 1)->toolTip().endsWith("You: 1 of 3; the Kestro Player: 0 of 2."));
}

void tst_frmStatistics::figuresBesideTheKestroPlayers_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("bestHeading");
    QTest::addColumn<QStringList>("rows"); // figure | you | the Kestro Player | your best

    // A date the given number of days after 1 March 2024, in the locale's short format, as the
    // "on" part of a best.
    const auto day = [](int days) {
        return QLocale().toString(QDate(2024, 3, 1).addDays(days), QLocale::ShortFormat);
    };
    // B alone: 340 in 11 darts, the Kestro Player 150 in 9; its one chance
    // at 40 missed.
    QTest::newRow("from 170") << "170"
                              << "Best from 170"
                              << QStringList{"3-dart average|92.73|50.00|92.73 on " + day(1),
                                             "First-9 average|92.73|50.00|",
                                             "Finishing rate|100.0 %|0.0 %|",
                                             "Highest checkout|170|–|170 on " + day(1),
                                             "Best leg (darts)|3|–|3 on " + day(1),
                                             "Legs in 15 darts (501)|–|–|",
                                             "180s|0|0|–",
                                             "Checkout %|–|–|"};
    // A, C and D: the bests are A's; the Kestro Player's 12-darter in D.
    QTest::newRow("from 501") << "501"
                              << "Best from 501"
                              << QStringList{"3-dart average|76.65|102.20|93.94 on " + day(0),
                                             "First-9 average|88.88|109.43|",
                                             "Finishing rate|50.0 %|100.0 %|",
                                             "Highest checkout|40|40|40 on " + day(0),
                                             "Best leg (darts)|16|12|16 on " + day(0),
                                             "Legs in 15 darts (501)|0|1|",
                                             "180s|1|1|1 on " + day(0),
                                             "Checkout %|–|–|"};
    // Every start score: the bests do not mix.
    QTest::newRow("all") << "All"
                         << "Best"
                         << QStringList{"3-dart average|80.86|90.15|–",
                                        "First-9 average|90.09|91.60|",
                                        "Finishing rate|66.7 %|50.0 %|",
                                        "Highest checkout|170|40|–",
                                        "Best leg (darts)|3|12|–",
                                        "Legs in 15 darts (501)|0|1|",
                                        "180s|1|1|–",
                                        "Checkout %|–|–|"};
}

void tst_frmStatistics::figuresBesideTheKestroPlayers()
{
    QFETCH(QString, start);
    QFETCH(QString, bestHeading);
    QFETCH(QStringList, rows);
    m_history->keepCountedMatches();
    open();
    choose("cboStart", start);
    const auto *table = m_screen->findChild<QTableWidget *>("tblFigures");
    // Column 3 holds your bests, and its heading names the narrowing in force.
    QCOMPARE(table->horizontalHeaderItem(3)->text(), bestHeading);
    QCOMPARE(table->rowCount(), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        QStringList shown;
        for (int column = 0; column < 4; ++column)
            shown << cell(row, column, "tblFigures");
        QCOMPARE(shown.join('|'), rows[row]);
    }
    // What the finishing rate counts is said on the screen.
    const QString meaning = m_screen->findChild<QLabel *>("lblFinishing")->text();
    // The label explaining the finishing rate has to name both what counts as a chance and what
    // counts as a finish.
    QVERIFY2(meaning.contains("an even rest from 2 to 40, or 50") &&
                 meaning.contains("won the leg"),
             qPrintable(meaning));
    // Row 2 is the finishing rate, and its tooltip repeats that explanation first.
    QVERIFY(table->item(2, 1)->toolTip().startsWith(meaning));
}

void tst_frmStatistics::bestsHeadingFollowsTheNarrowing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("heading");

    // The since date in the short format, as the heading writes it.
    const QString march3 = QLocale().toString(QDate(2024, 3, 3), QLocale::ShortFormat);
    QTest::newRow("a start score") << "501"
                                   << "All levels"
                                   << "All time"
                                   << "Best from 501";
    QTest::newRow("and a level") << "501"
                                 << "5 - Good"
                                 << "All time"
                                 << "Best from 501\nat level 5";
    QTest::newRow("and the last days") << "501"
                                       << "All levels"
                                       << "The last 30 days"
                                       << "Best from 501\nin the last 30 days";
    QTest::newRow("a level since a day") << "501"
                                         << "5 - Good"
                                         << "Since..."
                                         << "Best from 501\nat level 5, since " + march3;
    // With every start score in view, no bests heading is narrowed, not even by level or period.
    QTest::newRow("every start score: none") << "All"
                                             << "5 - Good"
                                             << "The last 30 days"
                                             << "Best";
}

void tst_frmStatistics::bestsHeadingFollowsTheNarrowing()
{
    QFETCH(QString, start);
    QFETCH(QString, level);
    QFETCH(QString, period);
    QFETCH(QString, heading);
    m_history->keepCountedMatches();
    frmStatistics &screen = open();
    choose("cboStart", start);
    choose("cboLevel", level);
    choose("cboPeriod", period);
    // datSince applies only once "Since..." is chosen.
    if (period == "Since...")
        screen.findChild<QDateEdit *>("datSince")->setDate(QDate(2024, 3, 3));
    const auto *table = screen.findChild<QTableWidget *>("tblFigures");
    QCOMPARE(table->horizontalHeaderItem(3)->text(), heading);
}

void tst_frmStatistics::narrowingControls_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("period");
    // "Now" for the screen, given as seconds after T0 and passed to setClock.
    QTest::addColumn<qint64>("clock"); // "now", seconds after T0
    QTest::addColumn<QDate>("since");
    // Indices into ids: the five counted matches A to E, then F.
    QTest::addColumn<QList<int>>("listed"); // A to E as 0 to 4, F as 5; newest first

    // F: a match won at midnight on 5 March (UTC, the tests' local time).
    const qint64 dNow = 3 * Day + 30 * Day; // D exactly 30 days old
    // An invalid date means the row does not choose "Since...".
    const QDate none;
    // Empty strings leave every combo box as the screen opened it. The start is the newest match's
    // start, 501, so F, D, C and A are listed while B from 170 and E from 1001 are not.
    QTest::newRow("at first: the newest match's start score")
        << ""
        << ""
        << "" << dNow << none << QList<int>{5, 3, 2, 0};
    QTest::newRow("all") << "All"
                         << ""
                         << "" << dNow << none << QList<int>{5, 3, 2, 1, 0, 4};
    QTest::newRow("170") << "170"
                         << ""
                         << "" << dNow << none << QList<int>{1};
    QTest::newRow("1001: quit before a dart, listed") << "1001"
                                                      << ""
                                                      << "" << dNow << none << QList<int>{4};
    QTest::newRow("level 3") << "All"
                             << "3 - Not so bad"
                             << "" << dNow << none << QList<int>{1, 0};
    QTest::newRow("level 5 from 501") << "501"
                                      << "5 - Good"
                                      << "" << dNow << none << QList<int>{3, 2};
    // "The last 30 days" are calendar days, today the last: from dNow (3 April,
    // 10:00) they begin at midnight on 5 March, F's midnight.
    QTest::newRow("the last 30 days begin at a midnight: F in, D out")
        << "All"
        << ""
        << "The last 30 days" << dNow << none << QList<int>{5};
    // At 09:00 on 3 April the period still begins at midnight on 5 March, so D, from 4 March,
    // stays out.
    QTest::newRow("the last 30 days, an hour earlier: D is still a day too old")
        << "All"
        << ""
        << "The last 30 days" << dNow - 60 * 60 << none << QList<int>{5};
    // On 2 April the 30 days begin on 4 March, D's day.
    QTest::newRow("the last 30 days, a day earlier: D's day is the first")
        << "All"
        << ""
        << "The last 30 days" << dNow - Day << none << QList<int>{5, 3};
    QTest::newRow("since 5 March: F at its midnight")
        << "All"
        << ""
        << "Since..." << dNow << QDate(2024, 3, 5) << QList<int>{5};
    QTest::newRow("since 6 March") << "All"
                                   << ""
                                   << "Since..." << dNow << QDate(2024, 3, 6) << QList<int>{};
    // C, two days after T0, is on 3 March, so it is in; B and A are on earlier days.
    QTest::newRow("since 3 March")
        << "All"
        << ""
        << "Since..." << dNow << QDate(2024, 3, 3) << QList<int>{5, 3, 2};
}

void tst_frmStatistics::narrowingControls()
{
    QFETCH(QString, start);
    QFETCH(QString, level);
    QFETCH(QString, period);
    QFETCH(qint64, clock);
    QFETCH(QDate, since);
    QFETCH(QList<int>, listed);
    const std::array<std::int64_t, 5> counted = m_history->keepCountedMatches();
    // Midnight on 5 March in local time, which is UTC because main sets TZ.
    const std::int64_t midnight = QDate(2024, 3, 5).startOfDay().toSecsSinceEpoch();
    const std::int64_t f = m_history->keepWonInOneTurn(midnight, 4, 60);
    QList<std::int64_t> ids(counted.cbegin(), counted.cend());
    ids << f;

    frmStatistics &screen = open();
    // Fixes the screen's "now" so that "The last 30 days" is counted from a known moment.
    screen.setClock([clock] { return T0 + clock; });
    if (!start.isEmpty())
        choose("cboStart", start);
    if (!level.isEmpty())
        choose("cboLevel", level);
    if (!period.isEmpty())
        choose("cboPeriod", period);
    // The date to begin from shows with "Since..." alone.
    auto *date = screen.findChild<QDateEdit *>("datSince");
    // The date edit exists and is visible only when the row sets a since date.
    QCOMPARE(date && date->isVisible(), since.isValid());
    if (since.isValid())
        date->setDate(since);

    // The list of past matches, newest first.
    auto *list = screen.findChild<QTreeView *>("lstMatches");
    QList<std::int64_t> expected;
    for (int match : listed)
        expected << ids[match];
    QList<std::int64_t> shown;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        shown << static_cast<PastMatchesModel *>(list->model())->idAt(row);
    QCOMPARE(shown, expected);
    QCOMPARE(screen.findChild<QLabel *>("lblMatches")->text(),
             QStringLiteral("Past matches: %1").arg(listed.size()));

    // The table, the figures and the charts follow: every match listed but
    // E threw darts.
    const qsizetype played = listed.size() - listed.count(4);
    // The "played" cell of all levels shows a dash when nothing is counted.
    QCOMPARE(cell(0, 1), played == 0 ? QStringLiteral("–") : QString::number(played));
    qsizetype points = 0;
    // Each match played appears as one scatter point; line series such as the trend are not
    // counted.
    for (QAbstractSeries *series : screen.findChild<QChartView *>("chtAverage")->chart()->series())
        if (series->type() == QAbstractSeries::SeriesTypeScatter)
            points += static_cast<QXYSeries *>(series)->points().size();
    QCOMPARE(points, played);
    QCOMPARE(screen.statistics().overall.played, int(played));
}

void tst_frmStatistics::headingsWhole_data()
{
    QTest::addColumn<QSize>("window");
    // Each size is one window to check headings and cells at; the smallest is what a 1024 × 600
    // display leaves the window.
    QTest::newRow("design size") << QSize(1020, 720);
    // What a 1024 x 600 display leaves the window.
    QTest::newRow("1024 x 600") << QSize(793, 560);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024);
}

void tst_frmStatistics::headingsWhole()
{
    QFETCH(QSize, window);
    m_history->keepCountedMatches();
    frmStatistics &screen = open();
    screen.resize(window);
    for (const char *name : {"tblLevels", "tblFigures"}) {
        const auto *table = screen.findChild<QTableWidget *>(name);
        const QHeaderView *header = table->horizontalHeader();
        const QFontMetrics metrics(header->font());
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString heading = table->horizontalHeaderItem(column)->text();
            const QSize room(header->sectionSize(column), header->height());
            // Lays the heading out, centred and with its own line breaks, in the section's width
            // and the header's height. The 4 pixels leave room for the section's margins.
            const QRect needs =
                metrics.boundingRect(QRect(QPoint(), room), Qt::AlignCenter, heading);
            QVERIFY2(needs.width() + 4 <= room.width() && needs.height() <= room.height(),
                     qPrintable(QString("%1: \"%2\" needs %3 x %4 in %5 x %6")
                                    .arg(name, heading)
                                    .arg(needs.width())
                                    .arg(needs.height())
                                    .arg(room.width())
                                    .arg(room.height())));
        }
        // Every figure is shown whole in its cell.
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem *item = table->item(row, column);
                const QFontMetrics cellMetrics(table->font());
                // Each cell's text needs its width plus 4 pixels within the column's width.
                QVERIFY2(cellMetrics.horizontalAdvance(item->text()) + 4 <=
                             table->columnWidth(column),
                         qPrintable(QString("%1: \"%2\" in %3 px")
                                        .arg(name, item->text())
                                        .arg(table->columnWidth(column))));
            }
    }
    // The past matches: every heading and every match's texts whole, the
    // format too (the list scrolls sideways to it), on its tab as shown.
    auto *list = screen.findChild<QTreeView *>("lstMatches");
    // The list is measured on its own tab, made current, so its sections have their shown widths.
    showPartOf(list);
    const QFontMetrics headingMetrics(list->header()->font());
    const QFontMetrics rowMetrics(list->font());
    // The columns from the first up to Format, each checked against its heading and against every
    // row's text.
    for (int column = 0; column <= PastMatchesModel::Format; ++column) {
        const int room = list->header()->sectionSize(column);
        QStringList texts{list->model()->headerData(column, Qt::Horizontal).toString()};
        for (int row = 0; row < list->model()->rowCount(); ++row)
            texts << list->model()->index(row, column).data().toString();
        for (const QString &text : texts)
            QVERIFY2((text == texts[0] ? headingMetrics : rowMetrics).horizontalAdvance(text) + 4 <=
                         room,
                     qPrintable(QString("\"%1\" in %2 px").arg(text).arg(room)));
    }
}

void tst_frmStatistics::nothingTooSmallToRead_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("1024 x 600") << QSize(793, 560);
    QTest::newRow("design size") << QSize(1020, 720);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    // Dragged smaller than the display asks: the window stops first.
    QTest::newRow("dragged small") << QSize(500, 350);
}

void tst_frmStatistics::nothingTooSmallToRead()
{
    QFETCH(QSize, window);
    m_history->keepCountedMatches();
    frmStatistics &screen = open();
    screen.resize(window);
    const auto tooSmall = [](const QFont &font) {
        // The 0.01 allows for rounding in the point size that QFontInfo reports.
        return QFontInfo(font).pointSizeF() < ScreenWindow::SmallestReadablePoints - 0.01;
    };
    auto *tabs = screen.findChild<QTabWidget *>("tabParts");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // Each tab is made current and events are processed, so its widgets are visible and laid
        // out before they are checked.
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        QStringList small;
        for (QWidget *widget : screen.findChildren<QWidget *>()) {
            if (!widget->isVisible())
                continue;
            const auto *label = qobject_cast<QLabel *>(widget);
            // Only widgets that show text count: labels with text, buttons, combo boxes, item
            // views, headers and tab bars.
            const bool text =
                (label && !label->text().isEmpty()) || qobject_cast<QAbstractButton *>(widget) ||
                qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractItemView *>(widget) ||
                qobject_cast<QHeaderView *>(widget) || qobject_cast<QTabBar *>(widget);
            if (text && tooSmall(widget->font()))
                small << QString("%1 at %2 pt")
                             .arg(widget->objectName(), widget->metaObject()->className())
                             .arg(QFontInfo(widget->font()).pointSizeF());
            // Chart titles, legends and axis labels are drawn inside the chart's graphics scene
            // rather than as widgets, so their fonts are read from the chart.
            if (auto *view = qobject_cast<QChartView *>(widget)) {
                QList<QFont> fonts{view->chart()->titleFont(), view->chart()->legend()->font()};
                for (const QAbstractAxis *axis : view->chart()->axes())
                    fonts << axis->labelsFont() << axis->titleFont();
                for (const QFont &font : fonts)
                    if (tooSmall(font))
                        small << QString("%1: a text at %2 pt")
                                     .arg(view->objectName())
                                     .arg(font.pointSizeF());
            }
        }
        QVERIFY2(small.isEmpty(), qPrintable(tabs->tabText(tab) + ": " + small.join("; ")));
    }
}

void tst_frmStatistics::charts()
{
    m_history->keepSixMatches();
    frmStatistics &screen = open();
    // Maps each series' name to its points.
    const auto pointsOf = [](QChartView *view) {
        QMap<QString, QList<QPointF>> points;
        for (QAbstractSeries *series : view->chart()->series())
            points[series->name()] = static_cast<QXYSeries *>(series)->points();
        return points;
    };
    const auto at = [](int days, double value) {
        // The x value is milliseconds since the epoch, as QtCharts date-time axes take it.
        return QPointF((T0 + days * Day) * 1000.0, value);
    };

    // The matches of each level in their own colour, with the mean of the
    // last ten matches across levels.
    auto *average = screen.findChild<QChartView *>("chtAverage");
    showPartOf(average);
    QVERIFY(average->isVisible());
    const auto averages = pointsOf(average);
    // QMap sorts the keys: the two levels played, then the mean of the last ten.
    QCOMPARE(averages.keys(), (QStringList{"4", "7", "Last 10 matches"}));
    // The second level-4 match's average is 401 points in 27 darts, 401 / 27 × 3.
    const double second = 401.0 / 27 * 3;
    QCOMPARE(averages["4"], (QList<QPointF>{at(0, 83.5), at(1, second)}));
    QCOMPARE(averages["7"], (QList<QPointF>{at(2, 83.5), at(3, 120)}));
    // Only four matches have an average; the level-1 match was quit before a dart, so the mean has
    // four points.
    QCOMPARE(averages["Last 10 matches"].size(), 4);
    // The last point of the mean is the mean of all four averages, because fewer than ten matches
    // exist.
    QCOMPARE(averages["Last 10 matches"].last(), at(3, (83.5 + second + 83.5 + 120) / 4));
    QVERIFY(qobject_cast<QScatterSeries *>(average->chart()->series().constLast()));

    auto *darts = screen.findChild<QChartView *>("chtDarts");
    QVERIFY(darts->isVisible());
    // Darts per leg appear only for matches with a leg won; the match on day 1 was lost, so it has
    // no point.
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
    QTest::newRow("levels 5 and 6 in turn") << 1000 << QList<int>{5, 6} << 2;
    QTest::newRow("levels 1, 2 and 3 in turn") << 1500 << QList<int>{1, 2, 3} << 3;
    QTest::newRow("ten levels in turn") << 1500 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 3;
}

void tst_frmStatistics::longHistoryThinnedOnTheCharts()
{
    QFETCH(int, matches);
    QFETCH(QList<int>, levels);
    QFETCH(int, step);
    // The average of match i is i.
    QMap<QString, QList<double>> played;
    // Match i is kept i hours after T0 at the level whose turn it is, so its average is i.
    for (int i = 1; i <= matches; ++i) {
        const int level = levels[(i - 1) % levels.size()];
        m_history->keepWonInOneTurn(T0 + i * 3600, level, i);
        played[QString::number(level)] << i;
    }
    frmStatistics &screen = open();
    QCOMPARE(cell(0, 1), QString::number(matches)); // the table counts them all
    const QChart *chart = screen.findChild<QChartView *>("chtAverage")->chart();
    // The chart's title and tooltip state the thinning step.
    QCOMPARE(chart->title(),
             QStringLiteral("Your 3-dart average per match, by level (1 in %1 of each level shown)")
                 .arg(step));
    QVERIFY2(chart->toolTip().startsWith(
                 QStringLiteral("Of the %1 matches, one in every %2 of each level is a point")
                     .arg(QLocale().toString(matches))
                     .arg(step)),
             qPrintable(chart->toolTip()));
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
        // A level's matches are levels.size() apart in i, and every step-th of them is kept. With
        // levels 5 and 6 and a step of 2, level 5 keeps 1, 5, 9 and so on, 4 apart. The first and
        // last points are checked separately because they are kept whatever the step.
        for (qsizetype i = 1; i + 1 < kept.size(); ++i)
            QCOMPARE(kept[i] - kept[i - 1], double(step * levels.size()));
    }
    // Thinned, the chart holds at most 500 points, plus one more for each level, for its last
    // match.
    QVERIFY(points <= 500 + HistoryStatistics::Levels);
}

void tst_frmStatistics::trendBrokenAtAGap_data()
{
    QTest::addColumn<QList<int>>("days");  // the matches' days, from T0
    QTest::addColumn<QList<int>>("lines"); // the points of each line
    QTest::newRow("day by day") << QList<int>{0, 1, 2, 3} << QList<int>{4};
    QTest::newRow("two years, then today") << QList<int>{0, 1, 2, 732} << QList<int>{3, 1};
    QTest::newRow("once a week") << QList<int>{0, 7, 14, 21, 28, 35} << QList<int>{6};
    QTest::newRow("a month off, day by day") << QList<int>{0, 1, 2, 33, 34} << QList<int>{3, 2};
    // Ten times the usual month is a gap; a month is not.
    QTest::newRow("once a month, then a year off")
        << QList<int>{0, 30, 60, 90, 460} << QList<int>{4, 1};
    QTest::newRow("one match") << QList<int>{5} << QList<int>{1};
    QTest::newRow("none") << QList<int>{} << QList<int>{};
}

void tst_frmStatistics::trendBrokenAtAGap()
{
    QFETCH(QList<int>, days);
    QFETCH(QList<int>, lines);
    std::vector<MatchPoint> points;
    for (int day : days)
        points.push_back({.date = T0 + day * Day, .level = 4, .value = 50, .moving = 40.0 + day});
    const QList<QList<QPointF>> drawn = StatisticsCharts::trendLines(points);
    QList<int> sizes;
    QList<QPointF> all;
    for (const QList<QPointF> &line : drawn) {
        sizes << int(line.size());
        all << line;
    }
    // The number of points in each line. For example, 0, 1, 2 and then 732 break into lines of 3
    // and 1, while a month off in daily play gives 3 and 2.
    QCOMPARE(sizes, lines);
    // Every point where its match is, none lost or doubled at a break.
    QCOMPARE(all.size(), days.size());
    for (qsizetype i = 0; i < all.size(); ++i)
        QCOMPARE(all[i], QPointF((T0 + days[i] * Day) * 1000.0, 40.0 + days[i]));
}

void tst_frmStatistics::gapOnTheScreen()
{
    // Two years ago, a few matches; then one today.
    for (int day : {0, 1, 2, 732})
        m_history->keepWon(T0 + day * Day, 501, 501, 18);
    frmStatistics &screen = open();
    for (const char *name : {"chtAverage", "chtDarts"}) {
        auto *view = screen.findChild<QChartView *>(name);
        showPartOf(view);
        QList<int> lines;
        int named = 0;
        for (QAbstractSeries *series : view->chart()->series())
            if (auto *line = qobject_cast<QLineSeries *>(series)) {
                lines << int(line->points().size());
                // Counts only the line series whose legend marker is visible.
                named += view->chart()->legend()->markers(line).constFirst()->isVisible();
            }
        QCOMPARE(lines, (QList<int>{3, 1}));
        QCOMPARE(named, 1); // the legend names the trend once
    }
}

void tst_frmStatistics::nothingInViewIsSaid()
{
    m_history->keepSixMatches();
    frmStatistics &screen = open();
    auto *average = screen.findChild<QChartView *>("chtAverage");
    showPartOf(average);
    const auto *none = screen.findChild<QLabel *>("lblNoMatch");
    QVERIFY(!none->isVisible());
    choose("cboStart", "170"); // every match is from 501
    QVERIFY(none->isVisible());
    QCOMPARE(none->text(), "No match fits this choice of start score, level and period.");
    QVERIFY(!average->isVisible());
    QVERIFY(!screen.findChild<QChartView *>("chtDarts")->isVisible());
    choose("cboStart", "501");
    QVERIFY(!none->isVisible());
    QVERIFY(average->isVisible());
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
        // 31, 38, 45 and so on, one value for each match.
        const int points = 31 + 7 * int(i); // averages that 10s would round
        if (legsWon) {
            m_history->keepWonInOneTurn(T0 + dates[i], 4, points);
        } else {
            // A lost match with one turn and no leg won: it has an average point but no
            // darts-per-leg point.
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
        // With no leg won, the darts chart has no points.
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
        // The maximum is a whole number of tick intervals above 0.
        const double parts = value->max() / value->tickInterval();
        QCOMPARE(parts, std::round(parts));
        // Above every point: one on the top edge would be drawn cut in half.
        for (QAbstractSeries *series : chart->series())
            for (const QPointF &point : static_cast<QXYSeries *>(series)->points())
                QVERIFY2(point.y() < value->max(),
                         qPrintable(QString("%1 at the top, %2").arg(point.y()).arg(value->max())));

        if (empty) {
            // An empty chart shows no dates along its time axis.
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
        // The ticks are spread evenly from min to max, tickCount - 1 intervals apart.
        const qint64 from = time->min().toMSecsSinceEpoch();
        const qint64 span = time->max().toMSecsSinceEpoch() - from;
        for (int tick = 0; tick < time->tickCount(); ++tick) {
            const QDateTime at =
                QDateTime::fromMSecsSinceEpoch(from + span * tick / (time->tickCount() - 1));
            labels << QLocale().toString(at, format);
            QVERIFY2(at.date().year() >= 2024, qPrintable(labels.last()));
            // With "MMM yyyy", months differ in length, so only the first and last ticks are
            // expected on the 1st at midnight; the evenly spaced ticks between are not checked.
            const bool wholeMonth =
                format != "MMM yyyy" || tick == 0 || tick + 1 == time->tickCount();
            if (format.contains("HH"))
                QCOMPARE(at.time().minute(), 0);
            else if (wholeMonth)
                QCOMPARE(at.time(), QTime(0, 0));
            if (format == "MMM yyyy" && wholeMonth)
                QCOMPARE(at.date().day(), 1);
        }
        // No two tick labels may read the same.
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
        // Every kept match starts at 10:00.
        return QLocale().toString(started.date(), QLocale::ShortFormat) + " 10:00";
    };
    // Newest first. The oldest match, at level 1, was quit before a dart, so its averages are
    // dashes.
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
    // A 1001 match over 5 legs and 5 sets, kept to test the longest format text the list shows.
    m_history->keep({.started = T0 + 5 * Day,
                     .result = MatchResult::Quit,
                     .legsOption = 5,
                     .setsOption = 5,
                     .start = 1001,
                     .turns = {{.score = 60, .rest = 941}}});
    frmStatistics &screen = open();
    // "All" is chosen so the 1001 match is in the list.
    choose("cboStart", "All");
    screen.resize(qRound(1020 * scale), qRound(720 * scale));
    auto *list = screen.findChild<QTreeView *>("lstMatches");
    const int width = list->header()->sectionSize(PastMatchesModel::Format);
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString format =
            list->model()->index(row, PastMatchesModel::Format).data().toString();
        // The text must be strictly narrower than its section.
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
    // The row counts from the newest, and id is the history id that matchOpened must carry.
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
    showPartOf(list);
    // Once its tab is shown, the list has keyboard focus, so the arrow keys and Return go to it.
    QCOMPARE(QApplication::focusWidget(), list);
    QSignalSpy opened(&screen, &frmStatistics::matchOpened);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    if (how == "Enter") {
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        const QRect place = list->visualRect(list->model()->index(row, 0));
        // A click selects the row and the double-click opens it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toLongLong(), id);
    // Opening a match does not close the statistics screen.
    QVERIFY(screen.isVisible());
}

void tst_frmStatistics::escCloses()
{
    m_history->keepSixMatches();
    frmStatistics &screen = open();
    QSignalSpy closed(&screen, &frmStatistics::closed);
    QSignalSpy opened(&screen, &frmStatistics::matchOpened);
    // Esc pressed on the list closes the whole screen, emits closed once and opens no match.
    QTest::keyClick(screen.findChild<QTreeView *>("lstMatches"), Qt::Key_Escape);
    QVERIFY(!screen.isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(opened.count(), 0);
}

void tst_frmStatistics::showPartOf(QWidget *part)
{
    auto *tabs = m_screen->findChild<QTabWidget *>("tabParts");
    // The tab whose page contains part is made current.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(part))
            tabs->setCurrentIndex(i);
    QVERIFY2(part->isVisible(), qPrintable(part->objectName()));
}

QString tst_frmStatistics::writtenBy(frmStatistics &screen, const QString &path)
{
    QStringList asked;
    // The stub records the suggested file name and always answers path.
    screen.setSaveFileName([&asked, path](QWidget *, const QString &suggested) {
        asked << suggested;
        return path;
    });
    QTest::mouseClick(screen.findChild<QPushButton *>("cmdExport"), Qt::LeftButton);
    // Every match is from 501, the newest match's start, in view at first.
    if (asked.size() != 1 || !asked[0].endsWith("/tembrel-history-501.csv"))
        return QStringLiteral("asked: ") + asked.join(',');
    QFile file(path);
    // A file that cannot be read gives an empty text.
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
    // The history's own CSV export is what the screen must have written, byte for byte.
    m_history->store()->exportCsv(expected);
    QCOMPARE(csv, QString::fromStdString(expected.str()));
    const QStringList rows = csv.split('\n', Qt::SkipEmptyParts);
    // Nine rows: the heading and eight turns.
    QCOMPARE(rows.size(), 9);
    QVERIFY2(rows[1].contains(",140,140,361,") && rows[2].contains(",45,45,456,"), qPrintable(csv));
    // The screen says the file is written, and where.
    const QLabel *exported = screen.findChild<QLabel *>("lblExported");
    QVERIFY(exported);
    // The label gives the file name, followed by where it was written.
    QVERIFY2(exported->text().startsWith("Written to out.csv at "), qPrintable(exported->text()));
}

void tst_frmStatistics::exportCancelledWritesNothing()
{
    m_history->keepSixMatches();
    frmStatistics &screen = open();
    // An empty file name stands for a cancelled dialog.
    screen.setSaveFileName([](QWidget *, const QString &) { return QString(); });
    QVERIFY(!screen.exportCsv());
    // Nothing with a .csv name was written in the history's folder.
    QCOMPARE(QDir(m_history->folder()).entryList({"*.csv"}), QStringList());
}

void tst_frmStatistics::exportFailureIsTold_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("says");
    // An error of 0 leaves the write alone, so the missing folder alone makes it fail. ENOSPC
    // makes TemporaryHistory report a full disk.
    QTest::newRow("no such folder")
        << "no such folder/tembrel-history.csv" << 0 << "/no such folder does not exist.";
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
    // Expects one warning box titled "Export to CSV" that names the path and the cause, and
    // presses its OK. Anything else is recorded as an error.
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
    // A failed export leaves no file at the path. The "*.csv*" pattern also catches any name that
    // continues after ".csv".
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(m_history->folder()).entryList({"*.csv*"}), QStringList());
}

void tst_frmStatistics::exportOverAnExistingFile_data()
{
    QTest::addColumn<int>("mode");   // the file's
    QTest::addColumn<int>("answer"); // the button the person presses
    QTest::addColumn<QString>("says");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("replaced");
    const QString exists = "out.csv already exists.\nDo you want to replace it?";
    QTest::newRow("the person's file, replaced")
        << 0644 << int(QMessageBox::Yes) << exists << int(QMessageBox::Question) << true;
    QTest::newRow("the person's file, kept")
        << 0644 << int(QMessageBox::No) << exists << int(QMessageBox::Question) << false;
    // Its folder would let the export take its place: it is refused all the same.
    QTest::newRow("a read-only file")
        << 0444 << int(QMessageBox::Ok)
        << "out.csv is read-only, so Tembrel does not replace it.\n\n"
           "Choose another name, or make the file writable and export again."
        << int(QMessageBox::Information) << false;
}

void tst_frmStatistics::exportOverAnExistingFile()
{
    QFETCH(int, mode);
    QFETCH(int, answer);
    QFETCH(QString, says);
    QFETCH(int, icon);
    QFETCH(bool, replaced);
    m_history->keepSixMatches();
    const QString path = m_history->filePath("out.csv");
    // The earlier file's content, used to check whether it was kept or replaced.
    const QByteArray before = "an export of before\r\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    // Sets the file's permission bits directly: 0644 lets the owner write, 0444 does not.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    frmStatistics &screen = open();
    // The file first; then, asked again, the person cancels.
    QStringList asked;
    // The first request returns the existing file; a second request, made only when it is not
    // replaced, is cancelled.
    screen.setSaveFileName([&asked, path](QWidget *, const QString &suggested) {
        asked << suggested;
        return asked.size() == 1 ? path : QString();
    });
    ModalScript script;
    script.expect([&](QWidget *modal, QStringList &errors) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box || box->windowTitle() != "Export to CSV" || box->text() != says ||
            box->icon() != icon || !box->button(QMessageBox::StandardButton(answer)))
            errors << "unexpected window: " + modal->windowTitle() + ": " +
                          (box ? box->text() : QString());
        else if (box->defaultButton() && box->defaultButton() == box->button(QMessageBox::Yes))
            errors << "Yes, the default: Enter would replace the file";
        else
            box->button(QMessageBox::StandardButton(answer))->click();
    });
    QCOMPARE(screen.exportCsv(), replaced);
    QVERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    // Not replaced, the person chooses again, from the same file.
    QCOMPARE(asked.size(), replaced ? 1 : 2);
    if (!replaced)
        QCOMPARE(asked[1], path);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::ostringstream expected;
    m_history->store()->exportCsv(expected);
    QCOMPARE(file.readAll(), replaced ? QByteArray::fromStdString(expected.str()) : before);
    // The owner's write permission is what it was before the export.
    QCOMPARE(int(QFileInfo(path).permissions() & QFile::WriteOwner) != 0, (mode & 0200) != 0);
    // At the end only out.csv remains in the folder, so no other CSV file is left behind.
    QCOMPARE(QDir(m_history->folder()).entryList({"*.csv*"}), QStringList{"out.csv"});
}

void tst_frmStatistics::exportFollowsTheNarrowing_data()
{
    // keepCountedMatches(): A (501, level 3), B (170, level 3), C (501, level
    // 5, quit), D (501, level 5, lost), a day apart from T0; E (1001, level 5,
    // quit before a dart, so without turns) the day before.
    QTest::addColumn<int>("start"); // 0 for all
    QTest::addColumn<int>("level"); // 0 for all
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("matches"); // whose turns are written, in order
    QTest::newRow("all shown") << 0 << 0 << "All time"
                               << "tembrel-history.csv"
                               << "ABCD";
    QTest::newRow("a start score") << 170 << 0 << "All time"
                                   << "tembrel-history-170.csv"
                                   << "B";
    QTest::newRow("a start score and a level") << 501 << 5 << "All time"
                                               << "tembrel-history-501-level-5.csv"
                                               << "CD";
    QTest::newRow("the last days") << 501 << 0 << "The last 30 days"
                                   << "tembrel-history-501-last-30-days.csv"
                                   << "CD";
    // Level 3 since 2 March: B is on 2 March, and A, on 1 March, is too early.
    QTest::newRow("since a date") << 0 << 3 << "Since..."
                                  << "tembrel-history-level-3-since-2024-03-02.csv"
                                  << "B";
    // No level-3 match starts from 1001, so the file holds only the heading.
    QTest::newRow("none") << 1001 << 3 << "All time"
                          << "tembrel-history-1001-level-3.csv"
                          << "";
}

void tst_frmStatistics::exportFollowsTheNarrowing()
{
    QFETCH(int, start);
    QFETCH(int, level);
    QFETCH(QString, period);
    QFETCH(QString, name);
    QFETCH(QString, matches);
    const auto ids = m_history->keepCountedMatches();
    frmStatistics &screen = open();
    // "The last 30 days" begin at midnight on 3 March, C's day.
    screen.setClock([] { return T0 + 31 * Day + Day / 2; });
    for (auto [combo, value] : {std::pair{"cboStart", start}, std::pair{"cboLevel", level}}) {
        auto *box = screen.findChild<QComboBox *>(combo);
        // findData selects by the item data, so 0 chooses all.
        box->setCurrentIndex(box->findData(value));
    }
    choose("cboPeriod", period);
    if (period == "Since...")
        screen.findChild<QDateEdit *>("datSince")->setDate(QDate(2024, 3, 2));

    QStringList asked;
    const QString path = m_history->filePath("chosen.csv");
    screen.setSaveFileName([&asked, path](QWidget *, const QString &suggested) {
        asked << suggested;
        return path;
    });
    QVERIFY(screen.exportCsv());
    QCOMPARE(asked.size(), 1);
    QCOMPARE(QFileInfo(asked[0]).fileName(), name);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file's rows end in CRLF; the first row is the heading.
    const QStringList rows = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    QVERIFY(rows.value(0).startsWith("match,"));
    QString written; // the matches in the rows' order, each letter once
    // Each row's first field is the match id; its index among the counted ids gives the letter A
    // to E.
    for (const QString &row : rows.mid(1)) {
        const qint64 id = row.section(',', 0, 0).toLongLong();
        const auto at = std::find(ids.begin(), ids.end(), id);
        QVERIFY2(at != ids.end(), qPrintable(row));
        const QChar letter(u'A' + int(at - ids.begin()));
        // Consecutive rows of one match add its letter once.
        if (!written.endsWith(letter))
            written += letter;
    }
    QCOMPARE(written, matches);
}

void tst_frmStatistics::exportOpensInTheLastFolder()
{
    m_history->keepSixMatches();
    frmStatistics &screen = open();
    QStringList asked;
    QString answer;
    screen.setSaveFileName([&](QWidget *, const QString &suggested) {
        asked << suggested;
        return answer;
    });
    // At first in the person's home, never the working folder.
    const QString working = QDir::currentPath();
    // The scope guard restores the working folder however the test ends, so later tests are not
    // affected.
    const auto back = qScopeGuard([working] { QDir::setCurrent(working); });
    QVERIFY(QDir::setCurrent(m_history->folder()));
    answer = m_history->filePath("kept/first.csv");
    QVERIFY(QDir().mkpath(m_history->filePath("kept")));
    QVERIFY(screen.exportCsv());
    // The first suggestion is the home folder, with a name for the start score in view.
    QCOMPARE(asked.value(0), QDir(QDir::homePath()).filePath("tembrel-history-501.csv"));
    // Then where the last export went, kept in the player's settings.
    QCOMPARE(PlayerSettings::exportFolder(), m_history->filePath("kept"));
    answer = m_history->filePath("kept/second.csv");
    QVERIFY(screen.exportCsv());
    // The second export is suggested in the folder where the first one went.
    QCOMPARE(asked.value(1), m_history->filePath("kept/tembrel-history-501.csv"));
    // A cancelled dialog leaves the folder as it was.
    answer.clear();
    // An empty answer cancels; exportCsv returns false, and the remembered folder stays.
    QVERIFY(!screen.exportCsv());
    QCOMPARE(PlayerSettings::exportFolder(), m_history->filePath("kept"));
    // A folder since removed: home again.
    QVERIFY(QDir(m_history->filePath("kept")).removeRecursively());
    QVERIFY(!screen.exportCsv());
    // The fourth request, after the folder was removed, suggests the home folder again; the empty
    // answer cancels that export too.
    QCOMPARE(asked.value(3), QDir(QDir::homePath()).filePath("tembrel-history-501.csv"));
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
