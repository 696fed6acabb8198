/*
 * Checks the table GetPercentage reads for a level from 1 to 10 and a kind of throw from 1 to 5.
 * It checks set figures for chosen cells, and that a level out of range gives 0 with no box. A
 * kind out of range gives 0 with one critical error box. Every cell must lie from 1 to 99 and must
 * not fall as the level rises, except for near misses. Each test hands GetPercentage a
 * RecordingDialogs, and its recorded boxes show whether anything was reported.
 */
#include "RecordingDialogs.h"
#include "opponent/SkillTable.h"

#include <QTest>

using namespace tembrel;
using tembrel::test::RecordingDialogs;

class tst_SkillTable : public QObject {
    Q_OBJECT

private slots:
    void percentage_data();
    void percentage();
    void wrongKind_data();
    void wrongKind();
    void levelsGetStronger();
};

// Kinds as the rows name them: 1 treble, 2 double, 3 near miss, 4 single, 5 bull's eye. The near
// miss climbs from 40 at level 4 to 50 at level 7, then falls to 10 at level 10, which is why it
// alone is left out of the rising check below.
void tst_SkillTable::percentage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("percentage");
    QTest::newRow("level 1 treble") << 1 << 1 << 1;
    QTest::newRow("level 1 bull's eye") << 1 << 5 << 1;
    QTest::newRow("level 4 treble") << 4 << 1 << 4;
    QTest::newRow("level 4 double") << 4 << 2 << 10;
    QTest::newRow("level 4 near miss") << 4 << 3 << 40;
    QTest::newRow("level 4 single") << 4 << 4 << 50;
    QTest::newRow("level 4 bull's eye") << 4 << 5 << 4;
    QTest::newRow("level 7 near miss") << 7 << 3 << 50;
    QTest::newRow("level 9 near miss") << 9 << 3 << 40;
    QTest::newRow("level 10 treble") << 10 << 1 << 86;
    QTest::newRow("level 10 double") << 10 << 2 << 95;
    QTest::newRow("level 10 near miss") << 10 << 3 << 10;
    QTest::newRow("level 10 single") << 10 << 4 << 99;
    QTest::newRow("level 10 bull's eye") << 10 << 5 << 86;
    // Levels outside 1 to 10 give 0 and show no box, as far out as 32767 and as low as -1.
    QTest::newRow("level 0") << 0 << 1 << 0;
    QTest::newRow("level 11") << 11 << 4 << 0;
    QTest::newRow("level -1") << -1 << 3 << 0;
    QTest::newRow("level 32767") << 32767 << 5 << 0;
}

void tst_SkillTable::percentage()
{
    QFETCH(int, level);
    QFETCH(int, kind);
    QFETCH(int, percentage);
    RecordingDialogs dialogs;
    // A right kind never shows a box, whatever the level.
    QCOMPARE(GetPercentage(level, kind, dialogs), percentage);
    QVERIFY(dialogs.boxes().empty());
}

void tst_SkillTable::wrongKind_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("kind");
    QTest::newRow("kind 0") << 5 << 0;
    QTest::newRow("kind 6") << 5 << 6;
    QTest::newRow("kind -1") << 5 << -1;
    // The kind is checked first, so a wrong level does not hide the box.
    QTest::newRow("kind 6 at level 0") << 0 << 6;
    QTest::newRow("kind 0 at level 11") << 11 << 0;
}

void tst_SkillTable::wrongKind()
{
    QFETCH(int, level);
    QFETCH(int, kind);
    RecordingDialogs dialogs;
    // One Ok is scripted for the single box that is expected.
    dialogs.answer(Answer::Ok);
    QCOMPARE(GetPercentage(level, kind, dialogs), 0);
    QCOMPARE(dialogs.boxes().size(), std::size_t(1));
    const MessageBox &box = dialogs.boxes().front();
    // Text, title, buttons and icon of the box are all checked, so any change to the message fails
    // here.
    QCOMPARE(QString::fromStdString(box.text), "Wrong second argument to GetPercentage");
    QCOMPARE(QString::fromStdString(box.title), "Error");
    QCOMPARE(box.buttons, Buttons::Ok);
    QCOMPARE(box.icon, Icon::Critical);
    QVERIFY(dialogs.scriptUsed());
}

// Every percentage is a real chance out of 99, and no level is weaker than
// the one below it at hitting what it aims at (kinds 1, 2, 4 and 5).
void tst_SkillTable::levelsGetStronger()
{
    RecordingDialogs dialogs;
    // Kinds 1 to 5 by levels 1 to 10: every cell of the table.
    for (int kind = 1; kind <= 5; ++kind) {
        for (int level = 1; level <= 10; ++level) {
            const int p = GetPercentage(level, kind, dialogs);
            QVERIFY2(p >= 1 && p <= 99,
                     qPrintable(QString("level %1 kind %2").arg(level).arg(kind)));
            // NearMiss names kind 3. The level below is fetched with the same dialogs, so an error
            // box from either call fails the check after the loops.
            if (kind != NearMiss && level > 1)
                QVERIFY2(p >= GetPercentage(level - 1, kind, dialogs),
                         qPrintable(QString("level %1 kind %2").arg(level).arg(kind)));
        }
    }
    QVERIFY(dialogs.boxes().empty());
}

QTEST_APPLESS_MAIN(tst_SkillTable)
#include "tst_SkillTable.moc"
