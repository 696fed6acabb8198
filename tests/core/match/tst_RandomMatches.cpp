#include "MatchChecker.h"
#include "RandomDialogs.h"
#include "RandomMatchDriver.h"
#include "match/Match.h"
#include "match/ProgramTables.h"
#include "match/ResultsSheet.h"
#include "opponent/SeededRandom.h"

#include <QElapsedTimer>
#include <QTest>

#include <chrono>
#include <functional>
#include <iostream>
#include <random>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// The run is set by the environment so that a failure can be replayed and a
// long run made with the same binary:
//   TEMBREL_DRIVER_SEED     the seed (default 1); "time" takes one from the clock
//   TEMBREL_DRIVER_MATCHES  how many matches (default 2000)
//   TEMBREL_DRIVER_MATCH    play only this match number (a failure names it)
constexpr long long DefaultMatches = 2000;

std::uint64_t driverSeed()
{
    const QString text = qEnvironmentVariable("TEMBREL_DRIVER_SEED");
    if (text == "time")
        return static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
    bool ok = false;
    const qulonglong seed = text.toULongLong(&ok);
    return ok ? seed : 1;
}

long long environmentNumber(const char *name, long long fallback)
{
    bool ok = false;
    const long long value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

// Whole matches through the engine at every level and format, with a person
// who enters anything a person can and a Kestro Player throwing seeded
// random darts; the rules are checked after every step.
class tst_RandomMatches : public QObject {
    Q_OBJECT

private slots:
    void randomMatches();
    void sameSeedPlaysTheSameMatch();
    void undoneAndReplayedEqualsNeverUndone();
    void checkerSeesBrokenRules_data();
    void checkerSeesBrokenRules();
};

void tst_RandomMatches::randomMatches()
{
    const std::uint64_t seed = driverSeed();
    const long long only = environmentNumber("TEMBREL_DRIVER_MATCH", -1);
    const long long count =
        only >= 0 ? 1 : environmentNumber("TEMBREL_DRIVER_MATCHES", DefaultMatches);
    RandomMatchDriver driver(seed);
    // Now and then the turns kept so far are played again into a new match,
    // as when a match left unfinished is taken up again.
    driver.setReplayChance(0.02);
    QElapsedTimer clock;
    clock.start();
    const bool ok = driver.run(only >= 0 ? only : 0, count);
    const qint64 ms = clock.elapsed();
    const DriverFigures &f = driver.figures();
    qInfo().noquote() << "seed" << seed << "-" << QString::fromStdString(f.text()) << "-" << ms
                      << "ms";
    if (!ok) // in full: Qt Test shortens long messages
        std::cerr << driver.failure() << std::endl;
    QVERIFY2(ok, driver.failure().substr(0, driver.failure().find('\n')).c_str());
    QCOMPARE(f.matches, count);

    // The default run covers every kind of entry and every way a match ends,
    // so the figures above say what was tried.
    if (only < 0 && count >= DefaultMatches) {
        QVERIFY(f.won > 0 && f.quit > 0);
        QVERIFY(f.validScores > 0 && f.busts > 0 && f.above180 > 0);
        QVERIFY(f.emptyYes > 0 && f.emptyNo > 0);
        QVERIFY(f.impossibleYes > 0 && f.impossibleNo > 0);
        for (long long checkouts : f.checkouts)
            QVERIFY(checkouts > 0);
        QVERIFY(f.quitNo > 0 && f.quitYes > 0 && f.enterWhileKestroThrows > 0);
        QVERIFY(f.undos > 0 && f.legsUndone > 0 && f.winsUndone > 0 && f.undosWithNothing > 0);
        QVERIFY(f.replays > 0);
    }
}

void tst_RandomMatches::sameSeedPlaysTheSameMatch()
{
    // A match replays alone exactly as it went in its run.
    RandomMatchDriver run(7);
    RandomMatchDriver alone(7);
    RandomMatchDriver otherSeed(8);
    QVERIFY(run.run(0, 4));
    DriverFigures fourth;
    {
        RandomMatchDriver first3(7);
        QVERIFY(first3.run(0, 3));
        QVERIFY(alone.playMatch(3));
        fourth.add(first3.figures());
        fourth.add(alone.figures());
    }
    QCOMPARE(QString::fromStdString(fourth.text()), QString::fromStdString(run.figures().text()));
    QVERIFY(otherSeed.run(0, 4));
    QVERIFY(otherSeed.figures().text() != run.figures().text());
}

namespace {

// Answers each box the same way every time it comes, so that an entry typed
// again meets the same answers: Yes and OK to everything but the quit
// question, and a which-dart answer (0, "Sorry, no check", to 3) that
// follows from the rest.
class SteadyDialogs final : public Dialogs {
public:
    Answer show(const MessageBox &box) override
    {
        if (box.buttons == Buttons::Ok)
            return Answer::Ok;
        return box.title == "Quit" ? Answer::No : Answer::Yes;
    }
    int askNumberOfDarts(int restScore) override { return restScore % 4; }
};

// The person's entries of a match: plain scores, checkouts, busts, empty
// entries and impossible scores, drawn from their own stream.
std::string nextEntry(std::mt19937_64 &person, int rest)
{
    const auto below = [&](int n) { return static_cast<int>(person() % static_cast<unsigned>(n)); };
    const int kind = below(20);
    if (kind == 0)
        return {};
    if (kind == 1)
        return std::string(ImpossibleScores[static_cast<std::size_t>(below(9))]);
    if (kind == 2 && rest <= 181)
        return std::to_string(rest - 1); // a bust
    if (kind < 10 && rest <= 170)
        return std::to_string(rest);
    return std::to_string(below(std::min(141, rest - 1)));
}

struct PlayedMatch {
    MatchSnapshot end;
    ResultsSheet results;
    std::vector<std::string> entries; // every submission, in order
};

// Plays a match to its end with the Kestro Player throwing whenever it is on
// throw. The entries come from person, or from entries when given. Once
// submission number undoAfter (counted from 1; 0 for none) has been played
// out, up to the person's next throw or the match's end, the last depth
// counted turns are taken back, and their entries, with any refused in
// between, are typed again.
PlayedMatch play(const MatchOptions &options, std::uint64_t seed,
                 const std::vector<std::string> *entries = nullptr, std::size_t undoAfter = 0,
                 int depth = 0)
{
    PlayedMatch played;
    SteadyDialogs dialogs;
    SeededRandom random(seed);
    std::mt19937_64 person(seed + 1);
    Match match(options, seed % 2 == 1, dialogs, random);
    std::vector<std::size_t> counted; // the submissions that counted as turns
    std::size_t next = 0;
    for (;;) {
        const bool playing = match.phase() == Match::Phase::Playing;
        if (undoAfter > 0 && next == undoAfter && (!playing || !match.dartTimerEnabled())) {
            for (int i = 0; i < depth && match.UndoTurn(); ++i) {
                next = counted.back();
                counted.pop_back();
            }
            undoAfter = 0;
            continue;
        }
        if (!playing)
            break;
        if (match.dartTimerEnabled()) {
            match.DartTick();
            continue;
        }
        std::string entry;
        if (entries) {
            if (next >= entries->size())
                break; // the replay took another way
            entry = (*entries)[next];
        } else {
            entry = nextEntry(person, match.restScore(Player::You));
            played.entries.push_back(entry);
        }
        const std::int64_t darts = match.DartsThrown(Player::You);
        match.SubmitTurn(entry);
        if (match.DartsThrown(Player::You) != darts)
            counted.push_back(next);
        ++next;
    }
    played.end = MatchSnapshot::of(match);
    played.results = match.results();
    return played;
}

} // namespace

void tst_RandomMatches::undoneAndReplayedEqualsNeverUndone()
{
    // Matches of every format are played once straight through, and once
    // with turns taken back at a random point (the match's end among them)
    // and typed again: the two must end alike, turn for turn.
    std::mt19937_64 choices(5);
    int undoneAtTheEnd = 0;
    for (long long index = 0; index < 200; ++index) {
        const MatchOptions options = RandomMatchDriver::optionsFor(index * 7);
        const std::uint64_t seed = static_cast<std::uint64_t>(index) + 100;
        const PlayedMatch straight = play(options, seed);
        const std::size_t undoAfter =
            index % 5 == 0 ? straight.entries.size()
                           : 1 + choices() % static_cast<std::uint64_t>(straight.entries.size());
        undoneAtTheEnd += undoAfter == straight.entries.size();
        const int depth = 1 + static_cast<int>(choices() % 12);
        const PlayedMatch replayed = play(options, seed, &straight.entries, undoAfter, depth);

        const QByteArray where = QString("match %1, %2 turns back after entry %3 of %4")
                                     .arg(index)
                                     .arg(depth)
                                     .arg(undoAfter)
                                     .arg(straight.entries.size())
                                     .toUtf8();
        const std::string ends = replayed.end.text() + "\nnever undone:\n" + straight.end.text();
        QVERIFY2(replayed.end == straight.end, (where + "\n" + ends.c_str()).constData());
        QVERIFY2(replayed.results == straight.results, where.constData());
    }
    QVERIFY(undoneAtTheEnd > 0);
}

// The checker is told lies and must notice each time. (The results can no
// longer be tampered with beside the match: they are worked out from its
// kept turns.)
void tst_RandomMatches::checkerSeesBrokenRules_data()
{
    using Fault = std::function<bool(Match &, MatchChecker &, RandomDialogs &)>;
    QTest::addColumn<Fault>("fault");

    // The person on throw at 501 from the start, level 4, best of 3 legs.
    QTest::newRow("a turn told as another score")
        << Fault([](Match &m, MatchChecker &c, RandomDialogs &d) {
               m.SubmitTurn("60");
               return c.afterSubmit("61", d.takeLog());
           });
    QTest::newRow("a turn told as a tick")
        << Fault([](Match &m, MatchChecker &c, RandomDialogs &d) {
               m.SubmitTurn("60");
               return c.afterTick(d.takeLog());
           });
    QTest::newRow("a box nobody asked for")
        << Fault([](Match &m, MatchChecker &c, RandomDialogs &d) {
               m.SubmitTurn("60");
               d.show({"No valid score", "Error", Buttons::Ok, Icon::Critical});
               return c.afterSubmit("60", d.takeLog());
           });
    QTest::newRow("an undo told that did nothing")
        << Fault([](Match &m, MatchChecker &c, RandomDialogs &d) {
               m.SubmitTurn("60");
               if (!c.afterSubmit("60", d.takeLog()))
                   return true;
               return c.afterUndo(d.takeLog());
           });
}

void tst_RandomMatches::checkerSeesBrokenRules()
{
    using Fault = std::function<bool(Match &, MatchChecker &, RandomDialogs &)>;
    QFETCH(Fault, fault);

    // Seed 3 at level 4: the Kestro Player does not win the first leg before
    // the person has played four turns (checked below by the row itself).
    RandomDialogs dialogs(3);
    SeededRandom random(3);
    Match match({2, 1, 4, 501}, false, dialogs, random);
    MatchChecker checker(match, false);
    QVERIFY(checker.ok());

    QVERIFY(!fault(match, checker, dialogs));
    QVERIFY(!checker.ok());
    qInfo().noquote() << QString::fromStdString(checker.violation()).section('\n', 0, 0);
}

QTEST_GUILESS_MAIN(tst_RandomMatches)
#include "tst_RandomMatches.moc"
