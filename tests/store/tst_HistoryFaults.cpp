#include "FaultyDisk.h"
#include "FirstSchema.h"
#include "HistorySchema.h"
#include "HistoryStore.h"
#include "InChild.h"
#include "SeededMatch.h"
#include "TemporaryHistory.h"

#include <SQLiteCpp/Database.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <functional>
#include <random>
#include <sstream>
#include <sys/file.h>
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
    std::string says;        // the fault's words
    bool store = false;      // a store came back (to read, at least)
    bool statistics = false; // ... and its statistics could be read
    bool played = false;     // a whole match was played with it as recorder
    int shown = -1;          // the past matches it shows, when it shows them
};

Outcome tryHistory(const std::string &path)
{
    Outcome outcome;
    HistoryStore::Opened opened = HistoryStore::open(path);
    if (opened.fault) {
        outcome.fault = opened.fault->kind;
        outcome.says = opened.fault->what();
    }
    outcome.store = opened.store != nullptr;
    if (opened.store) {
        try {
            opened.store->statistics();
            outcome.statistics = true;
            outcome.shown = static_cast<int>(opened.store->matches().size());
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
// the permission bits bind: as root, the folder is given to nobody (but for
// the file rootKeeps) and the child becomes nobody. Without, as whoever runs
// the test (root, too).
Outcome tryHistoryAs(const QString &folder, const QString &path, bool permissions = true,
                     const QString &rootKeeps = {})
{
    const bool root = permissions && ::geteuid() == 0;
    if (root) {
        QDirIterator all(folder,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
        ::lchown(folder.toLocal8Bit().constData(), 65534, 65534);
        while (all.hasNext()) {
            const QString name = all.next();
            if (name != rootKeeps)
                ::lchown(name.toLocal8Bit().constData(), 65534, 65534);
        }
    }
    // The outcome comes back in one line: the fault's kind, the three
    // answers, the past matches shown and the fault's words.
    const std::optional<std::string> told = inChild(permissions, [&path] {
        const Outcome outcome = tryHistory(path.toStdString());
        return std::to_string(outcome.fault ? static_cast<int>(*outcome.fault) : -1) + ' ' +
               char('0' + outcome.store) + char('0' + outcome.statistics) +
               char('0' + outcome.played) + ' ' + std::to_string(outcome.shown) + ' ' +
               outcome.says;
    });
    Outcome outcome;
    const QList<QByteArray> parts = QByteArray::fromStdString(told.value_or("")).split(' ');
    if (parts.size() < 4 || parts[1].size() != 3)
        return outcome;
    if (const int kind = parts[0].toInt(); kind >= 0)
        outcome.fault = static_cast<Kind>(kind);
    outcome.store = parts[1][0] == '1';
    outcome.statistics = parts[1][1] == '1';
    outcome.played = parts[1][2] == '1';
    outcome.shown = parts[2].toInt();
    outcome.says = told->substr(
        static_cast<std::size_t>(parts[0].size() + parts[1].size() + parts[2].size() + 3));
    return outcome;
}

// Runs work in a child process that ends right after it without closing
// anything (or in it, before its own connection closes), as a program that
// was killed: its files stay as it left them.
void leftAsKilled(const std::function<void()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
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

// Another program's notes, some 220 KB of them, in WAL mode: left in its
// -wal by the program, open or killed.
constexpr const char *ForeignNotesInWal =
    "PRAGMA journal_mode = WAL; CREATE TABLE notes (id INTEGER PRIMARY KEY, text BLOB);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
    "INSERT INTO notes (text) SELECT randomblob(4000) FROM n;";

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
    void adviceNamesTheWayOfNaming_data();
    void adviceNamesTheWayOfNaming();
    void longPathShortenedInTheMiddle();
    void noHomeFolder();
    void lockedFileKeepsTheTurnsInMemory();
    void waitingTurnsCounted_data();
    void waitingTurnsCounted();
    void exportErrors_data();
    void exportErrors();
    void exportLeavesNoTemporaries();
    void exportRefusedPlaces_data();
    void exportRefusedPlaces();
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
    QTest::newRow("another program's tables under the history's names")
        << "names" << Kind::NotTembrel << false;
    QTest::newRow("another program's file in WAL mode, killed")
        << "foreign-wal-killed" << Kind::NotTembrel << false;
    QTest::newRow("another program's file in WAL mode, still open")
        << "foreign-wal-open" << Kind::NotTembrel << false;
    QTest::newRow("another program's file with a hot journal")
        << "hot-journal" << Kind::NotTembrel << false;
    QTest::newRow("a folder") << "folder" << Kind::NotAFile << false;
    QTest::newRow("a link to /dev/null") << "device" << Kind::NotAFile << false;
    QTest::newRow("a named pipe") << "fifo" << Kind::NotAFile << false;
    QTest::newRow("a path ending in /") << "slash" << Kind::NotAFile << false;
    QTest::newRow("a file where a folder should be") << "file-folder" << Kind::NotAFolder << false;
    QTest::newRow("a file two folders up") << "file-up" << Kind::NotAFolder << false;
    QTest::newRow("HOME names a file") << "home-file" << Kind::NotAFolder << false;
    QTest::newRow("a dangling link") << "dangling" << Kind::BrokenLink << false;
    QTest::newRow("a loop of links") << "loop" << Kind::LinkLoop << false;
    QTest::newRow("a folder that may not be read") << "locked" << Kind::NoAccess << false;
    QTest::newRow("a file that may not be read") << "unreadable" << Kind::NoAccess << false;
    QTest::newRow("a folder that may not be written")
        << "no-new-file" << Kind::CannotWrite << false;
    QTest::newRow("a read-only file") << "read-only" << Kind::ReadOnly << true;
    QTest::newRow("a read-only folder") << "read-only-folder" << Kind::ReadOnly << true;
    QTest::newRow("a read-only file left with a WAL by a killed Tembrel")
        << "killed-read-only" << Kind::ReadOnly << true;
    QTest::newRow("a read-only folder left with a WAL by a killed Tembrel")
        << "killed-read-only-folder" << Kind::ReadOnly << true;
    QTest::newRow("a read-only file whose WAL may not be read")
        << "killed-unreadable-wal" << Kind::NoAccess << false;
    QTest::newRow("an empty read-only file") << "empty-read-only" << Kind::ReadOnly << true;
    QTest::newRow("a read-only file of the first version")
        << "first-read-only" << Kind::ReadOnly << true;
    QTest::newRow("a lock file of root's") << "root-lock" << Kind::LockedOut << true;
    QTest::newRow("a full disk at start") << "full-disk" << Kind::DiskFull << false;
}

void tst_HistoryFaults::badHistoryPaths()
{
    QFETCH(QString, made);
    QFETCH(Kind, kind);
    QFETCH(bool, readable);

    TemporaryHistory history;
    const QString folder = history.folder();
    QString path = history.path();
    int kept = 0;     // the past matches a readable file holds
    QString inTheWay; // the file where a folder of the path should be
    const auto filled = [&] {
        history.playMatches(12);
        history.close();
        kept = 12;
    };
    // Three matches and a few turns of another, all in the -wal of a
    // Tembrel killed before any checkpoint: the file holds none of them.
    const auto killedInPlay = [&] {
        leftAsKilled([&] {
            history.playMatches(3);
            history.store()->beginMatch(historyFormat(2), false);
            SeededMatch match(7, historyFormat(2), false, history.store());
            for (int turn = 0; turn < 5; ++turn)
                match.step();
        });
        kept = 3;
        QVERIFY(QFileInfo(path + "-wal").size() > 0);
        QCOMPARE(QFileInfo(path).size(), 4096);
    };
    std::optional<SQLite::Database> stillOpen;
    std::optional<FaultyDisk> disk;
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
    } else if (made == "file-folder" || made == "file-up") {
        writeFile(folder + "/tembrel", "not a folder");
        path = folder +
               (made == "file-up" ? "/tembrel/a/b/history.sqlite" : "/tembrel/history.sqlite");
        inTheWay = folder + "/tembrel";
    } else if (made == "home-file") {
        // The usual place under a home that is a file.
        writeFile(folder + "/home", "not a folder");
        const QByteArray home = qgetenv("HOME"), data = qgetenv("XDG_DATA_HOME"),
                         own = qgetenv("TEMBREL_HISTORY");
        qputenv("HOME", QFile::encodeName(folder + "/home"));
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("TEMBREL_HISTORY");
        path = QString::fromStdString(HistoryStore::defaultPath());
        qputenv("HOME", home);
        if (!data.isNull())
            qputenv("XDG_DATA_HOME", data);
        if (!own.isNull())
            qputenv("TEMBREL_HISTORY", own);
        inTheWay = folder + "/home";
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
    } else if (made == "names") {
        // Under the names of the history's tables, as an old history
        // without the mark: its columns tell.
        foreignFile(path, "CREATE TABLE matches (id INTEGER PRIMARY KEY, score INTEGER);"
                          "CREATE TABLE legs (id INTEGER PRIMARY KEY, won INTEGER);"
                          "CREATE TABLE turns (id INTEGER PRIMARY KEY, points INTEGER);"
                          "CREATE TABLE kestro_darts (id INTEGER PRIMARY KEY, dart TEXT);"
                          "INSERT INTO matches (score) VALUES (3); PRAGMA user_version = 2;");
    } else if (made == "foreign-wal-killed") {
        leftAsKilled([&] {
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec(ForeignNotesInWal);
            ::_exit(0); // before the connection closes, as a kill would
        });
    } else if (made == "foreign-wal-open") {
        stillOpen.emplace(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        stillOpen->exec(ForeignNotesInWal);
    } else if (made == "hot-journal") {
        // Killed in a transaction larger than its cache: the file holds
        // half of it, the journal what was there before.
        foreignFile(path, "CREATE TABLE notes (id INTEGER PRIMARY KEY, text BLOB);"
                          "INSERT INTO notes (text) VALUES ('keep me');");
        leftAsKilled([&] {
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
            db.exec("PRAGMA cache_size = 10; BEGIN;"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                    "INSERT INTO notes (text) SELECT randomblob(2000) FROM n;");
            ::_exit(0);
        });
        QVERIFY(QFileInfo(path + "-journal").size() > 0);
    } else if (made == "killed-read-only" || made == "killed-read-only-folder" ||
               made == "killed-unreadable-wal") {
        killedInPlay();
    } else if (made == "empty-read-only") {
        writeFile(path, {});
    } else if (made == "first-read-only") {
        foreignFile(path, std::string(FirstSchema) +
                              "INSERT INTO matches VALUES (1, 1700000000, 1700000600, 1, 1, "
                              "501, 3, 0, 'won'), (2, 1700003600, NULL, 1, 1, 501, 3, 0, NULL);");
        kept = 1;
    } else if (made == "root-lock") {
        if (::geteuid() != 0)
            QSKIP("only root can leave a lock file of another user's");
        filled();
        QVERIFY(QFile::exists(path + ".lock"));
    } else if (made == "full-disk") {
        filled();
        disk.emplace();
        disk->failWrites(ENOSPC);
    } else if (made == "unreadable" || made == "read-only" || made == "read-only-folder") {
        filled();
    }
    const bool leftWal = made.startsWith("killed") || made.startsWith("foreign-wal");
    if (made != "slash" && inTheWay.isEmpty() && made != "locked" && !leftWal) {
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
        if (made == "read-only" || made == "killed-read-only" || made == "empty-read-only" ||
            made == "first-read-only" || made == "killed-unreadable-wal")
            setMode(path, 0400);
        if (made == "killed-unreadable-wal")
            setMode(path + "-wal", 0);
        if (made == "read-only-folder" || made == "killed-read-only-folder")
            setMode(folder, 0500);
        if (made == "no-new-file")
            setMode(folder, 0500);
        const bool permissions = made == "locked" || made == "unreadable" ||
                                 made.contains("read-only") || made == "no-new-file" ||
                                 made == "killed-unreadable-wal" || made == "root-lock";
        return tryHistoryAs(folder, path, permissions, path + ".lock");
    }();
    disk.reset();
    ::chmod(folder.toLocal8Bit().constData(), 0700);
    if (made == "locked")
        ::chmod((folder + "/locked").toLocal8Bit().constData(), 0700);
    if (made == "killed-unreadable-wal")
        ::chmod((path + "-wal").toLocal8Bit().constData(), 0600);
    if (made == "unreadable" || made.endsWith("read-only") || made == "killed-unreadable-wal")
        ::chmod(path.toLocal8Bit().constData(), 0600);

    QVERIFY(outcome.fault);
    QCOMPARE(*outcome.fault, kind);
    QCOMPARE(outcome.store, readable);
    QCOMPARE(outcome.statistics, readable);
    // A file that is read shows every match it holds, its WAL's too.
    QCOMPARE(outcome.shown, readable ? kept : -1);
    QVERIFY(outcome.played);
    if (!inTheWay.isEmpty())
        QCOMPARE(QString::fromStdString(outcome.says),
                 "A folder on the file's way is a file: " + inTheWay + ".");
    // Nothing touched, nothing made beside it or where a link points: side
    // files byte for byte too.
    QCOMPARE(contents(folder), before);
    QVERIFY(!QFile::exists("/dev/null-journal"));
    if (made == "matches" || made == "names")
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
    history.asVersion(4);
    foreignFile(history.path(), "PRAGMA application_id = 0");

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
    QTest::newRow("a lock file of root's")
        << Kind::LockedOut << "root"
        << "Its lock file, /home/p/.local/share/history.sqlite.lock, belongs to root";
    QTest::newRow("a file where a folder should be")
        << Kind::NotAFolder << "/home/p"
        << "A folder on the file's way is a file: /home/p.";
    QTest::newRow("a folder that does not exist") << Kind::NoFolder << "/home/p/gone"
                                                  << "The folder /home/p/gone does not exist.";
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

void tst_HistoryFaults::adviceNamesTheWayOfNaming_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("a folder that may not be written") << Kind::CannotWrite;
    QTest::newRow("another program's file") << Kind::NotTembrel;
    QTest::newRow("a folder in the file's place") << Kind::NotAFile;
    QTest::newRow("a file where a folder should be") << Kind::NotAFolder;
    QTest::newRow("a folder that does not exist") << Kind::NoFolder;
    QTest::newRow("a dangling link") << Kind::BrokenLink;
    QTest::newRow("a loop of links") << Kind::LinkLoop;
    QTest::newRow("a folder that may not be read") << Kind::NoAccess;
}

void tst_HistoryFaults::adviceNamesTheWayOfNaming()
{
    // --history wins over TEMBREL_HISTORY: setting the variable would change
    // nothing for a person who named the file with the option.
    QFETCH(Kind, kind);
    const HistoryFault fault{kind, "/home/p/own.sqlite", "/home/p"};
    const QString option =
        QString::fromStdString(fault.box(HistoryFault::NamedBy::CommandLine).text);
    QVERIFY2(option.contains("give --history a file"), qPrintable(option));
    QVERIFY2(!option.contains("TEMBREL_HISTORY"), qPrintable(option));
    const QString usual =
        QString::fromStdString(fault.box(HistoryFault::NamedBy::Environment).text);
    QVERIFY2(usual.contains("set TEMBREL_HISTORY to a file"), qPrintable(usual));
    QVERIFY2(!usual.contains("--history"), qPrintable(usual));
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

void tst_HistoryFaults::exportLeavesNoTemporaries()
{
    TemporaryHistory history;
    history.playMatches(3);
    history.close();
    const QString folder = history.folder();
    const QString exported = history.filePath("export.csv");
    writeFile(exported, "an export of before\r\n");
    // The names beside the export; the history's own come and go.
    const auto names = [&] {
        return contents(folder).filter(QRegularExpression("^(?!history\\.sqlite)"));
    };
    const QStringList before = names();

    // Killed halfway through writing the export.
    const pid_t child = ::fork();
    if (child == 0) {
        HistoryStore::Settings settings = history.settings();
        settings.writeExport = [](int fd, const void *data, std::size_t size) -> long {
            [[maybe_unused]] const long half = ::write(fd, data, size / 2);
            ::raise(SIGKILL);
            return -1;
        };
        auto opened = HistoryStore::open(history.path().toStdString(), settings);
        if (opened.store)
            opened.store->exportCsv(exported.toStdString());
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The export before is whole. Left beside it, if anything (where the
    // file system has no files without a name): a hidden temporary.
    QCOMPARE(TemporaryHistory::hashOf(exported),
             QCryptographicHash::hash("an export of before\r\n", QCryptographicHash::Sha256));
    for (const QString &name : names())
        QVERIFY2(before.contains(name) || name.startsWith(".export.csv.tembrel-export-"),
                 qPrintable(name));

    // A temporary a crash left, one another export is writing now, and a
    // file of the person's that only looks alike.
    const QString left = history.filePath(".export.csv.tembrel-export-Ab12Cd");
    const QString writing = history.filePath(".other.csv.tembrel-export-Xy34Zw");
    const QString alike = history.filePath(".export.csv.tembrel-export-notes");
    for (const QString &name : {left, writing, alike})
        writeFile(name, "half an export");
    QFile held(writing);
    QVERIFY(held.open(QIODevice::ReadOnly));
    QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);

    // The next export into the folder takes away what crashes left.
    auto store = history.open();
    QVERIFY(store);
    store->exportCsv(exported.toStdString());
    std::ostringstream csv;
    store->exportCsv(csv);
    QFile written(exported);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll().toStdString(), csv.str());
    // Only the live one and the look-alike stay.
    QStringList temporaries;
    for (const QString &name : names())
        if (name.contains("tembrel-export-"))
            temporaries << name.section(' ', 0, 0);
    QCOMPARE(temporaries,
             QStringList({".export.csv.tembrel-export-notes", ".other.csv.tembrel-export-Xy34Zw"}));
}

void tst_HistoryFaults::exportRefusedPlaces_data()
{
    // Where the export is asked to go, the part of it the words name, and them.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("named");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("a folder that does not exist")
        << "gone/out.csv"
        << "gone" << Kind::NoFolder << "The folder %1 does not exist.";
    QTest::newRow("the first of two folders that do not exist")
        << "gone/deeper/out.csv"
        << "gone" << Kind::NoFolder << "The folder %1 does not exist.";
    QTest::newRow("a file where a folder should be")
        << "notes.txt/out.csv"
        << "notes.txt" << Kind::NotAFolder << "A folder on the file's way is a file: %1.";
    QTest::newRow("a read-only file") << "old.csv"
                                      << "" << Kind::ReadOnly << "the file is read-only";
}

void tst_HistoryFaults::exportRefusedPlaces()
{
    QFETCH(QString, file);
    QFETCH(QString, named);
    QFETCH(Kind, kind);
    QFETCH(QString, says);
    TemporaryHistory history;
    history.playMatches(1);
    history.close();
    writeFile(history.filePath("notes.txt"), "a file of notes\n");
    writeFile(history.filePath("old.csv"), "an export of before\r\n");
    QCOMPARE(::chmod(history.filePath("old.csv").toLocal8Bit().constData(), 0444), 0);
    const QStringList before = contents(history.folder());

    const QString exported = history.filePath(file);
    auto store = history.open();
    QVERIFY(store);
    try {
        store->exportCsv(exported.toStdString());
        QFAIL("the export was written");
    } catch (const HistoryError &e) {
        QCOMPARE(e.fault().kind, kind);
        QCOMPARE(QString::fromStdString(e.fault().file), exported);
        const QString what = QString::fromStdString(e.fault().what());
        QVERIFY2(what.contains(named.isEmpty() ? says : says.arg(history.filePath(named))),
                 qPrintable(what));
    }
    store.reset();
    // Nothing made, and the read-only file as it was.
    QCOMPARE(contents(history.folder()), before);
    QCOMPARE(QFileInfo(history.filePath("old.csv")).permissions() & QFile::WriteOwner,
             QFile::Permissions());
}

QTEST_GUILESS_MAIN(tst_HistoryFaults)
#include "tst_HistoryFaults.moc"
