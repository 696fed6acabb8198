/*
 * Shows one practice drill and passes the person's entries to it. The constructor makes the Drill,
 * its question boxes and a CallingRecorder between the drill and the history and speaker, then
 * builds the labels, entry box and buttons on a scaled layout. Submit and quit both go through
 * runOperation, which does nothing while a box is open or once the drill has ended, then redraws
 * and reports the end. render() rebuilds every label from the drill's current state, so it can be
 * called after any change. keepIn() and callOn() only set the recorder's targets and can be called
 * at any time.
 */
#include "screens/frmPractice.h"

#include "Speaker.h"
#include "artwork/Artwork.h"
#include "practice/Drill.h"
#include "practice/DrillRecorder.h"
#include "screens/GameDialogs.h"
#include "widgets/ImageButtonPair.h"
#include "widgets/ScreenScale.h"
#include "widgets/ScreenSkeleton.h"
#include "widgets/ScreenWindow.h"
#include "widgets/TypedEntry.h"
#include "widgets/WindowSize.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStringList>

#include <string_view>

namespace tembrel {

namespace {

using ScreenWindow::fromTwips;
using ScreenWindow::makePanel;
using ScreenWindow::setTextIfChanged;
using ScreenWindow::toQString;

// The same size as the game screen, on the same texture.
const QSize DesignSize = fromTwips(QSize(10425, 7605));
// The newest turns the list has room for.
constexpr int ListedTurns = 24;

QString targetName(int target)
{
    // 25 shows as "Bull"; any other target shows as its number, e.g. 20 gives "20".
    return target == 25 ? QStringLiteral("Bull") : QString::number(target);
}

// One line of the session's list: the turn's number, what it was thrown at
// where the drill has a target, and what the person entered.
QString turnLine(const DrillTurn &turn, Drill::EntryKind kind)
{
    // Turn 7 at 20 with 2 entered in a Hits drill builds "7.  " + "20: " + "2" + " hits", giving
    // "7.  20: 2 hits"; with no target (0) the "20: " part is left out.
    QString line = QString("%1.  ").arg(turn.number);
    if (turn.target > 0)
        line += targetName(turn.target) + QStringLiteral(": ");
    line += QString::number(turn.entered);
    if (kind == Drill::EntryKind::Hits)
        line += turn.entered == 1 ? QStringLiteral(" hit") : QStringLiteral(" hits");
    if (turn.bust)
        line += QStringLiteral(" bust");
    return line;
}

QString turnList(const Drill &drill)
{
    QStringList lines;
    const auto &turns = drill.turns();
    // With 30 turns, first is 30 - 24 = 6, so turns 6 to 29 are listed; with 24 or fewer it starts
    // at 0, which also keeps the unsigned subtraction from wrapping.
    const std::size_t first = turns.size() > ListedTurns ? turns.size() - ListedTurns : 0;
    for (std::size_t i = first; i < turns.size(); ++i)
        lines << turnLine(turns[i], drill.entryKind());
    return lines.join(u'\n');
}

QString figureText(const Drill &drill, const QLocale &locale)
{
    const DrillSummary s = drill.summary();
    const FigureCaption caption = figureCaption(drill.options().kind);
    // The figure is formatted in the given locale with the caption's number of decimals, followed
    // by the turns and darts in brackets.
    return QString("%1: %2   (%3)")
        .arg(toQString(caption.name), locale.toString(s.figure, 'f', caption.decimals),
             QString::fromStdString(turnsAndDarts(s)));
}

QString statusText(const Drill &drill)
{
    switch (drill.phase()) {
    case Drill::Phase::Finished: return QStringLiteral("Drill over");
    case Drill::Phase::Quit: return QStringLiteral("Drill quit");
    case Drill::Phase::Playing: break;
    }
    // While the drill is still running, a session with no turns yet gets the greeting and every
    // later turn gets "Ready, your turn".
    return drill.turns().empty() ? QStringLiteral("Let's Practise !!!")
                                 : QStringLiteral("Ready, your turn");
}

QString entryHint(Drill::EntryKind kind)
{
    return kind == Drill::EntryKind::Hits ? QStringLiteral("Darts that hit (0 to 3), then Enter")
                                          : QStringLiteral("Your three-dart total, then Enter");
}

} // namespace

// Hears the drill's kept turns for the caller and hands them on to the
// history.
class frmPractice::CallingRecorder final : public DrillRecorder {
public:
    explicit CallingRecorder(const Drill &drill) : m_drill(drill) {}

    DrillRecorder *history = nullptr;
    Speaker *speaker = nullptr;

