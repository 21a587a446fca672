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
    // Qt's own takes a tab for its own only if the tab names it as parent,
    // and the tabs name this one: their interfaces are kept, one per tab.
    for (int k = 0; k < childCount(); ++k) {
        if (child != nullptr && WrappedAccessible::child(k) == child) {
            return k;
        }
    }
    return -1;
}

QAccessibleInterface *TabRowAccessible::childAt(int x, int y) const
{
    QAccessibleInterface *found = WrappedAccessible::childAt(x, y);
    return found != nullptr && indexOfChild(found) >= 0 ? found : nullptr;
}

} // namespace tarnwell::detail
