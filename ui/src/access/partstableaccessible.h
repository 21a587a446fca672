#pragma once

// What the accessible interface of a table or list view answers for the widgets inside
// the view, which are no children of the table as its interface counts them.

class QAccessibleInterface;

namespace tarnwell::detail {

// Whether `child`, whose accessible parent is the parts table, is one of
// the table's own children: a cell or a header cell. The view's viewport,
// header views, corner button and scroll-bar containers are widgets whose
// accessible parent is the table too, but Qt's table counts none of them
// and writes "QAccessibleTable::indexOfChild Fix my children..." for each
// one it is asked about, as the bus asks for every object it hears of.
[[nodiscard]] bool isTableChild(const QAccessibleInterface &child);

// The index of `child` in `table`: the table's own answer for a cell or a
// header cell, -1 for any other, without asking the table. What the table's
// interface gives for indexOfChild.
[[nodiscard]] int tableChildIndex(const QAccessibleInterface &table,
                                  const QAccessibleInterface &child);

} // namespace tarnwell::detail
