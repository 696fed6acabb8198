#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace tembrel {

// Keeps a screen's layout at any size of its window: every control at its
// design place and its design font size, both times one scale, the design's
// whole area centred in the window. The screen makes its controls at the
// design's geometry (scale 1), then hands them over with takeDesign(); from
// then on a resize of the window (by dragging, by full screen, or when it
// opens scaled down to fit the display) lays them out again.
//
// Pictures are the screen's own: onScaleChanged() tells it to draw them
// afresh at the new scale (and to fit its texts again), so that nothing is
// ever a small picture stretched.
//
// At scale 1 in a window of the design's size every control stands exactly
// where the screen put it.
class ScreenScale final : public QObject {
    Q_OBJECT

public:
    // area: the widget whose controls are laid out, the window itself or
    // its client area; designSize its size at scale 1.
    ScreenScale(QWidget *area, QSize designSize);

    // Takes the place and font size of every control under the area as
    // they are now: the design. Controls inside a list, a scroll area or a
    // tab widget are laid out by their owner and left alone.
    void takeDesign();

    qreal scale() const { return m_scale; }
    QSize designSize() const { return m_designSize; }
    // A place of the design, for a control of the area, in the area's pixels.
    QRect toArea(QRect design) const;
    // A point of the area in the design's pixels.
    QPointF toDesign(QPointF areaPoint) const;
    // Where the design's area lies in the area.
    QRect designArea() const { return toArea(QRect(QPoint(0, 0), m_designSize)); }
    // Moves a control of the area to another design place (a marker that
    // moves in play), at the present scale.
    void moveTo(QWidget *control, QPoint designTopLeft);
    // Gives a control of the area another design place and size, at the
    // present scale.
    void placeAt(QWidget *control, QRect design);

    // Called after every change of scale.
    void onScaleChanged(std::function<void(qreal scale)> changed);
    // Lays the controls out for the area's present size at once, rather than
    // at its next resize event: a screen that makes costly pictures makes
    // them at the size it opens with, before it is first shown.
    void layOutNow() { layOut(); }

    // The area's property that holds its scale, for whatever draws inside it.
    static constexpr const char *ScaleProperty = "tembrelScreenScale";
    // The scale of the screen widget is laid out on: its own or its nearest
    // scaled ancestor's; 1 outside a scaled screen.
    static qreal scaleOf(const QWidget *widget);

    // The largest scale, at most 1, at which the design fits in room.
    static qreal fitting(QSize design, QSize room);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Control {
        QPointer<QWidget> widget;
        QRect place;  // in its parent, at scale 1
        qreal points; // its own font's size at scale 1, or 0 when inherited
    };

    void takeControls(QWidget *parent);
    void layOut();
    Control *find(const QWidget *control);

    QWidget *m_area;
    QSize m_designSize;
    std::vector<Control> m_controls;
    QFont m_areaFont; // the area's font at scale 1
    bool m_areaOwnFont = false;
    qreal m_scale = 1.0;
    QPoint m_origin;
    std::function<void(qreal)> m_changed;
};

} // namespace tembrel
