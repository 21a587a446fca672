/*
 * Holds the fields and rows in memory, so the core can run without a real window; rows grow one at
 * a time, in order.
 */
#include "tarnwell/memorywindow.h"

#include <stdexcept>

namespace tarnwell {

std::string MemoryWindow::fieldText(Field field) const
{
    // Fields count from 1, so Text1 is element 0.
    return fields.at(static_cast<std::size_t>(field) - 1);
}

void MemoryWindow::setField(Field field, std::string text)
{
    fields.at(static_cast<std::size_t>(field) - 1) = std::move(text);
}

void MemoryWindow::setRow(int row, std::string_view text)
{
    // With 19 rows, 0..18 replace, 19 appends and 20 throws.
    if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) {
        rows[static_cast<std::size_t>(row)] = text;
    } else if (row >= 0 && static_cast<std::size_t>(row) == rows.size()) {
        rows.emplace_back(text);
    } else {
        // Like a list box refusing an index: the caller sees the failure.
        throw std::out_of_range("row beyond the end of the list");
    }
}

} // namespace tarnwell
