#include "artwork/Textures.h"

#include "artwork/Canvas.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tembrel::Artwork {

namespace {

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

} // namespace

QPixmap textureToPixmap(QImage &&image, qreal ratio)
{
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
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

} // namespace tembrel::Artwork
