#include "access/tabrowaccessible.h"

#include <QTabBar>

#include <algorithm>

namespace tarnwell::detail {

TabRowAccessible::TabRowAccessible(QTabBar *row) : WrappedAccessible(row) {}

int TabRowAccessible::tabs() const
{
    const auto *row = qobject_cast<const QTabBar *>(object());
    return row == nullptr ? 0 : row->count();
}

int TabRowAccessible::childCount() const
{
    return std::min(tabs(), WrappedAccessible::childCount());
}

QAccessibleInterface *TabRowAccessible::child(int index) const
{
    return index >= 0 && index < childCount() ? WrappedAccessible::child(index) : nullptr;
}

int TabRowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const int index = WrappedAccessible::indexOfChild(child);
    return index < childCount() ? index : -1;
}

QAccessibleInterface *TabRowAccessible::childAt(int x, int y) const
{
    QAccessibleInterface *found = WrappedAccessible::childAt(x, y);
    return found != nullptr && indexOfChild(found) >= 0 ? found : nullptr;
}

} // namespace tarnwell::detail
