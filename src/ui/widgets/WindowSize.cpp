#include "widgets/WindowSize.h"

#include "widgets/ScreenScale.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace tembrel::WindowSize {

namespace {

QString &settingsFile()
{
    static QString file;
    return file;
}

// Room for the window manager's frame and title bar around the window.
constexpr QSize FrameAllowance(8, 40);

// The smallest scale a kept size may have: below it the texts cannot be read.
constexpr qreal SmallestScale = 0.5;

// Whether a size from the settings file can be used: a real size, at least
// the smallest scale of the design, and within the room (when known).
bool usable(QSize size, QSize designSize, QSize room)
{
    const QSize smallest = (QSizeF(designSize) * SmallestScale).toSize();
    return size.isValid() && size.width() >= smallest.width() &&
           size.height() >= smallest.height() &&
           (room.isEmpty() || (size.width() <= room.width() && size.height() <= room.height()));
}

QScreen *screenOf(const QWidget *window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// How long the window manager has to answer a request for full screen or
// back. A manager answers in a few milliseconds; one that has not answered
// by then refused, or there is none.
constexpr int AnswerTime = 1000;

// A window manager belongs to the display, not to one window: what one
// window learnt of it, the next starts from.
FullScreenToggle::Manager &knownManager()
{
    static FullScreenToggle::Manager manager = FullScreenToggle::Manager::Unknown;
    return manager;
}

// Where the window manager's frame around the window is known.
bool framed(const QWidget *window)
{
    return window->isVisible() && window->frameGeometry() != window->geometry();
}

// Keeps the window's full screen as it is really shown (FullScreenToggle),
// and writes the window's size and full-screen state to the settings file
// each time the window is hidden (closed, or left for another screen);
// opens it full screen when it was left so.
class Keeper final : public QObject {
public:
    Keeper(QWidget *window, QSize designSize, bool fullScreen)
        : QObject(window), m_window(window), m_designSize(designSize), m_openFullScreen(fullScreen),
          m_state(knownManager())
    {
        window->installEventFilter(this);
        m_wait.setSingleShot(true);
        m_wait.setInterval(AnswerTime);
        connect(&m_wait, &QTimer::timeout, this, [this] {
            m_state.seen(framed(m_window));
            apply(m_state.waitedInVain());
        });
    }

    static Keeper *of(const QWidget *window)
    {
        for (QObject *child : window->children())
            if (auto *keeper = dynamic_cast<Keeper *>(child))
                return keeper;
        return nullptr;
    }

    void toggle()
    {
        if (m_window->isVisible())
            m_state.seen(framed(m_window));
        if (!m_state.full())
            m_normal = m_window->geometry();
        apply(m_state.toggle());
    }

    bool full() const { return m_state.full(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            watchPlatformWindow();
            // Asked before the window is mapped, so that a manager maps it
            // full screen at once.
            if (std::exchange(m_openFullScreen, false))
                toggle();
        } else if (watched == m_window && event->type() == QEvent::Hide) {
            keep();
        } else if (watched == m_platformWindow && event->type() == QEvent::WindowStateChange &&
                   event->spontaneous()) {
            // From the platform: the state the window is really in. The
            // widget hears of it only where it differs from what was asked.
            apply(m_state.reported(m_platformWindow->windowStates() & Qt::WindowFullScreen));
        }
        return false;
    }

private:
    void watchPlatformWindow()
    {
        QWindow *handle = m_window->windowHandle();
        if (!handle || handle == m_platformWindow)
            return;
        if (m_platformWindow)
            m_platformWindow->removeEventFilter(this);
        m_platformWindow = handle;
        handle->installEventFilter(this);
    }

    void apply(const FullScreenToggle::Step &step)
    {
        knownManager() = m_state.manager();
        if (step.ask) {
            const Qt::WindowStates state = m_window->windowState();
            m_window->setWindowState(*step.ask ? state | Qt::WindowFullScreen
                                               : state & ~Qt::WindowFullScreen);
        }
        if (step.geometry == FullScreenToggle::Geometry::Cover) {
            if (QScreen *screen = screenOf(m_window))
                m_window->setGeometry(screen->geometry());
        } else if (step.geometry == FullScreenToggle::Geometry::Restore && m_normal.isValid()) {
            m_window->setGeometry(m_normal);
        }
        if (step.wait == FullScreenToggle::Wait::Start)
            m_wait.start();
        else if (step.wait == FullScreenToggle::Wait::Stop)
            m_wait.stop();
    }

    void keep() const
    {
        if (settingsFile().isEmpty())
            return;
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.beginGroup(m_window->objectName());
        const bool full = m_state.full();
        const QSize size = full && m_normal.isValid() ? m_normal.size() : m_window->size();
        settings.setValue("fullScreen", full);
        // Only a size that can be used again is kept.
        if (usable(size, m_designSize, QSize()))
            settings.setValue("size", size);
    }

    QWidget *m_window;
    QPointer<QWindow> m_platformWindow;
    QSize m_designSize;
    bool m_openFullScreen;
    FullScreenToggle m_state;
    QTimer m_wait;
    // The window's own geometry before it went full screen.
    QRect m_normal;
};

// Where the window goes in available, its frame counted. Once the manager's
// frame is known, the frame is centred. Before, the window is centred as if
// it had none (as on a display without a manager), but never so that the
// allowance for a frame would reach past the area; a frame larger than the
// area keeps its title bar on the screen.
QPoint centredFrame(const QWidget *window, const QRect &available)
{
    const bool known = framed(window);
    const QSize frame = known ? window->frameGeometry().size() : window->size() + FrameAllowance;
    const QSize centred = known ? frame : window->size();
    const auto place = [](int start, int room, int centredLength, int frameLength) {
        const int centre = start + (room - centredLength) / 2;
        return qMax(start, qMin(centre, start + room - frameLength));
    };
    return {place(available.left(), available.width(), centred.width(), frame.width()),
            place(available.top(), available.height(), centred.height(), frame.height())};
}

} // namespace

void keepIn(const QString &file)
{
    settingsFile() = file;
}

QString keptIn()
{
    return settingsFile();
}

void open(QWidget *window, QSize designSize, FullScreen fullScreenKept)
{
    QScreen *screen = screenOf(window);
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QSize room = available.isValid() ? available.size() - FrameAllowance : QSize();

    QSize size = designSize * ScreenScale::fitting(designSize, room);
    bool fullScreen = false;
    if (!settingsFile().isEmpty()) {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.beginGroup(window->objectName());
        const QSize kept = settings.value("size").toSize();
        if (usable(kept, designSize, room))
            size = kept;
        // Only the word QSettings writes: a value Qt would read as true
        // ("maybe", "1") is no choice of the person's, like a size that
        // cannot be used.
        fullScreen = fullScreenKept == FullScreen::Kept &&
                     settings.value("fullScreen").toString() == QLatin1String("true");
    }
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    window->resize(size);
    if (available.isValid())
        window->move(centredFrame(window, available));
    new Keeper(window, designSize, fullScreen);
}

void centre(QWidget *window)
{
    if (const QScreen *screen = screenOf(window))
        window->move(centredFrame(window, screen->availableGeometry()));
}

void toggleFullScreen(QWidget *window)
{
    Keeper *keeper = Keeper::of(window);
    if (!keeper)
        keeper = new Keeper(window, window->size(), false);
    keeper->toggle();
}

bool isShownFullScreen(const QWidget *window)
{
    const Keeper *keeper = Keeper::of(window);
    return keeper && keeper->full();
}

FullScreenToggle::Step FullScreenToggle::toggle()
{
    const bool full = !m_asked.value_or(m_full);
    // Nobody would answer; and a full screen the program made itself is
    // undone by the program too.
    if (m_manager == Manager::Absent || (m_byGeometry && !full))
        return byGeometry(full);
    m_asked = full;
    return {full, Geometry::Keep, Wait::Start};
}

FullScreenToggle::Step FullScreenToggle::reported(bool full)
{
    m_manager = Manager::Present;
    m_full = full;
    m_byGeometry = false;
    if (m_asked != full)
        return {}; // not the answer (yet): the manager may still give it
    m_asked.reset();
    return {std::nullopt, Geometry::Keep, Wait::Stop};
}

FullScreenToggle::Step FullScreenToggle::waitedInVain()
{
    if (!m_asked)
        return {};
    if (m_manager != Manager::Present) {
        m_manager = Manager::Absent;
        return byGeometry(*m_asked);
    }
    // Refused. The request is taken back, so that what Qt takes the
    // window's state to be is what is shown again, and the next F11 asks
    // anew; an answer still to come is followed as any report.
    const bool asked = *std::exchange(m_asked, std::nullopt);
    Step step{std::nullopt, Geometry::Keep, Wait::Stop};
    if (asked != m_full)
        step.ask = m_full;
    return step;
}

void FullScreenToggle::seen(bool framed)
{
    if (framed)
        m_manager = Manager::Present;
    else if (m_manager == Manager::Unknown)
        m_manager = Manager::Absent;
}

FullScreenToggle::Step FullScreenToggle::byGeometry(bool full)
{
    m_asked.reset();
    m_full = full;
    m_byGeometry = full;
    return {std::nullopt, full ? Geometry::Cover : Geometry::Restore, Wait::Stop};
}

} // namespace tembrel::WindowSize
