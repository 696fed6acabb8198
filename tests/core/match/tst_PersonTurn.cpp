/*
 * Qt Test cases drive a Match built by MatchFixture through the person's score entry. Each data
 * row sets the rest, the entry text and the scripted dialog answers. The test then compares the
 * boxes shown, the counters, the turn list and the results sheet before and after SubmitTurn. A
 * refused entry must leave everything but the entry line alone, while a counted one adds three
 * darts and a list line and hands the throw to the Kestro Player. Checkouts ask the which-dart
 * question, whose answer sets the leg's darts, and the static ScoreEntry filters are checked key
 * by key and paste by paste.
 */
#include "MatchFixture.h"
#include "match/ScoreEntry.h"

#include <QTest>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::Answer)

namespace {

// Renders a box as "title|text|buttons|icon" so rows can compare whole boxes as strings; any
// buttons value other than Ok prints as YesNo, and any icon other than None or Critical prints as
// information.
QString describe(const MessageBox &box)
{
    const char *buttons = box.buttons == Buttons::Ok ? "Ok" : "YesNo";
    const char *icon = box.icon == Icon::None       ? "none"
                       : box.icon == Icon::Critical ? "critical"
                                                    : "information";
    return QString("%1|%2|%3|%4").arg(toQString(box.title), toQString(box.text), buttons, icon);
}

QStringList describe(const std::vector<MessageBox> &boxes)
{
    // Keeps the order in which the boxes were shown, so a row checks the sequence and not just the
    // set.
    QStringList out;
    for (const MessageBox &box : boxes)
        out << describe(box);
    return out;
}

// The state text without its last line, the entry box.
QString withoutEntry(const QString &state)
{
    // If the marker is missing, lastIndexOf gives -1 and left returns the whole string, so the
    // comparison still runs.
    return state.left(state.lastIndexOf("\nentry: "));
}

// The expected boxes in describe's format; a row lists them in the order they must appear.
const QString NoScoreBox = "For sure|No score, correct ?|YesNo|none";
const QString NoValidScoreBox = "Error|No valid score|Ok|critical";
const QString Impossible163Box = "Mmmh.....|Really ?!?!\r\nAs far as I know 163 is not possible "
                                 "with 3 darts !!!\r\nContinue anyway ?|YesNo|none";

} // namespace

// The person's turn: the entry's checks and boxes, a counted turn, a bust,
// and a claimed checkout with the which-dart question.
class tst_PersonTurn : public QObject {
    Q_OBJECT

private slots:
    void submitTurn_data();
    void submitTurn();
    void bands_data();
    void bands();
    void checkoutAsksForTheDarts_data();
    void checkoutAsksForTheDarts();
    void sorryNoCheckChangesNothing();
    void checkoutIsNeitherListedNorBanded();
    void ignoredWhileTheKestroPlayerThrows();
    void filterEntry_data();
    void filterEntry();
    void filterPastedEntry_data();
    void filterPastedEntry();
};

