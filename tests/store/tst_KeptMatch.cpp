// The match's one memory, proved on random matches: a match played with
// turns taken back and with the program killed and started again at random
// moments, its history in a real file, ends exactly as the same match played
// straight through with the entries it kept: the same turns, the same darts
// of the Kestro Player, the same draws.

#include "HistoryStore.h"
#include "RandomMatchDriver.h"
#include "TemporaryHistory.h"
#include "match/Match.h"
#include "match/ResultsSheet.h"
#include "opponent/SeededRandom.h"

#include <QTest>

#include <memory>
#include <random>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// A person who answers every question with its first button (Yes, OK) and
// the which-dart question with darts.
class Answers final : public Dialogs {
public:
    Answer show(const MessageBox &box) override
    {
        return box.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    int askNumberOfDarts(int) override { return darts; }
    int darts = 3;
};

// What a person at the board might enter at rest: mostly plain scores,
// now and then a checkout, a bust or an impossible score.
std::string entryAt(std::mt19937_64 &person, int rest)
{
    const auto below = [&](int n) { return static_cast<int>(person() % static_cast<unsigned>(n)); };
    const int kind = below(20);
    if (kind == 0)
        return "163"; // impossible with three darts, kept all the same
    if (kind == 1 && rest <= 181)
        return std::to_string(rest - 1); // a bust
    if (kind < 12 && rest <= 170)
        return std::to_string(rest);
    return std::to_string(below(std::min(141, rest - 1)));
}

// The match in one run of the program: the history opened, the match kept in
// it, and the Kestro Player drawing from the match's seed.
struct Run {
    std::unique_ptr<HistoryStore> store;
    std::unique_ptr<SeededRandom> random;
    std::unique_ptr<Match> match;
};

} // namespace

class tst_KeptMatch : public QObject {
    Q_OBJECT

private slots:
    void interruptedEqualsStraight();
    void kestroStartedMatchTakenUpByAFreshRun();
    void undoThenQuitKeepsTheMatchsTotals();
    void pastMatchShowsAsItWasPlayed();
};

