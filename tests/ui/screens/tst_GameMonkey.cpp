/*
 * Drives the real game screen with a seeded stream of random person events, one at a time, and
 * checks the match rules after each one. Monkey::event picks one of 23 cases, acts on the screen,
 * and hands the dialogs' log to a MatchChecker, choosing the check (submit, quit, undo, tick or
 * other) from what was done. The which-dart question comes back through RandomDialogs into
 * askForReal, which pokes the real modal dialog from a zero-interval timer until it answers. Once
 * a match has ended and had two more events, it is checked in full, counted, closed and replaced.
 * tst_GameMonkey::monkey reads the seed and event count from the environment, runs a Monkey and
 * reports its counters.
 */
#include "MatchChecker.h"
#include "RandomDialogs.h"
#include "match/Match.h"
#include "match/ResultsSheet.h"
#include "opponent/SeededRandom.h"
#include "screens/frmGame.h"
#include "screens/frmWichDart.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <deque>
#include <iostream>
#include <memory>
#include <random>
#include <tuple>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// TEMBREL_MONKEY_SEED and TEMBREL_MONKEY_EVENTS set the run (defaults 1 and
// 5000); a failure names the seed and the event.
constexpr int DefaultEvents = 5000;

// A person let loose on the real game screen: random keys, pastes, clicks,
// Ctrl+Z, dart ticks and close boxes, one event at a time, with the boxes answered
// at random and the which-dart dialog shown for real and clicked at random.
// After every event the entry box must hold at most three digits and a
// MatchChecker must find the rules of the match intact. A finished match
// is poked a little more, then closed, and the next one begins.
class Monkey {
public:
    // Every random choice in the run, including each match's SeededRandom and RandomDialogs seeds,
    // is drawn from m_engine, so one seed replays the same run.
    explicit Monkey(std::uint64_t seed) : m_seed(seed), m_engine(seed) {}

    // The loop can overshoot events, because a single event() may add several to m_events (hovers,
    // dialog pokes, typed scores). It returns at the first failure and leaves that screen in
    // place; only a passed run destroys the screen here.
    bool run(int events)
    {
        newMatch();
        while (m_events < events) {
            if (!event())
                return false;
        }
        m_screen.reset();
        return true;
    }

    const std::string &failure() const { return m_failure; }

