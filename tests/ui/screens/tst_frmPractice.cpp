/*
 * Plays the practice screen through simulated key presses and checks what it shows and keeps. Each
 * test builds a PracticeScreen, types or pastes entries into its entry box, and then reads the
 * labels back by object name. RecordingDialogs takes the place of message boxes and gives back a
 * pre-set answer. KeptDrillTurns collects the turns the screen hands to its history. A QSignalSpy
 * on drillEnded or drillQuit confirms the screen's signals. A few tests also drive Ctrl+Z undo,
 * Esc, the speaker and resuming from kept turns.
 */
#include "screens/frmPractice.h"

#include "KeptDrillTurns.h"
#include "RecordingDialogs.h"
#include "RecordingSpeaker.h"
#include "practice/CheckoutPractice.h"
#include "practice/Drill.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(tembrel::Answer)
Q_DECLARE_METATYPE(tembrel::DrillKind)
Q_DECLARE_METATYPE(tembrel::ClockVariant)

using namespace tembrel;
using namespace tembrel::test;

namespace {

// A count of 0 keeps the count that DrillOptions::of gives the kind; only a positive count
// replaces it. The variant is always set, so Singles applies unless a row asks for Trebles.
DrillOptions optionsOf(DrillKind kind, int count = 0, ClockVariant variant = ClockVariant::Singles)
{
    DrillOptions options = DrillOptions::of(kind, 7);
    if (count > 0)
        options.count = count;
    options.variant = variant;
    return options;
}

// One practice screen with scripted answers, its drill kept in memory as
// the history keeps it.
struct PracticeScreen {
    // dialogs and kept are declared before screen, so they are built first and destroyed after the
    // screen that holds pointers to them.
    RecordingDialogs dialogs;
    KeptDrillTurns kept;
    std::unique_ptr<frmPractice> screen;

    // keepIn is called before show, so every turn entered afterwards reaches kept.
    explicit PracticeScreen(const DrillOptions &options)
        : screen(std::make_unique<frmPractice>(options, &dialogs))
    {
        screen->keepIn(&kept);
        screen->show();
    }

    // A missing label yields a marker text naming it, so the comparison fails with that name
    // instead of dereferencing a null pointer.
    QString text(const char *name) const
    {
        if (auto *label = screen->findChild<QLabel *>(name))
            return label->text();
        return QString("<no label %1>").arg(name);
    }
    QLineEdit *entry() const { return screen->findChild<QLineEdit *>("txtEntry"); }
    const Drill &drill() const { return screen->drill(); }
    // Types the whole text and then presses Return, which is how the tests submit one turn.
    void enter(const QString &typed) const
    {
        QTest::keyClicks(entry(), typed);
        QTest::keyClick(entry(), Qt::Key_Return);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(entry(), key, modifiers);
    }
    // The last line of the turns list, for example "3.  4: 2 hits". A list with no newline gives
    // back its whole text.
    QString lastListed() const { return text("lblTurns").section(u'\n', -1); }
};

} // namespace

class tst_frmPractice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void typedEntriesPlayTheDrill_data();
    void typedEntriesPlayTheDrill();
    void refusedEntryKeepsNothing_data();
    void refusedEntryKeepsNothing();
    void checkoutPracticeShowsTheRestAndItsAdvice();
    void ctrlZTakesBackTurns();
    void escAsksTheQuitQuestion_data();
    void escAsksTheQuitQuestion();
    void callerSaysTheDrillsCallAfterKeptTurns();
    void resumeShowsWhereTheTurnsLeftIt();
};

