#include "CommandLine.h"
#include "ProgramVersion.h"

#include <QTest>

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
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("historyPath");
    QTest::addColumn<int>("exitCode");
    // A part of the message: the help, the version or what is wrong.
    QTest::addColumn<QString>("saying");

    using A = CommandLine::Action;
    const QString version = QString::fromLatin1(ProgramVersion::Full.data());
    QTest::newRow("no option") << QStringList{} << A::Play << QString() << 0 << QString();
    QTest::newRow("--history FILE") << QStringList{"--history", "/tmp/own.sqlite"} << A::Play
                                    << "/tmp/own.sqlite" << 0 << QString();
    QTest::newRow("--history=FILE") << QStringList{"--history=kept/own.sqlite"} << A::Play
                                    << "kept/own.sqlite" << 0 << QString();
    QTest::newRow("the last --history")
        << QStringList{"--history", "a", "--history", "b"} << A::Play << "b" << 0 << QString();
    QTest::newRow("Qt's options") << QStringList{"-platform", "offscreen", "-style=Fusion",
                                                 "-reverse",  "--history", "h.sqlite"}
                                  << A::Play << "h.sqlite" << 0 << QString();
    QTest::newRow("--help") << QStringList{"--help"} << A::ShowHelp << QString() << 0
                            << "Usage: tembrel [options]";
    QTest::newRow("-h") << QStringList{"-h"} << A::ShowHelp << QString() << 0 << "--history";
    QTest::newRow("--help beside another option")
        << QStringList{"--history", "f", "--help"} << A::ShowHelp << QString() << 0 << "--version";
    QTest::newRow("--help beside an unknown option")
        << QStringList{"--help", "--bogus"} << A::Refuse << QString() << 2
        << "Unknown option 'bogus'";
    QTest::newRow("--version") << QStringList{"--version"} << A::ShowVersion << QString() << 0
                               << "tembrel " + version + "\n";
    QTest::newRow("-v") << QStringList{"-v"} << A::ShowVersion << QString() << 0
                        << "tembrel " + version + "\n";
    QTest::newRow("unknown long option") << QStringList{"--full-screen"} << A::Refuse << QString()
                                         << 2 << "Unknown option 'full-screen'";
    QTest::newRow("unknown short option")
        << QStringList{"-x"} << A::Refuse << QString() << 2 << "Unknown option 'x'";
    QTest::newRow("a file without --history")
        << QStringList{"history.sqlite"} << A::Refuse << QString() << 2
        << "Unexpected argument 'history.sqlite'";
    QTest::newRow("--history without its file")
        << QStringList{"--history"} << A::Refuse << QString() << 2 << "Missing value after";
    QTest::newRow("--history with an empty name")
        << QStringList{"--history", ""} << A::Refuse << QString() << 2
        << "--history needs the name of a file";
}

void tst_CommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, historyPath);
    QFETCH(int, exitCode);
    QFETCH(QString, saying);

    const CommandLine command = CommandLine::parse(QStringList{"tembrel"} + arguments);
    QCOMPARE(command.action(), action);
    QCOMPARE(command.historyPath(), historyPath);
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
