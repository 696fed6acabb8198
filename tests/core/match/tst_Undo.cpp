#include "MatchFixture.h"

#include <QTest>

#include <vector>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::Answer)
Q_DECLARE_METATYPE(std::vector<tembrel::Answer>)
Q_DECLARE_METATYPE(std::vector<tembrel::Dart>)

namespace {

// Where a row's turn is played from.
enum class Before {
    FirstTurn,  // the match's first turn, 501
    You100,     // the person at 100, the Kestro Player at 501
    You40,      // the person at 40
    KestroAt40, // the person on throw, the Kestro Player at 40
};

// A dart of the Kestro Player in a row: NoScore stands for a bouncer.
constexpr Dart Bouncer = Dart::noScore();

// The state with the entry box's line replaced, as an undo leaves it.
QString withEntry(QString state, const QString &entry)
{
    return state.left(state.lastIndexOf("\nentry: ")) + "\nentry: " + entry;
}

} // namespace

// Taking back the person's turns: the match, the history and the random
// draws return to where they stood, whatever followed the turn.
class tst_Undo : public QObject {
    Q_OBJECT

private slots:
    void init();
    void undoTakesBackTheTurnAndAllAfterIt_data();
    void undoTakesBackTheTurnAndAllAfterIt();
    void undoRepeatsBackToTheFirstTurn();
    void theKestroPlayersLuckStays();
    void nothingToUndo_data();
    void nothingToUndo();

private:
    bool playTo(Before before);
    bool kestroDarts(const std::vector<Dart> &darts);

    MatchFixture f;
};

void tst_Undo::init()
{
    // Each test is a match of its own, as after the options screen's OK.
}

bool tst_Undo::playTo(Before before)
{
    switch (before) {
    case Before::FirstTurn: return true;
    case Before::You100: return f.youTo(100);
    case Before::You40: return f.youTo(40);
    case Before::KestroAt40: return f.kestroTo(40) && f.kestroBounceTurn();
    }
    return false;
}

bool tst_Undo::kestroDarts(const std::vector<Dart> &darts)
{
    for (const Dart &dart : darts)
        if (dart == Bouncer ? !f.kestroBounces() : !f.kestroThrows(dart))
            return false;
    return true;
}

void tst_Undo::undoTakesBackTheTurnAndAllAfterIt_data()
{
    QTest::addColumn<int>("legs"); // option indexes: 1 single, 2 best of 3
    QTest::addColumn<int>("sets");
    QTest::addColumn<int>("start");
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<std::vector<Answer>>("answers");
    QTest::addColumn<int>("darts");                // the which-dart answer, -1 for none
    QTest::addColumn<std::vector<Dart>>("kestro"); // its darts after the turn
    QTest::addColumn<int>("legsPlayed");           // once all is thrown

    const std::vector<Answer> none;
    const std::vector<Dart> noDarts;
    const Dart T20 = Dart::treble(20);
    QTest::newRow("the match's first turn")
        << 1 << 1 << 501 << Before::FirstTurn << "60" << none << -1 << noDarts << 0;
    QTest::newRow("a bust") << 1 << 1 << 501 << Before::You100 << "99" << none << -1
                            << std::vector{T20} << 0;
    QTest::newRow("an impossible score kept")
        << 1 << 1 << 501 << Before::FirstTurn << "163" << std::vector{Answer::Yes} << -1
        << std::vector{T20, Bouncer} << 0;
    QTest::newRow("an empty entry")
        << 1 << 1 << 501 << Before::You100 << "" << std::vector{Answer::Yes} << -1 << noDarts << 0;
    QTest::newRow("during the Kestro Player's darts")
        << 1 << 1 << 501 << Before::You100 << "60" << none << -1 << std::vector{T20, T20} << 0;
    QTest::newRow("after the Kestro Player's whole turn")
        << 1 << 1 << 501 << Before::You100 << "45" << none << -1 << std::vector{T20, Bouncer, T20}
        << 0;
    for (int darts = 1; darts <= 3; ++darts) {
        QTest::addRow("a checkout with %d darts that won the match", darts)
            << 1 << 1 << 501 << Before::You40 << "40"
            << std::vector{Answer::Ok, Answer::Ok, Answer::Ok} << darts << noDarts << 1;
    }
    QTest::newRow("a checkout that won a leg")
        << 2 << 1 << 501 << Before::You40 << "40" << std::vector{Answer::Ok} << 2 << noDarts << 1;
    QTest::newRow("across a set end, the next leg under way")
        << 1 << 2 << 170 << Before::FirstTurn << "170" << std::vector{Answer::Ok, Answer::Ok} << 3
        << std::vector{T20, T20} << 1;
    QTest::newRow("the Kestro Player's checkout after it")
        << 2 << 1 << 501 << Before::KestroAt40 << "0" << std::vector{Answer::Ok} << -1
        << std::vector{Dart::double_(20)} << 1;
}

