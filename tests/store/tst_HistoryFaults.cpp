#include "FaultyDisk.h"
#include "HistorySchema.h"
#include "HistoryStore.h"
#include "SeededMatch.h"
#include "TemporaryHistory.h"

#include <SQLiteCpp/Database.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::HistoryFault::Kind)

namespace {

using Kind = HistoryFault::Kind;

// What opening a history gave, and whether the game played on with it.
struct Outcome {
    std::optional<Kind> fault;
    bool store = false;      // a store came back (to read, at least)
    bool statistics = false; // ... and its statistics could be read
    bool played = false;     // a whole match was played with it as recorder
};

Outcome tryHistory(const std::string &path)
{
    Outcome outcome;
    HistoryStore::Opened opened = HistoryStore::open(path);
    if (opened.fault)
        outcome.fault = opened.fault->kind;
    outcome.store = opened.store != nullptr;
    if (opened.store) {
        try {
            opened.store->statistics();
            outcome.statistics = true;
        } catch (const HistoryError &) {
        }
        opened.store->beginMatch(historyFormat(1), false);
    }
    SeededMatch match(5, historyFormat(1), false, opened.store.get());
    match.playToEnd();
    outcome.played = match.match().phase() != Match::Phase::Playing;
    return outcome;
}

// Opens the history in a child process. With permissions, as a user whom
// the permission bits bind: as root, the folder is given to nobody and the
// child becomes nobody. Without, as whoever runs the test (root, too).
Outcome tryHistoryAs(const QString &folder, const QString &path, bool permissions = true)
{
    const bool root = permissions && ::geteuid() == 0;
    if (root) {
        QDirIterator all(folder,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
        ::lchown(folder.toLocal8Bit().constData(), 65534, 65534);
        while (all.hasNext())
            ::lchown(all.next().toLocal8Bit().constData(), 65534, 65534);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(255);
        const Outcome outcome = tryHistory(path.toStdString());
        ::_exit((outcome.fault ? static_cast<int>(*outcome.fault) + 1 : 0) | outcome.store << 4 |
                outcome.statistics << 5 | outcome.played << 6);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Outcome outcome;
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return outcome;
    const int code = WEXITSTATUS(status);
    if (code & 15)
        outcome.fault = static_cast<Kind>((code & 15) - 1);
    outcome.store = code & 16;
    outcome.statistics = code & 32;
    outcome.played = code & 64;
    return outcome;
}

// Every name under folder with its size and bytes' hash: a file changed,
// made or taken away shows.
QStringList contents(const QString &folder)
{
    QStringList seen;
    QDirIterator all(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString path = all.next();
        const QFileInfo info = all.fileInfo();
        QString entry = QDir(folder).relativeFilePath(path);
        if (info.isFile() && !info.isSymLink())
            entry += ' ' + TemporaryHistory::hashOf(path).toHex();
        seen << entry;
    }
    seen.sort();
    return seen;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A value of the file read as another program would, changing nothing.
std::string pragmaOf(const QString &path, const std::string &name)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA " + name).getString();
}

// Another program's SQLite file.
void foreignFile(const QString &path, const std::string &sql)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(sql);
}

} // namespace

// The history under every fault: a file that is not Tembrel's, a damaged or
// newer one, anything but a file in its place, links to nothing, folders the
// person may not read or write, another program's lock mid-match, a full
// disk for the export. Each is told with its own words; the file stays as it
// was, nothing is made beside it, and the game plays on.
class tst_HistoryFaults : public QObject {
    Q_OBJECT

private slots:
    void badHistoryPaths_data();
    void badHistoryPaths();
    void readOnlyLeavesNothingBehind();
    void todaysFilesAreTakenUpAndMarked();
    void messagesNameTheCause_data();
    void messagesNameTheCause();
    void longPathShortenedInTheMiddle();
    void noHomeFolder();
    void lockedFileKeepsTheTurnsInMemory();
    void waitingTurnsCounted_data();
    void waitingTurnsCounted();
    void exportErrors_data();
    void exportErrors();
};

void tst_HistoryFaults::badHistoryPaths_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("readable"); // the statistics still open

