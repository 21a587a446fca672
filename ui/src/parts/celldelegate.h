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

    // While `runs` is set, the texts are gathered there rather than drawn
    // (the view draws them after the cells, none overlapping another).
    void gatherInto(FaceGlyphs::Runs *runs) { runs_ = runs; }

  private:
    const FaceGlyphs &glyphs_;
    FaceGlyphs::Runs *runs_ = nullptr;
};

} // namespace tarnwell::detail
