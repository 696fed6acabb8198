#include "artwork/Artwork.h"

#include "match/ProgramTables.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace tembrel::Artwork {

namespace {

// ---------------------------------------------------------------------------
// Cache. Every picture is drawn once; the cache goes with the application
// object, so no pixmap outlives the QGuiApplication that made it.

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

Cache *&cacheSlot()
{
    static Cache *cache = nullptr;
    return cache;
}

void dropCache()
{
    delete cacheSlot();
    cacheSlot() = nullptr;
}

Cache &cache()
{
    Cache *&slot = cacheSlot();
    if (!slot) {
        slot = new Cache;
        qAddPostRoutine(dropCache);
    }
    return *slot;
}

QPixmap drawIcon(int size);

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

template <typename Draw> QPixmap cached(Picture picture, Draw draw)
{
    auto &pixmaps = cache().pixmaps;
    auto it = pixmaps.find(picture);
    if (it == pixmaps.end())
        it = pixmaps.emplace(picture, draw()).first;
    return it->second;
}

qreal screenRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QSize deviceSize(QSize size, qreal ratio)
{
    return QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
}

// A transparent pixmap of the given device-independent size, ready to be
// painted on in device-independent coordinates.
QPixmap canvas(QSize size)
{
    const qreal ratio = screenRatio();
    QPixmap pixmap(deviceSize(size, ratio));
    pixmap.setDevicePixelRatio(ratio);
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
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    return font;
}

// ---------------------------------------------------------------------------
// Textures. The generators have fixed seeds, so a texture is identical on
// every run. The background is drawn while the program starts, a few hundred
// thousand pixels with a random grain each: the generator is a small PCG32,
// and each of its numbers gives the grain of four pixels.

class TextureRandom {
public:
    explicit TextureRandom(std::uint64_t seed) : m_state(seed + Increment) { (*this)(); }

    std::uint32_t operator()()
    {
        const std::uint64_t old = m_state;
        m_state = old * Multiplier + Increment;
        const auto mixed = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
        const auto rotation = static_cast<std::uint32_t>(old >> 59);
        return (mixed >> rotation) | (mixed << ((32 - rotation) & 31));
    }

private:
    static constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
    static constexpr std::uint64_t Increment = 1442695040888963407ULL;
    std::uint64_t m_state;
};

// A whole number from -halfRange to halfRange, each about equally likely.
int spread(TextureRandom &random, int halfRange)
{
    const auto choices = static_cast<std::uint64_t>(2 * halfRange + 1);
    return static_cast<int>((random() * choices) >> 32) - halfRange;
}

// The same from one random byte, for the grain of single pixels.
class Grain {
public:
    explicit Grain(std::uint64_t seed) : m_random(seed) {}

