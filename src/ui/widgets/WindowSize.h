#pragma once

#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace tembrel {

// The size a screen's window opens at, its full screen, and both kept
// between runs.
namespace WindowSize {

// The settings file where each window's size and full-screen state are kept
// between runs, by the window's object name. Empty (the default, and what
// tests leave it at) keeps nothing.
void keepIn(const QString &settingsFile);
QString keptIn();

// Whether a window opens full screen again when it was left so: only a
// window whose F11 takes it back out.
enum class FullScreen { Never, Kept };

// Gives the window its size before it is first shown: the size it had when
// it last closed if that is a real size of at least half the design's and
// still fits the display's available area, else the design's size, scaled
// down (keeping its shape) when that does not fit;
// centred on the display, and, with FullScreen::Kept, full screen again if
// it was ("true" in the file; any other value is not). From then on the
// window's size and full-screen state are kept when it is hidden.
void open(QWidget *window, QSize designSize, FullScreen fullScreen);

// Moves the window, with the frame the window manager puts around it, to the
// middle of its screen's available area; call it once its size is final.
// Before the window is on screen its frame is not known yet and a generous
// one is allowed for.
void centre(QWidget *window);

// F11: the window to full screen, or back to the size it had. Also on a
// display without a window manager, where asking for full screen alone
// changes nothing.
void toggleFullScreen(QWidget *window);

// Whether the window is really shown full screen: what the window manager
// reported, or what F11 did itself without one. This is what is kept.
bool isShownFullScreen(const QWidget *window);

// The full-screen state of one window, apart from the window. Full screen
// is a request to the window manager: it answers by changing the window's
// state, which Qt reports (a spontaneous WindowStateChange of the QWindow),
// or answers late, or never, because it refuses or because there is none.
// A window is full screen only once that is seen: reported, or done by the
// program itself (the geometry made to cover the screen) where no manager
// is there. Without a manager nothing reports a state, and with one a
// geometry set beside the request undoes it, so the two ways never mix.
class FullScreenToggle {
public:
    // What is known of the display's window manager.
    enum class Manager { Unknown, Present, Absent };
    enum class Geometry { Keep, Cover, Restore };
    enum class Wait { Keep, Start, Stop };

    // What the window is to do after an event.
    struct Step {
        std::optional<bool> ask; // ask the manager for full screen, or back
        Geometry geometry = Geometry::Keep;
        Wait wait = Wait::Keep; // for the manager's answer
        bool operator==(const Step &) const = default;
    };

    explicit FullScreenToggle(Manager manager = Manager::Unknown) : m_manager(manager) {}

    // F11.
    Step toggle();
    // The window's state as the platform reports it.
    Step reported(bool full);
    // No answer came while waiting: a manager refused, or there is none.
    Step waitedInVain();
    // What the window on screen shows of a manager: a frame, or none while
    // no state was ever reported.
    void seen(bool framed);

    bool full() const { return m_full; }
    Manager manager() const { return m_manager; }

private:
    Step byGeometry(bool full);

    Manager m_manager;
    bool m_full = false;         // as really shown
    bool m_byGeometry = false;   // full by the program's own geometry
    std::optional<bool> m_asked; // a request not answered yet
};

} // namespace WindowSize

} // namespace tembrel
