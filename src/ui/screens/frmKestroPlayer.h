#pragma once

#include "match/MatchOptions.h"

#include <QMainWindow>

class QKeyEvent;

namespace tembrel {

class ImageButtonPair;
class OptionGroupFrame;
class ScreenSkeleton;
class Speaker;

// The options screen, where every run starts and every match returns to:
// legs per set, sets per match, the start score and the Kestro Player's
// level, then OK to play or Cancel to end the program.
//
// The screen is hidden, never closed, during a match, so the last choices
// stay selected. It sees Enter and Esc before whichever control has the
// focus: Enter runs OK, Esc runs Cancel. Its menu bar (menuBar()) sits above
// the fixed 605 x 221 client area and adds its own height to the window.
class frmKestroPlayer : public QMainWindow {
    Q_OBJECT

public:
    // OK writes the choices into options, which belong to the caller.
    frmKestroPlayer(MatchOptions &options, QWidget *parent = nullptr);

    const MatchOptions &matchOptions() const { return m_options; }

    ImageButtonPair *okButton() const { return m_ok; }
    ImageButtonPair *cancelButton() const { return m_cancel; }

    // Whether the Statistics menu item can be used: not while the history
    // cannot be read.
    void setStatisticsAvailable(bool available);
    // The voice that Settings > Caller asks about when the menu opens; none
    // (the default) greys the item out as a machine without a voice would.
    void setSpeaker(Speaker *speaker) { m_speaker = speaker; }

public slots:
    // Stores the choices, hides the screen and emits okClicked().
    void ok();
    // Emits cancelled(): the program ends.
    void cancel();

signals:
    void okClicked();
    void cancelled();
    // History > Statistics (F3): the owner shows the statistics screen.
    void statisticsRequested();

private:
    // The History menu: "Statistics" (F3) asks for the statistics screen.
    // The Settings menu: "Caller" on or off, and the Kestro Player's pace
    // (PlayerSettings), each kept as soon as it is chosen.
    // The Help menu: "Tembrel" (F1) opens the help screen, "About" the about
    // screen, each modal over this screen.
    void createMenu();
    // The Settings menu as it opens: the kept choices, and the Caller item
    // greyed out when no voice can be found.
    void mnuSettings_Show();
    void mnuHelpShow_Click();
    void mnuHelpInfo_Click();
    // Enter runs OK and Esc Cancel, whichever widget has the focus.
    bool handleKey(const QKeyEvent *event);

    MatchOptions &m_options;
    Speaker *m_speaker = nullptr;
    ScreenSkeleton *m_skeleton;
    QWidget *m_client;
    OptionGroupFrame *m_legs;
    OptionGroupFrame *m_sets;
    OptionGroupFrame *m_start;
    OptionGroupFrame *m_level;
    ImageButtonPair *m_cancel;
    ImageButtonPair *m_ok;
};

} // namespace tembrel