void tst_Undo::undoTakesBackTheTurnAndAllAfterIt()
{
    QFETCH(int, legs);
    QFETCH(int, sets);
    QFETCH(int, start);
    QFETCH(Before, before);
    QFETCH(QString, entry);
    QFETCH(std::vector<Answer>, answers);
    QFETCH(int, darts);
    QFETCH(std::vector<Dart>, kestro);
    QFETCH(int, legsPlayed);

    Match &m = f.start(legs, sets, start, false);
    QVERIFY(playTo(before));
    f.dialogs.clear();
    const QString stateBefore = f.state();
    const QString historyBefore = f.historyText();
    const bool couldUndo = m.canUndo();

    auto playTheTurn = [&] {
        for (Answer a : answers)
            f.dialogs.answer(a);
        if (darts >= 0)
            f.dialogs.answerDarts(darts);
        m.SubmitTurn(entry.toStdString());
    };
    playTheTurn();
    QVERIFY(kestroDarts(kestro));
    QVERIFY(f.dialogs.scriptUsed());
    QCOMPARE(f.dialogs.unexpected(), 0);
    QCOMPARE(m.LegsPlayed(), legsPlayed);
    const QString stateAfter = f.state();
    const QString historyAfter = f.historyText();
    QVERIFY(stateAfter != stateBefore);

    QVERIFY(m.canUndo());
    QVERIFY(m.UndoTurn());
    // The entry box gets the turn's score back: an empty entry counted as 0.
    QCOMPARE(f.state(), withEntry(stateBefore, entry.isEmpty() ? QString("0") : entry));
    QCOMPARE(f.historyText(), historyBefore);
    QCOMPARE(m.canUndo(), couldUndo);

    // Typed again, the turn replays the same match: the Kestro Player's
    // darts come from the draws taken back, not from new ones.
    playTheTurn();
    for (std::size_t i = 0; i < kestro.size(); ++i)
        m.DartTick();
    QVERIFY(f.random.empty());
    QCOMPARE(f.state(), stateAfter);
    QCOMPARE(f.historyText(), historyAfter);
}

void tst_Undo::undoRepeatsBackToTheFirstTurn()
{
    // Best of 3 legs: the person wins leg 1 and plays on into leg 2, where the
    // Kestro Player starts.
    Match &m = f.start(2, 1, 170, false);
    std::vector<std::pair<QString, QString>> states; // before each counted turn
    auto turn = [&](const char *entry) {
        states.emplace_back(f.state(), f.historyText());
        return f.you(entry);
    };
    QVERIFY(turn("20"));
    QVERIFY(f.kestroBounceTurn());
    QVERIFY(turn("100"));
    QVERIFY(f.kestroBounceTurn());
    states.emplace_back(f.state(), f.historyText());
    f.dialogs.answerDarts(3);
    f.dialogs.answer(Answer::Ok);
    m.SubmitTurn("50"); // 20 + 100 + 50: the leg
    QCOMPARE(m.LegsPlayed(), 1);
    QVERIFY(f.kestroBounceTurn()); // leg 2, the Kestro Player first
    QVERIFY(turn("60"));
    QVERIFY(f.kestroThrows(Dart::treble(20)));

    const QStringList entries{"20", "100", "50", "60"};
    for (int i = static_cast<int>(states.size()) - 1; i >= 0; --i) {
        QVERIFY(m.UndoTurn());
        QCOMPARE(f.state(), withEntry(states[i].first, entries[i]));
        QCOMPARE(f.historyText(), states[i].second);
    }
    QVERIFY(!m.canUndo());
    const QString first = f.state();
    QVERIFY(!m.UndoTurn());
    QCOMPARE(f.state(), first);
}

