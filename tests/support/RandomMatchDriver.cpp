/*
 * Plays whole matches with a random person and checks every step with a MatchChecker. playMatch
 * derives a match seed from the driver seed and the match number, and from it the person's stream,
 * the dialogs' stream, the Kestro Player's SeededRandom and the replay choices. Each step goes
 * through one of the submit, tick, quit or undo lambdas, which call the Match and hand that step's
 * dialog log to the checker. A KeptTurns recorder collects the played turns; now and then they are
 * taken up into a fresh match by resumeDiffers, which must find it standing where the played one
 * does. Counts go into m_figures; on a failure m_failure gets a message with the last steps and
 * the numbers to replay it.
 */
#include "RandomMatchDriver.h"

#include "KeptTurns.h"
#include "MatchChecker.h"
#include "RandomDialogs.h"
#include "RecordingDialogs.h"
#include "ScriptedRandom.h"
#include "match/Match.h"
#include "match/ProgramTables.h"
#include "match/ResultsSheet.h"
#include "opponent/SeededRandom.h"

#include <array>
#include <deque>
#include <random>

namespace tembrel::test {

namespace {

// Mixes the bits so that neighbouring inputs, such as match numbers 0, 1, 2 or matchSeed + 1, + 2,
// + 3, give unrelated seeds and the streams drawn from them do not follow each other.
std::uint64_t splitMix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A match goes on for long at level 1 from 1001 in best of 9 sets of best of
// 9 legs, but never for this many steps.
constexpr long long StepLimit = 2'000'000;

// The person's choices, drawn from the match's own stream.
class Person {
public:
    // The reach is the stream's first draw, so it is part of the person's sequence and fixed by
    // the seed.
    explicit Person(std::uint64_t seed) : m_engine(seed)
    {
        // Each match gets a person of its own strength.
        constexpr std::array reaches{30, 60, 100, 140, 180};
        // below(5) gives 0 to 4, each of the five reaches with equal chance.
        m_reach = reaches[static_cast<std::size_t>(below(5))];
    }

    // The same 53-bit scaling as RandomDialogs, not a library distribution, so every platform
    // draws the same values.
    double uniform() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }
    int below(int n) { return static_cast<int>(uniform() * n); }
    // Inclusive on both ends: between(181, 999) is 181 + below(819), so 181 to 999.
    int between(int low, int high) { return low + below(high - low + 1); }
    int reach() const { return m_reach; }

private:
    std::mt19937_64 m_engine;
    int m_reach = 180;
};

// A score the person can throw that leaves at least 2, at most reach.
int validScore(Person &person, int rest)
{
    // The bound rest - 2 leaves at least 2; with rest 50 and reach 140 the draw is between(0, 48).
    int score = person.between(0, std::min(person.reach(), rest - 2));
    // Stepping down keeps the score at or below the draw, so the rest stays at least 2.
    while (isImpossibleScore(score))
        --score;
    return score;
}

// Takes the kept turns up in a new match of the same format, starter and
// seed, as a new run does; empty when it stands exactly where the played one
// does (but for the Kestro Player's darts of a turn under way, which are not
// kept), or what differs.
std::string resumeDiffers(const Match &played, bool kestroStart, std::uint64_t seed,
                          const std::vector<PlayedTurn> &turns)
{
    // Its script is empty, so any question would be answered by default and recorded; the check
    // below catches that.
    RecordingDialogs noQuestions; // nothing may be asked
    SeededRandom random(seed);
    // Built as playMatch built the played match: same options, starter and seed.
    Match match(played.options(), kestroStart, noQuestions, random);
    if (!match.Resume(turns))
        return "the kept turns were refused";
    if (!noQuestions.boxes().empty() || !noQuestions.dartQuestions().empty())
        return "the resume asked a question";
    // While the Kestro Player is past its first dart, the darts of this turn are not kept, so the
    // stand is not compared; results still are.
    const bool dartsUnderWay = played.dartTimerEnabled() && played.KestroDart() > 1;
    if (played.phase() != Match::Phase::Quit && !dartsUnderWay) {
        MatchSnapshot again = MatchSnapshot::of(match);
        const MatchSnapshot live = MatchSnapshot::of(played);
        again.entry = live.entry; // what the box held is no part of the match
        if (again != live)
            return "the resumed match stands elsewhere:\n" + again.text() + "\nplayed:\n" +
                   live.text();
    }
    if (match.results() != played.results())
        return "the resumed match's results differ";
    return {};
}

} // namespace

