#include "controls/sheetrow.h"

namespace tarnwell::detail {

QVariant SheetRow::data(int role) const
{
    if (role == Qt::AccessibleTextRole && text().isEmpty()) {
        return QStringLiteral("blank");
    }
    return QListWidgetItem::data(role);
}

} // namespace tarnwell::detail
