#include "widgets/ModalScreen.h"

#include "artwork/Artwork.h"
#include "widgets/ImageButtonPair.h"
#include "widgets/ScreenWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tembrel {

ModalScreen::ModalScreen(const QString &caption, QSize clientSize, QPoint okTopLeft,
                         QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(Artwork::programIcon());
    ScreenWindow::showKeyboardFocus(this);
    setFixedSize(clientSize);
    setModal(true);
    // The background handler needs the mouse moving without a button held.
    setMouseTracking(true);

    m_ok = new ImageButtonPair(Artwork::ButtonKind::Ok, this, okTopLeft, QStringLiteral("imgOK"),
                               QStringLiteral("imgOkAan"));
    m_ok->setAccessibleDescription(QStringLiteral("Closes this screen (Enter)"));
    connect(m_ok, &ImageButtonPair::clicked, this, &ModalScreen::ok);

    // Centred on the screen rather than over the options screen; moving it
    // keeps QDialog from placing it over its parent.
    ScreenWindow::centre(this);
}

void ModalScreen::seeKeysBefore(QWidget *control)
{
    control->installEventFilter(this);
}

bool ModalScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void ModalScreen::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event))
        return;
    // QDialog would close on Esc; here Esc and every other key do nothing.
    event->ignore();
}

bool ModalScreen::handleKey(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    event->accept();
    ok();
    return true;
}

void ModalScreen::mouseMoveEvent(QMouseEvent *event)
{
    // Moves over a control that does not handle them arrive here too; only
    // the bare background counts.
    if (childAt(event->position().toPoint()) == nullptr) {
        m_ok->reset();
        backgroundHovered();
    }
    QDialog::mouseMoveEvent(event);
}

void ModalScreen::paintEvent(QPaintEvent *)
{
    // The picture is drawn from the top-left corner and cut off by the
    // window's edges.
    QPainter painter(this);
    painter.drawPixmap(0, 0, Artwork::background());
}

void ModalScreen::ok()
{
    accept();
}

} // namespace tembrel