    // Public so the test can print and verify them after the run.
    int m_events = 0;
    int m_matches = 0;
    int m_won = 0;
    int m_quit = 0;
    int m_turns = 0;
    int m_whichDart = 0;
    int m_dialogEvents = 0;
    int m_undoKeys = 0;
    int m_undone = 0; // Ctrl+Z that took a turn back

private:
    // The top 53 bits of a 64-bit draw, times 2^-53, give a double in [0, 1) that never reaches 1,
    // so below(n) yields 0 to n-1: with uniform() = 0.9, below(4) is 3.
    double uniform() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }
    int below(int n) { return static_cast<int>(uniform() * n); }

    QLineEdit *entry() const { return m_screen->findChild<QLineEdit *>("txtScore"); }
    QLabel *label(const char *name) const { return m_screen->findChild<QLabel *>(name); }
    // Keys go to the entry box while it is shown, else to the game screen itself.
    QWidget *keyTarget() const
    {
        QLineEdit *box = entry();
        return box->isVisible() ? static_cast<QWidget *>(box) : m_screen.get();
    }

    // The old screen is destroyed before m_random and m_dialogs are replaced, because it was built
    // on *m_random and m_dialogs and must not outlive them. Legs and sets are 1 or 2, level 1 to
    // 10, and 170 fills two of the four start slots, so it comes up half the time.
    void newMatch()
    {
        m_screen.reset();
        ++m_matches;
        constexpr std::array<std::int16_t, 4> starts{170, 170, 301, 501};
        const MatchOptions options{
            static_cast<std::int16_t>(below(2) + 1), static_cast<std::int16_t>(below(2) + 1),
            static_cast<std::int16_t>(below(10) + 1), starts[static_cast<std::size_t>(below(4))]};
        const bool kestroStart = below(2) == 1;
        m_random = std::make_unique<SeededRandom>(m_engine());
        m_dialogs = std::make_unique<RandomDialogs>(m_engine());
        // Each quit question is answered Yes with a 0.04 chance.
        m_dialogs->setYesChance("Quit", 0.04);
        m_dialogs->setDartsAnswer([this](int rest) { return askForReal(rest); });
        m_screen = std::make_unique<frmGame>(options, kestroStart, *m_random, 0, m_dialogs.get());
        // Parented to the screen, so it is destroyed together with it; the raw pointer is only
        // valid until the next newMatch.
        m_wichDart = new frmWichDart(m_screen.get());
        m_ended = 0;
        m_endSignals = 0;
        QObject::connect(m_screen.get(), &frmGame::matchWon, [this] { ++m_endSignals; });
        QObject::connect(m_screen.get(), &frmGame::matchQuit, [this] { ++m_endSignals; });
        m_checker = std::make_unique<MatchChecker>(m_screen->match(), kestroStart);
        m_screen->show();
        m_screen->activateWindow();
        note("new match: legs " + std::to_string(options.Legs) + " sets " +
             std::to_string(options.Sets) + " level " + std::to_string(options.Level) + " start " +
             std::to_string(options.Start) +
             (kestroStart ? ", the Kestro Player starts" : ", the person starts"));
    }

    // Keeps only the 15 most recent notes, each prefixed with the event count, for the failure
    // report.
    void note(std::string what)
    {
        if (m_last.size() == 15)
            m_last.pop_front();
        m_last.push_back(std::to_string(m_events) + ": " + std::move(what));
    }

    // Returns false so callers can end with return fail(...); the replay line gives the seed and
    // the event count reached at the failure.
    bool fail(const std::string &what)
    {
        m_failure = "game screen monkey: seed " + std::to_string(m_seed) + ", event " +
                    std::to_string(m_events) + ": " + what + "\nlast events:\n";
        for (const std::string &e : m_last)
            m_failure += "  " + e + "\n";
        m_failure += "replay: TEMBREL_MONKEY_SEED=" + std::to_string(m_seed) +
                     " TEMBREL_MONKEY_EVENTS=" + std::to_string(m_events);
        return false;
    }

    // An empty box passes; any character outside 0 to 9 or a fourth character fails.
    bool entryHoldsAtMostThreeDigits() const
    {
        const QString text = entry()->text();
        if (text.size() > 3)
            return false;
        for (QChar c : text)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    }

    // The which-dart question, asked with the real dialog: the monkey keeps
    // poking it (buttons offered or not, keys, its close box, the game
    // screen's close box) until it answers.
    int askForReal(int rest)
    {
        ++m_whichDart;
        note("the which-dart dialog for " + std::to_string(rest));
        int pokes = 0;
        // ask() below runs its own modal loop, so this zero-interval timer fires inside it; each
        // timeout is one event. Timeouts while the dialog is hidden do nothing and count nothing.
        QTimer poke;
        poke.setInterval(0);
        QObject::connect(&poke, &QTimer::timeout, [&] {
            if (!m_wichDart->isVisible())
                return;
            ++m_events;
            ++m_dialogEvents;
            // After 40 pokes the dialog is closed outright, so ask() always returns in the end.
            if (++pokes > 40) {
                note("  dialog: closed after 40 events");
                m_wichDart->close();
                return;
            }
            QWidget *focus = m_wichDart->focusWidget() ? m_wichDart->focusWidget()
                                                       : static_cast<QWidget *>(m_wichDart);
            // Drawn before the case, but used only by the click cases, to pick among cmdDarts0 to
            // cmdDarts3.
            const int k = below(4);
            switch (below(8)) {
            case 0:
            case 1: {
                auto *button = m_wichDart->findChild<QPushButton *>(QString("cmdDarts%1").arg(k));
                note("  dialog: click cmdDarts" + std::to_string(k) +
                     (button->isEnabled() ? "" : " (not offered)"));
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
            case 2:
                note("  dialog: Enter");
                QTest::keyClick(focus, Qt::Key_Return);
                break;
            case 3:
                note("  dialog: Space");
                QTest::keyClick(focus, Qt::Key_Space);
                break;
            case 4:
                note("  dialog: Esc");
                QTest::keyClick(focus, Qt::Key_Escape);
                break;
            case 5:
                note("  dialog: Tab");
                QTest::keyClick(focus, Qt::Key_Tab);
                break;
            case 6:
                note("  dialog: close box");
                m_wichDart->close();
                break;
            case 7:
                note("  dialog: the game screen's close box");
                m_screen->close();
                break;
            }
            // A failure cannot be returned from inside the lambda, so it is stored and event()
            // reports it after the event that asked the question.
            if (!entryHoldsAtMostThreeDigits())
                m_dialogFailure = "the entry box holds \"" + entry()->text().toStdString() + "\"";
        });
        poke.start();
        // Blocks until the dialog answers; that number goes back through RandomDialogs to the
        // screen.
        const int darts = m_wichDart->ask(rest);
        poke.stop();
        note("  dialog answered " + std::to_string(darts));
        return darts;
    }

    // Mouse moves and event processing may let the zero-interval dart timer
    // fire once: a dart, or nothing.
    template <typename Action> bool tickOrNothing(Action action)
    {
        // If none of these five values changes, the action is judged as a plain event; any change
        // means the dart timer fired inside it and it is judged as a tick.
        const Match &m = m_screen->match();
        const auto before = std::make_tuple(m.KestroDart(), m.KestroTurns(), m.LegsPlayed(),
                                            m.phase(), m.restScore(Player::Kestro));
        action();
        const auto after = std::make_tuple(m.KestroDart(), m.KestroTurns(), m.LegsPlayed(),
                                           m.phase(), m.restScore(Player::Kestro));
        const auto log = m_dialogs->takeLog();
        return before == after ? m_checker->afterOther(log) : m_checker->afterTick(log);
    }

    bool hover(QWidget *widget, QPoint at)
    {
        ++m_events;
        return tickOrNothing([&] { QTest::mouseMove(widget, at); });
    }

    // The cases are weighted by how many labels share a body: digits, for example, take 4 of the
    // 23 draws and Enter 3.
    bool event()
    {
        ++m_events;
        const Match &m = m_screen->match();
        // Chosen before the action, so a key goes where the keyboard would have been at the moment
        // it was pressed.
        QWidget *target = keyTarget();
        bool ok = true;
        switch (below(23)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const char digit = static_cast<char>('0' + below(10));
            note(std::string("key ") + digit);
            QTest::keyClick(target, digit);
            ok = m_checker->afterOther(m_dialogs->takeLog());
            break;
        }
        case 4: {
            // Ten characters, matching below(10), so the terminating null is never picked.
            static const char others[] = "aZx+-., /*";
            const char c = others[below(10)];
            note(std::string("key '") + c + "'");
            QTest::keyClick(target, c);
            ok = m_checker->afterOther(m_dialogs->takeLog());
            break;
        }
        case 5: {
            static const std::array keys{Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,
                                         Qt::Key_Home, Qt::Key_End};
            note("editing key");
            QTest::keyClick(target, keys[static_cast<std::size_t>(below(5))]);
            ok = m_checker->afterOther(m_dialogs->takeLog());
            break;
        }
        case 6:
        case 7:
        case 8: {
            const std::string text = entry()->text().toStdString();
            note("Enter with \"" + text + "\" at the rest " +
                 std::to_string(m.restScore(Player::You)));
            QTest::keyClick(target, below(2) ? Qt::Key_Return : Qt::Key_Enter);
            ok = m_checker->afterSubmit(text, m_dialogs->takeLog());
            break;
        }
        case 9:
            note("Esc");
            QTest::keyClick(target, Qt::Key_Escape);
            ok = m_checker->afterQuit(m_dialogs->takeLog());
            break;
        case 10: {
            // Thirteen characters for below(13); the pasted text is 0 to 6 characters long and may
            // be empty.
            static const char chars[] = "0123456789a -";
            QString pasted;
            for (int n = below(7); n > 0; --n)
                pasted += QChar(chars[below(13)]);
            note("paste \"" + pasted.toStdString() + "\"");
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keySequence(target, QKeySequence::Paste);
            ok = m_checker->afterOther(m_dialogs->takeLog());
            break;
        }
        case 11:
        case 12: { // OK or Cancel: hover the picture, then click the lit one
            // OK is chosen two times in three.
            const bool okButton = below(3) != 0;
            note(okButton ? "click OK" : "click Cancel");
            // Hovering the background first and then the picture is meant to light the picture;
            // each hover is an event and may let a dart fly. If the lit picture is not shown
            // afterwards, nothing is clicked.
            ok = hover(m_screen.get(), QPoint(40, 300)) &&
                 hover(label(okButton ? "imgOK" : "imgCancel"), QPoint(50, 17));
            QLabel *lit = label(okButton ? "imgOkAan" : "imgCancelAan");
            if (ok && lit->isVisible()) {
                const std::string text = entry()->text().toStdString();
                QTest::mouseClick(lit, Qt::LeftButton, {}, QPoint(50, 17));
                ok = okButton ? m_checker->afterSubmit(text, m_dialogs->takeLog())
                              : m_checker->afterQuit(m_dialogs->takeLog());
            }
            break;
        }
        case 13:
            note("click the plain OK picture");
            QTest::mouseClick(label("imgOK"), Qt::LeftButton, {}, QPoint(50, 17));
            ok = m_checker->afterOther(m_dialogs->takeLog());
            break;
        case 14:
        case 15:
        case 16:
        case 17:
            note("events processed");
            ok = tickOrNothing([] { QCoreApplication::processEvents(); });
            break;
        case 18:
            note("a tick of the dart timer");
            m_screen->tmrDarts_Timer();
            ok = m_checker->afterTick(m_dialogs->takeLog());
            break;
        case 20:
        case 21: { // a whole score typed over what the box holds: a plausible one, or the rest
            const int rest = m.restScore(Player::You);
            // With the rest at 180 or below, one draw in three types the rest exactly; otherwise
            // the score is below(min(181, rest)): rest 501 gives 0 to 180, rest 40 gives 0 to 39.
            const int score = below(3) == 0 && rest <= 180 ? rest : below(std::min(181, rest));
            note("types " + std::to_string(score));
            // Three backspaces clear any entry the box may hold, since it holds at most three
            // digits.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(target, Qt::Key_Backspace);
            QTest::keyClicks(target, QString::number(score));
            // The backspaces and typing count as four events in all.
            m_events += 3;
            ok = m_checker->afterOther(m_dialogs->takeLog());
            break;
        }
        case 22: {
            const bool won = m.phase() == Match::Phase::Won;
            const std::int64_t darts = m.DartsThrown(Player::You);
            note("Ctrl+Z");
            QTest::keySequence(target, QKeySequence::Undo);
            ++m_undoKeys;
            // Counted only if the person's thrown darts went down, that is, a turn was really
            // taken back.
            m_undone += m.DartsThrown(Player::You) < darts ? 1 : 0;
            ok = m_checker->afterUndo(m_dialogs->takeLog());
            // The end signal already counted is taken off and the count of events after the end
            // restarts, so the repeated win is reported exactly once.
            if (won && m.phase() == Match::Phase::Playing) {
                // The win was taken back: it is reported again when it comes.
                --m_endSignals;
                m_ended = 0;
            }
            break;
        }
        case 19:
            if (below(4) == 0) {
                note("the close box");
                m_screen->close();
                ok = m_checker->afterQuit(m_dialogs->takeLog());
            } else {
                note("the mouse over the background");
                ok = hover(m_screen.get(), QPoint(20 + below(600), 300 + below(200)));
            }
            break;
        }
        if (!ok)
            return fail(m_checker->violation());
        if (!m_dialogFailure.empty())
            return fail(m_dialogFailure);
        if (!entryHoldsAtMostThreeDigits())
            return fail("the entry box holds \"" + entry()->text().toStdString() + "\"");

        if (m.phase() == Match::Phase::Playing)
            return true;
        // A finished match takes a few more events, which change nothing,
        // and then its owner closes it.
        if (++m_ended < 3)
            return true;
        // Reached on the third event counted since the match ended, the one that ended it
        // included.
        if (!m_checker->finalCheck())
            return fail(m_checker->violation());
        // Exactly one of matchWon and matchQuit must have been emitted.
        if (m_endSignals != 1)
            return fail("the end of the match was reported " + std::to_string(m_endSignals) +
                        " times");
        // Any finished phase other than Won is counted as a quit.
        ++(m.phase() == Match::Phase::Won ? m_won : m_quit);
        const ResultsSheet results = m_screen->match().results();
        for (const auto &leg : results.YouLegScores)
            m_turns += static_cast<int>(leg.size());
        for (const auto &leg : results.KestroLegScores)
            m_turns += static_cast<int>(leg.size());
        // A close that is refused but leaves the screen hidden still passes.
        if (!m_screen->close() && m_screen->isVisible())
            return fail("the finished game screen refuses to close");
        newMatch();
        return true;
    }

    std::uint64_t m_seed;
    std::mt19937_64 m_engine;
    std::unique_ptr<SeededRandom> m_random;
    std::unique_ptr<RandomDialogs> m_dialogs;
    std::unique_ptr<MatchChecker> m_checker;
    std::unique_ptr<frmGame> m_screen;
    frmWichDart *m_wichDart = nullptr;
    // Events counted since the match ended; reset per match and after an undone win.
    int m_ended = 0;
    // matchWon plus matchQuit emissions for this match.
    int m_endSignals = 0;
    std::deque<std::string> m_last;
    std::string m_failure;
    // Set from inside askForReal and checked after every event; newMatch leaves it as it is.
    std::string m_dialogFailure;
};

} // namespace

