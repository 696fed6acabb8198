#pragma once

#include "Dialogs.h"
#include "HistoryStore.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QTimer;
class QWidget;

namespace tembrel {

struct DrillTurn;
struct KeptDrill;
struct KeptMatch;
struct PlayedTurn;
template <typename Kept, typename Turn> struct Unfinished;

// The history file over one run of the program. It opens the file once, as
// soon as the first screen has been painted, in a thread of its own (the
// check of a file of years of matches takes a quarter of a second, bringing
// an old one up to date longer), so the screen the person is using never
// waits for it; then, back on the screens' thread, it tells the person, once, why the
// file cannot be used (play goes on without it) or why a turn could not be
// kept; and offers to take up a match an earlier run left unfinished, handing
// that match and its kept turns to whoever makes the game screen, or else a
// drill session left unfinished, to whoever makes the practice screen.
//
// The screens get the store for its values (matches, turns, statistics, the
// export) and the store's own error; nothing else of the file.
//
// When another program holds the file locked in the middle of a match, the
// turns wait in the store's memory; the session tells the person once and
// tries again every second until they are written. Turns in memory are not
// kept: before the program closes, the session says how many wait and lets
// the person wait for them or leave without them (mayClose()).
class HistorySession final : public QObject {
    Q_OBJECT

public:
    // Shows a box where the person is looking, and gives the answer.
    using Show = std::function<Answer(const MessageBox &box)>;
    // Makes the game screen for a match taken up; false when its turns
    // cannot be played again.
    using Resume = std::function<bool(const KeptMatch &kept, const std::vector<PlayedTurn> &turns)>;

    // Makes the practice screen for a drill session taken up; false when its
    // turns cannot be played again.
    using ResumeDrill =
        std::function<bool(const KeptDrill &kept, const std::vector<DrillTurn> &turns)>;

    // No path keeps no history; an empty one is a home folder not found.
    HistorySession(std::optional<std::string> path, Show show, Resume resume,
                   QObject *parent = nullptr);
    ~HistorySession() override;

    // Opens the history in the background once screen has been painted.
    void openWhenPainted(QWidget *screen);
    // Opens the history file, tells why it cannot be used or offers to take
    // up an unfinished match; once. Waits for an opening under way in the
    // background. Tests may call it directly.
    void open();
    // How the file is opened: HistoryStore::open, unless a test waits in it.
    using Opener = std::function<HistoryStore::Opened(const std::string &path)>;
    void setOpener(Opener opener) { m_opener = std::move(opener); }

    // Offers an unfinished drill session too, when no match is left
    // unfinished; without it only matches are offered.
    void setDrillResume(ResumeDrill resume) { m_resumeDrill = std::move(resume); }

    // The history is being opened in the background.
    bool opening() const { return m_worker.joinable() && !m_settled; }

    // The question that offers to take up match: its date, format, level
    // and where it stands after its kept turns.
    static std::string resumeQuestion(const KeptMatch &match, const std::vector<PlayedTurn> &turns);
    // The question that offers to take up a drill session: its date, the
    // drill and its settings, and its turns so far.
    static std::string resumeQuestion(const KeptDrill &drill, const std::vector<DrillTurn> &turns);

    // The history's store; null when no history is kept.
    HistoryStore *store() const { return m_store.get(); }

    // Whether the program may close now: true when nothing waits for the
    // file, or when the person, asked how many turns are not kept, chose
    // to leave without them. False when they chose to wait: writtenForClosing()
    // comes once everything is written, unless stayOpen() is called first.
    bool mayClose();
    // The person went on using the program after choosing to wait.
    void stayOpen() { m_closeWhenWritten = false; }
    // The question mayClose() asks when turns wait for another program.
    static MessageBox waitingQuestion(const std::string &file, int turns);
    // Writes what waits for another program's lock, if it has let go: what
    // the session does every second while turns wait.
    void retryWrites();

    // How the person named the file (TEMBREL_HISTORY or the usual place
    // unless set): a fault's box advises naming another file the same way.
    void setNamedBy(HistoryFault::NamedBy namedBy) { m_namedBy = namedBy; }
    // The box that tells the person of fault.
    MessageBox boxOf(const HistoryFault &fault) const { return fault.box(m_namedBy); }

signals:
    // The history is open: its statistics can be shown.
    void opened();
    // The opening is over, whatever came of it: the file is open or cannot
    // be used, and the question about an unfinished match is answered.
    void settled();
    // Everything that waited is written, and the person had chosen to wait
    // for it before leaving.
    void writtenForClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openInBackground();
    void finishOpening(HistoryStore::Opened opened);
    void settle(HistoryStore::Opened opened);
    // Offers the unfinished match, or else the unfinished drill session;
    // false when there is neither.
    bool offerResume();
    template <typename Kept, typename Turn, typename TakeUp>
    bool offer(const Unfinished<Kept, Turn> &kind, const TakeUp &takeUp);
    void faultWhileWriting(const HistoryFault &fault);

    std::optional<std::string> m_path;
    HistoryFault::NamedBy m_namedBy = HistoryFault::NamedBy::Environment;
    Show m_show;
    Resume m_resume;
    ResumeDrill m_resumeDrill;
    std::unique_ptr<HistoryStore> m_store;
    bool m_opened = false;
    bool m_settled = false;
    Opener m_opener = [](const std::string &path) { return HistoryStore::open(path); };
    std::thread m_worker;
    QTimer *m_retry;
    bool m_closeWhenWritten = false;
};

} // namespace tembrel
