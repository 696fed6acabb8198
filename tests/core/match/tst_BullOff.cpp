/*
 * Checks the bull-off arithmetic with fixed numbers, all in twips. youBullDistance measures a
 * click from a reference point set off from the picture centre it is given, KestroBullDistance
 * turns one random draw and the level into a distance, and BullOff::decide compares the two,
 * favouring the person on a tie. distanceBar turns a distance into a row of '>' marks, and
 * message() lays out both distances, their bars and the verdict in an Ok information box.
 * ScriptedRandom supplies fixed draws, so every expected value is exact.
 */
#include "ScriptedRandom.h"
#include "match/BullOff.h"

#include <QTest>

#include <cmath>

using namespace tembrel;

// The bull-off's arithmetic: where the click is measured from, the Kestro
// Player's random distance, the verdict with its tie rule, and the message.
class tst_BullOff : public QObject {
    Q_OBJECT

private slots:
    void pictureCentreOfTheDartboard();
    void youDistance_data();
    void youDistance();
    void kestroDistance_data();
    void kestroDistance();
    void decide_data();
    void decide();
    void bar_data();
    void bar();
    void message();
    void messageForATie();
};

void tst_BullOff::pictureCentreOfTheDartboard()
{
    // 354 px = 5310 twips; an odd half rounds to the even neighbour.
    QCOMPARE(pictureCentre(354 * TwipsPerPixel), 2655);
    // 5 / 2 = 2.5 goes down to 2 and 7 / 2 = 3.5 goes up to 4.
    QCOMPARE(pictureCentre(5), 2);
    QCOMPARE(pictureCentre(7), 4);
}

void tst_BullOff::youDistance_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("distance");
    // sqrt(155^2 + 188^2) = 243.66
    QTest::newRow("picture centre") << 2655.0 << 2655.0 << 243;
    // The rows put the reference point 155 twips past the given centre in x and 188 in y: (2655 +
    // 155, 2655 + 188) is (2810, 2843), at distance 0.
    QTest::newRow("reference point") << 2810.0 << 2843.0 << 0;
    // 0.9 twips off gives 0, and the picture centre's 243.66 gives 243, so the distance is
    // truncated, not rounded.
    QTest::newRow("just off the reference point") << 2810.9 << 2843.0 << 0;
    QTest::newRow("one pixel right of it") << 2825.0 << 2843.0 << 15;
    QTest::newRow("3-4-5 away") << 2810.0 - 300 << 2843.0 + 400 << 500;
    // sqrt(2810^2 + 2843^2) = 3997.3 and sqrt(2500^2 + 2467^2) = 3512.3, so both corners truncate
    // as well.
    QTest::newRow("top-left corner") << 0.0 << 0.0 << 3997;
    QTest::newRow("bottom-right corner") << 5310.0 << 5310.0 << 3512;
}

void tst_BullOff::youDistance()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, distance);
    QCOMPARE(youBullDistance(2655, 2655, x, y), distance);
}

void tst_BullOff::kestroDistance_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("distance");
    const float justBelowOne = std::nextafter(1.0f, 0.0f);
    // Every row fits 160 × (11 − level) / (0.5 + r) / 2, truncated. Level 1 with the largest float
    // below 1 gives 1600 / 1.5 / 2 = 533.3, so 533.
    QTest::newRow("level 10, r 0") << 10 << 0.0f << 160;
    QTest::newRow("level 10, r below 1") << 10 << justBelowOne << 53;
    QTest::newRow("level 1, r 0") << 1 << 0.0f << 1600;
    QTest::newRow("level 1, r below 1") << 1 << justBelowOne << 533;
    // 1120 / 1.0 / 2
    QTest::newRow("level 4, r 0.5") << 4 << 0.5f << 560;
    // 480 / 0.75 / 2 = 320
    QTest::newRow("level 8, r 0.25") << 8 << 0.25f << 320;
    // 320 / 1.2 / 2 = 133.3
    QTest::newRow("level 9, r 0.7") << 9 << 0.7f << 133;
}

