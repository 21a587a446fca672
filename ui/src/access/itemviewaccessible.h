#pragma once

// A list or table view as assistive technology sees it, every index checked.

#include <QAccessibleInterface>

#include <memory>

#include "access/wrappedaccessible.h"

class QAbstractItemView;

namespace tarnwell::detail {

// Qt 6.4's interface of a list or table view, with every index it is given
// checked first. Qt's own takes any index on trust, and its accessibility
// bridge takes a missing cell on trust: Atspi.Table's GetRowExtentAt,
// GetColumnExtentAt, IsSelected, GetRowHeader and GetRowColumnExtentsAtIndex
// call through the cell that cellAt gives for any row and column, and a
// child asked for by index is found by dividing by the column count, which
// is 0 in a table without columns: a negative index or an empty table ended
// the window (SIGSEGV, SIGFPE). Here an index out of range has no child, and
// the cell at a place out of range is a cell of nothing (NoCell): at row and
// column -1, spanning nothing, never selected. Everything else is Qt's.
class ItemViewAccessible final : public WrappedAccessible, public QAccessibleTableInterface {
  public:
    explicit ItemViewAccessible(QAbstractItemView *view);
    ~ItemViewAccessible() override;
    ItemViewAccessible(const ItemViewAccessible &) = delete;
    ItemViewAccessible &operator=(const ItemViewAccessible &) = delete;

    [[nodiscard]] QAccessibleInterface *child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    [[nodiscard]] QAccessibleInterface *caption() const override;
    [[nodiscard]] QAccessibleInterface *summary() const override;
    [[nodiscard]] QAccessibleInterface *cellAt(int row, int column) const override;
    [[nodiscard]] int selectedCellCount() const override;
    [[nodiscard]] QList<QAccessibleInterface *> selectedCells() const override;
    [[nodiscard]] QString columnDescription(int column) const override;
    [[nodiscard]] QString rowDescription(int row) const override;
    [[nodiscard]] int columnCount() const override;
    [[nodiscard]] int rowCount() const override;
    [[nodiscard]] int selectedColumnCount() const override;
    [[nodiscard]] int selectedRowCount() const override;
    [[nodiscard]] QList<int> selectedColumns() const override;
    [[nodiscard]] QList<int> selectedRows() const override;
    [[nodiscard]] bool isColumnSelected(int column) const override;
    [[nodiscard]] bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

  private:
    [[nodiscard]] QAccessibleTableInterface *table() const;
    [[nodiscard]] bool hasRow(int row) const;
    [[nodiscard]] bool hasColumn(int column) const;

    class NoCell;
    std::unique_ptr<NoCell> noCell_;
};

} // namespace tarnwell::detail
