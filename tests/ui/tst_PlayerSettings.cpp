#include "ApplicationSetUp.h"
#include "PlayerSettings.h"
#include "RecordingDialogs.h"
#include "RecordingSpeaker.h"
#include "ScreenFlow.h"
#include "ScreenFlowFixture.h"
#include "ScriptedRandom.h"
#include "match/Match.h"
#include "screens/frmGame.h"
#include "screens/frmKestroPlayer.h"
#include "widgets/WindowSize.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tembrel;
using namespace tembrel::test;

Q_DECLARE_METATYPE(tembrel::SpeechSupport)

// The options screen's Settings menu through the program's chain of
// screens: the Kestro Player's pace on the dart timer, the caller with and
// without a voice or a sound output, and both kept in the settings file between runs without
// harm to what else the player keeps there.
class tst_PlayerSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void paceDrivesTheDartTimerAndIsKept_data();
    void paceDrivesTheDartTimerAndIsKept();
    void callerNeedsAVoice_data();
    void callerNeedsAVoice();
    void countingDartsAtDoubleIsKept();
    void foreignValuesReadAsDefaultsAndStay_data();
    void foreignValuesReadAsDefaultsAndStay();
    void settingsFileInTheConfigFolder_data();
    void settingsFileInTheConfigFolder();

private:
    // A run of the program with the settings file of this test.
    void startRun();
    // Opens and closes the Settings menu, as the player would to look at it.
    void lookAtSettings() const;
    QAction *item(const QString &name) const;
    // OK on the options screen and a bull-off the person wins.
    void startAMatch();
    QByteArray fileBytes() const;

    QTemporaryDir m_dir;
    QString m_file;
    ScriptedRandom m_random;
    RecordingDialogs m_dialogs;
    RecordingSpeaker m_speaker;
    ScreenFlowFixture m_flow;
};

void tst_PlayerSettings::init()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("tembrel.conf"));
    QFile::remove(m_file);
    WindowSize::keepIn(m_file);
    PlayerSettings::resetForRun();
    m_random = ScriptedRandom{};
    m_dialogs.clear();
    m_speaker = RecordingSpeaker{};
}

void tst_PlayerSettings::cleanup()
{
    m_flow.stop();
    WindowSize::keepIn(QString());
    PlayerSettings::resetForRun();
}

void tst_PlayerSettings::startRun()
{
    // No dart interval: the game screen takes the player's pace.
    ScreenFlow::Seams seams{&m_random, &m_dialogs, &m_dialogs};
    seams.flowDialogs = &m_dialogs;
    seams.speaker = &m_speaker;
    QVERIFY(m_flow.start(seams));
}

void tst_PlayerSettings::lookAtSettings() const
{
    auto *menu = m_flow->optionsScreen()->findChild<QMenu *>(QStringLiteral("mnuSettings"));
    QVERIFY(menu);
    menu->popup(m_flow->optionsScreen()->mapToGlobal(QPoint(10, 10)));
    QVERIFY(menu->isVisible());
    menu->hide();
}

QAction *tst_PlayerSettings::item(const QString &name) const
{
    auto *action = m_flow->optionsScreen()->findChild<QAction *>(name);
    if (!action)
        qFatal("no menu item %s", qPrintable(name));
    return action;
}

void tst_PlayerSettings::startAMatch()
{
    QTest::keyClick(m_flow->optionsScreen(), Qt::Key_Return);
    m_random.push(0.0f); // the person's dart is the nearer: the person starts
    m_flow.pressOnBull();
    QVERIFY(m_flow->gameScreen());
}