    int next(int halfRange)
    {
        if (m_left == 0) {
            m_bits = m_random();
            m_left = 4;
        }
        const auto byte = static_cast<int>(m_bits & 0xffu);
        m_bits >>= 8;
        --m_left;
        return ((byte * (2 * halfRange + 1)) >> 8) - halfRange;
    }

private:
    TextureRandom m_random;
    std::uint32_t m_bits = 0;
    int m_left = 0;
};

// A seed for one row of a texture, so any number of rows can be drawn
// without the ones below them (splitmix64's mixing).
std::uint64_t rowSeed(std::uint64_t seed, int row)
{
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(row + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::vector<int> smoothedOffsets(TextureRandom &random, int count, int halfRange)
{
    std::vector<int> raw(static_cast<std::size_t>(count));
    for (int &value : raw)
        value = spread(random, halfRange);
    std::vector<int> smooth(raw.size());
    for (int i = 0; i < count; ++i) {
        const int before = raw[static_cast<std::size_t>(std::max(0, i - 1))];
        const int after = raw[static_cast<std::size_t>(std::min(count - 1, i + 1))];
        smooth[static_cast<std::size_t>(i)] =
            (before + 2 * raw[static_cast<std::size_t>(i)] + after) / 4;
    }
    return smooth;
}

QPixmap textureToPixmap(QImage &&image, qreal ratio)
{
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

int clampGrey(int value)
{
    return std::clamp(value, 0, 255);
}

// The colours of a texture's pixels, by their offset from the base grey
// (-spread to spread): a grey with a touch of blue, kept inside 0 to 255.
// A pixel is then one look-up.
class Shades {
public:
    Shades(int base, int spread, int blueLift) : m_spread(spread)
    {
        for (int offset = -spread; offset <= spread; ++offset) {
            const int grey = clampGrey(base + offset);
            m_colours.push_back(qRgb(grey, grey, clampGrey(grey + blueLift)));
        }
    }

    QRgb operator[](int offset) const
    {
        return m_colours[static_cast<std::size_t>(offset + m_spread)];
    }
    // Where offset 0 is: valid from -spread to spread.
    const QRgb *zero() const { return m_colours.data() + m_spread; }

private:
    int m_spread;
    std::vector<QRgb> m_colours;
};

// For each device pixel along one side, the device-independent pixel it
// lies in: the texture's threads are one device-independent pixel wide.
std::vector<int> logicalPixels(int devicePixels, int logicalSize, qreal ratio)
{
    std::vector<int> logical(static_cast<std::size_t>(devicePixels));
    for (int i = 0; i < devicePixels; ++i)
        logical[static_cast<std::size_t>(i)] =
            std::min<int>(logicalSize, static_cast<int>(i / ratio));
    return logical;
}

// A fine linen weave: every thread (row and column, one per
// device-independent pixel) has its own shade, with a little grain on top.
// Only the top-left part `visible` of the whole `size` is drawn; a larger
// part drawn later has the same pixels where the two overlap.
QPixmap linenTexture(QSize size, QSize visible, int base, std::uint32_t seed)
{
    const qreal ratio = screenRatio();
    const QSize device = deviceSize(visible, ratio);
    TextureRandom random(seed);
    constexpr int RowHalfRange = 5, ColumnHalfRange = 4, GrainHalfRange = 2;
    const std::vector<int> rows = smoothedOffsets(random, size.height() + 1, RowHalfRange);
    const std::vector<int> columns = smoothedOffsets(random, size.width() + 1, ColumnHalfRange);
    const Shades shades(base, RowHalfRange + ColumnHalfRange + GrainHalfRange, 2);
    const std::vector<int> xs = logicalPixels(device.width(), size.width(), ratio);
    const std::vector<int> ys = logicalPixels(device.height(), size.height(), ratio);

    // The shade of every pixel's column, and half of it, looked up once.
    std::vector<int> column(xs.size()), halfColumn(xs.size());
    for (std::size_t x = 0; x < xs.size(); ++x) {
        column[x] = columns[static_cast<std::size_t>(xs[x])];
        halfColumn[x] = column[x] / 2;
    }

    QImage image(device, QImage::Format_RGB32);
    for (int y = 0; y < device.height(); ++y) {
        Grain grain(rowSeed(seed, y));
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const int logicalY = ys[static_cast<std::size_t>(y)];
        const int row = rows[static_cast<std::size_t>(logicalY)];
        const int halfRow = row / 2;
        for (int x = 0; x < device.width(); ++x) {
            const auto i = static_cast<std::size_t>(x);
            // Rows and columns alternate over and under, as in a weave.
            const bool over = ((xs[i] + logicalY) & 1) != 0;
            const int thread = over ? row + halfColumn[i] : column[i] + halfRow;
            line[x] = shades[thread + grain.next(GrainHalfRange)];
        }
    }
    return textureToPixmap(std::move(image), ratio);
}

// Brushed metal: noise smeared along each row, rows slightly shaded. An
// image, not a pixmap, so that it can be drawn away from the GUI thread.
QImage brushedTexture(QSize size, int base, std::uint32_t seed, qreal ratio)
{
    const QSize device = deviceSize(size, ratio);
    TextureRandom random(seed);
    constexpr int RowHalfRange = 4, NoiseHalfRange = 14, GrainHalfRange = 1;
    const std::vector<int> rows = smoothedOffsets(random, size.height() + 1, RowHalfRange);
    const Shades shades(base, RowHalfRange + NoiseHalfRange + GrainHalfRange, 3);
    const std::vector<int> ys = logicalPixels(device.height(), size.height(), ratio);
    const int width = device.width();
    const int smear = qMax(4, qRound(18 * ratio));

    // The streak is the mean of `smear` noise values: a table of the sum's
    // quotients saves a division for every pixel.
    const int lowestSum = -NoiseHalfRange * smear;
    std::vector<int> streakOfSum(static_cast<std::size_t>(2 * NoiseHalfRange * smear + 1));
    for (std::size_t i = 0; i < streakOfSum.size(); ++i)
        streakOfSum[i] = (static_cast<int>(i) + lowestSum) / smear;

    QImage image(device, QImage::Format_RGB32);
    // Each row's noise and grain come four bytes to a random number, a byte
    // turned into a value by a table.
    const auto byteTable = [](int halfRange) {
        std::array<int, 256> table{};
        for (int byte = 0; byte < 256; ++byte)
            table[static_cast<std::size_t>(byte)] = ((byte * (2 * halfRange + 1)) >> 8) - halfRange;
        return table;
    };
    const std::array<int, 256> noiseOfByte = byteTable(NoiseHalfRange);
    const std::array<int, 256> grainOfByte = byteTable(GrainHalfRange);
    const auto fill = [&random](std::vector<int> &values, const std::array<int, 256> &ofByte) {
        for (std::size_t i = 0; i < values.size(); i += 4) {
            const std::uint32_t bits = random();
            values[i] = ofByte[bits & 0xffu];
            values[i + 1] = ofByte[(bits >> 8) & 0xffu];
            values[i + 2] = ofByte[(bits >> 16) & 0xffu];
            values[i + 3] = ofByte[bits >> 24];
        }
    };
    std::vector<int> noise(static_cast<std::size_t>(width + smear + 3) & ~std::size_t(3));
    std::vector<int> grain(static_cast<std::size_t>(width + 3) & ~std::size_t(3));
    const int *streakOf = streakOfSum.data();
    for (int y = 0; y < device.height(); ++y) {
        fill(noise, noiseOfByte);
        fill(grain, grainOfByte);
        const QRgb *rowShades =
            shades.zero() + rows[static_cast<std::size_t>(ys[static_cast<std::size_t>(y)])];
        // The running sum of the smear, counted from its lowest value.
        int sum = -lowestSum;
        for (int i = 0; i < smear; ++i)
            sum += noise[static_cast<std::size_t>(i)];
        const int *behind = noise.data();
        const int *ahead = behind + smear;
        const int *fine = grain.data();
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = rowShades[streakOf[sum] + fine[x]];
            sum += ahead[x] - behind[x];
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

// ---------------------------------------------------------------------------
// Darts. One drawing for every dart of the program: the marker, the cursor,
// the which-dart faces, the icon and the dart in the game screen's board.

struct DartLook {
    QColor point;  // steel point
    QColor barrel; // tungsten barrel
    QColor shaft;
    QColor flight;
    QColor flightMark;     // a stripe on the flights; invalid for plain flights
    qreal thickness = 1.0; // 1 for real proportions, more for tiny pictures
    bool outline = false;  // a dark edge so the dart stands out on any colour
};

QLinearGradient metal(QColor base, qreal halfWidth)
{
    QLinearGradient gradient(0, -halfWidth, 0, halfWidth);
    gradient.setColorAt(0.0, base.darker(150));
    gradient.setColorAt(0.3, base.lighter(165));
    gradient.setColorAt(0.55, base);
    gradient.setColorAt(1.0, base.darker(210));
    return gradient;
}

QPainterPath mirrored(const QList<QPointF> &upperHalf)
{
    QPainterPath path(upperHalf.first());
    for (qsizetype i = 1; i < upperHalf.size(); ++i)
        path.lineTo(upperHalf[i]);
    for (qsizetype i = upperHalf.size() - 1; i >= 0; --i)
        path.lineTo(upperHalf[i].x(), -upperHalf[i].y());
    path.closeSubpath();
    return path;
}

// Draws a dart from its tip to the end of its flights; span is the width
// across the flights.
void drawDart(QPainter &painter, QPointF tip, QPointF tail, qreal span, const DartLook &look)
{
    const QLineF axis(tip, tail);
    const qreal length = axis.length();
    const qreal k = look.thickness;
    const qreal pointHalf = qMax(0.45, 0.008 * length * k);
    const qreal barrelHalf = qMax(0.9, 0.03 * length * k);
    const qreal shaftHalf = qMax(0.6, 0.017 * length * k);
    const qreal wing = span / 2;
    const qreal edge = qMax(0.6, length / 110);

    painter.save();
    painter.translate(tip);
    painter.rotate(-axis.angle());
    const QPen outlinePen(QColor(20, 20, 20, 220), std::clamp(length / 60, 0.8, 2.0), Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin);
    auto paintPart = [&](const QPainterPath &path, const QBrush &brush, const QColor &rim) {
        if (look.outline)
            painter.strokePath(path, outlinePen);
        painter.fillPath(path, brush);
        painter.strokePath(path, QPen(rim, edge / 2));
    };

    // Flights first: the shaft runs through them.
    const qreal flightStart = 0.64 * length;
    const QPainterPath wings = [&] {
        QPainterPath upper(QPointF(flightStart, -shaftHalf));
        upper.cubicTo(QPointF(0.76 * length, -shaftHalf), QPointF(0.84 * length, -wing * 0.8),
                      QPointF(0.9 * length, -wing));
        upper.lineTo(0.985 * length, -wing);
        upper.quadTo(QPointF(length, -wing), QPointF(length, -wing * 0.9));
        upper.lineTo(length, -shaftHalf);
        upper.closeSubpath();
        QPainterPath both = upper;
        both.addPath(QTransform::fromScale(1, -1).map(upper));
        return both;
    }();
    QLinearGradient flightShade(0, -wing, 0, wing);
    flightShade.setColorAt(0.0, look.flight.lighter(135));
    flightShade.setColorAt(0.45, look.flight);
    flightShade.setColorAt(0.55, look.flight.darker(125));
    flightShade.setColorAt(1.0, look.flight.darker(150));
    paintPart(wings, flightShade, look.flight.darker(190));
    if (look.flightMark.isValid()) {
        QPainterPath stripe;
        stripe.addRect(QRectF(0.86 * length, -wing, 0.05 * length, 2 * wing));
        painter.fillPath(stripe.intersected(wings), look.flightMark);
    }

    // Shaft, with the edge-on third flight along it.
    QPainterPath shaft;
    shaft.addRoundedRect(QRectF(0.52 * length, -shaftHalf, 0.46 * length, 2 * shaftHalf),
                         shaftHalf / 2, shaftHalf / 2);
    paintPart(shaft, metal(look.shaft, shaftHalf), look.shaft.darker(200));
    painter.fillRect(QRectF(flightStart + 0.02 * length, -edge / 2, 0.34 * length, edge),
                     look.flight.darker(160));

    // Barrel: a slim torpedo with grip rings.
    const QPainterPath barrel =
        mirrored({QPointF(0.2 * length, -pointHalf * 1.6), QPointF(0.25 * length, -barrelHalf),
                  QPointF(0.47 * length, -barrelHalf), QPointF(0.54 * length, -shaftHalf * 1.2)});
    paintPart(barrel, metal(look.barrel, barrelHalf), look.barrel.darker(220));
    const qreal ringGap = 0.022 * length;
    if (ringGap >= 1.6) {
        painter.save();
        painter.setClipPath(barrel);
        painter.setPen(QPen(QColor(0, 0, 0, 90), qMin(1.0, ringGap / 3)));
        for (qreal x = 0.29 * length; x < 0.44 * length; x += ringGap)
            painter.drawLine(QPointF(x, -barrelHalf), QPointF(x, barrelHalf));
        painter.restore();
    }

    // Steel point, sharp at the tip.
    const QPainterPath point = mirrored({QPointF(0, 0), QPointF(0.06 * length, -pointHalf),
                                         QPointF(0.21 * length, -pointHalf * 1.4)});
    paintPart(point, metal(look.point, pointHalf * 1.3), look.point.darker(200));

    painter.restore();
}

DartLook greyDart()
{
    return {QColor(215, 218, 222),
            QColor(150, 152, 156),
            QColor(90, 92, 96),
            QColor(128, 130, 134),
            QColor(),
            1.0,
            false};
}

DartLook matchDart(qreal thickness, bool outline)
{
    return {QColor(225, 228, 232),
            QColor(98, 104, 114),
            QColor(35, 35, 40),
            QColor(205, 25, 35),
            QColor(250, 250, 250),
            thickness,
            outline};
}

// ---------------------------------------------------------------------------
// The dartboard. Radii are in millimetres of a regulation board and scaled
// so the outer edge of the doubles ring lands on the given radius.

constexpr qreal DoubleOuterMm = 170.0;
constexpr qreal DoubleInnerMm = 162.0;
constexpr qreal TrebleOuterMm = 107.0;
constexpr qreal TrebleInnerMm = 99.0;
constexpr qreal OuterBullMm = 15.9;
constexpr qreal BullsEyeMm = 6.35;

const QColor BoardBlack(26, 26, 28);
const QColor BoardCream(240, 228, 196);
const QColor BoardRed(206, 30, 42);
const QColor BoardGreen(20, 140, 72);

// An annular sector between two radii, from startDegrees sweeping
// sweepDegrees (counter-clockwise from three o'clock, as QPainterPath does).
QPainterPath ringSector(QPointF centre, qreal inner, qreal outer, qreal startDegrees,
                        qreal sweepDegrees)
{
    const QRectF outerRect(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerRect(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    QPainterPath path;
    path.arcMoveTo(outerRect, startDegrees);
    path.arcTo(outerRect, startDegrees, sweepDegrees);
    path.arcTo(innerRect, startDegrees + sweepDegrees, -sweepDegrees);
    path.closeSubpath();
    return path;
}

QPointF polar(QPointF centre, qreal radius, qreal degrees)
{
    const qreal radians = qDegreesToRadians(degrees);
    return centre + QPointF(radius * qCos(radians), -radius * qSin(radians));
}

void drawBoard(QPainter &painter, QPointF centre, qreal doubleOuter, qreal edge)
{
    const qreal mm = doubleOuter / DoubleOuterMm;
    const qreal wire = qMax(0.5, 0.9 * mm);

    // The black surround with its number ring.
    QRadialGradient surround(centre, edge);
    surround.setColorAt(0.0, QColor(48, 48, 50));
    surround.setColorAt(0.75, QColor(30, 30, 32));
    surround.setColorAt(1.0, QColor(12, 12, 12));
    painter.setPen(QPen(QColor(70, 70, 72), qMax(1.0, edge / 110)));
    painter.setBrush(surround);
    painter.drawEllipse(centre, edge - 0.5, edge - 0.5);

    // Twenty sectors clockwise from 20 at the top; 20 is a dark sector and
    // the dark sectors carry red doubles and trebles.
    for (int i = 0; i < 20; ++i) {
        const qreal start = 90.0 - 18.0 * i - 9.0;
        const bool dark = i % 2 == 0;
        const QColor single = dark ? BoardBlack : BoardCream;
        const QColor ring = dark ? BoardRed : BoardGreen;
        painter.setPen(Qt::NoPen);
        painter.setBrush(single);
        painter.drawPath(ringSector(centre, OuterBullMm * mm, TrebleInnerMm * mm, start, 18));
        painter.drawPath(ringSector(centre, TrebleOuterMm * mm, DoubleInnerMm * mm, start, 18));
        painter.setBrush(ring);
        painter.drawPath(ringSector(centre, TrebleInnerMm * mm, TrebleOuterMm * mm, start, 18));
        painter.drawPath(ringSector(centre, DoubleInnerMm * mm, DoubleOuterMm * mm, start, 18));
    }
    painter.setBrush(BoardGreen);
    painter.drawEllipse(centre, OuterBullMm * mm, OuterBullMm * mm);
    painter.setBrush(BoardRed);
    painter.drawEllipse(centre, BullsEyeMm * mm, BullsEyeMm * mm);

    // Sisal fibres: a faint speckle over the playing area.
    {
        TextureRandom random(0x5157A1u);
        painter.save();
        QPainterPath face;
        face.addEllipse(centre, DoubleOuterMm * mm, DoubleOuterMm * mm);
        painter.setClipPath(face);
        const int specks = qRound(doubleOuter * doubleOuter * 0.25);
        for (int i = 0; i < specks; ++i) {
            const qreal x = centre.x() - doubleOuter + (random() % 10000) * doubleOuter / 5000.0;
            const qreal y = centre.y() - doubleOuter + (random() % 10000) * doubleOuter / 5000.0;
            const bool light = (random() & 1) != 0;
            painter.fillRect(QRectF(x, y, 0.7, 0.7),
                             light ? QColor(255, 255, 255, 22) : QColor(0, 0, 0, 26));
        }
        painter.restore();
    }

    // The spider: radial wires and the ring wires.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(205, 208, 212, 235), wire, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 20; ++i) {
        const qreal angle = 90.0 - 18.0 * i - 9.0;
        painter.drawLine(polar(centre, OuterBullMm * mm, angle),
                         polar(centre, DoubleOuterMm * mm, angle));
    }
    for (qreal radius :
         {DoubleOuterMm, DoubleInnerMm, TrebleOuterMm, TrebleInnerMm, OuterBullMm, BullsEyeMm})
        painter.drawEllipse(centre, radius * mm, radius * mm);

    // The numbers, upright, as printed on the number ring.
    const qreal numberRadius = (doubleOuter + edge) / 2;
    const qreal numberSize = (edge - doubleOuter) * 0.55;
    painter.setFont(sansFont(numberSize, true));
    painter.setPen(QColor(245, 245, 245));
    for (int i = 0; i < 20; ++i) {
        const QPointF at = polar(centre, numberRadius, 90.0 - 18.0 * i);
        const QRectF box(at.x() - numberSize * 1.5, at.y() - numberSize, numberSize * 3,
                         numberSize * 2);
        painter.drawText(box, Qt::AlignCenter, QString::number(BoardOrder[i + 1]));
    }

    // Light from the upper left.
    QRadialGradient light(centre + QPointF(-0.45 * edge, -0.5 * edge), 1.6 * edge);
    light.setColorAt(0.0, QColor(255, 255, 255, 40));
    light.setColorAt(0.5, QColor(255, 255, 255, 0));
    light.setColorAt(1.0, QColor(0, 0, 0, 45));
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(centre, edge, edge);
    painter.setBrush(Qt::NoBrush);
}

// The scoring area's radius on the bull-off picture, and the whole board's.
constexpr qreal BigBoardDoubleOuter = 130.0;
constexpr qreal BigBoardEdge = 170.0;

// ---------------------------------------------------------------------------
// Buttons

QPixmap drawButton(ButtonKind kind, bool lit)
{
    const QSize size(100, 35);
    QPixmap pixmap = canvas(size);
    QPainter painter(&pixmap);
    beginPainting(painter);

    const QRectF body = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    const qreal radius = 9;
    QLinearGradient fill(0, body.top(), 0, body.bottom());
    if (lit) {
        fill.setColorAt(0.0, QColor(130, 190, 255));
        fill.setColorAt(0.5, QColor(60, 135, 240));
        fill.setColorAt(1.0, QColor(30, 95, 210));
    } else {
        fill.setColorAt(0.0, QColor(70, 120, 200));
        fill.setColorAt(0.5, QColor(38, 82, 165));
        fill.setColorAt(1.0, QColor(20, 52, 120));
    }
    painter.setPen(QPen(lit ? QColor(235, 248, 255) : QColor(14, 36, 86), lit ? 2.0 : 1.2));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, radius, radius);

    if (lit) {
        // A soft inner glow along the edge.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(170, 225, 255, 150), 2.0));
        painter.drawRoundedRect(body.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
    }

    // Gloss on the upper half.
    const QRectF gloss(body.left() + 3, body.top() + 2, body.width() - 6, body.height() * 0.45);
    QLinearGradient shine(0, gloss.top(), 0, gloss.bottom());
    shine.setColorAt(0.0, QColor(255, 255, 255, lit ? 150 : 105));
    shine.setColorAt(1.0, QColor(255, 255, 255, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawRoundedRect(gloss, radius - 3, radius - 3);

    const QString text = kind == ButtonKind::Ok ? QStringLiteral("OK") : QStringLiteral("Cancel");
    painter.setFont(sansFont(16, true));
    painter.setPen(QColor(0, 20, 60, 170));
    painter.drawText(body.translated(1, 1), Qt::AlignCenter, text);
    painter.setPen(lit ? QColor(255, 255, 230) : QColor(255, 255, 255));
    painter.drawText(body, Qt::AlignCenter, text);
    return pixmap;
}

constexpr QSize BackgroundSize(765, 567);

QPixmap drawBackground(QSize visible)
{
    return linenTexture(BackgroundSize, visible, 207, 765567u);
}

QImage drawGameBackground(qreal ratio)
{
    QImage image = brushedTexture(QSize(695, 507), 204, 695507u, ratio);
    QPainter painter(&image);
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
    drawBoard(painter, centre, edge * BigBoardDoubleOuter / BigBoardEdge, edge);

    // One dart sits in the treble 20.
    const qreal mm = edge * BigBoardDoubleOuter / BigBoardEdge / DoubleOuterMm;
    const QPointF treble20 = centre - QPointF(0, (TrebleInnerMm + TrebleOuterMm) / 2 * mm);
    drawDart(painter, treble20, treble20 + QPointF(36, -40), 15, matchDart(1.3, true));
    painter.end();
    return image;
}

QPixmap drawDartMarker()
{
    QPixmap pixmap = canvas(QSize(100, 25));
    QPainter painter(&pixmap);
    beginPainting(painter);
    drawDart(painter, QPointF(99.5, 12.5), QPointF(1.5, 12.5), 22, greyDart());
    return pixmap;
}

QPixmap drawDartboard()
{
    QPixmap pixmap = canvas(QSize(354, 354));
    QPainter painter(&pixmap);
    beginPainting(painter);
    drawBoard(painter, QPointF(BullsEyeX, BullsEyeY), BigBoardDoubleOuter, BigBoardEdge);
    return pixmap;
}

QPixmap drawCursorDart()
{
    QPixmap pixmap = canvas(QSize(32, 32));
    QPainter painter(&pixmap);
    beginPainting(painter);
    // The tip sits in the top-left pixel; the hotspot is 16 px right of and
    // below it, which the bull-off's distance rule counts on.
    drawDart(painter, QPointF(0.2, 0.2), QPointF(25, 25), 12, matchDart(1.8, true));
    return pixmap;
}

QPixmap drawWhichDart(int darts)
{
    QPixmap pixmap = canvas(QSize(41, 41));
    QPainter painter(&pixmap);
    beginPainting(painter);

    painter.setFont(sansFont(20, true));
    painter.setPen(QColor(192, 0, 0));
    painter.drawText(QRectF(0, 0, 17, 41), Qt::AlignCenter, QString::number(darts));

    // The darts stand side by side, points down and leaning a little, in the
    // part right of the digit.
    const qreal left = 15;
    const qreal width = 36 - left;
    for (int i = 0; i < darts; ++i) {
        const qreal x = left + width * (i + 0.5) / darts;
        drawDart(painter, QPointF(x - 2, 39.5), QPointF(x + 3, 4.5), 8, matchDart(1.6, false));
    }
    return pixmap;
}

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintProgramIcon(painter, size);
    return pixmap;
}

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

QPixmap background()
{
    return background(BackgroundSize);
}

QPixmap background(QSize visible)
{
    QSize wanted = visible.expandedTo(QSize(1, 1)).boundedTo(BackgroundSize);
    auto &pixmaps = cache().pixmaps;
    const auto it = pixmaps.find(Picture::Background);
    if (it != pixmaps.end()) {
        const QSize drawn = it->second.deviceIndependentSize().toSize();
        if (drawn.width() >= wanted.width() && drawn.height() >= wanted.height())
            return it->second;
        wanted = wanted.expandedTo(drawn); // one picture that covers both
    }
    return pixmaps[Picture::Background] = drawBackground(wanted);
}

void prepareGameBackground()
{
    Cache &c = cache();
    if (c.pixmaps.count(Picture::GameBackground) || c.gameBackgroundDrawing.valid())
        return;
    try {
        c.gameBackgroundDrawing = std::async(std::launch::async, drawGameBackground, screenRatio());
    } catch (const std::system_error &) {
        // No thread to spare: the picture is drawn when it is first shown.
    }
}

QPixmap gameBackground()
{
    return cached(Picture::GameBackground, [] {
        Cache &c = cache();
        QImage image = c.gameBackgroundDrawing.valid() ? c.gameBackgroundDrawing.get()
                                                       : drawGameBackground(screenRatio());
        const qreal ratio = image.devicePixelRatio();
        return textureToPixmap(std::move(image), ratio);
    });
}

QPixmap button(ButtonKind kind, bool lit)
{
    const Picture picture = kind == ButtonKind::Ok
                                ? (lit ? Picture::OkLit : Picture::OkPlain)
                                : (lit ? Picture::CancelLit : Picture::CancelPlain);
    return cached(picture, [=] { return drawButton(kind, lit); });
}

QPixmap dartMarker()
{
    return cached(Picture::DartMarker, drawDartMarker);
}

QPixmap dartboard()
{
    return cached(Picture::Dartboard, drawDartboard);
}

QCursor dartCursor()
{
    Cache &c = cache();
    if (!c.cursor)
        c.cursor = QCursor(cached(Picture::CursorDart, drawCursorDart), 16, 16);
    return *c.cursor;
}

QPixmap whichDartButton(int darts)
{
    // The dialog asks for one, two or three darts; anything else is drawn
    // as the nearest of those.
    const int shown = std::clamp(darts, 1, 3);
    const Picture picture = shown == 1   ? Picture::WhichDart1
                            : shown == 2 ? Picture::WhichDart2
                                         : Picture::WhichDart3;
    return cached(picture, [=] { return drawWhichDart(shown); });
}

QIcon programIcon()
{
    Cache &c = cache();
    if (!c.icon)
        c.icon = QIcon(new ProgramIconEngine);
    return *c.icon;
}

} // namespace tembrel::Artwork
