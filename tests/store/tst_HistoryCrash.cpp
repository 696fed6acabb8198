#include "HistoryStore.h"
#include "MatchChecker.h"
#include "RecordingDialogs.h"
#include "ScriptedRandom.h"
#include "SeededMatch.h"
#include "TemporaryHistory.h"

#include <QProcess>
#include <QTest>

#include <csignal>
#include <random>

using namespace tembrel;
using namespace tembrel::test;

// A Tembrel killed in the middle of a match, at many moments: the file it
// leaves opens, and the match taken up again stands exactly where it stood
// after its last whole turn.
class tst_HistoryCrash : public QObject {
    Q_OBJECT

private slots:
    void killedAndTakenUp();
};

void tst_HistoryCrash::killedAndTakenUp()
{
    std::mt19937 choose(17);
    constexpr int KillPoints = 40;
    int takenUp = 0;
    for (int k = 0; k < KillPoints; ++k) {
        TemporaryHistory file;
        const QString path = file.path();
        const std::uint64_t seed = static_cast<std::uint64_t>(k) + 1;
        // Kill in match 0 to 2, after some turns; the driver plays on while
        // the kill is on its way, so it lands anywhere in a turn's write.
        const int killMatch = static_cast<int>(choose() % 3);
        const int killTurns = 1 + static_cast<int>(choose() % 40);

        QProcess driver;
        driver.start(HISTORY_DRIVER, {path, QString::number(seed)});
        QVERIFY(driver.waitForStarted());
        bool reached = false;
        while (!reached && driver.state() == QProcess::Running) {
            if (!driver.canReadLine() && !driver.waitForReadyRead(10000))
                break;
            while (driver.canReadLine()) {
                const QList<QByteArray> fields = driver.readLine().trimmed().split(' ');
                if (fields.size() == 2 &&
                    (fields[0].toInt() > killMatch ||
                     (fields[0].toInt() == killMatch && fields[1].toInt() >= killTurns)))
                    reached = true;
            }
        }
        QVERIFY2(reached, driver.readAllStandardError().constData());
        ::kill(static_cast<pid_t>(driver.processId()), SIGKILL);
        QVERIFY(driver.waitForFinished());
        QCOMPARE(driver.exitStatus(), QProcess::CrashExit);

        const std::unique_ptr<HistoryStore> opened = file.open();
        QVERIFY(opened);
        HistoryStore &store = *opened;
        const std::optional<KeptMatch> abandoned = store.abandonedMatch();
        if (!abandoned) // killed between two matches
            continue;
        const std::int64_t id = abandoned->id;
        const int index = static_cast<int>(id - 1);
        const MatchOptions options = historyFormat(index);
        const bool kestroStart = index % 2 == 1;
        QCOMPARE(abandoned->options, options);
        const std::vector<PlayedTurn> turns = store.resumeMatch(id);

        // The same match played again in here, up to the moment its kept
        // turns were the ones in the file: right after the last of them.
        SeededMatch reference(seed * 1000 + static_cast<std::uint64_t>(index), options,
                              kestroStart);
        while (reference.kept().turns != turns)
            QVERIFY2(reference.step(), qPrintable(QString("kill %1: the file's %2 turns were "
                                                          "never the match's")
                                                      .arg(k)
                                                      .arg(turns.size())));

        RecordingDialogs noQuestions;
        SeededRandom random(abandoned->seed);
        Match resumed(options, kestroStart, noQuestions, random);
        QVERIFY(resumed.Resume(turns));
        QVERIFY(noQuestions.boxes().empty());
        MatchSnapshot again = MatchSnapshot::of(resumed);
        const MatchSnapshot before = MatchSnapshot::of(reference.match());
        again.entry = before.entry; // what the entry box held is no part of the match
        QVERIFY2(again == before, qPrintable(QString("kill %1:\n%2\nbefore the kill:\n%3")
                                                 .arg(k)
                                                 .arg(QString::fromStdString(again.text()))
                                                 .arg(QString::fromStdString(before.text()))));
        QVERIFY(resumed.results() == reference.match().results());
        // The matches before it were kept whole.
        QCOMPARE(static_cast<int>(store.matches().size()), index);
        ++takenUp;
    }
    qInfo() << takenUp << "of" << KillPoints << "kills left a match to take up";
    QVERIFY(takenUp > KillPoints / 2);
}

QTEST_GUILESS_MAIN(tst_HistoryCrash)
#include "tst_HistoryCrash.moc"
