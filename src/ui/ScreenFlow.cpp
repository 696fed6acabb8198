#include "ScreenFlow.h"

#include "HistorySession.h"
#include "HistoryStore.h"
#include "PlayerSettings.h"
#include "artwork/Artwork.h"
#include "match/Match.h"
#include "match/ResultsSheet.h"
#include "opponent/ClockSeededRandom.h"
#include "opponent/SeededRandom.h"
#include "practice/Drill.h"
#include "screens/PastMatchesModel.h"
#include "screens/frmDrillResults.h"
#include "screens/frmGame.h"
#include "screens/frmGoForBull.h"
#include "screens/frmKestroPlayer.h"
#include "screens/frmPractice.h"
#include "screens/frmStatistics.h"
#include "screens/frmViewResults.h"
#include "widgets/QtDialogs.h"
#include "widgets/QtSpeaker.h"

#include <QApplication>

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

    connect(m_options.get(), &frmKestroPlayer::okClicked, this, &ScreenFlow::optionsConfirmed);
    connect(m_options.get(), &frmKestroPlayer::cancelled, this, [this] {
        if (m_session->mayClose())
            emit quitRequested();
    });
    connect(m_options.get(), &frmKestroPlayer::statisticsRequested, this,
            &ScreenFlow::showStatistics);
    connect(m_options.get(), &frmKestroPlayer::practiceRequested, this, &ScreenFlow::startPractice);
    m_options->setStatisticsAvailable(false); // until the history is open
    m_options->setSpeaker(&speaker());

    m_session = std::make_unique<HistorySession>(
        m_seams.historyPath, [this](const MessageBox &box) { return tell(box); },
        [this](const KeptMatch &kept, const std::vector<PlayedTurn> &turns) {
            return resumeMatch(kept, turns);
        });
    m_session->setDrillResume([this](const KeptDrill &kept, const std::vector<DrillTurn> &turns) {
        return resumeDrill(kept, turns);
    });
    if (m_seams.historyOpener)
        m_session->setOpener(m_seams.historyOpener);
    connect(m_session.get(), &HistorySession::writtenForClosing, this, &ScreenFlow::quitRequested);
    m_session->setNamedBy(m_seams.historyNamedBy);
    connect(m_session.get(), &HistorySession::opened, this, [this] {
        m_options->setStatisticsAvailable(true);
        m_options->readFormWith(
            [store = historyStore()](int start) { return store->recentForm(start); });
    });
}

ScreenFlow::~ScreenFlow()
{
    // The screens refer to the options, the history and the random source.
    delete m_drillResults;
    delete m_practice;
    delete m_pastMatch;
    delete m_statistics;
    delete m_results;
    delete m_game;
    delete m_bullOff;
    for (const QPointer<QWidget> &screen : m_discarded)
        delete screen.data();
    m_session.reset();
    m_options.reset();
    m_ownFlowDialogs.reset();
}

void ScreenFlow::start()
{
    m_session->openWhenPainted(m_options->centralWidget());
    switchTo(m_options.get(), nullptr);
}

void ScreenFlow::openHistory()
{
    m_session->open();
}

HistoryStore *ScreenFlow::historyStore() const
{
    return m_session->store();
}

bool ScreenFlow::resumeMatch(const KeptMatch &kept, const std::vector<PlayedTurn> &turns)
{
    m_matchOptions = kept.options;
    m_kestroStart = kept.kestroStarted;
    makeGame(kept.seed);
    if (!m_game->resume(turns)) {
        discard(std::exchange(m_game, nullptr));
        return false;
    }
    m_game->keepIn(historyStore());
    m_options->hide();
    switchTo(m_game, nullptr);
    return true;
}

bool ScreenFlow::resumeDrill(const KeptDrill &kept, const std::vector<DrillTurn> &turns)
{
    makePractice(kept.options);
    if (!m_practice->resume(turns)) {
        discard(std::exchange(m_practice, nullptr));
        return false;
    }
    m_practice->keepIn(historyStore());
    m_options->hide();
    switchTo(m_practice, nullptr);
    return true;
}

Answer ScreenFlow::tell(const MessageBox &box)
{
    if (m_game && m_game->isVisible()) {
        m_game->tell(box);
        return box.defaultAnswer;
    }
    if (m_practice && m_practice->isVisible())
        return m_practice->tell(box);
    return flowDialogs().show(box);
}

Dialogs &ScreenFlow::flowDialogs()
{
    if (m_seams.flowDialogs)
        return *m_seams.flowDialogs;
    if (!m_ownFlowDialogs)
        m_ownFlowDialogs = std::make_unique<QtDialogs>(m_options.get());
    return *m_ownFlowDialogs;
}

Speaker &ScreenFlow::speaker()
{
    if (m_seams.speaker)
        return *m_seams.speaker;
    // Loads nothing of the engine until the first call.
    if (!m_ownSpeaker)
        m_ownSpeaker = std::make_unique<QtSpeaker>();
    return *m_ownSpeaker;
}

