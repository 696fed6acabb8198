/*
 * Drives frmStatistics on a TemporaryHistory store and checks its drills page: what it shows when
 * no drill is finished, which page the screen opens on, each drill's figure table, session list
 * and chart for a chosen period and clock, the checkout table beside the levels, keyboard reach,
 * scaling and CSV export. init gives every test a fresh history. Tests fill it through
 * keepDrillSessions or single records, and most then call openDrills, which shows the screen and
 * switches cboShow to Drills. Controls are found by object name, and setSaveFileName replaces the
 * file chooser so that no dialog blocks. main fixes the time zone and locale so that dates and
 * numbers format the same everywhere.
 */
#include "ModalScript.h"
#include "TemporaryHistory.h"
#include "practice/FinishTable.h"
#include "screens/DrillStatisticsPage.h"
#include "screens/frmStatistics.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QValueAxis>

#include <cstdlib>
#include <memory>
#include <sstream>

using namespace tembrel;
using namespace tembrel::test;

// The statistics screen's page of drills on the sessions of
// TemporaryHistory::keepDrillSessions() (or on none): each drill's figures,
// its chart and sessions, the period, checkout practice beside the Kestro
// Player's levels, the keys, the scale and the export.
class tst_DrillStatisticsPage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noDrillYet();
    void opensOnTheDrillsWithoutAMatch_data();
    void opensOnTheDrillsWithoutAMatch();
    void figuresOfEachDrill_data();
    void figuresOfEachDrill();
    void checkoutBesideTheLevels();
    void reachedByKeys();
    void scalesWithTheScreen();
    void exportWritesTheDrills();
    void exportAsksBeforeReplacing();

private:
    frmStatistics &openDrills();
    void choose(const char *combo, const QString &text);
    QString cellText(const char *table, int row, int column) const;

    // Owns the store that the screen is built on.
    std::unique_ptr<TemporaryHistory> m_history;
    // Holds the store by reference (see openDrills), so it must be destroyed before m_history.
    std::unique_ptr<frmStatistics> m_screen;
};

void tst_DrillStatisticsPage::init()
{
    m_history = std::make_unique<TemporaryHistory>();
    // A null store means the temporary history could not be set up, and every test would be
    // meaningless.
    QVERIFY(m_history->store());
}

void tst_DrillStatisticsPage::cleanup()
{
    // The screen goes first because it still refers to the store inside m_history.
    m_screen.reset();
    m_history.reset();
}

frmStatistics &tst_DrillStatisticsPage::openDrills()
{
    // The screen takes the store by reference; m_history must outlive it.
    m_screen = std::make_unique<frmStatistics>(*m_history->store());
    m_screen->show();
    m_screen->activateWindow();
    // The result is ignored: waiting only gives the window time to become active so key and focus
    // tests can work, and a failure here is left for later checks to show.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(m_screen.get());
    // Every caller lands on the drills page whatever page the screen chose to open on.
    choose("cboShow", "Drills");
    return *m_screen;
}

void tst_DrillStatisticsPage::choose(const char *combo, const QString &text)
{
    auto *box = m_screen->findChild<QComboBox *>(combo);
    // A failing QVERIFY2 in this helper returns from choose only; the test is marked failed but
    // its remaining lines still run.
    QVERIFY2(box, combo);
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

QString tst_DrillStatisticsPage::cellText(const char *table, int row, int column) const
{
    const QTableWidgetItem *item = m_screen->findChild<QTableWidget *>(table)->item(row, column);
    // A missing item reads as "(none)", so the failure message shows it as text.
    return item ? item->text() : QStringLiteral("(none)");
}

void tst_DrillStatisticsPage::noDrillYet()
{
    // Matches, and a drill still under way, are no drill history.
    m_history->keepWonInOneTurn(T0, 3, 170);
    // Both records exist, yet the page must still report that no drill has been played.
    m_history->keepDrill(T0, TemporaryHistory::scoringRound(10), {"60"});
    frmStatistics &screen = openDrills();
    const auto *empty = screen.findChild<QLabel *>("lblNoDrills");
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->text(),
             "No drill played yet.\nPlay one from the Practice menu and its figures appear here.");
    // With no drill to show, every data control of the drills page is hidden and so are the
    // matches' controls.
    for (const char *data : {"chtDrill", "tblDrillFigures", "cboDrill", "lstDrillSessions",
                             "cmdExportDrills", "lblNoSessions", "tblLevels", "cboStart"})
        QVERIFY2(!screen.findChild<QWidget *>(data)->isVisible(), data);
    // Back to the matches, as they were.
    choose("cboShow", "Matches");
    // Returning to Matches brings its controls back and hides the drills page.
    QVERIFY(screen.findChild<QWidget *>("tblLevels")->isVisible());
    QVERIFY(screen.findChild<QWidget *>("cboStart")->isVisible());
    QVERIFY(!screen.drillsPage()->isVisible());
}