// The C locale makes figures such as "63.00" and "0.0 %" format the same wherever the test runs.
void tst_frmPractice::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void tst_frmPractice::typedEntriesPlayTheDrill_data()
{
    QTest::addColumn<DrillKind>("kind");
    QTest::addColumn<ClockVariant>("variant");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("lastListed");
    QTest::addColumn<bool>("ends");

    const auto clock = DrillKind::AroundTheClock;
    const auto doubles = DrillKind::DoublesGame;
    const auto scoring = DrillKind::ScoringRound;
    const auto singles = ClockVariant::Singles;

    // Hits of 3, 0 and 2 from 1: three hits move on to 4, a turn of none stays at 4, and two hits
    // reach 6. The third turn is listed at 4, and the 9 darts are 3 per turn.
    QTest::newRow("around the clock: 5 hits move on to 6")
        << clock << singles << 0 << QStringList{"3", "0", "2"} << "6"
        << "Darts: 9   (3 turns, 9 darts)"
        << "3.  4: 2 hits" << false;
    QTest::newRow("around the clock, trebles only")
        << clock << ClockVariant::Trebles << 0 << QStringList{"1"} << "Treble 2"
        << "Darts: 3   (1 turn, 3 darts)"
        << "1.  1: 1 hit" << false;
    // Going by the expected figures, one hit at D1 moves on to D2, and a missed turn at D2 moves
    // on to D3 with 25 points.
    QTest::newRow("doubles game: a hit adds, a miss takes away")
        << doubles << singles << 0 << QStringList{"1", "0"} << "Double 3"
        << "Points: 25   (2 turns, 6 darts)"
        << "2.  2: 0 hits" << false;
    // Five missed turns, one at each double, end the game at -3 points. The empty prompt and the
    // true flag show that the game is over.
    QTest::newRow("doubles game lost at D5") << doubles << singles << 0 << QStringList(5, "0") << ""
                                             << "Points: -3   (5 turns, 15 darts)"
                                             << "5.  5: 0 hits" << true;
    // 100 and 26 over two three-dart turns give (100 + 26) / 2 = 63.00 as the 3-dart average. The
    // prompt counts the next turn, 3 of 20.
    QTest::newRow("scoring round under way")
        << scoring << singles << 20 << QStringList{"100", "26"} << "Turn 3 of 20"
        << "3-dart average: 63.00   (2 turns, 6 darts)"
        << "2.  26" << false;
    // With the count set to 10, ten entries of 60 finish the round: the average is 60.00 and
    // drillEnded fires once.
    QTest::newRow("scoring round played through")
        << scoring << singles << 10 << QStringList(10, "60") << ""
        << "3-dart average: 60.00   (10 turns, 30 darts)"
        << "10.  60" << true;
}

void tst_frmPractice::typedEntriesPlayTheDrill()
{
    QFETCH(DrillKind, kind);
    QFETCH(ClockVariant, variant);
    QFETCH(int, count);
    QFETCH(QStringList, entries);
    QFETCH(QString, prompt);
    QFETCH(QString, figure);
    QFETCH(QString, lastListed);
    QFETCH(bool, ends);

    PracticeScreen s(optionsOf(kind, count, variant));
    QSignalSpy ended(s.screen.get(), &frmPractice::drillEnded);
    for (const QString &entry : entries)
        s.enter(entry);

    // Accepted entries never raise a message box.
    QVERIFY(s.dialogs.boxes().empty());
    // Each accepted entry hands exactly one turn to the history, and nothing is reported as a
    // fault.
    QCOMPARE(s.kept.turns.size(), static_cast<std::size_t>(entries.size()));
    QVERIFY(s.kept.fault.empty());
    QCOMPARE(s.text("lblDrill"), QString::fromUtf8(caption(kind).data()));
    QCOMPARE(s.text("lblPrompt"), prompt);
    QCOMPARE(s.text("lblFigure"), figure);
    QCOMPARE(s.lastListed(), lastListed);
    QCOMPARE(ended.count(), ends ? 1 : 0);
    // Nothing is entered once the drill is over: the box, its OK and the
    // hint go.
    QCOMPARE(s.entry()->isVisible(), !ends);
    QCOMPARE(s.screen->findChild<QLabel *>("imgOK")->isVisible(), !ends);
    QCOMPARE(s.screen->findChild<QLabel *>("lblHint")->isVisible(), !ends);
    // The entry box is empty after each submitted turn, and also when it is hidden.
    QCOMPARE(s.entry()->text(), QString());
}

void tst_frmPractice::refusedEntryKeepsNothing_data()
{
    QTest::addColumn<DrillKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("inBox");
    QTest::addColumn<QString>("boxText");

    // The "4" stays in the box and the message lists the valid range.
    QTest::newRow("a fourth hit") << DrillKind::AroundTheClock << "4" << false << "4"
                                  << "Enter the darts that hit: 0 to 3";
    // The letter never reaches the box, so Return submits an empty entry. That raises a yes/no
    // question, which the test answers No.
    QTest::newRow("a letter never gets in, and the empty entry is withdrawn")
        << DrillKind::AroundTheClock << "x" << false << ""
        << "No hit, correct ?";
    QTest::newRow("a paste keeps its digits, too many hits")
        << DrillKind::DoublesGame << "1a2" << true << "12"
        << "Enter the darts that hit: 0 to 3";
    // The box accepts at most three digits, so "1812" stops at "181". An empty boxText means the
    // message text is not compared.
    QTest::newRow("a fourth digit never gets in, no three darts score 181")
        << DrillKind::ScoringRound << "1812" << false << "181"
        << "";
}

