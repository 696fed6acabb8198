/*
 * A proxy of the desktop style that scales the option button's circle, the check box's box, their
 * label spacing and the tables' cell and heading margins by the screen's scale, widens scroll bars
 * on a larger screen, and paints the menu bar's overflow icon from code. The icon engine draws its
 * chevrons in a unit square that the painter maps onto the largest centred square of the asked
 * rectangle, so one path serves every size and both directions; pixmap() paints that same path
 * onto a transparent picture.
 */
#include "widgets/ProgramStyle.h"

#include "widgets/ScreenScale.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace tembrel {

namespace {

// Two chevrons pointing right (or down), drawn at whatever size is asked.
class OverflowIconEngine final : public QIconEngine {
public:
    explicit OverflowIconEngine(Qt::Orientation direction) : m_direction(direction) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // The icon stays square: in a 32×20 rectangle side is 20, and the chevrons fill a 20×20
        // square centred in it.
        const double side = std::min(rect.width(), rect.height());
        QPainterPath chevrons;
        // Two chevrons in unit coordinates, each 0.3 wide and spanning 0.2 to 0.8 in height; the
        // second begins at x 0.5, where the first has its tip.
        for (const double start : {0.2, 0.5}) {
            chevrons.moveTo(start, 0.2);
            chevrons.lineTo(start + 0.3, 0.5);
            chevrons.lineTo(start, 0.8);
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Centres the square on the rectangle, shifted by half a pixel so that coordinates fall on
        // pixel centres.
        painter->translate(rect.center() - QPointF(side, side) / 2 + QPointF(0.5, 0.5));
        painter->scale(side, side);
        // Rotating about the square's centre (0.5, 0.5) keeps the turned chevrons inside the unit
        // square.
        if (m_direction == Qt::Vertical) { // turned a quarter: pointing down
            painter->translate(0.5, 0.5);
            painter->rotate(90);
            painter->translate(-0.5, -0.5);
        }
        const QColor ink = mode == QIcon::Disabled ? QColor(128, 128, 128) : QColor(32, 32, 32);
        // The pen width is in unit coordinates after scale(), so 1.5 / side keeps it 1.5 pixels at
        // any size: at side 20 it is 0.075 units.
        painter->setPen(QPen(ink, 1.5 / side, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(chevrons);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, picture.rect(), mode, state);
        return picture;
    }

    // The direction is the engine's one state, so a copy needs nothing else.
    QIconEngine *clone() const override { return new OverflowIconEngine(m_direction); }

private:
    Qt::Orientation m_direction;
};

} // namespace

ProgramStyle::ProgramStyle() = default;

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                              const QWidget *widget) const
{
    // Starts from the desktop style's own value and changes only the metrics listed below.
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_RadioButtonLabelSpacing:
    case PM_CheckBoxLabelSpacing:
    // The room beside a cell's or a heading's text, which the statistics'
    // tables measure their columns with.
    case PM_FocusFrameHMargin:
    // Scaled by the nearest screen scale and at least 1, so a small scale never rounds a metric to
    // 0: 13 pixels at scale 0.5 give qRound(6.5), 7.
    case PM_HeaderMargin: return std::max(1, qRound(size * ScreenScale::scaleOf(widget)));
    // A scroll bar grows with a screen made larger, never narrower than a
    // hand can use.
    case PM_ScrollBarExtent: return std::max(size, qRound(size * ScreenScale::scaleOf(widget)));
    default: return size;
    }
}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    switch (standardIcon) {
    // Each call builds a new engine owned by the icon, so no image file is read for either
    // overflow button.
    case SP_ToolBarHorizontalExtensionButton: return QIcon(new OverflowIconEngine(Qt::Horizontal));
    case SP_ToolBarVerticalExtensionButton: return QIcon(new OverflowIconEngine(Qt::Vertical));
    default: return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

} // namespace tembrel
