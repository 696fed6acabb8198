#include "opponent/CalibrationTable.h"
#include "opponent/LevelSuggestion.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace tembrel;

// The level suggested from the person's form: the level whose average is
// nearest, ties to the lower, nothing from too few matches.
class tst_LevelSuggestion : public QObject {
    Q_OBJECT

private slots:
    void nearestLevel_data();
    void nearestLevel();
    void suggestion_data();
    void suggestion();
};

void tst_LevelSuggestion::nearestLevel_data()
{
    QTest::addColumn<double>("average");
    QTest::addColumn<std::vector<double>>("levels"); // averages of level 1, 2, ...
    QTest::addColumn<int>("level");
    const std::vector<double> ten{5, 10, 20, 30, 40, 50, 60, 80, 100, 150};
    QTest::newRow("nearer the lower of two") << 24.0 << ten << 3;
    QTest::newRow("nearer the upper of two") << 26.0 << ten << 4;
    QTest::newRow("exactly on a level") << 40.0 << ten << 5;
    QTest::newRow("halfway goes to the lower") << 25.0 << ten << 3;
    QTest::newRow("halfway between the top two") << 125.0 << ten << 9;
    QTest::newRow("below level 1") << 2.0 << ten << 1;
    QTest::newRow("no darts yet") << 0.0 << ten << 1;
    QTest::newRow("above level 10") << 180.0 << ten << 10;
    QTest::newRow("no levels") << 40.0 << std::vector<double>{} << 0;
}

void tst_LevelSuggestion::nearestLevel()
{
    QFETCH(double, average);
    QFETCH(std::vector<double>, levels);
    QFETCH(int, level);
    QCOMPARE(tembrel::nearestLevel(average, levels), level);
}

void tst_LevelSuggestion::suggestion_data()
{
    // The person's form is given as a level's calibrated average from the
    // start score plus an offset, so that the rows hold for the table that
    // the engine plays, whatever its exact figures.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("matches");
    QTest::addColumn<int>("nearLevel");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("level"); // 0: no suggestion
    QTest::newRow("no matches") << 501 << 0 << 5 << 0.0 << 0;
    QTest::newRow("two matches") << 501 << 2 << 5 << 0.0 << 0;
    QTest::newRow("three matches") << 501 << 3 << 5 << 0.0 << 5;
    QTest::newRow("a little above level 4") << 501 << 10 << 4 << 1.5 << 4;
    QTest::newRow("a little below level 7") << 501 << 10 << 7 << -1.5 << 7;
    QTest::newRow("far below level 1") << 501 << 4 << 1 << -8.0 << 1;
    QTest::newRow("far above level 10") << 501 << 4 << 10 << 35.0 << 10;
    QTest::newRow("level 2 from 170") << 170 << 5 << 2 << 0.5 << 2;
    QTest::newRow("level 9 from 1001") << 1001 << 5 << 9 << -1.0 << 9;
    QTest::newRow("a start score not calibrated") << 400 << 10 << 5 << 0.0 << 0;
}

void tst_LevelSuggestion::suggestion()
{
    QFETCH(int, start);
    QFETCH(int, matches);
    QFETCH(int, nearLevel);
    QFETCH(double, offset);
    QFETCH(int, level);

    const LevelFigures *near = calibratedLevel(start == 400 ? 501 : start, nearLevel);
    QVERIFY(near);
    // Points over 3000 darts: an average to a thousandth.
    const RecentForm form{matches, std::llround((near->average() + offset) * 1000), 3000};
    const std::optional<LevelSuggestion> suggested = suggestLevel(form, start);
    if (level == 0) {
        QVERIFY(!suggested);
        return;
    }
    QVERIFY(suggested);
    QCOMPARE(suggested->level, level);
    // The form shown is the person's average, not the level's.
    QVERIFY2(std::abs(suggested->form - (near->average() + offset)) < 0.001,
             qPrintable(QString::number(suggested->form)));
}

QTEST_APPLESS_MAIN(tst_LevelSuggestion)
#include "tst_LevelSuggestion.moc"
