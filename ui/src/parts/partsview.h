#pragma once

// The parts table's view: sized from its texts once per fill, heard from
// its first row, and showing to a screen reader only what is in sight.

#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <utility>
#include <vector>

#include "parts/celldelegate.h"
#include "parts/faceglyphs.h"

namespace tarnwell::detail {

class PartsModel;

class PartsView final : public QTableView {
    Q_OBJECT
  public:
    explicit PartsView(QWidget *parent);

    // Sizes every column to its widest text and every row to the face's
    // line: the texts compared by the face's advances, one cell a column
    // measured, so that no column is cut and no cell measured again.
    void fit(const PartsModel &model);
    // The columns alone, for new texts in the same headers: each set to
    // its widest text; with `steady`, one that is wider by no more than
    // two digits is left as it is.
    void fitColumns(const PartsModel &model, bool steady);
    // The height of `rows` rows.
    [[nodiscard]] int rowsHeight(int rows) const { return rows * std::max(rowHeight_, 0); }
    // The reasons' spans, for rows that changed in the same headers.
    void fitSpans(const PartsModel &model);
    // The size that shows the whole table, frame and header included, and
    // no scroll bar.
    [[nodiscard]] QSize wholeSize() const;

    // The full rectangle of a cell in sight, an empty one for a cell out of
    // it. Qt's table accessibility tells a screen reader that a cell is
    // showing when its rectangle meets the view's, header included, so a
    // row scrolled up under the header would still be "showing".
    [[nodiscard]] QRect visualRect(const QModelIndex &index) const override;

  protected:
    // A range within one row repaints that range, where Qt's view repaints
    // its whole viewport for any range of cells.
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles) override;
    void focusInEvent(QFocusEvent *event) override;
    // The table's own paint: Qt's table asks the style and a delegate for
    // every cell, most of a refresh's time with hundreds of cells. Here a
    // plain cell is its text, gathered into one glyph run per colour, or its
    // band's bar; a cell that is selected, current or holds a character the
    // glyphs lack is drawn as Qt draws it; the grid's lines are filled
    // rectangles.
    void paintEvent(QPaintEvent *event) override;

  private:
    // What every cell of one paint shares, taken once for it.
    struct Pass {
        QStyleOptionViewItem option; // as Qt's table starts each cell's
        QModelIndex current;
        bool selection = false; // whether any cell is selected
        QColor ink;             // of a plain cell's text
        QPalette bandColours;   // as Qt's table gives a cell
        int margin = 0;         // of a cell's text, either side
        CellDelegate::Line line;
        std::vector<std::pair<int, int>> columns; // each one's left edge and width
        QPoint end;                               // tableEnd()
    };
    [[nodiscard]] Pass pass() const;
    // Draws the cells of row `row` from column `left` to `right` (a reason
    // row's reason as the one cell it spans).
    void paintRow(QPainter &painter, const PartsModel &parts, const Pass &pass, int row, int left,
                  int right);
    // Draws one cell as Qt's table draws it: the style's row panel, then
    // its delegate.
    void paintAsQt(QPainter &painter, const Pass &pass, const QModelIndex &index,
                   const QRect &rect);
    // The grid's lines within `dirty`, one pixel right of and below each
    // cell, none inside a reason's span.
    void paintGrid(QPainter &painter, const PartsModel &parts, const Pass &pass,
                   const QRegion &dirty) const;
    // The last column the cell at `row` and `column` takes: a reason spans
    // those after the series.
    [[nodiscard]] static int spanEnd(const PartsModel &parts, int row, int column);
    // The rectangle of the cell at `row` and `column` in a paint, the row's
    // top at `top`, the grid's line left out, spanning the columns to the
    // right for a reason.
    [[nodiscard]] static QRect cellRect(const Pass &pass, const PartsModel &parts, int row, int top,
                                        int height, int column);
    // The point just past the table's last pixel, right and down.
    [[nodiscard]] QPoint tableEnd(const PartsModel &parts) const;

    // The face's width of `text`.
    [[nodiscard]] qreal advance(const QString &text) const;

    FaceGlyphs glyphs_; // the view's face stays
    CellDelegate *cells_ = nullptr;
    FaceGlyphs::Runs runs_;         // kept from paint to paint for their room
    int rowHeight_ = -1;            // not measured yet
    std::vector<int> headerWidths_; // measured at each fit
    // What each column's widest text measured last: the face's advance of
    // it and the delegate's width of its cell, a pixel more.
    struct Measured {
        qreal widest = -1; // none measured yet
        int width = 0;
    };
    std::vector<Measured> measured_;
};

} // namespace tarnwell::detail
