/*
 * Shared building blocks for screen windows: window flags and icon, twips-to-pixel conversion,
 * palette and font setters, and text fitting. fitText gives a font way, first through stretches
 * and then through quarter-point sizes, until a WidthRatio function reports at most 1. lineIn,
 * widestOf and captionsOf build such functions from a text, from samples or from controls. Fitted
 * labels carry their unscaled point size in a dynamic property, which fitToWidth, setTextIfChanged
 * and fitLabels read to fit them again at a new scale.
 */
#include "widgets/ScreenWindow.h"

#include "Twips.h"
#include "artwork/Artwork.h"
#include "widgets/KeyboardFocusMarker.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tembrel::ScreenWindow {

void setUp(QWidget *window, const QString &caption)
{
    window->setWindowTitle(caption);
    // CustomizeWindowHint with only the title, system menu and close hints leaves out the minimise
    // and maximise buttons; WindowSize::open clears the fixed-size hint for the windows it sizes.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setWindowIcon(Artwork::programIcon());
    showKeyboardFocus(window);
}

void showKeyboardFocus(QWidget *window)
{
    // Looks at direct children only, so calling this again still leaves a single marker.
    if (!window->findChild<KeyboardFocusMarker *>(QString(), Qt::FindDirectChildrenOnly))
        new KeyboardFocusMarker(window);
}

int fromTwips(int twips)
{
    return qRound(twips / TwipsPerPixel);
}

QPoint fromTwips(QPoint twips)
{
    return {fromTwips(twips.x()), fromTwips(twips.y())};
}

QSize fromTwips(QSize twips)
{
    return {fromTwips(twips.width()), fromTwips(twips.height())};
}

QRect fromTwips(QRect twips)
{
    // The size is converted apart from the corner, so the right edge is the rounded left plus the
    // rounded width rather than the rounded right edge.
    return {fromTwips(twips.topLeft()), fromTwips(twips.size())};
}

QRect fromTwips(int left, int top, int width, int height)
{
    return fromTwips(QRect(left, top, width, height));
}

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    // Copying the widget's palette keeps its other roles as they were set.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void makePanel(QLabel *label)
{
    label->setAutoFillBackground(true);
    setColour(label, QPalette::Window, PanelGrey);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
}

void useBlackText(QWidget *window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    window->setPalette(palette);
}

QString toQString(std::string_view text)
{
    // The length is passed along, so the view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont boldFont(double points, const QString &family)
{
    QFont font(family);
    // The style hint picks the desktop's sans-serif when the named family is not installed.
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

QFont fitText(QFont font, const GiveWay &giveWay, const WidthRatio &widthRatio)
{
    qreal ratio = widthRatio(font);
    for (const int stretch : giveWay.stretches) {
        // Tested before each stretch, so a stretch is applied only while the current font is still
        // too wide; the last stretch tried stays on for the size search.
        if (ratio <= 1)
            return font;
        font.setStretch(stretch);
        ratio = widthRatio(font);
    }
    if (ratio <= 1)
        return font;

    // Smaller sizes, step by step a quarter point below the full size.
    const qreal full = font.pointSizeF();
    const auto sizeAt = [full](int step) { return full - 0.25 * step; };
    const auto fitsAt = [&](int step) {
        font.setPointSizeF(sizeAt(step));
        return widthRatio(font) <= 1;
    };
    int lastStep = 0; // the smallest size allowed
    // Counts the quarter-point steps allowed: a full size of 12 with smallestPoints 8 gives 16
    // steps, since 8 is reached and 7.75 falls below it.
    while (sizeAt(lastStep + 1) >= giveWay.smallestPoints)
        ++lastStep;
    // With no smaller size allowed, the font is returned as it stands, even though it is too wide.
    if (lastStep == 0)
        return font;
    // Width grows with the size, in proportion but for rounding: start at
    // the step that proportion gives, then move to the largest size that
    // fits.
    const qreal guess = std::isfinite(ratio) ? std::ceil(4 * full * (1 - 1 / ratio)) : lastStep;
    int step = static_cast<int>(std::clamp<qreal>(guess, 1, lastStep));
    // If the guess fits, the search moves to larger sizes while they still fit. If not, it moves
    // to smaller ones until the next fits and takes that one, ending at lastStep when none does.
    if (fitsAt(step)) {
        while (step > 1 && fitsAt(step - 1))
            --step;
    } else {
        while (step < lastStep && !fitsAt(step + 1))
            ++step;
        ++step;
    }
    // Set again because fitsAt leaves the font at whatever size it tried last.
    font.setPointSizeF(sizeAt(std::min(step, lastStep)));
    return font;
}

qreal widthRatio(qreal needed, qreal room)
{
    // An empty text fits even when there is no room at all.
    if (needed <= 0)
        return 0;
    if (room <= 0)
        return std::numeric_limits<qreal>::infinity();
    return needed / room;
}

WidthRatio lineIn(const QString &text, int room)
{
    return [text, room](const QFont &font) {
        // QFontMetrics gives whole-pixel advances, as a label lays out its line.
        return widthRatio(QFontMetrics(font).horizontalAdvance(text), room);
    };
}

WidthRatio widestOf(const QStringList &samples, int room)
{
    return [samples, room](const QFont &font) {
        const QFontMetricsF metrics(font);
        qreal widest = 0;
        for (const QString &sample : samples)
            widest = std::max(widest, metrics.horizontalAdvance(sample));
        return widthRatio(std::ceil(widest), room);
    };
}

WidthRatio captionsOf(QWidget *fontOwner, const QList<QWidget *> &controls)
{
    return [fontOwner, controls](const QFont &font) {
        // Each control's sizeHint is measured with the font it inherits, so the owner is set to
        // each font tried, and it keeps the last one when fitText returns.
        setFontIfChanged(fontOwner, font);
        qreal worst = 0;
        for (const QWidget *control : controls)
            worst = std::max(worst, widthRatio(control->sizeHint().width(), control->width()));
        return worst;
    };
}

void setFontIfChanged(QWidget *widget, const QFont &font)
{
    if (widget->font() != font)
        widget->setFont(font);
}

namespace {
// A dynamic property on labels that holds the unscaled point size; its presence marks a label as
// fitted.
const char *const DesignPointSize = "designPointSize";
} // namespace

void setFittedSize(QLabel *label, qreal points, bool bold)
{
    setFontSize(label, points, bold);
    label->setProperty(DesignPointSize, points);
    fitToWidth(label, 1.0);
}

void fitToWidth(QLabel *label, qreal scale)
{
    // A label without the property reads 0 and is left alone; 12 points at scale 1.5 gives 18.
    const qreal design = label->property(DesignPointSize).toReal() * scale;
    const QString text = label->text();
    if (design <= 0 || text.contains(u'\n'))
        return;
    QFont font = label->font();
    font.setPointSizeF(design);
    setFontIfChanged(
        label, fitText(font, {{}, design * 2 / 3}, lineIn(text, label->contentsRect().width())));
}

void setTextIfChanged(QLabel *label, const QString &text, qreal scale)
{
    if (label->text() == text)
        return;
    label->setText(text);
    fitToWidth(label, scale);
}

void fitLabels(QWidget *window, qreal scale)
{
    // findChildren searches all descendants, not only direct children.
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->property(DesignPointSize).isValid())
            fitToWidth(label, scale);
}

} // namespace tembrel::ScreenWindow
