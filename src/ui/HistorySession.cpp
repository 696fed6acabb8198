#include "HistorySession.h"

#include "HistoryStore.h"
#include "match/MatchState.h"
#include "match/OptionCaptions.h"
#include "screens/PastMatchesModel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace tembrel {

HistorySession::HistorySession(std::optional<std::string> path, Show show, Resume resume,
                               QObject *parent)
    : QObject(parent), m_path(std::move(path)), m_show(std::move(show)),
      m_resume(std::move(resume)), m_retry(new QTimer(this))
{
    m_retry->setInterval(1000);
    connect(m_retry, &QTimer::timeout, this, &HistorySession::retryWrites);
}

void HistorySession::retryWrites()
{
    if (m_store && !m_store->retryWrites())
        return;
    m_retry->stop();
    if (std::exchange(m_closeWhenWritten, false))
        emit writtenForClosing();
}

bool HistorySession::mayClose()
{
    if (!m_store || m_store->retryWrites())
        return true;
    const MessageBox question = waitingQuestion(m_store->path(), m_store->waitingTurns());
    if (m_show(question) == Answer::No) {
        m_store->giveUpWaitingWrites();
        return true;
    }
    m_closeWhenWritten = true;
    m_retry->start();
    return false;
}

MessageBox HistorySession::waitingQuestion(const std::string &file, int turns)
{
    const std::string waiting =
        turns == 0   ? "the last change to your matches is not kept yet"
        : turns == 1 ? "1 turn of your match is not kept yet"
                     : std::to_string(turns) + " turns of your match are not kept yet";
    return {"Your match history is not up to date:\r\n" + HistoryFault::shortened(file) +
                "\r\n\r\nAnother program holds the file locked, and " + waiting +
                ".\r\nIf you wait, Tembrel closes by itself as soon as the file is written; "
                "if you leave now, " +
                (turns <= 1 ? "it is" : "they are") + " lost.\r\n\r\nWait for the file?",
            "Match history", Buttons::YesNo, Icon::Information, Answer::Yes};
}

HistorySession::~HistorySession()
{
    // The file being opened is closed again with the store it was opened in.
    if (m_worker.joinable())
        m_worker.join();
}

void HistorySession::openWhenPainted(QWidget *screen)
{
    if (m_path)
        screen->installEventFilter(this);
}

bool HistorySession::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &HistorySession::openInBackground);
    }
    return false;
}

void HistorySession::openInBackground()
{
    if (!m_path || std::exchange(m_opened, true))
        return;
    // The store is made in the worker and used only here once it is done:
    // never by two threads at once.
    m_worker = std::thread([this, open = m_opener, path = *m_path] {
        auto opened = std::make_shared<HistoryStore::Opened>(open(path));
        // The statistics' rows are read here too, so that the statistics
        // screen finds them ready; a failure is told when it opens.
        if (opened->store) {
            try {
                opened->store->statisticsRows();
            } catch (const HistoryError &) {
            }
        }
        QMetaObject::invokeMethod(
            this, [this, opened] { finishOpening(std::move(*opened)); }, Qt::QueuedConnection);
    });
}

void HistorySession::open()
{
    if (m_worker.joinable()) {
        // Under way: wait for the worker, then take its store at once
        // rather than when the event loop gets to it.
        if (!m_settled) {
            m_worker.join();
            QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        }
        return;
    }
    if (!m_path || std::exchange(m_opened, true))
        return;
    finishOpening(m_opener(*m_path));
}

void HistorySession::finishOpening(HistoryStore::Opened opened)
{
    if (std::exchange(m_settled, true))
        return;
    settle(std::move(opened));
    emit settled();
}

void HistorySession::settle(HistoryStore::Opened opened)
{
    if (opened.fault)
        m_show(boxOf(*opened.fault));
    if (!opened.store)
        return;
    m_store = std::move(opened.store);
    emit this->opened();
    if (m_store->fault())
        return; // read alone: nothing to take up
    m_store->onFault([this](const HistoryFault &fault) { faultWhileWriting(fault); });
    offerResume();
}

void HistorySession::faultWhileWriting(const HistoryFault &fault)
{
    // Met in the middle of a turn: told once the turn is over.
    QTimer::singleShot(0, this, [this, box = boxOf(fault)] { m_show(box); });
    if (fault.kind == HistoryFault::Kind::Waiting)
        m_retry->start();
}

namespace {

// The day as the desktop writes it, and the time to the minute.
QString startedText(std::int64_t secondsSinceEpoch)
{
    const QDateTime started = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    return QLocale().toString(started.date(), QLocale::LongFormat) + ", " +
           QLocale().toString(started.time(), QStringLiteral("HH:mm"));
}

} // namespace

