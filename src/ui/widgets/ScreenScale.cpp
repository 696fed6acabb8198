/*
 * Scales a screen's controls with the size of their area: takeDesign() records each control's
 * design geometry and own font size, then an event filter lays them out again on every resize of
 * the area. layOut() derives one scale from the area's size, centres the scaled design, sets fonts
 * before geometry and calls the scale-changed callback last; moveTo() and placeAt() change a
 * recorded design place and apply it at once. Static helpers give the scale a widget sits under
 * and the largest scale at which a design fits a room.
 */
#include "widgets/ScreenScale.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tembrel {

namespace {

// Each edge rounded on its own: a control's right and bottom edges stay
// within half a pixel of the design's edges times the scale.
QRect scaled(QRect design, qreal scale)
{
    // Rounding edges rather than widths keeps neighbours touching: x 10, width 15 at scale 1.5
    // gives left 15, right qRound(37.5) = 38, and a neighbour at x 25 also begins at 38.
    const int left = qRound(design.x() * scale);
    const int top = qRound(design.y() * scale);
    const int right = qRound((design.x() + design.width()) * scale);
    const int bottom = qRound((design.y() + design.height()) * scale);
    return {left, top, right - left, bottom - top};
}

void setPointSize(QWidget *widget, qreal points)
{
    QFont font = widget->font();
    // An unchanged size sets no font at all.
    if (font.pointSizeF() == points)
        return;
    font.setPointSizeF(points);
    widget->setFont(font);
}

} // namespace

ScreenScale::ScreenScale(QWidget *area, QSize designSize)
    : QObject(area), m_area(area), m_designSize(designSize)
{
}

void ScreenScale::takeDesign()
{
    // Clearing first lets takeDesign() be called again for a new design.
    m_controls.clear();
    // Whether the area set its own font decides, at scale 1, between restoring that font and going
    // back to the inherited one.
    m_areaOwnFont = m_area->testAttribute(Qt::WA_SetFont);
    m_areaFont = m_area->font();
    takeControls(m_area);
    m_area->installEventFilter(this);
    // Lays out at once for the area's present size, which may already differ from the design.
    layOut();
}

void ScreenScale::takeControls(QWidget *parent)
{
    // Depth first through the children; a child that is a window of its own is not placed inside
    // the area and is skipped.
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        // Only a font set on the control itself is recorded; an inherited one follows its parent's
        // scaled font.
        const bool ownFont = widget->testAttribute(Qt::WA_SetFont);
        m_controls.push_back(
            {widget, widget->geometry(), ownFont ? widget->font().pointSizeF() : 0});
        // A list or a scroll area places its own viewport and scroll bars, a
        // tab widget its pages.
        if (!qobject_cast<QAbstractScrollArea *>(widget) && !qobject_cast<QTabWidget *>(widget))
            takeControls(widget);
    }
}

QRect ScreenScale::toArea(QRect design) const
{
    // Design coordinates are scaled, then shifted by the origin that centres the design in the
    // area.
    return scaled(design, m_scale).translated(m_origin);
}

QPointF ScreenScale::toDesign(QPointF areaPoint) const
{
    // The inverse of toArea for a point: with origin (40, 0) and scale 2, area point (140, 50) is
    // design point (50, 25).
    return (areaPoint - QPointF(m_origin)) / m_scale;
}

void ScreenScale::moveTo(QWidget *control, QPoint designTopLeft)
{
    // Keeps the recorded size and only shifts the place by the difference between the new and old
    // top-left.
    if (const Control *c = find(control))
        placeAt(control, c->place.translated(designTopLeft - c->place.topLeft()));
}

void ScreenScale::placeAt(QWidget *control, QRect design)
{
    Control *c = find(control);
    // A control that takeDesign() did not record is left untouched.
    if (!c)
        return;
    c->place = design;
    // Only direct children of the area carry the centring origin; a deeper control is placed
    // within its parent, which is already scaled.
    control->setGeometry(control->parentWidget() == m_area ? toArea(design)
                                                           : scaled(design, m_scale));
}

ScreenScale::Control *ScreenScale::find(const QWidget *control)
{
    for (Control &c : m_controls)
        if (c.widget == control)
            return &c;
    return nullptr;
}

void ScreenScale::onScaleChanged(std::function<void(qreal)> changed)
{
    m_changed = std::move(changed);
}

qreal ScreenScale::fitting(QSize design, QSize room)
{
    // An empty design or room gives 1, so no division by zero and no scale of 0.
    if (design.isEmpty() || room.isEmpty())
        return 1.0;
    // At most 1, so it shrinks a design but never enlarges it: 800×600 in 640×600 gives 0.8, in
    // 1024×768 gives 1.
    return std::min(
        {1.0, qreal(room.width()) / design.width(), qreal(room.height()) / design.height()});
}

qreal ScreenScale::scaleOf(const QWidget *widget)
{
    // The nearest widget up the parent chain that carries the property decides, so a control takes
    // the scale of the screen it is in.
    for (; widget; widget = widget->parentWidget()) {
        const QVariant scale = widget->property(ScaleProperty);
        if (scale.isValid())
            return scale.toReal();
    }
    return 1.0;
}

bool ScreenScale::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts only to the area's own resizes, and always lets the event go on to the area.
    if (watched == m_area && event->type() == QEvent::Resize)
        layOut();
    return false;
}

void ScreenScale::layOut()
{
    const QSize size = m_area->size();
    // The smaller ratio keeps the whole design visible: an 800×600 design in a 1600×900 area gets
    // scale 1.5.
    const qreal scale = std::min(qreal(size.width()) / m_designSize.width(),
                                 qreal(size.height()) / m_designSize.height());
    // Also false for NaN, from a 0/0 ratio; the last layout then stays.
    if (!(scale > 0))
        return;
    // Leftover room is split equally on both sides: in the 1600×900 example the design is 1200
    // wide, so the origin is (200, 0).
    const QPoint origin(qRound((size.width() - m_designSize.width() * scale) / 2),
                        qRound((size.height() - m_designSize.height() * scale) / 2));
    const bool scaleChanged = scale != m_scale;
    // A resize that moves neither scale nor origin leaves every control where it is.
    if (!scaleChanged && origin == m_origin)
        return;
    m_scale = scale;
    m_origin = origin;
    // For the style: what it draws at a fixed size in pixels (the circle of
    // an option button) follows the screen's scale.
    m_area->setProperty(ScaleProperty, scale);

    if (scaleChanged) {
        // The fonts first: a control sized after its text sees the new one.
        if (m_areaOwnFont || scale != 1.0) {
            // Scaled from the font taken at scale 1, never from the present one, so rounding does
            // not build up over many resizes.
            QFont font = m_areaFont;
            font.setPointSizeF(m_areaFont.pointSizeF() * scale);
            m_area->setFont(font);
        } else {
            m_area->setFont(QFont()); // back to the inherited font
        }
        for (const Control &c : m_controls)
            if (c.widget && c.points > 0)
                setPointSize(c.widget, c.points * scale);
    }
    for (const Control &c : m_controls) {
        // A control deleted since takeDesign() has a null QPointer and is skipped.
        if (!c.widget)
            continue;
        c.widget->setGeometry(c.widget->parentWidget() == m_area ? toArea(c.place)
                                                                 : scaled(c.place, scale));
    }
    // Comes after every control is placed, so a screen drawing its pictures afresh sees the new
    // geometry.
    if (scaleChanged && m_changed)
        m_changed(scale);
}

} // namespace tembrel
