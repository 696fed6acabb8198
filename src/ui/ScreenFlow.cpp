#include "ScreenFlow.h"

#include "HistoryStore.h"
#include "artwork/Artwork.h"
#include "match/Match.h"
#include "match/ResultsSheet.h"
#include "opponent/ClockSeededRandom.h"
#include "opponent/SeededRandom.h"
#include "screens/frmGame.h"
#include "screens/frmGoForBull.h"
#include "screens/frmKestroPlayer.h"
#include "screens/frmStatistics.h"
#include "screens/frmViewResults.h"
#include "widgets/QtDialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QTimer>

#include <utility>

namespace tembrel {

ScreenFlow::ScreenFlow() : ScreenFlow(Seams{}) {}

ScreenFlow::ScreenFlow(const Seams &seams)
    : m_seams(seams), m_ownRandom(seams.random ? nullptr : std::make_unique<ClockSeededRandom>()),
      m_random(seams.random ? seams.random : m_ownRandom.get()),
      m_options(std::make_unique<frmKestroPlayer>(m_matchOptions))
{
    // Screens are hidden and closed on the way from one to the next; the
    // program ends only when the options screen says so.
    QApplication::setQuitOnLastWindowClosed(false);

    connect(m_options.get(), &frmKestroPlayer::okClicked, this, &ScreenFlow::showBullOff);
    connect(m_options.get(), &frmKestroPlayer::cancelled, this, &ScreenFlow::quitRequested);
    connect(m_options.get(), &frmKestroPlayer::statisticsRequested, this,
            &ScreenFlow::showStatistics);
    m_options->setStatisticsAvailable(false); // until the history is open
}

ScreenFlow::~ScreenFlow()
{
    // The screens refer to the options, the history and the random source.
    delete m_pastMatch;
    delete m_statistics;
    delete m_results;
    delete m_game;
    delete m_bullOff;
    for (const QPointer<QWidget> &screen : m_discarded)
        delete screen.data();
    m_options.reset();
    m_ownFlowDialogs.reset();
}

void ScreenFlow::start()
{
    // The history is opened once the options screen is on the screen: the
    // file is checked whole, a quarter of a second for years of matches.
    if (!m_seams.historyPath.empty())
        m_options->centralWidget()->installEventFilter(this);
    switchTo(m_options.get(), nullptr);
}

bool ScreenFlow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &ScreenFlow::openHistory);
    }
    return false;
}

void ScreenFlow::openHistory()
{
    if (m_seams.historyPath.empty() || std::exchange(m_historyOpened, true))
        return;
    HistoryStore::Opened opened = HistoryStore::open(m_seams.historyPath);
    if (opened.fault) {
        flowDialogs().show(opened.fault->box());
        return;
    }
    m_store = std::move(opened.store);
    m_options->setStatisticsAvailable(true);
    // A fault while writing is met in the middle of a turn: told once the
    // turn is over.
    m_store->onFault([this](const HistoryFault &fault) {
        QTimer::singleShot(0, this, [this, box = fault.box()] { tell(box); });
    });
    offerResume();
}

void ScreenFlow::offerResume()
{
    std::optional<KeptMatch> abandoned;
    try {
        abandoned = m_store->abandonedMatch();
    } catch (const HistoryError &e) {
        tell(e.fault().box());
        return;
    }
    if (!abandoned)
        return;
    // The day as the desktop writes it, and the time to the minute.
    const QDateTime started = QDateTime::fromSecsSinceEpoch(abandoned->started);
    const QString date = QLocale().toString(started.date(), QLocale::LongFormat) + ", " +
                         QLocale().toString(started.time(), QStringLiteral("HH:mm"));
    const MessageBox question{"Resume the unfinished match of " + date.toStdString() + "?",
                              "Kestro Player", Buttons::YesNo, Icon::None, Answer::Yes};
    if (flowDialogs().show(question) == Answer::No)
        m_store->quitAbandoned(abandoned->id);
    else
        resumeMatch(*abandoned);
}

void ScreenFlow::resumeMatch(const KeptMatch &kept)
{
    std::vector<PlayedTurn> turns;
    try {
        turns = m_store->resumeMatch(kept.id);
    } catch (const HistoryError &e) {
        tell(e.fault().box());
        return;
    }
    if (m_store->currentMatch() != kept.id)
        return; // another Tembrel took it up first
    m_matchOptions = kept.options;
    m_kestroStart = kept.kestroStarted;
    makeGame(kept.seed);
    if (!m_game->resume(turns)) {
        // A damaged record: the match is kept as it is, as quit.
        discard(std::exchange(m_game, nullptr));
        m_store->quitAbandoned(kept.id);
        flowDialogs().show({"The unfinished match could not be played again from the history; "
                            "it is kept there as quit.",
                            "Kestro Player", Buttons::Ok, Icon::Information});
        return;
    }
    m_game->keepIn(m_store.get());
    m_options->hide();
    switchTo(m_game, nullptr);
}

void ScreenFlow::tell(const MessageBox &box)
{
    if (m_game && m_game->isVisible())
        m_game->tell(box);
    else
        flowDialogs().show(box);
}

