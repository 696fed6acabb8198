#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

class QPainter;

namespace tembrel {

// The program's own pictures, drawn with QPainter on first use and cached.
// Every picture is drawn for the screen's device pixel ratio, so it stays
// sharp on high-DPI screens; sizes below are in device-independent pixels.
// A screen shown larger or smaller than its design asks for its pictures at
// its scale: they are drawn afresh at that size, never stretched.
namespace Artwork {

enum class ButtonKind { Ok, Cancel };

// Aligned by hand:
// clang-format off
QPixmap background(qreal scale = 1);      // 765 x 567 light-grey texture, shared by most screens
QPixmap gameBackground(qreal scale = 1);  // 695 x 507 grey texture with a small dartboard at the left
QPixmap gameTexture(qreal scale = 1);     // 695 x 507 the same texture without the board
QPixmap button(ButtonKind kind, bool lit, qreal scale = 1); // 100 x 35 blue rounded "OK" / "Cancel"
QPixmap dartMarker(qreal scale = 1);      // 100 x 25 grey dart: who is on throw, who started a leg
QPixmap dartboard(qreal scale = 1);       // 354 x 354 board, bull's eye centred at (171.5, 173.5)
QCursor dartCursor(qreal scale = 1);      // 32 x 32 dart, tip at the top-left, hotspot at the centre
QPixmap whichDartButton(int darts, qreal scale = 1); // 41 x 41: a red digit 1 to 3 and that many darts
QIcon programIcon();       // a dart
// clang-format on

// background() drawn large enough to cover a screen of the design size
// (at scale 1) at the given scale: for a screen taller or wider than it.
QPixmap backgroundCovering(QSize design, qreal scale);

// The top-left part of background(), at least `visible` large (at most the
// whole): what a smaller screen shows of it. Drawn only as far as asked for,
// so the options screen draws no more of it at start-up than it shows.
QPixmap background(QSize visible);

// Starts drawing gameBackground() on another thread, for a game screen that
// is about to open; gameBackground() then takes that picture, waiting for it
// if need be. Does nothing once the picture is drawn or being drawn.
void prepareGameBackground();

// Paints the program icon into the square (0, 0, size, size) of any paint
// device: programIcon() uses it for its pixmaps, and the installed icon files
// (PNGs and the scalable SVG) are drawn from it at build time.
void paintProgramIcon(QPainter &painter, int size);

// Where the bull's eye's centre is drawn on dartboard(), in its pixels.
inline constexpr double BullsEyeX = 171.5;
inline constexpr double BullsEyeY = 173.5;

} // namespace Artwork

} // namespace tembrel
