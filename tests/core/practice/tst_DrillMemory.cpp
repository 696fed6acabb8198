/*
 * Tests what all drill kinds share, through scripted, failing and random dialogs. A refused entry
 * keeps nothing and leaves its text in the entry box. A dialog that throws partway leaves the
 * drill and its recorder as they were. Random sessions with undo are checked after each step,
 * against the state recorded for that turn count and against a fresh drill resumed from the turns.
 * Resume refuses turns the rules could not make. Undo works after the end but not after a quit,
 * and Drill::create refuses bad options with a null drill.
 */
#include "DrillFixture.h"
#include "FailingDialogs.h"
#include "RandomDialogs.h"

#include <QTest>

#include <stdexcept>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::DrillKind)
Q_DECLARE_METATYPE(tembrel::Answer)

namespace {

// The options of each drill used here; checkout practice from a seed whose
// first rest is 40, so that "40" is a checkout.
DrillOptions optionsOf(DrillKind kind)
{
    // The other kinds take seed 0.
    return DrillOptions::of(
        kind, kind == DrillKind::CheckoutPractice ? seedFor(CheckoutRange::All, 40) : 0);
}

// Each box as "title|text", the form the rows list.
QStringList describe(const std::vector<MessageBox> &boxes)
{
    QStringList out;
    for (const MessageBox &box : boxes)
        out << toQString(box.title) + "|" + toQString(box.text);
    return out;
}

} // namespace

// What every drill shares: refused entries keep nothing, a failing box
// leaves the drill as it was, undo and a resume stand exactly where play
// stood, and a quit.
class tst_DrillMemory : public QObject {
    Q_OBJECT

private slots:
    void refusedEntriesKeepNothing_data();
    void refusedEntriesKeepNothing();
    void failingBoxLeavesTheDrillAsItWas_data();
    void failingBoxLeavesTheDrillAsItWas();
    void undoAndResumeStandWherePlayStood_data();
    void undoAndResumeStandWherePlayStood();
    void resumeRefusesTurnsTheRulesDoNotMake_data();
    void resumeRefusesTurnsTheRulesDoNotMake();
    void undoAcrossTheEndButNotAfterAQuit();
    void optionsTheDrillsRefuse_data();
    void optionsTheDrillsRefuse();
};

void tst_DrillMemory::refusedEntriesKeepNothing_data()
{
    QTest::addColumn<DrillKind>("kind");
    QTest::addColumn<QStringList>("before"); // entries played first
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("boxes");

    using A = QList<Answer>;
    using S = QStringList;
    const auto clock = DrillKind::AroundTheClock;
    const auto doubles = DrillKind::DoublesGame;
    const auto checkout = DrillKind::CheckoutPractice;
    const auto scoring = DrillKind::ScoringRound;
    // The bound is the hits the drill can still use, so it drops near the end of the clock.
    const QString hits3 = "Error|Enter the darts that hit: 0 to 3";
    const QString noValidScore = "Error|No valid score";

    QTest::newRow("clock: a fourth hit") << clock << S{} << "4" << A{Answer::Ok} << S{hits3};
    QTest::newRow("clock: a letter") << clock << S{} << "a" << A{Answer::Ok} << S{hits3};
    QTest::newRow("clock: a digit and a letter")
        << clock << S{} << "1a" << A{Answer::Ok} << S{hits3};
    // Six turns of 3 and one hit reach place 20 in Singles, leaving only 20 and the bull, so 0 to
    // 2. One turn of 2 instead reaches the bull, so 0 to 1.
    QTest::newRow("clock: a third hit with two targets left")
        << clock << S(6, "3") + S{"1"} << "3" << A{Answer::Ok}
        << S{"Error|Enter the darts that hit: 0 to 2"};
    QTest::newRow("clock: a second hit at the bull")
        << clock << S(6, "3") + S{"2"} << "2" << A{Answer::Ok}
        << S{"Error|Enter the darts that hit: 0 to 1"};
    // An empty entry asks whether nothing was hit; No refuses it.
    QTest::newRow("clock: empty, No")
        << clock << S{} << "" << A{Answer::No} << S{"For sure|No hit, correct ?"};
    // The doubles game refuses a fourth hit just as the clock does.
    QTest::newRow("doubles: a fourth hit") << doubles << S{"1"} << "4" << A{Answer::Ok} << S{hits3};
    QTest::newRow("doubles: a sign") << doubles << S{} << "-1" << A{Answer::Ok} << S{hits3};
    QTest::newRow("checkout: above 180")
        << checkout << S{} << "181" << A{Answer::Ok} << S{noValidScore};
    // Four digits are refused even when their value is a rest.
    QTest::newRow("checkout: four digits")
        << checkout << S{} << "0040" << A{Answer::Ok} << S{noValidScore};
    QTest::newRow("checkout: a digit and a letter")
        << checkout << S{} << "4a" << A{Answer::Ok} << S{noValidScore};
    QTest::newRow("checkout: empty, No")
        << checkout << S{} << "" << A{Answer::No} << S{"For sure|No score, correct ?"};
    // Answering No to the impossible-score box refuses the entry.
    QTest::newRow("scoring: 163, No")
        << scoring << S{"60"} << "163" << A{Answer::No}
        << S{"Mmmh.....|Really ?!?!\r\nAs far as I know 163 is not possible with 3 "
             "darts !!!\r\nContinue anyway ?"};
    // A leading space is no valid score.
    QTest::newRow("scoring: a space")
        << scoring << S{} << " 60" << A{Answer::Ok} << S{noValidScore};
}

