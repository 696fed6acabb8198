#pragma once

#include "widgets/QtDialogs.h"

#include <functional>

namespace tembrel {

class frmDoubleDarts;
class frmWichDart;

// The game screen's questions: message boxes as QMessageBox, the which-dart
// question as frmWichDart and the darts-at-a-double question as
// frmDoubleDarts, all modal over the screen. Around
// every question it calls the screen's hooks, so the screen can show the
// current state under the box and keep the Kestro Player's darts still while
// the box is open. Tests hand in their own Dialogs; the hooks still run.
class GameDialogs : public QtDialogs {
public:
    // injected: answers in place of the real boxes when not null.
    GameDialogs(QWidget *screen, Dialogs *injected, std::function<void()> beforeQuestion,
                std::function<void()> afterQuestion);

    Answer show(const MessageBox &box) override;
    int askNumberOfDarts(int restScore) override;
    int askDartsAtDouble(const DoubleDartCounts &counts) override;

    // The dialog, created on first use and then only hidden between uses.
    frmWichDart *wichDart();
    frmDoubleDarts *doubleDarts();

private:
    template <typename Ask> auto ask(Ask &&question);

    Dialogs *m_injected;
    std::function<void()> m_before;
    std::function<void()> m_after;
    frmWichDart *m_wichDart = nullptr;
    frmDoubleDarts *m_doubleDarts = nullptr;
};

} // namespace tembrel
