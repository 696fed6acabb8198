/*
 * Gives a screen its shared event handling without subclassing, by filtering the events of the
 * window and of the widgets named to it. The filter paints a picture on the background area,
 * cached for each scale. It sends key presses to one handler that may swallow them. It resets
 * button pairs and calls back when the mouse moves over bare background, and it lets a callback
 * decide the close box. Call setBackground before scaleLayout, because the scale is built on
 * whichever area is set at that moment.
 */
#include "widgets/ScreenSkeleton.h"

#include "widgets/ImageButtonPair.h"
#include "widgets/ScreenScale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <utility>

namespace tembrel {

// Watches the whole application for the keys of the window's widgets. Its
// own object, so the skeleton's filter on the window is not also run as the
// application's (which would paint the background twice).
class ScreenSkeleton::EveryKey final : public QObject {
public:
    explicit EveryKey(ScreenSkeleton *skeleton) : QObject(skeleton), m_skeleton(skeleton)
    {
        // Every event of every object in the application passes this filter before its receiver,
        // which is how keys of widgets never named to the skeleton are seen.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *widget = static_cast<QWidget *>(watched);
        // Keys of other top-level windows, and of this one while it is hidden, go on untouched.
        if (widget->window() != m_skeleton->m_window || !m_skeleton->m_window->isVisible())
            return false;
        return m_skeleton->screenKey(watched, static_cast<QKeyEvent *>(event));
    }

private:
    ScreenSkeleton *m_skeleton;
};

ScreenSkeleton::ScreenSkeleton(QWidget *window) : QObject(window), m_window(window)
{
    // The window's paint, key, mouse-move and close events all come through eventFilter below.
    window->installEventFilter(this);
}

void ScreenSkeleton::setBackground(Picture picture, QWidget *area)
{
    m_takeBackground = std::move(picture);
    // Clearing the cached pixmap makes the next paint ask the new function for its picture.
    m_background = QPixmap();
    m_backgroundArea = area ? area : m_window;
    // The window has had the filter since the constructor; another area needs it so that its
    // paints are seen.
    if (m_backgroundArea != m_window)
        m_backgroundArea->installEventFilter(this);
    watchBackground(m_backgroundArea);
}

void ScreenSkeleton::setMargin(Picture margin)
{
    m_takeMargin = std::move(margin);
}

ScreenScale *ScreenSkeleton::scaleLayout(QSize designSize)
{
    if (!m_scale) {
        // Built only once: later calls return this same scale and ignore designSize.
        m_scale = new ScreenScale(m_backgroundArea ? m_backgroundArea : m_window, designSize);
        m_scale->takeDesign();
    }
    return m_scale;
}

void ScreenSkeleton::paintBackground()
{
    const qreal scale = m_scale ? m_scale->scale() : 1.0;
    // The picture function runs again only when the scale changed or nothing is cached: going from
    // 1.0 to 1.5 calls it once with 1.5, and every paint after that reuses that pixmap.
    if (m_background.isNull() || m_backgroundScale != scale) {
        m_background = m_takeBackground(scale);
        m_backgroundScale = scale;
    }
    // Painting on the area is allowed here because this runs inside the area's own Paint event;
    // the filter then returns false, so the area still paints itself over the picture.
    QPainter painter(m_backgroundArea);
    if (!m_scale) {
        painter.drawPixmap(0, 0, m_background);
        return;
    }
    const QRect design = m_scale->designArea();
    if (!design.contains(m_backgroundArea->rect())) {
        // The margins: the texture repeated from the design's corner on.
        const QPixmap margin = m_takeMargin ? m_takeMargin(scale) : m_background;
        const QSize tile = margin.deviceIndependentSize().toSize();
        // The tiling offset puts a tile corner on the design's corner: with 64-pixel tiles and a
        // design.x() of 100, 100 % 64 = 36 and the offset is 28, so tiles start at 36 and then at
        // 100; the outer % turns an offset of 64 into 0.
        const QPoint phase((tile.width() - design.x() % tile.width()) % tile.width(),
                           (tile.height() - design.y() % tile.height()) % tile.height());
        painter.save();
        // Only the part of the area outside the design gets tiles; save and restore keep this clip
        // off the picture drawn next.
        painter.setClipRegion(QRegion(m_backgroundArea->rect()).subtracted(design));
        painter.drawTiledPixmap(m_backgroundArea->rect(), margin, phase);
        painter.restore();
    }
    painter.drawPixmap(design.topLeft(), m_background);
}

void ScreenSkeleton::watchBackground(QWidget *area)
{
    // An area named twice is kept only once.
    if (m_hoverAreas.contains(area))
        return;
    m_hoverAreas.append(area);
    // The mouse must be seen moving without a button held.
    area->setMouseTracking(true);
    // The window and the background area are filtered already.
    if (area != m_window && area != m_backgroundArea)
        area->installEventFilter(this);
}

void ScreenSkeleton::resetOverBackground(ImageButtonPair *pair)
{
    // There is no check for repeats: a pair added twice is reset twice.
    m_pairs.append(pair);
}

void ScreenSkeleton::onBackgroundHovered(std::function<void()> hovered)
{
    m_hovered = std::move(hovered);
}

void ScreenSkeleton::onKey(KeyHandler handler)
{
    m_keys = std::move(handler);
}

void ScreenSkeleton::seeKeysBefore(QWidget *control)
{
    m_keyControls.append(control);
    control->installEventFilter(this);
}

void ScreenSkeleton::seeEveryKey()
{
    // Made once; being the skeleton's child, the application filter then stays for the skeleton's
    // lifetime.
    if (!m_everyKey)
        m_everyKey = new EveryKey(this);
}

void ScreenSkeleton::onCloseBox(std::function<bool()> mayClose)
{
    m_mayClose = std::move(mayClose);
}

bool ScreenSkeleton::screenKey(QObject *receiver, QKeyEvent *key)
{
    // With no handler, or one that declines, the key goes on to its receiver.
    if (!m_keys || !m_keys(key, receiver))
        return false;
    key->accept();
    return true;
}

void ScreenSkeleton::mouseMoved(QWidget *area, QEvent *event)
{
    // Moves over a control that does not take them reach the area too; only
    // the bare background counts.
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    // The position is in the area's own coordinates; any child widget there means the mouse is not
    // over bare background.
    if (area->childAt(at))
        return;
    for (ImageButtonPair *pair : std::as_const(m_pairs))
        pair->reset();
    if (m_hovered)
        m_hovered();
}

bool ScreenSkeleton::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (watched == m_backgroundArea)
            paintBackground();
        return false;
    case QEvent::KeyPress:
        // With every key watched, the application's filter has seen it.
        if (!m_everyKey && (watched == m_window || m_keyControls.contains(watched)))
            return screenKey(watched, static_cast<QKeyEvent *>(event));
        return false;
    case QEvent::MouseMove:
        // Key controls' events reach this filter too, so only the listed areas count for mouse
        // moves.
        if (watched->isWidgetType() && m_hoverAreas.contains(static_cast<QWidget *>(watched)))
            mouseMoved(static_cast<QWidget *>(watched), event);
        return false;
    case QEvent::Close:
        if (watched != m_window || !m_mayClose)
            return false;
        // Returning true keeps the window's own closeEvent from running, so the accepted flag set
        // here decides whether the window closes.
        event->setAccepted(m_mayClose());
        return true;
    default: return false;
    }
}

} // namespace tembrel
