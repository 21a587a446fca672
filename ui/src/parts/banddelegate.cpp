// The worst-case band drawn as a bar.
#include "parts/banddelegate.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace tarnwell::detail {

// Paints a band cell in two layers. The style first draws the item's background and selection from
// an option whose text is blanked, then drawBar() lays the bar and its mark on top, using four
// numbers read from the index under the delegate's roles. drawBar() is static and takes what it
// needs as arguments, so it can draw without a model or an index.
void BandDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QStyle *style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    drawBar(painter, option.rect,
            {index.data(lowRole).toDouble(), index.data(highRole).toDouble(),
             index.data(wantedRole).toDouble(), index.data(spanRole).toDouble()},
            (option.state & QStyle::State_Selected) != 0, option.palette);
}

void BandDelegate::drawBar(QPainter *painter, const QRect &rect, const PartsModel::Band &band,
                           bool selected, const QPalette &palette)
{
    // Written as a negation so that a NaN span is turned away along with zero and below, since the
    // span is a divisor further down.
    if (!(band.span > 0)) {
        return;
    }
    const QRect area = rect.adjusted(4, 0, -4, 0);
    const double middle = area.left() + area.width() / 2.0;
    const auto at = [&](double v) {
        // In a cell 208 wide starting at 0, the area runs from 4 to 203 and the middle is 104.
        // With 5 wanted and a span of 1, 5.5 lands on 154, while 7 would land on 304 and is held
        // at 203.
        return std::clamp(middle + (v - band.wanted) / band.span * (area.width() / 2.0),
                          static_cast<double>(area.left()), static_cast<double>(area.right()));
    };
    const int height = std::max(4, area.height() / 3);
    // The extra pixel on the right keeps a band whose two ends are equal visible.
    const QRectF bar(QPointF(at(band.low), area.center().y() - height / 2.0),
                     QPointF(at(band.high) + 1, area.center().y() + height / 2.0));
    painter->save();
    painter->fillRect(bar, selected ? palette.highlightedText() : palette.highlight());
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    // Drawn after the bar, so the bar cannot cover the mark.
    painter->drawLine(QPointF(middle, area.top() + 1), QPointF(middle, area.bottom() - 1));
    painter->restore();
}

QSize BandDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Wide enough to tell bands apart, whatever the text would need.
    const QSize text = QStyledItemDelegate::sizeHint(option, index);
    return {std::max(text.height() * 6, 80), text.height()};
}

} // namespace tarnwell::detail
