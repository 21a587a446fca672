/*
 * Fills the whole widget with the text colour, so its geometry alone shapes the line.
 */
#include "controls/linecontrol.h"

#include <QPainter>

namespace tarnwell::detail {

void LineControl::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Text));
}

} // namespace tarnwell::detail
