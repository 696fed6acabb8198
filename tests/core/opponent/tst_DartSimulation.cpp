#include "RecordingDialogs.h"
#include "ScriptedRandom.h"
#include "opponent/DartSimulation.h"
#include "opponent/SkillTable.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace tembrel;
using tembrel::test::RecordingDialogs;
using tembrel::test::ScriptedRandom;

namespace {

// The five percentages of a level, as the game screen takes them from the
// skill table. A box from the table would be a test error: it counts as one.
LevelPercentages percentagesOf(int level, RecordingDialogs &dialogs)
{
    LevelPercentages p{};
    for (int kind = 1; kind <= 5; ++kind)
        p[std::size_t(kind - 1)] = GetPercentage(level, kind, dialogs);
    return p;
}

// One dart of the given aim ("T", "D", "S" or "B") with a level's percentages.
Dart throwAt(const QString &aim, int sector, const LevelPercentages &p, RandomSource &random)
{
    if (aim == "T")
        return ThrowAtTreble(sector, p[TrebleHit - 1], p[NearMiss - 1], random);
    if (aim == "D")
        return ThrowAtDouble(sector, p[DoubleHit - 1], p[NearMiss - 1], random);
    if (aim == "S")
        return ThrowAtSingle(sector, p[SingleHit - 1], random);
    return ThrowAtBull(p[BullsEyeHit - 1], random);
}

QString codeOf(const Dart &dart)
{
    return QString::fromStdString(dart.code());
}

// "T20:4, S20:40" in a fixed order, so two tallies compare as texts and a
// failure shows both in full.
QString format(const std::map<QString, int> &tally)
{
    QStringList parts;
    for (const auto &[code, count] : tally)
        parts << QString("%1:%2").arg(code).arg(count);
    return parts.join(", ");
}

std::map<QString, int> parseTally(const QString &text)
{
    std::map<QString, int> tally;
    for (const QString &part : text.split(", ")) {
        const qsizetype colon = part.lastIndexOf(':');
        tally[part.left(colon)] += part.mid(colon + 1).toInt();
    }
    return tally;
}

} // namespace

class tst_DartSimulation : public QObject {
    Q_OBJECT

private slots:
    void everyDraw_data();
    void everyDraw();
    void oneDart_data();
    void oneDart();
    void bullMissLandsAnywhere();
    void sectorIsCheckedBeforeAnyDraw_data();
    void sectorIsCheckedBeforeAnyDraw();
    void levelDartsLandAsTheBands_data();
    void levelDartsLandAsTheBands();
    void levelDartAtNothingDrawsNothing();
};

