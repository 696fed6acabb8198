/*
 * Checks two lookup tables: which scores isImpossibleScore flags, and which caption each option
 * group gives for an index.
 */
#include "match/OptionCaptions.h"
#include "match/ProgramTables.h"

#include <QTest>

using namespace tembrel;

class tst_ProgramTables : public QObject {
    Q_OBJECT

private slots:
    void impossibleScores_data();
    void impossibleScores();
    void captionsByIndex_data();
    void captionsByIndex();
};

void tst_ProgramTables::impossibleScores_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("impossible");
    // Of the scores tried between 163 and 179, nine are flagged; 0, 1 and 181 are not, so this
    // flag is separate from the over-180 check.
    for (int s : {179, 178, 176, 175, 173, 172, 169, 166, 163})
        QTest::addRow("%d", s) << s << true;
    for (int s : {180, 177, 174, 171, 170, 168, 167, 165, 164, 162, 0, 1, 181})
        QTest::addRow("%d", s) << s << false;
}

void tst_ProgramTables::impossibleScores()
{
    QFETCH(int, score);
    QFETCH(bool, impossible);
    QCOMPARE(isImpossibleScore(score), impossible);
}

void tst_ProgramTables::captionsByIndex_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    // Caption indexes start at 1; index 0 and any index past a group's end give an empty caption.
    QTest::newRow("legs first") << 0 << 1 << "Single leg";
    QTest::newRow("legs last") << 0 << 5 << "Best of 9";
    QTest::newRow("sets first") << 1 << 1 << "Single set";
    QTest::newRow("start 1001") << 2 << 5 << "1001";
    QTest::newRow("level 4") << 3 << 4 << "4 - Normal";
    QTest::newRow("level 10") << 3 << 10 << "10 - Unbeatable";
    QTest::newRow("below range") << 3 << 0 << "";
    QTest::newRow("above range") << 0 << 6 << "";
}

void tst_ProgramTables::captionsByIndex()
{
    QFETCH(int, group);
    QFETCH(int, index);
    QFETCH(QString, caption);
    // The row's group picks an entry in this array, in order from legs (0) to levels (3).
    const OptionGroup *groups[] = {&LegsOptions, &SetsOptions, &StartOptions, &LevelOptions};
    const std::string_view text = groups[group]->caption(index);
    QCOMPARE(QString::fromUtf8(text.data(), qsizetype(text.size())), caption);
}

QTEST_GUILESS_MAIN(tst_ProgramTables)
#include "tst_ProgramTables.moc"
