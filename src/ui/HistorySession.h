#pragma once

#include "Dialogs.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;
class QWidget;

namespace tembrel {

class HistoryStore;
struct HistoryFault;
struct KeptMatch;
struct PlayedTurn;

// The history file over one run of the program. It opens the file once, as
// soon as the first screen has been painted; tells the person, once, why the
// file cannot be used (play goes on without it) or why a turn could not be
// kept; and offers to take up a match an earlier run left unfinished, handing
// that match and its kept turns to whoever makes the game screen.
//
// The screens get the store for its values (matches, turns, statistics, the
// export) and the store's own error; nothing else of the file.
//
// When another program holds the file locked in the middle of a match, the
// turns wait in the store's memory; the session tells the person once and
// tries again every second until they are written.
class HistorySession final : public QObject {
    Q_OBJECT

public:
    // Shows a box where the person is looking, and gives the answer.
    using Show = std::function<Answer(const MessageBox &box)>;
    // Makes the game screen for a match taken up; false when its turns
    // cannot be played again.
    using Resume = std::function<bool(const KeptMatch &kept, const std::vector<PlayedTurn> &turns)>;

    // No path keeps no history; an empty one is a home folder not found.
    HistorySession(std::optional<std::string> path, Show show, Resume resume,
                   QObject *parent = nullptr);
    ~HistorySession() override;

    // Opens the history once screen has been painted: the file is checked
    // whole, a quarter of a second for years of matches.
    void openWhenPainted(QWidget *screen);
    // Opens the history file, tells why it cannot be used or offers to take
    // up an unfinished match; once. Tests may call it directly.
    void open();

    // The question that offers to take up match: its date, format, level
    // and where it stands after its kept turns.
    static std::string resumeQuestion(const KeptMatch &match, const std::vector<PlayedTurn> &turns);

    // The history's store; null when no history is kept.
    HistoryStore *store() const { return m_store.get(); }

signals:
    // The history is open: its statistics can be shown.
    void opened();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void offerResume();
    void faultWhileWriting(const HistoryFault &fault);

    std::optional<std::string> m_path;
    Show m_show;
    Resume m_resume;
    std::unique_ptr<HistoryStore> m_store;
    bool m_opened = false;
    QTimer *m_retry;
};

} // namespace tembrel