void tst_Undo::theKestroPlayersLuckStays()
{
    // Whatever the person types instead, the Kestro Player at the same rest
    // throws the same darts: the draws go back with the turn.
    Match &m = f.start(1, 1, 501, false);
    QVERIFY(f.you("60"));
    QVERIFY(f.kestroThrows(Dart::treble(20)));
    QVERIFY(f.kestroThrows(Dart::single(5)));
    QVERIFY(f.kestroBounces());
    QStringList shown;
    for (int i = 1; i <= 4; ++i)
        shown << toQString(m.dartScore(i).text());

    QVERIFY(m.UndoTurn());
    QVERIFY(f.you("45"));
    for (int dart = 1; dart <= 3; ++dart)
        m.DartTick();
    QVERIFY(f.random.empty());
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(toQString(m.dartScore(i).text()), shown[i - 1]);
    QCOMPARE(m.restScore(Player::Kestro), 501 - 65);
    QCOMPARE(m.restScore(Player::You), 501 - 45);
}

void tst_Undo::nothingToUndo_data()
{
    QTest::addColumn<bool>("kestroStart");
    QTest::addColumn<QString>("entry"); // the person's entry, refused or withdrawn
    QTest::addColumn<std::vector<Answer>>("answers");
    QTest::addColumn<int>("darts");
    QTest::addColumn<bool>("quit");

    const std::vector<Answer> none;
    QTest::newRow("the match's first turn") << false << QString() << none << -1 << false;
    QTest::newRow("the Kestro Player's first turn") << true << QString() << none << -1 << false;
    QTest::newRow("an empty entry answered No")
        << false << "" << std::vector{Answer::No} << -1 << false;
    QTest::newRow("an entry above 180") << false << "200" << std::vector{Answer::Ok} << -1 << false;
    QTest::newRow("an impossible score refused")
        << false << "179" << std::vector{Answer::No} << -1 << false;
    QTest::newRow("Sorry, no check") << false << "170" << none << 0 << false;
    QTest::newRow("after a quit") << false << "60" << std::vector{Answer::Yes} << -1 << true;
}

void tst_Undo::nothingToUndo()
{
    QFETCH(bool, kestroStart);
    QFETCH(QString, entry);
    QFETCH(std::vector<Answer>, answers);
    QFETCH(int, darts);
    QFETCH(bool, quit);

    Match &m = f.start(1, 1, 170, kestroStart);
    if (kestroStart)
        QVERIFY(f.kestroBounceTurn());
    for (Answer a : answers)
        f.dialogs.answer(a);
    if (darts >= 0)
        f.dialogs.answerDarts(darts);
    if (quit) {
        QVERIFY(f.you(entry.toLatin1().constData()));
        QVERIFY(f.kestroBounceTurn());
        m.QuitMatch();
        QCOMPARE(m.phase(), Match::Phase::Quit);
    } else if (!entry.isNull()) {
        m.SubmitTurn(entry.toStdString());
    }
    QVERIFY(f.dialogs.scriptUsed());

    const QString state = f.state();
    const QString history = f.historyText();
    QVERIFY(!m.canUndo());
    QVERIFY(!m.UndoTurn());
    QCOMPARE(f.state(), state);
    QCOMPARE(f.historyText(), history);
}

QTEST_GUILESS_MAIN(tst_Undo)
#include "tst_Undo.moc"
