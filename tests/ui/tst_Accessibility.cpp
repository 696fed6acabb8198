// What a screen reader is told about the controls a player uses: names and
// descriptions as QAccessible hands them to the desktop's accessibility bus.

#include "RecordingDialogs.h"
#include "ScriptedRandom.h"
#include "match/MatchOptions.h"
#include "match/ResultsSheet.h"
#include "screens/frmGame.h"
#include "screens/frmGoForBull.h"
#include "screens/frmHelp.h"
#include "screens/frmHelpAbout.h"
#include "screens/frmKestroPlayer.h"
#include "screens/frmViewResults.h"
#include "screens/frmWichDart.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <memory>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// One of each screen that has something to name, built as the program
// builds them: single leg, single set from 501 at level 4, the person on
// throw.
struct Screens {
    // Members are constructed in declaration order, so options, history, random and dialogs exist
    // before the screens built from them, and they are destroyed after those screens.
    MatchOptions options{1, 1, 4, 501};
    ResultsSheet history;
    ScriptedRandom random;
    RecordingDialogs dialogs;
    frmKestroPlayer optionsScreen{options};
    frmGoForBull bullOff{options, random, &dialogs};
    frmGame game{options, false, random, 0, &dialogs};
    frmWichDart whichDart;
    frmViewResults results{history, options};
    frmHelp help;
    frmHelpAbout about;

    // Maps a data-row screen name to its widget; any name not listed, such as "results", returns
    // the results screen.
    QWidget *screen(const QString &name)
    {
        if (name == "options")
            return &optionsScreen;
        if (name == "bullOff")
            return &bullOff;
        if (name == "game")
            return &game;
        if (name == "whichDart")
            return &whichDart;
        if (name == "help")
            return &help;
        if (name == "about")
            return &about;
        return &results;
    }
};

QAccessibleInterface *accessible(QWidget *widget)
{
    // A null widget yields null instead of being passed to QAccessible, so a missing control fails
    // at the caller's QVERIFY.
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

} // namespace

class tst_Accessibility : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void namesAndDescriptions_data();
    void namesAndDescriptions();
    void restScoreNamesFollowTheScore();

private:
    // Rebuilt in init and dropped in cleanup, so each data row starts with unlit pictures and both
    // rest scores at 501.
    std::unique_ptr<Screens> m_screens;
};

void tst_Accessibility::init()
{
    m_screens = std::make_unique<Screens>();
}

void tst_Accessibility::cleanup()
{
    m_screens.reset();
}

void tst_Accessibility::namesAndDescriptions_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<bool>("described");

    // Image buttons report the Graphic role; the alias keeps the rows short.
    const auto Picture = QAccessible::Graphic;
    // The image buttons: both pictures of each pair, on every screen with one.
    for (const char *screen : {"options", "game"}) {
        // Each of these two screens yields four rows, e.g. "options imgOK" and "options imgOkAan",
        // with the plain and lit pictures of a pair sharing one name.
        for (const char *picture : {"imgOK", "imgOkAan"})
            QTest::addRow("%s %s", screen, picture) << screen << picture << "OK" << Picture << true;
        for (const char *picture : {"imgCancel", "imgCancelAan"})
            QTest::addRow("%s %s", screen, picture)
                << screen << picture << "Cancel" << Picture << true;
    }
    // These three screens have only an OK pair, so they get two rows each.
    for (const char *screen : {"results", "help", "about"}) {
        for (const char *picture : {"imgOK", "imgOkAan"})
            QTest::addRow("%s %s", screen, picture) << screen << picture << "OK" << Picture << true;
    }

    // The option frames carry their group's heading.
    QTest::newRow("options fraSets") << "options"
                                     << "fraSets"
                                     << "Legs" << QAccessible::Border << false;
    // fraSetsCount is named Sets while fraSets is named Legs; frames are checked as Border with no
    // description required.
    QTest::newRow("options fraSetsCount") << "options"
                                          << "fraSetsCount"
                                          << "Sets" << QAccessible::Border << false;
    QTest::newRow("options fraStart") << "options"
                                      << "fraStart"
                                      << "Start at" << QAccessible::Border << false;
    QTest::newRow("options fraLevel") << "options"
                                      << "fraLevel"
                                      << "Level" << QAccessible::Border << false;

    QTest::newRow("bull-off dartboard") << "bullOff"
                                        << "imgDartboard"
                                        << "Dartboard" << Picture << true;

    QTest::newRow("game entry box") << "game"
                                    << "txtScore"
                                    << "Your score" << QAccessible::EditableText << true;
    // The rest score names include the starting 501, since every test builds a fresh game.
    QTest::newRow("game your rest score")
        << "game"
        << "lblRestscoreY"
        << "Your rest score: 501" << QAccessible::StaticText << true;
    QTest::newRow("game Kestro rest score")
        << "game"
        << "lblRestscoreV"
        << "Kestro Player's rest score: 501" << QAccessible::StaticText << true;

    QTest::newRow("which dart 1") << "whichDart"
                                  << "cmdDarts1"
                                  << "1 dart" << QAccessible::Button << true;
    QTest::newRow("which dart 2") << "whichDart"
                                  << "cmdDarts2"
                                  << "2 darts" << QAccessible::Button << true;
    QTest::newRow("which dart 3") << "whichDart"
                                  << "cmdDarts3"
                                  << "3 darts" << QAccessible::Button << true;
    // The no-check button is named by its caption, the same text the dialog's own test checks.
    QTest::newRow("which dart none") << "whichDart"
                                     << "cmdDarts0"
                                     << "Sorry, no check" << QAccessible::Button << true;
}

