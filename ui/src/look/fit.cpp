// Finding the fallback face's sizes: every caption of the layout table
// measured once at each size, from the largest down.
#include "look/fit.h"
#include "qstring.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>

#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace tarnwell::detail {
namespace {

using layout::Control;
using layout::Kind;
using layout::pixels;

QString text(std::string_view s)
{
    return qstring(s).remove(QLatin1Char('&'));
}

// Where the face the layout is drawn for breaks the wrapping labels' texts:
// the words that begin the second line. A fixed label not named here is one
// line.
struct Break {
    std::string_view label;
    std::string_view secondLine;
};
constexpr std::array faceBreaks = {
    Break{"Label10", "and there value"},
    Break{"Label13", "with a known value"},
};

// The label's text in the face's lines.
QStringList faceLines(const Control &c)
{
    const QString all = text(c.text);
    for (const Break &b : faceBreaks) {
        if (b.label == c.name) {
            const qsizetype at = all.indexOf(QLatin1Char(' ') + text(b.secondLine));
            Q_ASSERT(at > 0);
            return {all.left(at), all.mid(at + 1)};
        }
    }
    return {all};
}

// The lines a word-wrapping label of this width makes of the text, as Qt
// lays out a label's plain text.
QStringList wrapped(const QString &all, const QFont &font, int width)
{
    QTextLayout layout(all, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << all.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// The width a wrapping label of control `c` is given in this font, so that
// its text breaks where the face breaks it; nothing where the box cannot
// hold those lines. Every line keeps a pixel to spare (at a fractional scale
// a width in device pixels rounds), and the lines stay the same a pixel
// wider, so a rounding never moves a word.
std::optional<int> wrapWidth(const Control &c, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const QStringList lines = faceLines(c);
    double widest = 0;
    for (const QString &line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const int width = static_cast<int>(std::ceil(widest)) + 1;
    const double height =
        static_cast<double>(lines.size() - 1) * metrics.lineSpacing() + metrics.height();
    if (width > pixels(c.c) || height > pixels(c.d)) {
        return std::nullopt;
    }
    const QString all = text(c.text);
    if (wrapped(all, font, width) != lines || wrapped(all, font, width + 1) != lines) {
        return std::nullopt;
    }
    return width;
}

// Whether a label's text that fits its text fits the table's box.
bool fitsBox(const Control &c, const QFont &font)
{
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(text(c.text)) <= pixels(c.c) - 1 &&
           metrics.height() <= pixels(c.d);
}

// The room a caption has inside a button or a tab beside its text.
struct Margins {
    int button;
    int tab;
};

// Whether the text of a control other than a label fits its box in this
// font. Widths keep one pixel to spare, as above.
bool fits(const Control &c, const QFont &font, const Margins &margins)
{
    const QFontMetricsF metrics(font);
    const double width = pixels(c.c);
    const double height = pixels(c.d);
    switch (c.kind) {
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
    case Kind::Label:
    case Kind::Line:
    case Kind::Rectangle:
        return true;
    }
    return true;
}

// A label's font and, for a wrapping one, the width it wraps in.
struct LabelFit {
    std::string_view name;
    QFont font;
    int wrap = 0;
};

// Set once by fittingPixelSize.
std::vector<LabelFit> labelFits;

LabelFit fitLabelAlone(const Control &c, const std::function<QFont(bool, int)> &font, int largest,
                       int smallest)
{
    const bool bold = c.weight == layout::Weight::Bold;
    for (int size = largest; size > smallest; --size) {
        QFont f = font(bold, size);
        if (c.size == layout::LabelSize::Fixed) {
            if (const auto width = wrapWidth(c, f)) {
                return {c.name, std::move(f), *width};
            }
        } else if (fitsBox(c, f)) {
            return {c.name, std::move(f)};
        }
    }
    const QFont f = font(bold, smallest);
    return {c.name, f, c.size == layout::LabelSize::Fixed ? wrapWidth(c, f).value_or(0) : 0};
}

} // namespace

int fittingPixelSize(const std::function<QFont(bool, int)> &font, int largest, int smallest)
{
    labelFits.clear();
    for (const Control &c : layout::controls) {
        if (c.kind == Kind::Label) {
            labelFits.push_back(fitLabelAlone(c, font, largest, smallest));
        }
    }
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
            if (!fits(c, c.weight == layout::Weight::Bold ? bold : regular, margins)) {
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

void fitLabel(QWidget &label, const Control &c)
{
    for (const LabelFit &fit : labelFits) {
        if (fit.name == c.name) {
            label.setFont(fit.font);
            if (fit.wrap > 0) {
                label.setContentsMargins(0, 0, pixels(c.c) - fit.wrap, 0);
            }
            return;
        }
    }
}

} // namespace tarnwell::detail