    QTest::newRow("random bytes") << "random" << Kind::Damaged << false;
    QTest::newRow("truncated") << "truncated" << Kind::Damaged << false;
    QTest::newRow("a damaged page inside") << "page" << Kind::Damaged << false;
    QTest::newRow("a newer version") << "newer" << Kind::TooNew << false;
    QTest::newRow("another program's notes") << "notes" << Kind::NotTembrel << false;
    QTest::newRow("another program's matches table") << "matches" << Kind::NotTembrel << false;
    QTest::newRow("another program's mark") << "mark" << Kind::NotTembrel << false;
    QTest::newRow("a folder") << "folder" << Kind::NotAFile << false;
    QTest::newRow("a link to /dev/null") << "device" << Kind::NotAFile << false;
    QTest::newRow("a named pipe") << "fifo" << Kind::NotAFile << false;
    QTest::newRow("a path ending in /") << "slash" << Kind::NotAFile << false;
    QTest::newRow("a file where a folder should be") << "file-folder" << Kind::NotAFile << false;
    QTest::newRow("a dangling link") << "dangling" << Kind::BrokenLink << false;
    QTest::newRow("a loop of links") << "loop" << Kind::LinkLoop << false;
    QTest::newRow("a folder that may not be read") << "locked" << Kind::NoAccess << false;
    QTest::newRow("a file that may not be read") << "unreadable" << Kind::NoAccess << false;
    QTest::newRow("a folder that may not be written")
        << "no-new-file" << Kind::CannotWrite << false;
    QTest::newRow("a read-only file") << "read-only" << Kind::ReadOnly << true;
    QTest::newRow("a read-only folder") << "read-only-folder" << Kind::ReadOnly << true;
}