QByteArray tst_PlayerSettings::fileBytes() const
{
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void tst_PlayerSettings::paceDrivesTheDartTimerAndIsKept_data()
{
    QTest::addColumn<int>("pace");
    for (const PlayerSettings::Pace &pace : PlayerSettings::Paces)
        QTest::newRow(pace.caption) << pace.interval;
}

void tst_PlayerSettings::paceDrivesTheDartTimerAndIsKept()
{
    QFETCH(int, pace);
    startRun();
    lookAtSettings();
    // A new file starts at the usual pace.
    QVERIFY(item(QStringLiteral("mnuPace1500"))->isChecked());
    item(QStringLiteral("mnuPace%1").arg(pace))->trigger();
    startAMatch();
    QCOMPARE(m_flow->gameScreen()->findChild<QTimer *>("tmrDarts")->interval(), pace);

    // The next run finds it in the file, in the menu and on the timer.
    m_flow.stop();
    PlayerSettings::resetForRun();
    startRun();
    lookAtSettings();
    for (const PlayerSettings::Pace &p : PlayerSettings::Paces)
        QCOMPARE(item(QStringLiteral("mnuPace%1").arg(p.interval))->isChecked(),
                 p.interval == pace);
    startAMatch();
    QCOMPARE(m_flow->gameScreen()->findChild<QTimer *>("tmrDarts")->interval(), pace);
    QCOMPARE(QSettings(m_file, QSettings::IniFormat).value("Settings/paceMs").toInt(), pace);
}

void tst_PlayerSettings::callerNeedsAVoice_data()
{
    QTest::addColumn<SpeechSupport>("found");
    QTest::addColumn<QString>("text");
    // What the item's tip says beyond its text.
    QTest::addColumn<QString>("tip");
    QTest::newRow("a voice and a sound output") << SpeechSupport::Ready << "Caller"
                                                << "Caller";
    QTest::newRow("no voice on this machine") << SpeechSupport::NoVoice << "Caller (no voice found)"
                                              << "qt6-speech-flite-plugin";
    QTest::newRow("a voice but no sound output")
        << SpeechSupport::NoSoundOutput << "Caller (no sound output found)"
        << "no speakers, headphones or sound server";
}

void tst_PlayerSettings::callerNeedsAVoice()
{
    QFETCH(SpeechSupport, found);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    const bool heard = found == SpeechSupport::Ready;
    m_speaker.found = found;
    PlayerSettings::setCaller(true); // switched on in an earlier run
    startRun();
    lookAtSettings();
    QAction *caller = item(QStringLiteral("mnuCaller"));
    QCOMPARE(caller->isEnabled(), heard);
    QCOMPARE(caller->isChecked(), heard);
    QCOMPARE(caller->text(), text);
    QVERIFY2(caller->toolTip().contains(tip), qPrintable(caller->toolTip()));
    // Nothing else changes: the pace can be chosen either way.
    QVERIFY(item(QStringLiteral("mnuPace500"))->isEnabled());

    startAMatch();
    auto *entry = m_flow->gameScreen()->findChild<QLineEdit *>("txtScore");
    QTest::keyClicks(entry, "26");
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(m_flow->gameScreen()->match().turns().size(), std::size_t(1));
    QCOMPARE(m_speaker.said(),
             heard ? std::vector<std::string>{"Twenty-six."} : std::vector<std::string>{});
    // The player's choice stays in the file for a machine where it can be
    // heard again.
    QVERIFY(PlayerSettings::caller());

    // Switched off in the menu: the next match says nothing.
    if (heard) {
        caller->trigger();
        QVERIFY(!PlayerSettings::caller());
        QCOMPARE(QSettings(m_file, QSettings::IniFormat).value("Settings/caller").toString(),
                 QString("false"));
    }
}

void tst_PlayerSettings::countingDartsAtDoubleIsKept()
{
    // Off in a new file: the match asks nothing.
    startRun();
    lookAtSettings();
    QAction *counting = item(QStringLiteral("mnuCountDoubles"));
    QVERIFY(counting->isCheckable());
    QVERIFY(!counting->isChecked());
    startAMatch();
    QVERIFY(!m_flow->gameScreen()->match().countsDartsAtDouble());

    // Chosen, it holds for the next match and the next run.
    m_flow.stop();
    startRun();
    lookAtSettings();
    item(QStringLiteral("mnuCountDoubles"))->trigger();
    QVERIFY(item(QStringLiteral("mnuCountDoubles"))->isChecked());
    m_flow.stop();
    PlayerSettings::resetForRun();
    startRun();
    lookAtSettings();
    QVERIFY(item(QStringLiteral("mnuCountDoubles"))->isChecked());
    startAMatch();
    QVERIFY(m_flow->gameScreen()->match().countsDartsAtDouble());
    QCOMPARE(
        QSettings(m_file, QSettings::IniFormat).value("Settings/countDartsAtDouble").toString(),
        QString("true"));
}

void tst_PlayerSettings::foreignValuesReadAsDefaultsAndStay_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("a pace that is no choice") << QByteArray("paceMs=750\ncaller=false\n");
    QTest::newRow("no number") << QByteArray("paceMs=fast\ncaller=1\n");
    QTest::newRow("a negative pace") << QByteArray("paceMs=-1500\ncaller=yes\n");
}

