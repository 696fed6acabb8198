#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

namespace tembrel::test {

// Answers the modal windows that a test opens, one scripted step per window,
// the way a person would. A zero-interval timer keeps looking for
// QApplication::activeModalWidget() (it runs inside the window's own event
// loop) and hands each new modal window to the next step. Mismatches are
// collected in errors(); a window with no step left is closed and counted
// as an error, so a test never hangs on it.
class ModalScript : public QObject {
    Q_OBJECT

public:
    // A step checks the window (appending to errors) and answers it.
    using Step = std::function<void(QWidget *modal, QStringList &errors)>;

    ModalScript();

    void expect(Step step);
    // A QMessageBox with exactly this text, title, buttons and icon
    // (QMessageBox::StandardButtons, QMessageBox::Icon), answered by pressing
    // the button answer.
    void expectBox(const QString &text, const QString &title, int buttons, int icon, int answer);

    int handled() const { return m_handled; }
    bool done() const { return m_steps.empty(); }
    const QStringList &errors() const { return m_errors; }

private:
    void poll();

    QTimer m_timer;
    std::deque<Step> m_steps;
    QStringList m_errors;
    int m_handled = 0;
};

} // namespace tembrel::test
