#include "widgets/ModalScreen.h"

#include "artwork/Artwork.h"
#include "widgets/ImageButtonPair.h"
#include "widgets/ScreenScale.h"
#include "widgets/ScreenSkeleton.h"
#include "widgets/ScreenWindow.h"
#include "widgets/WindowSize.h"

#include <QKeyEvent>

namespace tembrel {

ModalScreen::ModalScreen(const QString &caption, QSize clientSize, QPoint okTopLeft,
                         QWidget *parent)
    : QDialog(parent), m_skeleton(new ScreenSkeleton(this)),
      m_designSize(ScreenWindow::fromTwips(clientSize))
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(Artwork::programIcon());
    ScreenWindow::showKeyboardFocus(this);
    resize(m_designSize);
    setModal(true);

    m_ok = new ImageButtonPair(Artwork::ButtonKind::Ok, this, ScreenWindow::fromTwips(okTopLeft),
                               QStringLiteral("imgOK"), QStringLiteral("imgOkAan"));
    m_ok->setAccessibleDescription(QStringLiteral("Closes this screen (Enter)"));
    connect(m_ok, &ImageButtonPair::clicked, this, &ModalScreen::ok);

    m_skeleton->setBackground([](qreal scale) { return Artwork::background(scale); });
    m_skeleton->resetOverBackground(m_ok);
    m_skeleton->onBackgroundHovered([this] { backgroundHovered(); });
    m_skeleton->onKey(
        [this](QKeyEvent *key, QObject *receiver) { return handleKey(key, receiver); });

    // Centred on the screen rather than over the options screen; moving it
    // keeps QDialog from placing it over its parent.
    WindowSize::centre(this);
}

ScreenScale *ModalScreen::scaleLayout()
{
    ScreenScale *layout = m_skeleton->scaleLayout(m_designSize);
    layout->onScaleChanged([this](qreal scale) { rescaled(scale); });
    // Opened from the options screen: at its size, or the size it had.
    WindowSize::open(this, m_designSize, WindowSize::FullScreen::Never);
    return layout;
}

void ModalScreen::rescaled(qreal scale)
{
    m_ok->setScale(scale);
}

void ModalScreen::seeKeysBefore(QWidget *control)
{
    m_skeleton->seeKeysBefore(control);
}

bool ModalScreen::handleKey(QKeyEvent *event, QObject *receiver)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ok();
        return true;
    }
    // Esc closes it as every other box of the program closes on Esc;
    // nothing is lost, the screen only shows.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Every other key sent to the window does nothing; a control keeps its
    // own keys.
    return receiver == this;
}

void ModalScreen::ok()
{
    accept();
}

} // namespace tembrel
