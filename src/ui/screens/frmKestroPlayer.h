#pragma once

#include "match/MatchOptions.h"
#include "opponent/LevelSuggestion.h"
#include "practice/DrillOptions.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QKeyEvent;
class QLabel;
class QPushButton;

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

    // Gives the person's recent form from a start score; throws HistoryError
    // when the history cannot be read.
    using FormReader = std::function<RecentForm(int start)>;
    // Reads the form from now on: whenever the start score changes and the
    // screen shows again after a match. None (the default) shows no line.
    void readFormWith(FormReader reader);
    // The level the form line suggests; 0 while there is no line.
    int suggestedLevel() const { return m_suggestedLevel; }

public slots:
    // Stores the choices, hides the screen and emits okClicked().
    void ok();
    // Emits cancelled(): the program ends.
    void cancel();
    // Selects the level the form line suggests, if any.
    void chooseSuggestedLevel();

signals:
    void okClicked();
    void cancelled();
    // History > Statistics (F3): the owner shows the statistics screen.
    void statisticsRequested();
    // A drill from the Practice menu (Alt+P), or the last one again (F4):
    // the owner plays it on the practice screen. Its seed is the owner's.
    void practiceRequested(const tembrel::DrillOptions &options);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The History menu: "Statistics" (F3) asks for the statistics screen.
    // The Settings menu: "Caller" on or off, and the Kestro Player's pace
    // (PlayerSettings), each kept as soon as it is chosen.
    // The Practice menu: each drill with its choices, and the last drill
    // chosen again (F4).
    // The Help menu: "Tembrel" (F1) opens the help screen, "About" the about
    // screen, each modal over this screen.
    void createMenu();
    void createPracticeMenu();
    void choosePractice(const DrillOptions &options);
    // The Settings menu as it opens: the kept choices, and the Caller item
    // greyed out, saying why, when no voice or no sound output is found.
    void mnuSettings_Show();
    void mnuHelpShow_Click();
    void mnuHelpInfo_Click();
    // Enter runs OK and Esc Cancel, whichever widget has the focus.
    bool handleKey(const QKeyEvent *event);
    // The form line for the chosen start score, read afresh.
    void showForm();
    // The form line's text and its button's caption at the screen's scale.
    void fitForm();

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
    QLabel *m_formLine;
    QPushButton *m_formButton;
    FormReader m_readForm;
    int m_suggestedLevel = 0;
    std::optional<DrillOptions> m_lastDrill;
    qreal m_scale = 1.0;
};

} // namespace tembrel
