/*
 * Paints its stored picture at its top-left corner on every paint, the widget's edges cutting off
 * the rest.
 */
#include "widgets/BackgroundPanel.h"

#include <QPainter>

namespace tembrel {

BackgroundPanel::BackgroundPanel(const QPixmap &picture, QWidget *parent)
    : QWidget(parent), m_picture(picture)
{
}

void BackgroundPanel::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

} // namespace tembrel
