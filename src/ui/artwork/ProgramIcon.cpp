// The program icon: a dart, drawn at each size when it is first asked for.

#include "artwork/Artwork.h"
#include "artwork/Canvas.h"
#include "artwork/DartArt.h"

#include <QIconEngine>
#include <QPainter>

#include <map>

namespace tembrel::Artwork {

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintProgramIcon(painter, size);
    return pixmap;
}

// The program icon, each size drawn when it is first asked for: the
// platforms that show a window icon ask for a few sizes, and none of them
// needs to be drawn before a window is on screen.
class ProgramIconEngine final : public QIconEngine {
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMax(1, qMin(size.width(), size.height()));
        auto it = m_pixmaps.find(side);
        if (it == m_pixmaps.end())
            it = m_pixmaps.emplace(side, drawIcon(side)).first;
        return it->second;
    }

    // The sizes offered for a window's icon. On X11 every window sends each
    // of them to the server when it opens; a desktop that wants a large icon
    // takes it from the installed desktop entry, and any other size is
    // still drawn sharp when asked for.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("tembrel-program-icon"); }

private:
    std::map<int, QPixmap> m_pixmaps;
};

} // namespace

void paintProgramIcon(QPainter &painter, int size)
{
    painter.save();
    beginPainting(painter);
    const qreal s = size;
    // Small icons get a stouter dart without an outline, so it still reads
    // as a dart at 16 pixels.
    const qreal thickness = size <= 16 ? 2.2 : size <= 32 ? 1.7 : 1.4;
    drawDart(painter, QPointF(0.04 * s, 0.04 * s), QPointF(0.8 * s, 0.8 * s), 0.43 * s,
             matchDart(thickness, size >= 32));
    painter.restore();
}

QIcon programIcon()
{
    Cache &c = cache();
    if (!c.icon)
        c.icon = QIcon(new ProgramIconEngine);
    return *c.icon;
}

} // namespace tembrel::Artwork
