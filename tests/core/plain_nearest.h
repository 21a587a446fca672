#pragma once

// The tests' oracle for the closest-value search: a straight scan over every
// entry of a table, with none of the core's shortcuts. No test framework, so
// the fuzz targets use it too.

#include <optional>

namespace tarnwell::test {

// The largest entry in [n - factor n, n] (below) or the smallest in
// [n, n + factor n] (above) among table[1] .. table[last], or none.
inline std::optional<double> plainNearest(const float *table, int last, double factor, double n,
                                          bool below)
{
    const double t = factor * n;
    const double ld = n - t;
    const double ud = n + t;
    std::optional<double> nearest;
    for (int k = 1; k <= last; ++k) {
        const double e = table[k];
        const bool inside = below ? (ld <= e && e <= n) : (n <= e && e <= ud);
        if (inside && (!nearest || (below ? e > *nearest : e < *nearest))) {
            nearest = e;
        }
    }
    return nearest;
}

} // namespace tarnwell::test