void tst_DrillStatisticsPage::opensOnTheDrillsWithoutAMatch_data()
{
    QTest::addColumn<bool>("match");
    QTest::addColumn<bool>("drills");
    QTest::addColumn<QString>("shown");

    // The screen opens on Drills only when there are drills and no match; with nothing recorded it
    // keeps Matches.
    QTest::newRow("drills alone") << false << true << "Drills";
    QTest::newRow("a match and drills") << true << true << "Matches";
    QTest::newRow("nothing yet") << false << false << "Matches";
}

void tst_DrillStatisticsPage::opensOnTheDrillsWithoutAMatch()
{
    QFETCH(bool, match);
    QFETCH(bool, drills);
    QFETCH(QString, shown);
    if (match)
        m_history->keepWonInOneTurn(T0, 3, 170);
    if (drills)
        m_history->keepDrillSessions();
    // Built directly rather than through openDrills, which would force the Drills choice and hide
    // the opening page.
    m_screen = std::make_unique<frmStatistics>(*m_history->store());
    m_screen->show();
    QCOMPARE(m_screen->findChild<QComboBox *>("cboShow")->currentText(), shown);
    QCOMPARE(m_screen->drillsPage()->isVisible(), shown == "Drills");
}

void tst_DrillStatisticsPage::figuresOfEachDrill_data()
{
    QTest::addColumn<QString>("drill");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDate>("since");   // for "Since..."
    QTest::addColumn<int>("clockDays"); // now, in days after T0
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<QStringList>("sessions"); // newest first

    const QString all = "All time";
    const QString since = "Since...";
    const QString recent = "The last 30 days";
    // Mean 23 is (21 + 25) / 2; the sessions list runs newest first.
    QTest::newRow("around the clock")
        << "Around the clock, Any segment" << all << QDate() << 40
        << QStringList{"Sessions 2", "Mean 23", "Best 21 on 3/1/24", "Latest 25 on 3/11/24"}
        << QStringList{"3/11/24 10:00 AM 25", "3/1/24 10:00 AM 21"};
    QTest::newRow("around the clock since 5 March")
        << "Around the clock, Any segment" << since << QDate(2024, 3, 5) << 40
        << QStringList{"Sessions 1", "Mean 25", "Best 25 on 3/11/24", "Latest 25 on 3/11/24"}
        << QStringList{"3/11/24 10:00 AM 25"};
    // An en dash stands in for each figure that has no session behind it.
    QTest::newRow("doubles only, none since 11 March")
        << "Around the clock, Doubles only" << since << QDate(2024, 3, 11) << 40
        << QStringList{"Sessions 0", "Mean –", "Best –", "Latest –"} << QStringList{};
    // A negative session still counts: (1437 + (-3)) / 2 = 717.
    QTest::newRow("the 27 game, a lost game among them")
        << "Doubles (27)" << all << QDate() << 40
        << QStringList{"Sessions 2", "Mean 717", "Best 1437 on 3/13/24", "Latest 1437 on 3/13/24"}
        << QStringList{"3/13/24 10:00 AM 1437", "3/2/24 10:00 AM -3"};
    // Mean 66.7 is (100 + 0 + 100) / 3 to one decimal, and 2 of 3 rounds to 67 %.
    QTest::newRow("checkout practice")
        << "Checkout practice, All finishes (1 rest)" << all << QDate() << 40
        << QStringList{"Sessions 3",
                       "Mean 66.7",
                       "Best 100.0 on 3/3/24",
                       "Latest 100.0 on 3/17/24",
                       "Finishes made 2 of 3 (67 %)",
                       "Darts per finish made 4.00"}
        << QStringList{"3/17/24 10:00 AM 100.0", "3/15/24 10:00 AM 0.0", "3/3/24 10:00 AM 100.0"};
    // With clockDays 20 both scoring rounds fall within the last 30 days, giving (60 + 100) / 2 =
    // 80.00; at 40 only the later one remains.
    QTest::newRow("scoring round, the last 30 days reach all")
        << "Scoring round, 10 turns" << recent << QDate() << 20
        << QStringList{"Sessions 2", "Mean 80.00", "Best 100.00 on 3/14/24",
                       "Latest 100.00 on 3/14/24"}
        << QStringList{"3/14/24 10:00 AM 100.00", "3/4/24 10:00 AM 60.00"};
    QTest::newRow("scoring round, the last 30 days reach one")
        << "Scoring round, 10 turns" << recent << QDate() << 40
        << QStringList{"Sessions 1", "Mean 100.00", "Best 100.00 on 3/14/24",
                       "Latest 100.00 on 3/14/24"}
        << QStringList{"3/14/24 10:00 AM 100.00"};
}