void tst_frmPractice::refusedEntryKeepsNothing()
{
    QFETCH(DrillKind, kind);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, inBox);
    QFETCH(QString, boxText);

    PracticeScreen s(optionsOf(kind));
    const QString promptBefore = s.text("lblPrompt");
    // A paste goes through the clipboard and Ctrl+V, so the box filters it as it filters pasted
    // text rather than key by key.
    if (pasted) {
        QApplication::clipboard()->setText(typed);
        s.key(Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(s.entry(), typed);
    }
    QCOMPARE(s.entry()->text(), inBox);
    // Withdraws the empty entry's question; the others have only OK.
    s.dialogs.answer(Answer::No);
    s.key(Qt::Key_Return);

    // Exactly one box appears for each refused entry.
    QCOMPARE(s.dialogs.boxes().size(), std::size_t{1});
    if (!boxText.isEmpty())
        QCOMPARE(QString::fromStdString(s.dialogs.boxes().front().text), boxText);
    // A refused entry leaves no turn in the drill or the history. The prompt is unchanged, the box
    // keeps its text for correction, and no turn is listed.
    QVERIFY(s.drill().turns().empty());
    QVERIFY(s.kept.turns.empty());
    QCOMPARE(s.text("lblPrompt"), promptBefore);
    QCOMPARE(s.entry()->text(), inBox);
    QCOMPARE(s.text("lblTurns"), QString());
}

void tst_frmPractice::checkoutPracticeShowsTheRestAndItsAdvice()
{
    PracticeScreen s(optionsOf(DrillKind::CheckoutPractice));
    // The cast holds because the screen was built for DrillKind::CheckoutPractice.
    const auto &drill = static_cast<const CheckoutPractice &>(s.drill());
    // The first rest of the drill is what the prompt shows before any turn.
    const int rest = drill.rests().front();
    QCOMPARE(s.text("lblPrompt"), QString::number(rest));
    QVERIFY(!s.text("lblSuggestion").isEmpty());
    QCOMPARE(s.text("lblSuggestion"),
             QString::fromUtf8(drill.suggestion().data(), qsizetype(drill.suggestion().size())));

    // A turn that scores nothing leaves the rest, and its advice, standing.
    s.enter("0");
    QCOMPARE(s.kept.turns.size(), std::size_t{1});
    QCOMPARE(s.text("lblPrompt"), QString::number(rest));
    QCOMPARE(s.lastListed(), QString("1.  %1: 0").arg(rest));
    QVERIFY(!s.text("lblSuggestion").isEmpty());
    // After one turn with no finish the rate is 0.0 %, and the turn's three darts are counted.
    QCOMPARE(s.text("lblFigure"), QString("Finishes (%): 0.0   (1 turn, 3 darts)"));
}

void tst_frmPractice::ctrlZTakesBackTurns()
{
    // From D1, a hit and then two hits bring the prompt to Double 3.
    PracticeScreen s(optionsOf(DrillKind::DoublesGame));
    s.enter("1");
    s.enter("2");
    QCOMPARE(s.text("lblPrompt"), QString("Double 3"));

    // Ctrl+Z takes back the last turn. It puts its entry "2" back in the box, selected, so typing
    // replaces it. The figures drop back to one turn and 29 points.
    s.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.kept.turns.size(), std::size_t{1});
    QCOMPARE(s.text("lblPrompt"), QString("Double 2"));
    QCOMPARE(s.text("lblFigure"), QString("Points: 29   (1 turn, 3 darts)"));
    QCOMPARE(s.entry()->text(), QString("2"));
    QCOMPARE(s.entry()->selectedText(), QString("2"));

    // The undone entry, typed over, plays the turn again.
    s.enter("0");
    QCOMPARE(s.text("lblFigure"), QString("Points: 25   (2 turns, 6 darts)"));

    // Two more undos take back both remaining turns and return to Double 1.
    s.key(Qt::Key_Z, Qt::ControlModifier);
    s.key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(s.kept.turns.empty());
    QCOMPARE(s.text("lblPrompt"), QString("Double 1"));
    // Nothing left to take back.
    s.key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(s.drill().turns().empty());
    QCOMPARE(s.entry()->text(), QString("1"));

    // The turn that lost the game, taken back: the box, OK and the hint
    // are there again.
    for (int round = 0; round < 5; ++round)
        s.enter("0");
    QVERIFY(s.drill().finished());
    // The key goes to the screen itself because the entry box is hidden once the game is lost.
    QTest::keyClick(s.screen.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!s.drill().finished());
    // Taking back the losing turn shows the entry box, its OK image and the hint again.
    for (const char *shown : {"txtEntry", "imgOK", "lblHint"})
        QVERIFY2(s.screen->findChild<QWidget *>(shown)->isVisible(), shown);
    QVERIFY(s.dialogs.boxes().empty());
    QVERIFY(s.kept.fault.empty());
}

