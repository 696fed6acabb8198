#include "opponent/CalibrationTable.h"

#include <QElapsedTimer>
#include <QTest>

using namespace tembrel;

// The table of the levels' figures that the program keeps is what the
// engine plays today: each start score's ten levels played anew with the
// table's seed and legs, through the code tembrel-sim runs. A change to the
// play that moves a level fails here until the table is made again
// (the target "calibration").
class tst_LevelCalibration : public QObject {
    Q_OBJECT

private slots:
    void tableIsWhatTheEnginePlays_data();
    void tableIsWhatTheEnginePlays();
};

void tst_LevelCalibration::tableIsWhatTheEnginePlays_data()
{
    QTest::addColumn<int>("start");
    for (const int start : CalibrationStarts)
        QTest::addRow("from %d", start) << start;
}

void tst_LevelCalibration::tableIsWhatTheEnginePlays()
{
    QFETCH(int, start);
    QElapsedTimer timer;
    timer.start();
    for (int level = 1; level <= 10; ++level) {
        const LevelFigures *kept = calibratedLevel(start, level);
        QVERIFY2(kept, qPrintable(QString("no figures for level %1").arg(level)));
        const LevelFigures played =
            calibrateLevel(level, start, calibrationLegs(level), CalibrationSeed);
        const auto line = [](const LevelFigures &f) {
            return QString("%1 legs, %2 darts, %3 points over %4 darts, %5 to %6 darts a leg")
                .arg(f.legs)
                .arg(f.darts)
                .arg(f.points)
                .arg(f.averageDarts)
                .arg(f.shortest)
                .arg(f.longest);
        };
        QVERIFY2(*kept == played,
                 qPrintable(QString("level %1 kept as %2, played as %3; remake the table")
                                .arg(level)
                                .arg(line(*kept), line(played))));
    }
    qInfo("from %d: %lld ms", start, static_cast<long long>(timer.elapsed()));
}

QTEST_APPLESS_MAIN(tst_LevelCalibration)
#include "tst_LevelCalibration.moc"
