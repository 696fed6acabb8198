/*
 * Tests for HistoryStore, the SQLite file that keeps played matches. Most cases open a store on a
 * TemporaryHistory file and fill it by playing a SeededMatch or Match, or by writing rows through
 * the fixture's keep helpers. They then reopen the file, or read it with a separate SQLiteCpp
 * connection, and compare what comes back with what was played. A store is reset or closed before
 * the same file is reopened, so the second reading comes from disk. FaultyDisk injects write
 * errors, FirstSchema and asVersion produce older files for migration, and a Markdown document is
 * checked against the tables a new file actually has.
 */
#include "FaultyDisk.h"
#include "FirstSchema.h"
#include "HistorySchema.h"
#include "HistoryStore.h"
#include "RecordingDialogs.h"
#include "SeededMatch.h"
#include "TemporaryHistory.h"
#include "opponent/SeededRandom.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tembrel;
using namespace tembrel::test;

// Registers the enum as a Qt metatype so writeFaultKeepsWhatWasKept_data can use it as a QTest
// data column type.
Q_DECLARE_METATYPE(tembrel::HistoryFault::Kind)

namespace {

// A value of the file read beside the store, as another program would.
std::string pragma(const QString &path, const std::string &name)
{
    // Opens its own read-only connection, apart from any HistoryStore, so the result is what a
    // second reader of the file sees; the connection closes when it leaves scope.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA " + name).getString();
}

} // namespace

// The history on disk: what is kept reads back as it was played, a fault
// while writing keeps what was kept, and an older file is brought up to
// date. The faults of files that cannot be used: tst_HistoryFaults.
class tst_HistoryStore : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as one test. A slot ending in _data supplies the rows, and
    // the slot of the same name without the suffix then runs once per row.
    void playedMatchReadsBack_data();
    void playedMatchReadsBack();
    void whereTheFileLives_data();
    void whereTheFileLives();
    void newFileIsTheUsersAlone();
    void writeFaultKeepsWhatWasKept_data();
    void writeFaultKeepsWhatWasKept();
    void twoTembrelsKeepTheirMatches();
    void abandonedMatchIsTakenUpOrQuit();
    void migrationFromTheFirstSchema();
    void migrationCountsTheKestroPlayersDoubles();
    void dartsAtDoubleKeptWithTheTurn();
    void exportHasOneRowPerTurn();
    void exportPointsAddUpToTheAverage();
    void exportOfTheMatchesGiven_data();
    void exportOfTheMatchesGiven();
    void documentedTablesAreTheSchemas();
};

void tst_HistoryStore::playedMatchReadsBack_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("kestroStart");
    // Rows: each of the six history formats played to the end, then two matches quit partway.
    QTest::addColumn<int>("quitAfter"); // steps; -1 plays to the end

    // The Kestro Player starts in the even formats, so formats 0, 2 and 4 begin with its turn.
    for (int format = 0; format < 6; ++format)
        QTest::addRow("format %d", format) << format << (format % 2 == 0) << -1;
    // Forty steps into format 4 with the Kestro Player starting; zero steps quits before any turn
    // is thrown.
    QTest::newRow("quit during the Kestro Player's turn") << 4 << true << 40;
    QTest::newRow("quit at the first turn") << 1 << false << 0;
}

// The match is played inside a scope so that its store is destroyed before a second store reads
// the same file back.
void tst_HistoryStore::playedMatchReadsBack()
{
    QFETCH(int, format);
    QFETCH(bool, kestroStart);
    QFETCH(int, quitAfter);
    TemporaryHistory history;
    const MatchOptions options = historyFormat(format);

    // The id and the played match are kept outside the scope because they are compared after the
    // first store is gone. The match is an optional so it can be emplaced only after beginMatch.
    std::int64_t id = 0;
    std::optional<SeededMatch> played;
    {
        auto store = history.open();
        QVERIFY(store);
        store->beginMatch(options, kestroStart);
        id = store->currentMatch();
        // The seed is format + 7, so format 3 plays seed 10: each row plays a different but
        // repeatable match.
        played.emplace(static_cast<std::uint64_t>(format) + 7, options, kestroStart, store.get());
        if (quitAfter < 0) {
            played->playToEnd();
        } else {
            // The loop has an empty body. It stops after quitAfter steps, or earlier if step()
            // returns false because the match has ended; with quitAfter 0 no step is taken.
            for (int i = 0; i < quitAfter && played->step(); ++i) {
            }
            // Makes the recording dialogs answer yes to "Quit", so the question QuitMatch raises
            // ends the match instead of being declined.
            played->dialogs().setYesChance("Quit", 1.0);
            played->match().QuitMatch();
        }
        // fault() is false only if no write to the file failed while the match was played.
        QVERIFY(!store->fault());
    }
    // Read from the file afresh.
    auto store = history.open();
    QVERIFY(store);
    const std::vector<PlayedTurn> turns = store->turnsOf(id);
    // The turns SeededMatch saw recorded carry no fault text, so the comparison below is against a
    // complete record.
    QVERIFY(played->kept().fault.empty());
    // The sizes are compared first, so a mismatch reports the two counts before the whole-vector
    // check fails.
    QCOMPARE(turns.size(), played->kept().turns.size());
    QVERIFY(turns == played->kept().turns);

    const std::optional<KeptMatch> kept = store->match(id);
    QVERIFY(kept);
    QCOMPARE(kept->options, options);
    QCOMPARE(kept->kestroStarted, kestroStart);
    QVERIFY(kept->tally == played->match().tally());
    const Match::Phase phase = played->match().phase();
    // A quit match expects Quit. Otherwise the winner of the last leg record decides between Won
    // and Lost.
    const MatchResult expected = phase == Match::Phase::Quit ? MatchResult::Quit
                                 : played->match().results().LegRecords.back().winner == Player::You
                                     ? MatchResult::Won
                                     : MatchResult::Lost;
    QCOMPARE(kept->result, expected);
    QVERIFY(kept->ended > kept->started);
    // A fresh file holds only this match, and a quit match is listed like a finished one, so
    // exactly one is listed.
    QCOMPARE(store->matches().size(), std::size_t{1});

    // The results, worked out from the file's turns, as they were.
    QVERIFY(ResultsSheet::of(turns) == played->match().results());
}

