#include "HistorySession.h"
#include "HistoryStore.h"
#include "InChild.h"
#include "RecordingDialogs.h"
#include "TemporaryHistory.h"
#include "practice/Drill.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <future>

#include <sys/stat.h>
#include <unistd.h>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::Answer)
Q_DECLARE_METATYPE(tembrel::MatchResult)

namespace {

// What a session did when it opened the history.
struct Opening {
    QStringList boxes; // the text of each box, in order
    bool store = false;
    bool opened = false; // told the flow that the statistics can be shown
    int resumed = -1;    // the turns handed over to be taken up; -1: none
};

Opening openSession(const std::optional<std::string> &path, Answer answer, bool gameTakesItUp)
{
    RecordingDialogs dialogs;
    dialogs.answer(answer);
    Opening opening;
    HistorySession session(
        path, [&dialogs](const MessageBox &box) { return dialogs.show(box); },
        [&](const KeptMatch &, const std::vector<PlayedTurn> &turns) {
            opening.resumed = static_cast<int>(turns.size());
            return gameTakesItUp;
        });
    QSignalSpy opened(&session, &HistorySession::opened);
    session.open();
    session.open(); // once only
    for (const MessageBox &box : dialogs.boxes())
        opening.boxes << QString::fromStdString(box.text);
    opening.store = session.store() != nullptr;
    opening.opened = opened.count() == 1;
    return opening;
}

// The same in a child that the permission bits bind (nobody, when root),
// its findings sent back through a pipe.
Opening openSessionAsUser(const QString &folder, const std::string &path, Answer answer)
{
    if (::geteuid() == 0) {
        ::chown(folder.toLocal8Bit().constData(), 65534, 65534);
        for (const char *name : {"/history.sqlite", "/history.sqlite.lock"})
            ::chown((folder + name).toLocal8Bit().constData(), 65534, 65534);
    }
    const std::optional<std::string> received = inChild(true, [&] {
        const Opening opening = openSession(path, answer, true);
        return (opening.boxes.join('\x1f') + '\x1e' + QString::number(opening.store) +
                QString::number(opening.opened) + '\x1e' + QString::number(opening.resumed))
            .toStdString();
    });
    const QStringList parts = QString::fromStdString(received.value_or("")).split('\x1e');
    Opening opening;
    if (parts.size() != 3)
        return opening;
    opening.boxes = parts[0].isEmpty() ? QStringList() : parts[0].split('\x1f');
    opening.store = parts[1].startsWith('1');
    opening.opened = parts[1].endsWith('1');
    opening.resumed = parts[2].toInt();
    return opening;
}

} // namespace

// The history's session as the flow meets it: what it tells, whether the
// statistics can be shown, and the unfinished match it hands over or keeps
// as quit.
class tst_HistorySession : public QObject {
    Q_OBJECT

private slots:
    void opening_data();
    void opening();
    void opensWhileTheScreenGoesOn();
    void unfinishedDrillThePracticeCannotPlay();
};

void tst_HistorySession::opening_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("gameTakesItUp");
    QTest::addColumn<QStringList>("boxes"); // words each box says
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("resumed");
    QTest::addColumn<MatchResult>("after");

    // Which match: its date, format, level and both rests.
    const QString resume = "Resume the unfinished match of Friday, 1 March 2024, 10:00?\n\n"
                           "501, 1 leg, level 4 - Normal.\n"
                           "You need 441, the Kestro Player needs 456.";
    QTest::newRow("no history kept")
        << "none" << Answer::Yes << true << QStringList() << false << -1 << MatchResult::Unfinished;
    QTest::newRow("no home folder")
        << "no-home" << Answer::Yes << true << QStringList{"cannot find your home folder"} << false
        << -1 << MatchResult::Unfinished;
    QTest::newRow("a damaged file")
        << "damaged" << Answer::Yes << true << QStringList{"The file is damaged"} << false << -1
        << MatchResult::Unfinished;
    QTest::newRow("an unfinished match taken up")
        << "unfinished" << Answer::Yes << true << QStringList{resume} << true << 2
        << MatchResult::Unfinished;
    QTest::newRow("an unfinished match kept as quit")
        << "unfinished" << Answer::No << true << QStringList{resume} << true << -1
        << MatchResult::Quit;
    QTest::newRow("an unfinished match the game cannot play again")
        << "unfinished" << Answer::Yes << false
        << QStringList{resume, "The unfinished match could not be played again from the "
                               "history; it is kept there as quit."}
        << true << 2 << MatchResult::Quit;
    // Read alone: the statistics open, nothing is offered that could not be kept.
    QTest::newRow("a read-only history")
        << "read-only" << Answer::Yes << true << QStringList{"may read the file but not write it"}
        << true << -1 << MatchResult::Unfinished;
}

