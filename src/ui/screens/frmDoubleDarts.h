#pragma once

#include "match/DoubleDartCounts.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace tembrel {

class ScreenScale;

// After a turn of the person, while the darts at a double are counted: how
// many of the turn's darts went at a double. It offers only the counts that
// fit the turn (after a checkout, its which-dart answer); a key 0 to 3
// answers at once, Enter takes the likeliest count, and the close box
// answers -1 (the match then takes the likeliest). Like the which-dart
// dialog, the game screen keeps one and hides it between uses.
class frmDoubleDarts : public QDialog {
    Q_OBJECT

public:
    explicit frmDoubleDarts(QWidget *parent = nullptr);

    // Shows the dialog modally for counts and returns the answer.
    int ask(const DoubleDartCounts &counts);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void answer(int count);

    ScreenScale *m_layout = nullptr;
    std::array<QPushButton *, 4> m_cmdCount{};
    DoubleDartCounts m_counts;
    int m_answer = -1;
};

} // namespace tembrel