// Sums the counters field by field; the checkout counts stay split by darts, 0 to 3.
void DriverFigures::add(const DriverFigures &o)
{
    matches += o.matches;
    won += o.won;
    quit += o.quit;
    legs += o.legs;
    steps += o.steps;
    turns += o.turns;
    darts += o.darts;
    validScores += o.validScores;
    emptyYes += o.emptyYes;
    emptyNo += o.emptyNo;
    above180 += o.above180;
    impossibleYes += o.impossibleYes;
    impossibleNo += o.impossibleNo;
    busts += o.busts;
    for (int i = 0; i < 4; ++i)
        checkouts[i] += o.checkouts[i];
    quitNo += o.quitNo;
    quitYes += o.quitYes;
    enterWhileKestroThrows += o.enterWhileKestroThrows;
    stepsAfterTheEnd += o.stepsAfterTheEnd;
    undos += o.undos;
    legsUndone += o.legsUndone;
    winsUndone += o.winsUndone;
    undosWithNothing += o.undosWithNothing;
    replays += o.replays;
    replayedTurns += o.replayedTurns;
}

// The replay line is added only when any kept turns were played again.
std::string DriverFigures::text() const
{
    auto n = [](long long v) { return std::to_string(v); };
    return n(matches) + " matches (" + n(won) + " won, " + n(quit) + " quit), " + n(legs) +
           " legs, " + n(turns) + " turns, " + n(darts) + " darts, " + n(steps) +
           " steps\nperson entries: " + n(validScores) + " valid scores, " + n(busts) +
           " busts, empty " + n(emptyYes) + " Yes / " + n(emptyNo) + " No, " + n(above180) +
           " above 180, impossible " + n(impossibleYes) + " Yes / " + n(impossibleNo) +
           " No, checkouts answered 0/1/2/3 darts " + n(checkouts[0]) + "/" + n(checkouts[1]) +
           "/" + n(checkouts[2]) + "/" + n(checkouts[3]) + ", quit " + n(quitNo) + " No / " +
           n(quitYes) + " Yes, Enter while the Kestro Player throws " + n(enterWhileKestroThrows) +
           ", steps after the end " + n(stepsAfterTheEnd) + "\nundo: " + n(undos) +
           " turns taken back (" + n(legsUndone) + " that won a leg, " + n(winsUndone) +
           " that won the match), " + n(undosWithNothing) + " with nothing to take back" +
           (replays ? "\nkept turns played again: " + n(replays) + " times, " + n(replayedTurns) +
                          " turns"
                    : std::string());
}

// A mixed-radix split of index % 1250 (10 × 5 × 5 × 5), so each combination comes once in 1250
// numbers. Index 1337 gives c 87: first field 4, second 2, third 8, start 170.
MatchOptions RandomMatchDriver::optionsFor(long long index)
{
    constexpr std::array<std::int16_t, 5> starts{170, 301, 501, 701, 1001};
    const auto c = static_cast<int>(index % 1250);
    return {static_cast<std::int16_t>((c / 10) % 5 + 1),
            static_cast<std::int16_t>((c / 50) % 5 + 1), static_cast<std::int16_t>(c % 10 + 1),
            starts[static_cast<std::size_t>(c / 250)]};
}

// Stops at the first failing match, so failure() describes that one.
bool RandomMatchDriver::run(long long first, long long count)
{
    for (long long i = first; i < first + count; ++i)
        if (!playMatch(i))
            return false;
    return true;
}

