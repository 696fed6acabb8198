#include "widgets/WindowSize.h"

#include "widgets/ScreenScale.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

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

// The window's own size before it went full screen, kept while it is.
const char *const NormalGeometry = "tembrelNormalGeometry";

// Full screen as asked by toggleFullScreen(). The window manager reports the
// state; without one, Qt reads it back as normal, and the window is full
// screen while it covers the screen it was made to cover.
bool isFull(const QWidget *window)
{
    if (window->isFullScreen())
        return true;
    const QScreen *screen = screenOf(window);
    return window->property(NormalGeometry).isValid() && screen &&
           window->geometry() == screen->geometry();
}

// The state is a request to the window manager; the geometry is set as
// well, for a display that has none (a box beside the board running Tembrel
// alone), and agrees with what a window manager does.
void enterFullScreen(QWidget *window)
{
    window->setProperty(NormalGeometry, window->geometry());
    window->setWindowState(window->windowState() | Qt::WindowFullScreen);
    if (QScreen *screen = screenOf(window))
        window->setGeometry(screen->geometry());
}

// Writes the window's size and full-screen state to the settings file each
// time the window is hidden (closed, or left for another screen); opens it
// full screen when it was left so.
class Keeper final : public QObject {
public:
    Keeper(QWidget *window, QSize designSize, bool fullScreen)
        : QObject(window), m_window(window), m_designSize(designSize), m_openFullScreen(fullScreen)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Show && m_openFullScreen) {
            // Once on screen: the screen it covers is then known.
            m_openFullScreen = false;
            enterFullScreen(m_window);
        } else if (event->type() == QEvent::Hide && !settingsFile().isEmpty()) {
            QSettings settings(settingsFile(), QSettings::IniFormat);
            settings.beginGroup(m_window->objectName());
            const bool full = isFull(m_window);
            const QRect normal = m_window->property(NormalGeometry).toRect();
            const QSize size = full && normal.isValid() ? normal.size() : m_window->size();
            settings.setValue("fullScreen", full);
            // Only a size that can be used again is kept.
            if (usable(size, m_designSize, QSize()))
                settings.setValue("size", size);
        }
        return false;
    }

private:
    QWidget *m_window;
    QSize m_designSize;
    bool m_openFullScreen;
};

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
        window->move(available.center() - window->rect().center());
    new Keeper(window, designSize, fullScreen);
}

void toggleFullScreen(QWidget *window)
{
    if (!isFull(window)) {
        enterFullScreen(window);
    } else {
        window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
        const QRect normal = window->property(NormalGeometry).toRect();
        window->setProperty(NormalGeometry, QVariant());
        if (normal.isValid())
            window->setGeometry(normal);
    }
}

} // namespace tembrel::WindowSize
