/*
 * Checks the scoring-round drill, one table row per round. Each row gives a round length, queued
 * dialog answers and typed totals. play starts the drill through DrillFixture, enters the totals
 * in order, then checks the points, the darts, the average to two places, the band counts, the
 * next prompt, the spoken call and the kept summary.
 */
#include "DrillFixture.h"

#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::Answer)

// A scoring round: totals entered as in a match, its length, the average
// and the score bands.
class tst_ScoringRound : public QObject {
    Q_OBJECT

private slots:
    void play_data();
    void play();
};

void tst_ScoringRound::play_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QList<int>>("bands"); // 180, 140+, 120+, 100+
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("call");

    using A = QList<Answer>;
    using B = QList<int>;
    // 60 falls in no band and 179 counts as 140+, so the bands read 0, 2, 1, 2. 718 points over
    // six turns gives an average of 119.67.
    QTest::newRow("a band for each hundred and more")
        << 10 << QStringList{"60", "100", "119", "120", "140", "179"} << A{Answer::Yes} << 718
        << "119.67" << B{0, 2, 1, 2} << "Turn 7 of 10"
        << "One hundred and seventy-nine.";
    QTest::newRow("180 and no score")
        << 10 << QStringList{"180", "0"} << A{} << 180 << "90.00" << B{1, 0, 0, 0} << "Turn 3 of 10"
        << "No score.";
    // The Yes answers the dialog raised by the empty entry. The turn scores 0 but still counts
    // three darts.
    QTest::newRow("an empty entry confirmed is no score")
        << 10 << QStringList{""} << A{Answer::Yes} << 0 << "0.00" << B{0, 0, 0, 0} << "Turn 2 of 10"
        << "No score.";
    // The tenth turn ends the round, so the prompt is empty and the call adds the round's total.
    QTest::newRow("ten turns end a round of 10")
        << 10 << QStringList(10, "45") << A{} << 450 << "45.00" << B{0, 0, 0, 0} << ""
        << "Forty-five. Round over: 450 points in 30 darts.";
    QTest::newRow("ten turns of a round of 20 go on")
        << 20 << QStringList(10, "26") << A{} << 260 << "26.00" << B{0, 0, 0, 0} << "Turn 11 of 20"
        << "Twenty-six.";
    QTest::newRow("a round of 33")
        << 33 << QStringList(33, "100") << A{} << 3300 << "100.00" << B{0, 0, 0, 33} << ""
        << "One hundred. Round over: 3300 points in 99 darts.";
}

void tst_ScoringRound::play()
{
    QFETCH(int, count);
    QFETCH(QStringList, entries);
    QFETCH(QList<Answer>, answers);
    QFETCH(int, points);
    QFETCH(QString, average);
    QFETCH(QList<int>, bands);
    QFETCH(QString, prompt);
    QFETCH(QString, call);

    DrillFixture f;
    DrillOptions options = DrillOptions::of(DrillKind::ScoringRound);
    options.count = count;
    const auto &round = static_cast<const ScoringRound &>(f.start(options));
    QCOMPARE(toQString(round.prompt()), "Turn 1 of " + QString::number(count));
    // The answers are queued before any total is entered, so a dialog raised while a total is
    // being entered finds its answer waiting.
    for (Answer a : answers)
        f.dialogs.answer(a);

    for (const QString &entry : entries)
        f.drill->SubmitTurn(entry.toStdString());

    QVERIFY(f.dialogs.scriptUsed());
    QCOMPARE(f.dialogs.unexpected(), 0);
    QCOMPARE(round.turns().size(), std::size_t(entries.size()));
    const auto figures = round.figures();
    QCOMPARE(figures.points, points);
    QCOMPARE(figures.darts, 3 * entries.size());
    QCOMPARE(QString::number(figures.average(), 'f', 2), average);
    QCOMPARE((QList<int>{figures.bands.begin(), figures.bands.end()}), bands);
    QCOMPARE(toQString(round.prompt()), prompt);
    QCOMPARE(toQString(round.call()), call);
    // An empty expected prompt is how a row says the round is over.
    QCOMPARE(round.finished(), prompt.isEmpty());

    const DrillSummary summary = round.summary();
    QCOMPARE(summary.completed, round.finished());
    QCOMPARE(summary.figure, figures.average());
    QCOMPARE(f.kept.summary, summary);
    // The last turn's standing is the round's running total, so it must equal all the points.
    QCOMPARE(round.turns().back().standing, points);
}

QTEST_APPLESS_MAIN(tst_ScoringRound)
#include "tst_ScoringRound.moc"
