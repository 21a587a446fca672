#pragma once

// The worst-case band of a parts row, drawn as a bar about the wanted value.

#include <QStyledItemDelegate>

#include "parts/partsmodel.h"

namespace tarnwell::detail {

// Paints a cell's band as a bar over a scale centred on the wanted value,
// with a mark at the wanted value: a bar that crosses the mark can give the
// value, one beside it cannot, whatever its parts' tolerance. The cell's text
// stays what a screen reader reads.
class BandDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // The roles of a band cell: its lowest and highest value, the wanted
    // value and the half width of the scale, the same for every row.
    static constexpr int lowRole = Qt::UserRole;
    static constexpr int highRole = Qt::UserRole + 1;
    static constexpr int wantedRole = Qt::UserRole + 2;
    static constexpr int spanRole = Qt::UserRole + 3;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;

    // The bar and the mark alone, in the cell's rectangle `rect`, in the
    // palette's current colours, over whatever background the cell has.
    static void drawBar(QPainter *painter, const QRect &rect, const PartsModel::Band &band,
                        bool selected, const QPalette &palette);
};

} // namespace tarnwell::detail
