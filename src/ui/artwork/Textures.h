#pragma once

// The texture generators: woven linen for the shared background, brushed
// metal for the game screen's. Every generator has a fixed seed, so a
// texture is identical on every run.

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <cstdint>
#include <random>

namespace tembrel::Artwork {

// The textures' random numbers: the standard library's minimal standard
// generator, seeded with a fixed number, so a texture is identical on every
// run. Each of its numbers is one multiplication: the background is drawn
// while the program starts, a few hundred thousand pixels with a random
// grain each.
using TextureRandom = std::minstd_rand;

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