void tst_DrillMemory::refusedEntriesKeepNothing()
{
    QFETCH(DrillKind, kind);
    QFETCH(QStringList, before);
    QFETCH(QString, entry);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, boxes);

    DrillFixture f;
    f.start(optionsOf(kind));
    QVERIFY(f.play(before));
    // The state is taken without the entry box, which is checked on its own below.
    const QString state = stateWithoutEntry(*f.drill);
    const auto kept = f.kept.turns;
    f.dialogs.clear();
    for (Answer a : answers)
        f.dialogs.answer(a);

    f.drill->SubmitTurn(entry.toStdString());

    QCOMPARE(describe(f.dialogs.boxes()), boxes);
    QVERIFY(f.dialogs.scriptUsed());
    QCOMPARE(stateWithoutEntry(*f.drill), state);
    QCOMPARE(toQString(f.drill->entry()), entry); // left in the box to be mended
    QCOMPARE(f.kept.turns, kept);
}

void tst_DrillMemory::failingBoxLeavesTheDrillAsItWas_data()
{
    QTest::addColumn<DrillKind>("kind");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title"); // of the box that fails; empty: the which-dart question
    QTest::addColumn<bool>("kept");     // the entry, once answered: Yes, or three darts

    using S = QStringList;
    QTest::newRow("clock: the darts at the bull")
        << DrillKind::AroundTheClock << S(6, "3") + S{"2"} << "1"
        << "" << true;
    QTest::newRow("clock: no hit, correct ?") << DrillKind::AroundTheClock << S{"1"} << ""
                                              << "For sure" << true;
    QTest::newRow("doubles: a fourth hit") << DrillKind::DoublesGame << S{"2"} << "4"
                                           << "Error" << false;
    QTest::newRow("checkout: the darts of a checkout") << DrillKind::CheckoutPractice << S{} << "40"
                                                       << "" << true;
    QTest::newRow("checkout: an impossible score")
        << DrillKind::CheckoutPractice << S{"41"} << "163"
        << "Mmmh....." << true;
    QTest::newRow("scoring: no score, correct ?") << DrillKind::ScoringRound << S{"100"} << ""
                                                  << "For sure" << true;
}

