/*
 * Builds the match options window. It has four option groups (legs, sets, start score, level), OK
 * and Cancel image buttons, a line with the player's form and a button that picks the suggested
 * level, and a menu bar with practice drills, statistics, settings and help. OK writes the chosen
 * options into the shared MatchOptions, hides the window and emits okClicked; Cancel, Esc and the
 * close box only emit cancelled. The form comes from a FormReader handed in through readFormWith
 * and is worked out again when the start option changes and each time the window is shown. A scale
 * change resizes the buttons and refits every caption and the form line from their design fonts.
 */
#include "screens/frmKestroPlayer.h"

#include "HistoryFault.h"
#include "PlayerSettings.h"
#include "Speaker.h"
#include "artwork/Artwork.h"
#include "match/OptionCaptions.h"
#include "screens/frmHelp.h"
#include "screens/frmHelpAbout.h"
#include "widgets/ImageButtonPair.h"
#include "widgets/OptionGroupFrame.h"
#include "widgets/ScreenScale.h"
#include "widgets/ScreenSkeleton.h"
#include "widgets/ScreenWindow.h"
#include "widgets/WindowSize.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace tembrel {

namespace {

using ScreenWindow::fromTwips;

// The client area's design size, below the menu bar; every place on this screen is given in twips
// inside it and converted with fromTwips.
constexpr QSize ClientSize(9075, 3315); // twips

// left in twips.
QLabel *makeHeading(QWidget *client, int index, const OptionGroup &group, int left)
{
    // Built from the string_view's data and size, so the heading does not have to end in a null
    // character.
    auto *label = new QLabel(
        QString::fromUtf8(group.heading.data(), static_cast<qsizetype>(group.heading.size())),
        client);
    label->setObjectName(QStringLiteral("lblKop%1").arg(index));
    label->setGeometry(fromTwips(left, 120, 1215, 255));
    label->setFont(ScreenWindow::boldFont(9.75));
    ScreenWindow::setColour(label, QPalette::WindowText, ScreenWindow::Red);
    return label;
}

// The options' captions at the frame's font or, where they do not fit, a
// narrower or smaller one, down to smallest points.
void fitCaptions(OptionGroupFrame *frame, qreal smallest)
{
    QList<QWidget *> options;
    // The options are numbered from 1 to count(), so the loop runs up to and including count().
    for (int i = 1; i <= frame->count(); ++i)
        options.append(frame->option(i));
    ScreenWindow::setFontIfChanged(
        frame,
        ScreenWindow::fitText(frame->font(), {{QFont::SemiCondensed, QFont::Condensed}, smallest},
                              ScreenWindow::captionsOf(frame, options)));
}

// place and the options' places in twips.
OptionGroupFrame *makeGroup(QWidget *client, const OptionGroup &group, const QString &frameName,
                            const QString &optionName, QRect place,
                            const std::function<QRect(int)> &optionPlace)
{
    auto *frame = new OptionGroupFrame(
        group, frameName, optionName, [&](int i) { return fromTwips(optionPlace(i)); }, client);
    frame->setGeometry(fromTwips(place));
    // The frames have no caption; a screen reader names them by their heading.
    frame->setAccessibleName(
        QString::fromUtf8(group.heading.data(), static_cast<qsizetype>(group.heading.size())));
    frame->setFont(ScreenWindow::boldFont(8.25));
    // At scale 1 the captions may shrink down to 6 points; the scale handler below passes 6 times
    // the scale.
    fitCaptions(frame, 6);
    return frame;
}

} // namespace

