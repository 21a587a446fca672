#pragma once

// Where a row of List1 stands in the result sheet, in words.

#include <QString>

class QListWidget;

namespace tarnwell::detail {

// The context of row `row` of `sheet`, as a screen reader gives it for the
// row (its description, read by Where Am I): "R1, 5 % value below" for a row
// of a section's nearest values, with ": no standard value on that side"
// when the section stands and that row is blank; "range note" for the two
// notes; empty for the titles, the headers and a row of no section. Read
// from the core's sections table and its notes, so it follows the sheet.
[[nodiscard]] QString rowContext(const QListWidget &sheet, int row);

} // namespace tarnwell::detail