Dialogs &ScreenFlow::flowDialogs()
{
    if (m_seams.flowDialogs)
        return *m_seams.flowDialogs;
    if (!m_ownFlowDialogs)
        m_ownFlowDialogs = std::make_unique<QtDialogs>(m_options.get());
    return *m_ownFlowDialogs;
}

void ScreenFlow::showStatistics()
{
    if (!m_store)
        return;
    if (!m_statistics) {
        try {
            m_statistics = new frmStatistics(*m_store);
        } catch (const HistoryError &e) {
            tell(e.fault().box());
            return;
        }
        connect(m_statistics, &frmStatistics::matchOpened, this, &ScreenFlow::showPastMatch);
        connect(m_statistics, &frmStatistics::closed, this, [this] {
            discard(std::exchange(m_pastMatch, nullptr));
            discard(std::exchange(m_statistics, nullptr));
        });
    }
    switchTo(m_statistics, nullptr);
}

void ScreenFlow::showPastMatch(qint64 id)
{
    std::optional<KeptMatch> kept;
    std::vector<PlayedTurn> turns;
    try {
        kept = m_store->match(id);
        if (kept)
            turns = m_store->turnsOf(id);
    } catch (const HistoryError &e) {
        tell(e.fault().box());
        return;
    }
    if (!kept)
        return;
    // The results as they were when it ended (or was quit), from its kept
    // turns alone.
    discard(std::exchange(m_pastMatch, nullptr));
    m_pastOptions = kept->options;
    m_pastMatch = new frmViewResults(ResultsSheet::of(turns), m_pastOptions);
    m_pastMatch->setUndoable(false);
    connect(m_pastMatch, &frmViewResults::okClicked, this, [this] {
        discard(std::exchange(m_pastMatch, nullptr));
        if (m_statistics)
            m_statistics->activateWindow();
    });
    switchTo(m_pastMatch, nullptr);
}

void ScreenFlow::showBullOff()
{
    // A match begins: the history's screens make way.
    discard(std::exchange(m_pastMatch, nullptr));
    discard(std::exchange(m_statistics, nullptr));
    // The game screen follows the bull-off: its background is drawn while
    // the person throws at the bull.
    Artwork::prepareGameBackground();
    if (!m_bullOff) {
        m_bullOff = new frmGoForBull(m_matchOptions, *m_random, m_seams.bullOffDialogs);
        connect(m_bullOff, &frmGoForBull::decided, this, &ScreenFlow::startGame);
        connect(m_bullOff, &frmGoForBull::cancelled, this,
                [this] { switchTo(m_options.get(), nullptr); });
        connect(m_bullOff, &frmGoForBull::closed, this,
                [this] { discard(std::exchange(m_bullOff, nullptr)); });
    }
    switchTo(m_bullOff, nullptr);
}

void ScreenFlow::startGame(bool kestroStart)
{
    m_kestroStart = kestroStart;
    const std::uint64_t seed = ClockSeededRandom::freshSeed();
    makeGame(seed);
    if (m_store) {
        m_store->beginMatch(m_matchOptions, m_kestroStart, seed);
        m_game->keepIn(m_store.get());
    }
    switchTo(m_game, nullptr);
}

void ScreenFlow::makeGame(std::uint64_t seed)
{
    // Tests script every draw; the program's Kestro Player draws from the
    // match's own seed, so that its darts can be had again after a resume.
    std::unique_ptr<RandomSource> own;
    if (!m_seams.random)
        own = std::make_unique<SeededRandom>(seed);
    RandomSource &random = own ? *own : *m_seams.random;
    m_game = new frmGame(m_matchOptions, m_kestroStart, random, m_seams.dartInterval,
                         m_seams.gameDialogs);
    m_game->adoptRandom(std::move(own));
    connect(m_game, &frmGame::matchWon, this, &ScreenFlow::showResults);
    connect(m_game, &frmGame::matchQuit, this,
            [this] { switchTo(m_options.get(), std::exchange(m_game, nullptr)); });
}

void ScreenFlow::showResults()
{
    m_results = new frmViewResults(m_game->match().results(), m_matchOptions);
    connect(m_results, &frmViewResults::okClicked, this, [this] {
        discard(std::exchange(m_game, nullptr));
        switchTo(m_options.get(), std::exchange(m_results, nullptr));
    });
    connect(m_results, &frmViewResults::undoRequested, this, [this] {
        m_game->undoTurn();
        switchTo(m_game, std::exchange(m_results, nullptr));
    });
    // The game screen waits behind the results, hidden, until OK: Ctrl+Z
    // takes the winning turn back there.
    switchTo(m_results, nullptr);
    m_game->hide();
}

void ScreenFlow::switchTo(QWidget *next, QWidget *done)
{
    // The next screen shows before the finished one goes, so a window is
    // always on screen; it asks for the keyboard once the other one is gone,
    // which would otherwise take the focus with it.
    next->show();
    discard(done);
    next->activateWindow();
}

void ScreenFlow::discard(QWidget *screen)
{
    if (!screen)
        return;
    screen->hide();
    screen->deleteLater();
    std::erase_if(m_discarded, [](const QPointer<QWidget> &gone) { return gone.isNull(); });
    m_discarded.emplace_back(screen);
}

} // namespace tembrel
