#pragma once

#include <QObject>

class QWidget;

namespace tembrel {

// Keeps a window drawing its keyboard focus from the moment it is shown.
// Qt's styles draw the focus only once a key has moved it within the window
// (the window's Qt::WA_KeyboardFocusChange, which every show clears), but
// the program is played from the keyboard: the player must always see where
// Enter, Space and the arrows will go. Owned by the window it watches.
class KeyboardFocusMarker : public QObject {
    Q_OBJECT

public:
    explicit KeyboardFocusMarker(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tembrel
