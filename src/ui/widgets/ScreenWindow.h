#pragma once

#include <QColor>
#include <QList>
#include <QPalette>
#include <QRect>
#include <QString>

class QFont;
class QWidget;

namespace tembrel {

// What every screen's window has in common: a caption, a title bar with only
// a close box (no minimise or maximise), the program icon, and a place in
// the middle of the screen; and what the screens are built from: places in
// twips, their red and grey, their fonts.
namespace ScreenWindow {

// The red of headings, scores and counters.
inline const QColor Red(192, 0, 0);
// The light grey behind lists, number columns, panels and text boxes.
inline const QColor PanelGrey(224, 224, 224);

// The screens' places and sizes are kept in twips, 15 to a pixel at 96 dots
// per inch. These give them in pixels, rounded.
int fromTwips(int twips);
QRect fromTwips(int left, int top, int width, int height);

// Sets one colour of the widget's palette: its text (QPalette::WindowText),
// its filled background (QPalette::Window), a list's or box's base.
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);

// Caption, title-bar buttons and icon. The size is the screen's own call.
void setUp(QWidget *window, const QString &caption);

// Draws the keyboard focus from the moment the window opens. Qt's styles
// show it only once a key has moved it, but the program is played from the
// keyboard and the player must see where Enter, Space and the arrows go.
void showKeyboardFocus(QWidget *window);

// Moves the window to the centre of the screen it is on; call it once its
// size is final.
void centre(QWidget *window);

// The screens' bold sans-serif font at the given point size; family names a
// face to prefer, with the desktop's sans-serif where it is missing.
QFont boldFont(double points, const QString &family = QStringLiteral("Sans Serif"));

// Sets the point size and weight of the widget's font, keeping its face.
void setFontSize(QWidget *widget, double points, bool bold);

// Where the machine's sans-serif font is wider than the one the screens
// were laid out with, a caption would be cut off at its control's width.
// This narrows the font of fontOwner (which the controls inherit) until
// every control's text fits: a condensed face first, then smaller sizes.
void narrowFontToFit(QWidget *fontOwner, const QList<QWidget *> &controls);

} // namespace ScreenWindow

} // namespace tembrel
