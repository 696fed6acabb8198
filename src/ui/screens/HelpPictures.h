#pragma once

#include <QPixmap>
#include <QStringList>

namespace tembrel {

// The two annotated pictures of the help screen: the game screen and the
// results screen as this program draws them, each in a sample match, shrunk
// onto the light-grey texture with green callouts pointing at their parts.
//
// Each picture is made from the real screen: the screen is created off
// screen, a sample match is played through it, the screen is grabbed and
// then destroyed, so neither a screen nor its dart timer stays behind.
namespace HelpPictures {

// The size of a picture in device-independent pixels.
inline constexpr int Width = 600;
inline constexpr int Height = 415;

struct Picture {
    QPixmap pixmap;
    // The callout texts, in drawing order.
    QStringList callouts;
    // What went wrong while making the picture: a control a callout points
    // at that the screen does not have, a callout text that does not fit its
    // place, a sample match that could not be played. Empty unless the
    // screens and their pictures have drifted apart.
    QStringList problems;
};

// devicePixelRatio: of the screen the picture will be shown on, so it stays
// sharp on high-DPI screens.
Picture gameScreen(qreal devicePixelRatio = 1.0);
Picture resultsScreen(qreal devicePixelRatio = 1.0);

} // namespace HelpPictures

} // namespace tembrel