void tst_PersonTurn::submitTurn_data()
{
    QTest::addColumn<int>("rest");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<int>("restAfter");
    QTest::addColumn<int>("listed"); // the new line of the list; -1 for none
    QTest::addColumn<int>("band180");
    QTest::addColumn<int>("band140");

    using A = QList<Answer>;
    // An empty entry asks first: Yes counts it as a turn of 0 listed as 0, and No leaves the match
    // as it was.
    QTest::newRow("empty, Yes: a turn of 0")
        << 501 << "" << A{Answer::Yes} << QStringList{NoScoreBox} << true << 501 << 0 << 0 << 0;
    QTest::newRow("empty, No: nothing")
        << 501 << "" << A{Answer::No} << QStringList{NoScoreBox} << false << 501 << -1 << 0 << 0;
    // 181 and 999 are refused with a single OK box and nothing counted, unlike 163, which is only
    // questioned.
    QTest::newRow("181 is no valid score")
        << 501 << "181" << A{Answer::Ok} << QStringList{NoValidScoreBox} << false << 501 << -1 << 0
        << 0;
    QTest::newRow("999 is no valid score")
        << 501 << "999" << A{Answer::Ok} << QStringList{NoValidScoreBox} << false << 501 << -1 << 0
        << 0;
    QTest::newRow("180 counts") << 501 << "180" << A{} << QStringList{} << true << 321 << 180 << 1
                                << 0;
    QTest::newRow("163, Yes: counts")
        << 501 << "163" << A{Answer::Yes} << QStringList{Impossible163Box} << true << 338 << 163
        << 0 << 1;
    QTest::newRow("163, No: nothing")
        << 501 << "163" << A{Answer::No} << QStringList{Impossible163Box} << false << 501 << -1 << 0
        << 0;
    // In a bust the turn still counts three darts and lists 0, the rest stays, and a 180 entry
    // still raises the 180 band.
    QTest::newRow("180 at 181 busts, still a 180")
        << 181 << "180" << A{} << QStringList{} << true << 181 << 0 << 1 << 0;
    // At 2, scoring 1 would leave 1 and busts; at 3, the same 1 leaves 2 and is listed.
    QTest::newRow("1 at 2 busts") << 2 << "1" << A{} << QStringList{} << true << 2 << 0 << 0 << 0;
    QTest::newRow("3 at 4 busts") << 4 << "3" << A{} << QStringList{} << true << 4 << 0 << 0 << 0;
    QTest::newRow("1 at 3 leaves 2")
        << 3 << "1" << A{} << QStringList{} << true << 2 << 1 << 0 << 0;
    // A rest that no three darts finish is no checkout: entering it busts.
    QTest::newRow("180 at 180 busts")
        << 180 << "180" << A{} << QStringList{} << true << 180 << 0 << 1 << 0;
    // 159 and 163 at an equal rest bust like 180 at 180, yet each still counts in the 140 band.
    QTest::newRow("159 at 159 busts")
        << 159 << "159" << A{} << QStringList{} << true << 159 << 0 << 0 << 1;
    QTest::newRow("163 at 163, Yes: a bust")
        << 163 << "163" << A{Answer::Yes} << QStringList{Impossible163Box} << true << 163 << 0 << 0
        << 1;
    QTest::newRow("more than the rest busts")
        << 40 << "60" << A{} << QStringList{} << true << 40 << 0 << 0 << 0;
}

void tst_PersonTurn::submitTurn()
{
    QFETCH(int, rest);
    QFETCH(QString, entry);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(bool, counted);
    QFETCH(int, restAfter);
    QFETCH(int, listed);
    QFETCH(int, band180);
    QFETCH(int, band140);

    MatchFixture f;
    // One leg, one set, from 501, with the person on throw; youTo plays turns until the person's
    // rest equals the row's rest.
    const Match &m = f.start(1, 1, 501, false);
    QVERIFY(f.youTo(rest));
    const int turns = m.YouTurns();
    const auto darts = m.DartsThrown(Player::You);
    const auto points = m.PointsScored(Player::You);
    const int band180Before = m.bandCount(Player::You, Band::B180);
    const int band140Before = m.bandCount(Player::You, Band::B140);
    const auto lines = m.turnList(Player::You).lines();
    // Snapshot of the whole state, taken before this row's answers are queued, so that a refused
    // entry can be compared against it.
    const QString before = f.state();
    // Drops the boxes of the turns youTo played, so that boxes() holds only what this submission
    // shows.
    f.dialogs.clear();
    for (Answer a : answers)
        f.dialogs.answer(a);

    f.match().SubmitTurn(entry.toStdString());

    QCOMPARE(describe(f.dialogs.boxes()), boxes);
    QVERIFY(f.dialogs.scriptUsed());
    // None of these rows is a checkout, so the which-dart question must never come.
    QCOMPARE(f.dialogs.dartQuestions().size(), std::size_t(0));
    if (!counted) {
        // Nothing changed but the entry box, which keeps the text.
        QCOMPARE(withoutEntry(f.state()), withoutEntry(before));
        QCOMPARE(toQString(m.entry()), entry);
        return;
    }
    QCOMPARE(m.YouTurns(), turns + 1);
    // Every counted turn, bust or not, counts three darts: with 2 turns before, dartCount must be
    // 9.
    QCOMPARE(m.dartCount(Player::You), 3 * (turns + 1));
    QCOMPARE(m.restScore(Player::You), restAfter);
    QCOMPARE(m.turnList(Player::You).lines().size(), lines.size() + 1);
    QCOMPARE(m.turnList(Player::You).lines().back(), listed);
    QCOMPARE(m.DartsThrown(Player::You), darts + 3);
    // listed is 0 for a bust, so a bust adds no points; 180 from 501 adds 180 and leaves 321.
    QCOMPARE(m.PointsScored(Player::You), points + listed);
    // The results sheet's current leg must end with the same listed score, so the sheet and the
    // turn list agree.
    QCOMPARE(f.results().YouLegScores.back().back(), listed);
    QCOMPARE(m.bandCount(Player::You, Band::B180), band180Before + band180);
    QCOMPARE(m.bandCount(Player::You, Band::B140), band140Before + band140);
    // Unlike a refused entry, a counted one empties the entry box.
    QCOMPARE(m.entry(), std::string());
    // The Kestro Player throws next.
    QVERIFY(m.dartTimerEnabled());
    QVERIFY(m.dartTimerEnabled());
    // After a counted turn the dart timer is on and the Kestro Player's dart counter reads 1.
    QCOMPARE(m.KestroDart(), 1);
    QVERIFY(m.dartTimerEnabled());
    QCOMPARE(m.KestroDart(), 1);
}

