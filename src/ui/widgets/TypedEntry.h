#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace tembrel {

class ScreenSkeleton;

// What a screen where the person types a turn has in common, the game
// screen's and the practice screen's: the entry box, and the keys of the
// window around it. Enter submits the entry, Esc quits, Ctrl+Z takes back
// a turn (the screen's undo, not the box's), F11 shows the window full
// screen; the box lets in only what ScoreEntryValidator lets in. The close
// box asks the quit question first while the game is on.
//
// It also keeps count of what is under way over the screen's model: an
// operation (run()) and the questions it has open, so that no key, click
// or timer starts another operation in the middle of one.
class TypedEntry final : public QObject {
    Q_OBJECT

public:
    struct Keys {
        std::function<void()> submit; // Enter
        std::function<void()> quit;   // Esc; the close box while playing
        std::function<void()> undo;   // Ctrl+Z
        // Whether the game is on: the close box asks the quit question, and
        // the window closes only once it is not.
        std::function<bool()> playing;
    };

    // Makes the entry box on window, named name, at twips.
    TypedEntry(QWidget *window, const QString &name, QRect twips, Keys keys);

    QLineEdit *box() const { return m_box; }
    // The window's keys, the box's refused keys and the close box go
    // through skeleton from now on.
    void listen(ScreenSkeleton &skeleton);

    // Runs operation, unless another one is running; true when it ran. An
    // operation that throws (a failing box) ends quietly: the model stands
    // as it shows.
    template <typename Operation> bool run(Operation &&operation)
    {
        if (m_inOperation)
            return false;
        m_inOperation = true;
        try {
            operation();
        } catch (...) {
        }
        m_inOperation = false;
        return true;
    }
    bool inOperation() const { return m_inOperation; }
    // A question of the screen opens or closes over the running operation.
    void questionOpened() { ++m_questionsOpen; }
    void questionClosed() { --m_questionsOpen; }
    int questionsOpen() const { return m_questionsOpen; }
    // An operation runs, or a question is open.
    bool busy() const { return m_inOperation || m_questionsOpen > 0; }

    // True once the game is over (over), the first time it is asked: the
    // screen tells its owner then. A turn taken back (endTakenBack()) makes
    // the end to tell again.
    bool endToReport(bool over);
    void endTakenBack() { m_endReported = false; }

    // The box shows, and takes typing, only while the person is on throw
    // (open). With a text the box is set to it, and takes the focus when
    // open; without one it keeps what is typed.
    void show(bool open, const std::optional<QString> &text);

private:
    // Enter, Esc, F11 and Ctrl+Z; true when the key was taken.
    bool windowKey(QKeyEvent *event);
    bool closeBox();

    QWidget *m_window;
    QLineEdit *m_box;
    Keys m_keys;
    bool m_inOperation = false;
    int m_questionsOpen = 0;
    bool m_endReported = false;
};

} // namespace tembrel