frmKestroPlayer::frmKestroPlayer(MatchOptions &options, QWidget *parent)
    : QMainWindow(parent), m_options(options), m_skeleton(new ScreenSkeleton(this)),
      m_client(new QWidget(this))
{
    setObjectName(QStringLiteral("frmKestroPlayer"));
    ScreenWindow::setUp(this, QStringLiteral("Kestro Player"));
    // At scale 1 only the part the client area shows is drawn, at start-up.
    m_skeleton->setBackground(
        [](qreal scale) {
            return scale == 1.0 ? Artwork::background(fromTwips(ClientSize))
                                : Artwork::background(scale);
        },
        m_client);

    // The menu bar (menuBar()) adds its own height above the client area,
    // which holds the design's layout at any size.
    createMenu();
    m_client->setObjectName(QStringLiteral("client"));
    // Sized to the design before the layout is scaled, so the ScreenScale below measures against
    // ClientSize.
    m_client->resize(fromTwips(ClientSize));
    setCentralWidget(m_client);

    // Each heading sits 120 twips right of its frame's left edge (frames at 120, 1800, 3480 and
    // 5160), on the row above the frames' top of 360.
    makeHeading(m_client, 0, LegsOptions, 240);
    makeHeading(m_client, 1, SetsOptions, 1920);
    makeHeading(m_client, 2, StartOptions, 3600);
    makeHeading(m_client, 3, LevelOptions, 5280);

    // Created in Tab order: Legs, Sets, Start at, Level.
    const auto oneColumn = [](int left, int width) {
        // Option i gets its top at 360 times i twips: option 1 at 360, option 5 at 1800, each 255
        // high.
        return [left, width](int i) { return QRect(left, 360 * i, width, 255); };
    };
    m_legs = makeGroup(m_client, LegsOptions, QStringLiteral("fraSets"), QStringLiteral("optLegs"),
                       QRect(120, 360, 1455, 2175), oneColumn(120, 1215));
    m_sets =
        makeGroup(m_client, SetsOptions, QStringLiteral("fraSetsCount"), QStringLiteral("optSets"),
                  QRect(1800, 360, 1455, 2175), oneColumn(120, 1215));
    m_start =
        makeGroup(m_client, StartOptions, QStringLiteral("fraStart"), QStringLiteral("optStart"),
                  QRect(3480, 360, 1455, 2175), oneColumn(240, 1095));
    // Two columns: options 1 to 5 on the left at 120, options 6 and up at 1920 with their rows
    // starting again, so option 6 is at 360 and option 7 at 720.
    m_level = makeGroup(m_client, LevelOptions, QStringLiteral("fraLevel"),
                        QStringLiteral("optLevel"), QRect(5160, 360, 3735, 2175), [](int i) {
                            return i <= 5 ? QRect(120, 360 * i, 1695, 255)
                                          : QRect(1920, 360 * (i - 5), 1695, 255);
                        });

    // Both pairs share the row at 2640 twips, right of the form line and its button.
    m_cancel =
        new ImageButtonPair(Artwork::ButtonKind::Cancel, m_client, fromTwips(QPoint(5640, 2640)),
                            QStringLiteral("imgCancel"), QStringLiteral("imgCancelAan"));
    m_ok = new ImageButtonPair(Artwork::ButtonKind::Ok, m_client, fromTwips(QPoint(7320, 2640)),
                               QStringLiteral("imgOK"), QStringLiteral("imgOkAan"));
    m_cancel->setAccessibleDescription(QStringLiteral("Ends the program (Esc)"));
    m_ok->setAccessibleDescription(QStringLiteral("Starts the match with these options (Enter)"));
    // OK and Cancel lie side by side: lighting one sets the other back.
    connect(m_ok, &ImageButtonPair::hovered, m_cancel, &ImageButtonPair::reset);
    connect(m_cancel, &ImageButtonPair::hovered, m_ok, &ImageButtonPair::reset);
    connect(m_ok, &ImageButtonPair::clicked, this, &frmKestroPlayer::ok);
    connect(m_cancel, &ImageButtonPair::clicked, this, &frmKestroPlayer::cancel);

    // The background and the Level frame, right above the buttons, set both
    // pairs back to plain when the mouse passes over them.
    m_skeleton->watchBackground(m_level);
    m_skeleton->resetOverBackground(m_ok);
    m_skeleton->resetOverBackground(m_cancel);

    // The person's form, left of the buttons, once there is one to show.
    m_formLine = new QLabel(m_client);
    m_formLine->setObjectName(QStringLiteral("lblForm"));
    m_formLine->setGeometry(fromTwips(120, 2775, 4260, 255));
    m_formLine->setFont(ScreenWindow::boldFont(8.25));
    m_formLine->setToolTip(
        QStringLiteral("Your three-dart average over your last %1 matches from this start score "
                       "that were played to the end, and the level whose average is nearest")
            .arg(FormMatches));
    m_formButton = new QPushButton(QStringLiteral("Choose (F2)"), m_client);
    m_formButton->setObjectName(QStringLiteral("cmdForm"));
    m_formButton->setGeometry(fromTwips(4500, 2730, 1020, 345));
    m_formButton->setFont(ScreenWindow::boldFont(8.25));
    // Out of the Tab order: Tab keeps going from group to group.
    m_formButton->setFocusPolicy(Qt::NoFocus);
    m_formButton->setAccessibleDescription(QStringLiteral("Selects the level that fits your form"));
    connect(m_formButton, &QPushButton::clicked, this, &frmKestroPlayer::chooseSuggestedLevel);
    // F2 chooses at once, wherever the focus is; the button's own shortcut
    // would click it a tenth of a second later.
    auto *choose = new QAction(this);
    choose->setObjectName(QStringLiteral("actForm"));
    choose->setShortcut(Qt::Key_F2);
    addAction(choose);
    connect(choose, &QAction::triggered, this, &frmKestroPlayer::chooseSuggestedLevel);
    // Hidden until showForm finds a suggestion to show.
    m_formLine->hide();
    m_formButton->hide();
    // The suggestion depends on the start score, so choosing another start option works it out
    // again.
    connect(m_start, &OptionGroupFrame::selected, this, &frmKestroPlayer::showForm);

    // Enter and Esc must reach the screen before the focused option button.
    m_skeleton->onKey([this](QKeyEvent *key, QObject *) { return handleKey(key); });
    m_skeleton->seeEveryKey();
    // The close box goes the same way as Esc and Cancel.
    m_skeleton->onCloseBox([this] {
        cancel();
        return true;
    });

    // The focus starts on the selected Legs option, the first group in the Tab order.
    m_legs->option(m_legs->selectedIndex())->setFocus();

    // Only the client area is scaled; the menu bar keeps its own height above it.
    ScreenScale *layout = m_skeleton->scaleLayout(fromTwips(ClientSize));
    layout->onScaleChanged([this](qreal scale) {
        m_ok->setScale(scale);
        m_cancel->setScale(scale);
        for (OptionGroupFrame *frame : {m_legs, m_sets, m_start, m_level})
            fitCaptions(frame, 6 * scale);
        // Stored before fitForm, which reads m_scale for its fonts.
        m_scale = scale;
        fitForm();
    });
    // The window opens at the client's design size plus the menu bar's height, so the client gets
    // exactly its design size.
    WindowSize::open(this, fromTwips(ClientSize) + QSize(0, menuBar()->sizeHint().height()),
                     WindowSize::FullScreen::Never);
}

