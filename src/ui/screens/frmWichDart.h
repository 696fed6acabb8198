#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace tembrel {

class ScreenScale;

// The which-dart dialog: after the person claims a checkout it asks how many
// darts the checkout took. Only the counts that can finish the rest are
// offered; "Sorry, no check" withdraws the claim (NumberOfDarts 0). Closing
// it by the close box counts as three darts. The game screen keeps one and
// hides it between uses.
class frmWichDart : public QDialog {
    Q_OBJECT

public:
    explicit frmWichDart(QWidget *parent = nullptr);

    // The rest score being checked out; it decides the buttons offered the
    // next time the dialog is shown.
    void setRestScore(int rest) { m_restScore = rest; }
    int restScore() const { return m_restScore; }

    // Shows the dialog modally for a checkout of rest and returns the answer.
    int ask(int rest);

    // 1 to 3: the darts used for the checkout; 0: the checkout was withdrawn.
    int NumberOfDarts() const { return m_numberOfDarts; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmdDarts_Click(int darts);

    QLabel *m_lblKop;
    ScreenScale *m_layout = nullptr;
    // Index 0 is "Sorry, no check", 1 to 3 the picture buttons.
    std::array<QPushButton *, 4> m_cmdDarts{};
    int m_restScore = 0;
    int m_numberOfDarts = 3;
};

} // namespace tembrel