std::string HistorySession::resumeQuestion(const KeptMatch &match,
                                           const std::vector<PlayedTurn> &turns)
{
    const QString date = startedText(match.started);
    // Where it stands, worked out from its kept turns as the game will.
    const MatchState state = MatchState::after(match.options, match.kestroStarted, turns);
    QString standing = QStringLiteral("You need %1, the Kestro Player needs %2.")
                           .arg(state.rest[Player::You])
                           .arg(state.rest[Player::Kestro]);
    if (state.legsPlayed > 0)
        standing += QStringLiteral(" Legs %1 - %2")
                        .arg(state.legs[Player::You])
                        .arg(state.legs[Player::Kestro]) +
                    (match.options.Sets > 1 ? QStringLiteral(", sets %1 - %2")
                                                  .arg(state.sets[Player::You])
                                                  .arg(state.sets[Player::Kestro])
                                            : QString()) +
                    QLatin1Char('.');
    return QStringLiteral("Resume the unfinished match of %1?\n\n%2, level %3.\n%4")
        .arg(date, PastMatchesModel::formatCaption(match.options),
             QString::fromUtf8(LevelOptions.caption(match.options.Level)), standing)
        .toStdString();
}

std::string HistorySession::resumeQuestion(const KeptDrill &drill,
                                           const std::vector<DrillTurn> &turns)
{
    QString name = QString::fromUtf8(caption(drill.options.kind).data());
    if (const std::string settings = settingsCaption(drill.options); !settings.empty())
        name += QStringLiteral(" - ") + QString::fromStdString(settings);
    return QStringLiteral("Resume the unfinished drill of %1?\n\n%2.\n%3 turns played.")
        .arg(startedText(drill.started), name)
        .arg(turns.size())
        .toStdString();
}

// What is kept of one kind of activity left unfinished (a match, a drill
// session), as the store reads it, takes it up and quits it.
template <typename Kept, typename Turn> struct Unfinished {
    std::optional<Kept> (HistoryStore::*abandoned)();
    std::vector<Turn> (HistoryStore::*turnsOf)(std::int64_t) const;
    std::vector<Turn> (HistoryStore::*resume)(std::int64_t);
    std::int64_t (HistoryStore::*current)() const;
    void (HistoryStore::*quit)(std::int64_t);
    const char *what;  // "match", "drill"
    const char *title; // of the boxes
};

namespace {

constexpr Unfinished<KeptMatch, PlayedTurn> UnfinishedMatch{&HistoryStore::abandonedMatch,
                                                            &HistoryStore::turnsOf,
                                                            &HistoryStore::resumeMatch,
                                                            &HistoryStore::currentMatch,
                                                            &HistoryStore::quitAbandoned,
                                                            "match",
                                                            "Kestro Player"};
constexpr Unfinished<KeptDrill, DrillTurn> UnfinishedDrill{&HistoryStore::abandonedDrill,
                                                           &HistoryStore::drillTurnsOf,
                                                           &HistoryStore::resumeDrill,
                                                           &HistoryStore::currentDrill,
                                                           &HistoryStore::quitAbandonedDrill,
                                                           "drill",
                                                           "Practice"};

} // namespace

// Offers what an earlier run left unfinished of one kind: No keeps it as
// quit, Yes takes it up through takeUp, unless another Tembrel took it up
// first. False when there is nothing of the kind to offer.
template <typename Kept, typename Turn, typename TakeUp>
bool HistorySession::offer(const Unfinished<Kept, Turn> &kind, const TakeUp &takeUp)
{
    HistoryStore &store = *m_store;
    std::optional<Kept> abandoned;
    std::vector<Turn> kept; // read for the question; taken up below
    try {
        abandoned = (store.*kind.abandoned)();
        if (abandoned)
            kept = (store.*kind.turnsOf)(abandoned->id);
    } catch (const HistoryError &e) {
        m_show(boxOf(e.fault()));
        return true;
    }
    if (!abandoned)
        return false;
    const MessageBox question{resumeQuestion(*abandoned, kept), kind.title, Buttons::YesNo,
                              Icon::None, Answer::Yes};
    if (m_show(question) == Answer::No) {
        (store.*kind.quit)(abandoned->id);
        return true;
    }

    std::vector<Turn> turns;
    try {
        turns = (store.*kind.resume)(abandoned->id);
    } catch (const HistoryError &e) {
        m_show(boxOf(e.fault()));
        return true;
    }
    if ((store.*kind.current)() != abandoned->id)
        return true; // another Tembrel took it up first
    if (!takeUp(*abandoned, turns)) {
        // A damaged record: it is kept as it is, as quit.
        (store.*kind.quit)(abandoned->id);
        m_show({std::string("The unfinished ") + kind.what +
                    " could not be played again from the history; it is kept there as quit.",
                kind.title, Buttons::Ok, Icon::Information});
    }
    return true;
}

bool HistorySession::offerResume()
{
    // One question at a start: a match left unfinished comes first.
    return offer(UnfinishedMatch, m_resume) ||
           (m_resumeDrill && offer(UnfinishedDrill, m_resumeDrill));
}

} // namespace tembrel
