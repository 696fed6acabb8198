/*
 * Runs WindowSize::FullScreenToggle through one row at a time and checks it step by step. Each row
 * gives what is known of the window manager at the start, a space-separated run of events, the
 * Step expected after each event, and whether the window is then full screen. followsWhatIsShown
 * builds a toggle from the row's manager and maps each event word to toggle(), reported(),
 * waitedInVain() or seen(). It records the Step as text and full() as F or N, then compares each
 * whole run as one string, so a failure shows every step at once.
 */
#include "widgets/WindowSize.h"

#include <QStringList>
#include <QTest>

using namespace tembrel;
using WindowSize::FullScreenToggle;

// F11's full screen against the window managers a person may have: one that
// answers at once, late, or never, and none at all. Each row is a run of
// events and, after each, what the window is told to do and whether it is
// then shown full screen (what the settings file keeps).
class tst_FullScreenToggle : public QObject {
    Q_OBJECT

private slots:
    void followsWhatIsShown_data();
    void followsWhatIsShown();
};

namespace {

// Writes a Step in the form the rows use: parts in the fixed order ask, geometry, wait, joined by
// "+". A step that asks for full screen and starts a wait reads "ask full+wait"; a step with none
// of these parts reads "-".
QString describe(const FullScreenToggle::Step &step)
{
    QStringList parts;
    if (step.ask)
        parts << (*step.ask ? "ask full" : "ask back");
    if (step.geometry == FullScreenToggle::Geometry::Cover)
        parts << "cover";
    if (step.geometry == FullScreenToggle::Geometry::Restore)
        parts << "restore";
    if (step.wait == FullScreenToggle::Wait::Start)
        parts << "wait";
    if (step.wait == FullScreenToggle::Wait::Stop)
        parts << "stop";
    return parts.isEmpty() ? QStringLiteral("-") : parts.join('+');
}

// Only "present" and "absent" are matched; every other name, "unknown" included, gives
// Manager::Unknown.
FullScreenToggle::Manager managerNamed(const QString &name)
{
    if (name == "present")
        return FullScreenToggle::Manager::Present;
    if (name == "absent")
        return FullScreenToggle::Manager::Absent;
    return FullScreenToggle::Manager::Unknown;
}

} // namespace

void tst_FullScreenToggle::followsWhatIsShown_data()
{
    // manager: what is known of it at the start. Events: F11; "full" and
    // "normal", the state the platform reports; "silence", no answer while
    // waiting; "framed" and "bare", the window on screen with or without a
    // manager's frame. shown: F (full screen) or N after each event.
    QTest::addColumn<QString>("manager");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a manager answers, there and back twice")
        << "present"
        << "F11 full F11 normal F11 full F11 normal"
        << "ask full+wait | stop | ask back+wait | stop | ask full+wait | stop | ask back+wait | "
           "stop"
        << "N F F N N F F N";
    // The second F11 comes while the first request is still waiting. The toggle asks back at once,
    // yet full() follows only the reports "full" and then "normal".
    QTest::newRow("asked is not shown until the manager answers")
        << "present"
        << "F11 F11 full normal"
        << "ask full+wait | ask back+wait | - | stop"
        << "N N F N";
    QTest::newRow("a manager that refuses: the request is taken back")
        << "present"
        << "F11 silence F11 silence"
        << "ask full+wait | ask back+stop | ask full+wait | ask back+stop"
        << "N N N N";
    QTest::newRow("a manager that answers late is followed")
        << "present"
        << "F11 silence full normal F11 full"
        << "ask full+wait | ask back+stop | - | - | ask full+wait | stop"
        << "N N F N N F";
    QTest::newRow("a manager's other report is not the answer") << "unknown"
                                                                << "F11 normal full"
                                                                << "ask full+wait | - | stop"
                                                                << "N N F";
    QTest::newRow("the manager takes it out of full screen itself")
        << "present"
        << "F11 full normal F11"
        << "ask full+wait | stop | - | ask full+wait"
        << "N F N N";
    QTest::newRow("refused where a frame shows a manager: no geometry")
        << "unknown"
        << "F11 framed silence"
        << "ask full+wait | - | ask back+stop"
        << "N N N";
    // "bare" shows a window without a frame, so with nothing known of a manager, F11 covers and
    // restores the screen itself and never asks.
    QTest::newRow("no manager: the program covers the screen itself")
        << "unknown"
        << "bare F11 F11 F11"
        << "- | cover+stop | restore+stop | cover+stop"
        << "N F N F";
    // F11 first asks and waits. When the wait ends in silence, the toggle covers the screen
    // itself, so the state becomes F without any report.
    QTest::newRow("opened full screen with nobody to answer")
        << "unknown"
        << "F11 silence F11"
        << "ask full+wait | cover+stop | restore+stop"
        << "N F N";
    QTest::newRow("no manager known from another window") << "absent"
                                                          << "F11 F11"
                                                          << "cover+stop | restore+stop"
                                                          << "F N";
    // The first "normal" report shows a manager exists, so later bare windows do not switch the
    // toggle to covering the screen.
    QTest::newRow("a bare window after the manager spoke still has one")
        << "unknown"
        << "normal bare F11 full bare F11 normal"
        << "- | - | ask full+wait | stop | - | ask back+wait | stop"
        << "N N N F F F N";
    QTest::newRow("a stray silence changes nothing") << "present"
                                                     << "silence F11 full silence"
                                                     << "- | ask full+wait | stop | -"
                                                     << "N N F F";
}

void tst_FullScreenToggle::followsWhatIsShown()
{
    QFETCH(QString, manager);
    QFETCH(QString, events);
    QFETCH(QString, steps);
    QFETCH(QString, shown);

    FullScreenToggle toggle(managerNamed(manager));
    QStringList done;
    QStringList states;
    for (const QString &event : events.split(' ')) {
        // The Step starts default and reads "-". seen() returns nothing, so "framed" and "bare"
        // always record "-".
        FullScreenToggle::Step step;
        if (event == "F11")
            step = toggle.toggle();
        else if (event == "full" || event == "normal")
            step = toggle.reported(event == "full");
        else if (event == "silence")
            step = toggle.waitedInVain();
        else if (event == "framed" || event == "bare")
            toggle.seen(event == "framed");
        else
            QFAIL(qPrintable("unknown event " + event));
        // One entry is added per event, so a row of four events must list four steps and four
        // states.
        done << describe(step);
        states << (toggle.full() ? "F" : "N");
    }
    QCOMPARE(done.join(" | "), steps);
    QCOMPARE(states.join(' '), shown);
}

QTEST_MAIN(tst_FullScreenToggle)
#include "tst_FullScreenToggle.moc"
