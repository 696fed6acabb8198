#include "screens/frmGame.h"

#include "PlayerSettings.h"
#include "Speaker.h"
#include "artwork/Artwork.h"
#include "match/CallerTexts.h"
#include "match/Match.h"
#include "match/MatchRecorder.h"
#include "match/OptionCaptions.h"
#include "opponent/RandomSource.h"
#include "screens/GameDialogs.h"
#include "widgets/ImageButtonPair.h"
#include "widgets/ScreenScale.h"
#include "widgets/ScreenSkeleton.h"
#include "widgets/ScreenWindow.h"
#include "widgets/TypedEntry.h"
#include "widgets/WindowSize.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTimer>

#include <optional>
#include <string>
#include <string_view>

namespace tembrel {

namespace {

// For screen readers.
constexpr PerPlayer<const char *> RestScoreNames{{"Your rest score", "Kestro Player's rest score"}};
constexpr PerPlayer<const char *> RestScoreDescriptions{
    {"What you still need to finish the leg",
     "What the Kestro Player still needs to finish the leg"}};

// The thrower marker's left edge, over the column of the player on throw.
constexpr PerPlayer<int> MarkerLeft{{2520, 6960}};

using ScreenWindow::fromTwips;
using ScreenWindow::makePanel;
using ScreenWindow::toQString;

QString inBrackets(int darts)
{
    return QString("(%1)").arg(darts);
}

// The comment line: whose turn it is, never the other player's.
QString statusText(const Match &m)
{
    if (m.dartTimerEnabled())
        return QStringLiteral("Kestro Players throws dart number %1").arg(m.KestroDart());
    if (m.turns().empty())
        return QStringLiteral("Let's Play Darts !!!");
    return QStringLiteral("Ready, your turn");
}

// The game screen's size at scale 1.
const QSize DesignSize = fromTwips(QSize(10425, 7605));
// Where the thrower marker stands, less its left edge, which follows the throw.
const int MarkerTop = fromTwips(120);

using ScreenWindow::setTextIfChanged;

// The entry box's own undo and redo in its menu, known by the key they show
// after a tab: in the game Ctrl+Z takes back a turn, not a keystroke.
bool isTextUndoOrRedo(const QAction *action)
{
    const QKeySequence keys(action->text().section(u'\t', 1), QKeySequence::NativeText);
    if (keys.isEmpty())
        return false;
    for (const auto standard : {QKeySequence::Undo, QKeySequence::Redo})
        if (QKeySequence::keyBindings(standard).contains(keys))
            return true;
    return false;
}

} // namespace

class frmGame::CallingRecorder final : public MatchRecorder {
public:
    explicit CallingRecorder(const Match &match) : m_match(match) {}

    MatchRecorder *history = nullptr;
    Speaker *speaker = nullptr;

