/*
 * Stands in front of a view's wrapped table interface and checks row, column and child indexes
 * before passing them on. Queries in range, and those that take no index, are answered by the
 * wrapped table. Out of range, cell lookups give one shared empty cell, other queries an empty or
 * false answer, and selection changes do nothing. The bounds come from the wrapped table's current
 * counts, so they follow the model.
 */
#include "access/itemviewaccessible.h"

#include <QAbstractItemView>
#include <QAccessible>

#include "access/partstableaccessible.h"

namespace tarnwell::detail {

// The cell at a place the view does not have. Never on the bus: the bridge
// only reads it through the table's answers.
class ItemViewAccessible::NoCell final : public QAccessibleInterface,
                                         public QAccessibleTableCellInterface {
  public:
    explicit NoCell(ItemViewAccessible *table) : table_(table) {}

    // Callers that test validity can tell this cell from a real one, while those that don't still
    // get harmless answers from the methods below.
    [[nodiscard]] bool isValid() const override { return false; }
    [[nodiscard]] QObject *object() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface *childAt(int /*x*/, int /*y*/) const override
    {
        return nullptr;
    }
    // Names the table as parent although the table does not count this cell: indexOfChild gives -1
    // for it.
    [[nodiscard]] QAccessibleInterface *parent() const override { return table_; }
    [[nodiscard]] QAccessibleInterface *child(int /*index*/) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface * /*child*/) const override
    {
        return -1;
    }
    [[nodiscard]] QString text(QAccessible::Text /*t*/) const override { return {}; }
    void setText(QAccessible::Text /*t*/, const QString & /*text*/) override {}
    [[nodiscard]] QRect rect() const override { return {}; }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Cell; }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State none;
        none.invisible = true;
        return none;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the cell interface is offered; a null answer means that an interface is not
        // supported.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface *>(this)
                   : nullptr;
    }

    [[nodiscard]] bool isSelected() const override { return false; }
    [[nodiscard]] QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    [[nodiscard]] QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    [[nodiscard]] int columnIndex() const override { return -1; }
    [[nodiscard]] int rowIndex() const override { return -1; }
    [[nodiscard]] int columnExtent() const override { return 0; }
    [[nodiscard]] int rowExtent() const override { return 0; }
    [[nodiscard]] QAccessibleInterface *table() const override { return table_; }

  private:
    // Not owned. The table owns this cell through noCell_, so the pointer holds for the cell's
    // whole life.
    ItemViewAccessible *table_;
};

ItemViewAccessible::ItemViewAccessible(QAbstractItemView *view)
    : WrappedAccessible(view), noCell_(std::make_unique<NoCell>(this))
{
}

// Defined here, where NoCell is complete, because the unique_ptr has to delete it.
ItemViewAccessible::~ItemViewAccessible() = default;

QAccessibleTableInterface *ItemViewAccessible::table() const
{
    // Asked for on each call and used by the callers without a null test, so the wrapped interface
    // has to offer a table interface.
    return own()->tableInterface();
}

bool ItemViewAccessible::hasRow(int row) const
{
    // In a table of 3 rows, 0 to 2 pass; in an empty one no row does, not even 0.
    return row >= 0 && row < rowCount();
}

bool ItemViewAccessible::hasColumn(int column) const
{
    return column >= 0 && column < columnCount();
}

// The range test comes before the wrapped call, so with no children no index gets as far as that
// division.
QAccessibleInterface *ItemViewAccessible::child(int index) const
{
    // Qt finds a child by dividing its index by the column count.
    return index >= 0 && index < childCount() ? WrappedAccessible::child(index) : nullptr;
}

// The empty cell needs its own test: it has no object, so isTableChild, which only rules out
// widgets, would take it for a real cell. The null test must stay first, as the child is
// dereferenced last.
int ItemViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // The widgets inside the view are not asked about: Qt's own interface
    // counts none of them and complains of each.
    if (child == nullptr || child == noCell_.get() || !isTableChild(*child)) {
        return -1;
    }
    return WrappedAccessible::indexOfChild(child);
}

void *ItemViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface) {
        // The cast picks the table base's own address, which the caller expects behind the void
        // pointer.
        return static_cast<QAccessibleTableInterface *>(this);
    }
    return WrappedAccessible::interface_cast(type);
}

QAccessibleInterface *ItemViewAccessible::caption() const
{
    return table()->caption();
}

QAccessibleInterface *ItemViewAccessible::summary() const
{
    return table()->summary();
}

QAccessibleInterface *ItemViewAccessible::cellAt(int row, int column) const
{
    // Both indexes must be in range before the wrapped table is asked. In a table of 5 rows, row 5
    // gets the empty cell whatever the column.
    if (!hasRow(row) || !hasColumn(column)) {
        return noCell_.get();
    }
    QAccessibleInterface *cell = table()->cellAt(row, column);
    // The wrapped table may have no cell even for a place in range, so this method never returns
    // null. All such places share one object, which callers must not delete.
    return cell != nullptr ? cell : noCell_.get();
}

int ItemViewAccessible::selectedCellCount() const
{
    return table()->selectedCellCount();
}

QList<QAccessibleInterface *> ItemViewAccessible::selectedCells() const
{
    return table()->selectedCells();
}

QString ItemViewAccessible::columnDescription(int column) const
{
    // An index out of range gives a null string, the same as a column without a description would
    // read.
    return hasColumn(column) ? table()->columnDescription(column) : QString();
}

QString ItemViewAccessible::rowDescription(int row) const
{
    return hasRow(row) ? table()->rowDescription(row) : QString();
}

int ItemViewAccessible::columnCount() const
{
    return table()->columnCount();
}

int ItemViewAccessible::rowCount() const
{
    return table()->rowCount();
}

int ItemViewAccessible::selectedColumnCount() const
{
    return table()->selectedColumnCount();
}

int ItemViewAccessible::selectedRowCount() const
{
    return table()->selectedRowCount();
}

QList<int> ItemViewAccessible::selectedColumns() const
{
    return table()->selectedColumns();
}

QList<int> ItemViewAccessible::selectedRows() const
{
    return table()->selectedRows();
}

bool ItemViewAccessible::isColumnSelected(int column) const
{
    // The range test short-circuits, so the wrapped table never sees a bad index.
    return hasColumn(column) && table()->isColumnSelected(column);
}

bool ItemViewAccessible::isRowSelected(int row) const
{
    return hasRow(row) && table()->isRowSelected(row);
}

bool ItemViewAccessible::selectRow(int row)
{
    // False for a row out of range, with the selection left as it was; otherwise the wrapped
    // table's own answer tells whether it worked.
    return hasRow(row) && table()->selectRow(row);
}

bool ItemViewAccessible::selectColumn(int column)
{
    return hasColumn(column) && table()->selectColumn(column);
}

bool ItemViewAccessible::unselectRow(int row)
{
    return hasRow(row) && table()->unselectRow(row);
}

bool ItemViewAccessible::unselectColumn(int column)
{
    return hasColumn(column) && table()->unselectColumn(column);
}

// Passed on because this class keeps no rows or cells of the model itself; whatever the wrapped
// table holds about them has to learn of the change.
void ItemViewAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    table()->modelChange(event);
}

} // namespace tarnwell::detail
