#include "DrillFixture.h"
#include "HistorySchema.h"
#include "HistoryStore.h"
#include "RandomDialogs.h"
#include "SeededMatch.h"
#include "TemporaryHistory.h"

#include <SQLiteCpp/Database.h>

#include <QTest>

#include <random>
#include <sstream>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::DrillOptions)

namespace {

DrillOptions optionsOf(DrillKind kind, std::uint64_t seed, int variant = 0)
{
    DrillOptions options = DrillOptions::of(kind, seed);
    if (kind == DrillKind::AroundTheClock)
        options.variant = static_cast<ClockVariant>(variant);
    if (kind == DrillKind::CheckoutPractice) {
        options.range = static_cast<CheckoutRange>(variant);
        options.count = 4;
    }
    return options;
}

// A person at the board: random entries of every sort, and now and then
// Ctrl+Z; false once the session is over.
bool step(Drill &drill, std::mt19937 &engine)
{
    if (drill.phase() == Drill::Phase::Quit)
        return false;
    if (drill.finished())
        return engine() % 3 == 0 && drill.UndoTurn(); // mostly left as it ended
    if (engine() % 7 == 0)
        drill.UndoTurn();
    else
        drill.SubmitTurn(randomEntry(drill, engine));
    return true;
}

} // namespace

// Drill sessions in a real history file: each turn on the disk as it stands
// in memory, a session left by a run that stopped offered at the next start
// and taken up where it stood, today's files given the drills' tables with
// their matches as they were, and the export.
class tst_KeptDrill : public QObject {
    Q_OBJECT

private slots:
    void keptAsPlayedAndTakenUp_data();
    void keptAsPlayedAndTakenUp();
    void todaysFileGainsTheDrills();
    void exportHasOneRowPerTurn();
};

void tst_KeptDrill::keptAsPlayedAndTakenUp_data()
{
    QTest::addColumn<DrillKind>("kind");
    QTest::addColumn<int>("variant");
    QTest::newRow("around the clock") << DrillKind::AroundTheClock << 0;
    QTest::newRow("around the clock, trebles only") << DrillKind::AroundTheClock << 2;
    QTest::newRow("the doubles game") << DrillKind::DoublesGame << 0;
    QTest::newRow("checkout practice, 2 to 40") << DrillKind::CheckoutPractice << 0;
    QTest::newRow("checkout practice, all finishes") << DrillKind::CheckoutPractice << 3;
    QTest::newRow("a scoring round") << DrillKind::ScoringRound << 0;
}

void tst_KeptDrill::keptAsPlayedAndTakenUp()
{
    QFETCH(DrillKind, kind);
    QFETCH(int, variant);
    int takenUp = 0;
    for (std::uint64_t session = 1; session <= 6; ++session) {
        TemporaryHistory history;
        const DrillOptions options = optionsOf(kind, session, variant);
        std::mt19937 engine(static_cast<std::uint32_t>(session));
        RandomDialogs dialogs(session);
        auto drill = Drill::create(options, dialogs);
        QVERIFY(drill);
        history.store()->beginDrill(options, drill->summary());
        const std::int64_t id = history.store()->currentDrill();
        QVERIFY(id > 0);
        drill->setRecorder(history.store());

        // The run stops at a random step: up to then, the file holds what
        // the drill's memory holds after every step.
        const int stopAt = 5 + static_cast<int>(engine() % 60);
        for (int i = 0; i < stopAt && step(*drill, engine); ++i) {
            QCOMPARE(history.store()->drillTurnsOf(id), drill->turns());
            QCOMPARE(history.store()->drill(id)->summary, drill->summary());
        }
        const QString stood = stateWithoutEntry(*drill);
        const bool under = drill->phase() == Drill::Phase::Playing;
        drill->setRecorder(nullptr);
        history.close(); // nothing more is written: as a kill leaves it

        // The next start offers a session under way, and takes it up.
        HistoryStore &next = *history.store();
        const std::optional<KeptDrill> abandoned = next.abandonedDrill();
        QCOMPARE(abandoned.has_value(), under);
        QCOMPARE(next.drill(id)->result,
                 under ? DrillResult::Unfinished
                       : (drill->finished() ? DrillResult::Finished : DrillResult::Quit));
        if (!under)
            continue;
        ++takenUp;
        QCOMPARE(abandoned->id, id);
        QCOMPARE(abandoned->options, options);
        auto resumed = Drill::create(abandoned->options, dialogs);
        QVERIFY(resumed->Resume(next.resumeDrill(id)));
        QCOMPARE(next.currentDrill(), id);
        QCOMPARE(stateWithoutEntry(*resumed), stood);

        // Played on to its end, it is kept finished, with its figures.
        resumed->setRecorder(&next);
        for (int i = 0; i < 2000 && !resumed->finished(); ++i)
            resumed->SubmitTurn(randomEntry(*resumed, engine));
        QVERIFY(resumed->finished());
        QCOMPARE(next.drillTurnsOf(id), resumed->turns());
        const std::vector<KeptDrill> kept = next.drills();
        QCOMPARE(kept.size(), std::size_t(1));
        QCOMPARE(kept.front().result, DrillResult::Finished);
        QVERIFY(kept.front().ended >= kept.front().started);
        QCOMPARE(kept.front().summary, resumed->summary());
        QVERIFY(!next.abandonedDrill());
    }
    QVERIFY(takenUp > 0);
}