void tst_DrillStatisticsPage::figuresOfEachDrill()
{
    QFETCH(QString, drill);
    QFETCH(QString, period);
    QFETCH(QDate, since);
    QFETCH(int, clockDays);
    QFETCH(QStringList, figures);
    QFETCH(QStringList, sessions);

    m_history->keepDrillSessions();
    frmStatistics &screen = openDrills();
    // Fixes "now" at T0 plus clockDays days, so "The last 30 days" is measured from a known point.
    screen.setClock([clockDays] { return T0 + clockDays * Day; });
    // Every drill played to its end, and only those, to choose from.
    auto *drills = screen.findChild<QComboBox *>("cboDrill");
    QStringList offered;
    for (int i = 0; i < drills->count(); ++i)
        offered << drills->itemText(i);
    QCOMPARE(offered,
             (QStringList{"Around the clock, Any segment", "Around the clock, Doubles only",
                          "Doubles (27)", "Checkout practice, All finishes (1 rest)",
                          "Scoring round, 10 turns"}));
    choose("cboDrill", drill);
    choose("cboDrillPeriod", period);
    // Rows not using "Since..." carry an invalid QDate and leave the date edit alone.
    if (since.isValid())
        screen.findChild<QDateEdit *>("datDrillSince")->setDate(since);

    const auto *table = screen.findChild<QTableWidget *>("tblDrillFigures");
    QStringList shown;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Joins the name column and the value column with one space, as the expected figures are
        // written.
        shown << cellText("tblDrillFigures", row, 0) + " " + cellText("tblDrillFigures", row, 1);
        // A screen reader hears the figure with its name.
        QCOMPARE(table->item(row, 1)->data(Qt::AccessibleTextRole).toString(),
                 cellText("tblDrillFigures", row, 0) + ": " + cellText("tblDrillFigures", row, 1));
    }
    QCOMPARE(shown, figures);

    const auto *list = screen.findChild<QTreeWidget *>("lstDrillSessions");
    QStringList listed;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        listed << list->topLevelItem(row)->text(0) + " " + list->topLevelItem(row)->text(1);
    QCOMPARE(listed, sessions);

    // The chart has a point per session; without one, a line says so instead.
    const auto *chart = screen.findChild<QChartView *>("chtDrill");
    const auto *none = screen.findChild<QLabel *>("lblNoSessions");
    QCOMPARE(chart->isVisible(), !sessions.isEmpty());
    QCOMPARE(none->isVisible(), sessions.isEmpty());
    if (!sessions.isEmpty()) {
        const auto points = chart->chart()->series();
        // value(0) yields null when the chart has no series, so the QVERIFY below reports it
        // instead of crashing.
        const auto *scatter = qobject_cast<QScatterSeries *>(points.value(0));
        QVERIFY(scatter);
        QCOMPARE(scatter->count(), sessions.size());
        // Every point within the value axis, none on its edge, and the axis
        // no more than a step beyond them.
        const auto *axis = qobject_cast<QValueAxis *>(chart->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(axis);
        // Starting both at 0 keeps zero inside the range. Sessions 21 and 25 give lowest 0, so the
        // axis must start at exactly 0; a session of -3 makes lowest -3, and the axis must start
        // below it.
        double lowest = 0;
        double highest = 0;
        for (const QPointF &point : scatter->points()) {
            lowest = std::min(lowest, point.y());
            highest = std::max(highest, point.y());
        }
        QVERIFY(lowest == 0 ? axis->min() == 0 : axis->min() < lowest);
        // Each end of the axis may stand at most one tick interval beyond the points, and the top
        // must be strictly above the highest point.
        QVERIFY2(lowest - axis->min() <= axis->tickInterval() && axis->max() > highest &&
                     axis->max() - highest <= axis->tickInterval(),
                 qPrintable(QString("%1 to %2").arg(axis->min()).arg(axis->max())));
    }
}

