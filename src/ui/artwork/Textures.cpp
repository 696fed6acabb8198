#include "artwork/Textures.h"

#include "artwork/Canvas.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tembrel::Artwork {

namespace {

// A whole number from -halfRange to halfRange, each equally likely.
int spread(TextureRandom &random, int halfRange)
{
    return std::uniform_int_distribution<int>(-halfRange, halfRange)(random);
}

// Random bytes, three from each random number (its top 24 of 31 bits):
// a pixel's grain takes a third of a number.
class RandomBytes {
public:
    explicit RandomBytes(TextureRandom &random) : m_random(random) {}

    std::size_t next()
    {
        static_assert(TextureRandom::max() < (1u << 31));
        if (m_left == 0) {
            m_bits = static_cast<std::uint32_t>(m_random() >> 7);
            m_left = 3;
        }
        const std::size_t byte = m_bits & 0xffu;
        m_bits >>= 8;
        --m_left;
        return byte;
    }

private:
    TextureRandom &m_random;
    std::uint32_t m_bits = 0;
    int m_left = 0;
};

// A whole number from -halfRange to halfRange for each byte, about equally
// likely: the grain of single pixels, one look-up each.
class ByteSpread {
public:
    explicit ByteSpread(int halfRange)
    {
        for (int byte = 0; byte < 256; ++byte)
            m_values[static_cast<std::size_t>(byte)] =
                ((byte * (2 * halfRange + 1)) >> 8) - halfRange;
    }

    int operator()(RandomBytes &bytes) const { return m_values[bytes.next()]; }

private:
    std::array<int, 256> m_values{};
};

// The generator for one row of a texture, so any number of rows can be
// drawn without the ones above them.
TextureRandom rowRandom(std::uint32_t seed, int row)
{
    std::seed_seq rowSeed{seed, static_cast<std::uint32_t>(row)};
    return TextureRandom(rowSeed);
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

    // Where offset 0 is: valid from -spread to spread.
    const QRgb *zero() const { return m_colours.data() + m_spread; }

    // As the colour table of an 8-bit image: a pixel at offset holds the
    // index offset + spread.
    int spread() const { return m_spread; }
    QList<QRgb> colourTable() const { return QList<QRgb>(m_colours.begin(), m_colours.end()); }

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

} // namespace

QPixmap textureToPixmap(QImage &&image, qreal ratio)
{
    // In the image's own format: an 8-bit texture stays a quarter of the
    // size it would take as 32-bit colours.
    QPixmap pixmap = QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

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

    // Some twenty shades: the picture keeps one byte a pixel, its shade's
    // index, and stays a quarter of the size of 32-bit colours as long as
    // its screens live.
    QImage image(device, QImage::Format_Indexed8);
    image.setColorTable(shades.colourTable());
    const ByteSpread grainOf(GrainHalfRange);
    for (int y = 0; y < device.height(); ++y) {
        TextureRandom rowNumbers = rowRandom(seed, y);
        RandomBytes grain(rowNumbers);
        uchar *line = image.scanLine(y);
        const int logicalY = ys[static_cast<std::size_t>(y)];
        const int row = rows[static_cast<std::size_t>(logicalY)];
        const int halfRow = row / 2;
        for (int x = 0; x < device.width(); ++x) {
            const auto i = static_cast<std::size_t>(x);
            // Rows and columns alternate over and under, as in a weave.
            const bool over = ((xs[i] + logicalY) & 1) != 0;
            const int thread = over ? row + halfColumn[i] : column[i] + halfRow;
            line[x] = static_cast<uchar>(thread + grainOf(grain) + shades.spread());
        }
    }
    return textureToPixmap(std::move(image), ratio);
}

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
    const ByteSpread noiseOf(NoiseHalfRange);
    const ByteSpread grainOf(GrainHalfRange);
    RandomBytes bytes(random);
    const auto fill = [&bytes](std::vector<int> &values, const ByteSpread &valueOf) {
        for (int &value : values)
            value = valueOf(bytes);
    };
    std::vector<int> noise(static_cast<std::size_t>(width + smear));
    std::vector<int> grain(static_cast<std::size_t>(width));
    const int *streakOf = streakOfSum.data();
    for (int y = 0; y < device.height(); ++y) {
        fill(noise, noiseOf);
        fill(grain, grainOf);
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

} // namespace tembrel::Artwork
