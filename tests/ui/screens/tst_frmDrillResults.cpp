/*
 * Tests the results screen shown when a practice drill ends. Each row starts a drill through
 * DrillFixture with chosen options and submits its turns as typed text. Where a turn asks for the
 * darts of a checkout, the answer is queued first. frmDrillResults is then built from the finished
 * drill, an earlier best and whether a history is kept. The test compares the visible labels, the
 * figure rows and their accessible names, the best and new-best texts, and the first bars of the
 * chart. keysCloseItOnce checks that each way of closing the screen emits okClicked exactly once,
 * even when the key is pressed twice.
 */
#include "DrillFixture.h"
#include "screens/frmDrillResults.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace tembrel;
using namespace tembrel::test;

// Registers DrillOptions and std::optional<double> so they can be data columns.
Q_DECLARE_METATYPE(tembrel::DrillOptions)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// One session played by keys as the person would, each entry with the darts
// of a checkout where it asks (0 for none).
struct Entry {
    QString typed;
    int checkoutDarts = 0;
};

// Starts from DrillOptions::of for the kind and seed. A count of 0 keeps the count that of() gave;
// the range is always set from the argument.
DrillOptions optionsOf(DrillKind kind, int count = 0, CheckoutRange range = CheckoutRange::All,
                       std::uint64_t seed = 0)
{
    DrillOptions options = DrillOptions::of(kind, seed);
    if (count > 0)
        options.count = count;
    options.range = range;
    return options;
}

// The figure rows as the screen shows them, "caption: value" a line; each
// value's accessible name must say the same for a screen reader.
QString shownRows(const QWidget &screen)
{
    QStringList rows;
    for (int i = 0; i < frmDrillResults::FigureRows; ++i) {
        const auto *caption = screen.findChild<QLabel *>(QString("lblFigureName%1").arg(i));
        const auto *value = screen.findChild<QLabel *>(QString("lblFigure%1").arg(i));
        // A missing label returns a marker text instead of a list. The QCOMPARE against the
        // expected rows then fails and prints which row was missing.
        if (!caption || !value)
            return QString("<no row %1>").arg(i);
        // Hidden values are skipped, so the result lists only the figures the drill shows.
        if (value->isHidden())
            continue;
        const QString row = caption->text() + ": " + value->text();
        // A value whose accessible name differs from the shown "caption: value" also returns a
        // marker, showing both texts in the failure.
        if (value->accessibleName() != row)
            return QString("<row %1 read as \"%2\">").arg(row, value->accessibleName());
        rows << row;
    }
    return rows.join('\n');
}

QList<qreal> firstBars(const QWidget &screen, int count)
{
    const auto *view = screen.findChild<QChartView *>("chtDrill");
    // If the chart view is missing, an empty list is looped and {} is returned. Otherwise only the
    // first bar series found is read, and within it only the first bar set.
    for (QAbstractSeries *series : view ? view->chart()->series() : QList<QAbstractSeries *>())
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(series)) {
            QList<qreal> values;
            const QBarSet *set = bars->barSets().front();
            // Stops at count or at the set's length, whichever comes first.
            for (int k = 0; k < count && k < set->count(); ++k)
                values << set->at(k);
            return values;
        }
    return {};
}

} // namespace

class tst_frmDrillResults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTheFiguresAndTheBest_data();
    void showsTheFiguresAndTheBest();
    void keysCloseItOnce_data();
    void keysCloseItOnce();
};

