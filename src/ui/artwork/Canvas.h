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

#include <future>
#include <map>
#include <optional>

namespace tembrel::Artwork {

// The pictures the cache keeps.
enum class Picture {
    Background,
    GameBackground,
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

// The screen's device pixel ratio (1 without an application object).
qreal screenRatio();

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
