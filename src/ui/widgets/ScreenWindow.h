#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <string_view>

class QLabel;
class QWidget;

namespace tembrel {

// What every screen's window has in common: a caption, a title bar with only
// a close box (no minimise or maximise) and the program icon; and what the
// screens are built from: places in twips, their red and grey, their fonts
// and the fitting of their texts. (ScreenSkeleton adds the events every
// screen handles alike; WindowSize the window's size and place.)
namespace ScreenWindow {

// The red of headings, scores and counters.
inline const QColor Red(192, 0, 0);
// The light grey behind lists, number columns, panels and text boxes.
inline const QColor PanelGrey(224, 224, 224);

// The screens' places and sizes are kept in twips (TwipsPerPixel to a
// pixel). These give them in pixels, each coordinate rounded on its own; all
// of them go through fromTwips(int).
int fromTwips(int twips);
QPoint fromTwips(QPoint twips);
QSize fromTwips(QSize twips);
QRect fromTwips(QRect twips);
QRect fromTwips(int left, int top, int width, int height);

// Sets one colour of the widget's palette: its text (QPalette::WindowText),
// its filled background (QPalette::Window), a list's or box's base.
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);

// A label as a panel: filled grey, in a thin black frame.
void makePanel(QLabel *label);
// Black text on the screen's light background, whatever the desktop's
// colour scheme.
void useBlackText(QWidget *window);
// A text of the core (UTF-8) for a control.
QString toQString(std::string_view text);

// Caption, title-bar buttons and icon. The size is the screen's own call.
void setUp(QWidget *window, const QString &caption);

// Draws the keyboard focus from the moment the window opens. Qt's styles
// show it only once a key has moved it, but the program is played from the
// keyboard and the player must see where Enter, Space and the arrows go.
void showKeyboardFocus(QWidget *window);

// The screens' bold sans-serif font at the given point size; family names a
// face to prefer, with the desktop's sans-serif where it is missing.
QFont boldFont(double points, const QString &family = QStringLiteral("Sans Serif"));

// Sets the point size and weight of the widget's font, keeping its face.
void setFontSize(QWidget *widget, double points, bool bold);

// The smallest text a screen shows, in points (8 pixels at 96 dpi): below
// it a figure is guessed rather than read. Text fitting stops there.
inline constexpr qreal SmallestReadablePoints = 6;

// Text fitting. The screens were laid out for a narrower typeface than most
// machines have; a text too wide for its room would be cut off. fitText()
// gives the font way instead, as little as it takes:
//
// - stretches: narrower widths of the face to try first, in order
//   (QFont::Stretch values);
// - then smaller sizes in quarter points, down to smallestPoints; a font
//   with which nothing fits ends at the narrowest and smallest allowed.
struct GiveWay {
    QList<int> stretches;
    qreal smallestPoints = 0;
};

// How much too wide a font makes the texts: the largest of needed width ÷
// room over them (widthRatio() below), so at most 1 when everything fits.
using WidthRatio = std::function<qreal(const QFont &)>;

// The largest font, from font down as giveWay allows, at which widthRatio is
// at most 1. Every font tried costs a font load; the size search starts
// where the ratio at full size says the texts will fit.
QFont fitText(QFont font, const GiveWay &giveWay, const WidthRatio &widthRatio);

// needed ÷ room for one text; any room fits a text of no width, no room
// fits any other.
qreal widthRatio(qreal needed, qreal room);

// What the screens fit, as WidthRatio functions:
// - one line of text in a room, in whole pixels as a label lays it out;
WidthRatio lineIn(const QString &text, int room);
// - the widest of some samples in a room, rounded up to whole pixels, as a
//   list or a column of numbers lays out its lines;
WidthRatio widestOf(const QStringList &samples, int room);
// - every control's caption in its own width. The controls inherit the font
//   of fontOwner, so each font is tried by setting it there; set the fitted
//   font there afterwards (setFontIfChanged()).
WidthRatio captionsOf(QWidget *fontOwner, const QList<QWidget *> &controls);

// Sets the widget's font unless it already has that one, so a widget that
// keeps its font also keeps inheriting what its parent's font does not set.
void setFontIfChanged(QWidget *widget, const QFont &font);

// Labels of one line laid out for a narrow typeface: a label given its
// design size (setFittedSize) shows its text a little smaller where it would
// be cut at its edges, the largest size in quarter points that fits, never
// below two thirds of its size (both times the screen's scale).
void setFittedSize(QLabel *label, qreal points, bool bold);
// Fits the label's text anew at scale; a label without a design size or
// with more than one line keeps its font.
void fitToWidth(QLabel *label, qreal scale);
// Sets and fits a new text; the same text costs nothing.
void setTextIfChanged(QLabel *label, const QString &text, qreal scale);
// Fits every label of window that has a design size, at scale.
void fitLabels(QWidget *window, qreal scale);

} // namespace ScreenWindow

} // namespace tembrel
