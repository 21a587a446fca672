// The parts table's text cells.
#include "parts/celldelegate.h"

#include <QApplication>
#include <QPainter>

namespace tarnwell::detail {

// Paints a cell as a selection fill, one line of text and a focus frame, in that order. paint()
// measures the text with the glyph set if that holds it, otherwise with the font metrics, and
// origin() turns the width into a baseline point. While gatherInto() has a run list set, texts the
// glyph set holds are added to that list and are not painted here, so whoever set the list has to
// draw them; other texts are still painted at once.
CellDelegate::CellDelegate(const FaceGlyphs &glyphs, QObject *parent)
    : QStyledItemDelegate(parent), glyphs_(glyphs)
{
}

int CellDelegate::margin(const QStyle *style, const QWidget *widget)
{
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

QPointF CellDelegate::origin(const QRect &rect, qreal width, bool right, Line line, int margin)
{
    const QRect area = rect.adjusted(margin, 0, -margin, 0);
    // QRect::right() is the last column inside the rectangle, one short of its edge, hence the 1
    // added before the width is taken off.
    const qreal x = right ? area.right() + 1 - width : area.left();
    // Centres the line, then goes down to its baseline: in a cell 20 high, a line of 14 with an
    // ascent of 11 sits at top + 3 + 11.
    const int y = area.top() + (area.height() - line.height) / 2 + line.ascent;
    return {x, static_cast<qreal>(y)};
}

void CellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    const QStyle *style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Active) != 0 ? QPalette::Active : QPalette::Inactive;
    if (selected) {
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    // An index with no alignment gives empty flags, which place the text on the left.
    const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    const QFontMetrics &metrics = option.fontMetrics;
    const bool plain = glyphs_.holds(text);
    const qreal width = plain ? glyphs_.width(text) : metrics.horizontalAdvance(text);
    const QPointF at = origin(option.rect, width, (alignment & Qt::AlignRight) != 0,
                              {metrics.height(), metrics.ascent()}, margin(style, option.widget));
    // The view paints with its own face, and sizes every column to hold
    // its texts: no font to set, nothing to clip.
    const QColor colour =
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    if (plain && runs_ != nullptr) {
        glyphs_.add(*runs_, colour, at, text);
    } else if (plain) {
        painter->setPen(colour);
        glyphs_.draw(*painter, at, text);
    } else {
        painter->setPen(colour);
        painter->drawText(at, text);
    }
    if ((option.state & QStyle::State_HasFocus) != 0) {
        QStyleOptionFocusRect focus;
        // Assigning through the base class takes over the fields all style options share, such as
        // the state and palette; the focus option's own background colour is set below.
        focus.QStyleOption::operator=(option);
        focus.rect = option.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor =
            option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

} // namespace tarnwell::detail
