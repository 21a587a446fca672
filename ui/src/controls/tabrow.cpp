#include "controls/tabrow.h"

#include <QFontMetricsF>
#include <QStyle>

#include <vector>

#include "tarnwell/layout.h"

namespace tarnwell::detail {

QSize TabRow::tabSizeHint(int index) const
{
    // What each caption needs: its text and the style's room beside it, the
    // pixel to spare of every caption that must fit its box.
    const QFontMetricsF metrics(font());
    const int room = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this) + 2;
    std::vector<double> needs;
    needs.reserve(static_cast<std::size_t>(count()));
    for (int k = 0; k < count(); ++k) {
        needs.push_back(metrics.horizontalAdvance(tabText(k)) + room);
    }
    const auto k = static_cast<std::size_t>(index);
    return {layout::tabEdge(width(), needs, k + 1) - layout::tabEdge(width(), needs, k), height()};
}

} // namespace tarnwell::detail
