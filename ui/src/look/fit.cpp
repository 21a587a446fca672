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
// its text breaks where the face breaks it; nothing where its room cannot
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
    const layout::Box room = layout::roomOf(c);
    if (width > pixels(room.width) || height > pixels(room.height)) {
        return std::nullopt;
    }
    const QString all = text(c.text);
    if (wrapped(all, font, width) != lines || wrapped(all, font, width + 1) != lines) {
        return std::nullopt;
    }
    return width;
}

// Whether a label's text that fits its text fits its room, a pixel to spare.
bool fitsRoom(const Control &c, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const layout::Box room = layout::roomOf(c);
    return metrics.horizontalAdvance(text(c.text)) <= pixels(room.width) - 1 &&
           metrics.height() <= pixels(room.height);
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

// Whether every label of `group` fits its room at this size.
bool groupFits(layout::LabelGroup group, const std::function<QFont(bool, int)> &font, int size)
{
    for (const Control &c : layout::controls) {
        if (c.kind != Kind::Label || c.group != group) {
            continue;
        }
        const QFont f = font(c.weight == layout::Weight::Bold, size);
        if (c.size == layout::LabelSize::Fixed ? !wrapWidth(c, f).has_value() : !fitsRoom(c, f)) {
            return false;
        }
    }
    return true;
}

// The labels of one group share the largest size at which all of them fit.
void fitGroup(layout::LabelGroup group, const std::function<QFont(bool, int)> &font, int largest,
              int smallest)
{
    int size = largest;
    while (size > smallest && !groupFits(group, font, size)) {
        --size;
    }
    for (const Control &c : layout::controls) {
        if (c.kind == Kind::Label && c.group == group) {
            QFont f = font(c.weight == layout::Weight::Bold, size);
            const int wrap = c.size == layout::LabelSize::Fixed ? wrapWidth(c, f).value_or(0) : 0;
            labelFits.push_back({c.name, std::move(f), wrap});
        }
    }
}

} // namespace

int fittingPixelSize(const std::function<QFont(bool, int)> &font, int largest, int smallest)
{
    labelFits.clear();
    for (const auto group : {layout::LabelGroup::Schematic, layout::LabelGroup::Prompt,
                             layout::LabelGroup::Description, layout::LabelGroup::Note}) {
        fitGroup(group, font, largest, smallest);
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

QSize fitLabel(QWidget &label, const Control &c)
{
    const QSize box(pixels(c.c), pixels(c.d));
    for (const LabelFit &fit : labelFits) {
        if (fit.name == c.name) {
            label.setFont(fit.font);
            if (fit.wrap == 0) {
                return box;
            }
            // A wrapping label wider or higher than its box takes the room
            // it needs of the room beside it.
            const QFontMetricsF metrics(fit.font);
            const auto lines = static_cast<double>(faceLines(c).size());
            const QSize needs(fit.wrap,
                              static_cast<int>(std::ceil((lines - 1) * metrics.lineSpacing() +
                                                         metrics.height())));
            const QSize grown = box.expandedTo(needs);
            label.setContentsMargins(0, 0, grown.width() - fit.wrap, 0);
            return grown;
        }
    }
    return box;
}

} // namespace tarnwell::detail