bool RandomMatchDriver::playMatch(long long index)
{
    // Depends only on the driver seed and the number, so match i plays the same alone or in a run.
    const std::uint64_t matchSeed = splitMix(m_seed ^ splitMix(static_cast<std::uint64_t>(index)));
    const MatchOptions options = optionsFor(index);
    Person person(splitMix(matchSeed + 1));
    RandomDialogs dialogs(splitMix(matchSeed + 2));
    // Quit questions get Yes rarely, so most matches go on to an end; other Yes/No boxes stay at
    // one half.
    dialogs.setYesChance("Quit", 0.03);
    SeededRandom random(matchSeed);
    // Drawn after the reach, from the person's stream.
    const bool kestroStart = person.below(2) == 1;

    Match match(options, kestroStart, dialogs, random);
    MatchChecker checker(match, kestroStart);

    DriverFigures f;
    f.matches = 1;
    KeptTurns kept;
    match.setRecorder(&kept);
    // A stream of its own, so turning replays on or off does not change the person's draws or how
    // the match plays.
    std::mt19937_64 replayChoices(splitMix(matchSeed + 3));
    std::string replayFault;
    auto replayCheck = [&] {
        ++f.replays;
        f.replayedTurns += static_cast<long long>(kept.turns.size());
        // A fault the recorder noted is reported instead of resuming.
        replayFault = kept.fault.empty() ? resumeDiffers(match, kestroStart, matchSeed, kept.turns)
                                         : "the recorder: " + kept.fault;
        return replayFault.empty();
    };
    // The latest steps, written out only for a failure message.
    struct Noted {
        long long step;
        char kind; // 's' submit, 't' tick, 'q' quit, 'u' undo
        std::string entry;
        // The person's rest, but the Kestro Player's for a tick.
        int rest;
        int dart;
    };
    std::deque<Noted> lastSteps;
    long long step = 0;
    // Keeps the latest 12 steps only.
    auto note = [&](char kind, const std::string &entry = {}) {
        if (lastSteps.size() == 12)
            lastSteps.pop_front();
        lastSteps.push_back({step, kind, entry,
                             match.restScore(kind == 't' ? Player::Kestro : Player::You),
                             match.KestroDart()});
    };

    // The log is taken after each call, so the checker sees only this step's exchanges.
    auto submit = [&](const std::string &entry) {
        note('s', entry);
        match.SubmitTurn(entry);
        return checker.afterSubmit(entry, dialogs.takeLog());
    };
    auto tick = [&] {
        note('t');
        match.DartTick();
        return checker.afterTick(dialogs.takeLog());
    };
    auto quit = [&] {
        note('q');
        match.QuitMatch();
        auto log = dialogs.takeLog();
        // The first exchange is the quit question; with no log nothing is counted.
        if (!log.empty())
            ++(log[0].answer == Answer::Yes ? f.quitYes : f.quitNo);
        return checker.afterQuit(log);
    };
    auto undo = [&] {
        note('u');
        // Read before the undo, to tell afterwards whether the turn taken back won the match or a
        // leg.
        const bool won = match.phase() == Match::Phase::Won;
        const int legsBefore = match.LegsPlayed();
        if (match.UndoTurn()) {
            ++f.undos;
            f.legsUndone += match.LegsPlayed() != legsBefore;
            f.winsUndone += won;
        } else {
            ++f.undosWithNothing;
        }
        return checker.afterUndo(dialogs.takeLog());
    };
    // Ctrl+Z once, and again with chance one in two: any depth, at times
    // back past the match's first turn.
    auto undoSome = [&] {
        // One more undo with chance one half each time: two with chance 1/4, three with 1/8.
        bool fine = undo();
        while (fine && person.uniform() < 0.5)
            fine = undo();
        return fine;
    };

    // One step of the person or, while it throws, of the Kestro Player.
    auto playOneStep = [&] {
        // While the Kestro Player throws: 0.5% quit, 0.5% undo, 1% Enter with a number, the rest a
        // tick.
        if (match.dartTimerEnabled()) {
            const double u = person.uniform();
            if (u < 0.005)
                return quit();
            if (u < 0.01)
                return undoSome();
            if (u < 0.02) {
                ++f.enterWhileKestroThrows;
                return submit(std::to_string(person.between(0, 180)));
            }
            return tick();
        }

        const int rest = match.restScore(Player::You);
        const double u = person.uniform();
        // Both are compared after the entry to see whether the match counted it.
        const int turnsBefore = match.YouTurns();
        const int legsBefore = match.LegsPlayed();
        bool fine = true;
        // Bands of u: quit 1%, undo 2%, empty 3%, above 180 2%, impossible 3%, bust 5% when rest ≤
        // 181, checkout 29% when rest ≤ 180, else a valid score, which also takes the bust and
        // checkout bands when the rest is higher.
        if (u < 0.01) {
            fine = quit();
        } else if (u < 0.03) {
            fine = undoSome();
        } else if (u < 0.06) {
            fine = submit("");
            // Counted as Yes when the empty entry added a turn.
            ++(match.YouTurns() != turnsBefore ? f.emptyYes : f.emptyNo);
        } else if (u < 0.08) {
            ++f.above180;
            fine = submit(std::to_string(person.between(181, 999)));
        } else if (u < 0.11) {
            // below(9) picks one of the first nine entries.
            const auto pick = ImpossibleScores[static_cast<std::size_t>(person.below(9))];
            fine = submit(std::string(pick));
            // Counted when either the person's turn count or the leg count moved.
            const bool counted =
                match.YouTurns() != turnsBefore || match.LegsPlayed() != legsBefore;
            ++(counted ? f.impossibleYes : f.impossibleNo);
        } else if (u < 0.16 && rest <= 181) {
            // Over the rest, or one short of it.
            ++f.busts;
            // Rest 100: half the time between(101, 180), over the rest; otherwise 99, leaving 1.
            // Rests 180 and 181 always give rest - 1.
            const int score =
                rest < 180 && person.below(2) ? person.between(rest + 1, 180) : rest - 1;
            fine = submit(std::to_string(score));
        } else if (u < 0.45 && rest <= 180) {
            // Submitting the rest itself is a checkout attempt; the which-dart answer comes from
            // RandomDialogs.
            fine = submit(std::to_string(rest));
            if (match.LegsPlayed() != legsBefore || match.phase() != Match::Phase::Playing)
                ++f.checkouts[match.turns().back().legWon->darts - 3 * turnsBefore];
            else
                ++f.checkouts[0];
        } else {
            ++f.validScores;
            fine = submit(std::to_string(validScore(person, rest)));
        }
        return fine;
    };

    // A checker that already failed on the new match skips the loop.
    bool ok = checker.ok();
    int revivals = 0;
    while (ok && match.phase() == Match::Phase::Playing) {
        // Past the limit the match fails with its own message, not a rule violation.
        if (++step > StepLimit) {
            ok = false;
            break;
        }
        // A replay is tried only after a step that added a kept turn.
        const std::size_t keptBefore = kept.turns.size();
        ok = playOneStep();
        if (ok && m_replayChance > 0 && kept.turns.size() > keptBefore &&
            std::uniform_real_distribution<double>()(replayChoices) < m_replayChance)
            ok = replayCheck();
        // A won match is taken back now and then, as from the results
        // screen, and played on to its end again.
        if (ok && match.phase() == Match::Phase::Won && revivals < 2 && person.uniform() < 0.5) {
            // At most two revivals, so a won match still ends.
            ++revivals;
            ok = undoSome();
        }
    }

    if (ok) {
        // Once it is over, nothing moves the match any more.
        f.stepsAfterTheEnd += 3;
        // One entry, one tick and one quit after the end must move nothing, then the final check
        // runs.
        ok = submit("60") && tick() && quit() && checker.finalCheck();
        if (ok && m_replayChance > 0 && match.phase() == Match::Phase::Won)
            ok = replayCheck();
    }
    // Figures are added even for a failing match.
    f.steps = step;
    const ResultsSheet results = match.results();
    f.legs = static_cast<long long>(results.LegRecords.size());
    f.turns = static_cast<long long>(match.turns().size());
    f.darts = match.DartsThrown(Player::You) + match.DartsThrown(Player::Kestro);
    f.won = match.phase() == Match::Phase::Won;
    f.quit = match.phase() == Match::Phase::Quit;
    m_figures.add(f);
    if (ok)
        return true;

    std::string text = "random match driver: seed " + std::to_string(m_seed) + ", match " +
                       std::to_string(index) + " (legs " + std::to_string(options.Legs) +
                       ", sets " + std::to_string(options.Sets) + ", level " +
                       std::to_string(options.Level) + ", start " + std::to_string(options.Start) +
                       ", " + (kestroStart ? "the Kestro Player" : "the person") +
                       " starts), step " + std::to_string(step) + ":\n";
    // The step limit is reported first, then a replay fault, otherwise the checker's violation.
    text += step > StepLimit
                ? "the match did not end within " + std::to_string(StepLimit) + " steps"
            : !replayFault.empty() ? "kept turns played again: " + replayFault
                                   : checker.violation();
    text += "\nlast steps:\n";
    for (const Noted &n : lastSteps) {
        text += "  " + std::to_string(n.step) + ": ";
        if (n.kind == 's')
            text += "submit \"" + n.entry + "\" at the rest " + std::to_string(n.rest) + "\n";
        else if (n.kind == 'u')
            text += "undo at the rest " + std::to_string(n.rest) + "\n";
        else if (n.kind == 't')
            text += "tick: the Kestro Player's dart " + std::to_string(n.dart) + " at the rest " +
                    std::to_string(n.rest) + "\n";
        else
            text += "quit\n";
    }
    // The seed and match number that play this match again.
    text += "replay: TEMBREL_DRIVER_SEED=" + std::to_string(m_seed) +
            " TEMBREL_DRIVER_MATCH=" + std::to_string(index);
    m_failure = text;
    return false;
}

} // namespace tembrel::test
