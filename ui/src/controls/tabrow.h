#pragma once

// The row of SSTab1's captions.

#include <QTabBar>

namespace tarnwell::detail {

// The row of captions: tabs that fill the row, of equal width where their
// captions fit (layout::tabEdge), at a fixed height, so all stand in one row
// whatever the style's own tab size.
class TabRow final : public QTabBar {
    Q_OBJECT
  public:
    explicit TabRow(QWidget *parent) : QTabBar(parent) {}

  protected:
    [[nodiscard]] QSize tabSizeHint(int index) const override;
    [[nodiscard]] QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

} // namespace tarnwell::detail