void frmKestroPlayer::createMenu()
{
    createPracticeMenu();

    // Menus appear in the order they are added: Practice, History, Settings, Help.
    QMenu *mnuHistory = menuBar()->addMenu(QStringLiteral("History"));
    mnuHistory->setObjectName(QStringLiteral("mnuHistory"));
    QAction *mnuStatistics = mnuHistory->addAction(QStringLiteral("Statistics"));
    mnuStatistics->setObjectName(QStringLiteral("mnuStatistics"));
    mnuStatistics->setShortcut(Qt::Key_F3);
    connect(mnuStatistics, &QAction::triggered, this, &frmKestroPlayer::statisticsRequested);

    QMenu *mnuSettings = menuBar()->addMenu(QStringLiteral("Settings"));
    mnuSettings->setObjectName(QStringLiteral("mnuSettings"));
    QAction *mnuCaller = mnuSettings->addAction(QStringLiteral("Caller"));
    mnuCaller->setObjectName(QStringLiteral("mnuCaller"));
    mnuCaller->setCheckable(true);
    connect(mnuCaller, &QAction::toggled, this, [](bool on) { PlayerSettings::setCaller(on); });
    QAction *mnuCountDoubles = mnuSettings->addAction(QStringLiteral("Count darts at a double"));
    mnuCountDoubles->setObjectName(QStringLiteral("mnuCountDoubles"));
    mnuCountDoubles->setCheckable(true);
    mnuCountDoubles->setToolTip(QStringLiteral("After a turn that may have had darts at a double, "
                                               "ask how many: for the checkout percentage"));
    connect(mnuCountDoubles, &QAction::toggled, this,
            [](bool on) { PlayerSettings::setCountDartsAtDouble(on); });
    QMenu *mnuPace = mnuSettings->addMenu(QStringLiteral("Kestro Player's pace"));
    mnuPace->setObjectName(QStringLiteral("mnuPace"));
    // A QActionGroup is exclusive by default, so only one pace can be checked at a time.
    auto *paces = new QActionGroup(mnuPace);
    for (const PlayerSettings::Pace &pace : PlayerSettings::Paces) {
        QAction *item = mnuPace->addAction(QString::fromUtf8(pace.caption));
        // mnuSettings_Show finds each pace item by this name, so no two paces may share an
        // interval.
        item->setObjectName(QStringLiteral("mnuPace%1").arg(pace.interval));
        item->setCheckable(true);
        item->setData(pace.interval);
        paces->addAction(item);
        connect(item, &QAction::triggered, this,
                [interval = pace.interval] { PlayerSettings::setPace(interval); });
    }
    // The check marks are set afresh from PlayerSettings every time the menu opens, not kept in
    // step as settings change.
    connect(mnuSettings, &QMenu::aboutToShow, this, &frmKestroPlayer::mnuSettings_Show);

    QMenu *mnuHelp = menuBar()->addMenu(QStringLiteral("Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    QAction *mnuHelpShow = mnuHelp->addAction(QStringLiteral("Tembrel"));
    mnuHelpShow->setObjectName(QStringLiteral("mnuHelpShow"));
    mnuHelpShow->setShortcut(Qt::Key_F1);
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    QAction *mnuHelpInfo = mnuHelp->addAction(QStringLiteral("About"));
    mnuHelpInfo->setObjectName(QStringLiteral("mnuHelpInfo"));
    connect(mnuHelpShow, &QAction::triggered, this, &frmKestroPlayer::mnuHelpShow_Click);
    connect(mnuHelpInfo, &QAction::triggered, this, &frmKestroPlayer::mnuHelpInfo_Click);
}

void frmKestroPlayer::createPracticeMenu()
{
    QMenu *mnuPractice = menuBar()->addMenu(QStringLiteral("&Practice"));
    mnuPractice->setObjectName(QStringLiteral("mnuPractice"));
    auto add = [this](QMenu *menu, const QString &name, std::string_view text,
                      const DrillOptions &options) {
        QAction *item =
            menu->addAction(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        item->setObjectName(name);
        // options is captured by value, so each item keeps its own drill settings after the loop
        // variable changes.
        connect(item, &QAction::triggered, this, [this, options] { choosePractice(options); });
    };
    auto submenu = [mnuPractice](const QString &name, DrillKind kind) {
        const std::string_view text = caption(kind);
        QMenu *menu = mnuPractice->addMenu(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        menu->setObjectName(name);
        return menu;
    };

    QMenu *clock = submenu(QStringLiteral("mnuPracticeClock"), DrillKind::AroundTheClock);
    for (const ClockVariant variant :
         {ClockVariant::Singles, ClockVariant::Doubles, ClockVariant::Trebles}) {
        DrillOptions options = DrillOptions::of(DrillKind::AroundTheClock);
        options.variant = variant;
        // The enum's number makes each item's object name unique within the submenu.
        add(clock, QStringLiteral("mnuPracticeClock%1").arg(static_cast<int>(variant)),
            caption(variant), options);
    }
    add(mnuPractice, QStringLiteral("mnuPracticeDoubles"), caption(DrillKind::DoublesGame),
        DrillOptions::of(DrillKind::DoublesGame));
    QMenu *checkout = submenu(QStringLiteral("mnuPracticeCheckout"), DrillKind::CheckoutPractice);
    for (const CheckoutRange range : CheckoutRanges) {
        DrillOptions options = DrillOptions::of(DrillKind::CheckoutPractice);
        options.range = range;
        add(checkout, QStringLiteral("mnuPracticeCheckout%1").arg(static_cast<int>(range)),
            caption(range), options);
    }
    QMenu *scoring = submenu(QStringLiteral("mnuPracticeScoring"), DrillKind::ScoringRound);
    for (const int turns : ScoringRoundTurns) {
        DrillOptions options = DrillOptions::of(DrillKind::ScoringRound);
        options.count = turns;
        add(scoring, QStringLiteral("mnuPracticeScoring%1").arg(turns), settingsCaption(options),
            options);
    }

    mnuPractice->addSeparator();
    QAction *again = mnuPractice->addAction(QStringLiteral("Last drill again"));
    again->setObjectName(QStringLiteral("mnuPracticeAgain"));
    again->setShortcut(Qt::Key_F4);
    // Disabled until a drill has been chosen; choosePractice enables it.
    again->setEnabled(false);
    connect(again, &QAction::triggered, this, [this] {
        if (m_lastDrill)
            choosePractice(*m_lastDrill);
    });
}

void frmKestroPlayer::choosePractice(const DrillOptions &options)
{
    m_lastDrill = options;
    // Found by its object name, which has to match the one set in createPracticeMenu.
    if (auto *again = findChild<QAction *>(QStringLiteral("mnuPracticeAgain")))
        again->setEnabled(true);
    emit practiceRequested(options);
}

void frmKestroPlayer::mnuSettings_Show()
{
    auto *caller = findChild<QAction *>(QStringLiteral("mnuCaller"));
    // Without a speaker the caller counts as having no voice.
    const SpeechSupport support = m_speaker ? m_speaker->support() : SpeechSupport::NoVoice;
    const bool heard = support == SpeechSupport::Ready;
    // The item can be changed only when the calls can be heard.
    caller->setEnabled(heard);
    switch (support) {
    case SpeechSupport::Ready:
        caller->setText(QStringLiteral("Caller"));
        caller->setToolTip(QString());
        break;
    case SpeechSupport::NoVoice:
        caller->setText(QStringLiteral("Caller (no voice found)"));
        caller->setToolTip(QStringLiteral("No text-to-speech voice is installed on this "
                                          "computer (Debian: qt6-speech-flite-plugin)"));
        break;
    case SpeechSupport::NoSoundOutput:
        caller->setText(QStringLiteral("Caller (no sound output found)"));
        caller->setToolTip(QStringLiteral("Tembrel found no speakers, headphones or sound "
                                          "server to play the calls on; connect one and "
                                          "start Tembrel again"));
        break;
    }
    // Where the caller cannot be heard the item shows off; the kept choice
    // stays as it is.
    {
        // Blocking signals keeps setChecked from firing toggled. Otherwise showing the item as off
        // while unheard would call setCaller(false) and overwrite the stored choice.
        const QSignalBlocker quiet(caller);
        caller->setChecked(heard && PlayerSettings::caller());
    }
    {
        auto *countDoubles = findChild<QAction *>(QStringLiteral("mnuCountDoubles"));
        const QSignalBlocker quiet(countDoubles);
        // Blocked for the same reason, so only the person's own toggling writes the setting.
        countDoubles->setChecked(PlayerSettings::countDartsAtDouble());
    }
    const int pace = PlayerSettings::pace();
    // Checks the item whose interval equals the stored pace and unchecks the rest; if no interval
    // matches, none is checked.
    for (const PlayerSettings::Pace &p : PlayerSettings::Paces)
        findChild<QAction *>(QStringLiteral("mnuPace%1").arg(p.interval))
            ->setChecked(p.interval == pace);
}

// Both screens are made anew for every opening and gone once they close, so
// the help screen always starts on its first topic. Afterwards this screen
// takes the keyboard back, so F1, Enter and Esc work at once, also where no
// window manager hands the activation back.
void frmKestroPlayer::mnuHelpShow_Click()
{
    {
        // The inner block ends the dialog's life before activateWindow runs.
        frmHelp help(this);
        help.exec();
    }
    activateWindow();
}

void frmKestroPlayer::mnuHelpInfo_Click()
{
    {
        frmHelpAbout about(this);
        about.exec();
    }
    activateWindow();
}

void frmKestroPlayer::setStatisticsAvailable(bool available)
{
    auto *item = findChild<QAction *>(QStringLiteral("mnuStatistics"));
    item->setEnabled(available);
    // The tooltip explains the disabled item; it is cleared when statistics are available.
    item->setToolTip(available ? QString()
                               : QStringLiteral("Your history is not available in this run"));
}

void frmKestroPlayer::readFormWith(FormReader reader)
{
    m_readForm = std::move(reader);
    // Shows the form at once for the start option that is already selected.
    showForm();
}

void frmKestroPlayer::showForm()
{
    std::optional<LevelSuggestion> suggestion;
    // The start score, not the option's index, is what the reader and suggestLevel take.
    const int start = startScoreOf(m_start->selectedIndex());
    if (m_readForm) {
        try {
            // A HistoryError leaves suggestion empty, so the line and the button stay hidden.
            // Other exceptions are not caught here.
            suggestion = suggestLevel(m_readForm(start), start);
        } catch (const HistoryError &) {
            // No line: the history's trouble is told where it is used.
        }
    }
    // 0 stands for no suggestion; chooseSuggestedLevel then does nothing, so F2 has no effect.
    m_suggestedLevel = suggestion ? suggestion->level : 0;
    if (suggestion) {
        const std::string_view caption = LevelOptions.caption(suggestion->level);
        // The form is shown with one decimal in the user's locale, for example 45.27 as 45.3.
        m_formLine->setText(
            QStringLiteral("Your form: %1, level %2 is your match")
                .arg(QLocale().toString(suggestion->form, 'f', 1),
                     QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()))));
        fitForm();
    }
    m_formLine->setVisible(suggestion.has_value());
    m_formButton->setVisible(suggestion.has_value());
}

void frmKestroPlayer::fitForm()
{
    // From the design's size at this scale each time, so that a shorter
    // line grows back.
    const ScreenWindow::GiveWay giveWay{{QFont::SemiCondensed, QFont::Condensed}, 6 * m_scale};
    // The text's current width decides whether it fits, measured against the label's contents
    // rectangle.
    ScreenWindow::setFontIfChanged(
        m_formLine,
        ScreenWindow::fitText(
            ScreenWindow::boldFont(8.25 * m_scale), giveWay,
            ScreenWindow::lineIn(m_formLine->text(), m_formLine->contentsRect().width())));
    // The button's caption within its frame's few pixels.
    ScreenWindow::setFontIfChanged(
        m_formButton,
        ScreenWindow::fitText(ScreenWindow::boldFont(8.25 * m_scale), giveWay,
                              ScreenWindow::lineIn(m_formButton->text(),
                                                   m_formButton->width() - qRound(8 * m_scale))));
}

void frmKestroPlayer::chooseSuggestedLevel()
{
    // Levels start at 1; 0 means no suggestion, so nothing is selected.
    if (m_suggestedLevel > 0)
        m_level->select(m_suggestedLevel);
}

void frmKestroPlayer::showEvent(QShowEvent *event)
{
    // Back from a match, which may have changed the form.
    QMainWindow::showEvent(event);
    // Without a reader there is no form to show, and the line stays hidden.
    if (m_readForm)
        showForm();
}

void frmKestroPlayer::ok()
{
    // The selected indices are stored as they are for legs, sets and level.
    m_options.Legs = static_cast<std::int16_t>(m_legs->selectedIndex());
    m_options.Sets = static_cast<std::int16_t>(m_sets->selectedIndex());
    m_options.Level = static_cast<std::int16_t>(m_level->selectedIndex());
    // Start is stored as the start score itself, converted from the option's index.
    m_options.Start = static_cast<std::int16_t>(startScoreOf(m_start->selectedIndex()));
    // Hidden before the signal, so whatever receives okClicked starts with this window already
    // gone.
    hide();
    emit okClicked();
}

void frmKestroPlayer::cancel()
{
    // Only emits; it leaves this window as it is, and the receiver decides what follows.
    emit cancelled();
}

bool frmKestroPlayer::handleKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    // Both the main Return key and the keypad's Enter start the match.
    case Qt::Key_Enter: ok(); return true;
    case Qt::Key_Escape: cancel(); return true;
    // Every other key gets false, unlike Enter and Esc, which are reported as handled.
    default: return false;
    }
}

} // namespace tembrel
