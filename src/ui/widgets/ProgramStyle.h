#pragma once

#include <QProxyStyle>

namespace tembrel {

// The desktop's own style, with two changes. The circle of an option
// button (and the box of a check box) grows and shrinks with the screen's
// scale, like everything else on the screen, instead of keeping the
// desktop's size in pixels. And one picture is drawn instead of read from a
// file: the menu bar's overflow button. Qt creates that button with every
// menu bar, and reading its PNG makes Qt's image reader open every image
// plugin installed (SVG, JPEG, GIF, ...) to ask which of them reads it,
// which slows the start-up and adds their libraries to the program's
// memory. Tembrel's one menu never overflows, so the button is never shown.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT

public:
    ProgramStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace tembrel