void tst_DrillStatisticsPage::checkoutBesideTheLevels()
{
    m_history->keepDrillSessions();
    frmStatistics &screen = openDrills();
    choose("cboDrill", "Checkout practice, All finishes (1 rest)");
    const char *table = "tblFinishLevels";
    QVERIFY(screen.findChild<QTableWidget *>(table)->isVisible());
    // The person: 40 of 32 and 40, none of 41–100, 120, 2 of all 3.
    QCOMPARE((QStringList{cellText(table, 0, 0), cellText(table, 0, 1), cellText(table, 0, 2),
                          cellText(table, 0, 3), cellText(table, 0, 4)}),
             (QStringList{"You", "50 %", "–", "100 %", "67 %"}));
    // Each level as the program keeps its figures, rounded by the same rule.
    for (int level = 1; level <= 10; ++level)
        QCOMPARE(cellText(table, level, 2),
                 QString("%1 %").arg(levelFinishes(level, CheckoutRange::Middle)->percent()));

    // The line names the levels either side of the person's share of all
    // finishes: the highest that finishes no more, the lowest that finishes more.
    const QString line = screen.findChild<QLabel *>("lblFinishCompare")->text();
    // The second level is optional, because there may be no level on one side of the person's
    // share.
    const QRegularExpression said("^You finish 67 % of all finishes; level (\\d+) finishes "
                                  "(\\d+) %(?:, level (\\d+) (\\d+) %)?\\.$");
    const QRegularExpressionMatch match = said.match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line));
    int below = 0;
    int above = 0;
    // below ends as the last level at or under 67 %, and above as the first level over it. If
    // levels 1 to 4 finish at most 67 % and level 5 more, the line must name 4 and then 5.
    for (int level = 1; level <= 10; ++level) {
        const int percent = levelFinishes(level, CheckoutRange::All)->percent();
        if (percent <= 67)
            below = level;
        else if (above == 0)
            above = level;
    }
    QStringList expected;
    for (const int level : {below, above})
        if (level != 0)
            expected << QString("%1:%2").arg(level).arg(cellText(table, level, 4));
    // The percents are compared with the table's column 4 text, so the line and the table must
    // round alike.
    QStringList named{match.captured(1) + ":" + match.captured(2) + " %"};
    if (match.hasCaptured(3))
        named << match.captured(3) + ":" + match.captured(4) + " %";
    QCOMPARE(named, expected);

    // Other drills have no levels to stand beside.
    choose("cboDrill", "Doubles (27)");
    QVERIFY(!screen.findChild<QTableWidget *>(table)->isVisible());
    QVERIFY(!screen.findChild<QLabel *>("lblFinishCompare")->isVisible());
}

void tst_DrillStatisticsPage::reachedByKeys()
{
    m_history->keepDrillSessions();
    frmStatistics &screen = openDrills();
    // Tab from the chooser of the page reaches every control of the page.
    auto *show = screen.findChild<QComboBox *>("cboShow");
    show->setFocus();
    // Return on the chooser must not close the screen.
    QTest::keyClick(show, Qt::Key_Return);
    QVERIFY(screen.isVisible());
    QSet<QString> reached;
    // Twelve presses step through more than the page's controls, so every one of them must be
    // reached along the way.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    for (const char *control :
         {"cboDrill", "cboDrillPeriod", "lstDrillSessions", "cmdExportDrills"})
        QVERIFY2(reached.contains(control), control);
    // The hidden matches' controls are not among them.
    QVERIFY(!reached.contains("cboStart"));
    // Alt+D chooses the drill.
    QTest::keyClick(&screen, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), screen.findChild<QWidget *>("cboDrill"));
    // Enter in the page's controls leaves the screen open; on the export it exports.
    int asked = 0;
    // Counts chooser calls and returns an empty name, as if the dialog were cancelled, so nothing
    // is written.
    screen.setSaveFileName([&asked](QWidget *, const QString &) {
        ++asked;
        return QString();
    });
    // Return on cboDrill must not export; only the export button's Return brings asked to 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto *exportDrills = screen.findChild<QPushButton *>("cmdExportDrills");
    exportDrills->setFocus();
    QTest::keyClick(exportDrills, Qt::Key_Return);
    QCOMPARE(asked, 1);
    QVERIFY(screen.isVisible());
    // The screen's OK stays above the page, for the mouse as for the eye.
    const auto *ok = screen.findChild<QWidget *>("imgOK");
    // Whatever widget lies under the OK picture's centre must itself be an image, so the page does
    // not cover the button.
    const QWidget *under = screen.childAt(ok->geometry().center());
    QVERIFY2(under && under->objectName().startsWith("img"),
             qPrintable(under ? under->objectName() : QString("nothing")));
}

