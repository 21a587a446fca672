#pragma once

// A row of List1 as the list shows it, and as a screen reader names it.

#include <QListWidgetItem>

namespace tarnwell::detail {

// A row whose accessible name is its text, or "blank" for an empty row, so
// that arrowing onto an empty row says so instead of nothing, and whose
// description is its place in the sheet (rowContext). What the row shows and
// copies stays its text.
class SheetRow final : public QListWidgetItem {
  public:
    SheetRow(const QString &text, QListWidget *list) : QListWidgetItem(text, list) {}

    [[nodiscard]] QVariant data(int role) const override;
};

} // namespace tarnwell::detail