// Each of the 99 draws in turn, counting the darts of every outcome. For the
// double and the bull, `second` is queued after every draw; only the double's
// near-miss band and the bull's miss may take it, which the number of values
// drawn shows.
void tst_DartSimulation::everyDraw_data()
{
    QTest::addColumn<QString>("aim");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("sector");
    QTest::addColumn<float>("second");
    QTest::addColumn<QString>("outcomes");
    QTest::addColumn<int>("drawn");

    // The worked limits of level 4 "Normal".
    QTest::newRow("level 4 T20") << "T" << 4 << 20 << 0.0f
                                 << "T20:4, S20:40, S5:18, S1:18, T5:9, T1:10" << 99;
    QTest::newRow("level 4 D8, near miss in the sector")
        << "D" << 4 << 8 << 0.25f << "D8:10, S8:40, S16:8, No score:16, S11:8, D16:8, D11:9"
        << 99 + 40;
    QTest::newRow("level 4 D8, near miss off the board")
        << "D" << 4 << 8 << 0.5f << "D8:10, No score:56, S16:8, S11:8, D16:8, D11:9" << 99 + 40;
    QTest::newRow("level 4 S20") << "S" << 4 << 20 << 0.0f
                                 << "S20:50, D20:6, T20:6, S1:6, S5:6, D1:6, D5:6, T5:6, T1:7"
                                 << 99;
    QTest::newRow("level 4 bull") << "B" << 4 << 0 << 0.0f << "BE:4, B:3, S1:92" << 99 + 92;

    // The step is rounded to the nearest, ties to even.
    QTest::newRow("level 9 T20, step 2.5 gives 2")
        << "T" << 9 << 20 << 0.0f << "T20:45, S20:40, S5:4, S1:4, T5:2, T1:4" << 99;
    QTest::newRow("level 7 S20, step 2.5 gives 2")
        << "S" << 7 << 20 << 0.0f << "S20:80, D20:2, T20:2, S1:2, S5:2, D1:2, D5:2, T5:2, T1:5"
        << 99;
    QTest::newRow("level 3 S20, step 7.5 gives 8")
        << "S" << 3 << 20 << 0.0f << "S20:40, D20:8, T20:8, S1:8, S5:8, D1:8, D5:8, T5:8, T1:3"
        << 99;

    // The first bands fill the 99 draws: a step of 0 or below.
    QTest::newRow("level 8 D8, step 0") << "D" << 8 << 8 << 0.25f << "D8:50, S8:49" << 99 + 49;
    QTest::newRow("level 9 D8, step 0") << "D" << 9 << 8 << 0.25f << "D8:60, S8:39" << 99 + 39;
    QTest::newRow("level 10 D16, step -1")
        << "D" << 10 << 16 << 0.75f << "D16:95, No score:4" << 99 + 4;
    QTest::newRow("level 10 S1, step 0") << "S" << 10 << 1 << 0.0f << "S1:99" << 99;
    QTest::newRow("level 10 T20, limits 86 to 101")
        << "T" << 10 << 20 << 0.0f << "T20:86, S20:10, S5:2, S1:1" << 99;
    QTest::newRow("level 10 bull") << "B" << 10 << 0 << 0.99f << "BE:86, B:12, S20:1" << 99 + 1;

    // A level outside the table gives percentages of 0: empty first bands.
    QTest::newRow("level 0 T20") << "T" << 0 << 20 << 0.0f << "S5:34, S1:34, T5:17, T1:14" << 99;
    QTest::newRow("level 11 bull") << "B" << 11 << 0 << 0.5f << "S11:99" << 99 + 99;
}

void tst_DartSimulation::everyDraw()
{
    QFETCH(QString, aim);
    QFETCH(int, level);
    QFETCH(int, sector);
    QFETCH(float, second);
    QFETCH(QString, outcomes);
    QFETCH(int, drawn);

    RecordingDialogs dialogs;
    const LevelPercentages p = percentagesOf(level, dialogs);
    QVERIFY(dialogs.boxes().empty());

    std::map<QString, int> tally;
    int totalDrawn = 0;
    for (int l = 1; l <= 99; ++l) {
        ScriptedRandom random;
        random.pushDraw(l);
        if (aim == "D" || aim == "B")
            random.push(second);
        ++tally[codeOf(throwAt(aim, sector, p, random))];
        totalDrawn += random.drawn();
    }
    QCOMPARE(format(tally), format(parseTally(outcomes)));
    QCOMPARE(totalDrawn, drawn);
}

