#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace tembrel {

// The size a screen's window opens at, its full screen, and both kept
// between runs.
namespace WindowSize {

// The settings file where each window's size and full-screen state are kept
// between runs, by the window's object name. Empty (the default, and what
// tests leave it at) keeps nothing.
void keepIn(const QString &settingsFile);
QString keptIn();

// Whether a window opens full screen again when it was left so: only a
// window whose F11 takes it back out.
enum class FullScreen { Never, Kept };

// Gives the window its size before it is first shown: the size it had when
// it last closed if that is a real size of at least half the design's and
// still fits the display's available area, else the design's size, scaled
// down (keeping its shape) when that does not fit;
// centred on the display, and, with FullScreen::Kept, full screen again if
// it was ("true" in the file; any other value is not). From then on the
// window's size and full-screen state are kept when it is hidden.
void open(QWidget *window, QSize designSize, FullScreen fullScreen);

// F11: the window to full screen, or back to the size it had. Also on a
// display without a window manager, where asking for full screen alone
// changes nothing.
void toggleFullScreen(QWidget *window);

} // namespace WindowSize

} // namespace tembrel