// Rows: TEMBREL_HISTORY wins over XDG_DATA_HOME. An absolute XDG folder gets
// tembrel/history.sqlite appended. A relative XDG value, or none, falls back to .local/share under
// HOME.
void tst_HistoryStore::whereTheFileLives_data()
{
    QTest::addColumn<QByteArray>("own");
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QString>("expected");

    QTest::newRow("TEMBREL_HISTORY first")
        << QByteArray("/tmp/mine.sqlite") << QByteArray("/data") << "/tmp/mine.sqlite";
    QTest::newRow("the XDG data folder")
        << QByteArray() << QByteArray("/data") << "/data/tembrel/history.sqlite";
    QTest::newRow("a relative XDG folder is ignored")
        << QByteArray() << QByteArray("data") << "/home/p/.local/share/tembrel/history.sqlite";
    QTest::newRow("the home's default")
        << QByteArray() << QByteArray() << "/home/p/.local/share/tembrel/history.sqlite";
}

// HOME is fixed at /home/p so that the fallback path in the rows is known; the real value is saved
// and put back.
void tst_HistoryStore::whereTheFileLives()
{
    QFETCH(QByteArray, own);
    QFETCH(QByteArray, xdg);
    QFETCH(QString, expected);
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", "/home/p");
    // An empty byte array in a row means the variable is unset, not set to an empty string.
    own.isEmpty() ? qunsetenv("TEMBREL_HISTORY") : qputenv("TEMBREL_HISTORY", own);
    xdg.isEmpty() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", xdg);
    const std::string path = HistoryStore::defaultPath();
    // The environment is restored before the comparison: a failing QCOMPARE returns from the slot
    // and would otherwise leave these variables changed for later tests.
    qputenv("HOME", home);
    qunsetenv("TEMBREL_HISTORY");
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(QString::fromStdString(path), expected);
}

// The store must create both folders of a path that does not exist yet, and give the file and the
// folders owner-only permissions.
void tst_HistoryStore::newFileIsTheUsersAlone()
{
    TemporaryHistory history;
    const QString path = history.filePath("new/deeper/history.sqlite");
    auto store = history.open(path);
    QVERIFY(store);
    struct stat file {};
    struct stat folder {};
    QCOMPARE(::stat(path.toLocal8Bit().constData(), &file), 0);
    QCOMPARE(::stat(history.filePath("new/deeper").toLocal8Bit().constData(), &folder), 0);
    // Masking with 0777 keeps only the permission bits: read and write for the owner on the file,
    // and rwx for the owner on the folder.
    QCOMPARE(file.st_mode & 0777, 0600u);
    QCOMPARE(folder.st_mode & 0777, 0700u);
    // A new file is created in WAL journal mode, with user_version already at the latest schema
    // step, so no migration runs on it later.
    QCOMPARE(pragma(path, "journal_mode"), std::string("wal"));
    QCOMPARE(pragma(path, "user_version"), std::to_string(HistorySchema::latestVersion()));

    // Foreign keys on: a Kestro Player's turn taken back takes its darts
    // along, and the turn thrown again in its place keeps its new ones.
    store->beginMatch(historyFormat(4), true);
    // Seed 8, format 4, Kestro Player starting: a match that includes taken-back turns, as the
    // count below confirms.
    SeededMatch match(8, historyFormat(4), true, store.get());
    int takenBack = 0;
    // kept holds the count from before each step, so a step that leaves fewer kept turns is a
    // take-back. For example, going from 5 turns to 4 adds one. Starting at 0, the first step can
    // never count.
    for (std::size_t kept = 0; match.step(); kept = match.kept().turns.size())
        takenBack += match.kept().turns.size() < kept ? 1 : 0;
    // Without at least one take-back, the dart count below would prove nothing about foreign keys.
    QVERIFY(takenBack > 0);
    QVERIFY(!store->fault());
    // Only the darts of the turns still kept are summed. Rows left behind by taken-back turns
    // would make the table's count larger than this.
    std::size_t darts = 0;
    for (const PlayedTurn &turn : match.kept().turns)
        darts += turn.throws.size();
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    QCOMPARE(db.execAndGet("SELECT count(*) FROM kestro_darts").getInt64(),
             static_cast<std::int64_t>(darts));
}