void tst_PersonTurn::bands_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<int>>("bands"); // 180, 140+, 120+, 100+

    QTest::newRow("180") << "180" << QList<int>{1, 0, 0, 0};
    QTest::newRow("177") << "177" << QList<int>{0, 1, 0, 0};
    QTest::newRow("140") << "140" << QList<int>{0, 1, 0, 0};
    QTest::newRow("139") << "139" << QList<int>{0, 0, 1, 0};
    QTest::newRow("120") << "120" << QList<int>{0, 0, 1, 0};
    QTest::newRow("119") << "119" << QList<int>{0, 0, 0, 1};
    QTest::newRow("100") << "100" << QList<int>{0, 0, 0, 1};
    QTest::newRow("99") << "99" << QList<int>{0, 0, 0, 0};
    QTest::newRow("0") << "0" << QList<int>{0, 0, 0, 0};
}

void tst_PersonTurn::bands()
{
    QFETCH(QString, entry);
    QFETCH(QList<int>, bands);

    MatchFixture f;
    const Match &m = f.start(1, 1, 501, false);
    // The entry is played as the first turn from 501, so no row can bust.
    QVERIFY(f.you(entry.toUtf8().constData()));
    // The bands each start at their own number, so 140 falls in 140+ and 139 in 120+, while 99 and
    // 0 fall in none.
    const QList<int> counted{
        m.bandCount(Player::You, Band::B180), m.bandCount(Player::You, Band::B140),
        m.bandCount(Player::You, Band::B120), m.bandCount(Player::You, Band::B100)};
    QCOMPARE(counted, bands);
    // The person's turn must leave every one of the Kestro Player's bands at 0.
    for (Band b : {Band::B180, Band::B140, Band::B120, Band::B100})
        QCOMPARE(m.bandCount(Player::Kestro, b), 0);
}

void tst_PersonTurn::checkoutAsksForTheDarts_data()
{
    QTest::addColumn<int>("rest");
    QTest::addColumn<int>("turnsBefore"); // the turns that bring 501 down to rest
    QTest::addColumn<int>("answer");      // the which-dart dialog's answer
    QTest::addColumn<int>("legDarts");

    // legDarts is three darts per earlier turn plus the answer: 3 turns and 1 dart give 10, and 2
    // turns and 3 darts give 9.
    QTest::newRow("2 with one dart") << 2 << 3 << 1 << 10;
    QTest::newRow("40 with two darts") << 40 << 3 << 2 << 11;
    QTest::newRow("170 with three darts") << 170 << 2 << 3 << 9;
    // Answers 7 and -1 are both taken as 3 darts: 3 turns of 3 plus 3 gives 12.
    QTest::newRow("an answer out of range counts as 3") << 32 << 3 << 7 << 12;
    QTest::newRow("a negative answer counts as 3") << 32 << 3 << -1 << 12;
}

