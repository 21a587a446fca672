// The parts table's view.
#include "parts/partsview.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <optional>

#include "parts/banddelegate.h"
#include "parts/celldelegate.h"
#include "parts/glyphink.h"
#include "parts/keptscrollbar.h"
#include "parts/partsheader.h"
#include "parts/partsmodel.h"

namespace tarnwell::detail {
namespace {

// Fills `rect` (the painter's coordinates) with the opaque `colour`, within
// the image.
void fillOpaque(const GlyphInk::Canvas &canvas, const QRect &rect, QRgb colour)
{
    const QRect inside = rect.translated(canvas.offset) & canvas.area;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(canvas.bits + y * canvas.stride) + inside.left();
        std::fill_n(line, inside.width(), colour);
    }
}

} // namespace

PartsView::PartsView(QWidget *parent) : QTableView(parent), glyphs_(font())
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setHorizontalHeader(new PartsHeader(this));
    verticalHeader()->hide();
    // Sizes the view sets itself (fit), never measured from the cells.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setVerticalScrollBar(new KeptScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new KeptScrollBar(Qt::Horizontal, this));
    cells_ = new CellDelegate(glyphs_, this);
    setItemDelegate(cells_);
}

qreal PartsView::advance(const QString &text) const
{
    return glyphs_.holds(text) ? glyphs_.width(text)
                               : QFontMetricsF(font()).horizontalAdvance(text);
}

void PartsView::fit(const PartsModel &model)
{
    // The row's height measured once, on the first row there is (the face
    // and the style stay), the grid line included.
    if (rowHeight_ < 0 && model.rowCount() > 0) {
        rowHeight_ = sizeHintForRow(0);
        verticalHeader()->setMinimumSectionSize(rowHeight_);
        verticalHeader()->setDefaultSectionSize(rowHeight_);
    }
    headerWidths_.clear();
    measured_.clear();
    for (int column = 0; column < model.columnCount(); ++column) {
        headerWidths_.push_back(horizontalHeader()->sectionSizeHint(column));
    }
    fitColumns(model, false);
    fitSpans(model);
}

void PartsView::fitSpans(const PartsModel &model)
{
    clearSpans();
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.isReason(r)) {
            setSpan(r, 1, 1, model.columnCount() - 1);
        }
    }
}

void PartsView::fitColumns(const PartsModel &model, bool steady)
{
    const int slack = steady ? 2 * fontMetrics().horizontalAdvance(QLatin1Char('0')) : 0;
    measured_.resize(static_cast<std::size_t>(model.columnCount()));
    for (int column = 0; column < model.columnCount(); ++column) {
        // The widest text by the face's advances; the delegate measures that
        // one cell, a pixel more for its rounding of the others.
        int widestRow = -1;
        qreal widest = -1;
        for (int r = 0; r < model.rowCount(); ++r) {
            if (model.isReason(r) && column > 0) {
                continue;
            }
            const qreal width = advance(model.shown(r, column));
            if (width > widest) {
                widest = width;
                widestRow = r;
            }
        }
        const int now = columnWidth(column);
        const int header = headerWidths_.at(static_cast<std::size_t>(column));
        Measured &last = measured_[static_cast<std::size_t>(column)];
        int need = 0;
        if (widestRow >= 0 && steady && widest == last.widest) {
            need = last.width; // the same advances measure the same
        } else if (widestRow >= 0) {
            // Where the last measure's margin leaves the texts a pixel or
            // more inside the header, or inside the column's slack either
            // way, a measure would change nothing.
            const qreal guess = widest + last.width - last.widest;
            const bool known = steady && last.widest >= 0;
            if (known && header < now && guess <= now - 1 && guess >= now - slack + 1) {
                continue;
            }
            if (!(known && guess <= header - 1)) {
                need = sizeHintForIndex(model.index(widestRow, column)).width() + 1;
                last = {widest, need};
            }
        }
        const int width = std::max(header, need);
        if (width > now || width < now - slack) {
            horizontalHeader()->resizeSection(column, width);
        }
    }
}

QSize PartsView::wholeSize() const
{
    const int frame = 2 * frameWidth();
    return {horizontalHeader()->length() + frame,
            horizontalHeader()->sizeHint().height() + verticalHeader()->length() + frame};
}

QRect PartsView::visualRect(const QModelIndex &index) const
{
    const QRect whole = QTableView::visualRect(index);
    return whole.intersects(viewport()->rect()) ? whole : QRect();
}

int PartsView::spanEnd(const PartsModel &parts, int row, int column)
{
    return parts.isReason(row) && column == 1 ? parts.columnCount() - 1 : column;
}

