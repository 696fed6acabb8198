#include "widgets/ScreenWindow.h"

#include "artwork/Artwork.h"
#include "widgets/KeyboardFocusMarker.h"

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
    if (!window->findChild<KeyboardFocusMarker *>(QString(), Qt::FindDirectChildrenOnly))
        new KeyboardFocusMarker(window);
}

int fromTwips(int twips)
{
    return qRound(twips / 15.0);
}

QRect fromTwips(int left, int top, int width, int height)
{
    return {fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height)};
}

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void centre(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->move(screen->availableGeometry().center() - window->rect().center());
}

QFont boldFont(double points, const QString &family)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

void setFontSize(QWidget *widget, double points, bool bold)
{
    QFont font = widget->font();
    font.setPointSizeF(points);
    font.setBold(bold);
    widget->setFont(font);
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
    while (!fits() && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        fontOwner->setFont(font);
    }
}

} // namespace tembrel::ScreenWindow