void tst_PlayerSettings::foreignValuesReadAsDefaultsAndStay()
{
    QFETCH(QByteArray, settings);
    const QByteArray before = "[frmGame]\nsize=@Size(900 650)\nfullScreen=false\n\n"
                              "[Settings]\n" +
                              settings + "unknown=kept\n";
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    startRun();
    lookAtSettings();
    QVERIFY(item(QStringLiteral("mnuPace1500"))->isChecked());
    QVERIFY(!item(QStringLiteral("mnuCaller"))->isChecked());
    QCOMPARE(PlayerSettings::pace(), PlayerSettings::DefaultPace);
    // Reading and showing the menu write nothing.
    QCOMPARE(fileBytes(), before);

    // A choice writes its own key and leaves the rest as it was.
    item(QStringLiteral("mnuPace1000"))->trigger();
    QSettings kept(m_file, QSettings::IniFormat);
    QCOMPARE(kept.value("Settings/paceMs").toInt(), 1000);
    QCOMPARE(kept.value("Settings/unknown").toString(), QString("kept"));
    QCOMPARE(kept.value("frmGame/size").toSize(), QSize(900, 650));
    QVERIFY(kept.contains("Settings/caller"));
}

void tst_PlayerSettings::settingsFileInTheConfigFolder_data()
{
    // XDG_CONFIG_HOME (null: unset; "@" stands for the test's folder), and
    // where the file is kept under the test's folder.
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QString>("kept");
    QTest::newRow("XDG_CONFIG_HOME unset") << QByteArray() << "home/.config/tembrel/tembrel.conf";
    QTest::newRow("XDG_CONFIG_HOME empty") << QByteArray("") << "home/.config/tembrel/tembrel.conf";
    QTest::newRow("XDG_CONFIG_HOME absolute")
        << QByteArray("@/own config") << "own config/tembrel/tembrel.conf";
    // Relative: the working folder's, which the XDG rules say to ignore.
    QTest::newRow("XDG_CONFIG_HOME relative")
        << QByteArray("relative config") << "home/.config/tembrel/tembrel.conf";
    QTest::newRow("XDG_CONFIG_HOME ./")
        << QByteArray("./config") << "home/.config/tembrel/tembrel.conf";
}

void tst_PlayerSettings::settingsFileInTheConfigFolder()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QString, kept);
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    const QString working = QDir::currentPath();
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        if (config.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config);
        QDir::setCurrent(working);
    });
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath("working"));
    QVERIFY(QDir::setCurrent(folder.filePath("working")));
    qputenv("HOME", QFile::encodeName(folder.filePath("home")));
    if (configHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome.replace('@', QFile::encodeName(folder.path())));

    keepWindowSizes();
    QCOMPARE(WindowSize::keptIn(), folder.filePath(kept));
    // A choice is written there, and nothing in the working folder.
    PlayerSettings::setPace(500);
    QCOMPARE(
        QSettings(folder.filePath(kept), QSettings::IniFormat).value("Settings/paceMs").toInt(),
        500);
    QCOMPARE(QDir(folder.filePath("working")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

QTEST_MAIN(tst_PlayerSettings)
#include "tst_PlayerSettings.moc"