void tst_DrillMemory::failingBoxLeavesTheDrillAsItWas()
{
    QFETCH(DrillKind, kind);
    QFETCH(QStringList, before);
    QFETCH(QString, entry);
    QFETCH(QString, title);
    QFETCH(bool, kept);

    RecordingDialogs answers;
    // FailingDialogs wraps answers and throws when failOnTitle or failOnDarts is met.
    FailingDialogs dialogs(answers);
    KeptDrillTurns recorder;
    const auto drill = Drill::create(optionsOf(kind), dialogs);
    drill->setRecorder(&recorder);
    for (const QString &e : before)
        drill->SubmitTurn(e.toStdString());
    QCOMPARE(int(drill->turns().size()), before.size());
    // With x refused, the state taken below holds a refused entry in its box, which the throw must
    // not clear.
    drill->SubmitTurn("x"); // refused, and left in the entry box
    QCOMPARE(drill->entry(), std::string("x"));
    answers.clear();
    const QString state = stateOf(*drill);
    const auto keptBefore = recorder.turns;

    dialogs.failOnTitle = title.toStdString();
    dialogs.failOnDarts = title.isEmpty();
    // The throw must come out of SubmitTurn, leaving the state with its entry and the recorder as
    // before.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, drill->SubmitTurn(entry.toStdString()));
    QCOMPARE(stateOf(*drill), state);
    QCOMPARE(recorder.turns, keptBefore);

    // Once the failure is gone the same entry plays as it would have.
    dialogs.failOnTitle.clear();
    dialogs.failOnDarts = false;
    // Yes answers any confirming box and 3 answers the dart question, so each entry plays through.
    // The doubles "4" is refused again and keeps nothing.
    answers.answer(Answer::Yes);
    answers.answerDarts(3);
    drill->SubmitTurn(entry.toStdString());
    QCOMPARE(drill->turns().size(), keptBefore.size() + (kept ? 1 : 0));
    QCOMPARE(recorder.turns, drill->turns());
}

void tst_DrillMemory::undoAndResumeStandWherePlayStood_data()
{
    QTest::addColumn<DrillKind>("kind");
    QTest::addColumn<int>("variant");

    QTest::newRow("around the clock") << DrillKind::AroundTheClock << 0;
    QTest::newRow("around the clock, doubles") << DrillKind::AroundTheClock << 1;
    QTest::newRow("doubles game") << DrillKind::DoublesGame << 0;
    QTest::newRow("checkout practice") << DrillKind::CheckoutPractice << 0;
    QTest::newRow("checkout practice, 2 to 40") << DrillKind::CheckoutPractice << 1;
    QTest::newRow("scoring round") << DrillKind::ScoringRound << 0;
}

void tst_DrillMemory::undoAndResumeStandWherePlayStood()
{
    QFETCH(DrillKind, kind);
    QFETCH(int, variant);

    // Random sessions: entries of every sort, random answers, undo now and
    // then (also past the end). After every step the recorder holds the
    // drill's turns, a new drill resumed from them stands where it stands,
    // and after an undo it stands where it stood with that many turns.
    int endsTakenBack = 0;
    // Forty sessions per row; each number seeds the options, the entry engine and the random
    // answers.
    for (std::uint64_t session = 1; session <= 40; ++session) {
        DrillOptions options = DrillOptions::of(kind, session);
        if (kind == DrillKind::AroundTheClock)
            options.variant = static_cast<ClockVariant>(variant);
        if (kind == DrillKind::CheckoutPractice) {
            options.range = variant == 1 ? CheckoutRange::Low : CheckoutRange::All;
            // Three rests keep the checkout sessions short enough to reach their end.
            options.count = 3;
        }
        std::mt19937 engine(static_cast<std::uint32_t>(session));
        RandomDialogs dialogs(session);
        KeptDrillTurns kept;
        const auto drill = Drill::create(options, dialogs);
        drill->setRecorder(&kept);
        kept.summary = drill->summary();                       // where a new session stands
        // stood[n] is the state after n turns; it is cut back whenever play goes another way after
        // an undo.
        std::vector<QString> stood{stateWithoutEntry(*drill)}; // after 0, 1, ... turns

        for (int step = 0; step < 400; ++step) {
            const std::size_t turns = drill->turns().size();
            // An undo comes on about one step in six, and on every step once the drill is
            // finished, unless the session is left there.
            if (engine() % 6 == 0 || drill->finished()) {
                if (drill->finished() && engine() % 4 == 0)
                    break; // the session left as it ended
                // After an undo the last turn's entered value is back in the box. With no turns
                // UndoTurn returns false and the entry stays as it is.
                const std::string entry =
                    turns ? std::to_string(drill->turns().back().entered) : drill->entry();
                // Counts undos from a finished drill, which must happen at least once over all
                // sessions.
                endsTakenBack += drill->finished();
                QCOMPARE(drill->UndoTurn(), turns > 0);
                QCOMPARE(drill->turns().size(), turns > 0 ? turns - 1 : 0);
                QCOMPARE(drill->entry(), entry);
                QCOMPARE(stateWithoutEntry(*drill), stood[drill->turns().size()]);
            } else {
                drill->SubmitTurn(randomEntry(*drill, engine));
                // This step's dialog log is dropped; only the resumed drill's log is checked.
                dialogs.takeLog();
                if (drill->turns().size() > turns) {
                    QCOMPARE(drill->turns().size(), turns + 1);
                    QCOMPARE(drill->entry(), std::string());
                    // A kept turn drops any later states before the new one is stored.
                    stood.resize(turns + 1);
                    stood.push_back(stateWithoutEntry(*drill));
                } else {
                    // A refused entry leaves the state of the same turn count.
                    QCOMPARE(stateWithoutEntry(*drill), stood[turns]);
                }
            }
            QVERIFY2(kept.fault.empty(), kept.fault.c_str());
            QCOMPARE(kept.turns, drill->turns());
            QCOMPARE(kept.summary, drill->summary());

            // The resumed drill must stand where play stands from the turns alone, asking nothing,
            // so its log stays empty.
            RandomDialogs silent(0);
            const auto resumed = Drill::create(options, silent);
            QVERIFY(resumed->Resume(drill->turns()));
            QCOMPARE(stateWithoutEntry(*resumed), stateWithoutEntry(*drill));
            QVERIFY(silent.takeLog().empty());
        }
    }
    QVERIFY(endsTakenBack > 0); // the sessions reached their end, and went back from it
}

