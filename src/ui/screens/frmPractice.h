#pragma once

#include "Dialogs.h"
#include "practice/DrillOptions.h"
#include "practice/DrillTurn.h"

#include <QWidget>

#include <memory>
#include <span>

class QLabel;
class QLineEdit;

namespace tembrel {

class Drill;
class DrillRecorder;
class GameDialogs;
class ImageButtonPair;
class ScreenScale;
class ScreenSkeleton;
class Speaker;
class TypedEntry;

// The practice screen: one drill the person plays alone, whichever drill it
// is. It owns the Drill and only shows it: the drill's name and settings,
// what to throw at, the running figure, the session's turns and, in
// checkout practice, the checkout advice. The entry box refuses what the
// match's entry box refuses; Enter hands its text to the drill.
//
// When the drill comes to its end it emits drillEnded(); when the person
// quits (Esc, Cancel or the close box, after the drill's own question) it
// emits drillQuit(). Either way the owner closes the screen.
//
// Ctrl+Z takes back the last turn, F11 shows the screen full screen; at any
// size it keeps its layout, scaled. With a speaker the caller says the
// drill's call after every kept turn.
class frmPractice : public QWidget {
    Q_OBJECT

public:
    // dialogs: null for real message boxes; tests hand in a scripted
    // stand-in.
    explicit frmPractice(const DrillOptions &options, Dialogs *dialogs = nullptr,
                         QWidget *parent = nullptr);
    ~frmPractice() override;

    const Drill &drill() const;

    // Every kept turn, undo and quit is told to recorder from now on (the
    // history); null tells no one.
    void keepIn(DrillRecorder *recorder);
    // The caller's voice from now on; null (the default) calls nothing.
    void callOn(Speaker *speaker);
    // Takes up a drill an earlier run left unfinished, where its kept turns
    // left it. False, and the drill stays new, when the turns do not fit.
    bool resume(std::span<const DrillTurn> turns);

    // Shows a message over the screen as its own boxes are shown.
    Answer tell(const MessageBox &box);

    // Takes back the last turn; the undone entry stands selected in the
    // entry box. Does nothing while a box is open or without a turn.
    void undoTurn();

signals:
    void drillEnded();
    void drillQuit();

private:
    void createControls();
    QLabel *addLabel(const QString &name, QRect twips, qreal pointSize, bool red,
                     Qt::Alignment alignment);
    void submitTurn();
    void quitDrill();
    // Runs one operation of the drill, shows the result and reports its end.
    // entryFromDrill: the drill decides what the entry box holds afterwards.
    template <typename Operation> void runOperation(Operation &&operation, bool entryFromDrill);
    // withEntry: also set the entry box's text from the drill and give it
    // the focus while the drill is played.
    void render(bool withEntry);
    void reportEnd();
    void rescale(qreal scale);

    class CallingRecorder;

    std::unique_ptr<GameDialogs> m_dialogs;
    std::unique_ptr<CallingRecorder> m_recorder;
    std::unique_ptr<Drill> m_drill;

    ScreenSkeleton *m_skeleton = nullptr;
    ScreenScale *m_layout = nullptr;
    TypedEntry *m_entry = nullptr;
    QLineEdit *m_txtEntry = nullptr; // the entry's box
    ImageButtonPair *m_ok = nullptr;
    ImageButtonPair *m_cancel = nullptr;
    QLabel *m_lblDrill = nullptr;
    QLabel *m_lblSettings = nullptr;
    QLabel *m_lblPrompt = nullptr;
    QLabel *m_lblSuggestion = nullptr;
    QLabel *m_lblFigure = nullptr;
    QLabel *m_lblTurns = nullptr;
    QLabel *m_lblComment = nullptr;

    QLabel *m_lblHint = nullptr;
};

} // namespace tembrel
