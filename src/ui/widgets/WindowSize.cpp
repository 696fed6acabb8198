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

QScreen *screenOf(const QWidget *window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// Writes the window's size and full-screen state to the settings file each
// time the window is hidden (closed, or left for another screen).
class Keeper final : public QObject {
public:
    explicit Keeper(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Hide && !settingsFile().isEmpty()) {
            QSettings settings(settingsFile(), QSettings::IniFormat);
            settings.beginGroup(m_window->objectName());
            const bool full = m_window->isFullScreen();
            settings.setValue("fullScreen", full);
            settings.setValue("size", full ? m_window->normalGeometry().size() : m_window->size());
        }
        return false;
    }

private:
    QWidget *m_window;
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

void open(QWidget *window, QSize designSize)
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
        if (kept.isValid() &&
            (room.isEmpty() || (kept.width() <= room.width() && kept.height() <= room.height())))
            size = kept;
        fullScreen = settings.value("fullScreen", false).toBool();
    }
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    window->resize(size);
    if (available.isValid())
        window->move(available.center() - window->rect().center());
    if (fullScreen)
        window->setWindowState(window->windowState() | Qt::WindowFullScreen);
    new Keeper(window);
}

void toggleFullScreen(QWidget *window)
{
    // The state is a request to the window manager; the geometry is set as
    // well, for a display that has none (a box beside the board running
    // Tembrel alone), and agrees with what a window manager does. Without
    // one, Qt reads the state back as normal: the window is full screen
    // while it covers the screen it was made to cover.
    const char *const NormalGeometry = "tembrelNormalGeometry";
    QScreen *screen = screenOf(window);
    const QRect whole = screen ? screen->geometry() : QRect();
    const bool full = window->isFullScreen() ||
                      (window->property(NormalGeometry).isValid() && window->geometry() == whole);
    if (!full) {
        window->setProperty(NormalGeometry, window->geometry());
        window->setWindowState(window->windowState() | Qt::WindowFullScreen);
        if (whole.isValid())
            window->setGeometry(whole);
    } else {
        window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
        const QRect normal = window->property(NormalGeometry).toRect();
        window->setProperty(NormalGeometry, QVariant());
        if (normal.isValid())
            window->setGeometry(normal);
    }
}

} // namespace tembrel::WindowSize