    void turnPlayed(const PlayedTurn &turn, const PerPlayer<MatchTally> &tally) override
    {
        if (speaker) {
            // The person steps up next after the Kestro Player's turn, with
            // the rest the match shows, and at the start of a leg the
            // Kestro Player began the one before of, with the start score.
            const bool nextLegYours = turn.legWon && !turn.matchWon && turn.legWon->kestroStarted;
            std::optional<int> personRest;
            if (nextLegYours)
                personRest = m_match.options().Start;
            else if (turn.player == Player::Kestro && !turn.legWon)
                personRest = m_match.restScore(Player::You);
            speaker->say(callOf(turn, personRest));
        }
        if (history)
            history->turnPlayed(turn, tally);
    }
    void turnsTakenBack(int turnsKept, const PerPlayer<MatchTally> &tally) override
    {
        if (speaker)
            speaker->stop();
        if (history)
            history->turnsTakenBack(turnsKept, tally);
    }
    void matchQuit() override
    {
        if (speaker)
            speaker->stop();
        if (history)
            history->matchQuit();
    }

private:
    const Match &m_match;
};

frmGame::frmGame(const MatchOptions &options, bool kestroStart, RandomSource &random,
                 int dartInterval, Dialogs *dialogs, QWidget *parent)
    : QWidget(parent), m_skeleton(new ScreenSkeleton(this))
{
    setObjectName("frmGame");
    ScreenWindow::setUp(this, "Kestro Player Game");
    resize(DesignSize);
    // Drawn on another thread since the bull-off opened: taken at the first
    // paint, so it can finish while the controls are made.
    m_skeleton->setBackground(Artwork::gameBackground);
    m_skeleton->setMargin(Artwork::gameTexture);

    createControls();
    m_layout = m_skeleton->scaleLayout(DesignSize);
    m_layout->onScaleChanged([this](qreal scale) { rescale(scale); });
    WindowSize::open(this, DesignSize, WindowSize::FullScreen::Kept);

    m_skeleton->resetOverBackground(m_ok);
    m_skeleton->resetOverBackground(m_cancel);
    m_entry->listen(*m_skeleton);

    m_tmrDarts = new QTimer(this);
    m_tmrDarts->setObjectName("tmrDarts");
    m_tmrDarts->setInterval(dartInterval);
    connect(m_tmrDarts, &QTimer::timeout, this, &frmGame::tmrDarts_Timer);

    m_dialogs = std::make_unique<GameDialogs>(
        this, dialogs, [this] { beforeQuestion(); }, [this] { afterQuestion(); });
    m_match = std::make_unique<Match>(options, kestroStart, *m_dialogs, random);
    m_recorder = std::make_unique<CallingRecorder>(*m_match);
    m_match->setRecorder(m_recorder.get());
    m_match->setCountDartsAtDouble(PlayerSettings::countDartsAtDouble());

    render(true);
    syncDartTimer();
}

frmGame::~frmGame()
{
    m_tmrDarts->stop();
}

const Match &frmGame::match() const
{
    return *m_match;
}

void frmGame::adoptRandom(std::unique_ptr<RandomSource> random)
{
    m_ownRandom = std::move(random);
}

QLabel *frmGame::addLabel(const QString &name, const QString &text, QRect twips, qreal pointSize,
                          bool bold, bool red, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(fromTwips(twips));
    ScreenWindow::setFittedSize(label, pointSize, bold);
    label->setAlignment(alignment);
    if (red)
        ScreenWindow::setColour(label, QPalette::WindowText, ScreenWindow::Red);
    return label;
}

void frmGame::createControls()
{
    const auto centred = Qt::AlignHCenter | Qt::AlignTop;
    const auto right = Qt::AlignRight | Qt::AlignTop;
    const auto left = Qt::AlignLeft | Qt::AlignTop;
    const bool Bold = true;
    const bool Regular = false;
    const bool Red = true;
    const bool Black = false;

    // The match settings, at the left under the small dartboard.
    addLabel("lblLegsText", "Legs", {480, 120, 975, 375}, 13.5, Regular, Black, centred);
    m_lblLegs = addLabel("lblLegs", {}, {180, 480, 1575, 255}, 9.75, Bold, Black, centred);
    addLabel("lblSetsText", "Sets", {480, 960, 975, 375}, 13.5, Regular, Black, centred);
    m_lblSets = addLabel("lblSets", {}, {180, 1320, 1575, 255}, 9.75, Bold, Black, centred);
    addLabel("lblLevelText", "Level", {480, 1800, 975, 375}, 13.5, Regular, Black, centred);
    m_lblLevel = addLabel("lblLevel", {}, {30, 2160, 1875, 255}, 9.75, Bold, Black, centred);

    m_imgThrow = new QLabel(this);
    m_imgThrow->setObjectName("imgThrow");
    m_imgThrow->setPixmap(Artwork::dartMarker());
    m_imgThrow->setGeometry(fromTwips(2520, 120, 1500, 375));

    // The two columns differ only in their left edges.
    struct Column {
        QString suffix; // "Y" / "V"
        QString who;    // "You" / "Kestro"
        int number;     // 0 / 1, as the band and average labels are numbered
        int setsText, legsText, legs, rest, count, bandHeading, bandScore, average, avg;
    };
    const PerPlayer<Column> columns{{
        Column{"Y", "You", 0, 2400, 3840, 4680, 2400, 3480, 3600, 4320, 3240, 3600},
        Column{"V", "Kestro", 1, 6840, 8400, 9120, 6840, 7920, 8640, 9360, 8280, 8640},
    }};
    static constexpr std::array<const char *, 4> bandNames{"180", "140", "120", "100"};
    static constexpr std::array<const char *, 4> bandHeadings{"180", "140+", "120+", "100+"};
    static constexpr std::array<int, 4> bandTops{4320, 4680, 5040, 5400};

    for (Player p : Players) {
        const Column &c = columns[p];
        addLabel("lbl" + c.who + "SetsText", "Sets", {c.setsText, 840, 615, 375}, 13.5, Bold, Black,
                 right);
        m_lblSetsWon[p] = addLabel("lbl" + c.who + "Sets", "0", {c.setsText + 600, 840, 300, 405},
                                   13.5, Bold, Red, right);
        addLabel("lbl" + c.who + "LegsText", "Legs", {c.legsText, 840, 735, 375}, 13.5, Bold, Black,
                 right);
        m_lblLegsWon[p] =
            addLabel("lbl" + c.who + "Legs", "0", {c.legs, 840, 300, 405}, 13.5, Bold, Red, right);
        m_lblRestscore[p] =
            addLabel("lblRestscore" + c.suffix, {}, {c.rest, 1560, 1215, 555}, 24, Bold, Red, left);
        m_lblRestscore[p]->setAccessibleDescription(RestScoreDescriptions[p]);
        m_lblCount[p] = addLabel("lblCount" + c.suffix, "(0)", {c.count, 1680, 735, 375}, 13.5,
                                 Bold, Black, right);
        for (int b = 0; b < 4; ++b) {
            addLabel(QString("lbl%1%2").arg(bandNames[b]).arg(c.number), bandHeadings[b],
                     {c.bandHeading, bandTops[b], 555, 255}, 9.75, Bold, Black, left);
            m_lblBandScore[p][b] =
                addLabel(QString("lbl%1Score%2").arg(bandNames[b]).arg(c.number), "0",
                         {c.bandScore, bandTops[b], 375, 255}, 9.75, Bold, Red, right);
        }
        addLabel(QString("lblAverage%1").arg(c.number), "3darts-Average",
                 {c.average, 5880, 1755, 255}, 9.75, Bold, Black, centred);
        m_lblAVG[p] = addLabel(QString("lblAVG%1").arg(c.number), {}, {c.avg, 6240, 1035, 255}, 12,
                               Bold, Red, centred);
    }

    m_lblList[Player::You] =
        addLabel("lblListYou", {}, {5280, 840, 405, 5895}, 8.25, Bold, Black, right);
    m_lblList[Player::Kestro] =
        addLabel("lblListKestro", {}, {6120, 840, 405, 5895}, 8.25, Bold, Black, right);
    for (QLabel *list : m_lblList)
        makePanel(list);

    auto *line = new QFrame(this);
    line->setObjectName("Line1");
    line->setGeometry(fromTwips(5895, 840, 30, 6720 - 840));
    line->setAutoFillBackground(true);
    ScreenWindow::setColour(line, QPalette::Window, Qt::black);

    // The Kestro Player's turn: darts 1 to 3, the total, the targets.
    for (int k = 1; k <= 7; ++k) {
        QRect place;
        if (k <= 3)
            place = {6840, 2400 + 360 * (k - 1), 1815, 495};
        else if (k == 4)
            place = {6840, 3720, 1215, 495};
        else
            place = {8760, 2400 + 360 * (k - 5), 1575, 495};
        m_lblDartScore[k - 1] =
            addLabel(QString("lblDartScore%1").arg(k), {}, place, 13.5, Bold, Black, left);
    }

    m_entry =
        new TypedEntry(this, "txtScore", {2400, 2400, 855, 495},
                       {.submit = [this] { submitTurn(); },
                        .quit = [this] { quitMatch(); },
                        .undo = [this] { undoTurn(); },
                        .playing = [this] { return m_match->phase() == Match::Phase::Playing; }});
    m_txtScore = m_entry->box();
    m_txtScore->setAccessibleName("Your score");
    m_txtScore->setAccessibleDescription("The total of your three darts; Enter submits it");

    m_ok = new ImageButtonPair(Artwork::ButtonKind::Ok, this, fromTwips(QPoint(3360, 2400)),
                               "imgOK", "imgOkAan");
    m_ok->setAccessibleDescription("Submits your score (Enter)");
    connect(m_ok, &ImageButtonPair::clicked, this, &frmGame::submitTurn);

    m_lblSuggestion =
        addLabel("lblSuggestion", {}, {2400, 3360, 2535, 495}, 13.5, Bold, Black, left);

    m_cancel = new ImageButtonPair(Artwork::ButtonKind::Cancel, this, fromTwips(QPoint(120, 6908)),
                                   "imgCancel", "imgCancelAan");
    m_cancel->setAccessibleDescription("Quits the match (Esc)");
    connect(m_cancel, &ImageButtonPair::clicked, this, &frmGame::quitMatch);

    m_lblComment =
        addLabel("lblComment", {}, {1800, 6825, 8535, 630}, 24, Bold, Red, Qt::AlignCenter);
    makePanel(m_lblComment);

    // Undo by mouse: the entry box is hidden while the Kestro Player throws,
    // the turn lists are always there. Ctrl+Z itself is a key of the window
    // (TypedEntry), so the action only names it.
    m_undo = new QAction(QString("Undo your last turn") + u'\t' +
                             QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText),
                         this);
    m_undo->setObjectName("actUndo");
    connect(m_undo, &QAction::triggered, this, &frmGame::undoTurn);
    for (QLabel *list : m_lblList) {
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addAction(m_undo);
    }
    m_txtScore->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_txtScore, &QWidget::customContextMenuRequested, this, &frmGame::showEntryMenu);

    // Only the entry box takes the focus; the window itself gets the keys
    // while the entry box is hidden.
    setFocusPolicy(Qt::NoFocus);
}

