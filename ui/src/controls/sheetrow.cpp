/*
 * Works out the accessible name and description on each request, leaving other roles to the base
 * item.
 */
#include "controls/sheetrow.h"

#include "controls/sheetcontext.h"

namespace tarnwell::detail {

QVariant SheetRow::data(int role) const
{
    if (role == Qt::AccessibleTextRole && text().isEmpty()) {
        return QStringLiteral("blank");
    }
    // An item in no list has no row number to look up.
    if (role == Qt::AccessibleDescriptionRole && listWidget() != nullptr) {
        return rowContext(*listWidget(), listWidget()->row(this));
    }
    return QListWidgetItem::data(role);
}

} // namespace tarnwell::detail
