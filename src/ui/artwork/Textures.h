#pragma once

// The texture generators: woven linen for the shared background, brushed
// metal for the game screen's. Every generator has a fixed seed, so a
// texture is identical on every run.

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <cstdint>

namespace tembrel::Artwork {

// The textures' random numbers. The background is drawn while the program
// starts, a few hundred thousand pixels with a random grain each: the
// generator is a small PCG32, and each of its numbers gives the grain of four
// pixels.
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

// A fine linen weave: every thread (row and column, one per
// device-independent pixel) has its own shade, with a little grain on top.
// Only the top-left part `visible` of the whole `size` is drawn; a larger
// part drawn later has the same pixels where the two overlap.
QPixmap linenTexture(QSize size, QSize visible, int base, std::uint32_t seed);

// Brushed metal: noise smeared along each row, rows slightly shaded. An
// image, not a pixmap, so that it can be drawn away from the GUI thread.
QImage brushedTexture(QSize size, int base, std::uint32_t seed, qreal ratio);

// The image as a pixmap at the given device pixel ratio.
QPixmap textureToPixmap(QImage &&image, qreal ratio);

} // namespace tembrel::Artwork