// --- Keys and mouse -------------------------------------------------------

void frmGame::showEntryMenu(const QPoint &pos)
{
    QMenu *menu = m_txtScore->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions())
        if (isTextUndoOrRedo(action))
            menu->removeAction(action);
    QAction *first = menu->actions().value(0);
    menu->insertAction(first, m_undo);
    menu->insertSeparator(first);
    menu->popup(m_txtScore->mapToGlobal(pos));
}

// --- Operations -------------------------------------------------------------

template <typename Operation> void frmGame::runOperation(Operation &&operation, bool entryFromMatch)
{
    if (m_entry->inOperation() || m_match->phase() != Match::Phase::Playing)
        return;
    // A failing step ends quietly; the match goes on from what it shows.
    m_entry->run(std::forward<Operation>(operation));
    render(entryFromMatch);
    syncDartTimer();
    reportEnd();
}

void frmGame::submitTurn()
{
    const std::string entry = m_txtScore->text().toStdString();
    runOperation([this, &entry] { m_match->SubmitTurn(entry); }, true);
}

void frmGame::quitMatch()
{
    // The entry box keeps what the person has typed so far.
    runOperation([this] { m_match->QuitMatch(); }, false);
}

void frmGame::tmrDarts_Timer()
{
    // A dart waits while a question of the screen is open; the operation
    // that asked it restarts the timer when it is done.
    if (m_entry->questionsOpen() > 0)
        return;
    runOperation([this] { m_match->DartTick(); }, true);
}