void tst_frmPractice::escAsksTheQuitQuestion_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("quits");

    QTest::newRow("Yes quits") << Answer::Yes << true;
    QTest::newRow("No plays on") << Answer::No << false;
}

void tst_frmPractice::escAsksTheQuitQuestion()
{
    QFETCH(Answer, answer);
    QFETCH(bool, quits);

    PracticeScreen s(optionsOf(DrillKind::AroundTheClock));
    // Counts drillQuit so the test can tell whether the Yes answer ends the drill.
    QSignalSpy quit(s.screen.get(), &frmPractice::drillQuit);
    s.enter("2");
    // Types a "1" that is not submitted, to see whether a No answer keeps it.
    QTest::keyClicks(s.entry(), "1");
    // The answer is set before Esc because the recording dialog returns it at once when asked.
    s.dialogs.answer(answer);
    s.key(Qt::Key_Escape);

    QCOMPARE(s.dialogs.boxes().size(), std::size_t{1});
    // The quit question offers Yes and No.
    QCOMPARE(s.dialogs.boxes().front().buttons, Buttons::YesNo);
    QCOMPARE(quit.count(), quits ? 1 : 0);
    QCOMPARE(s.kept.quit, quits);
    QCOMPARE(s.drill().phase(), quits ? Drill::Phase::Quit : Drill::Phase::Playing);
    // Only the turn submitted before Esc is kept, whatever the answer.
    QCOMPARE(s.kept.turns.size(), std::size_t{1});
    if (!quits) {
        // The entry typed before Esc is still there to submit.
        QCOMPARE(s.entry()->text(), QString("1"));
        s.key(Qt::Key_Return);
        QCOMPARE(s.kept.turns.size(), std::size_t{2});
    }
}

void tst_frmPractice::callerSaysTheDrillsCallAfterKeptTurns()
{
    PracticeScreen s(optionsOf(DrillKind::DoublesGame));
    RecordingSpeaker speaker;
    // From here on, the screen speaks its calls through the recording speaker.
    s.screen->callOn(&speaker);
    s.enter("1");
    // A refused entry is not kept, so it adds nothing to what the speaker says.
    s.enter("4"); // refused: no call
    s.key(Qt::Key_Z, Qt::ControlModifier);

    // The whole sequence of calls, ending with RecordingSpeaker::Stop after the undo.
    const std::vector<std::string> said{"Double 1.", "Double 2.", RecordingSpeaker::Stop};
    QCOMPARE(speaker.said(), said);
}

void tst_frmPractice::resumeShowsWhereTheTurnsLeftIt()
{
    // The inner scope destroys the first screen before the second one is built; turns is copied
    // out beforehand.
    std::vector<DrillTurn> turns;
    {
        PracticeScreen first(optionsOf(DrillKind::DoublesGame));
        first.enter("3");
        first.enter("0");
        turns = first.kept.turns;
    }
    PracticeScreen s(optionsOf(DrillKind::DoublesGame));
    // resume returns true and replays the two kept turns onto the fresh screen.
    QVERIFY(s.screen->resume(turns));
    QCOMPARE(s.text("lblPrompt"), QString("Double 3"));
    QCOMPARE(s.text("lblFigure"), QString("Points: 29   (2 turns, 6 darts)"));
    QCOMPARE(s.lastListed(), QString("2.  2: 0 hits"));
    // Resumed turns are the history's already.
    QVERIFY(s.kept.turns.empty());

    // With the first turn's entry changed from 3 to 2, resume returns false and the screen stays
    // at its start, Double 1.
    turns.front().entered = 2;
    PracticeScreen other(optionsOf(DrillKind::DoublesGame));
    QVERIFY(!other.screen->resume(turns));
    QCOMPARE(other.text("lblPrompt"), QString("Double 1"));
}

QTEST_MAIN(tst_frmPractice)
#include "tst_frmPractice.moc"
