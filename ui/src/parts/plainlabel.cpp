// A label of plain, unwrapped text that lays each of its lines out once.
#include "parts/plainlabel.h"

#include <QFontMetricsF>
#include <QMargins>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTextOption>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace tarnwell::detail {
namespace {

// Characters that Qt's text drawing turns into something else first (a
// tab's stop, a space, a break, a text's shorter variant), or that would
// break a line of its own.
bool otherwiseLaidOut(QChar c)
{
    return c == u'\t' || c == u'\r' || c == QChar(0x85) || c == QChar(0x9c) ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A line as Qt lays out each line of a plain text: left to right, never
// wrapped (on a line as wide as it takes it), in the text's font.
std::unique_ptr<QTextLayout> laidOut(const QString &text, const QFont &font)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(0x01000000);
    layout->endLayout();
    return layout;
}

// Whether Qt lays the plain text `text`, in `pieces` between its line
// ends, out line by line as this label does. No text is measured as no text
// yet (a character's width), which Qt's label knows; an empty line has a
// height of its own, and a space that ends a line Qt counts otherwise at the
// end of a text than before a break.
bool laidOutLineByLine(const QString &text, const QStringList &pieces)
{
    return !text.isEmpty() && !text.isRightToLeft() &&
           std::none_of(text.cbegin(), text.cend(), otherwiseLaidOut) &&
           std::none_of(pieces.cbegin(), pieces.cend(), [](const QString &piece) {
               return piece.isEmpty() || piece.back().isSpace();
           });
}

} // namespace

bool PlainLabel::laidOutHere() const
{
    constexpr Qt::TextInteractionFlags laidOutApart =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    constexpr int across = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify;
    return textFormat() == Qt::PlainText && !wordWrap() && buddy() == nullptr && indent() < 0 &&
           frameShape() == QFrame::NoFrame && (textInteractionFlags() & laidOutApart) == 0 &&
           pixmap().isNull() &&
           (QStyle::visualAlignment(Qt::LeftToRight, alignment()) & across) == Qt::AlignLeft &&
           lines() != nullptr;
}

bool PlainLabel::paintedHere() const
{
    // A disabled label's text is drawn by the style's own rule, and a style
    // sheet's label in the sheet's colours.
    return laidOutHere() && isEnabled() && !style()->inherits("QStyleSheetStyle");
}

const PlainLabel::Lines *PlainLabel::lines() const
{
    const QString text = this->text();
    const QFont font = this->font();
    if (lines_ && lines_->text == text && lines_->font == font) {
        return lines_->here ? &*lines_ : nullptr;
    }
    const QStringList pieces = text.split(u'\n');
    Lines next{text, font, laidOutLineByLine(text, pieces), {}, {}};
    if (!next.here) {
        lines_ = std::move(next);
        return nullptr;
    }
    std::vector<Line> kept;
    if (lines_ && lines_->font == font) {
        kept = std::move(lines_->lines);
    }
    // As Qt places the lines of a text: each a leading below the last, on a
    // whole pixel.
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    qreal width = 0;
    for (const QString &piece : pieces) {
        const auto same =
            std::find_if(kept.begin(), kept.end(), [&](const Line &l) { return l.text == piece; });
        Line line;
        if (same != kept.end()) {
            line = std::move(*same);
            kept.erase(same);
        } else {
            line.text = piece;
            line.layout = laidOut(piece, font);
        }
        QTextLine laid = line.layout->lineAt(0);
        height = qCeil(height + leading);
        line.top = height;
        line.height = laid.ascent() + laid.descent();
        laid.setPosition(QPointF(0, line.top));
        height += line.height;
        width = std::max(width, laid.naturalTextWidth());
        next.lines.push_back(std::move(line));
    }
    next.size = QSize(qCeil(width), qCeil(height));
    lines_ = std::move(next);
    return &*lines_;
}

QSize PlainLabel::measured() const
{
    ensurePolished();
    const int extra = 2 * margin();
    const QMargins contents = contentsMargins();
    return (lines()->size + QSize(extra, extra) +
            QSize(contents.left() + contents.right(), contents.top() + contents.bottom()))
        .expandedTo(minimumSize());
}

QSize PlainLabel::sizeHint() const
{
    return laidOutHere() ? measured() : QLabel::sizeHint();
}

QSize PlainLabel::minimumSizeHint() const
{
    return laidOutHere() ? measured() : QLabel::minimumSizeHint();
}

void PlainLabel::paintEvent(QPaintEvent *event)
{
    if (!paintedHere()) {
        QLabel::paintEvent(event);
        return;
    }
    const Lines &laid = *lines();
    QPainter painter(this);
    const int m = margin();
    const QRectF box = contentsRect().adjusted(m, m, -m, -m);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    // As Qt draws a plain text in a box: the lines down to the first that
    // reaches the box's foot, aligned in the box as one block, clipped to
    // the box where they stand out of it.
    qreal height = 0;
    qreal width = 0;
    auto end = laid.lines.begin();
    while (end != laid.lines.end()) {
        height = end->top + end->height;
        width = std::max(width, end->layout->lineAt(0).naturalTextWidth());
        ++end;
        if (height >= box.height()) {
            break;
        }
    }
    const int align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    qreal down = 0;
    if ((align & Qt::AlignBottom) != 0) {
        down = box.height() - height;
    } else if ((align & Qt::AlignVCenter) != 0) {
        down = (box.height() - height) / 2;
    }
    if (!box.contains(QRectF(box.x(), box.y() + down, width, height))) {
        painter.setClipRect(box, Qt::IntersectClip);
    }
    for (auto line = laid.lines.begin(); line != end; ++line) {
        line->layout->lineAt(0).draw(&painter, QPointF(box.x(), box.y() + down));
    }
}

} // namespace tarnwell::detail