void frmGame::rescale(qreal scale)
{
    m_ok->setScale(scale);
    m_cancel->setScale(scale);
    m_imgThrow->setPixmap(Artwork::dartMarker(scale));
    ScreenWindow::fitLabels(this, scale);
}

void frmGame::undoTurn()
{
    // While a box or the which-dart dialog is open its own answer is the way
    // back ("Sorry, no check" withdraws a checkout).
    if (m_entry->busy())
        return;
    if (!m_match->UndoTurn())
        return;
    // A won match taken back is in play again; its end is reported anew.
    m_entry->endTakenBack();
    render(true);
    m_txtScore->selectAll();
    syncDartTimer();
}

void frmGame::keepIn(MatchRecorder *recorder)
{
    m_recorder->history = recorder;
}

void frmGame::callOn(Speaker *speaker)
{
    m_recorder->speaker = speaker;
    // A match the person begins from 170 opens with the call for it.
    if (speaker && m_match->turns().empty() && !m_match->dartTimerEnabled()) {
        if (const std::string call = requireCall(m_match->restScore(Player::You)); !call.empty())
            speaker->say(call);
    }
}

bool frmGame::resume(std::span<const PlayedTurn> turns)
{
    const bool complete = m_match->Resume(turns);
    render(true);
    syncDartTimer();
    return complete;
}

