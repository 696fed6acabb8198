/*
 * Shows a message box as a modal QMessageBox over the parent screen, then turns the button pressed
 * back into an Answer.
 */
#include "widgets/QtDialogs.h"

#include "widgets/ScreenWindow.h"

#include <QMessageBox>

namespace tembrel {

Answer QtDialogs::show(const MessageBox &box)
{
    QMessageBox message(m_parent);
    message.setObjectName("messageBox");
    ScreenWindow::showKeyboardFocus(&message);
    message.setWindowTitle(QString::fromStdString(box.title));
    message.setText(QString::fromStdString(box.text));
    switch (box.icon) {
    case Icon::None: message.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: message.setIcon(QMessageBox::Information); break;
    case Icon::Critical: message.setIcon(QMessageBox::Critical); break;
    }
    if (box.buttons == Buttons::YesNo) {
        message.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Any default answer other than No makes Yes the default button.
        message.setDefaultButton(box.defaultAnswer == Answer::No ? QMessageBox::No
                                                                 : QMessageBox::Yes);
    } else {
        message.setStandardButtons(QMessageBox::Ok);
    }
    // Blocks until the box is closed; exec() returns the standard button pressed.
    const int result = message.exec();
    // An Ok box answers Ok however it was closed.
    if (box.buttons == Buttons::Ok)
        return Answer::Ok;
    // In a Yes/No box anything but Yes, closing it included, counts as No.
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

int QtDialogs::askNumberOfDarts(int /*restScore*/)
{
    // Always three darts; the rest score is not consulted here.
    return 3;
}

} // namespace tembrel