void tst_HistorySession::opening()
{
    QFETCH(QString, history);
    QFETCH(Answer, answer);
    QFETCH(bool, gameTakesItUp);
    QFETCH(QStringList, boxes);
    QFETCH(bool, readable);
    QFETCH(int, resumed);
    QFETCH(MatchResult, after);

    TemporaryHistory file;
    std::optional<std::string> path = file.path().toStdString();
    std::int64_t id = 0;
    if (history == "none") {
        path.reset();
    } else if (history == "no-home") {
        path = "";
    } else if (history == "damaged") {
        QFile damaged(file.path());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(5000, 'x'));
    } else {
        file.playMatches(1);
        id = file.keep(
            {.started = T0,
             .turns = {{.score = 60, .rest = 441}, {.you = false, .score = 45, .rest = 456}}});
        file.close();
    }

    Opening opening;
    if (history == "read-only") {
        QCOMPARE(::chmod(file.path().toLocal8Bit().constData(), 0400), 0);
        opening = openSessionAsUser(file.folder(), *path, answer);
        QCOMPARE(::chmod(file.path().toLocal8Bit().constData(), 0600), 0);
    } else {
        opening = openSession(path, answer, gameTakesItUp);
    }
    QCOMPARE(opening.boxes.size(), boxes.size());
    for (qsizetype i = 0; i < boxes.size(); ++i)
        QVERIFY2(opening.boxes[i].contains(boxes[i]), qPrintable(opening.boxes[i]));
    QCOMPARE(opening.store, readable);
    QCOMPARE(opening.opened, readable);
    QCOMPARE(opening.resumed, resumed);
    if (id != 0) {
        auto store = file.open();
        QVERIFY(store);
        QCOMPARE(store->match(id)->result, after);
        QCOMPARE(store->matches().size(), std::size_t(after == MatchResult::Quit ? 2 : 1));
    }
}

void tst_HistorySession::opensWhileTheScreenGoesOn()
{
    // The file is opened in a thread of its own once the screen is painted;
    // here the opening waits until the test lets it go on.
    TemporaryHistory file;
    file.playMatches(1);
    file.keep({.started = T0, .turns = {{.score = 60, .rest = 441}}});
    file.close();
    std::promise<void> goOn;
    std::shared_future<void> mayOpen = goOn.get_future().share();
    std::atomic<bool> openerRan = false;

    RecordingDialogs dialogs;
    dialogs.answer(Answer::No);
    HistorySession session(
        file.path().toStdString(), [&dialogs](const MessageBox &box) { return dialogs.show(box); },
        [](const KeptMatch &, const std::vector<PlayedTurn> &) { return true; });
    session.setOpener([&](const std::string &path) {
        openerRan = true;
        mayOpen.wait();
        return HistoryStore::open(path);
    });
    QSignalSpy settled(&session, &HistorySession::settled);
    QWidget screen;
    session.openWhenPainted(&screen);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QTRY_VERIFY(openerRan);

    // The screens' thread goes on while the file is being opened: events are
    // handled, a timer fires, and nothing of the history is there yet.
    QVERIFY(session.opening());
    bool timerFired = false;
    QTimer::singleShot(0, &screen, [&] { timerFired = true; });
    QTRY_VERIFY(timerFired);
    QVERIFY(!session.store());
    QVERIFY(dialogs.boxes().empty());
    QCOMPARE(settled.count(), 0);

    // Let go: the store arrives on this thread, and the unfinished match is
    // offered here.
    goOn.set_value();
    QTRY_COMPARE(settled.count(), 1);
    QVERIFY(!session.opening());
    QVERIFY(session.store());
    QCOMPARE(dialogs.boxes().size(), std::size_t(1));
    QVERIFY(QString::fromStdString(dialogs.boxes()[0].text).startsWith("Resume"));
}

void tst_HistorySession::unfinishedDrillThePracticeCannotPlay()
{
    // Two rounds of a 27 game, the run ended in the middle.
    TemporaryHistory file;
    {
        RecordingDialogs quiet;
        const DrillOptions options = DrillOptions::of(DrillKind::DoublesGame);
        std::unique_ptr<Drill> drill = Drill::create(options, quiet);
        file.store()->beginDrill(options, drill->summary());
        drill->setRecorder(file.store());
        drill->SubmitTurn("1");
        drill->SubmitTurn("0");
        QCOMPARE(drill->turns().size(), std::size_t(2));
    }
    file.close();

    RecordingDialogs dialogs;
    dialogs.answer(Answer::Yes);
    std::size_t handedOver = 0;
    HistorySession session(
        file.path().toStdString(), [&dialogs](const MessageBox &box) { return dialogs.show(box); },
        [](const KeptMatch &, const std::vector<PlayedTurn> &) { return true; });
    session.setDrillResume([&](const KeptDrill &, const std::vector<DrillTurn> &turns) {
        handedOver = turns.size();
        return false;
    });
    session.open();

    // Offered, handed over with its turns, and kept as quit when the
    // practice screen cannot play them again.
    QCOMPARE(handedOver, std::size_t(2));
    QCOMPARE(dialogs.boxes().size(), std::size_t(2));
    QVERIFY(
        QString::fromStdString(dialogs.boxes()[0].text).startsWith("Resume the unfinished drill"));
    QCOMPARE(dialogs.boxes()[0].title, std::string("Practice"));
    QCOMPARE(dialogs.boxes()[1].text,
             std::string("The unfinished drill could not be played again from the history; it "
                         "is kept there as quit."));
    const std::vector<KeptDrill> kept = session.store()->drills();
    QCOMPARE(kept.size(), std::size_t(1));
    QCOMPARE(kept.front().result, DrillResult::Quit);
    QVERIFY(!session.store()->abandonedDrill());
}

int main(int argc, char *argv[])
{
    // The question's date in one zone and one locale, wherever the tests run.
    qputenv("TZ", "UTC");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QApplication app(argc, argv);
    tst_HistorySession test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_HistorySession.moc"