void tst_DartSimulation::oneDart_data()
{
    QTest::addColumn<QString>("aim");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("sector");
    QTest::addColumn<int>("draw");            // L from 1 to 99, or 0 to queue only `values`
    QTest::addColumn<QList<float>>("values"); // queued after the draw
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("drawn");

    // Level 4 at T20: the edges of every band.
    const QList<float> none;
    const struct {
        int draw;
        const char *result;
    } treble[] = {{4, "T20"}, {5, "S20"}, {44, "S20"}, {45, "S5"}, {62, "S5"}, {63, "S1"},
                  {80, "S1"}, {81, "T5"}, {89, "T5"},  {90, "T1"}, {99, "T1"}};
    for (const auto &t : treble)
        QTest::addRow("level 4 T20, L %d", t.draw)
            << "T" << 4 << 20 << t.draw << none << QString(t.result) << 1;

    QTest::newRow("level 4 D8, L 10") << "D" << 4 << 8 << 10 << none << "D8" << 1;
    QTest::newRow("level 4 D8, L 11, second below 0.5")
        << "D" << 4 << 8 << 11 << QList<float>{0.49999997f} << "S8" << 2;
    QTest::newRow("level 4 D8, L 11, second 0.5")
        << "D" << 4 << 8 << 11 << QList<float>{0.5f} << "No score" << 2;
    QTest::newRow("level 4 D8, L 50, second 0")
        << "D" << 4 << 8 << 50 << QList<float>{0.0f} << "S8" << 2;
    QTest::newRow("level 4 D8, L 51") << "D" << 4 << 8 << 51 << none << "S16" << 1;
    QTest::newRow("level 4 D8, L 60") << "D" << 4 << 8 << 60 << none << "No score" << 1;
    QTest::newRow("level 4 D8, L 70") << "D" << 4 << 8 << 70 << none << "S11" << 1;
    QTest::newRow("level 4 D8, L 80") << "D" << 4 << 8 << 80 << none << "No score" << 1;
    QTest::newRow("level 4 D8, L 90") << "D" << 4 << 8 << 90 << none << "D16" << 1;
    QTest::newRow("level 4 D8, L 91") << "D" << 4 << 8 << 91 << none << "D11" << 1;

    const struct {
        int draw;
        const char *result;
    } single[] = {{50, "S20"}, {51, "D20"}, {57, "T20"}, {63, "S1"}, {69, "S5"},
                  {75, "D1"},  {81, "D5"},  {87, "T5"},  {93, "T1"}};
    for (const auto &s : single)
        QTest::addRow("level 4 S20, L %d", s.draw)
            << "S" << 4 << 20 << s.draw << none << QString(s.result) << 1;

    QTest::newRow("level 10 bull, L 86") << "B" << 10 << 0 << 86 << none << "BE" << 1;
    QTest::newRow("level 10 bull, L 87") << "B" << 10 << 0 << 87 << none << "B" << 1;
    QTest::newRow("level 10 bull, L 98") << "B" << 10 << 0 << 98 << none << "B" << 1;
    QTest::newRow("level 10 bull, L 99") << "B" << 10 << 0 << 99 << QList<float>{0.3f} << "S7" << 2;
    QTest::newRow("level 1 bull, L 1") << "B" << 1 << 0 << 1 << none << "BE" << 1;
    QTest::newRow("level 1 bull, L 2, second 0")
        << "B" << 1 << 0 << 2 << QList<float>{0.0f} << "S1" << 2;
    QTest::newRow("level 1 bull, L 2, second just below 1")
        << "B" << 1 << 0 << 2 << QList<float>{std::nextafter(1.0f, 0.0f)} << "S20" << 2;

    // The draw itself, from the raw uniform value.
    QTest::newRow("u 0 is L 1") << "B" << 1 << 0 << 0 << QList<float>{0.0f} << "BE" << 1;
    QTest::newRow("u just below 1 is L 99")
        << "B" << 10 << 0 << 0 << QList<float>{std::nextafter(1.0f, 0.0f), 0.0f} << "S1" << 2;
    // A faulty source cannot push the draw out of 1 to 99: at level 10 a
    // single's limits are all 99, so a draw of 100 would be a neighbour's treble.
    QTest::newRow("u 1 counts as L 99") << "S" << 10 << 1 << 0 << QList<float>{1.0f} << "S1" << 1;
    // With empty bull bands a draw below 1 would be a bull's eye.
    QTest::newRow("u below 0 counts as L 1")
        << "B" << 0 << 0 << 0 << QList<float>{-0.5f, 0.0f} << "S1" << 2;
    QTest::newRow("u NaN counts as L 1") << "B" << 0 << 0 << 0
                                         << QList<float>{std::numeric_limits<float>::quiet_NaN(),
                                                         std::numeric_limits<float>::quiet_NaN()}
                                         << "S1" << 2;
    QTest::newRow("second value 1 still gives S20")
        << "B" << 4 << 0 << 50 << QList<float>{1.0f} << "S20" << 2;
}

void tst_DartSimulation::oneDart()
{
    QFETCH(QString, aim);
    QFETCH(int, level);
    QFETCH(int, sector);
    QFETCH(int, draw);
    QFETCH(QList<float>, values);
    QFETCH(QString, result);
    QFETCH(int, drawn);

    RecordingDialogs dialogs;
    const LevelPercentages p = percentagesOf(level, dialogs);
    QVERIFY(dialogs.boxes().empty());

    ScriptedRandom random;
    if (draw > 0)
        random.pushDraw(draw);
    for (float u : values)
        random.push(u);
    QCOMPARE(codeOf(throwAt(aim, sector, p, random)), result);
    QCOMPARE(random.drawn(), drawn);
    QVERIFY(random.empty());
}

