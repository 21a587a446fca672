// The parts table's view.
#include "parts/partsview.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QStyle>
#include <QTimer>

#include <algorithm>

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
    return fontMetrics().horizontalAdvance(text);
}

void PartsView::fit(const PartsModel &model)
{
    // A cell's text stands inside the style's focus margins, one pixel more
    // on each side, as Qt's item delegate draws it; a header's inside the
    // header margins.
    const int cellMargin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int headerMargin =
        2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    const int line = fontMetrics().height();
    const int row =
        line + 2 * (style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this) + 1);
    verticalHeader()->setDefaultSectionSize(row);
    verticalHeader()->setMinimumSectionSize(row);
    const QFontMetrics header(horizontalHeader()->font());
    clearSpans();
    for (int column = 0; column < model.columnCount(); ++column) {
        const QStringList texts = model.columnTexts(column);
        int widest = header.horizontalAdvance(texts.front()) + headerMargin;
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
    QTableView::focusInEvent(event);
    if (model() == nullptr || model()->rowCount() == 0) {
        return;
    }
    if (!currentIndex().isValid()) {
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    }
    // Qt tells assistive technology of the current cell inside this event,
    // before the focus of the table itself, so a screen reader is left on
    // the table and its first Down lands on the second row. Told again
    // after it, the current cell is what the reader is on.
    QTimer::singleShot(0, this, [view = QPointer<PartsView>(this)] {
        if (view != nullptr && view->hasFocus() && view->currentIndex().isValid()) {
            view->currentChanged(view->currentIndex(), QModelIndex());
        }
    });
}

} // namespace tarnwell::detail