    void turnPlayed(const DrillTurn &turn, const DrillSummary &summary) override
    {
        // On disk first: the call is only words.
        if (history)
            history->turnPlayed(turn, summary);
        if (speaker)
            speaker->say(m_drill.call());
    }
    // The voice stops before the history is told, so a call about a turn that has just been taken
    // back is cut short.
    void turnsTakenBack(int turnsKept, const DrillSummary &summary) override
    {
        if (speaker)
            speaker->stop();
        if (history)
            history->turnsTakenBack(turnsKept, summary);
    }
    void drillQuit() override
    {
        if (speaker)
            speaker->stop();
        if (history)
            history->drillQuit();
    }

private:
    // Holds a reference, not a copy, so a call always reads the drill's current state; the
    // recorder must not outlive the drill.
    const Drill &m_drill;
};

frmPractice::frmPractice(const DrillOptions &options, Dialogs *dialogs, QWidget *parent)
    : QWidget(parent), m_skeleton(new ScreenSkeleton(this))
{
    setObjectName("frmPractice");
    ScreenWindow::setUp(this, "Practice");
    resize(DesignSize);
    m_skeleton->setBackground(Artwork::gameTexture);

    // When a question opens the entry box is told and the screen is redrawn without the entry, so
    // what was typed stays in the box under the question.
    m_dialogs = std::make_unique<GameDialogs>(
        this, dialogs,
        [this] {
            m_entry->questionOpened();
            render(false);
        },
        [this] { m_entry->questionClosed(); });
    m_drill = Drill::create(options, *m_dialogs);
    // If the drill cannot be made from these options, it is made again from DrillOptions::of with
    // the same kind, so m_drill is assumed non-null from here on.
    if (!m_drill)
        m_drill = Drill::create(DrillOptions::of(options.kind), *m_dialogs);
    // Both of the recorder's targets stay null, so nothing is saved or spoken, until keepIn() and
    // callOn() set them.
    m_recorder = std::make_unique<CallingRecorder>(*m_drill);
    m_drill->setRecorder(m_recorder.get());

    createControls();
    m_layout = m_skeleton->scaleLayout(DesignSize);
    // rescale() uses m_ok and m_cancel, so the scale handler is added only after createControls()
    // has made them.
    m_layout->onScaleChanged([this](qreal scale) { rescale(scale); });
    WindowSize::open(this, DesignSize, WindowSize::FullScreen::Kept);

    m_skeleton->resetOverBackground(m_ok);
    m_skeleton->resetOverBackground(m_cancel);
    m_entry->listen(*m_skeleton);

    // The first render also puts the drill's entry text into the box.
    render(true);
}

frmPractice::~frmPractice()
{
    // The drill tells the recorder nothing more once the screen goes.
    m_drill->setRecorder(nullptr);
}

const Drill &frmPractice::drill() const
{
    return *m_drill;
}

QLabel *frmPractice::addLabel(const QString &name, QRect twips, qreal pointSize, bool red,
                              Qt::Alignment alignment)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->setGeometry(fromTwips(twips));
    ScreenWindow::setFittedSize(label, pointSize, true);
    label->setAlignment(alignment);
    if (red)
        ScreenWindow::setColour(label, QPalette::WindowText, ScreenWindow::Red);
    return label;
}

void frmPractice::createControls()
{
    const auto left = Qt::AlignLeft | Qt::AlignTop;
    // Named so that each addLabel call reads as its colour, not as a bare bool.
    const bool Red = true;
    const bool Black = false;

    m_lblDrill = addLabel("lblDrill", {360, 240, 6480, 555}, 20, Red, left);
    m_lblSettings = addLabel("lblSettings", {360, 840, 6480, 375}, 13.5, Black, left);
    m_lblPrompt = addLabel("lblPrompt", {360, 1440, 6480, 1215}, 44, Red, left);
    m_lblPrompt->setAccessibleDescription("What to throw at now");

    // The entry box calls these for Enter, Esc and Ctrl+Z, and uses playing to ask whether the
    // drill is still going.
    m_entry =
        new TypedEntry(this, "txtEntry", {360, 2880, 855, 495},
                       {.submit = [this] { submitTurn(); },
                        .quit = [this] { quitDrill(); },
                        .undo = [this] { undoTurn(); },
                        .playing = [this] { return m_drill->phase() == Drill::Phase::Playing; }});
    m_txtEntry = m_entry->box();
    m_txtEntry->setAccessibleName("Your entry");

    m_ok = new ImageButtonPair(Artwork::ButtonKind::Ok, this, fromTwips(QPoint(1320, 2880)),
                               "imgOK", "imgOkAan");
    m_ok->setAccessibleDescription("Submits your entry (Enter)");
    connect(m_ok, &ImageButtonPair::clicked, this, &frmPractice::submitTurn);

    m_lblHint = addLabel("lblHint", {360, 3480, 6480, 375}, 11, Black, left);
    m_lblHint->setText(entryHint(m_drill->entryKind()));
    m_txtEntry->setAccessibleDescription(m_lblHint->text());

    m_lblSuggestion = addLabel("lblSuggestion", {360, 4080, 6480, 495}, 13.5, Black, left);
    m_lblFigure = addLabel("lblFigure", {360, 4920, 6480, 495}, 15.75, Red, left);

    m_lblTurns = addLabel("lblTurns", {7200, 240, 2880, 6360}, 9.75, Black, left);
    makePanel(m_lblTurns);
    m_lblTurns->setAccessibleName("The session's turns");

    m_cancel = new ImageButtonPair(Artwork::ButtonKind::Cancel, this, fromTwips(QPoint(120, 6908)),
                                   "imgCancel", "imgCancelAan");
    m_cancel->setAccessibleDescription("Quits the drill (Esc)");
    connect(m_cancel, &ImageButtonPair::clicked, this, &frmPractice::quitDrill);

    m_lblComment = addLabel("lblComment", {1800, 6825, 8535, 630}, 24, Red, Qt::AlignCenter);
    makePanel(m_lblComment);

    setFocusPolicy(Qt::NoFocus);
}