void tst_BullOff::kestroDistance()
{
    QFETCH(int, level);
    QFETCH(float, r);
    QFETCH(int, distance);
    test::ScriptedRandom random{r};
    QCOMPARE(KestroBullDistance(level, random), distance);
    // Exactly one number is drawn per distance.
    QCOMPARE(random.drawn(), 1);
}

void tst_BullOff::decide_data()
{
    QTest::addColumn<int>("you");
    QTest::addColumn<int>("kestro");
    QTest::addColumn<int>("shownYou");
    QTest::addColumn<bool>("kestroStart");
    QTest::addColumn<QString>("verdict");
    // On equal distances the person's shown distance drops by one, from 150 to 149, so it reads as
    // nearer. In every row the Kestro distance passes through unchanged.
    QTest::newRow("tie goes to the person") << 150 << 150 << 149 << false << "YOU START";
    QTest::newRow("person nearer") << 149 << 150 << 149 << false << "YOU START";
    QTest::newRow("person on the bull") << 0 << 53 << 0 << false << "YOU START";
    QTest::newRow("Kestro nearer by one") << 151 << 150 << 151 << true << "  KESTRO PLAYER STARTS";
    QTest::newRow("Kestro far nearer") << 3996 << 53 << 3996 << true << "  KESTRO PLAYER STARTS";
}

void tst_BullOff::decide()
{
    QFETCH(int, you);
    QFETCH(int, kestro);
    QFETCH(int, shownYou);
    QFETCH(bool, kestroStart);
    QFETCH(QString, verdict);
    const BullOff result = BullOff::decide(you, kestro);
    QCOMPARE(result.youDistance, shownYou);
    QCOMPARE(result.kestroDistance, kestro);
    QCOMPARE(result.kestroStart, kestroStart);
    QCOMPARE(QString::fromStdString(result.verdict()), verdict);
}

void tst_BullOff::bar_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<QString>("bar");
    QTest::newRow("0") << 0 << "";
    QTest::newRow("24") << 24 << "";
    // The bar length is distance / 50, rounded half to even: 25 is 0.5 and gives 0, 75 is 1.5 and
    // gives 2, 125 is 2.5 and gives 2, 149 is 2.98 and gives 3.
    QTest::newRow("25 ties to 0") << 25 << "";
    QTest::newRow("26") << 26 << ">";
    QTest::newRow("75 ties to 2") << 75 << ">>";
    QTest::newRow("125 ties to 2") << 125 << ">>";
    QTest::newRow("149") << 149 << ">>>";
    QTest::newRow("243") << 243 << ">>>>>";
    QTest::newRow("1600") << 1600 << QString(32, '>');
}

void tst_BullOff::bar()
{
    QFETCH(int, distance);
    QFETCH(QString, bar);
    QCOMPARE(QString::fromStdString(distanceBar(distance)), bar);
}

void tst_BullOff::message()
{
    // 243 / 50 = 4.86 rounds to 5 marks and 560 / 50 = 11.2 rounds to 11. Lines end in CR LF, with
    // an empty line after each bar.
    const MessageBox box = BullOff::decide(243, 560).message();
    QCOMPARE(box.title, std::string("Bulls score"));
    QCOMPARE(box.buttons, Buttons::Ok);
    QCOMPARE(box.icon, Icon::Information);
    QCOMPARE(QString::fromStdString(box.text), QString("Your distance : 243\r\n"
                                                       ">>>>>\r\n"
                                                       "\r\n"
                                                       "Kestro Player distance : 560\r\n"
                                                       ">>>>>>>>>>>\r\n"
                                                       "\r\n"
                                                       "YOU START"));
}

void tst_BullOff::messageForATie()
{
    const QStringList lines =
        QString::fromStdString(BullOff::decide(150, 150).message().text).split("\r\n");
    // The tie shows 149 in the text too, and both bars have three marks.
    QCOMPARE(lines, QStringList({"Your distance : 149", ">>>", "", "Kestro Player distance : 150",
                                 ">>>", "", "YOU START"}));
}

QTEST_GUILESS_MAIN(tst_BullOff)
#include "tst_BullOff.moc"