QRect PartsView::cellRect(const Pass &pass, const PartsModel &parts, int row, int top, int height,
                          int column)
{
    const int last = spanEnd(parts, row, column);
    const auto [x, width] = pass.columns[static_cast<std::size_t>(column)];
    const auto [lastX, lastWidth] = pass.columns[static_cast<std::size_t>(last)];
    return {x, top, lastX + lastWidth - x - 1, height - 1};
}

QPoint PartsView::tableEnd(const PartsModel &parts) const
{
    const int column = parts.columnCount() - 1;
    const int row = parts.rowCount() - 1;
    return {columnViewportPosition(column) + columnWidth(column),
            rowViewportPosition(row) + rowHeight(row)};
}

PartsView::Pass PartsView::pass() const
{
    Pass p;
    initViewItemOption(&p.option);
    p.current = currentIndex();
    const QPalette::ColorGroup group = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    p.ink = palette().color(group, QPalette::Text);
    p.bandColours = palette();
    p.bandColours.setCurrentColorGroup(QPalette::Active);
    p.margin = CellDelegate::margin(style(), this);
    // Asked of the font once: each question locks its database.
    p.line = {p.option.fontMetrics.height(), p.option.fontMetrics.ascent()};
    p.selection = selectionModel() != nullptr && selectionModel()->hasSelection();
    const int columns = model() != nullptr ? model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        p.columns.emplace_back(columnViewportPosition(column), columnWidth(column));
    }
    if (const auto *parts = qobject_cast<const PartsModel *>(model()); parts != nullptr) {
        p.end = tableEnd(*parts);
    }
    return p;
}

void PartsView::paintEvent(QPaintEvent *event)
{
    const auto *parts = qobject_cast<const PartsModel *>(model());
    if (parts == nullptr || parts->rowCount() == 0 || parts->columnCount() == 0) {
        return; // nothing but the background, as Qt's table leaves it
    }
    const QRect dirty = event->rect();
    const Pass each = pass();
    // Below or right of the table there is only the background.
    if (dirty.top() >= each.end.y() || dirty.left() >= each.end.x()) {
        return;
    }
    for (FaceGlyphs::Run &run : runs_) {
        run.glyphs.clear();
        run.positions.clear();
    }
    const int first = std::max(rowAt(dirty.top()), 0);
    int last = rowAt(dirty.bottom());
    last = last < 0 ? parts->rowCount() - 1 : last;
    const int left = std::max(columnAt(dirty.left()), 0);
    int right = columnAt(dirty.right());
    right = right < 0 ? parts->columnCount() - 1 : right;
    QPainter painter(viewport());
    cells_->gatherInto(&runs_);
    for (int row = first; row <= last; ++row) {
        paintRow(painter, *parts, each, row, left, right);
    }
    cells_->gatherInto(nullptr);
    paintGrid(painter, *parts, each, event->region());
    glyphs_.draw(painter, runs_, event->region());
}

void PartsView::paintRow(QPainter &painter, const PartsModel &parts, const Pass &pass, int row,
                         int left, int right)
{
    const int band = parts.bandColumn();
    const bool reason = parts.isReason(row);
    const int top = rowViewportPosition(row);
    const int height = rowHeight(row);
    // A reason's cell starts at column 1, wherever the paint starts.
    const int from = reason && left > 1 ? 1 : left;
    const int to = reason ? std::min(right, 1) : right;
    for (int column = from; column <= to; ++column) {
        const QRect rect = cellRect(pass, parts, row, top, height, column);
        const QString &text = parts.shown(row, column);
        const bool bar = column == band && !reason;
        const bool current = row == pass.current.row() && column == pass.current.column();
        const bool plain =
            !current && (bar || glyphs_.holds(text)) &&
            !(pass.selection && selectionModel()->isSelected(model()->index(row, column)));
        if (!plain) {
            paintAsQt(painter, pass, model()->index(row, column), rect);
        } else if (bar) {
            BandDelegate::drawBar(&painter, rect, parts.band(row), false, pass.bandColours);
        } else {
            glyphs_.add(runs_, pass.ink,
                        CellDelegate::origin(rect, glyphs_.width(text), parts.isFigure(row, column),
                                             pass.line, pass.margin),
                        text);
        }
    }
}

void PartsView::paintAsQt(QPainter &painter, const Pass &pass, const QModelIndex &index,
                          const QRect &rect)
{
    QStyleOptionViewItem option = pass.option;
    option.rect = rect;
    if (selectionModel()->isSelected(index)) {
        option.state |= QStyle::State_Selected;
    }
    if (index == pass.current && (hasFocus() || viewport()->hasFocus())) {
        option.state |= QStyle::State_HasFocus;
    }
    option.palette.setCurrentColorGroup(QPalette::Normal);
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
    // Its text drawn at once, not gathered: a style may draw over it (the
    // focus of Fusion is a tint over the cell).
    cells_->gatherInto(nullptr);
    itemDelegateForIndex(index)->paint(&painter, option, index);
    cells_->gatherInto(&runs_);
}