// Each errno that FaultyDisk injects, and the fault kind the store should report for it.
void tst_HistoryStore::writeFaultKeepsWhatWasKept_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<HistoryFault::Kind>("kind");
    QTest::newRow("the disk is full") << ENOSPC << HistoryFault::Kind::DiskFull;
    QTest::newRow("the file taken away") << EACCES << HistoryFault::Kind::CannotWrite;
}

void tst_HistoryStore::writeFaultKeepsWhatWasKept()
{
    QFETCH(int, error);
    QFETCH(HistoryFault::Kind, kind);
    FaultyDisk disk;
    TemporaryHistory history;
    auto store = history.open();
    QVERIFY(store);
    int faults = 0;
    // The handler counts the reports and checks that each one has the row's kind.
    store->onFault([&](const HistoryFault &fault) {
        ++faults;
        QCOMPARE(fault.kind, kind);
    });
    const MatchOptions options = historyFormat(2);
    store->beginMatch(options, false);
    const std::int64_t id = store->currentMatch();
    SeededMatch match(5, options, false, store.get());
    // Six turns are written while the disk still works; QVERIFY fails if the match ends before
    // that.
    while (match.kept().turns.size() < 6)
        QVERIFY(match.step());
    const std::vector<PlayedTurn> before = match.kept().turns;

    // From here on, every write fails with the row's errno.
    disk.failWrites(error);
    match.playToEnd(); // the game plays on
    // A second match is begun and played under the failing disk as well, yet one report is
    // expected across both matches.
    store->beginMatch(options, false);
    SeededMatch(100, options, false, store.get()).playToEnd();
    QCOMPARE(faults, 1);
    QVERIFY(store->fault());
    // The store is destroyed while writes still fail, and writes are restored only before the file
    // is reopened.
    store.reset();
    disk.failWrites(0);

    // The file holds the turns up to the fault, whole.
    auto again = history.open();
    QVERIFY(again);
    // Exactly the six turns from before the fault come back; nothing written after it, and no part
    // of a turn, is in the file.
    QVERIFY(again->turnsOf(id) == before);
}

// Two stores on one file, each recording its own match, with steps interleaved so that their
// writes alternate.
void tst_HistoryStore::twoTembrelsKeepTheirMatches()
{
    TemporaryHistory history;
    auto first = history.open();
    auto second = history.open();
    QVERIFY(first && second);
    first->beginMatch(historyFormat(0), false);
    second->beginMatch(historyFormat(1), true);
    SeededMatch a(11, historyFormat(0), false, first.get());
    SeededMatch b(12, historyFormat(1), true, second.get());
    // Neither sees the other's match as one to take up.
    QVERIFY(!first->abandonedMatch());
    QVERIFY(!second->abandonedMatch());
    bool aPlays = true;
    bool bPlays = true;
    // Each flag drops once its match ends, and && short-circuits, so a finished match is never
    // stepped again while the other plays on.
    while (aPlays || bPlays) {
        aPlays = aPlays && a.step();
        bPlays = bPlays && b.step();
    }
    QVERIFY(!first->fault() && !second->fault());
    QVERIFY(first->turnsOf(first->currentMatch()) == a.kept().turns);
    // The first store reads the second's match, which shows both write to the same file.
    QVERIFY(first->turnsOf(second->currentMatch()) == b.kept().turns);
    QCOMPARE(first->matches().size(), std::size_t{2});
    first.reset();
    second.reset();
    // The integrity check runs only after both stores are closed, on the file as they left it.
    QCOMPARE(pragma(history.path(), "integrity_check"), std::string("ok"));
}

void tst_HistoryStore::abandonedMatchIsTakenUpOrQuit()
{
    TemporaryHistory history;
    std::int64_t id = 0;
    std::vector<PlayedTurn> before;
    {
        auto store = history.open();
        QVERIFY(store);
        store->beginMatch(historyFormat(2), false);
        id = store->currentMatch();
        SeededMatch match(21, historyFormat(2), false, store.get());
        // Nine turns are kept before the store is destroyed with the match still running.
        while (match.kept().turns.size() < 9)
            QVERIFY(match.step());
        before = match.kept().turns;
    } // the program ends without the match ending

    auto store = history.open();
    QVERIFY(store);
    // On reopening, the match left running is offered as abandoned, with the result Unfinished.
    const std::optional<KeptMatch> abandoned = store->abandonedMatch();
    QVERIFY(abandoned);
    QCOMPARE(abandoned->id, id);
    QCOMPARE(abandoned->result, MatchResult::Unfinished);
    QVERIFY(store->matches().empty()); // not a finished match yet

    // A second store on the same file stands for another running program.
    auto other = history.open();
    // resumeMatch returns the nine kept turns, and from then on the match counts as in play for
    // this store.
    QVERIFY(store->resumeMatch(id) == before);
    QVERIFY(!other->abandonedMatch()); // taken up: no longer abandoned
    other->quitAbandoned(id);          // refused: it is in play
    QCOMPARE(store->match(id)->result, MatchResult::Unfinished);

    // Once the store holding the match closes, it is abandoned again; quitting it now sets the
    // result to Quit and keeps its turns.
    store.reset();
    QVERIFY(other->abandonedMatch());
    other->quitAbandoned(id);
    QCOMPARE(other->match(id)->result, MatchResult::Quit);
    QVERIFY(!other->abandonedMatch());
    QVERIFY(other->turnsOf(id) == before);
}

