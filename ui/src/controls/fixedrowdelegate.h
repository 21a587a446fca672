#pragma once

// The height of List1's rows.

#include <QStyledItemDelegate>

namespace tarnwell::detail {

// List1's rows: every row exactly `height` pixels high.
class FixedRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    FixedRowDelegate(QObject *parent, int height) : QStyledItemDelegate(parent), height_(height) {}
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;

  private:
    int height_;
};

} // namespace tarnwell::detail
