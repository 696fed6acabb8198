/*
 * Makes the entry box, a bold grey QLineEdit placed in twips and guarded by a ScoreEntryValidator.
 * It hooks the box to the screen through ScreenSkeleton: one key handler that checks the window's
 * keys first and then swallows keys the validator refuses, plus a close-box check that may ask to
 * quit. The game's actions come in as Keys callbacks.
 */
#include "widgets/TypedEntry.h"

#include "widgets/ScoreEntryValidator.h"
#include "widgets/ScreenSkeleton.h"
#include "widgets/ScreenWindow.h"
#include "widgets/WindowSize.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tembrel {

TypedEntry::TypedEntry(QWidget *window, const QString &name, QRect twips, Keys keys)
    : QObject(window), m_window(window), m_box(new QLineEdit(window)), m_keys(std::move(keys))
{
    m_box->setObjectName(name);
    m_box->setGeometry(ScreenWindow::fromTwips(twips));
    ScreenWindow::setFontSize(m_box, 18, true);
    ScreenWindow::setColour(m_box, QPalette::Base, ScreenWindow::PanelGrey);
    m_box->setValidator(new ScoreEntryValidator(m_box));
}

void TypedEntry::listen(ScreenSkeleton &skeleton)
{
    skeleton.onKey([this](QKeyEvent *key, QObject *receiver) {
        // Window keys win even inside the box, so Enter submits instead of reaching the line edit;
        // a refused key returns true and never reaches the box.
        return windowKey(key) ||
               (receiver == m_box && ScoreEntryValidator::refusesKey(m_box->text(), key));
    });
    skeleton.seeKeysBefore(m_box);
    skeleton.onCloseBox([this] { return closeBox(); });
}

bool TypedEntry::windowKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        m_keys.submit();
        return true;
    case Qt::Key_Escape:
        event->accept();
        m_keys.quit();
        return true;
    case Qt::Key_F11:
        event->accept();
        WindowSize::toggleFullScreen(m_window);
        return true;
    default: break;
    }
    // Checked after the switch, so Enter, Esc and F11 are settled first.
    if (event->matches(QKeySequence::Undo)) {
        // The screen's undo, not the entry box's: Ctrl+Z takes back a turn.
        event->accept();
        m_keys.undo();
        return true;
    }
    return false;
}

bool TypedEntry::closeBox()
{
    // The owner closes the screen once the game is over; the close box in
    // the middle of one asks the quit question first.
    if (m_keys.playing() && !m_inOperation)
        m_keys.quit();
    // If quitting ended the game, the window closes now; otherwise, including while an operation
    // runs and nothing was asked, it stays open.
    return !m_keys.playing();
}

bool TypedEntry::endToReport(bool over)
{
    if (!over || m_endReported)
        return false;
    m_endReported = true;
    return true;
}

void TypedEntry::show(bool open, const std::optional<QString> &text)
{
    m_box->setReadOnly(!open);
    m_box->setVisible(open);
    if (!text)
        return;
    // setText would clear the box's undo history and move its cursor, so an unchanged text is not
    // set again.
    if (m_box->text() != *text)
        m_box->setText(*text);
    if (open)
        m_box->setFocus();
}

} // namespace tembrel