void tst_DrillMemory::resumeRefusesTurnsTheRulesDoNotMake_data()
{
    QTest::addColumn<DrillKind>("kind");
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<int>("index"); // the turn to change
    QTest::addColumn<QString>("change");

    using S = QStringList;
    const auto clock = DrillKind::AroundTheClock;
    // Each row alters one field of a played turn, and Resume must then refuse the whole list.
    QTest::newRow("numbered out of order") << clock << S{"1", "2"} << 1 << "number";
    // The seventh turn of 3 reaches the end at the bull; one more hit would go beyond it.
    QTest::newRow("hits beyond the bull") << clock << S(7, "3") << 6 << "entered+1";
    // A turn of fewer than three darts is allowed only when the bull ends it.
    QTest::newRow("fewer darts without the bull") << clock << S{"1", "2"} << 1 << "darts-1";
    QTest::newRow("another target") << clock << S{"1", "2"} << 1 << "target+1";
    QTest::newRow("doubles: other points")
        << DrillKind::DoublesGame << S{"1", "0", "2"} << 2 << "standing+1";
    // Five misses lose the game at D5, so no turn may follow.
    QTest::newRow("doubles: a turn past the end")
        << DrillKind::DoublesGame << S(5, "0") << 4 << "append";
    // 41 busts a rest of 40; marked as no bust it would be a score.
    QTest::newRow("checkout: a bust taken as a score")
        << DrillKind::CheckoutPractice << S{"41"} << 0 << "bust";
    // One more makes 181.
    QTest::newRow("scoring: above 180")
        << DrillKind::ScoringRound << S{"60", "180"} << 1 << "entered+1";
}

void tst_DrillMemory::resumeRefusesTurnsTheRulesDoNotMake()
{
    QFETCH(DrillKind, kind);
    QFETCH(QStringList, played);
    QFETCH(int, index);
    QFETCH(QString, change);

    DrillFixture f;
    f.start(optionsOf(kind));
    QVERIFY(f.play(played));
    std::vector<DrillTurn> turns = f.drill->turns();
    // The unchanged turns resume as played, so a refusal below comes from the change alone.
    QVERIFY(f.drill->Resume(turns)); // as they were played
    DrillTurn &turn = turns[static_cast<std::size_t>(index)];
    if (change == "number")
        turn.number = 1;
    else if (change == "entered+1")
        ++turn.entered;
    else if (change == "darts-1")
        --turn.darts;
    else if (change == "target+1")
        ++turn.target;
    else if (change == "standing+1")
        ++turn.standing;
    else if (change == "bust")
        turn.bust = false;
    else if (change == "append")
        turns.push_back(
            DrillTurn{static_cast<int>(turns.size()) + 1, 6, 6, 0, 3, false, -15, true});

    // A drill with one turn played shows that a refused Resume leaves its state and its recorder
    // as they were.
    DrillFixture other;
    other.start(optionsOf(kind));
    QVERIFY(other.play(played.mid(0, 1)));
    const QString state = stateOf(*other.drill);
    QVERIFY(!other.drill->Resume(turns));
    QCOMPARE(stateOf(*other.drill), state);
    QVERIFY(other.kept.turns == other.drill->turns());
}

