/*
 * A fixed 605 by 221 window titled Kestro Player, with a title bar, system menu and close box,
 * that closes on Esc.
 */
#include "app/frmKestroPlayer.h"

#include <QKeyEvent>

namespace tembrel {

frmKestroPlayer::frmKestroPlayer(QWidget *parent) : QWidget(parent)
{
    setObjectName("frmKestroPlayer");
    setWindowTitle("Kestro Player");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(605, 221);
}

void frmKestroPlayer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Other keys go on to QWidget's own handling.
    QWidget::keyPressEvent(event);
}

} // namespace tembrel
