// The parts table's view.
#include "parts/partsview.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>

#include <algorithm>

#include "parts/celldelegate.h"
#include "parts/partsmodel.h"

namespace tarnwell::detail {

PartsView::PartsView(QWidget *parent) : QTableView(parent), glyphs_(font())
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    // Sizes the view sets itself (fit), never measured from the cells.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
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
    // A header's size, as its style makes it, stays with its text.
    headerHeight_ = horizontalHeader()->sizeHint().height();
    headerWidths_.clear();
    for (int column = 0; column < model.columnCount(); ++column) {
        headerWidths_.push_back(horizontalHeader()->sectionSizeHint(column));
    }
    fitColumns(model);
    clearSpans();
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.isReason(r)) {
            setSpan(r, 1, 1, model.columnCount() - 1);
        }
    }
}

void PartsView::fitColumns(const PartsModel &model)
{
    for (int column = 0; column < model.columnCount(); ++column) {
        // The widest text by the face's advances; the delegate measures that
        // one cell, a pixel more for its rounding of the others.
        int widestRow = -1;
        qreal widest = -1;
        for (int r = 0; r < model.rowCount(); ++r) {
            if (model.isReason(r) && column > 0) {
                continue;
            }
            const qreal width = advance(model.index(r, column).data().toString());
            if (width > widest) {
                widest = width;
                widestRow = r;
            }
        }
        int width = headerWidths_.at(static_cast<std::size_t>(column));
        if (widestRow >= 0) {
            width = std::max(width, sizeHintForIndex(model.index(widestRow, column)).width() + 1);
        }
        horizontalHeader()->resizeSection(column, width);
    }
}

QSize PartsView::wholeSize() const
{
    const int frame = 2 * frameWidth();
    return {horizontalHeader()->length() + frame,
            headerHeight_ + verticalHeader()->length() + frame};
}

QRect PartsView::visualRect(const QModelIndex &index) const
{
    const QRect whole = QTableView::visualRect(index);
    return whole.intersects(viewport()->rect()) ? whole : QRect();
}

void PartsView::paintEvent(QPaintEvent *event)
{
    for (FaceGlyphs::Run &run : runs_) {
        run.glyphs.clear();
        run.positions.clear();
    }
    cells_->gatherInto(&runs_);
    QTableView::paintEvent(event);
    cells_->gatherInto(nullptr);
    QPainter painter(viewport());
    glyphs_.draw(painter, runs_);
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
