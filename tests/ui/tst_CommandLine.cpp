#include "CommandLine.h"
#include "ProgramVersion.h"

#include <QTest>

#include <vector>

using namespace tembrel;

// The command line, read with no application object and so no display, as
// main() reads it.
class tst_CommandLine : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void helpNamesEveryOption();
};

Q_DECLARE_METATYPE(CommandLine::Action)

void tst_CommandLine::parse_data()
{
    // The arguments as main() gets them: bytes.
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QByteArray>("historyPath");
    QTest::addColumn<int>("exitCode");
    // A part of the message: the help, the version or what is wrong.
    QTest::addColumn<QString>("saying");

    using A = CommandLine::Action;
    using B = QByteArray;
    const QString version = QString::fromLatin1(ProgramVersion::Full.data());
    QTest::newRow("no option") << QByteArrayList{} << A::Play << B() << 0 << QString();
    QTest::newRow("--history FILE") << QByteArrayList{"--history", "/tmp/own.sqlite"} << A::Play
                                    << B("/tmp/own.sqlite") << 0 << QString();
    QTest::newRow("--history=FILE") << QByteArrayList{"--history=kept/own.sqlite"} << A::Play
                                    << B("kept/own.sqlite") << 0 << QString();
    QTest::newRow("the last --history") << QByteArrayList{"--history", "a", "--history", "b"}
                                        << A::Play << B("b") << 0 << QString();
    QTest::newRow("Qt's options") << QByteArrayList{"-platform", "offscreen", "-style=Fusion",
                                                    "-reverse",  "--history", "h.sqlite"}
                                  << A::Play << B("h.sqlite") << 0 << QString();
    // A file name is the file system's bytes, whatever their encoding.
    QTest::newRow("--history in UTF-8")
        << QByteArrayList{"--history", "/d/caf\xc3\xa9 \xf0\x9f\x8e\xaf.sqlite"} << A::Play
        << B("/d/caf\xc3\xa9 \xf0\x9f\x8e\xaf.sqlite") << 0 << QString();
    QTest::newRow("--history with bytes that are not UTF-8")
        << QByteArrayList{"--history", "/d/\xff\xfe.sqlite"} << A::Play << B("/d/\xff\xfe.sqlite")
        << 0 << QString();
    QTest::newRow("--history=FILE in Latin-1")
        << QByteArrayList{"--history=/d/caf\xe9.sqlite"} << A::Play << B("/d/caf\xe9.sqlite") << 0
        << QString();
    // No UTF-8 reads these as characters: an encoded surrogate, an overlong
    // slash, a character cut short, and a stray byte after a character
    // beyond 16 bits, whose second half is a low surrogate.
    QTest::newRow("--history with sequences that only look like UTF-8")
        << QByteArrayList{"--history", "/d/\xed\xb2\x80-\xc0\xaf-\xf0\x90\x82\x80\xfe-\xc3"}
        << A::Play << B("/d/\xed\xb2\x80-\xc0\xaf-\xf0\x90\x82\x80\xfe-\xc3") << 0 << QString();
    QTest::newRow("--help") << QByteArrayList{"--help"} << A::ShowHelp << B() << 0
                            << "Usage: tembrel [options]";
    QTest::newRow("-h") << QByteArrayList{"-h"} << A::ShowHelp << B() << 0 << "--history";
    QTest::newRow("--help beside another option")
        << QByteArrayList{"--history", "f", "--help"} << A::ShowHelp << B() << 0 << "--version";
    QTest::newRow("--help beside an unknown option")
        << QByteArrayList{"--help", "--bogus"} << A::Refuse << B() << 2 << "Unknown option 'bogus'";
    QTest::newRow("--version") << QByteArrayList{"--version"} << A::ShowVersion << B() << 0
                               << "tembrel " + version + "\n";
    QTest::newRow("-v") << QByteArrayList{"-v"} << A::ShowVersion << B() << 0
                        << "tembrel " + version + "\n";
    QTest::newRow("unknown long option") << QByteArrayList{"--full-screen"} << A::Refuse << B() << 2
                                         << "Unknown option 'full-screen'";
    QTest::newRow("unknown short option")
        << QByteArrayList{"-x"} << A::Refuse << B() << 2 << "Unknown option 'x'";
    QTest::newRow("a file without --history") << QByteArrayList{"history.sqlite"} << A::Refuse
                                              << B() << 2 << "Unexpected argument 'history.sqlite'";
    // Told on the terminal: a byte that is no character shows as one that says so.
    QTest::newRow("a file in Latin-1 without --history")
        << QByteArrayList{"caf\xe9"} << A::Refuse << B() << 2
        << QString::fromUtf8("Unexpected argument 'caf\xef\xbf\xbd'");
    QTest::newRow("--history without its file")
        << QByteArrayList{"--history"} << A::Refuse << B() << 2 << "Missing value after";
    QTest::newRow("--history with an empty name")
        << QByteArrayList{"--history", ""} << A::Refuse << B() << 2
        << "--history needs the name of a file";
}

void tst_CommandLine::parse()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QByteArray, historyPath);
    QFETCH(int, exitCode);
    QFETCH(QString, saying);

    std::vector<const char *> argv{"tembrel"};
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    const CommandLine command =
        CommandLine::parse(CommandLine::arguments(static_cast<int>(argv.size()), argv.data()));
    QCOMPARE(command.action(), action);
    QCOMPARE(QByteArray::fromStdString(command.historyPath()), historyPath);
    QCOMPARE(command.exitCode(), exitCode);
    if (saying.isEmpty())
        QCOMPARE(command.message(), QString());
    else
        QVERIFY2(command.message().contains(saying), qPrintable(command.message()));
    if (action == CommandLine::Action::Refuse)
        QVERIFY(command.message().endsWith("Try 'tembrel --help' for the options.\n"));
}

// The manual page is made from this text: it must name the program and every
// option a person may use, and none of Qt's that it takes silently.
void tst_CommandLine::helpNamesEveryOption()
{
    const QString help = CommandLine::helpText();
    QVERIFY2(help.startsWith("Usage: tembrel [options]\n"), qPrintable(help));
    for (const char *option : {"-h, --help", "-v, --version", "--history <FILE>"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    QVERIFY(help.contains("TEMBREL_HISTORY"));
    QVERIFY(!help.contains("--platform"));
    QVERIFY(!help.contains("--stylesheet"));
}

QTEST_APPLESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
