// The closest-value search of one section of the sheet.
#include "tarnwell/sections.h"

#include <algorithm>

namespace tarnwell {

// Entries widen to double for every comparison and distance, so a distance
// is never negative. The tables rise strictly, so the largest entry <= n and
// the smallest >= n are found by bisection; that gives the rows a full scan
// would (the tests compare the two). An entry equal to n is on both sides.
Nearest nearest(double n, const Section &section, const Tables &tables)
{
    const double t = section.factor * n;
    Nearest found{n - t, n + t, std::nullopt, std::nullopt};
    const std::span<const float> table = entries(tables, section.series);

    const auto above = std::lower_bound(table.begin(), table.end(), n, [](float e, double value) {
        return static_cast<double>(e) < value;
    });
    const auto below = std::upper_bound(table.begin(), table.end(), n, [](double value, float e) {
        return value < static_cast<double>(e);
    });
    if (below != table.begin()) {
        const double e = *(below - 1);
        if (e >= found.low) {
            found.below = Entry{e, n - e};
        }
    }
    if (above != table.end()) {
        const double e = *above;
        if (e <= found.high) {
            found.above = Entry{e, e - n};
        }
    }
    return found;
}

} // namespace tarnwell