void tst_frmDrillResults::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void tst_frmDrillResults::showsTheFiguresAndTheBest_data()
{
    QTest::addColumn<DrillOptions>("options");
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<std::optional<double>>("earlierBest");
    QTest::addColumn<bool>("historyKept");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("levels");
    QTest::addColumn<QString>("best");
    QTest::addColumn<bool>("newBest");
    QTest::addColumn<QList<qreal>>("bars");

    // Three misses at 1, then three hits a turn: 1 is hit with the fourth
    // dart, the bull with the 24th.
    const QList<Entry> clock{{"0"}, {"3"}, {"3"}, {"3"}, {"3"}, {"3"}, {"3"}, {"3"}};
    const QString clockRows = "Darts to finish: 24\n"
                              "Hits: 21 of 24 darts (88 %)\n"
                              "Hardest target: 1: 1 of 4 darts (25 %)";
    QTest::newRow("around the clock, a new best")
        << optionsOf(DrillKind::AroundTheClock) << clock << std::optional<double>(30.0) << true
        << "Any segment" << clockRows << ""
        << "Best before: 30 darts" << true << QList<qreal>{25, 100, 100};
    // An earlier best equal to this session's 24 is not beaten, so the label reads "Your best"
    // instead of "Best before".
    QTest::newRow("around the clock, as good as the best is no new best")
        << optionsOf(DrillKind::AroundTheClock) << clock << std::optional<double>(24.0) << true
        << "Any segment" << clockRows << ""
        << "Your best: 24 darts" << false << QList<qreal>{25, 100, 100};

    // 27 + 2 - 4 - 6 - 8 - 10 = 1, then D6 missed: -11.
    QTest::newRow("27 game lost at D6, the best stays")
        << optionsOf(DrillKind::DoublesGame)
        << QList<Entry>{{"1"}, {"0"}, {"0"}, {"0"}, {"0"}, {"0"}} << std::optional<double>(-3.0)
        << true << ""
        << "Points: -11\n"
           "Ended at: Double 6, game lost\n"
           "Doubles hit: 1 of 18 darts (6 %)"
        << ""
        << "Your best: -3 points" << false << QList<qreal>{1, 0, 0};

    // Both no history and no earlier best: lblBest stays empty, and no new best is claimed even
    // though this would be the first session.
    QTest::newRow("without a history nothing is said of a best")
        << optionsOf(DrillKind::AroundTheClock) << clock << std::optional<double>() << false
        << "Any segment" << clockRows << ""
        << "" << false << QList<qreal>{25, 100, 100};

    // 50 out with two darts, the next rest left standing after nine.
    QTest::newRow("checkout practice beside the levels, a first session")
        << optionsOf(DrillKind::CheckoutPractice, 2, CheckoutRange::Middle,
                     seedFor(CheckoutRange::Middle, 50))
        << QList<Entry>{{"50", 2}, {"0"}, {"0"}, {"0"}} << std::optional<double>() << true
        << "41 to 100 (2 rests)"
        << "Finishes: 1 of 2 (50 %)\n"
           "Darts per finish: 2.00"
        << QString::fromUtf8("You finish 50 % of 41\u2013100; level 4 finishes 35 %, level 5 62 %.")
        << "Your first go at this drill" << false << QList<qreal>{50, 0, 0};

    // 832 points in 30 darts.
    QTest::newRow("scoring round")
        << optionsOf(DrillKind::ScoringRound, 10)
        << QList<Entry>{{"180"}, {"140"}, {"121"}, {"100"}, {"60"},
                        {"45"},  {"26"},  {"0"},   {"100"}, {"60"}}
        << std::optional<double>(90.0) << true << "10 turns"
        << "3-dart average: 83.20\n"
           "Points: 832 in 30 darts\n"
           "180: 1\n140+: 1\n120+: 1\n100+: 2"
        << ""
        << "Your best: 90.00 average" << false << QList<qreal>{180, 140, 121};
}

void tst_frmDrillResults::showsTheFiguresAndTheBest()
{
    QFETCH(DrillOptions, options);
    QFETCH(QList<Entry>, entries);
    QFETCH(std::optional<double>, earlierBest);
    QFETCH(bool, historyKept);
    QFETCH(QString, settings);
    QFETCH(QString, rows);
    QFETCH(QString, levels);
    QFETCH(QString, best);
    QFETCH(bool, newBest);
    QFETCH(QList<qreal>, bars);

    DrillFixture f;
    Drill &drill = f.start(options);
    // A checkout's dart answer is queued before the submit that asks for it, because the question
    // comes during SubmitTurn.
    for (const Entry &entry : entries) {
        if (entry.checkoutDarts > 0)
            f.dialogs.answerDarts(entry.checkoutDarts);
        drill.SubmitTurn(entry.typed.toStdString());
    }
    QVERIFY(drill.finished());

    // The third argument is historyKept; keysCloseItOnce leaves it at its default.
    frmDrillResults screen(drill, earlierBest, historyKept);
    screen.show();
    // Returns an empty text for a missing or hidden label, so rows that expect "" also cover
    // labels the screen hides.
    auto text = [&](const char *name) {
        const auto *label = screen.findChild<QLabel *>(name);
        return label && label->isVisible() ? label->text() : QString();
    };
    QCOMPARE(text("lblDrill"), QString::fromUtf8(caption(options.kind).data()));
    QCOMPARE(text("lblSettings"), settings);
    QCOMPARE(shownRows(screen), rows);
    QCOMPARE(text("lblLevels"), levels);
    QCOMPARE(text("lblBest"), best);
    QCOMPARE(screen.newBest(), newBest);
    QCOMPARE(text("lblNewBest"), newBest ? QString("A new best!") : QString());
    QCOMPARE(firstBars(screen, 3), bars);
    const auto *chart = screen.findChild<QChartView *>("chtDrill");
    // Only checks that the chart has an accessible name and description, not their words.
    QVERIFY(!chart->accessibleName().isEmpty());
    QVERIFY(!chart->accessibleDescription().isEmpty());
}

void tst_frmDrillResults::keysCloseItOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("the close box") << 0;
}

void tst_frmDrillResults::keysCloseItOnce()
{
    QFETCH(int, key);
    DrillFixture f;
    Drill &drill = f.start(optionsOf(DrillKind::DoublesGame));
    // Five missed turns take 27 down by 2, 4, 6, 8 and 10 to -3, and the drill then reports that
    // it has finished.
    for (int round = 0; round < 5; ++round)
        drill.SubmitTurn("0");
    QVERIFY(drill.finished());

    frmDrillResults screen(drill, std::nullopt);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The spy is created before any key, so it counts every emission caused by the closing.
    QSignalSpy ok(&screen, &frmDrillResults::okClicked);
    // A key of 0 means the close box: close() must be accepted, and that alone must emit okClicked
    // once.
    if (key == 0) {
        QVERIFY(screen.close());
    } else {
        QTest::keyClick(&screen, Qt::Key(key));
        // A second key is not a second answer.
        QTest::keyClick(&screen, Qt::Key(key));
    }
    QCOMPARE(ok.count(), 1);
}

QTEST_MAIN(tst_frmDrillResults)
#include "tst_frmDrillResults.moc"
