#pragma once

// What every picture of the program is drawn with: the cache that keeps each
// one once it is drawn, and canvases at the screen's device pixel ratio. For
// the files of this folder only; the rest of the program uses Artwork.h.

#include "artwork/Artwork.h"

#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cmath>
#include <future>
#include <map>
#include <optional>
#include <utility>

namespace tembrel::Artwork {

// The pictures the cache keeps.
enum class Picture {
    Background,
    GameBackground,
    GameTexture,
    OkPlain,
    OkLit,
    CancelPlain,
    CancelLit,
    DartMarker,
    Dartboard,
    CursorDart,
    WhichDart1,
    WhichDart2,
    WhichDart3,
};

struct Cache {
    std::map<Picture, QPixmap> pixmaps;
    // Pictures at another scale than 1: the latest scale of each, which the
    // repaints at that scale take again.
    std::map<Picture, std::pair<qreal, QPixmap>> scaled;
    // The game screen's background while it is being drawn on another
    // thread; dropping the cache waits for it.
    std::future<QImage> gameBackgroundDrawing;
    std::optional<QCursor> cursor;
    std::optional<QIcon> icon;
};

// The cache of the running application, made on first use. Every picture is
// drawn once; the cache goes with the application object, so no pixmap
// outlives the QGuiApplication that made it.
Cache &cache();

// The cached picture, drawn by draw() when it is first asked for.
template <typename Draw> QPixmap cached(Picture picture, Draw draw)
{
    auto &pixmaps = cache().pixmaps;
    auto it = pixmaps.find(picture);
    if (it == pixmaps.end())
        it = pixmaps.emplace(picture, draw()).first;
    return it->second;
}

// The ratio the pictures are drawn at: the screen's device pixel ratio (1
// without an application object) times the scale of the picture being drawn
// by cachedAt().
qreal screenRatio();

// The picture at a scale. At 1 the cached picture; at another scale one
// drawn at the screen's ratio times the scale and shown at the screen's
// ratio: scale times as large, and as sharp as at 1. The drawing functions
// need no change for it: they draw in their own design sizes and the canvas
// and textures give them the pixels.
template <typename Draw> QPixmap cachedAt(Picture picture, qreal scale, Draw draw);

// While it lives, pictures are drawn at a scale (see cachedAt()).
class DrawingScale {
public:
    explicit DrawingScale(qreal scale);
    ~DrawingScale();
    DrawingScale(const DrawingScale &) = delete;
    DrawingScale &operator=(const DrawingScale &) = delete;

private:
    qreal m_before;
};

template <typename Draw> QPixmap cachedAt(Picture picture, qreal scale, Draw draw)
{
    if (scale == 1.0)
        return cached(picture, draw);
    auto &latest = cache().scaled[picture];
    if (latest.first != scale || latest.second.isNull()) {
        QPixmap pixmap;
        const qreal screen = screenRatio();
        if (screen * scale >= 1.0) {
            const DrawingScale drawing(scale);
            pixmap = draw();
        } else {
            // A painter does not draw below one device pixel per pixel: the
            // picture is drawn at that and made smaller, whole.
            {
                const DrawingScale drawing(1.0 / screen);
                pixmap = draw();
            }
            // One device pixel per pixel now: screen * scale of them wanted.
            const QSize size(int(std::ceil(pixmap.width() * screen * scale)),
                             int(std::ceil(pixmap.height() * screen * scale)));
            pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        pixmap.setDevicePixelRatio(screen);
        latest = {scale, std::move(pixmap)};
    }
    return latest.second;
}

// A size in device-independent pixels, in device pixels at the ratio.
QSize deviceSize(QSize size, qreal ratio);

// A transparent pixmap of the given device-independent size, ready to be
// painted on in device-independent coordinates.
QPixmap canvas(QSize size);

// Antialiased shapes, text and scaled pictures.
void beginPainting(QPainter &painter);

// The pictures' bold or regular sans-serif at a size in pixels.
QFont sansFont(qreal pixelSize, bool bold);

} // namespace tembrel::Artwork
