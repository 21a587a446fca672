#pragma once

// The parts table's text cells, drawn as the one short line each holds.

#include <QStyledItemDelegate>

#include "parts/faceglyphs.h"

namespace tarnwell::detail {

// Qt's own item drawing asks the model for a dozen roles and lays each text
// out as a paragraph, line breaking and all: most of a refresh's time with
// hundreds of cells. A cell here is one line in the view's face, in its
// alignment, in the palette's text or highlighted-text colour, inside the
// same margins as Qt's (so Qt's size hint stays true); its glyphs taken
// from the face once, with no shaping (FaceGlyphs).
class CellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // Draws with `glyphs`, the view's face's, which outlive the delegate.
    CellDelegate(const FaceGlyphs &glyphs, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // Where a text `width` wide starts in the cell's rectangle `rect`: its
    // baseline, inside the margins of the view's `style`, on the right for a
    // figure. The same for paint() and for the view's own drawing.
    // `line` is the face's line: its height and ascent.
    struct Line {
        int height = 0;
        int ascent = 0;
    };
    [[nodiscard]] static QPointF origin(const QRect &rect, qreal width, bool right, Line line,
                                        int margin);
    // The margin of a cell's text in `style`, either side.
    [[nodiscard]] static int margin(const QStyle *style, const QWidget *widget);

    // While `runs` is set, the texts are gathered there rather than drawn
    // (the view draws them after the cells, none overlapping another).
    void gatherInto(FaceGlyphs::Runs *runs) { runs_ = runs; }

  private:
    const FaceGlyphs &glyphs_;
    FaceGlyphs::Runs *runs_ = nullptr;
};

} // namespace tarnwell::detail
