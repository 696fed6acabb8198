#pragma once

#include "HistorySession.h"

#include "Dialogs.h"
#include "match/MatchOptions.h"
#include "practice/DrillOptions.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tembrel {

class Dialogs;
class HistorySession;
class HistoryStore;
class RandomSource;
class Speaker;
struct KeptDrill;
struct KeptMatch;
struct DrillTurn;
struct PlayedTurn;
class frmDrillResults;
class frmGame;
class frmGoForBull;
class frmKestroPlayer;
class frmPractice;
class frmStatistics;
class frmViewResults;

// The program's chain of screens and what they share for the whole run: the
// match options, who starts and the random source of the bull-off. Each
// match draws the Kestro Player's darts from a source of its own, seeded
// afresh and kept with the match in the history. The options screen is the hub: OK leads to the
// bull-off, the bull-off to a new game screen, a won match to a new results screen, and every way
// back ends on the options screen. Only the options screen ends the program, by quitRequested().
//
// Each screen exists at most once. The options screen lives as long as the
// flow; the bull-off is hidden after use and discarded only after its close
// box; the game and results screens are discarded at the end of each match.
// A won match's game screen stays, hidden, while the results are shown:
// Ctrl+Z there brings it back with the winning turn taken back.
//
// Every match is kept in the history file, when there is one: the history's
// session (HistorySession) opens it once the options screen first shows,
// and hands over a match an earlier run left unfinished, which is taken up
// on a new game screen, or else a drill session left unfinished, taken up on a new practice
// screen. The options screen's Settings (PlayerSettings) take
// effect from the next game screen: its dart timer runs at the chosen pace,
// and the caller speaks when it is on and a voice and a sound output are found. The options
// screen's History > Statistics shows what the history holds; a past match opened there is shown on
// a results screen of its own. Once the history is open, the options screen reads the person's form
// from it.
class ScreenFlow : public QObject {
    Q_OBJECT

public:
    // Stand-ins for the seams, for tests; null means the program's own.
    struct Seams {
        RandomSource *random = nullptr;
        Dialogs *bullOffDialogs = nullptr;
        Dialogs *gameDialogs = nullptr; // also the practice screen's
        // ms between the Kestro Player's darts; none takes the player's
        // pace (PlayerSettings::pace(), 1500 unless chosen otherwise).
        std::optional<int> dartInterval{};
        // The history file; none keeps no history (the tests' default), an
        // empty one is a home folder that could not be found.
        std::optional<std::string> historyPath{};
        // Asks the history's questions and tells its faults.
        Dialogs *flowDialogs = nullptr;
        // The caller's voice; null is Qt's text to speech.
        Speaker *speaker = nullptr;
        // Opens the history file; none is HistoryStore::open.
        HistorySession::Opener historyOpener{};
        // How the person named the history file, for the advice in its faults' boxes.
        HistoryFault::NamedBy historyNamedBy = HistoryFault::NamedBy::Environment;
    };

    ScreenFlow();
    explicit ScreenFlow(const Seams &seams);
    ~ScreenFlow() override;

    // Shows the options screen with the default choices, then opens the
    // history once the options screen has been painted.
    void start();
    // Opens the history now (HistorySession::open()); tests call it.
    void openHistory();

    const MatchOptions &matchOptions() const { return m_matchOptions; }
    bool kestroStart() const { return m_kestroStart; }
    // The history file's store; null when no history is kept.
    HistoryStore *historyStore() const;
    // The history over this run: its file, its questions, its waiting writes.
    HistorySession &historySession() const { return *m_session; }

    // The screens that exist now; null where there is none.
    frmKestroPlayer *optionsScreen() const { return m_options.get(); }
    frmGoForBull *bullOffScreen() const { return m_bullOff; }
    frmGame *gameScreen() const { return m_game; }
    frmViewResults *resultsScreen() const { return m_results; }
    frmStatistics *statisticsScreen() const { return m_statistics; }
    // A past match shown from the statistics screen.
    frmViewResults *pastMatchScreen() const { return m_pastMatch; }
    frmPractice *practiceScreen() const { return m_practice; }
    frmDrillResults *drillResultsScreen() const { return m_drillResults; }

signals:
    // Cancel, Esc or the close box on the options screen: end the program.
    void quitRequested();

private:
    void optionsConfirmed();
    void showBullOff();
    void startGame(bool kestroStart);
    // A game screen for the options and starter, its ends connected.
    void makeGame(std::uint64_t seed);
    // A game screen for a match the history hands over; false when its turns
    // cannot be taken up.
    bool resumeMatch(const KeptMatch &kept, const std::vector<PlayedTurn> &turns);
    // A practice screen for a drill session the history hands over; false
    // when its turns cannot be taken up.
    bool resumeDrill(const KeptDrill &kept, const std::vector<DrillTurn> &turns);
    // Shows a message over the game screen when it is up, else over the
    // options screen.
    Answer tell(const MessageBox &box);
    Dialogs &flowDialogs();
    Speaker &speaker();
    // The statistics screen beside the options screen, and a past match on
    // the results screen in front of it.
    void showStatistics();
    void showPastMatch(qint64 id);
    void showResults();
    // A drill from the options screen's Practice menu, on a new practice
    // screen, kept in the history from its first turn.
    void startPractice(DrillOptions options);
    // A practice screen for options, its ends connected.
    void makePractice(const DrillOptions &options);
    // The drill's figures beside the person's best of the same drill, on a
    // results screen of its own; its OK leads back to the options screen.
    void showDrillResults();
    // The best figure of the sessions kept before this one of the same drill
    // played alike.
    std::optional<double> earlierBest(const DrillOptions &options);
    // Shows next and discards done (if any), the screen it takes over from.
    void switchTo(QWidget *next, QWidget *done);
    // Hides a screen that is done with and deletes it once control is back
    // in the event loop: it may be the sender of the signal being handled.
    void discard(QWidget *screen);

    Seams m_seams;
    std::unique_ptr<RandomSource> m_ownRandom;
    RandomSource *m_random;
    MatchOptions m_matchOptions;
    bool m_kestroStart = false;
    bool m_startWhenSettled = false; // OK was pressed while the history opened
    std::unique_ptr<Dialogs> m_ownFlowDialogs;
    std::unique_ptr<Speaker> m_ownSpeaker;

    std::unique_ptr<frmKestroPlayer> m_options;
    std::unique_ptr<HistorySession> m_session;
    frmGoForBull *m_bullOff = nullptr;
    frmGame *m_game = nullptr;
    frmViewResults *m_results = nullptr;
    frmStatistics *m_statistics = nullptr;
    frmViewResults *m_pastMatch = nullptr;
    frmPractice *m_practice = nullptr;
    frmDrillResults *m_drillResults = nullptr;
    MatchOptions m_pastOptions;
    std::vector<QPointer<QWidget>> m_discarded;
};

} // namespace tembrel