void tst_DrillStatisticsPage::scalesWithTheScreen()
{
    m_history->keepDrillSessions();
    frmStatistics &screen = openDrills();
    const QWidget *page = screen.drillsPage();
    const auto *chart = screen.findChild<QChartView *>("chtDrill");
    const int pageBefore = page->width();
    const int chartBefore = chart->width();
    const qreal titleBefore = chart->chart()->titleFont().pointSizeF();
    screen.resize(screen.size() * 1.5);
    // Layout follows the resize through events, so the check retries for up to 2000 ms; the
    // 2-pixel slack absorbs rounding.
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(page->width() - pageBefore * 1.5) <= 2, 2000);
    // The page's controls and texts grow with it, the chart's title with them.
    QVERIFY2(std::abs(chart->width() - chartBefore * 1.5) <= 2,
             qPrintable(QString("%1 from %2").arg(chart->width()).arg(chartBefore)));
    // The title font is compared with the width's actual growth rather than 1.5, because the
    // widths are rounded to whole pixels.
    const qreal grown = qreal(page->width()) / pageBefore;
    QVERIFY2(std::abs(chart->chart()->titleFont().pointSizeF() - titleBefore * grown) < 0.01,
             qPrintable(QString::number(chart->chart()->titleFont().pointSizeF())));
}

void tst_DrillStatisticsPage::exportWritesTheDrills()
{
    m_history->keepDrillSessions();
    frmStatistics &screen = openDrills();
    const QString path = m_history->filePath("drills.csv");
    QStringList asked;
    // Records the suggested name and always answers with a path inside the temporary history.
    screen.setSaveFileName([&asked, path](QWidget *, const QString &suggested) {
        asked << suggested;
        return path;
    });
    QTest::mouseClick(screen.findChild<QPushButton *>("cmdExportDrills"), Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].endsWith("/tembrel-drills.csv"), qPrintable(asked[0]));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::ostringstream expected;
    // The store's own export is the reference; the page's file must match it byte for byte.
    m_history->store()->exportDrillsCsv(expected);
    const QByteArray written = file.readAll();
    QCOMPARE(written, QByteArray::fromStdString(expected.str()));
    // Every turn of the sessions ended (finished or quit), none of the one under way.
    QCOMPARE(written.count("\r\n"), 1 + 7 + 9 + 2 + 7 + 5 + 21 + 1 + 3 + 2 + 10 + 10 + 1);
    const auto *exported = screen.findChild<QLabel *>("lblExported");
    QVERIFY(exported->isVisible());
    // The label gives the bare file name followed by where it was written.
    QVERIFY2(exported->text().startsWith("Written to drills.csv at "),
             qPrintable(exported->text()));
}

void tst_DrillStatisticsPage::exportAsksBeforeReplacing()
{
    // The drills' export keeps the match export's rule: a file is replaced
    // only when the person says so; else the person chooses again.
    m_history->keepDrillSessions();
    const QString path = m_history->filePath("out.csv");
    // Known content, so the final check can tell whether the file was replaced.
    const QByteArray before = "an export of before\r\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    frmStatistics &screen = openDrills();
    QStringList asked;
    screen.setSaveFileName([&asked, path](QWidget *, const QString &suggested) {
        asked << suggested;
        // The first call returns the existing path; the second returns empty, which ends the
        // export.
        return asked.size() == 1 ? path : QString();
    });
    // Expects exactly this replace question. Declining it sends the export back to the chooser, so
    // exportDrillsCsv reports false.
    ModalScript script;
    script.expectBox("out.csv already exists.\nDo you want to replace it?", "Export to CSV",
                     int(QMessageBox::Yes | QMessageBox::No), int(QMessageBox::Question),
                     int(QMessageBox::No));
    QVERIFY(!screen.exportDrillsCsv());
    QVERIFY(script.done());
    QCOMPARE(script.errors(), QStringList());
    // Only the second suggestion is pinned down: it must be the path just declined.
    QCOMPARE(asked, (QStringList{asked[0], path}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The refused replacement left the file exactly as it was.
    QCOMPARE(file.readAll(), before);
}

int main(int argc, char *argv[])
{
    // Dates in UTC, numbers and dates in one locale, wherever the tests run.
    qputenv("TZ", "UTC");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    tst_DrillStatisticsPage test;
    // A custom main instead of QTEST_MAIN, so that the environment and locale are set before the
    // application starts.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DrillStatisticsPage.moc"
