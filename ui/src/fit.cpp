// Finding the fallback face's size: every caption of the layout table
// measured once at each size, from the largest down.
#include "fit.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>

#include <cmath>

#include "tarnwell/layout.h"

namespace tarnwell::detail {
namespace {

using layout::Control;
using layout::Kind;
using layout::pixels;

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).remove(QLatin1Char('&'));
}

// The room a caption has inside a button or a tab beside its text.
struct Margins {
    int button;
    int tab;
};

// Whether the control's text fits its box in these fonts. Widths keep one
// pixel to spare: at a fractional scale a width in device pixels rounds.
bool fits(const Control &c, const QFont &regular, const QFont &bold, const Margins &margins)
{
    const QFont &font = c.weight == layout::Weight::Bold ? bold : regular;
    const QFontMetricsF metrics(font);
    const double width = pixels(c.c);
    const double height = pixels(c.d);
    switch (c.kind) {
    case Kind::Label:
        if (c.size == layout::LabelSize::Fixed) {
            // The box holds whole rows of the face's 13-pixel lines.
            const int lines =
                std::max(1, static_cast<int>(std::lround(height / layout::listRowHeight)));
            const QRectF laid =
                metrics.boundingRect(QRectF(0, 0, width - 1, 10000),
                                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text(c.text));
            return laid.width() <= width - 1 && laid.height() <= height &&
                   std::lround(laid.height() / metrics.lineSpacing()) == lines;
        }
        return metrics.horizontalAdvance(text(c.text)) <= width - 1 && metrics.height() <= height;
    case Kind::PushButton:
        return metrics.horizontalAdvance(text(c.text)) + margins.button <= width &&
               metrics.height() + 4 <= height;
    case Kind::TabControl: {
        const double tab = width / static_cast<double>(layout::tabCaptions.size());
        for (const std::string_view caption : layout::tabCaptions) {
            if (metrics.horizontalAdvance(text(caption)) + margins.tab > tab) {
                return false;
            }
        }
        return metrics.height() <= pixels(layout::tabRowHeight) - 2;
    }
    case Kind::ListBox:
        return metrics.height() <= layout::listRowHeight;
    case Kind::TextField:
        return metrics.height() + 4 <= height;
    case Kind::Line:
    case Kind::Rectangle:
        return true;
    }
    return true;
}

} // namespace

int fittingPixelSize(const std::function<QFont(bool, int)> &font, int largest, int smallest)
{
    const QStyle *style = QApplication::style();
    const Margins margins{
        style != nullptr ? 2 * style->pixelMetric(QStyle::PM_ButtonMargin) + 2 : 14,
        style != nullptr ? style->pixelMetric(QStyle::PM_TabBarTabHSpace) + 2 : 26,
    };
    for (int size = largest; size > smallest; --size) {
        const QFont regular = font(false, size);
        const QFont bold = font(true, size);
        bool all = true;
        for (const Control &c : layout::controls) {
            if (!fits(c, regular, bold, margins)) {
                all = false;
                break;
            }
        }
        if (all) {
            return size;
        }
    }
    return smallest;
}

} // namespace tarnwell::detail