// A dart that misses the bull lands in any sector, each equally likely.
void tst_DartSimulation::bullMissLandsAnywhere()
{
    for (int k = 1; k <= 20; ++k) {
        ScriptedRandom random;
        random.pushDraw(99);
        random.push((static_cast<float>(k) - 0.5f) / 20.0f);
        QCOMPARE(codeOf(ThrowAtBull(4, random)), QString("S%1").arg(k));
        QCOMPARE(random.drawn(), 2);
    }
}

void tst_DartSimulation::sectorIsCheckedBeforeAnyDraw_data()
{
    QTest::addColumn<QString>("aim");
    QTest::addColumn<int>("sector");
    QTest::newRow("treble 0") << "T" << 0;
    QTest::newRow("double 21") << "D" << 21;
    QTest::newRow("single 25") << "S" << 25;
}

void tst_DartSimulation::sectorIsCheckedBeforeAnyDraw()
{
    QFETCH(QString, aim);
    QFETCH(int, sector);
    RecordingDialogs dialogs;
    const LevelPercentages p = percentagesOf(4, dialogs);
    ScriptedRandom random;
    random.pushDraw(1);
    random.push(0.0f);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, throwAt(aim, sector, p, random));
    QCOMPARE(random.drawn(), 0);
}

// A level's darts are looked up from tables worked out in advance; they must
// land exactly where the band procedures put them, with the same draws, for
// every aim and every draw. The second value decides a double's near miss
// and the sector of a missed bull.
void tst_DartSimulation::levelDartsLandAsTheBands_data()
{
    QTest::addColumn<int>("level");
    for (int level = 0; level <= 11; ++level) // 0 and 11: outside the table
        QTest::addRow("level %d", level) << level;
}

void tst_DartSimulation::levelDartsLandAsTheBands()
{
    QFETCH(int, level);
    RecordingDialogs dialogs;
    const LevelPercentages p = percentagesOf(level, dialogs);
    const DartSimulation &darts = DartSimulation::forLevel(level);

    std::vector<std::pair<QString, Dart>> aims{{"B", Dart::outerBull()}, {"B", Dart::bullsEye()}};
    for (int sector = 1; sector <= 20; ++sector) {
        aims.push_back({"T", Dart::treble(sector)});
        aims.push_back({"D", Dart::double_(sector)});
        aims.push_back({"S", Dart::single(sector)});
    }
    for (const auto &[aim, target] : aims) {
        for (int l = 1; l <= 99; ++l) {
            for (float second : {0.25f, 0.75f}) {
                ScriptedRandom bands{(static_cast<float>(l) - 0.5f) / 99.0f, second};
                ScriptedRandom table{(static_cast<float>(l) - 0.5f) / 99.0f, second};
                const Dart expected = throwAt(aim, target.sector, p, bands);
                const Dart thrown = darts.throwAt(target, table);
                if (thrown != expected || table.drawn() != bands.drawn())
                    QFAIL(qPrintable(QString("aim %1, L %2, second %3: %4 with %5 draws, "
                                             "expected %6 with %7")
                                         .arg(codeOf(target))
                                         .arg(l)
                                         .arg(second)
                                         .arg(codeOf(thrown))
                                         .arg(table.drawn())
                                         .arg(codeOf(expected))
                                         .arg(bands.drawn())));
            }
        }
    }
}

void tst_DartSimulation::levelDartAtNothingDrawsNothing()
{
    ScriptedRandom random;
    QCOMPARE(DartSimulation::forLevel(4).throwAt(Dart::noScore(), random), Dart::noScore());
    QCOMPARE(random.drawn(), 0);
    random.pushDraw(1);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                             DartSimulation::forLevel(4).throwAt(Dart::treble(21), random));
    QCOMPARE(random.drawn(), 0);
}

QTEST_APPLESS_MAIN(tst_DartSimulation)
#include "tst_DartSimulation.moc"
