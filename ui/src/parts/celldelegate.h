#pragma once

// The parts table's text cells, drawn as the one short line each holds.

#include <QStyledItemDelegate>

namespace tarnwell::detail {

// Qt's own item drawing asks the model for a dozen roles and lays each text
// out as a paragraph, line breaking and all: most of a refresh's time with
// hundreds of cells. A cell here is one line in the view's face, in its
// alignment, in the palette's text or highlighted-text colour, inside the
// same margins as Qt's (so Qt's size hint stays true).
class CellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace tarnwell::detail