void tst_HistoryStore::migrationFromTheFirstSchema()
{
    // A file of the first schema with whole matches in it, written as that
    // version wrote them.
    TemporaryHistory history;
    const QString path = history.path();
    std::vector<std::unique_ptr<SeededMatch>> played;
    {
        // The raw first-schema file is written before any HistoryStore opens it.
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(FirstSchema);
        // The last match (best of 3 legs from 301) was left unfinished.
        for (int i = 0; i < 8; ++i) {
            const bool unfinished = i == 7;
            const MatchOptions options = historyFormat(i);
            // The seed is i + 60, and the Kestro Player starts in even-numbered matches. No store
            // is open here, so the inserts below are the only writes to the file.
            auto &match = played.emplace_back(std::make_unique<SeededMatch>(
                static_cast<std::uint64_t>(i) + 60, options, i % 2 == 0));
            if (unfinished) {
                // The unfinished match plays up to 12 turns, or fewer if it ends first.
                while (match->kept().turns.size() < 12 && match->step()) {
                }
            } else {
                match->playToEnd();
            }
            const bool won =
                !unfinished && match->match().results().LegRecords.back().winner == Player::You;
            const std::string result = unfinished ? "NULL" : won ? "'won'" : "'lost'";
            // Starts are an hour apart and ends half an hour after the start: for i = 2, started
            // is 1'700'007'200 and ended is 1'700'009'000.
            const std::string ended =
                unfinished ? "NULL" : std::to_string(1'700'000'000 + i * 3600 + 1800);
            // The values are positional, so their order must follow the first schema's matches
            // table: id i + 1, started, ended, legs, sets, start, level, Kestro-started flag,
            // result.
            db.exec("INSERT INTO matches VALUES (" + std::to_string(i + 1) + ", " +
                    std::to_string(1'700'000'000 + i * 3600) + ", " + ended + ", " +
                    std::to_string(options.Legs) + ", " + std::to_string(options.Sets) + ", " +
                    std::to_string(options.Start) + ", " + std::to_string(options.Level) + ", " +
                    (i % 2 == 0 ? "1" : "0") + ", " + result + ")");
            for (const PlayedTurn &t : match->kept().turns) {
                const std::string who = t.player == Player::You ? "'you'" : "'kestro'";
                db.exec("INSERT INTO turns VALUES (" + std::to_string(i + 1) + ", " +
                        std::to_string(t.number) + ", " + who + ", " + std::to_string(t.set) +
                        ", " + std::to_string(t.leg) + ", " + std::to_string(t.turnInLeg) + ", " +
                        std::to_string(t.score) + ", " + std::to_string(t.restAfter) + ", " +
                        std::to_string(t.darts) + ", " + (t.bust ? "1" : "0") + ")");
                // Darts are numbered from 1 within each turn.
                int dart = 0;
                for (const KestroThrow &k : t.throws)
                    db.exec("INSERT INTO kestro_darts VALUES (" + std::to_string(i + 1) + ", " +
                            std::to_string(t.number) + ", " + std::to_string(++dart) + ", '" +
                            k.target.code() + "', '" + k.landed.code() + "', " +
                            (k.bounced ? "1" : "0") + ")");
                // A legs row is written only for a turn that won a leg, and it carries the set and
                // leg standing after that turn.
                if (const auto &leg = t.legWon)
                    db.exec("INSERT INTO legs VALUES (" + std::to_string(i + 1) + ", " +
                            std::to_string(t.leg) + ", " + std::to_string(t.set) + ", " +
                            (leg->kestroStarted ? "1" : "0") + ", " +
                            (leg->winner == Player::You ? "'you'" : "'kestro'") + ", " +
                            std::to_string(leg->darts) + ", " + std::to_string(t.darts) + ", " +
                            std::to_string(t.score) + ", " + std::to_string(leg->youSets) + ", " +
                            std::to_string(leg->kestroSets) + ", " + std::to_string(leg->youLegs) +
                            ", " + std::to_string(leg->kestroLegs) + ")");
            }
        }
    }

    // Opening the first-schema file migrates it, which the user_version check confirms.
    auto store = history.open();
    QVERIFY(store);
    QCOMPARE(pragma(path, "user_version"), std::to_string(HistorySchema::latestVersion()));
    const std::vector<KeptMatch> matches = store->matches();
    // The last played match is the unfinished one, so 7 of the 8 are listed.
    const std::size_t finished = played.size() - 1;
    QCOMPARE(matches.size(), finished);
    for (std::size_t i = 0; i < finished; ++i) {
        // matches() lists the newest first, so played[i], with id i + 1, sits at index finished -
        // 1 - i; for i = 0 that is index 6.
        const KeptMatch &kept = matches[finished - 1 - i]; // newest first
        QCOMPARE(kept.id, static_cast<std::int64_t>(i + 1));
        QVERIFY2(kept.tally == played[i]->match().tally(), QByteArray::number(int(i)));
        // The first schema kept no draws: its turns come back at the start
        // of the match's new seed.
        std::vector<PlayedTurn> expected = played[i]->kept().turns;
        for (PlayedTurn &turn : expected)
            turn.draws = 0;
        QVERIFY(store->turnsOf(kept.id) == expected);
        QVERIFY(ResultsSheet::of(store->turnsOf(kept.id)) == played[i]->match().results());
    }

    // The unfinished one is offered, and taken up where it stood.
    const std::optional<KeptMatch> abandoned = store->abandonedMatch();
    QVERIFY(abandoned);
    // The unfinished match was inserted last, with id 8.
    QCOMPARE(abandoned->id, static_cast<std::int64_t>(played.size()));
    const std::vector<PlayedTurn> turns = store->resumeMatch(abandoned->id);
    QCOMPARE(turns.size(), played.back()->kept().turns.size());
    // A new Match with the stored seed, and dialogs that answer nothing, replays the resumed turns
    // through Resume.
    RecordingDialogs noQuestions;
    SeededRandom random(abandoned->seed);
    Match resumed(abandoned->options, abandoned->kestroStarted, noQuestions, random);
    QVERIFY(resumed.Resume(turns));
    const Match &reference = played.back()->match();
    // Rest, legs won and average for each player must equal those of the match that actually
    // played the turns.
    for (Player p : Players) {
        QCOMPARE(resumed.restScore(p), reference.restScore(p));
        QCOMPARE(resumed.legsWon(p), reference.legsWon(p));
        QCOMPARE(resumed.average(p), reference.average(p));
    }
    QCOMPARE(resumed.dartTimerEnabled(), reference.dartTimerEnabled());
    QVERIFY(resumed.results() == reference.results());
}

void tst_HistoryStore::migrationCountsTheKestroPlayersDoubles()
{
    // A file of the fifth step: today's file with the sixth step's columns
    // taken off again, as the version before them left it. A lost match from
    // 170 whose Kestro Player aimed at the bull's eye once in its first turn
    // and at doubles twice in its second, checking out with the second of
    // them; and a match left unfinished.
    TemporaryHistory history;
    const KestroThrow t20{Dart::treble(20), Dart::treble(20), false};
    // The Kestro Player scores 105 from 170, leaving 65. It checks out 65 with treble 15 (45), a
    // dart aimed at double 10 that lands on single 10 (10), and double 5 (10). The person's turn
    // of 45 leaves 125.
    const std::int64_t lost =
        history.keep({.started = T0,
                      .result = MatchResult::Lost,
                      .start = 170,
                      .turns = {{.you = false,
                                 .score = 105,
                                 .rest = 65,
                                 .throws = {t20,
                                            {Dart::treble(20), Dart::single(20), false},
                                            {Dart::bullsEye(), Dart::outerBull(), false}}},
                                {.score = 45, .rest = 125},
                                {.you = false,
                                 .score = 65,
                                 .rest = 0,
                                 .legDarts = 6,
                                 .throws = {{Dart::treble(15), Dart::treble(15), false},
                                            {Dart::double_(10), Dart::single(10), false},
                                            {Dart::double_(5), Dart::double_(5), false}}}}});
    // An unfinished match a day later, which must still be offered after migration.
    const std::int64_t open = history.keepUnfinished(T0 + Day, 60);
    // The turns are read before the file is taken back to step 5, for comparison once the
    // migration has run again.
    const std::vector<PlayedTurn> lostTurns = history.store()->turnsOf(lost);
    history.asVersion(5);

    HistoryStore *store = history.store();
    QVERIFY(store);
    // Opening the step-5 file applies the sixth step again.
    QCOMPARE(pragma(history.path(), "user_version"), "6");
    const std::optional<KeptMatch> kept = store->match(lost);
    QVERIFY(kept);
    // Three darts at a double: the bull once in the first turn, then double 10 and double 5 in the
    // last.
    QCOMPARE(kept->tally[Player::Kestro].doubleDarts, std::int64_t{3});
    QCOMPARE(kept->tally[Player::Kestro].doubleCheckouts, 1);
    // One checkout from three double darts gives 100 / 3, about 33.33 %.
    QCOMPARE(kept->tally[Player::Kestro].checkoutPercentage(), std::optional<double>(100.0 / 3));
    // The person's darts were never counted: no figure rather than 0 %.
    QCOMPARE(kept->tally[Player::You].doubleDarts, std::int64_t{0});
    QCOMPARE(kept->tally[Player::You].checkoutPercentage(), std::nullopt);
    QVERIFY(store->turnsOf(lost) == lostTurns);

    SQLite::Database db(history.path().toStdString(), SQLite::OPEN_READONLY);
    // coalesce turns NULL into -1, so a turn that was never counted is told apart from a count of
    // 0.
    SQLite::Statement turns(db, "SELECT coalesce(double_darts, -1) FROM turns "
                                "WHERE match_id = ? ORDER BY number");
    turns.bind(1, lost);
    std::vector<int> counted;
    while (turns.executeStep())
        counted.push_back(turns.getColumn(0).getInt());
    // The two Kestro turns count 1 and 2; the person's turn between them has no count.
    QCOMPARE(counted, (std::vector<int>{1, -1, 2}));

    // Still listed, and the unfinished one still taken up.
    QCOMPARE(store->matches().size(), std::size_t{1});
    const std::optional<KeptMatch> abandoned = store->abandonedMatch();
    QVERIFY(abandoned);
    QCOMPARE(abandoned->id, open);
    // The unfinished match holds one turn and resumes with it.
    QCOMPARE(store->resumeMatch(open).size(), std::size_t{1});
}

void tst_HistoryStore::dartsAtDoubleKeptWithTheTurn()
{
    // A match that counts the person's darts at a double, kept as it is
    // played: each answer is on the disk with its turn, undo takes it off
    // again, and a fresh run takes the match up with the answers standing.
    TemporaryHistory history;
    HistoryStore *store = history.store();
    QVERIFY(store);
    const MatchOptions options{1, 1, 4, 501};
    constexpr std::uint64_t Seed = 7;
    // The seed is passed explicitly so that the resumed match below can be rebuilt with the same
    // SeededRandom.
    store->beginMatch(options, false, Seed);
    const std::int64_t id = store->currentMatch();
    RecordingDialogs dialogs;
    SeededRandom random(Seed);
    Match match(options, false, dialogs, random);
    // From here on, the store records the match's turns as they are played.
    match.setRecorder(store);
    // Submits the person's score, then ticks until the dart timer is off, so the match has
    // finished handling one entry before the next is submitted.
    auto personEnters = [&](const char *entry) {
        match.SubmitTurn(entry);
        while (match.dartTimerEnabled())
            match.DartTick();
    };
    // The doubleDarts answers of the person's turns, as read back from the store.
    auto keptAnswers = [&] {
        std::vector<std::optional<int>> answers;
        for (const PlayedTurn &turn : store->turnsOf(id))
            if (turn.player == Player::You)
                answers.push_back(turn.doubleDarts);
        return answers;
    };

    // 501 - 180 - 180 - 101 leaves 40, before any counting is switched on.
    personEnters("180");
    personEnters("180");
    personEnters("101"); // 40 left
    // Counting starts only now, so the first three turns keep no answer (nullopt).
    match.setCountDartsAtDouble(true);
    // Scripts the answer to the next question about darts at a double.
    dialogs.answerDoubles(2);
    personEnters("8"); // 32 left
    dialogs.answerDoubles(3);
    // A score of 0 leaves 32, and the answer 3 is recorded with that turn.
    personEnters("0");
    // Both scripted answers were consumed by questions the match actually asked.
    QVERIFY(dialogs.scriptUsed());
    QCOMPARE(match.phase(), Match::Phase::Playing);
    using Answers = std::vector<std::optional<int>>;
    QCOMPARE(keptAnswers(), (Answers{std::nullopt, std::nullopt, std::nullopt, 2, 3}));
    QVERIFY(store->turnsOf(id) == match.turns());

    // Undo removes the last turn together with its answer on disk, and the tally drops back to the
    // 2 darts from the earlier answer.
    QVERIFY(match.UndoTurn());
    QCOMPARE(keptAnswers(), (Answers{std::nullopt, std::nullopt, std::nullopt, 2}));
    QCOMPARE(match.tally()[Player::You].doubleDarts, std::int64_t{2});

    // A fresh run: the match stands where it stood, answers and tallies alike.
    history.close();
    store = history.store();
    QVERIFY(store);
    const std::vector<PlayedTurn> turns = store->resumeMatch(id);
    RecordingDialogs noQuestions;
    SeededRandom again(Seed);
    Match resumed(options, false, noQuestions, again);
    QVERIFY(resumed.Resume(turns));
    QVERIFY(resumed.turns() == match.turns());
    QVERIFY(resumed.tally() == match.tally());
    QVERIFY(store->match(id)->tally == match.tally());
}

void tst_HistoryStore::exportHasOneRowPerTurn()
{
    TemporaryHistory history;
    history.playMatches(3);
    HistoryStore *store = history.store();
    QVERIFY(store);
    // A match quit after some turns: its turns are exported like the others.
    store->beginMatch(historyFormat(4), true);
    const std::int64_t quit = store->currentMatch();
    SeededMatch quitting(4, historyFormat(4), true, store);
    while (quitting.kept().turns.size() < 7)
        QVERIFY(quitting.step());
    quitting.dialogs().setYesChance("Quit", 1.0);
    quitting.match().QuitMatch();
    QCOMPARE(store->match(quit)->result, MatchResult::Quit);
    // A match with one step and no end: it must not appear in the export.
    store->beginMatch(historyFormat(0), false); // unfinished: not exported
    SeededMatch open(3, historyFormat(0), false, store);
    open.step();

    std::ostringstream csv;
    store->exportCsv(csv);
    // Rows end in CRLF; SkipEmptyParts drops the empty piece after the final CRLF, so it does not
    // count as a row.
    const QStringList lines = QString::fromStdString(csv.str()).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), "match,date (UTC),level,leg,set,player,turn,score,points,rest,darts,"
                            "bust,darts at a double");
    // Only listed matches, finished or quit, contribute rows, plus one header line.
    std::size_t turns = 0;
    for (const KeptMatch &m : store->matches())
        turns += store->turnsOf(m.id).size();
    QCOMPARE(static_cast<std::size_t>(lines.size()), turns + 1);

    // The first turn of the first match, field by field.
    const PlayedTurn first = store->turnsOf(1).front();
    const QStringList fields = lines[1].split(',');
    QCOMPARE(fields.size(), 13);
    QCOMPARE(fields[0], "1");
    QVERIFY(QDateTime::fromString(fields[1], "yyyy-MM-dd HH:mm:ss").isValid());
    QCOMPARE(fields[2], QString::number(historyFormat(0).Level));
    QCOMPARE(fields[5], first.player == Player::You ? "You" : "Kestro Player");
    QCOMPARE(fields[7], QString::number(first.score));
    QCOMPARE(fields[8], QString::number(first.points()));
    QCOMPARE(fields[9], QString::number(first.restAfter));
    QCOMPARE(fields[11], first.bust ? "yes" : "no");
    // Not counted for the person in these matches; always for the Kestro Player.
    QCOMPARE(fields[12], first.dartsAtDouble() ? QString::number(*first.dartsAtDouble()) : "");

    // The quit match's turns, in order, as they were played.
    QStringList quitRows;
    // The comma after the id keeps, for example, id 4 from also matching rows of id 41.
    for (const QString &line : lines)
        if (line.startsWith(QString::number(quit) + ','))
            quitRows << line;
    const std::vector<PlayedTurn> &played = quitting.kept().turns;
    QCOMPARE(static_cast<std::size_t>(quitRows.size()), played.size());
    // The rows must come in the order the turns were played.
    for (std::size_t i = 0; i < played.size(); ++i) {
        const QStringList row = quitRows[static_cast<qsizetype>(i)].split(',');
        QCOMPARE(row[3], QString::number(played[i].leg));
        QCOMPARE(row[5], played[i].player == Player::You ? "You" : "Kestro Player");
        QCOMPARE(row[7], QString::number(played[i].score));
        QCOMPARE(row[8], QString::number(played[i].points()));
        QCOMPARE(row[9], QString::number(played[i].restAfter));
        const std::optional<int> atDouble = played[i].dartsAtDouble();
        QCOMPARE(row[12], atDouble ? QString::number(*atDouble) : QString());
    }
}