void tst_PersonTurn::checkoutAsksForTheDarts()
{
    QFETCH(int, rest);
    QFETCH(int, turnsBefore);
    QFETCH(int, answer);
    QFETCH(int, legDarts);

    MatchFixture f;
    // Best of 3 legs, so the checkout ends leg 1, which LegRecords.at(0) then holds.
    const Match &m = f.start(2, 1, 501, false);
    QVERIFY(f.youTo(rest));
    QCOMPARE(m.YouTurns(), turnsBefore);

    f.dialogs.clear();
    f.dialogs.answerDarts(answer);
    f.dialogs.answer(Answer::Ok);
    f.match().SubmitTurn(std::to_string(rest));

    // The which-dart question gets the rest as its argument and comes exactly once, then one box
    // names the darts.
    QCOMPARE(f.dialogs.dartQuestions(), std::vector<int>{rest});
    QCOMPARE(f.dialogs.boxes().size(), std::size_t(1));
    QCOMPARE(toQString(f.dialogs.boxes()[0].text),
             QString("CHECK for you with %1 darts").arg(legDarts));
    QCOMPARE(f.results().LegRecords.at(0).darts, legDarts);
    // The checkout turn counts the darts it used, the others three each.
    QCOMPARE(m.DartsThrown(Player::You), std::int64_t(legDarts));
    // The leg's scores in the results gain the checkout's rest as their last entry, after the
    // earlier turns.
    QCOMPARE(f.results().YouLegScores.at(0).size(), std::size_t(turnsBefore + 1));
    QCOMPARE(f.results().YouLegScores.at(0).back(), rest);
}

void tst_PersonTurn::sorryNoCheckChangesNothing()
{
    MatchFixture f;
    const Match &m = f.start(1, 1, 501, false);
    QVERIFY(f.youTo(40));
    const QString before = f.state();
    const QString history = f.historyText();

    f.dialogs.clear();
    // Answer 0 is "Sorry, no check": no box comes, the state and history stay as before, and the
    // entry "40" is kept.
    f.dialogs.answerDarts(0);
    f.match().SubmitTurn("40");

    QCOMPARE(f.dialogs.dartQuestions(), std::vector<int>{40});
    QCOMPARE(f.dialogs.boxes().size(), std::size_t(0));
    QCOMPARE(withoutEntry(f.state()), withoutEntry(before));
    QCOMPARE(f.historyText(), history);
    QCOMPARE(m.entry(), std::string("40"));
    // The timer stays off, so the person is still on throw and can submit again straight away.
    QVERIFY(!m.dartTimerEnabled());

    // The person can try again at once.
    f.dialogs.answerDarts(2);
    // Two darts check out the only leg, so the match is won.
    f.match().SubmitTurn("40");
    QCOMPARE(m.phase(), Match::Phase::Won);
}

void tst_PersonTurn::checkoutIsNeitherListedNorBanded()
{
    MatchFixture f;
    const Match &m = f.start(2, 1, 501, false);
    QVERIFY(f.you("180"));
    QVERIFY(f.kestroBounceTurn());
    QVERIFY(f.you("180"));
    QVERIFY(f.kestroBounceTurn());
    QVERIFY(f.you("21"));
    QVERIFY(f.kestroBounceTurn());
    // The turn list joins its lines with "\r\n"; 180, 180 and 21 leave 120 from 501.
    QCOMPARE(m.turnList(Player::You).text(), std::string("180\r\n180\r\n21"));

    f.dialogs.clear();
    f.dialogs.answerDarts(3);
    f.dialogs.answer(Answer::Ok);
    // The dart answer 3 makes the checkout cost three darts, giving 12 for the leg.
    f.match().SubmitTurn("120");

    QCOMPARE(f.results().YouLegScores.at(0), (std::vector<int>{180, 180, 21, 120}));
    // The checkout of 120 adds nothing to the 120+ band, while the two earlier 180 turns stay
    // counted.
    QCOMPARE(m.bandCount(Player::You, Band::B180), 2);
    QCOMPARE(m.bandCount(Player::You, Band::B120), 0);
    // The average is per three darts: 501 points over 12 darts is 41.75 a dart, and times 3 that
    // gives 125.25.
    QCOMPARE(QString::number(m.average(Player::You), 'f', 2), "125.25");
    // The next leg has begun with empty lists: the checkout never got a line.
    QVERIFY(m.turnList(Player::You).lines().empty());
    // One leg of the best of 3 has been played, so the match goes on.
    QCOMPARE(m.LegsPlayed(), 1);
}

