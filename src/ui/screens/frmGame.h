#pragma once

#include "match/MatchOptions.h"
#include "match/PlayedTurn.h"
#include "match/Player.h"

#include <QWidget>

#include <array>
#include <memory>
#include <span>

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTimer;

namespace tembrel {

class Dialogs;
class GameDialogs;
class ImageButtonPair;
class Match;
class MatchRecorder;
class RandomSource;
class ScreenScale;
class ScreenSkeleton;
class Speaker;
class TypedEntry;
struct MessageBox;

// The game screen: one match against the Kestro Player. It owns the Match,
// shows its state after every change, runs the dart timer while the Kestro
// Player is on throw and asks its questions in message boxes and the
// which-dart dialog.
//
// When the match is won it emits matchWon() (match().results() then holds
// the legs and the match summary); when the person quits it emits matchQuit().
// Either way the owner closes the screen.
//
// With a speaker (callOn()), the caller says every kept turn out loud as it
// is kept, before any box about it (CallerTexts); a turn taken back drops
// the calls still waiting, and the turn played instead is called in its turn.
//
// Ctrl+Z, or "Undo your last turn" in the context menu of the entry box and
// of the turn lists, takes back the person's last turn (undoTurn()). F11
// shows the screen full screen; at any size it keeps its layout, scaled.
//
// No dart is thrown while one of the screen's boxes or the which-dart dialog
// is open: the timer stops before a question is shown and starts again once
// the operation that asked it has finished. A dart that fails ends its tick
// quietly; the state is shown as it stands and play goes on.
class frmGame : public QWidget {
    Q_OBJECT

public:
    // dartInterval: the dart timer's interval in ms (the program uses 1500;
    // tests pass 0). dialogs: null for real message boxes; tests hand in a
    // scripted stand-in.
    // random: the Kestro Player's draws for this match, from its seed.
    // The person's darts at a double are counted when the player's setting
    // says so as the screen is made.
    frmGame(const MatchOptions &options, bool kestroStart, RandomSource &random,
            int dartInterval = 1500, Dialogs *dialogs = nullptr, QWidget *parent = nullptr);
    ~frmGame() override;

    const Match &match() const;
    // The screen keeps random, the source its match draws from, as long as
    // the match lives.
    void adoptRandom(std::unique_ptr<RandomSource> random);

    // One dart of the Kestro Player: the dart timer's tick. Tests and the
    // help pictures call it directly instead of waiting for the timer.
    void tmrDarts_Timer();

    // Takes back the person's last turn and all that followed, also once the
    // match is won (the results screen's Ctrl+Z): the undone entry stands
    // selected in the entry box and the dart timer waits for the next entry.
    // Does nothing while a box or the which-dart dialog is open, or when no
    // turn is left to take back.
    void undoTurn();

    // Every finished turn, undo and quit of the match is told to recorder
    // from now on (the history); null tells no one.
    void keepIn(MatchRecorder *recorder);
    // The caller's voice from now on; null (the default) calls nothing.
    void callOn(Speaker *speaker);
    // Takes up a match an earlier run left unfinished: the screen shows
    // where its kept turns left it, without a question or a dart to watch.
    // False, and the match stays new, when the turns are out of order.
    bool resume(std::span<const PlayedTurn> turns);
    // Shows a message over the screen as its own boxes are shown: no dart
    // is thrown while it is open.
    void tell(const MessageBox &box);

signals:
    void matchWon();
    void matchQuit();

private:
    void createControls();
    QLabel *addLabel(const QString &name, const QString &text, QRect twips, qreal pointSize,
                     bool bold, bool red, Qt::Alignment alignment);

    // The entry box's own menu, with its text-undo replaced by the match's.
    void showEntryMenu(const QPoint &pos);
    void submitTurn();
    void quitMatch();

    // Runs one operation of the match, then shows the result, sets the dart
    // timer and reports a finished match. An operation never starts while
    // another one (with its questions) is still running. entryFromMatch: the
    // operation decides what the entry box holds afterwards.
    template <typename Operation> void runOperation(Operation &&operation, bool entryFromMatch);
    void beforeQuestion();
    void afterQuestion();
    // withEntry: also set the entry box's text from the match and give it
    // the focus when the person is on throw.
    void render(bool withEntry);
    void syncDartTimer();
    void reportEnd();
    // Pictures and fitted texts drawn afresh for the screen's new scale.
    void rescale(qreal scale);

    // Hears the match's kept turns for the caller and hands them on to the
    // history.
    class CallingRecorder;

    std::unique_ptr<GameDialogs> m_dialogs;
    std::unique_ptr<CallingRecorder> m_recorder;
    std::unique_ptr<RandomSource> m_ownRandom; // outlives m_match
    std::unique_ptr<Match> m_match;

    ScreenSkeleton *m_skeleton = nullptr;
    ScreenScale *m_layout = nullptr;
    QTimer *m_tmrDarts = nullptr;
    TypedEntry *m_entry = nullptr;
    QLineEdit *m_txtScore = nullptr; // the entry's box
    ImageButtonPair *m_ok = nullptr;
    ImageButtonPair *m_cancel = nullptr;
    QAction *m_undo = nullptr;
    QLabel *m_imgThrow = nullptr;
    QLabel *m_lblLegs = nullptr;
    QLabel *m_lblSets = nullptr;
    QLabel *m_lblLevel = nullptr;
    PerPlayer<QLabel *> m_lblSetsWon{};
    PerPlayer<QLabel *> m_lblLegsWon{};
    PerPlayer<QLabel *> m_lblRestscore{};
    PerPlayer<QLabel *> m_lblCount{};
    PerPlayer<QLabel *> m_lblList{};
    PerPlayer<QLabel *> m_lblAVG{};
    // The 180, 140+, 120+ and 100+ counts.
    PerPlayer<std::array<QLabel *, 4>> m_lblBandScore{};
    std::array<QLabel *, 7> m_lblDartScore{};
    QLabel *m_lblSuggestion = nullptr;
    QLabel *m_lblComment = nullptr;
};

} // namespace tembrel