class tst_GameMonkey : public QObject {
    Q_OBJECT

private slots:
    void monkey();
};

void tst_GameMonkey::monkey()
{
    bool ok = false;
    // A missing or unparsable seed gives 1, and a missing or non-numeric event count gives
    // DefaultEvents.
    std::uint64_t seed = qEnvironmentVariable("TEMBREL_MONKEY_SEED").toULongLong(&ok);
    if (!ok)
        seed = 1;
    int events = qEnvironmentVariableIntValue("TEMBREL_MONKEY_EVENTS", &ok);
    if (!ok)
        events = DefaultEvents;

    Monkey monkey(seed);
    const bool passed = monkey.run(events);
    qInfo().noquote() << QString("seed %1: %2 events (%3 in the which-dart dialog), %4 matches "
                                 "(%5 won, %6 quit), %7 turns, %8 which-dart questions, "
                                 "Ctrl+Z %9 times (%10 took a turn back)")
                             .arg(seed)
                             .arg(monkey.m_events)
                             .arg(monkey.m_dialogEvents)
                             .arg(monkey.m_matches)
                             .arg(monkey.m_won)
                             .arg(monkey.m_quit)
                             .arg(monkey.m_turns)
                             .arg(monkey.m_whichDart)
                             .arg(monkey.m_undoKeys)
                             .arg(monkey.m_undone);
    if (!passed) // in full: Qt Test shortens long messages
        std::cerr << monkey.failure() << std::endl;
    // Only the first line of the failure goes into the Qt Test message.
    QVERIFY2(passed, monkey.failure().substr(0, monkey.failure().find('\n')).c_str());
    // run() only returns true once m_events has reached events, so this holds after a pass.
    QVERIFY(monkey.m_events >= events);
    if (events >= DefaultEvents) {
        // The run reached the ends a person reaches.
        QVERIFY(monkey.m_won > 0 && monkey.m_quit > 0 && monkey.m_whichDart > 0);
        QVERIFY(monkey.m_undone > 0);
    }
}

QTEST_MAIN(tst_GameMonkey)
#include "tst_GameMonkey.moc"