void tst_HistoryStore::exportPointsAddUpToTheAverage()
{
    // A bust keeps the score entered, and counts nothing: the points column
    // adds up to the average the screens show, the score column does not.
    TemporaryHistory history;
    // Four turns of the person, with 100, 100, a bust of 120 and 100. Points are 100 + 100 + 0 +
    // 100 = 300 over 12 darts, a three-dart average of 75. Summing the score column instead gives
    // 420, or 105.
    const std::int64_t id = history.keep({.started = T0,
                                          .result = MatchResult::Quit,
                                          .youPoints = 300,
                                          .youDarts = 12,
                                          .turns = {{.score = 100, .rest = 401},
                                                    {.score = 100, .rest = 301},
                                                    {.score = 120, .rest = 301, .bust = true},
                                                    {.score = 100, .rest = 201}}});
    std::ostringstream csv;
    history.store()->exportCsv(csv);
    const QStringList lines = QString::fromStdString(csv.str()).split("\r\n", Qt::SkipEmptyParts);
    // One header line and four turn rows.
    QCOMPARE(lines.size(), 5);
    const QStringList heading = lines[0].split(',');
    // Columns are found by their heading; indexOf matches whole strings, so "darts" does not pick
    // up "darts at a double".
    const qsizetype points = heading.indexOf("points");
    const qsizetype darts = heading.indexOf("darts");
    QVERIFY(points > heading.indexOf("score"));
    std::int64_t pointSum = 0;
    std::int64_t dartSum = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList row = lines[i].split(',');
        pointSum += row[points].toInt();
        dartSum += row[darts].toInt();
    }
    // The third line is the third turn, the bust: it scores no points.
    QCOMPARE(lines[3].split(',')[points], "0");
    QCOMPARE(lines[3].split(',')[heading.indexOf("bust")], "yes");
    const MatchTally you = history.store()->match(id)->tally[Player::You];
    QCOMPARE(threeDartAverage(pointSum, dartSum), you.average()); // 75.00, not 105.00
}

