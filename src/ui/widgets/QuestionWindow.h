#pragma once

#include <QSize>
#include <QString>

class QDialog;
class QWidget;

namespace tembrel {

class ScreenScale;

// What the game screen's small questions (which dart, darts at a double)
// share: how they are set up, and their size beside the screen.

// A modal question named name with its title, at its size of scale 1. Esc
// would reject it; here it does nothing, and the answer must come from a
// button or the close box. It has no background picture: it is drawn as the
// desktop draws a dialog.
void setUpQuestion(QDialog *question, const char *name, const QString &title, QSize designSize);

// A question is read from as far away as its screen: when the screen is
// shown larger than the question's own scale, the question grows to the
// screen's scale (as far as the screen it is on has room) and centres itself
// on it.
void growWithOwner(QWidget *question, ScreenScale &layout);

} // namespace tembrel