void tst_Accessibility::namesAndDescriptions()
{
    QFETCH(QString, screen);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(bool, described);

    // findChild searches all descendants by object name, so controls nested inside frames or
    // layouts are found.
    auto *widget = m_screens->screen(screen)->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    if (control.endsWith(QLatin1String("Aan"))) {
        // A lit picture is drawn when its pair is first lit, which is also
        // the first time a screen reader can meet it: light it as the mouse
        // does, by moving over the plain picture.
        const QString plainName = control == QLatin1String("imgOkAan") ? "imgOK" : "imgCancel";
        auto *plain = m_screens->screen(screen)->findChild<QWidget *>(plainName);
        QVERIFY2(plain, qPrintable(plainName));
        // The move lands at (5, 5) inside the plain picture, with the global position mapped from
        // that point as a real pointer move would carry it.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), plain->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(plain, &move);
        // The lit picture must be shown before its accessible interface is checked.
        QVERIFY(!widget->isHidden());
    }
    QAccessibleInterface *iface = accessible(widget);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->role(), role);
    // Frame rows pass false and skip the description check.
    if (described)
        QVERIFY2(!iface->text(QAccessible::Description).isEmpty(), "no description");
    // Reachable from its window, as a screen reader walks the tree.
    QAccessibleInterface *parent = iface->parent();
    QVERIFY(parent);
    // indexOfChild returns -1 when the parent does not list this child, so a non-negative index
    // proves the control is reachable walking down from its parent.
    QVERIFY(parent->indexOfChild(iface) >= 0);
}

void tst_Accessibility::restScoreNamesFollowTheScore()
{
    // A score of 60 from 501, then the Kestro Player's three bouncers.
    frmGame &game = m_screens->game;
    auto *entry = game.findChild<QLineEdit *>("txtScore");
    // 60 typed and entered from 501 leaves 441 (501 - 60), which the label's text and its
    // accessible name must both show.
    QTest::keyClicks(entry, "60");
    QTest::keyClick(entry, Qt::Key_Return);

    auto *yours = game.findChild<QLabel *>("lblRestscoreY");
    QCOMPARE(yours->text(), QString("441"));
    QCOMPARE(accessible(yours)->text(QAccessible::Name), QString("Your rest score: 441"));

    for (int dart = 0; dart < 3; ++dart) {
        m_screens->random.push(0.99f); // a bouncer: nothing scored
        // Each call throws one dart for the Kestro Player; with three bouncers pushed, its score
        // stays at 501.
        game.tmrDarts_Timer();
    }
    auto *kestro = game.findChild<QLabel *>("lblRestscoreV");
    QCOMPARE(kestro->text(), QString("501"));
    QCOMPARE(accessible(kestro)->text(QAccessible::Name),
             QString("Kestro Player's rest score: 501"));
    QVERIFY(m_screens->random.empty());
    // No dialog outside the script opened during these turns.
    QCOMPARE(m_screens->dialogs.unexpected(), 0);
}

QTEST_MAIN(tst_Accessibility)
#include "tst_Accessibility.moc"
