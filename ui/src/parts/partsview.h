#pragma once

// The parts table's view: sized from its texts once per fill, heard from
// its first row, and showing to a screen reader only what is in sight.

#include <QTableView>

#include <vector>

#include "parts/faceglyphs.h"

namespace tarnwell::detail {

class CellDelegate;
class PartsModel;

class PartsView final : public QTableView {
    Q_OBJECT
  public:
    explicit PartsView(QWidget *parent);

    // Sizes every column to its widest text and every row to the face's
    // line: the texts compared by the face's advances, one cell a column
    // measured, so that no column is cut and no cell measured again.
    void fit(const PartsModel &model);
    // The columns alone, for new texts in the same rows and headers.
    void fitColumns(const PartsModel &model);
    // The size that shows the whole table, frame and header included, and
    // no scroll bar.
    [[nodiscard]] QSize wholeSize() const;

    // The full rectangle of a cell in sight, an empty one for a cell out of
    // it. Qt's table accessibility tells a screen reader that a cell is
    // showing when its rectangle meets the view's, header included, so a
    // row scrolled up under the header would still be "showing".
    [[nodiscard]] QRect visualRect(const QModelIndex &index) const override;

  protected:
    void focusInEvent(QFocusEvent *event) override;
    // Qt's table paints the cells, the band and the grid; the cells' texts
    // follow in one glyph run per colour.
    void paintEvent(QPaintEvent *event) override;

  private:
    // The face's width of `text`.
    [[nodiscard]] qreal advance(const QString &text) const;

    FaceGlyphs glyphs_; // the view's face stays
    CellDelegate *cells_ = nullptr;
    FaceGlyphs::Runs runs_;         // kept from paint to paint for their room
    int rowHeight_ = -1;            // not measured yet
    int headerHeight_ = 0;          // measured at each fit
    std::vector<int> headerWidths_; // the same
};

} // namespace tarnwell::detail
