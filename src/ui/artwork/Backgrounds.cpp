// The screens' backgrounds: the shared light-grey linen, and the game
// screen's brushed metal with its small board, drawn ahead on another thread.

#include "artwork/Artwork.h"
#include "artwork/BoardArt.h"
#include "artwork/Canvas.h"
#include "artwork/DartArt.h"
#include "artwork/Textures.h"

#include <QPainter>

#include <QRadialGradient>
#include <algorithm>

#include <future>
#include <system_error>
#include <utility>

namespace tembrel::Artwork {

namespace {

// The full design size of background(); background(QSize) never draws more of it than this.
constexpr QSize BackgroundSize(765, 567);

// Always passes the whole design size and varies only how much of it is drawn, so a partial
// picture is the top-left part of the full one.
QPixmap drawBackground(QSize visible)
{
    return linenTexture(BackgroundSize, visible, 207, 765567u);
}

constexpr QSize GameBackgroundSize(695, 507);

QImage drawGameTexture(qreal ratio)
{
    return brushedTexture(GameBackgroundSize, 204, 695507u, ratio);
}

// The plain texture with the small board and one dart painted over it. prepareGameBackground()
// runs this on another thread, so it works only on its own QImage.
QImage drawGameBackground(qreal ratio)
{
    QImage image = drawGameTexture(ratio);
    QPainter painter(&image);
    // The shadow is a soft disc offset (4, 6) and 8 pixels wider than the board, painted first so
    // the board covers all but its lower-right rim.
    beginPainting(painter);

    // The small board stands in the free left column, below the level
    // caption and above the Cancel button.
    const QPointF centre(80, 312);
    const qreal edge = 68;
    QRadialGradient shadow(centre + QPointF(4, 6), edge + 8);
    shadow.setColorAt(0.8, QColor(0, 0, 0, 90));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(centre + QPointF(4, 6), edge + 8, edge + 8);
    // The number ring's edge lands at 68 pixels and the doubles ring at 68 * 130 / 170 = 52, in
    // the big board's proportions.
    drawBoard(painter, centre, edge * BigBoardDoubleOuter / BigBoardEdge, edge);

    // One dart sits in the treble 20.
    const qreal mm = edge * BigBoardDoubleOuter / BigBoardEdge / DoubleOuterMm;
    // The middle of the treble ring is (99 + 107) / 2 = 103 mm out, about 31.5 pixels straight up
    // from the centre.
    const QPointF treble20 = centre - QPointF(0, (TrebleInnerMm + TrebleOuterMm) / 2 * mm);
    // The dart's point is in the treble 20 and its tail runs up and to the right.
    drawDart(painter, treble20, treble20 + QPointF(36, -40), 15, matchDart(1.3, true));
    painter.end();
    return image;
}

} // namespace

QPixmap background(qreal scale)
{
    // Any other scale has its own cached picture, always drawn whole; scale 1 takes the
    // partial-drawing path below, so it shares one picture with the smaller screens.
    if (scale != 1.0)
        return cachedAt(Picture::Background, scale, [] { return drawBackground(BackgroundSize); });
    return background(BackgroundSize);
}

QPixmap backgroundCovering(QSize design, qreal scale)
{
    // The scale grows by however much the design is wider or taller than the texture, and never
    // drops below the scale asked for. For example, a design 800 x 567 at scale 1 gives max(1,
    // 1.046, 1) = 1.046.
    return background(scale * std::max({1.0, qreal(design.width()) / BackgroundSize.width(),
                                        qreal(design.height()) / BackgroundSize.height()}));
}

QPixmap background(QSize visible)
{
    // Clamped to between 1 x 1 and the full texture.
    QSize wanted = visible.expandedTo(QSize(1, 1)).boundedTo(BackgroundSize);
    auto &pixmaps = cache().pixmaps;
    const auto it = pixmaps.find(Picture::Background);
    if (it != pixmaps.end()) {
        const QSize drawn = it->second.deviceIndependentSize().toSize();
        if (drawn.width() >= wanted.width() && drawn.height() >= wanted.height())
            return it->second;
        // A cached picture too small in either direction is replaced by one covering both. For
        // example, a cached 500 x 200 and a request for 400 x 300 draw 500 x 300.
        wanted = wanted.expandedTo(drawn); // one picture that covers both
    }
    return pixmaps[Picture::Background] = drawBackground(wanted);
}

void prepareGameBackground()
{
    Cache &c = cache();
    // A future turns invalid once gameBackground() has taken its picture, but by then the picture
    // is cached, so each case returns early.
    if (c.pixmaps.count(Picture::GameBackground) || c.gameBackgroundDrawing.valid())
        return;
    try {
        // The ratio is read here on the calling thread and passed by value, so the worker never
        // reads the application or the drawing scale.
        c.gameBackgroundDrawing = std::async(std::launch::async, drawGameBackground, screenRatio());
    } catch (const std::system_error &) {
        // No thread to spare: the picture is drawn when it is first shown.
    }
}

QPixmap gameTexture(qreal scale)
{
    return cachedAt(Picture::GameTexture, scale, [] {
        const qreal ratio = screenRatio();
        return textureToPixmap(drawGameTexture(ratio), ratio);
    });
}

QPixmap gameBackground(qreal scale)
{
    // Other scales are drawn right here, on this thread, and leave any drawing in progress on the
    // other thread untouched.
    if (scale != 1.0) {
        return cachedAt(Picture::GameBackground, scale, [] {
            const qreal ratio = screenRatio();
            return textureToPixmap(drawGameBackground(ratio), ratio);
        });
    }
    return cached(Picture::GameBackground, [] {
        Cache &c = cache();
        // get() waits for the worker and leaves the future invalid. Any exception thrown on the
        // worker is rethrown here.
        QImage image = c.gameBackgroundDrawing.valid() ? c.gameBackgroundDrawing.get()
                                                       : drawGameBackground(screenRatio());
        // The ratio is taken from the image itself, so a picture drawn ahead keeps the ratio it
        // was drawn at.
        const qreal ratio = image.devicePixelRatio();
        return textureToPixmap(std::move(image), ratio);
    });
}

} // namespace tembrel::Artwork
