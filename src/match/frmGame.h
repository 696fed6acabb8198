#pragma once

#include "app/MatchOptions.h"

#include <QWidget>

#include <memory>

namespace tembrel {

class Dialogs;
class Match;
class RandomSource;
struct MatchHistory;

// The game screen: one match against the Kestro Player. It owns the Match,
// shows its state after every change, runs the dart timer while the Kestro
// Player is on throw and asks its questions in message boxes and the
// which-dart dialog.
//
// When the match is won it emits matchWon() (the history then holds the
// legs and the match summary); when the person quits it emits matchQuit().
// Either way the owner closes the screen.
class frmGame : public QWidget {
    Q_OBJECT

public:
    // dartInterval: the dart timer's interval in ms (the program uses 1500;
    // tests pass 0). dialogs: null for real message boxes; tests hand in a
    // scripted stand-in.
    frmGame(const MatchOptions &options, bool kestroStart, MatchHistory &history,
            RandomSource &random, int dartInterval = 1500, Dialogs *dialogs = nullptr,
            QWidget *parent = nullptr);
    ~frmGame() override;

    const Match &match() const;

signals:
    void matchWon();
    void matchQuit();
};

} // namespace tembrel
