/*
 * Keeps the width the base delegate computes and replaces only the height.
 */
#include "controls/fixedrowdelegate.h"

namespace tarnwell::detail {

QSize FixedRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
}

} // namespace tarnwell::detail