// --- Operations -----------------------------------------------------------------

template <typename Operation>
void frmPractice::runOperation(Operation &&operation, bool entryFromDrill)
{
    // Ignored while a question box is open or once the drill is no longer Playing, so a second
    // Enter or Esc after the end does nothing.
    if (m_entry->busy() || m_drill->phase() != Drill::Phase::Playing)
        return;
    m_entry->run(std::forward<Operation>(operation));
    render(entryFromDrill);
    // Runs after every operation; reportEnd() decides whether the end is reported now.
    reportEnd();
}

void frmPractice::submitTurn()
{
    const std::string entry = m_txtEntry->text().toStdString();
    runOperation([this, &entry] { m_drill->SubmitTurn(entry); }, true);
}

void frmPractice::quitDrill()
{
    // The entry box keeps what the person has typed so far.
    runOperation([this] { m_drill->QuitDrill(); }, false);
}

void frmPractice::undoTurn()
{
    // UndoTurn() returns false when there is no turn to take back, and then the screen is left as
    // it is.
    if (m_entry->busy() || !m_drill->UndoTurn())
        return;
    m_entry->endTakenBack();
    render(true);
    // Selecting the restored entry lets the person type over it straight away.
    m_txtEntry->selectAll();
}

void frmPractice::keepIn(DrillRecorder *recorder)
{
    m_recorder->history = recorder;
}

void frmPractice::callOn(Speaker *speaker)
{
    // Only a session with no turns yet says its first call here, and only if the call is not
    // empty; later calls come from the recorder after each kept turn.
    m_recorder->speaker = speaker;
    // A new session opens with its first target.
    if (speaker && m_drill->turns().empty())
        if (const std::string call = m_drill->call(); !call.empty())
            speaker->say(call);
}

bool frmPractice::resume(std::span<const DrillTurn> turns)
{
    const bool resumed = m_drill->Resume(turns);
    // The screen is redrawn whether or not the turns fit, because a refused resume leaves the
    // drill new.
    render(true);
    return resumed;
}

Answer frmPractice::tell(const MessageBox &box)
{
    return m_dialogs->show(box);
}

void frmPractice::reportEnd()
{
    const Drill::Phase phase = m_drill->phase();
    // endToReport() is told whether the drill has left Playing and returns whether to report the
    // end now; if it returns false, no signal is sent.
    if (!m_entry->endToReport(phase != Drill::Phase::Playing))
        return;
    // Finished emits drillEnded(); Quit emits drillQuit().
    if (phase == Drill::Phase::Finished)
        emit drillEnded();
    else
        emit drillQuit();
}

// --- Display ----------------------------------------------------------------------

void frmPractice::rescale(qreal scale)
{
    m_ok->setScale(scale);
    m_cancel->setScale(scale);
    ScreenWindow::fitLabels(this, scale);
}

void frmPractice::render(bool withEntry)
{
    const Drill &d = *m_drill;
    const QLocale locale;
    // m_layout is null until the constructor sets it, so a render before then, such as one from a
    // question box, fits texts at scale 1.
    const qreal scale = m_layout ? m_layout->scale() : 1.0;

    // Each label's text and fit change only when its text differs, so repeated renders cost
    // little.
    setTextIfChanged(m_lblDrill, toQString(caption(d.options().kind)), scale);
    setTextIfChanged(m_lblSettings, QString::fromStdString(settingsCaption(d.options())), scale);
    setTextIfChanged(m_lblPrompt, QString::fromStdString(d.prompt()), scale);
    setTextIfChanged(m_lblSuggestion, toQString(d.suggestion()), scale);
    setTextIfChanged(m_lblFigure, figureText(d, locale), scale);
    setTextIfChanged(m_lblTurns, turnList(d), scale);
    setTextIfChanged(m_lblComment, statusText(d), scale);

    // Once the drill is over nothing is entered: the box, its OK and the
    // hint go.
    const bool playing = d.phase() == Drill::Phase::Playing;
    // OK and the hint are shown only while the drill is Playing.
    m_ok->setVisible(playing);
    m_lblHint->setVisible(playing);
    // Under an open box the entry stays as typed; after a turn the drill
    // says what it holds: a refused entry kept, an undone one handed back.
    m_entry->show(playing,
                  withEntry ? std::optional(QString::fromStdString(d.entry())) : std::nullopt);
}

} // namespace tembrel
