#include "widgets/KeyboardFocusMarker.h"

#include <QEvent>
#include <QWidget>

namespace tembrel {

KeyboardFocusMarker::KeyboardFocusMarker(QWidget *window) : QObject(window)
{
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    window->installEventFilter(this);
}

bool KeyboardFocusMarker::eventFilter(QObject *watched, QEvent *event)
{
    // The show clears the attribute before this Show event arrives, and the
    // window's own showEvent, which may place the focus, runs after it.
    if (event->type() == QEvent::Show && watched == parent())
        static_cast<QWidget *>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
    return QObject::eventFilter(watched, event);
}

} // namespace tembrel
