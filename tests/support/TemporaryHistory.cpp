/*
 * Builds history files for tests. A store is opened on a temporary path, with a clock the test
 * moves and export writes that can be made to fail. It is filled with seeded whole matches, with
 * hand-made matches replayed turn by turn through the store's recorder calls, or with drill
 * sessions played through a real Drill that answers from scripted dialogs. asVersion turns a
 * closed file back into an earlier schema, and hashOf fingerprints a file. Helpers report a setup
 * failure through qWarning and an id of 0 rather than by throwing.
 */
#include "TemporaryHistory.h"

#include "DrillFixture.h"
#include "RecordingDialogs.h"
#include "SeededMatch.h"
#include "practice/Drill.h"

#include <SQLiteCpp/Database.h>

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>

#include <cerrno>
#include <string>
#include <unistd.h>

namespace tembrel::test {

TemporaryHistory::TemporaryHistory()
{
    if (!m_dir.isValid())
        qWarning() << "no temporary folder:" << m_dir.errorString();
}

TemporaryHistory::~TemporaryHistory() = default;

HistoryStore::Settings TemporaryHistory::settings()
{
    HistoryStore::Settings settings;
    // Each reading returns now and then moves it on by 60, so timestamps the store takes in a row
    // are a minute apart. From now = 1000 the readings are 1000, 1060, 1120.
    settings.clock = [this] {
        const std::int64_t reading = now;
        now += 60;
        return reading;
    };
    settings.busyTimeoutMs = 0;
    settings.syncEveryTurn = false;
    // When exportError is set, the descriptor is never written: errno is set and -1 is returned,
    // as a failed write() returns.
    settings.writeExport = [this](int fd, const void *data, std::size_t size) -> long {
        if (exportError == 0)
            return ::write(fd, data, size);
        errno = exportError;
        return -1;
    };
    return settings;
}

HistoryStore *TemporaryHistory::store()
{
    // Opened lazily. A failed open leaves m_store null, so the next call tries again.
    if (!m_store)
        m_store = open();
    return m_store.get();
}

std::unique_ptr<HistoryStore> TemporaryHistory::open(const QString &file)
{
    const QString where = file.isEmpty() ? path() : file;
    HistoryStore::Opened opened = HistoryStore::open(where.toStdString(), settings());
    if (opened.fault)
        qWarning() << "history" << where << "cannot be opened:" << opened.fault->detail.c_str();
    return std::move(opened.store);
}

void TemporaryHistory::playMatches(int count, std::uint64_t firstSeed)
{
    HistoryStore *history = store();
    if (!history)
        return;
    // Odd i lets the Kestro Player start. The same flag goes to beginMatch and to SeededMatch, so
    // the store and the played match agree. Match i uses seed firstSeed + i and format
    // historyFormat(i).
    for (int i = 0; i < count; ++i) {
        const MatchOptions options = historyFormat(i);
        history->beginMatch(options, i % 2 == 1);
        // The temporary match is played to its end and then destroyed; the store, as its extra
        // recorder, receives every turn, undo and quit.
        SeededMatch(firstSeed + static_cast<std::uint64_t>(i), options, i % 2 == 1, history)
            .playToEnd();
    }
}

std::int64_t TemporaryHistory::keep(const HandMadeMatch &match)
{
    HistoryStore *history = store();
    if (!history)
        return 0;
    const MatchOptions options{
        static_cast<std::int16_t>(match.legsOption), static_cast<std::int16_t>(match.setsOption),
        static_cast<std::int16_t>(match.level), static_cast<std::int16_t>(match.start)};
    // beginMatch reads the clock at the given start. Later readings begin at started + 600 and
    // move 60 a read.
    now = match.started;
    history->beginMatch(options, false);
    const std::int64_t id = history->currentMatch();
    now = match.started + 600; // the end, ten minutes on

    // The totals made by hand; the finer figures are counted as they come.
    PerPlayer<MatchTally> tally;
    // Sets count as won once the legs reach the legs option: legsOption 2 with youLegs 2 gives 1
    // set, youLegs 1 gives 0.
    if (!match.countTurns) {
        MatchTally &you = tally[Player::You];
        you.points = match.youPoints;
        you.darts = match.youDarts;
        you.bands = match.youBands;
        you.legsWon = match.youLegs;
        you.setsWon = match.youLegs >= match.legsOption ? 1 : 0;
        MatchTally &kestro = tally[Player::Kestro];
        kestro.points = match.kestroPoints;
        kestro.darts = match.kestroDarts;
        kestro.legsWon = match.kestroLegs;
        kestro.setsWon = match.kestroLegs >= match.legsOption ? 1 : 0;
    }
    // A copy of the hand totals, so that every turn can restore them after its own counting.
    const PerPlayer<MatchTally> handMade = tally;

    // Only a won or lost match marks its last turn matchWon; a quit or unfinished one marks none.
    const bool decided = match.result == MatchResult::Won || match.result == MatchResult::Lost;
    PerPlayer<int> legsWon;
    PerPlayer<int> turnInLeg;
    int leg = 0;
    for (std::size_t i = 0; i < match.turns.size(); ++i) {
        const HandMadeTurn &made = match.turns[i];
        // turnInLeg counts per player and restarts with each new leg. Turns You, Kestro, You in
        // leg 1 get 1, 1, 2, and the first turn of leg 2 gets 1 again.
        if (made.leg != leg) {
            leg = made.leg;
            turnInLeg = {};
        }
        PlayedTurn turn;
        turn.player = made.you ? Player::You : Player::Kestro;
        turn.number = static_cast<int>(i) + 1;
        turn.set = 1;
        turn.leg = made.leg;
        turn.turnInLeg = ++turnInLeg[turn.player];
        turn.score = made.score;
        turn.restAfter = made.rest;
        turn.darts = made.darts;
        turn.bust = made.bust;
        turn.doubleDarts = made.doubleDarts;
        turn.throws = made.throws;
        // A turn with legDarts above 0 wins its leg. The winner's count rises before the LegRecord
        // is built, so the standing already includes this leg: match B's first turn gives 1 - 0.
        if (made.legDarts > 0) {
            ++legsWon[turn.player];
            turn.legWon = LegRecord{false, turn.player,          made.legDarts,          0,
                                    0,     legsWon[Player::You], legsWon[Player::Kestro]};
        }
        turn.matchWon = decided && i + 1 == match.turns.size();
        tally[turn.player].add(turn);
        if (turn.legWon)
            MatchTally::addLeg(tally, *turn.legWon);
        // Overwrites the counted totals with the hand-made ones after every turn. The store sees
        // the hand totals from the first turn on, while the other fields keep accumulating from
        // the turns.
        if (!match.countTurns) {
            for (Player p : Players) {
                MatchTally &t = tally[p];
                const MatchTally &made = handMade[p];
                t.points = made.points;
                t.darts = made.darts;
                t.bands = made.bands;
                t.legsWon = made.legsWon;
                t.setsWon = made.setsWon;
            }
        }
        history->turnPlayed(turn, tally);
    }
    // The quit is told after all turns; an unfinished match simply ends without an end call.
    if (match.result == MatchResult::Quit)
        history->matchQuit();
    return id;
}

// The single turn wins a 3-dart leg from the default 501 start; points need not equal the start.
std::int64_t TemporaryHistory::keepWonInOneTurn(std::int64_t started, int level, int points)
{
    return keep({.started = started,
                 .result = MatchResult::Won,
                 .level = level,
                 .youPoints = points,
                 .youDarts = 3,
                 .youLegs = 1,
                 .turns = {{.score = points, .legDarts = 3}}});
}

std::int64_t TemporaryHistory::keepWon(std::int64_t started, int start, int points, int darts)
{
    return keep({.started = started,
                 .result = MatchResult::Won,
                 .start = start,
                 .youPoints = points,
                 .youDarts = darts,
                 .youLegs = 1,
                 .turns = {{.score = points, .legDarts = darts}}});
}

std::int64_t TemporaryHistory::keepUnfinished(std::int64_t started, int score)
{
    // The 180 band is counted only when the score is 180. The rest is worked from 501: a score of
    // 100 leaves 401.
    return keep({.started = started,
                 .youPoints = score,
                 .youDarts = 3,
                 .youBands = {score == 180 ? 1 : 0, 0, 0, 0},
                 .turns = {{.score = score, .rest = 501 - score}}});
}

void TemporaryHistory::keepSixMatches()
{
    using R = MatchResult;
    // Started, result, level, legs and sets options, start, the person's
    // points, darts, score bands and legs, the Kestro Player's legs, points
    // and darts; the turns: who, leg, score, rest, darts, darts in the leg won.
    // clang-format off
    // Level 4: won 2 - 1, then lost 0 - 1.
    keep({T0, R::Won, 4, 2, 1, 501, 1002, 36, {1, 2, 0, 3}, 2, 1, 900, 45,
          {{true, 1, 140, 361}, {false, 1, 45, 456}, {true, 1, 40, 0, 3, 15},
           {false, 2, 32, 0, 2, 18}, {true, 3, 50, 0, 1, 12}}});
    keep({T0 + Day, R::Lost, 4, 1, 1, 501, 401, 27, {0, 0, 1, 1}, 0, 1, 501, 14,
          {{false, 1, 60, 0, 3, 14}}});
    // Level 7: quit after a 9-darter, and a win two days after the first
    // match but kept after the quit one.
    keep({T0 + 3 * Day, R::Quit, 7, 1, 1, 501, 600, 15, {2, 0, 0, 0}, 1, 0, 0, 0,
          {{true, 1, 141, 0, 3, 9}}});
    // Kept after the quit match though it started a day earlier, so id order and start order
    // differ.
    keep({T0 + 2 * Day, R::Won, 7, 1, 1, 501, 501, 18, {2, 1, 0, 0}, 1, 0, 0, 0,
          {{true, 1, 141, 0, 2, 21}}});
    // Unfinished: better than everything, and counted nowhere.
    keep({T0 + 4 * Day, R::Unfinished, 4, 1, 1, 501, 900, 9, {3, 0, 0, 0}, 1, 0, 0, 0,
          {{true, 1, 180, 321}, {true, 1, 170, 0, 1, 6}}});
    // Level 1: quit before the first dart, the day before all the others.
    keep({T0 - Day, R::Quit, 1, 1, 1, 501, 0, 0, {}, 0, 0, 0, 0, {}});
    // clang-format on
}

std::array<std::int64_t, 5> TemporaryHistory::keepCountedMatches()
{
    using R = MatchResult;
    // Who, leg, score, rest after, darts, darts in the leg won, bust.
    // clang-format off
    const std::int64_t a = keep({.started = T0, .result = R::Won, .level = 3, .start = 501,
        .turns = {{true, 1, 100, 401}, {false, 1, 60, 441}, {true, 1, 140, 261},
                  {false, 1, 45, 396}, {true, 1, 180, 81}, {false, 1, 100, 296},
                  {true, 1, 41, 40}, {false, 1, 85, 211},
                  {true, 1, 50, 40, 3, 0, true}, // a bust at 40
                  {false, 1, 131, 80}, {true, 1, 40, 0, 1, 16}},
        .countTurns = true});
    const std::int64_t b = keep({.started = T0 + Day, .result = R::Won, .level = 3,
        .legsOption = 2, .start = 170,
        .turns = {{true, 1, 170, 0, 3, 3},
                  {false, 2, 60, 110}, {true, 2, 90, 80}, {false, 2, 70, 40},
                  {true, 2, 60, 20}, {false, 2, 20, 20}, {true, 2, 20, 0, 2, 8}},
        .countTurns = true});
    const std::int64_t c = keep({.started = T0 + 2 * Day, .result = R::Quit, .level = 5,
        .start = 501,
        .turns = {{true, 1, 60, 441}, {false, 1, 100, 401}, {true, 1, 45, 396}},
        .countTurns = true});
    const std::int64_t d = keep({.started = T0 + 3 * Day, .result = R::Lost, .level = 5,
        .start = 501,
        .turns = {{false, 1, 180, 321}, {true, 1, 26, 475}, {false, 1, 140, 181},
                  {true, 1, 100, 375}, {false, 1, 141, 40}, {true, 1, 60, 315},
                  {false, 1, 40, 0, 3, 12}},
        .countTurns = true});
    // With no turns, only beginMatch and matchQuit reach the store.
    const std::int64_t e = keep({.started = T0 - Day, .result = R::Quit, .level = 5,
        .start = 1001, .turns = {}, .countTurns = true});
    // clang-format on
    return {a, b, c, d, e};
}

void TemporaryHistory::asVersion(int version)
{
    // The store is closed first so that its connection does not hold the file while the schema
    // changes.
    close();
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
    // Later steps are undone first. Version 4 loses the columns and the drill tables, version 5
    // only the columns, and version 6 only has user_version set.
    if (version < 6) {
        db.exec("ALTER TABLE turns DROP COLUMN double_darts");
        for (const char *column : {"you_double_darts", "you_double_checkouts",
                                   "kestro_double_darts", "kestro_double_checkouts"})
            db.exec(std::string("ALTER TABLE matches DROP COLUMN ") + column);
    }
    if (version < 5)
        db.exec("DROP TABLE drill_turns; DROP TABLE drills");
    db.exec("PRAGMA user_version = " + std::to_string(version));
}

std::int64_t TemporaryHistory::keepDrill(std::int64_t started, const DrillOptions &options,
                                         const std::vector<std::string> &entries,
                                         std::vector<int> darts, DrillEnd end)
{
    HistoryStore *history = store();
    RecordingDialogs dialogs;
    // The drill is created before the check because a null drill, for options no drill takes, ends
    // the call too.
    std::unique_ptr<Drill> drill = Drill::create(options, dialogs);
    if (!history || !drill) {
        qWarning() << "no history, or options no drill takes";
        return 0;
    }
    // The dart answers are queued in order, and a quit's Yes is queued after all of them.
    for (int answer : darts)
        dialogs.answerDarts(answer);
    if (end == DrillEnd::Quit)
        dialogs.answer(Answer::Yes);
    // The clock is set before beginDrill so the session's start reads as started.
    now = started;
    history->beginDrill(options, drill->summary());
    const std::int64_t id = history->currentDrill();
    // The recorder is attached only once the drill is begun, so each submitted turn reaches this
    // session.
    drill->setRecorder(history);
    for (const std::string &entry : entries) {
        const std::size_t kept = drill->turns().size();
        drill->SubmitTurn(entry);
        // A refused entry leaves the turn count unchanged; with 3 turns kept, a fourth must exist
        // afterwards.
        if (drill->turns().size() != kept + 1) {
            qWarning() << "entry" << entry.c_str() << "refused at turn" << kept + 1;
            return 0;
        }
    }
    if (end == DrillEnd::Quit)
        drill->QuitDrill();
    drill->setRecorder(nullptr);
    // A scripted answer left unused or an unexpected question returns 0, even though the session
    // is already written to the store.
    if (!dialogs.scriptUsed() || dialogs.unexpected() > 0) {
        qWarning() << "drill" << id << "asked other questions than scripted";
        return 0;
    }
    return id;
}

DrillOptions TemporaryHistory::clockDrill(ClockVariant variant)
{
    DrillOptions options = DrillOptions::of(DrillKind::AroundTheClock);
    options.variant = variant;
    return options;
}

DrillOptions TemporaryHistory::oneRest(int rest)
{
    // seedFor chooses the seed that gives this rest from all finishes, and count 1 makes a single
    // rest.
    DrillOptions options =
        DrillOptions::of(DrillKind::CheckoutPractice, seedFor(CheckoutRange::All, rest));
    options.range = CheckoutRange::All;
    options.count = 1;
    return options;
}

DrillOptions TemporaryHistory::scoringRound(int turns)
{
    DrillOptions options = DrillOptions::of(DrillKind::ScoringRound);
    options.count = turns;
    return options;
}

void TemporaryHistory::keepDrillSessions()
{
    // times(3, "0") gives {"0", "0", "0"}.
    const auto times = [](int count, const std::string &entry) {
        return std::vector<std::string>(static_cast<std::size_t>(count), entry);
    };
    const DrillOptions singles = clockDrill(ClockVariant::Singles);
    const DrillOptions game = DrillOptions::of(DrillKind::DoublesGame);
    keepDrill(T0, singles, times(7, "3"));
    std::vector<std::string> slower = times(6, "3");
    // The miss, the 2 and the 1 follow the six 3s, and the one dart answer {1} is passed below.
    slower.insert(slower.end(), {"0", "2", "1"});
    keepDrill(T0 + 10 * Day, singles, slower, {1});
    keepDrill(T0 + 20 * Day, singles, {"3", "3"}, {}, DrillEnd::Quit);
    keepDrill(T0 + 21 * Day, singles, {"3"});
    keepDrill(T0 + 5 * Day, clockDrill(ClockVariant::Doubles), times(7, "3"));
    keepDrill(T0 + Day, game, times(5, "0"));
    keepDrill(T0 + 12 * Day, game, times(21, "3"));
    keepDrill(T0 + 2 * Day, oneRest(120), {"120"}, {3});
    keepDrill(T0 + 14 * Day, oneRest(32), times(3, "0"));
    keepDrill(T0 + 16 * Day, oneRest(40), {"20", "20"}, {2});
    keepDrill(T0 + 3 * Day, scoringRound(10), times(10, "60"));
    keepDrill(T0 + 13 * Day, scoringRound(10), times(10, "100"));
    keepDrill(T0 + 4 * Day, scoringRound(33), {"100"}, {}, DrillEnd::Quit);
}

QByteArray TemporaryHistory::hashOf(const QString &file)
{
    QFile f(file);
    // An unreadable file gives an empty array, which no SHA-256 digest (always 32 bytes) can
    // equal.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace tembrel::test
