/*
 * Holds the state shared by all the artwork code: the picture cache, created on first use and
 * deleted when the application shuts down, and a drawing scale that a DrawingScale object sets for
 * as long as it lives. screenRatio() multiplies that scale into the screen's ratio. canvas() and
 * the painter and font helpers then draw at that ratio.
 */
#include "artwork/Canvas.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QtMath>

namespace tembrel::Artwork {

namespace {

Cache *&cacheSlot()
{
    static Cache *cache = nullptr;
    return cache;
}

void dropCache()
{
    delete cacheSlot();
    // Reset, so a later cache() call would create a new cache.
    cacheSlot() = nullptr;
}

} // namespace

Cache &cache()
{
    Cache *&slot = cacheSlot();
    if (!slot) {
        slot = new Cache;
        // Registered only when the cache is created, so dropCache runs once.
        qAddPostRoutine(dropCache);
    }
    return *slot;
}

namespace {
qreal drawingScale = 1.0;
} // namespace

// Saves the current scale, so nested objects restore each earlier scale as they go out of scope.
DrawingScale::DrawingScale(qreal scale) : m_before(drawingScale)
{
    drawingScale = scale;
}

DrawingScale::~DrawingScale()
{
    drawingScale = m_before;
}

qreal screenRatio()
{
    // Without a GUI application the ratio is 1. For example, a ratio of 2 under a scale of 1.5
    // gives 3.
    return (qGuiApp ? qGuiApp->devicePixelRatio() : 1.0) * drawingScale;
}

QSize deviceSize(QSize size, qreal ratio)
{
    // Rounded up, so 765 pixels at 1.25 gives 957 device pixels rather than 956.
    return QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
}

QPixmap canvas(QSize size)
{
    const qreal ratio = screenRatio();
    QPixmap pixmap(deviceSize(size, ratio));
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap's contents are undefined, so the canvas is cleared before any painting.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void beginPainting(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont sansFont(qreal pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Rounded and at least 1, because a pixel size must be positive.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    return font;
}

} // namespace tembrel::Artwork