void tst_KeptDrill::todaysFileGainsTheDrills()
{
    // Today's file: its matches, one of them left unfinished, and the
    // schema before the drills.
    TemporaryHistory history;
    history.playMatches(3);
    HistoryStore &store = *history.store();
    store.beginMatch(historyFormat(2), false, 7);
    const std::int64_t unfinished = store.currentMatch();
    SeededMatch match(7, historyFormat(2), false, &store);
    while (match.kept().turns.size() < 9)
        QVERIFY(match.step());
    const std::vector<KeptMatch> before = store.matches();
    history.asVersion(4);

    HistoryStore &opened = *history.store();
    SQLite::Database reader(history.path().toStdString(), SQLite::OPEN_READONLY);
    QCOMPARE(reader.execAndGet("PRAGMA user_version").getInt(), HistorySchema::latestVersion());
    QCOMPARE(opened.matches(), before);
    QCOMPARE(opened.abandonedMatch()->id, unfinished);
    QVERIFY(opened.resumeMatch(unfinished) == match.kept().turns);
    QVERIFY(opened.drills().empty());

    RandomDialogs dialogs(1);
    auto drill = Drill::create(DrillOptions::of(DrillKind::DoublesGame), dialogs);
    opened.beginDrill(drill->options(), drill->summary());
    drill->setRecorder(&opened);
    for (const char *hits : {"1", "0", "2"})
        drill->SubmitTurn(hits);
    QCOMPARE(opened.drillTurnsOf(opened.currentDrill()), drill->turns());
}

void tst_KeptDrill::exportHasOneRowPerTurn()
{
    // A finished session, a quit one and one under way: the export has the
    // turns of the first two.
    TemporaryHistory history;
    HistoryStore &store = *history.store();
    RandomDialogs dialogs(1);
    std::size_t exported = 0;
    for (const char *how : {"finished", "quit", "under way"}) {
        auto drill = Drill::create(optionsOf(DrillKind::ScoringRound, 1), dialogs);
        store.beginDrill(drill->options(), drill->summary());
        drill->setRecorder(&store);
        const int turns = std::string(how) == "finished" ? 10 : 3;
        for (int i = 0; i < turns; ++i)
            drill->SubmitTurn("60");
        QCOMPARE(drill->finished(), turns == 10);
        if (std::string(how) == "quit") {
            dialogs.setYesChance("Quit", 1);
            drill->QuitDrill();
            QCOMPARE(drill->phase(), Drill::Phase::Quit);
        }
        if (std::string(how) != "under way")
            exported += drill->turns().size();
    }
    std::ostringstream csv;
    store.exportDrillsCsv(csv);
    const QStringList rows = QString::fromStdString(csv.str()).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(rows.front(),
             "drill,date (UTC),kind,settings,turn,round,target,entered,darts,bust,standing");
    QCOMPARE(std::size_t(rows.size() - 1), exported);
    QVERIFY2(rows[1].contains(",Scoring round,10 turns,1,1,0,60,3,no,60"), qPrintable(rows[1]));
}

QTEST_GUILESS_MAIN(tst_KeptDrill)
#include "tst_KeptDrill.moc"
