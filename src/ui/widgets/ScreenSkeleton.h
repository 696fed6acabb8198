#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>

#include <functional>

class QKeyEvent;
class QWidget;

namespace tembrel {

class ImageButtonPair;
class ScreenScale;

// What every screen does alike with its events, so that no screen overrides
// them itself. Each screen makes one skeleton for its window in its
// constructor; the window owns it, and the skeleton watches the window's
// events (and those of the controls and areas named to it):
//
// - the background: a picture drawn from the top-left corner of the window,
//   or of the client area that shows it, cut off at its edges;
// - the keys: those sent to the window, and those of the controls the screen
//   sees first, go to one handler, which says whether it took them;
// - the mouse over bare background (no control under it) sets the screen's
//   button pairs back to plain, and tells the screen;
// - the close box asks the screen whether the window may close.
//
// The window's places and sizes come from ScreenWindow::fromTwips() and its
// texts are fitted with ScreenWindow::fitText().
class ScreenSkeleton final : public QObject {
    Q_OBJECT

public:
    // A picture drawn for a scale of the screen (1 at its design size).
    using Picture = std::function<QPixmap(qreal scale)>;

    // The key, and the object it was sent to: the window or a control.
    // Returns true when the screen took the key.
    using KeyHandler = std::function<bool(QKeyEvent *key, QObject *receiver)>;

    explicit ScreenSkeleton(QWidget *window);

    // The picture behind the screen's controls, shown on area (the window
    // when null). The area also counts as background for the mouse. The
    // picture is taken when the area is first painted, so one still being
    // drawn on another thread can finish while the screen makes its
    // controls.
    void setBackground(Picture picture, QWidget *area = nullptr);
    // What fills the margins beside the design, repeated, when the area's
    // shape is not the design's: the background itself unless given.
    void setMargin(Picture margin);
    // Lays the area's controls out at any size of it (ScreenScale) from the
    // design they have now, of designSize; the background follows the
    // scale. Call once the controls are made.
    ScreenScale *scaleLayout(QSize designSize);
    // The scaled layout, or null.
    ScreenScale *layout() const { return m_scale; }
    // One more area whose bare parts count as background for the mouse.
    void watchBackground(QWidget *area);
    // A pair set back to plain when the mouse is over bare background.
    void resetOverBackground(ImageButtonPair *pair);
    // Called after the pairs are set back.
    void onBackgroundHovered(std::function<void()> hovered);

    void onKey(KeyHandler handler);
    // The handler sees the keys of control before the control does.
    void seeKeysBefore(QWidget *control);
    // The handler sees every key of every widget of the window, its menus
    // included, before that widget does, while the window is visible.
    void seeEveryKey();

    // Called for the close box; returns whether the window may close. Without
    // one the window closes as its kind of window does.
    void onCloseBox(std::function<bool()> mayClose);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class EveryKey;

    bool screenKey(QObject *receiver, QKeyEvent *key);
    void mouseMoved(QWidget *area, QEvent *event);

    QWidget *m_window;
    void paintBackground();

    QWidget *m_backgroundArea = nullptr;
    Picture m_takeBackground;
    Picture m_takeMargin;
    QPixmap m_background;
    qreal m_backgroundScale = 1.0;
    ScreenScale *m_scale = nullptr;
    QList<QWidget *> m_hoverAreas;
    QList<ImageButtonPair *> m_pairs;
    QList<QObject *> m_keyControls;
    EveryKey *m_everyKey = nullptr;
    std::function<void()> m_hovered;
    KeyHandler m_keys;
    std::function<bool()> m_mayClose;
};

} // namespace tembrel
