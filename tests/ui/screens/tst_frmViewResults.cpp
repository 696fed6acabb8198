#include "TemporaryHistory.h"
#include "TwoLegMatch.h"
#include "match/ResultsSheet.h"
#include "screens/frmStatistics.h"
#include "screens/frmViewResults.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QXYSeries>

using namespace tembrel;
using tembrel::test::twoLegMatch;

Q_DECLARE_METATYPE(tembrel::ResultsSheet)
Q_DECLARE_METATYPE(tembrel::PlayerTotals)

namespace tembrel::test {

// One finished leg as the engine leaves it behind.
struct PlayedLeg {
    bool kestroStarted;
    Player winner;
    int darts;
    int youSets, kestroSets, youLegs, kestroLegs;
    std::vector<int> you, kestro;
};

ResultsSheet makeHistory(const std::vector<PlayedLeg> &legs)
{
    ResultsSheet history;
    for (const PlayedLeg &leg : legs) {
        history.LegRecords.push_back(LegRecord{leg.kestroStarted, leg.winner, leg.darts,
                                               leg.youSets, leg.kestroSets, leg.youLegs,
                                               leg.kestroLegs});
        history.YouLegScores.push_back(leg.you);
        history.KestroLegScores.push_back(leg.kestro);
    }
    return history;
}

MatchOptions startAt(int start)
{
    MatchOptions options;
    options.Legs = 1;
    options.Sets = 1;
    options.Level = 4;
    options.Start = static_cast<std::int16_t>(start);
    return options;
}

// Single leg, single set from 501: the person starts and checks out with
// the 12th dart.
ResultsSheet singleLeg()
{
    return makeHistory({{false, Player::You, 12, 1, 0, 0, 0, {100, 140, 121, 140}, {60, 45, 81}}});
}

// Best of 3 legs from 501, won 2 - 1 by the person. The Kestro Player starts
// and wins leg 2, with a bust after its opening 180.
ResultsSheet bestOfThree()
{
    return makeHistory({
        {false, Player::You, 15, 0, 0, 1, 0, {100, 100, 100, 140, 61}, {85, 60, 100, 26}},
        {true, Player::Kestro, 14, 0, 0, 1, 1, {60, 100, 85, 45}, {180, 0, 140, 121, 60}},
        {false, Player::You, 9, 1, 0, 0, 0, {180, 180, 141}, {100, 26}},
    });
}

// From 170 the Kestro Player starts and checks out at once: the person never
// throws.
ResultsSheet kestroAtOnce()
{
    return makeHistory({{true, Player::Kestro, 3, 0, 1, 0, 0, {}, {170}}});
}

// A match from 501 kept in the history as the game keeps it, with the
// person's darts at a double counted: the person throws 180, 180, 101, then
// misses at 40 with three darts at the double and checks out 40 with the
// second dart, the 14th of the leg. The Kestro Player's 100, 60, 45 and 60
// leave it at 236.
//   first 9:     you (180 + 180 + 101) / 9 * 3 = 153.67; it 205 / 9 * 3 = 68.33
//   finishing:   you 1 of 2 turns begun at 40; it never at a one-dart rest
//   checkout %:  you 1 checkout in 3 + 2 darts at a double; it none aimed
std::int64_t keepCheckedOut40(TemporaryHistory &history)
{
    HandMadeMatch match;
    match.started = T0;
    match.result = MatchResult::Won;
    match.start = 501;
    match.youLegs = 1;
    match.countTurns = true;
    match.turns = {
        {.score = 180, .rest = 321, .doubleDarts = 0},
        {.you = false, .score = 100, .rest = 401},
        {.score = 180, .rest = 141, .doubleDarts = 0},
        {.you = false, .score = 60, .rest = 341},
        {.score = 101, .rest = 40, .doubleDarts = 0},
        {.you = false, .score = 45, .rest = 296},
        {.score = 0, .rest = 40, .doubleDarts = 3},
        {.you = false, .score = 60, .rest = 236},
        {.score = 40, .rest = 0, .darts = 2, .legDarts = 14, .doubleDarts = 2},
    };
    return history.keep(match);
}

// The first count of the kept turns of TwoLegMatch.h, as a match quit after
// them leaves them.
std::vector<PlayedTurn> quitAfter(std::size_t count)
{
    std::vector<PlayedTurn> turns = twoLegMatch();
    turns.resize(count);
    return turns;
}

QStringList lines(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

class TestFrmViewResults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English)); }
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English)); }

    void window()
    {
        frmViewResults screen(singleLeg(), startAt(501));
        QCOMPARE(screen.windowTitle(), QString("View Results"));
        // The results, and the chart below them.
        QCOMPARE(screen.size(), QSize(701, 752));
        // It can be resized, and it scales its layout (tst_ScreenScales).
        QVERIFY(screen.minimumSize() != screen.maximumSize());
        QVERIFY(screen.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(screen.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(screen.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!screen.windowIcon().isNull());
    }

    void legLists_data()
    {
        QTest::addColumn<ResultsSheet>("history");
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("winners");
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QStringList>("legs");

        QTest::newRow("single leg won by the person")
            << singleLeg() << 501 << QStringList{"You"} << QStringList{"1 - 0"}
            << QStringList{"0 - 0"};
        QTest::newRow("best of 3 legs won 2 - 1")
            << bestOfThree() << 501 << QStringList{"You", "Kestro", "You"}
            << QStringList{"0 - 0", "0 - 0", "1 - 0"} << QStringList{"1 - 0", "1 - 1", "0 - 0"};
        QTest::newRow("single leg won by the Kestro Player")
            << kestroAtOnce() << 170 << QStringList{"Kestro"} << QStringList{"0 - 1"}
            << QStringList{"0 - 0"};
    }

    // The three leg lists, line k for leg k, and the start score.
    void legLists()
    {
        QFETCH(ResultsSheet, history);
        QFETCH(int, start);
        QFETCH(QStringList, winners);
        QFETCH(QStringList, sets);
        QFETCH(QStringList, legs);

        frmViewResults screen(history, startAt(start));
        QCOMPARE(lines(screen.findChild<QListWidget *>("lstLegs")), winners);
        QCOMPARE(lines(screen.findChild<QListWidget *>("lstSetsCount")), sets);
        QCOMPARE(lines(screen.findChild<QListWidget *>("lstLegsCount")), legs);
        QCOMPARE(screen.findChild<QListWidget *>("lstLegs")->currentRow(), 0);
        QCOMPARE(screen.findChild<QLabel *>("lblRestscore")->text(), QString::number(start));
    }

    void showLeg_data()
    {
        QTest::addColumn<ResultsSheet>("history");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("select"); // "load", "click" or "keys"
        QTest::addColumn<int>("leg");
        QTest::addColumn<int>("markerLeft");
        QTest::addColumn<QString>("darts");
        QTest::addColumn<QString>("youRests");
        QTest::addColumn<QString>("youScores");
        QTest::addColumn<QString>("kestroScores");
        QTest::addColumn<QString>("kestroRests");

        QTest::newRow("single leg: the person started and checked out")
            << singleLeg() << 501 << "load" << 1 << 232 << "12"
            << "501\n401\n261\n140\n0"
            << "\n100\n140\n121\n140"
            << "\n60\n45\n81"
            << "501\n441\n396\n315";
        QTest::newRow("leg 2 by a click: the Kestro Player started, a bust repeats the rest")
            << bestOfThree() << 501 << "click" << 2 << 576 << "14"
            << "501\n441\n341\n256\n211"
            << "\n60\n100\n85\n45"
            << "\n180\n0\n140\n121\n60"
            << "501\n321\n321\n181\n60\n0";
        QTest::newRow("leg 3 by the arrow keys")
            << bestOfThree() << 501 << "keys" << 3 << 232 << "9"
            << "501\n321\n141\n0"
            << "\n180\n180\n141"
            << "\n100\n26"
            << "501\n401\n375";
        QTest::newRow("no turn for the person: only the start score")
            << kestroAtOnce() << 170 << "load" << 1 << 576 << "3"
            << "170"
            << ""
            << "\n170"
            << "170\n0";
    }

    // The selected leg: who started, the winner's darts, both players' rest
    // and score columns, each score beside the rest it left.
    void showLeg()
    {
        QFETCH(ResultsSheet, history);
        QFETCH(int, start);
        QFETCH(QString, select);
        QFETCH(int, leg);

        frmViewResults screen(history, startAt(start));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *lstLegs = screen.findChild<QListWidget *>("lstLegs");
        if (select == "click") {
            const QRect item = lstLegs->visualItemRect(lstLegs->item(leg - 1));
            QTest::mouseClick(lstLegs->viewport(), Qt::LeftButton, {}, item.center());
        } else if (select == "keys") {
            for (int row = 1; row < leg; ++row)
                QTest::keyClick(lstLegs, Qt::Key_Down);
        }
        QCOMPARE(lstLegs->currentRow(), leg - 1);

        QTEST(screen.findChild<QLabel *>("imgThrow")->x(), "markerLeft");
        QCOMPARE(screen.findChild<QLabel *>("imgThrow")->y(), 48);
        QTEST(screen.findChild<QLabel *>("lblDartsCheck")->text(), "darts");
        QTEST(screen.findChild<QLabel *>("lblScoreListYou")->text(), "youRests");
        QTEST(screen.findChild<QLabel *>("lblListYou")->text(), "youScores");
        QTEST(screen.findChild<QLabel *>("lblListKestro")->text(), "kestroScores");
        QTEST(screen.findChild<QLabel *>("lblScoreListV")->text(), "kestroRests");
    }

    // Going back to a leg shows it again from scratch.
    void legsInAnyOrder()
    {
        frmViewResults screen(bestOfThree(), startAt(501));
        auto *lstLegs = screen.findChild<QListWidget *>("lstLegs");
        lstLegs->setCurrentRow(1);
        lstLegs->setCurrentRow(0);
        QCOMPARE(screen.findChild<QLabel *>("imgThrow")->x(), 232);
        QCOMPARE(screen.findChild<QLabel *>("lblDartsCheck")->text(), QString("15"));
        QCOMPARE(screen.findChild<QLabel *>("lblScoreListYou")->text(),
                 QString("501\n401\n301\n201\n61\n0"));
        QCOMPARE(screen.findChild<QLabel *>("lblListKestro")->text(), QString("\n85\n60\n100\n26"));
    }

    void statistics_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<PlayerTotals>("you");
        QTest::addColumn<PlayerTotals>("kestro");
        QTest::addColumn<QStringList>("youTexts"); // 180, 140+, 120+, 100+, average
        QTest::addColumn<QStringList>("kestroTexts");

        QTest::newRow("English") << QLocale(QLocale::English) << PlayerTotals{1, 2, 3, 4, 60.0}
                                 << PlayerTotals{0, 5, 0, 12, 501.0 / 10 * 3}
                                 << QStringList{"1", "2", "3", "4", "60.00"}
                                 << QStringList{"0", "5", "0", "12", "150.30"};
        QTest::newRow("German, decimal comma")
            << QLocale(QLocale::German) << PlayerTotals{0, 0, 0, 0, 60.0}
            << PlayerTotals{2, 0, 1, 0, 160.0 / 9 * 3} << QStringList{"0", "0", "0", "0", "60,00"}
            << QStringList{"2", "0", "1", "0", "53,33"};
        QTest::newRow("no score at all")
            << QLocale(QLocale::English) << PlayerTotals{} << PlayerTotals{}
            << QStringList{"0", "0", "0", "0", "0.00"} << QStringList{"0", "0", "0", "0", "0.00"};
    }

    // Band counts and averages from the match summary, the average with the
    // locale's decimal separator.
    void statistics()
    {
        QFETCH(QLocale, locale);
        QFETCH(PlayerTotals, you);
        QFETCH(PlayerTotals, kestro);
        QLocale::setDefault(locale);

        ResultsSheet history = singleLeg();
        history.MatchSummary = {you, kestro};
        frmViewResults screen(history, startAt(501));
        const QStringList names{"lbl180Score", "lbl140Score", "lbl120Score", "lbl100Score",
                                "lblAVG"};
        for (int player = 0; player < 2; ++player) {
            QStringList shown;
            for (const QString &name : names)
                shown << screen.findChild<QLabel *>(name + QString::number(player))->text();
            if (player == 0)
                QTEST(shown, "youTexts");
            else
                QTEST(shown, "kestroTexts");
        }
    }

    void figures_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("start");
        // First 9, finishing rate, checkout percentage, highest checkout,
        // best leg, fast legs; worked out in TwoLegMatch.h. A dash where
        // there is nothing to count (no darts at a double were counted).
        QTest::addColumn<QStringList>("you");
        QTest::addColumn<QStringList>("kestro");

        QTest::newRow("from 501: fast legs shown")
            << QLocale(QLocale::English) << 501
            << QStringList{"85.00", "100.0 %", "–", "110", "4", "2"}
            << QStringList{"62.50", "–", "–", "–", "–", "0"};
        QTest::newRow("decimal comma; from 170, no fast legs")
            << QLocale(QLocale::German) << 170
            << QStringList{"85,00", "100,0 %", "–", "110", "4", ""}
            << QStringList{"62,50", "–", "–", "–", "–", ""};
    }

    // Each player's finer figures below its average; the finishing rate
    // says in its tooltip what it counts.
    void figures()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, start);
        QLocale::setDefault(locale);

        frmViewResults screen(ResultsSheet::of(twoLegMatch()), startAt(start));
        screen.show();
        const QStringList names{"lblFirst9",   "lblFinishing", "lblCheckoutPercent",
                                "lblCheckout", "lblBestLeg",   "lblFastLegs"};
        for (int player = 0; player < 2; ++player) {
            QStringList shown;
            for (const QString &name : names) {
                const auto *caption = screen.findChild<QLabel *>(name + QString::number(player));
                const auto *value =
                    screen.findChild<QLabel *>(name + "Score" + QString::number(player));
                QVERIFY2(caption && value, qPrintable(name));
                QCOMPARE(caption->isVisible(), value->isVisible());
                shown << (value->isVisible() ? value->text() : QString());
            }
            QTEST(shown, player == 0 ? "you" : "kestro");
        }
        const QString tip = screen.findChild<QLabel *>("lblFinishingScore0")->toolTip();
        QVERIFY2(tip.contains("an even rest from 2 to 40, or 50") && tip.endsWith(": 1 of 1"),
                 qPrintable(tip));
        QVERIFY(screen.findChild<QLabel *>("lblFinishing1")->toolTip().endsWith(": 0 of 0"));
    }

    // Both checkout percentages on the match of TwoLegMatch.h with its darts
    // at a double counted: the person 0, 0 (the bust at 110), 1 (its
    // checkout, T20 BE), 1 (120 from 170 leaves the bull for the third dart)
    // and 1 (the bull): 2 checkouts in 3 darts. The Kestro Player aimed at
    // the bull twice from 70 and never checked out: 0 in 2.
    void checkoutPercentages()
    {
        QLocale::setDefault(QLocale(QLocale::English));
        std::vector<PlayedTurn> turns = twoLegMatch();
        const std::array<int, 5> yours{0, 0, 1, 1, 1};
        std::size_t next = 0;
        for (PlayedTurn &turn : turns)
            if (turn.player == Player::You)
                turn.doubleDarts = yours.at(next++);
        turns[7].throws = {{Dart::treble(10), Dart::single(20), false},
                           {Dart::bullsEye(), Dart::noScore(), false},
                           {Dart::bullsEye(), Dart::noScore(), false}};
        frmViewResults screen(ResultsSheet::of(turns), startAt(170));
        const auto *you = screen.findChild<QLabel *>("lblCheckoutPercentScore0");
        const auto *kestro = screen.findChild<QLabel *>("lblCheckoutPercentScore1");
        QVERIFY(you && kestro);
        QCOMPARE(you->text(), QString("66.7 %"));
        QCOMPARE(kestro->text(), QString("0.0 %"));
        QVERIFY2(you->toolTip().endsWith(": 2 of 3"), qPrintable(you->toolTip()));
        QVERIFY2(kestro->toolTip().endsWith(": 0 of 2"), qPrintable(kestro->toolTip()));
        QCOMPARE(you->accessibleName(), QString("Your checkout percentage: 66.7 %"));
    }

    void figuresAsOnTheStatistics_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("label");     // lbl<label>Score0 and 1
        QTest::addColumn<int>("statisticsRow"); // of the statistics screen's figures
        QTest::addColumn<QString>("you");
        QTest::addColumn<QString>("kestro");
        QTest::addColumn<QString>("youSpoken");
        QTest::addColumn<QString>("kestroSpoken");

        const QLocale english(QLocale::English);
        QTest::newRow("first 9") << english << "First9" << 1 << "153.67"
                                 << "68.33"
                                 << "Your first 9 average: 153.67"
                                 << "The Kestro Player's first 9 average: 68.33";
        QTest::newRow("first 9, decimal comma")
            << QLocale(QLocale::German) << "First9" << 1 << "153,67"
            << "68,33"
            << "Your first 9 average: 153,67"
            << "The Kestro Player's first 9 average: 68,33";
        QTest::newRow("finishing rate") << english << "Finishing" << 2 << "50.0 %"
                                        << "–"
                                        << "Your finishing rate: 50.0 %"
                                        << "The Kestro Player's finishing rate: none";
        QTest::newRow("finishing rate, decimal comma")
            << QLocale(QLocale::German) << "Finishing" << 2 << "50,0 %"
            << "–"
            << "Your finishing rate: 50,0 %"
            << "The Kestro Player's finishing rate: none";
        QTest::newRow("checkout percentage") << english << "CheckoutPercent" << 7 << "20.0 %"
                                             << "–"
                                             << "Your checkout percentage: 20.0 %"
                                             << "The Kestro Player's checkout percentage: none";
        QTest::newRow("highest checkout") << english << "Checkout" << 3 << "40"
                                          << "–"
                                          << "Your highest checkout: 40"
                                          << "The Kestro Player's highest checkout: none";
        QTest::newRow("best leg") << english << "BestLeg" << 4 << "14"
                                  << "–"
                                  << "Your best leg in darts: 14"
                                  << "The Kestro Player's best leg in darts: none";
        QTest::newRow("fast legs") << english << "FastLegs" << 5 << "1"
                                   << "0"
                                   << "Your legs won in 15 darts or fewer: 1"
                                   << "The Kestro Player's legs won in 15 darts or fewer: 0";
    }

    // Each finer figure of a kept match as the results screen writes it and
    // says it to a screen reader, and as the statistics screen writes the
    // same figure over the history that holds only that match.
    void figuresAsOnTheStatistics()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, label);
        QFETCH(int, statisticsRow);
        QLocale::setDefault(locale);

        TemporaryHistory history;
        QVERIFY(history.store());
        const std::int64_t id = keepCheckedOut40(history);
        frmViewResults results(ResultsSheet::of(history.store()->turnsOf(id)), startAt(501));
        frmStatistics statistics(*history.store());
        const auto *table = statistics.findChild<QTableWidget *>("tblFigures");
        QVERIFY(table);
        for (int player = 0; player < 2; ++player) {
            const auto *value =
                results.findChild<QLabel *>("lbl" + label + "Score" + QString::number(player));
            QVERIFY(value);
            QTEST(value->text(), player == 0 ? "you" : "kestro");
            QTEST(value->accessibleName(), player == 0 ? "youSpoken" : "kestroSpoken");
            const QTableWidgetItem *cell = table->item(statisticsRow, 1 + player);
            QVERIFY(cell);
            QCOMPARE(cell->text(), value->text());
        }
    }

    void quitMatchShowsItsOpenLeg_data()
    {
        QTest::addColumn<int>("turns"); // of TwoLegMatch.h, from 170
        QTest::addColumn<QStringList>("winners");
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<QStringList>("legs");
        QTest::addColumn<int>("leg"); // the leg shown
        QTest::addColumn<int>("markerLeft");
        QTest::addColumn<QString>("darts");
        QTest::addColumn<QString>("youRests");
        QTest::addColumn<QString>("youScores");
        QTest::addColumn<QString>("kestroScores");
        QTest::addColumn<QString>("kestroRests");

        QTest::newRow("quit in leg 1, no leg finished")
            << 4 << QStringList{"–"} << QStringList{"0 - 0"} << QStringList{"0 - 0"} << 1 << 232
            << "–"
            << "170\n110\n110"
            << "\n60\n0"
            << "\n45\n85"
            << "170\n125\n40";
        QTest::newRow("quit after the person's first turn: the Kestro Player's column empty")
            << 1 << QStringList{"–"} << QStringList{"0 - 0"} << QStringList{"0 - 0"} << 1 << 232
            << "–"
            << "170\n110"
            << "\n60"
            << ""
            << "170";
        QTest::newRow("quit in leg 2, which the Kestro Player began")
            << 6 << QStringList{"You", "–"} << QStringList{"1 - 0", "1 - 0"}
            << QStringList{"0 - 0", "0 - 0"} << 2 << 576 << "–"
            << "170"
            << ""
            << "\n100"
            << "170\n70";
        QTest::newRow("quit right after leg 1 was won: no open leg")
            << 5 << QStringList{"You"} << QStringList{"1 - 0"} << QStringList{"0 - 0"} << 1 << 232
            << "8"
            << "170\n110\n110\n0"
            << "\n60\n0\n110"
            << "\n45\n85"
            << "170\n125\n40";
    }

    // A match quit before its last leg was finished: that leg's turns stand
    // in the columns as a finished leg's do, with no winner and no darts to
    // check in, worked out from the kept turns alone.
    void quitMatchShowsItsOpenLeg()
    {
        QFETCH(int, turns);
        QFETCH(int, leg);

        frmViewResults screen(ResultsSheet::of(quitAfter(std::size_t(turns))), startAt(170));
        auto *lstLegs = screen.findChild<QListWidget *>("lstLegs");
        QTEST(lines(lstLegs), "winners");
        QTEST(lines(screen.findChild<QListWidget *>("lstSetsCount")), "sets");
        QTEST(lines(screen.findChild<QListWidget *>("lstLegsCount")), "legs");
        lstLegs->setCurrentRow(leg - 1);
        QTEST(screen.findChild<QLabel *>("imgThrow")->x(), "markerLeft");
        QTEST(screen.findChild<QLabel *>("lblDartsCheck")->text(), "darts");
        QTEST(screen.findChild<QLabel *>("lblScoreListYou")->text(), "youRests");
        QTEST(screen.findChild<QLabel *>("lblListYou")->text(), "youScores");
        QTEST(screen.findChild<QLabel *>("lblListKestro")->text(), "kestroScores");
        QTEST(screen.findChild<QLabel *>("lblScoreListV")->text(), "kestroRests");
    }

    void keys_data()
    {
        QTest::addColumn<QString>("control"); // empty for the window
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("oks");

        QTest::newRow("Enter on the leg list") << "lstLegs" << int(Qt::Key_Return) << 1;
        QTest::newRow("keypad Enter on the leg list") << "lstLegs" << int(Qt::Key_Enter) << 1;
        QTest::newRow("Enter on the window") << "" << int(Qt::Key_Return) << 1;
        QTest::newRow("Enter on the chart") << "chtMatch" << int(Qt::Key_Return) << 1;
        QTest::newRow("Esc on the leg list") << "lstLegs" << int(Qt::Key_Escape) << 0;
        QTest::newRow("Esc on the window") << "" << int(Qt::Key_Escape) << 0;
        QTest::newRow("Esc on the chart") << "chtMatch" << int(Qt::Key_Escape) << 0;
    }

    // Enter is OK whichever control has the focus; Esc does nothing.
    void keys()
    {
        QFETCH(QString, control);
        QFETCH(int, key);

        frmViewResults screen(bestOfThree(), startAt(501));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QSignalSpy oks(&screen, &frmViewResults::okClicked);
        auto *lstLegs = screen.findChild<QListWidget *>("lstLegs");
        QWidget *target = control.isEmpty() ? &screen : screen.findChild<QWidget *>(control);
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key));
        QTEST(int(oks.count()), "oks");
        QVERIFY(screen.isVisible());
        QCOMPARE(lstLegs->currentRow(), 0);
    }

    // Tab goes from the leg list to the chart and back.
    void tabReachesTheChart()
    {
        frmViewResults screen(bestOfThree(), startAt(501));
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        auto *lstLegs = screen.findChild<QListWidget *>("lstLegs");
        QVERIFY(lstLegs->hasFocus());
        QTest::keyClick(lstLegs, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), screen.findChild<QChartView *>("chtMatch"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), lstLegs);
    }

    // The chart of a scripted two-leg match (worked out in TwoLegMatch.h):
    // each player's running average at the places of its turns, and the legs
    // along the bottom, each with the darts its winner took.
    void chartOfTwoLegs()
    {
        frmViewResults screen(ResultsSheet::of(twoLegMatch()), startAt(170));
        auto *view = screen.findChild<QChartView *>("chtMatch");
        QVERIFY(view);
        const auto line = [view](const QString &name) {
            for (QAbstractSeries *series : view->chart()->series())
                if (series->name() == name)
                    return qobject_cast<QXYSeries *>(series)->points();
            return QList<QPointF>();
        };
        QCOMPARE(line("You"),
                 (QList<QPointF>{{1, 60}, {3, 30}, {5, 63.75}, {7, 870.0 / 11}, {9, 85}}));
        QCOMPARE(line("Kestro"), (QList<QPointF>{{2, 45}, {4, 65}, {6, 230.0 / 3}, {8, 62.5}}));

        auto *legs = qobject_cast<QCategoryAxis *>(view->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(legs);
        QCOMPARE(legs->min(), 0.5);
        QCOMPARE(legs->max(), 9.5);
        const QStringList labels = legs->categoriesLabels();
        QCOMPARE(labels.size(), 2);
        // Each leg ends half a turn after its last: turn 5, then turn 9.
        QCOMPARE(legs->endValue(labels[0]), 5.5);
        QCOMPARE(legs->endValue(labels[1]), 9.5);
        QStringList darts;
        for (const QString &label : labels) {
            QTextDocument text;
            text.setHtml(label);
            darts << text.toPlainText().remove(QChar(0x200B));
        }
        QCOMPARE(darts, (QStringList{"8", "4"}));
        QVERIFY(view->accessibleDescription().contains("You: average 85.00 after 5 turns"));
    }

    // The close box acts as OK; the owner's close after an OK is no second OK.
    void closeBox()
    {
        frmViewResults screen(singleLeg(), startAt(501));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QSignalSpy oks(&screen, &frmViewResults::okClicked);
        QVERIFY(screen.close());
        QCOMPARE(oks.count(), 1);

        frmViewResults second(singleLeg(), startAt(501));
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QSignalSpy secondOks(&second, &frmViewResults::okClicked);
        connect(&second, &frmViewResults::okClicked, &second, &QWidget::close);
        QTest::keyClick(&second, Qt::Key_Return);
        QVERIFY(!second.isVisible());
        QCOMPARE(secondOks.count(), 1);
    }

    // The OK pair lights over the plain picture, stays lit over the lit one,
    // goes back to plain over the background; a click on the lit picture is OK.
    void okPair()
    {
        frmViewResults screen(singleLeg(), startAt(501));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QSignalSpy oks(&screen, &frmViewResults::okClicked);
        auto *plain = screen.findChild<QLabel *>("imgOK");
        auto *lit = screen.findChild<QLabel *>("imgOkAan");
        QVERIFY(plain->isVisible());
        QVERIFY(!lit->isVisible());

        const QPoint onButton = plain->geometry().center();
        QTest::mouseMove(&screen, onButton);
        QVERIFY(lit->isVisible());
        QVERIFY(!plain->isVisible());
        QTest::mouseMove(&screen, onButton + QPoint(5, 2));
        QVERIFY(lit->isVisible());

        QTest::mouseMove(&screen, QPoint(100, 490));
        QVERIFY(plain->isVisible());
        QVERIFY(!lit->isVisible());
        QCOMPARE(oks.count(), 0);

        QTest::mouseMove(&screen, onButton);
        QTest::mouseClick(lit, Qt::LeftButton, {}, lit->rect().center());
        QCOMPARE(oks.count(), 1);
    }

    // The narrow columns were laid out for a small font: a wider desktop font
    // must not cut digits off or elide a standing.
    void narrowColumnsShowWholeNumbers()
    {
        ResultsSheet history = makeHistory({{false, Player::You, 30, 0, 0, 4, 4, {180, 180}, {0}}});
        frmViewResults screen(history, startAt(1001));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        for (const char *name :
             {"lblScoreListYou", "lblListYou", "lblListKestro", "lblScoreListV"}) {
            auto *column = screen.findChild<QLabel *>(name);
            QVERIFY2(QFontMetricsF(column->font()).horizontalAdvance("1001") <= column->width(),
                     name);
        }
        for (const char *name : {"lstLegs", "lstSetsCount", "lstLegsCount"}) {
            auto *list = screen.findChild<QListWidget *>(name);
            QVERIFY2(list->sizeHintForColumn(0) <= list->viewport()->width(), name);
        }
    }

    // Line k of the sets and legs lists stays beside line k of the leg list
    // when a long match makes the lists scroll.
    void listsScrollTogether()
    {
        std::vector<PlayedLeg> legs;
        for (int leg = 0; leg < 60; ++leg)
            legs.push_back({leg % 2 == 1,
                            leg % 2 == 0 ? Player::You : Player::Kestro,
                            15,
                            0,
                            0,
                            leg % 5,
                            0,
                            {},
                            {}});
        frmViewResults screen(makeHistory(legs), startAt(501));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *lstLegs = screen.findChild<QListWidget *>("lstLegs");
        QTest::keyClick(lstLegs, Qt::Key_End);
        QCOMPARE(lstLegs->currentRow(), 59);

        const int top = lstLegs->indexAt(QPoint(2, 2)).row();
        QVERIFY(top > 0);
        for (const char *name : {"lstSetsCount", "lstLegsCount"}) {
            auto *list = screen.findChild<QListWidget *>(name);
            QCOMPARE(list->indexAt(QPoint(2, 2)).row(), top);
        }
        QTest::keyClick(lstLegs, Qt::Key_Home);
        QCOMPARE(screen.findChild<QListWidget *>("lstLegsCount")->indexAt(QPoint(2, 2)).row(), 0);
    }
};

} // namespace tembrel::test

QTEST_MAIN(tembrel::test::TestFrmViewResults)
#include "tst_frmViewResults.moc"
