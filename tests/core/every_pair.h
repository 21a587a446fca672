#pragma once

// The designer's oracle: every pair of a list of values tried, ranked as the
// searches rank them (error, distance of the total, the smaller total, R1,
// R2). The tests hold the walks to it; the benchmark runs it beside them.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <tuple>
#include <vector>

namespace tarnwell::test {

struct Tried {
    double error, off, total, r1, r2, gives;
};

// `keep(r1, r2)`: whether the pair is one of the search's; `gives(r1, r2)`
// its figure.
template <class Keep, class Gives>
std::vector<Tried> everyPair(std::span<const double> values, Keep keep, Gives gives, double target,
                             double wanted, std::size_t count)
{
    std::vector<Tried> tried;
    for (const double r1 : values) {
        for (const double r2 : values) {
            if (!keep(r1, r2)) {
                continue;
            }
            const double g = gives(r1, r2);
            const double error = std::fabs(g - target);
            tried.push_back({std::isnan(error) ? std::numeric_limits<double>::infinity() : error,
                             std::fabs((r1 + r2) - wanted), r1 + r2, r1, r2, g});
        }
    }
    const auto key = [](const Tried &t) { return std::tie(t.error, t.off, t.total, t.r1, t.r2); };
    const std::size_t n = std::min(count, tried.size());
    std::partial_sort(tried.begin(), tried.begin() + static_cast<std::ptrdiff_t>(n), tried.end(),
                      [&](const Tried &l, const Tried &r) { return key(l) < key(r); });
    tried.resize(n);
    return tried;
}

} // namespace tarnwell::test
