// The parts table's children as its accessible interface counts them.
#include "access/partstableaccessible.h"

#include <QAccessibleInterface>
#include <QWidget>

namespace tarnwell::detail {

bool isTableChild(const QAccessibleInterface &child)
{
    // Cells and header cells are no objects of their own; every widget
    // inside the view is one.
    return qobject_cast<const QWidget *>(child.object()) == nullptr;
}

int tableChildIndex(const QAccessibleInterface &table, const QAccessibleInterface &child)
{
    return isTableChild(child) ? table.indexOfChild(&child) : -1;
}

} // namespace tarnwell::detail