void tst_PersonTurn::ignoredWhileTheKestroPlayerThrows()
{
    MatchFixture f;
    // The Kestro Player starts, so its dart timer is already running when the person submits.
    const Match &m = f.start(1, 1, 501, true);
    const QString before = f.state();
    f.match().SubmitTurn("60");
    f.match().SubmitTurn("");
    // Neither a score nor an empty entry is acted on: no box comes, not even the empty-entry
    // question, and the state is unchanged.
    QCOMPARE(f.state(), before);
    QCOMPARE(f.dialogs.boxes().size(), std::size_t(0));
    QVERIFY(m.dartTimerEnabled());
}

void tst_PersonTurn::filterEntry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("admitted");

    // FilterEntry takes the text before the key and the key code: digits pass only while the text
    // is shorter than three characters, backspace (8) always passes, and every other key, Enter
    // (13) and Escape (27) among them, is refused.
    QTest::newRow("first digit") << "" << int('5') << true;
    QTest::newRow("third digit") << "12" << int('0') << true;
    QTest::newRow("fourth digit") << "123" << int('4') << false;
    QTest::newRow("backspace at three") << "123" << 8 << true;
    QTest::newRow("backspace when empty") << "" << 8 << true;
    QTest::newRow("letter") << "1" << int('a') << false;
    QTest::newRow("minus") << "" << int('-') << false;
    QTest::newRow("plus") << "1" << int('+') << false;
    QTest::newRow("blank") << "1" << int(' ') << false;
    QTest::newRow("Enter") << "1" << 13 << false;
    QTest::newRow("Escape") << "" << 27 << false;
}

void tst_PersonTurn::filterEntry()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(bool, admitted);
    QCOMPARE(ScoreEntry::FilterEntry(text.toStdString(), key), admitted);
}

void tst_PersonTurn::filterPastedEntry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCursor");

    // The box's text with the arrival in it, the cursor just after it.
    QTest::newRow("digits that fit") << "12" << 2 << "12" << 2;
    // The rows follow one rule: digits after the cursor, the old text, are kept first, and digits
    // before it fill the room left up to three; "1992" at 3 keeps the "2" after it and "19" before
    // it, giving "192" with the cursor at 2.
    QTest::newRow("letters dropped") << "1a2b" << 4 << "12" << 2;
    QTest::newRow("digits among letters") << "12a3" << 4 << "123" << 3;
    QTest::newRow("four digits") << "4567" << 4 << "456" << 3;
    QTest::newRow("pasted before the old text") << "99123" << 2 << "123" << 0;
    QTest::newRow("pasted in the middle") << "1992" << 3 << "192" << 2;
    QTest::newRow("cursor at the start") << "12345" << 0 << "123" << 0;
    // Blanks and signs are dropped like letters, and the cursor moves back by each character
    // removed before it, so 6 becomes 2.
    QTest::newRow("blanks and signs") << " -6 0+" << 6 << "60" << 2;
    QTest::newRow("nothing but letters") << "abc" << 3 << "" << 0;
    QTest::newRow("empty") << "" << 0 << "" << 0;
}

void tst_PersonTurn::filterPastedEntry()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, kept);
    QFETCH(int, keptCursor);
    // The kept text and the new cursor come back together in one Edit.
    const ScoreEntry::Edit edit = ScoreEntry::FilterPastedEntry(text.toStdString(), cursor);
    QCOMPARE(QString::fromStdString(edit.text), kept);
    QCOMPARE(edit.cursor, keptCursor);
}

// Runs the slots under a QCoreApplication; no widgets are needed.
QTEST_GUILESS_MAIN(tst_PersonTurn)
#include "tst_PersonTurn.moc"