void ScreenFlow::showStatistics()
{
    HistoryStore *store = historyStore();
    if (!store)
        return;
    if (!m_statistics) {
        try {
            m_statistics = new frmStatistics(*store);
        } catch (const HistoryError &e) {
            tell(m_session->boxOf(e.fault()));
            return;
        }
        connect(m_statistics, &frmStatistics::matchOpened, this, &ScreenFlow::showPastMatch);
        connect(m_statistics, &frmStatistics::closed, this, [this] {
            discard(std::exchange(m_pastMatch, nullptr));
            discard(std::exchange(m_statistics, nullptr));
            // The keyboard goes back to the options screen, as from help.
            m_options->activateWindow();
        });
    }
    switchTo(m_statistics, nullptr);
}

void ScreenFlow::showPastMatch(qint64 id)
{
    std::optional<KeptMatch> kept;
    std::vector<PlayedTurn> turns;
    try {
        kept = historyStore()->match(id);
        if (kept)
            turns = historyStore()->turnsOf(id);
    } catch (const HistoryError &e) {
        tell(m_session->boxOf(e.fault()));
        return;
    }
    if (!kept)
        return;
    // The results as they were when it ended (or was quit), from its kept
    // turns alone.
    discard(std::exchange(m_pastMatch, nullptr));
    m_pastOptions = kept->options;
    m_pastMatch = new frmViewResults(ResultsSheet::of(turns), m_pastOptions);
    m_pastMatch->showAsPastMatch(PastMatchesModel::contextOf(*kept));
    connect(m_pastMatch, &frmViewResults::okClicked, this, [this] {
        discard(std::exchange(m_pastMatch, nullptr));
        if (m_statistics)
            m_statistics->activateWindow();
    });
    switchTo(m_pastMatch, nullptr);
}

void ScreenFlow::optionsConfirmed()
{
    m_session->stayOpen(); // a new match: no longer leaving once the file is written
    if (!m_session->opening()) {
        showBullOff();
        return;
    }
    // The history is still being opened (a moment, or longer when an old
    // file is brought up to date): the match begins once it is open, so
    // that it is kept from its first turn and an unfinished one is offered
    // first. The options screen stays, the pointer busy.
    m_options->show();
    if (std::exchange(m_startWhenSettled, true))
        return;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    connect(
        m_session.get(), &HistorySession::settled, this,
        [this] {
            QGuiApplication::restoreOverrideCursor();
            m_startWhenSettled = false;
            // Unless the person took up the unfinished match instead.
            if (!m_game && m_options->isVisible()) {
                m_options->hide();
                showBullOff();
            }
        },
        Qt::SingleShotConnection);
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
    if (HistoryStore *store = historyStore()) {
        store->beginMatch(m_matchOptions, m_kestroStart, seed);
        m_game->keepIn(store);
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
    m_game =
        new frmGame(m_matchOptions, m_kestroStart, random,
                    m_seams.dartInterval.value_or(PlayerSettings::pace()), m_seams.gameDialogs);
    m_game->adoptRandom(std::move(own));
    if (PlayerSettings::caller() && speaker().available())
        m_game->callOn(&speaker());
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

void ScreenFlow::startPractice(DrillOptions options)
{
    // Not while a match or another drill is on.
    if (m_game || m_practice)
        return;
    m_session->stayOpen();
    discard(std::exchange(m_pastMatch, nullptr));
    discard(std::exchange(m_statistics, nullptr));
    // Checkout practice draws its rests from it; kept with the session.
    options.seed = ClockSeededRandom::freshSeed();
    makePractice(options);
    if (HistoryStore *store = historyStore()) {
        store->beginDrill(options, m_practice->drill().summary());
        m_practice->keepIn(store);
    }
    m_options->hide();
    switchTo(m_practice, nullptr);
}

void ScreenFlow::makePractice(const DrillOptions &options)
{
    m_practice = new frmPractice(options, m_seams.gameDialogs);
    if (PlayerSettings::caller() && speaker().available())
        m_practice->callOn(&speaker());
    connect(m_practice, &frmPractice::drillEnded, this, &ScreenFlow::showDrillResults);
    connect(m_practice, &frmPractice::drillQuit, this,
            [this] { switchTo(m_options.get(), std::exchange(m_practice, nullptr)); });
}

void ScreenFlow::showDrillResults()
{
    const Drill &drill = m_practice->drill();
    m_drillResults =
        new frmDrillResults(drill, earlierBest(drill.options()), historyStore() != nullptr);
    connect(m_drillResults, &frmDrillResults::okClicked, this,
            [this] { switchTo(m_options.get(), std::exchange(m_drillResults, nullptr)); });
    // Everything the results show was read from the drill: its screen goes.
    switchTo(m_drillResults, std::exchange(m_practice, nullptr));
}

std::optional<double> ScreenFlow::earlierBest(const DrillOptions &options)
{
    HistoryStore *store = historyStore();
    if (!store)
        return std::nullopt;
    std::optional<double> best;
    try {
        for (const KeptDrill &kept : store->drills())
            if (kept.id != store->currentDrill() && kept.result == DrillResult::Finished &&
                sameSettings(kept.options, options) &&
                (!best || betterFigure(options.kind, kept.summary.figure, *best)))
                best = kept.summary.figure;
    } catch (const HistoryError &e) {
        tell(m_session->boxOf(e.fault()));
    }
    return best;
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