void tst_HistoryStore::documentedTablesAreTheSchemas()
{
    // The history's documentation, read as a person reading the file would:
    // each table's columns as its table lists them, and the version.
    QFile docs(QStringLiteral(HISTORY_DOCS));
    QVERIFY(docs.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(docs.readAll());
    const qsizetype from = text.indexOf("\n## The file's tables\n");
    QVERIFY(from >= 0);
    // The section runs from its heading to the next "## " heading.
    const QString section = text.mid(from + 1, text.indexOf("\n## ", from + 1) - from);
    // The capture is the number in "(N now)"; it must equal the latest schema version.
    const QRegularExpression version(
        "user_version` is the number\\s+of steps it has had \\((\\d+) now\\)");
    const QRegularExpressionMatch said = version.match(section);
    QVERIFY2(said.hasMatch(), "the version is not stated");
    QCOMPARE(said.captured(1).toInt(), HistorySchema::latestVersion());

    // "`matches`, one row per match:" opens a table's columns; each row of
    // the table names its columns in its first cell.
    std::map<QString, QStringList> documented;
    QString table;
    const QRegularExpression name("`([a-z0-9_]+)`");
    // A line such as "`matches`, ..." sets the current table. A line starting "| `" is a row of
    // that table. Lines seen before any table opening are skipped.
    for (const QString &line : section.split('\n')) {
        if (const auto opening = QRegularExpression("^`([a-z_]+)`, ").match(line);
            opening.hasMatch())
            table = opening.captured(1);
        if (!line.startsWith("| `") || table.isEmpty())
            continue;
        // section('|', 1, 1) is the text between the first and second pipe, which is the row's
        // first cell; every back-quoted name in that cell is taken as a column.
        for (const auto &column : name.globalMatch(line.section('|', 1, 1)))
            documented[table] << column.captured(1);
    }

    // A new history's tables, as SQLite tells them.
    TemporaryHistory history;
    QVERIFY(history.store());
    // The store is closed before the file is read through a separate connection.
    history.close();
    std::map<QString, QStringList> schema;
    SQLite::Database db(history.path().toStdString(), SQLite::OPEN_READONLY);
    // SQLite's internal sqlite_ tables are left out, so only the history's own tables are
    // compared.
    SQLite::Statement tables(db, "SELECT name FROM sqlite_schema WHERE type = 'table' "
                                 "AND name NOT LIKE 'sqlite_%'");
    while (tables.executeStep()) {
        const std::string tableName = tables.getColumn(0).getString();
        SQLite::Statement columns(db, "SELECT name FROM pragma_table_info(?)");
        columns.bind(1, tableName);
        QStringList &names = schema[QString::fromStdString(tableName)];
        while (columns.executeStep())
            names << QString::fromStdString(columns.getColumn(0).getString());
    }
    QVERIFY(schema.size() >= 4);
    // Both sides are sorted, so the columns may be documented in any order. Comparing the maps
    // also requires the same set of table names on each side.
    for (auto &[_, columns] : documented)
        columns.sort();
    for (auto &[_, columns] : schema)
        columns.sort();
    QCOMPARE(documented, schema);
}

// Generates main(), which runs every slot of tst_HistoryStore without a GUI application.
QTEST_GUILESS_MAIN(tst_HistoryStore)

void tst_HistoryStore::exportOfTheMatchesGiven_data()
{
    // Matches by their place in the fixture: 0 to 3 finished, 4 unfinished.
    QTest::addColumn<QList<int>>("given");
    // Each entry is a place in the fixture: 0 to 3 are finished matches, 4 is unfinished, and -1
    // is an id that is not kept.
    QTest::addColumn<QList<int>>("written"); // whose rows, in order
    QTest::newRow("one of four") << QList<int>{2} << QList<int>{2};
    QTest::newRow("two, in the order given") << QList<int>{3, 0} << QList<int>{3, 0};
    QTest::newRow("an unfinished match has no rows") << QList<int>{1, 4} << QList<int>{1};
    QTest::newRow("an unknown match has no rows") << QList<int>{-1, 0} << QList<int>{0};
    // An empty selection writes the header line alone.
    QTest::newRow("none: the headings alone") << QList<int>{} << QList<int>{};
}

void tst_HistoryStore::exportOfTheMatchesGiven()
{
    QFETCH(QList<int>, given);
    QFETCH(QList<int>, written);
    TemporaryHistory history;
    // Four finished matches of different starts and levels, a day apart, and
    // one left unfinished; each with its own scores, so that a row says whose
    // it is.
    std::vector<std::int64_t> ids;
    const int starts[] = {501, 301, 501, 701};
    // Match i scores 10 + i, 20 + i and 30 + i at level i + 2. For i = 1 (start 301) the rests are
    // 290, 280 and 259, the person's two scores taking 42.
    for (int i = 0; i < 4; ++i)
        ids.push_back(
            history.keep({.started = T0 + i * Day,
                          .result = MatchResult::Quit,
                          .level = i + 2,
                          .start = starts[i],
                          .turns = {{.score = 10 + i, .rest = starts[i] - 10 - i},
                                    {.you = false, .score = 20 + i, .rest = starts[i] - 20 - i},
                                    {.score = 30 + i, .rest = starts[i] - 40 - 2 * i}}}));
    ids.push_back(history.keepUnfinished(T0 + 5 * Day, 100));
    std::vector<std::int64_t> chosen;
    for (int place : given)
        chosen.push_back(place < 0 ? 999 : ids[static_cast<std::size_t>(place)]);

    const QString path = history.filePath("chosen.csv");
    // This overload writes to a file and takes the ids to export; rows must follow the order of
    // the ids given.
    history.store()->exportCsv(path.toStdString(), chosen);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // On failure, QVERIFY2 prints the actual first line.
    QVERIFY2(lines.value(0).startsWith("match,date (UTC),level,"), qPrintable(lines.value(0)));
    QStringList expected;
    // Three rows are expected per chosen match, keyed by id, level (place + 2) and score.
    for (int place : written) {
        const QString match = QString::number(ids[static_cast<std::size_t>(place)]);
        for (int score : {10 + place, 20 + place, 30 + place})
            expected << match + ',' + QString::number(place + 2) + ',' + QString::number(score);
    }
    QStringList got;
    // The header is skipped. Fields 0, 2 and 7 are match, level and score, which together tell
    // whose row it is.
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split(',');
        got << fields.value(0) + ',' + fields.value(2) + ',' + fields.value(7);
    }
    QCOMPARE(got, expected);
}

#include "tst_HistoryStore.moc"
