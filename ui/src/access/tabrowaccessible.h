#pragma once

// The row of tab captions as assistive technology sees it.

#include "access/wrappedaccessible.h"

class QTabBar;

namespace tarnwell::detail {

// Qt 6.4's tab bar interface counts its two scroll buttons among its
// children, hidden or not, so a screen reader placed the first tab "1 of 5".
// The row never scrolls (its tabs fill it): its children are its tabs alone.
class TabRowAccessible final : public WrappedAccessible {
  public:
    explicit TabRowAccessible(QTabBar *row);

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface *child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override;
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override;

  private:
    [[nodiscard]] int tabs() const;
};

} // namespace tarnwell::detail