void tst_HistoryFaults::badHistoryPaths()
{
    QFETCH(QString, made);
    QFETCH(Kind, kind);
    QFETCH(bool, readable);

    TemporaryHistory history;
    const QString folder = history.folder();
    QString path = history.path();
    const auto filled = [&] {
        history.playMatches(12);
        history.close();
    };
    if (made == "random") {
        std::mt19937 bytes(3);
        QByteArray noise(20000, '\0');
        for (char &c : noise)
            c = static_cast<char>(bytes());
        writeFile(path, noise);
    } else if (made == "truncated") {
        filled();
        QFile file(path);
        QVERIFY(file.size() > 8192);
        QVERIFY(file.resize(file.size() / 2));
    } else if (made == "page") {
        filled();
        // The turns' first page: its header written over, the rest of the
        // file as it was.
        std::int64_t page = 0;
        std::int64_t pageSize = 0;
        {
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
            page =
                db.execAndGet("SELECT rootpage FROM sqlite_schema WHERE name = 'turns'").getInt64();
            pageSize = db.execAndGet("PRAGMA page_size").getInt64();
            QCOMPARE(db.execAndGet("PRAGMA quick_check").getString(), std::string("ok"));
        }
        QVERIFY(page > 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek((page - 1) * pageSize));
        file.write(QByteArray(12, '\x7f'));
    } else if (made == "newer") {
        filled();
        foreignFile(path, "PRAGMA user_version = 99");
    } else if (made == "notes") {
        foreignFile(path, "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);"
                          "INSERT INTO notes (text) VALUES ('keep me');");
    } else if (made == "matches") {
        // Another program's own matches, in SQLite's default journal mode.
        foreignFile(path, "CREATE TABLE matches (id INTEGER PRIMARY KEY, score INTEGER);"
                          "INSERT INTO matches (score) VALUES (3);");
    } else if (made == "mark") {
        foreignFile(path, "PRAGMA application_id = 1234; CREATE TABLE matches (x);"
                          "CREATE TABLE legs (x); CREATE TABLE turns (x);"
                          "CREATE TABLE kestro_darts (x); PRAGMA user_version = 1;");
    } else if (made == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (made == "device") {
        QVERIFY(QFile::link("/dev/null", path));
    } else if (made == "fifo") {
        QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    } else if (made == "slash") {
        path = folder + "/tembrel/";
    } else if (made == "file-folder") {
        writeFile(folder + "/tembrel", "not a folder");
        path = folder + "/tembrel/history.sqlite";
    } else if (made == "dangling") {
        QVERIFY(QFile::link(folder + "/gone/history.sqlite", path));
    } else if (made == "loop") {
        QVERIFY(QFile::link(folder + "/other.sqlite", path));
        QVERIFY(QFile::link(path, folder + "/other.sqlite"));
    } else if (made == "locked") {
        filled();
        QVERIFY(QDir().mkdir(folder + "/locked"));
        QVERIFY(QFile::rename(path, folder + "/locked/history.sqlite"));
        path = folder + "/locked/history.sqlite";
    } else if (made == "unreadable" || made == "read-only" || made == "read-only-folder") {
        filled();
    }
    if (made != "slash" && made != "file-folder" && made != "locked") {
        QVERIFY(!QFile::exists(path + "-wal"));
    }
    const QStringList before = contents(folder);

    // The modes are set once the folder has its owner.
    if (made == "locked")
        QVERIFY(::chmod((folder + "/locked").toLocal8Bit().constData(), 0) == 0);
    const auto setMode = [&](const QString &name, mode_t mode) {
        QCOMPARE(::chmod(name.toLocal8Bit().constData(), mode), 0);
    };
    const Outcome outcome = [&] {
        if (made == "unreadable")
            setMode(path, 0200);
        if (made == "read-only")
            setMode(path, 0400);
        if (made == "read-only-folder")
            setMode(folder, 0500);
        if (made == "no-new-file")
            setMode(folder, 0500);
        const bool permissions = made == "locked" || made == "unreadable" ||
                                 made.startsWith("read-only") || made == "no-new-file";
        return tryHistoryAs(folder, path, permissions);
    }();
    ::chmod(folder.toLocal8Bit().constData(), 0700);
    if (made == "locked")
        ::chmod((folder + "/locked").toLocal8Bit().constData(), 0700);
    if (made == "unreadable" || made == "read-only")
        ::chmod(path.toLocal8Bit().constData(), 0600);

    QVERIFY(outcome.fault);
    QCOMPARE(*outcome.fault, kind);
    QCOMPARE(outcome.store, readable);
    QCOMPARE(outcome.statistics, readable);
    QVERIFY(outcome.played);
    // Nothing touched, nothing made beside it or where a link points.
    QCOMPARE(contents(folder), before);
    QVERIFY(!QFile::exists("/dev/null-journal"));
    if (made == "matches")
        QCOMPARE(pragmaOf(path, "journal_mode"), std::string("delete"));
}

void tst_HistoryFaults::readOnlyLeavesNothingBehind()
{
    TemporaryHistory history;
    history.playMatches(3);
    history.close();
    const QString path = history.path();
    const QStringList before = contents(history.folder());

    QCOMPARE(::chmod(path.toLocal8Bit().constData(), 0400), 0);
    const Outcome readOnly = tryHistoryAs(history.folder(), path);
    QCOMPARE(readOnly.fault, std::optional(Kind::ReadOnly));
    QVERIFY(readOnly.statistics);
    QCOMPARE(contents(history.folder()), before);

    // Writable again: kept again, with no word of the time before.
    QCOMPARE(::chmod(path.toLocal8Bit().constData(), 0600), 0);
    const Outcome writable = tryHistoryAs(history.folder(), path);
    QCOMPARE(writable.fault, std::nullopt);
    QVERIFY(writable.played);
    auto store = history.open();
    QVERIFY(store);
    QCOMPARE(store->matches().size(), std::size_t(4));
}

void tst_HistoryFaults::todaysFilesAreTakenUpAndMarked()
{
    // A history as the versions before the mark wrote it: Tembrel's tables,
    // its user_version, application_id 0.
    TemporaryHistory history;
    history.playMatches(4);
    const std::vector<KeptMatch> kept = history.store()->matches();
    history.close();
    QCOMPARE(pragmaOf(history.path(), "application_id"),
             std::to_string(HistorySchema::ApplicationId));
    // The last step before the mark was the fourth: the drills came later.
    foreignFile(history.path(), "DROP TABLE drill_turns; DROP TABLE drills; "
                                "PRAGMA user_version = 4; PRAGMA application_id = 0");

    auto store = history.open();
    QVERIFY(store);
    QVERIFY(store->matches() == kept);
    store.reset();
    QCOMPARE(pragmaOf(history.path(), "application_id"),
             std::to_string(HistorySchema::ApplicationId));
    QCOMPARE(pragmaOf(history.path(), "user_version"),
             std::to_string(HistorySchema::latestVersion()));
}

void tst_HistoryFaults::messagesNameTheCause_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("says");

    QTest::newRow("a folder") << Kind::NotAFile << "a folder"
                              << "In the file's place there is a folder, not a file.";
    QTest::newRow("a device") << Kind::NotAFile << "a device"
                              << "In the file's place there is a device, not a file.";
    QTest::newRow("a path ending in /") << Kind::NotAFile << "a folder's name (it ends in /)"
                                        << "a folder's name";
    QTest::newRow("a dangling link")
        << Kind::BrokenLink << "/gone/history.sqlite"
        << "The file is a link to /gone/history.sqlite, which does not exist.";
    QTest::newRow("a loop of links") << Kind::LinkLoop << ""
                                     << "round in a circle of links";
    QTest::newRow("another program's file") << Kind::NotTembrel << ""
                                            << "not a Tembrel history";
    QTest::newRow("a read-only file") << Kind::ReadOnly << "the file is read-only"
                                      << "may read the file but not write it";
    QTest::newRow("a folder that may not be read") << Kind::NoAccess << "the folder /x/locked"
                                                   << "may not read the folder /x/locked";
    QTest::newRow("no home") << Kind::NoHome << ""
                             << "cannot find your home folder";
}

