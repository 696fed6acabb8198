#pragma once

#include <QPixmap>
#include <QStringList>

#include <memory>

namespace tembrel {

class frmGame;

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

// The game screen in the sample match, played into the second leg until the
// person is on throw with an advised checkout, the next score typed but not
// yet entered: what the game screen's picture shows, and the README's too.
class SampleGame {
public:
    SampleGame();
    ~SampleGame();
    SampleGame(const SampleGame &) = delete;
    SampleGame &operator=(const SampleGame &) = delete;

    frmGame &screen();
    // Empty unless the sample match did not reach that point.
    const QStringList &problems() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// devicePixelRatio: of the screen the picture will be shown on, so it stays
// sharp on high-DPI screens.
Picture gameScreen(qreal devicePixelRatio = 1.0);
Picture resultsScreen(qreal devicePixelRatio = 1.0);

} // namespace HelpPictures

} // namespace tembrel