void tst_KeptMatch::interruptedEqualsStraight()
{
    TemporaryHistory history;
    std::mt19937_64 chance(23);
    const auto happens = [&](double p) {
        return std::uniform_real_distribution<double>(0, 1)(chance) < p;
    };

    constexpr int Matches = 300;
    int kills = 0, killsInKestroTurn = 0, undos = 0, undosAfterResume = 0;
    long long turnsCompared = 0;
    Answers answers;
    for (int index = 0; index < Matches; ++index) {
        const MatchOptions options = RandomMatchDriver::optionsFor(index);
        const bool kestroStart = index % 2 == 1;
        const std::uint64_t seed = 1000 + static_cast<std::uint64_t>(index);
        std::mt19937_64 person(seed);

        Run run;
        run.store = history.open();
        QVERIFY(run.store);
        run.store->beginMatch(options, kestroStart, seed);
        run.random = std::make_unique<SeededRandom>(seed);
        run.match = std::make_unique<Match>(options, kestroStart, answers, *run.random);
        run.match->setRecorder(run.store.get());
        const std::int64_t id = run.store->currentMatch();
        bool resumedOnce = false;

        for (int step = 0; run.match->phase() == Match::Phase::Playing; ++step) {
            QVERIFY2(step < 100'000, "a match that never ends");
            Match &m = *run.match;
            if (happens(0.01)) {
                // Killed: nothing of this run survives but the file. The
                // next run finds the match unfinished and takes it up.
                ++kills;
                killsInKestroTurn += m.dartTimerEnabled() && m.KestroDart() > 1;
                run = {};
                run.store = history.open();
                QVERIFY(run.store);
                const std::optional<KeptMatch> abandoned = run.store->abandonedMatch();
                QVERIFY(abandoned && abandoned->id == id);
                QCOMPARE(abandoned->seed, seed);
                const std::vector<PlayedTurn> turns = run.store->resumeMatch(id);
                run.random = std::make_unique<SeededRandom>(abandoned->seed);
                run.match = std::make_unique<Match>(options, kestroStart, answers, *run.random);
                QVERIFY(run.match->Resume(turns));
                run.match->setRecorder(run.store.get());
                resumedOnce = true;
            } else if (m.canUndo() && happens(0.04)) {
                QVERIFY(m.UndoTurn());
                ++undos;
                undosAfterResume += resumedOnce;
            } else if (m.dartTimerEnabled()) {
                m.DartTick();
            } else {
                answers.darts = 1 + static_cast<int>(person() % 3);
                m.SubmitTurn(entryAt(person, m.restScore(Player::You)));
            }
        }
        const Match &kept = *run.match;
        const QByteArray where = QByteArray("match ") + QByteArray::number(index);

        // The file mirrors the match, turn for turn, and holds its totals.
        QVERIFY2(run.store->turnsOf(id) == kept.turns(), where.constData());
        QVERIFY2(run.store->match(id)->tally == kept.tally(), where.constData());

        // The same match straight through: the kept entries, in order.
        SeededRandom random(seed);
        Match straight(options, kestroStart, answers, random);
        for (const PlayedTurn &turn : kept.turns()) {
            if (turn.player == Player::You) {
                QVERIFY2(!straight.dartTimerEnabled(), where.constData());
                answers.darts = turn.darts;
                straight.SubmitTurn(std::to_string(turn.score));
            }
            while (straight.dartTimerEnabled() &&
                   straight.turns().size() < static_cast<std::size_t>(turn.number))
                straight.DartTick();
        }
        QVERIFY2(straight.turns() == kept.turns(), where.constData());
        QCOMPARE(straight.phase(), kept.phase());
        QVERIFY(straight.results() == kept.results());
        turnsCompared += static_cast<long long>(kept.turns().size());
    }
    qInfo("%d matches, %lld turns compared; %d kills (%d in the middle of the Kestro Player's "
          "turn), %d undos (%d after a resume)",
          Matches, turnsCompared, kills, killsInKestroTurn, undos, undosAfterResume);
    // The random moments did reach every kind of interruption.
    QVERIFY(killsInKestroTurn > 0);
    QVERIFY(undosAfterResume > 0);
}

void tst_KeptMatch::kestroStartedMatchTakenUpByAFreshRun()
{
    // The Kestro Player starts and the program dies after its second dart,
    // before its first turn is kept: the next run throws the same darts.
    TemporaryHistory history;
    const MatchOptions options{1, 1, 7, 501};
    const std::uint64_t seed = 77;
    Answers answers;
    std::vector<KestroThrow> firstRun;
    {
        auto store = history.open();
        store->beginMatch(options, true, seed);
        SeededRandom random(seed);
        Match match(options, true, answers, random);
        match.setRecorder(store.get());
        match.DartTick();
        match.DartTick();
        QVERIFY(match.turns().empty());
        // The same run would have thrown these three darts.
        SeededRandom again(seed);
        Match straight(options, true, answers, again);
        while (straight.turns().empty())
            straight.DartTick();
        firstRun = straight.turns().front().throws;
    } // killed: the store keeps only what it had written

    auto store = history.open();
    const std::optional<KeptMatch> abandoned = store->abandonedMatch();
    QVERIFY(abandoned);
    QVERIFY(abandoned->kestroStarted);
    const std::vector<PlayedTurn> turns = store->resumeMatch(abandoned->id);
    QVERIFY(turns.empty());
    SeededRandom random(abandoned->seed);
    Match match(options, abandoned->kestroStarted, answers, random);
    QVERIFY(match.Resume(turns));
    match.setRecorder(store.get());
    QVERIFY(match.dartTimerEnabled());
    while (match.turns().empty())
        match.DartTick();
    QCOMPARE(match.turns().front().throws, firstRun);
    QVERIFY(store->turnsOf(abandoned->id) == match.turns());
}

void tst_KeptMatch::undoThenQuitKeepsTheMatchsTotals()
{
    TemporaryHistory history;
    auto store = history.open();
    const MatchOptions options{2, 1, 4, 301};
    Answers answers;
    SeededRandom random(5);
    Match match(options, false, answers, random);
    store->beginMatch(options, false, 5);
    match.setRecorder(store.get());
    for (const char *entry : {"100", "140", "41"}) {
        match.SubmitTurn(entry);
        while (match.dartTimerEnabled())
            match.DartTick();
    }
    QVERIFY(match.UndoTurn());
    QVERIFY(match.UndoTurn());
    match.QuitMatch();
    QCOMPARE(match.phase(), Match::Phase::Quit);

    const std::optional<KeptMatch> kept = store->match(store->currentMatch());
    QVERIFY(kept);
    QCOMPARE(kept->result, MatchResult::Quit);
    QVERIFY(kept->tally == match.tally());
    QCOMPARE(kept->tally[Player::You].points, std::int64_t(100));
    QVERIFY(store->turnsOf(kept->id) == match.turns());
}

void tst_KeptMatch::pastMatchShowsAsItWasPlayed()
{
    // A match kept by a version whose rules let the Kestro Player finish on
    // a single: today's rules would call that dart a bust. The history shows
    // the match as it ended, and a resume takes it up as it stood.
    TemporaryHistory history;
    auto store = history.open();
    const MatchOptions options{2, 1, 4, 170};
    store->beginMatch(options, false, 9);

    PerPlayer<MatchTally> tally;
    std::vector<PlayedTurn> turns;
    const auto keep = [&](PlayedTurn turn) {
        turn.number = static_cast<int>(turns.size()) + 1;
        turn.set = 1;
        turn.leg = 1;
        tally[turn.player].add(turn);
        if (turn.legWon)
            MatchTally::addLeg(tally, *turn.legWon);
        store->turnPlayed(turn, tally);
        turns.push_back(turn);
    };
    PlayedTurn you;
    you.player = Player::You;
    you.turnInLeg = 1;
    you.score = 60;
    you.restAfter = 110;
    keep(you);
    PlayedTurn kestro;
    kestro.player = Player::Kestro;
    kestro.turnInLeg = 1;
    kestro.score = 150;
    kestro.restAfter = 20;
    kestro.throws = {{Dart::treble(20), Dart::treble(20), false},
                     {Dart::treble(20), Dart::treble(10), false},
                     {Dart::treble(20), Dart::single(20), false}};
    keep(kestro);
    you.number = 0;
    you.turnInLeg = 2;
    you.score = 0;
    you.restAfter = 110;
    keep(you);
    PlayedTurn finish;
    finish.player = Player::Kestro;
    finish.turnInLeg = 2;
    finish.score = 20;
    finish.darts = 1;
    finish.restAfter = 0;
    finish.throws = {{Dart::double_(10), Dart::single(20), false}};
    finish.legWon = LegRecord{false, Player::Kestro, 4, 0, 0, 0, 1};
    keep(finish);

    const std::vector<PlayedTurn> read = store->turnsOf(store->currentMatch());
    QVERIFY(read == turns);
    const ResultsSheet sheet = ResultsSheet::of(read);
    QCOMPARE(sheet.LegRecords.size(), std::size_t(1));
    QCOMPARE(sheet.LegRecords.front().winner, Player::Kestro);
    QCOMPARE(sheet.LegRecords.front().darts, 4);
    QCOMPARE(sheet.KestroLegScores.at(0), (std::vector<int>{150, 20}));
    QCOMPARE(sheet.YouLegScores.at(0), (std::vector<int>{60, 0}));
    QCOMPARE(sheet.MatchSummary[Player::Kestro].count140, 1);
    QCOMPARE(sheet.MatchSummary[Player::Kestro].average, 170.0 / 4 * 3);

    // Taken up, it stands in leg 2 with the Kestro Player one leg up.
    Answers answers;
    SeededRandom random(9);
    Match match(options, false, answers, random);
    QVERIFY(match.Resume(read));
    QCOMPARE(match.legsWon(Player::Kestro), 1);
    QCOMPARE(match.LegsPlayed(), 1);
    QCOMPARE(match.restScore(Player::You), 170);
    QVERIFY(match.dartTimerEnabled()); // the person started leg 1
    QVERIFY(match.results() == sheet);
}

QTEST_GUILESS_MAIN(tst_KeptMatch)
#include "tst_KeptMatch.moc"