void tst_HistoryFaults::messagesNameTheCause()
{
    QFETCH(Kind, kind);
    QFETCH(QString, detail);
    QFETCH(QString, says);
    const std::string file = kind == Kind::NoHome ? "" : "/home/p/.local/share/history.sqlite";
    const MessageBox box = HistoryFault{kind, file, detail.toStdString()}.box();
    const QString text = QString::fromStdString(box.text);
    QVERIFY2(text.contains(says), qPrintable(text));
    QVERIFY2(!text.contains("may not write the file or its folder"), qPrintable(text));
    QVERIFY(text.contains(QString::fromStdString(file)));
    QVERIFY2(!text.contains("\r\n\r\n\r\n"), qPrintable(text));
}

void tst_HistoryFaults::longPathShortenedInTheMiddle()
{
    // 5,000 characters, two-byte ones among them where a cut may fall.
    std::string path = "/home/p";
    while (path.size() < 5000)
        path += "/folder-\xc3\xa9t\xc3\xa9";
    path += "/history.sqlite";
    const MessageBox box = HistoryFault{Kind::NotAFile, path, "a folder"}.box();
    const QString text = QString::fromStdString(box.text);
    QVERIFY2(text.size() < 600, qPrintable(QString::number(text.size())));
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
    QVERIFY(text.contains("\r\n/home/p/folder-"));
    QVERIFY(text.contains(QString::fromUtf8("\u2026")));
    QVERIFY(text.contains("/history.sqlite\r\n"));
    // A path of a usual length is shown whole.
    const std::string usual = "/home/p/.local/share/tembrel/history.sqlite";
    QVERIFY(QString::fromStdString(HistoryFault{Kind::NotAFile, usual, "a folder"}.box().text)
                .contains(QString::fromStdString(usual)));
}

