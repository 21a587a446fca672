/*
 * Paints the fill first, then the border over it.
 */
#include "controls/rectanglecontrol.h"

#include <QPainter>

namespace tarnwell::detail {

void RectangleControl::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(QPen(palette().color(QPalette::Text), 0));
    // The pen's outline reaches one pixel past the rectangle's size; unshrunk, the right and
    // bottom edges would be clipped.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tarnwell::detail