void frmGame::tell(const MessageBox &box)
{
    m_dialogs->show(box);
    syncDartTimer();
}

void frmGame::beforeQuestion()
{
    m_entry->questionOpened();
    m_tmrDarts->stop();
    render(false);
}

void frmGame::afterQuestion()
{
    m_entry->questionClosed();
}

void frmGame::syncDartTimer()
{
    const bool run = m_match->phase() == Match::Phase::Playing && m_match->dartTimerEnabled() &&
                     !m_entry->busy();
    if (!run)
        m_tmrDarts->stop();
    else if (!m_tmrDarts->isActive())
        m_tmrDarts->start();
}

void frmGame::reportEnd()
{
    const Match::Phase phase = m_match->phase();
    if (!m_entry->endToReport(phase != Match::Phase::Playing))
        return;
    if (phase == Match::Phase::Won)
        emit matchWon();
    else
        emit matchQuit();
}

// --- Display -----------------------------------------------------------------

void frmGame::render(bool withEntry)
{
    if (!m_match)
        return;
    const Match &m = *m_match;
    const QLocale locale;
    const qreal scale = m_layout->scale();

    setTextIfChanged(m_lblLegs, toQString(LegsOptions.caption(m.options().Legs)), scale);
    setTextIfChanged(m_lblSets, toQString(SetsOptions.caption(m.options().Sets)), scale);
    setTextIfChanged(m_lblLevel, toQString(LevelOptions.caption(m.options().Level)), scale);

    static constexpr std::array<Band, 4> bands{Band::B180, Band::B140, Band::B120, Band::B100};
    for (Player p : Players) {
        setTextIfChanged(m_lblSetsWon[p], QString::number(m.setsWon(p)), scale);
        setTextIfChanged(m_lblLegsWon[p], QString::number(m.legsWon(p)), scale);
        setTextIfChanged(m_lblRestscore[p], QString::number(m.restScore(p)), scale);
        // A label's accessible name hides its text from screen readers, so
        // the name carries the number as well as whose it is.
        const QString restName =
            QString("%1: %2").arg(RestScoreNames[p], m_lblRestscore[p]->text());
        if (m_lblRestscore[p]->accessibleName() != restName)
            m_lblRestscore[p]->setAccessibleName(restName);
        setTextIfChanged(m_lblCount[p], inBrackets(m.dartCount(p)), scale);
        for (std::size_t b = 0; b < bands.size(); ++b)
            setTextIfChanged(m_lblBandScore[p][b], QString::number(m.bandCount(p, bands[b])),
                             scale);
        setTextIfChanged(m_lblAVG[p], locale.toString(m.average(p), 'f', 2), scale);
        setTextIfChanged(m_lblList[p], QString::fromStdString(m.turnList(p).text()), scale);
    }
    for (int k = 1; k <= 7; ++k)
        setTextIfChanged(m_lblDartScore[k - 1], QString::fromStdString(m.dartScore(k).text()),
                         scale);
    setTextIfChanged(m_lblSuggestion, toQString(m.suggestion()), scale);
    setTextIfChanged(m_lblComment, statusText(m), scale);

    const Player onThrow = m.dartTimerEnabled() ? Player::Kestro : Player::You;
    m_layout->moveTo(m_imgThrow, QPoint(fromTwips(MarkerLeft[onThrow]), MarkerTop));
    m_undo->setEnabled(m.canUndo());

    const bool personOnThrow = !m.dartTimerEnabled() && m.phase() == Match::Phase::Playing;
    m_entry->show(personOnThrow,
                  withEntry ? std::optional(QString::fromStdString(m.entry())) : std::nullopt);
}

} // namespace tembrel
