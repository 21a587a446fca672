// The parts table's view.
#include "parts/partsview.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "parts/partsmodel.h"

namespace tarnwell::detail {

PartsView::PartsView(QWidget *parent) : QTableView(parent)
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
    // Its size hint is the whole table, which the window fits itself to.
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
}

int PartsView::textWidth(const QString &text) const
{
    // Qt lays a cell's text out in fractional pixels and rounds its width up.
    return static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text)));
}

void PartsView::fit(const PartsModel &model)
{
    // What the item delegate adds to a text, measured on one cell the first
    // time there is one (the face and the style stay), a pixel more for the
    // rounding of other texts, and the height of that cell's row; a header is as wide as the
    // header's style makes it (a dozen texts, no cell measured).
    if (cellMargin_ < 0 && model.rowCount() > 0) {
        const QModelIndex sample = model.index(0, 1);
        const QSize hint = sizeHintForIndex(sample);
        cellMargin_ = hint.width() - textWidth(sample.data().toString()) + 1;
        // Its row once, the grid line included.
        const int row = sizeHintForRow(0);
        verticalHeader()->setMinimumSectionSize(row);
        verticalHeader()->setDefaultSectionSize(row);
    }
    const int cellMargin = std::max(cellMargin_, 0);
    const int row = verticalHeader()->defaultSectionSize();
    clearSpans();
    for (int column = 0; column < model.columnCount(); ++column) {
        const QStringList texts = model.columnTexts(column);
        int widest = horizontalHeader()->sectionSizeHint(column);
        for (qsizetype k = 1; k < texts.size(); ++k) {
            widest = std::max(widest, textWidth(texts[k]) + cellMargin);
        }
        if (column == model.bandColumn()) {
            // Wide enough to tell bands apart, whatever the words need.
            widest = std::max({widest, row * 6, 80});
        }
        horizontalHeader()->resizeSection(column, widest);
    }
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.isReason(r)) {
            setSpan(r, 1, 1, model.columnCount() - 1);
        }
    }
}

QRect PartsView::visualRect(const QModelIndex &index) const
{
    const QRect whole = QTableView::visualRect(index);
    return whole.intersects(viewport()->rect()) ? whole : QRect();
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
