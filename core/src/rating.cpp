// A power rating held against the parts: each row's power columns.
#include <algorithm>

#include "tarnwell/design.h"

namespace tarnwell {

// Holds each row's watt figures against a rating and either drops the rows that exceed it or adds
// overRating to their pick. One figure above the rating is enough; a figure equal to it passes.
bool overThe(const Parts &parts, const PartRow &row, double rating)
{
    for (std::size_t k = 0; k < parts.columns.size(); ++k) {
        if (parts.columns[k].unit == Unit::Watt && row.figures[k] > rating) {
            return true;
        }
    }
    return false;
}

void applyRating(Parts &parts, double rating, bool leaveOut)
{
    // A rating of zero or less sets no limit.
    if (rating <= 0) {
        return;
    }
    for (SeriesParts &table : parts.tables) {
        if (leaveOut) {
            std::erase_if(table.rows,
                          [&](const PartRow &row) { return overThe(parts, row, rating); });
            continue;
        }
        for (PartRow &row : table.rows) {
            if (overThe(parts, row, rating)) {
                row.pick += overRating;
            }
        }
    }
}

} // namespace tarnwell
