#include "screens/frmKestroPlayer.h"

#include "artwork/Artwork.h"
#include "match/MatchHistory.h"
#include "match/OptionCaptions.h"
#include "screens/frmHelp.h"
#include "screens/frmHelpAbout.h"
#include "widgets/BackgroundPanel.h"
#include "widgets/ImageButtonPair.h"
#include "widgets/OptionGroupFrame.h"
#include "widgets/ScreenWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>

namespace tembrel {

namespace {

constexpr QSize ClientSize(605, 221);

QLabel *makeHeading(QWidget *client, int index, const OptionGroup &group, int left)
{
    auto *label = new QLabel(
        QString::fromUtf8(group.heading.data(), static_cast<qsizetype>(group.heading.size())),
        client);
    label->setObjectName(QStringLiteral("lblKop%1").arg(index));
    label->setGeometry(left, 8, 81, 17);
    label->setFont(ScreenWindow::boldFont(9.75));
    ScreenWindow::setColour(label, QPalette::WindowText, ScreenWindow::Red);
    return label;
}

OptionGroupFrame *makeGroup(QWidget *client, const OptionGroup &group, const QString &frameName,
                            const QString &optionName, QRect place,
                            const std::function<QRect(int)> &geometry)
{
    auto *frame = new OptionGroupFrame(group, frameName, optionName, geometry, client);
    frame->setGeometry(place);
    // The frames have no caption; a screen reader names them by their heading.
    frame->setAccessibleName(
        QString::fromUtf8(group.heading.data(), static_cast<qsizetype>(group.heading.size())));
    frame->setFont(ScreenWindow::boldFont(8.25));
    QList<QWidget *> options;
    for (int i = 1; i <= frame->count(); ++i)
        options.append(frame->option(i));
    ScreenWindow::narrowFontToFit(frame, options);
    return frame;
}

} // namespace

frmKestroPlayer::frmKestroPlayer(MatchOptions &options, MatchHistory &history, QWidget *parent)
    : QMainWindow(parent), m_options(options), m_history(history),
      m_client(new BackgroundPanel(Artwork::background(ClientSize), this))
{
    setObjectName(QStringLiteral("frmKestroPlayer"));
    ScreenWindow::setUp(this, QStringLiteral("Kestro Player"));

    // The client area has a fixed size and the window follows it, so a menu
    // bar (menuBar()) adds its own height above the client area.
    createMenu();
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(ClientSize);
    setCentralWidget(m_client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    makeHeading(m_client, 0, LegsOptions, 16);
    makeHeading(m_client, 1, SetsOptions, 128);
    makeHeading(m_client, 2, StartOptions, 240);
    makeHeading(m_client, 3, LevelOptions, 352);

    // Created in Tab order: Legs, Sets, Start at, Level.
    const auto oneColumn = [](int left, int width) {
        return [left, width](int i) { return QRect(left, 24 * i, width, 17); };
    };
    m_legs = makeGroup(m_client, LegsOptions, QStringLiteral("fraSets"), QStringLiteral("optLegs"),
                       QRect(8, 24, 97, 145), oneColumn(8, 81));
    m_sets = makeGroup(m_client, SetsOptions, QStringLiteral("fraSetsCount"),
                       QStringLiteral("optSets"), QRect(120, 24, 97, 145), oneColumn(8, 81));
    m_start = makeGroup(m_client, StartOptions, QStringLiteral("fraStart"),
                        QStringLiteral("optStart"), QRect(232, 24, 97, 145), oneColumn(16, 73));
    m_level =
        makeGroup(m_client, LevelOptions, QStringLiteral("fraLevel"), QStringLiteral("optLevel"),
                  QRect(344, 24, 249, 145), [](int i) {
                      return i <= 5 ? QRect(8, 24 * i, 113, 17) : QRect(128, 24 * (i - 5), 113, 17);
                  });

    m_cancel = new ImageButtonPair(Artwork::ButtonKind::Cancel, m_client, QPoint(376, 176),
                                   QStringLiteral("imgCancel"), QStringLiteral("imgCancelAan"));
    m_ok = new ImageButtonPair(Artwork::ButtonKind::Ok, m_client, QPoint(488, 176),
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
    for (QWidget *area : {m_client, static_cast<QWidget *>(m_level)}) {
        area->setMouseTracking(true);
        area->installEventFilter(this);
    }

    // Enter and Esc must reach the screen before the focused option button.
    qApp->installEventFilter(this);

    m_legs->option(m_legs->selectedIndex())->setFocus();
    layout()->activate();
    ScreenWindow::centre(this);
}

void frmKestroPlayer::createMenu()
{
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

// Both screens are made anew for every opening and gone once they close, so
// the help screen always starts on its first topic. Afterwards this screen
// takes the keyboard back, so F1, Enter and Esc work at once, also where no
// window manager hands the activation back.
void frmKestroPlayer::mnuHelpShow_Click()
{
    {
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

void frmKestroPlayer::ok()
{
    m_history.ResetLegRecords();
    m_options.Legs = static_cast<std::int16_t>(m_legs->selectedIndex());
    m_options.Sets = static_cast<std::int16_t>(m_sets->selectedIndex());
    m_options.Level = static_cast<std::int16_t>(m_level->selectedIndex());
    m_options.Start = static_cast<std::int16_t>(m_start->selectedCaption().toShort());
    hide();
    emit okClicked();
}

void frmKestroPlayer::cancel()
{
    emit cancelled();
}

bool frmKestroPlayer::eventFilter(QObject *watched, QEvent *event)
{
    if (isKeyForThisScreen(watched, event)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ok();
            return true;
        }
        if (key == Qt::Key_Escape) {
            cancel();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseMove && (watched == m_client || watched == m_level)) {
        // Only over the area itself: a move over one of its controls can
        // reach it too, when that control passes the event on.
        const auto *area = static_cast<QWidget *>(watched);
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (!area->childAt(at))
            resetButtons();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool frmKestroPlayer::isKeyForThisScreen(QObject *watched, QEvent *event) const
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(watched);
    return widget->window() == this && isVisible();
}

void frmKestroPlayer::closeEvent(QCloseEvent *event)
{
    event->accept();
    cancel();
}

void frmKestroPlayer::resetButtons()
{
    m_ok->reset();
    m_cancel->reset();
}

} // namespace tembrel