void tst_DrillMemory::undoAcrossTheEndButNotAfterAQuit()
{
    DrillFixture f;
    DrillOptions options = DrillOptions::of(DrillKind::ScoringRound);
    Drill &drill = f.start(options);
    QVERIFY(!drill.UndoTurn()); // nothing to take back
    // options.count turns of 60 play the scoring round to its end.
    QVERIFY(f.play(QStringList(options.count, "60")));
    QVERIFY(drill.finished());
    const QString ended = stateOf(drill);

    // An undo from the end goes back to play with the last entry in the box; submitting it again
    // gives the same ended state.
    QVERIFY(drill.UndoTurn());
    QCOMPARE(drill.phase(), Drill::Phase::Playing);
    QCOMPARE(drill.entry(), std::string("60"));
    QCOMPARE(f.kept.turns.size(), std::size_t(options.count - 1));
    QCOMPARE(f.kept.summary, drill.summary());
    drill.SubmitTurn("60");
    QCOMPARE(stateOf(drill), ended);

    // A finished drill asks no quit question.
    f.dialogs.clear();
    drill.QuitDrill();
    QVERIFY(f.dialogs.boxes().empty());
    // The quit call did nothing, so undo is still open.
    QVERIFY(drill.UndoTurn());

    // No, which is also the box's default answer, keeps the drill playing and records no quit.
    f.dialogs.answer(Answer::No);
    drill.QuitDrill();
    QCOMPARE(describe(f.dialogs.boxes()),
             QStringList{"Quit|Are you sure you want to quit this game ?"});
    QCOMPARE(f.dialogs.boxes().back().defaultAnswer, Answer::No);
    QCOMPARE(drill.phase(), Drill::Phase::Playing);
    QVERIFY(!f.kept.quit);

    // After Yes the drill is quit: undo is closed and no further turn is kept.
    f.dialogs.answer(Answer::Yes);
    drill.QuitDrill();
    QCOMPARE(drill.phase(), Drill::Phase::Quit);
    QVERIFY(f.kept.quit);
    QVERIFY(!drill.canUndo());
    QVERIFY(!drill.UndoTurn());
    const std::size_t turns = drill.turns().size();
    drill.SubmitTurn("60");
    QCOMPARE(drill.turns().size(), turns);
}

void tst_DrillMemory::optionsTheDrillsRefuse_data()
{
    QTest::addColumn<DrillKind>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("valid");

    // Scoring rounds take 10 and 33 turns but not 15. Checkout practice takes one rest but not
    // none, and 9 is no kind at all.
    QTest::newRow("scoring round of 10") << DrillKind::ScoringRound << 10 << true;
    QTest::newRow("scoring round of 33") << DrillKind::ScoringRound << 33 << true;
    QTest::newRow("scoring round of 15") << DrillKind::ScoringRound << 15 << false;
    QTest::newRow("checkout practice of 1") << DrillKind::CheckoutPractice << 1 << true;
    QTest::newRow("checkout practice of none") << DrillKind::CheckoutPractice << 0 << false;
    QTest::newRow("a kind unknown") << static_cast<DrillKind>(9) << 10 << false;
}

void tst_DrillMemory::optionsTheDrillsRefuse()
{
    QFETCH(DrillKind, kind);
    QFETCH(int, count);
    QFETCH(bool, valid);

    DrillOptions options = DrillOptions::of(kind);
    options.count = count;
    RecordingDialogs dialogs;
    const auto drill = Drill::create(options, dialogs);
    QCOMPARE(drill != nullptr, valid);
    if (drill)
        QCOMPARE(drill->options(), options);
}

QTEST_APPLESS_MAIN(tst_DrillMemory)
#include "tst_DrillMemory.moc"