void PartsView::paintGrid(QPainter &painter, const PartsModel &parts, const Pass &pass,
                          const QRegion &dirty) const
{
    const int columns = parts.columnCount();
    const int rows = parts.rowCount();
    // The table's last pixel on each side; the view's rest is background.
    const int xEnd = pass.end.x() - 1;
    const int yEnd = pass.end.y() - 1;
    // A solid line one pixel wide covers the pixels a rectangle one pixel
    // across covers, and a filled rectangle costs a fraction of a stroked
    // line; other styles of line are drawn as lines, a half pixel in, on
    // the pixels' centres, as Qt's table draws its grid. Each line is cut to
    // the part of the region it is drawn for (where the region's edge cuts
    // a row or a column, its line lies outside).
    QList<QRect> lines;
    QRegion spans;
    for (QRect area : dirty) {
        area.setRight(std::min(area.right(), xEnd));
        area.setBottom(std::min(area.bottom(), yEnd));
        if (!area.isValid()) {
            continue;
        }
        const int top = std::max(rowAt(area.top()), 0);
        int bottom = rowAt(area.bottom());
        bottom = bottom < 0 ? rows - 1 : bottom;
        for (int row = top; row <= bottom; ++row) {
            const int y = rowViewportPosition(row);
            const int height = rowHeight(row);
            lines.append(QRect(area.left(), y + height - 1, area.width(), 1) & area);
            if (parts.isReason(row)) {
                spans += cellRect(pass, parts, row, y, height, 1);
            }
        }
        const int left = std::max(columnAt(area.left()), 0);
        int right = columnAt(area.right());
        right = right < 0 ? columns - 1 : right;
        for (int column = left; column <= right; ++column) {
            const auto [x, width] = pass.columns[static_cast<std::size_t>(column)];
            lines.append(QRect(x + width - 1, area.top(), 1, area.height()) & area);
        }
    }
    const int hint = style()->styleHint(QStyle::SH_Table_GridLineColor, &pass.option, this);
    painter.save();
    if (!spans.isEmpty()) {
        painter.setClipRegion(QRegion(viewport()->rect()) - spans);
    }
    const QColor colour = QColor::fromRgba(static_cast<QRgb>(hint));
    if (gridStyle() == Qt::SolidLine) {
        // Opaque lines, each within the paint's region and none cut by a
        // span, are written straight into the image where the painter
        // allows it (as a painter fills an opaque rectangle).
        const std::optional<GlyphInk::Canvas> canvas =
            spans.isEmpty() && colour.alpha() == 255 ? GlyphInk::canvasOf(painter) : std::nullopt;
        for (const QRect &line : lines) {
            if (canvas) {
                fillOpaque(*canvas, line, colour.rgba());
            } else {
                painter.fillRect(line, colour);
            }
        }
    } else {
        painter.setPen(QPen(colour, 1, gridStyle()));
        for (const QRect &line : lines) {
            painter.drawLine(QLineF(line.topLeft(), line.bottomRight()).translated(0.5, 0.5));
        }
    }
    painter.restore();
}

void PartsView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                            const QList<int> &roles)
{
    if (!topLeft.isValid() || topLeft.row() != bottomRight.row() || topLeft == bottomRight) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // What Qt's view does for a range (it has no editors to update here,
    // and tells assistive technology of the range), but for its repaint:
    // the row from the range's first cell to its last, grid lines and all,
    // so that the rows of a calculation make one rectangle (the series and
    // the pick, which stay, left out), where their changed cells alone
    // would make a ragged region that costs more to clip than they save.
    if (isVisible()) {
        const int row = topLeft.row();
        // The last cell across the columns it spans (a reason's).
        const int last = bottomRight.column() + columnSpan(row, bottomRight.column()) - 1;
        const int left = columnViewportPosition(topLeft.column());
        viewport()->update(left, rowViewportPosition(row),
                           columnViewportPosition(last) + columnWidth(last) - left, rowHeight(row));
    }
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(topLeft.row());
        event.setFirstColumn(topLeft.column());
        event.setLastRow(bottomRight.row());
        event.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&event);
    }
}

void PartsView::focusInEvent(QFocusEvent *event)
{
    // Qt's view makes its first cell current as it takes the focus, and
    // tells assistive technology of that cell before of the table itself: a
    // screen reader is left on the table, and its first Down lands on the
    // second row, the first never heard. Left with no current cell, the
    // first Down makes the first row current.
    QAbstractScrollArea::focusInEvent(event); // NOLINT: skips the view's own on purpose
    viewport()->update();
}

} // namespace tarnwell::detail
