/*
 * Gives every screen's window the same frame: setUp sets the caption, title-bar flags and icon,
 * then adds the focus marker; centre places a window once it is sized; boldFont and
 * narrowFontToFit make and shrink the screens' font. No state is kept here.
 */
#include "app/ScreenWindow.h"

#include "app/Artwork.h"
#include "app/KeyboardFocusMarker.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tembrel::ScreenWindow {

void setUp(QWidget *window, const QString &caption)
{
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setWindowIcon(Artwork::programIcon());
    showKeyboardFocus(window);
}

void showKeyboardFocus(QWidget *window)
{
    // Only direct children are searched, so calling this twice, or after setUp, still leaves a
    // single marker.
    if (!window->findChild<KeyboardFocusMarker *>(QString(), Qt::FindDirectChildrenOnly))
        new KeyboardFocusMarker(window);
}

void centre(QWidget *window)
{
    // A window not yet shown may have no screen; with no primary screen either, the window is not
    // moved.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->move(screen->availableGeometry().center() - window->rect().center());
}

QFont boldFont(double points)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

void narrowFontToFit(QWidget *fontOwner, const QList<QWidget *> &controls)
{
    const auto fits = [&controls] {
        return std::all_of(controls.begin(), controls.end(), [](const QWidget *control) {
            return control->sizeHint().width() <= control->width();
        });
    };
    QFont font = fontOwner->font();
    for (const QFont::Stretch stretch : {QFont::SemiCondensed, QFont::Condensed}) {
        if (fits())
            return;
        font.setStretch(stretch);
        fontOwner->setFont(font);
    }
    // Shrinks in quarter-point steps while the size is above 6 points: from 9 points that is at
    // most 12 steps, ending at 6 even if some text still does not fit.
    while (!fits() && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        fontOwner->setFont(font);
    }
}

} // namespace tembrel::ScreenWindow