void tst_HistoryFaults::noHomeFolder()
{
    // Without HOME, the home folder the user database gives.
    const QByteArray home = qgetenv("HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("TEMBREL_HISTORY");
    const QString path = QString::fromStdString(HistoryStore::defaultPath());
    qputenv("HOME", home);
    QVERIFY2(path.startsWith('/') && path.endsWith("/.local/share/tembrel/history.sqlite"),
             qPrintable(path));
    QCOMPARE(path, QDir::cleanPath(path));

    // A user the database does not know either: no history, said so.
    if (::geteuid() != 0)
        QSKIP("only root can become a user the user database does not know");
    const pid_t child = ::fork();
    if (child == 0) {
        ::unsetenv("HOME");
        if (::setgid(4242421) != 0 || ::setuid(4242421) != 0)
            ::_exit(1);
        const std::string where = HistoryStore::defaultPath();
        const HistoryStore::Opened opened = HistoryStore::open(where);
        ::_exit(where.empty() && opened.fault && opened.fault->kind == Kind::NoHome ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void tst_HistoryFaults::lockedFileKeepsTheTurnsInMemory()
{
    TemporaryHistory history;
    HistoryStore::Settings settings = history.settings();
    settings.busyTimeoutMs = HistoryStore::Settings{}.busyTimeoutMs; // the program's own
    auto opened = HistoryStore::open(history.path().toStdString(), settings);
    QVERIFY(opened.store);
    HistoryStore &store = *opened.store;
    std::vector<HistoryFault> told;
    store.onFault([&](const HistoryFault &fault) { told.push_back(fault); });

    const MatchOptions options = historyFormat(2);
    store.beginMatch(options, false);
    const std::int64_t id = store.currentMatch();
    SeededMatch match(5, options, false, &store);
    while (match.kept().turns.size() < 4)
        QVERIFY(match.step());
    const std::vector<PlayedTurn> before = match.kept().turns;

    // Another program takes the file for itself.
    SQLite::Database other(history.path().toStdString(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");
    QElapsedTimer longest;
    qint64 longestStep = 0;
    while (match.kept().turns.size() < 10) {
        longest.start();
        QVERIFY(match.step());
        longestStep = std::max(longestStep, longest.elapsed());
    }
    // The game never stood still for more than a moment; told once.
    QVERIFY2(longestStep < 1000, qPrintable(QString::number(longestStep)));
    QCOMPARE(told.size(), std::size_t(1));
    QCOMPARE(told.front().kind, Kind::Waiting);
    QVERIFY(!store.fault());
    QVERIFY(store.waitingWrites() > 0);
    QVERIFY(!store.retryWrites());
    {
        SQLite::Database reader(history.path().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement kept(reader, "SELECT count(*) FROM turns WHERE match_id = ?");
        kept.bind(1, id);
        QVERIFY(kept.executeStep());
        QCOMPARE(kept.getColumn(0).getInt64(), static_cast<std::int64_t>(before.size()));
    }

    // The lock gone, the waiting turns are written, in order.
    other.exec("ROLLBACK");
    QVERIFY(store.retryWrites());
    QCOMPARE(store.waitingWrites(), std::size_t(0));
    match.playToEnd();
    QCOMPARE(told.size(), std::size_t(1));
    QVERIFY(!store.fault());
    opened.store.reset();
    auto again = history.open();
    QVERIFY(again->turnsOf(id) == match.kept().turns);
    QVERIFY(again->match(id)->tally == match.match().tally());
}

void tst_HistoryFaults::waitingTurnsCounted_data()
{
    // Writes told to the store, one letter each: t a turn played, b2 the
    // turns taken back to the first two, q the match quit, n a new match;
    // | where another program takes the file. What waits, when the person
    // leaves, is the turns standing that are not on the disk.
    QTest::addColumn<QString>("writes");
    QTest::addColumn<int>("waiting");
    QTest::addColumn<int>("onDiskAfter"); // the last match's turns, the lock gone
    QTest::newRow("nothing waits") << "t t t" << 0 << 3;
    QTest::newRow("three turns wait") << "t t | t t t" << 3 << 5;
    QTest::newRow("a turn taken back and played again") << "t t t t | t b2 t" << 1 << 3;
    QTest::newRow("taken back to what is on the disk") << "t t | t t b2" << 0 << 2;
    QTest::newRow("only the quit waits") << "t t | q" << 0 << 2;
    QTest::newRow("over two matches") << "t | t q n t t" << 3 << 2;
}

void tst_HistoryFaults::waitingTurnsCounted()
{
    QFETCH(QString, writes);
    QFETCH(int, waiting);
    QFETCH(int, onDiskAfter);
    TemporaryHistory history;
    HistoryStore &store = *history.store();
    std::optional<SQLite::Database> other;
    const PerPlayer<MatchTally> tally{};
    int turns = 0;
    store.beginMatch(historyFormat(2), false);
    for (const QString &write : writes.split(' ')) {
        if (write == "|") {
            other.emplace(history.path().toStdString(), SQLite::OPEN_READWRITE);
            other->exec("BEGIN EXCLUSIVE");
        } else if (write == "t") {
            PlayedTurn turn;
            turn.number = ++turns;
            turn.player = turns % 2 ? Player::You : Player::Kestro;
            turn.set = turn.leg = 1;
            turn.turnInLeg = (turns + 1) / 2;
            turn.score = 20;
            turn.restAfter = 501 - 20 * turn.turnInLeg;
            store.turnPlayed(turn, tally);
        } else if (write.startsWith('b')) {
            turns = write.mid(1).toInt();
            store.turnsTakenBack(turns, tally);
        } else if (write == "q") {
            store.matchQuit();
        } else if (write == "n") {
            store.beginMatch(historyFormat(2), false);
            turns = 0;
        }
    }
    QCOMPARE(store.waitingTurns(), waiting);
    QCOMPARE(store.waitingWrites() > 0, other.has_value());

    // Once the other program lets go, everything is written, in order.
    other.reset();
    QVERIFY(store.retryWrites());
    QCOMPARE(store.waitingTurns(), 0);
    QCOMPARE(store.turnsOf(store.currentMatch()).size(), std::size_t(onDiskAfter));
}

void tst_HistoryFaults::exportErrors_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("a full disk") << ENOSPC << Kind::DiskFull << "The disk is full.";
    QTest::newRow("a quota used up") << EDQUOT << Kind::DiskFull << "The disk is full.";
    QTest::newRow("a read-only disk") << EROFS << Kind::CannotWrite << "may not write";
    QTest::newRow("a failing disk") << EIO << Kind::Other << "Input/output error";
}

void tst_HistoryFaults::exportErrors()
{
    QFETCH(int, error);
    QFETCH(Kind, kind);
    QFETCH(QString, says);
    TemporaryHistory history;
    history.playMatches(2);
    const QString exported = history.filePath("export.csv");
    writeFile(exported, "an export of before\r\n");
    history.close();
    const QStringList before = contents(history.folder());

    HistoryStore::Settings settings = history.settings();
    int writes = 0;
    settings.writeExport = [&](int, const void *, std::size_t) -> long {
        ++writes;
        errno = error;
        return -1;
    };
    auto opened = HistoryStore::open(history.path().toStdString(), settings);
    QVERIFY(opened.store);
    try {
        opened.store->exportCsv(exported.toStdString());
        QFAIL("the export did not fail");
    } catch (const HistoryError &e) {
        QCOMPARE(e.fault().kind, kind);
        QCOMPARE(QString::fromStdString(e.fault().file), exported);
        QVERIFY2(QString::fromStdString(e.fault().what()).contains(says), e.fault().what().c_str());
    }
    QCOMPARE(writes, 1);
    opened.store.reset();
    // The export before stays whole, and nothing is left beside it.
    QCOMPARE(contents(history.folder()), before);
}

QTEST_GUILESS_MAIN(tst_HistoryFaults)
#include "tst_HistoryFaults.moc"
