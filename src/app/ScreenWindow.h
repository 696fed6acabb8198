#pragma once

#include <QList>

class QFont;
class QString;
class QWidget;

namespace tembrel {

// What every screen's window has in common: a caption, a title bar with only
// a close box (no minimise or maximise), the program icon, and a place in
// the middle of the screen.
namespace ScreenWindow {

// Caption, title-bar buttons and icon. The size is the screen's own call.
void setUp(QWidget *window, const QString &caption);

// Draws the keyboard focus from the moment the window opens. Qt's styles
// show it only once a key has moved it, but the program is played from the
// keyboard and the player must see where Enter, Space and the arrows go.
void showKeyboardFocus(QWidget *window);

// Moves the window to the centre of the screen it is on; call it once its
// size is final.
void centre(QWidget *window);

// The screens' bold sans-serif font at the given point size.
QFont boldFont(double points);

// Where the machine's sans-serif font is wider than the one the screens
// were laid out with, a caption would be cut off at its control's width.
// This narrows the font of fontOwner (which the controls inherit) until
// every control's text fits: a condensed face first, then smaller sizes.
void narrowFontToFit(QWidget *fontOwner, const QList<QWidget *> &controls);

} // namespace ScreenWindow

} // namespace tembrel
