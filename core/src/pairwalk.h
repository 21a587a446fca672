#pragma once

// The best pairs of a sorted list of values for a figure that, for each
// first value, moves one way as the second grows: a walk over the first
// values, a binary search for where the figure passes the target among the
// second values, and outward from there while a pair can still rank. The
// designer's searches share it; each says what its pairs give.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "podium.h"
#include "tarnwell/design.h"

namespace tarnwell::walk {

// A pair, what it gives and what ranks it.
struct Ranked {
    double error; // |gives - target|, infinity where not a number
    double off;   // |r1 + r2 - wanted|
    double r1, r2, gives;
};

// Error, then the distance of the total, then the smaller total, then R1.
[[nodiscard]] inline bool better(const Ranked &l, const Ranked &r)
{
    if (l.error != r.error) {
        return l.error < r.error;
    }
    if (l.off != r.off) {
        return l.off < r.off;
    }
    const double lt = l.r1 + l.r2;
    const double rt = r.r1 + r.r2;
    if (lt != rt) {
        return lt < rt;
    }
    return l.r1 != r.r1 ? l.r1 < r.r1 : l.r2 < r.r2;
}

// The values of a sorted list within [low, high].
[[nodiscard]] inline std::span<const double> within(std::span<const double> values, Interval i)
{
    const auto first = std::lower_bound(values.begin(), values.end(), i.low);
    const auto last = std::upper_bound(first, values.end(), i.high);
    return {first, last};
}

// A problem says:
//   Interval ones() const;               the range of R1
//   Interval twos(double r1) const;      the range of R2 for this R1
//   double gives(double r1, double r2) const;  monotone in r2
//   bool fits(double r1, double r2, double gives) const;  e.g. within a rating
//   double target, wanted;
template <class Problem> [[nodiscard]] Ranked rank(const Problem &p, double r1, double r2)
{
    const double gives = p.gives(r1, r2);
    const double error = std::fabs(gives - p.target);
    return {std::isnan(error) ? std::numeric_limits<double>::infinity() : error,
            std::fabs((r1 + r2) - p.wanted), r1, r2, gives};
}

template <class Problem>
[[nodiscard]] std::vector<Ranked> bestPairs(std::span<const double> values, const Problem &p,
                                            std::size_t count)
{
    Podium<Ranked> kept(count);
    if (count == 0) {
        return kept.take();
    }
    for (const double r1 : within(values, p.ones())) {
        const std::span<const double> twos = within(values, p.twos(r1));
        if (twos.empty()) {
            continue;
        }
        // Before the split the figure lies on the side of the target where
        // the first R2 starts; past it, on the other side.
        const bool rises = p.gives(r1, twos.back()) > p.gives(r1, twos.front());
        const auto split = std::partition_point(twos.begin(), twos.end(), [&](double r2) {
            const double g = p.gives(r1, r2);
            return rises ? g < p.target : g > p.target;
        });
        // Outward from the split, the nearer side first, while a pair can rank.
        auto down = split; // the next below is down - 1
        auto up = split;
        Ranked below{}, above{};
        if (down != twos.begin()) {
            below = rank(p, r1, *(down - 1));
        }
        if (up != twos.end()) {
            above = rank(p, r1, *up);
        }
        while (down != twos.begin() || up != twos.end()) {
            const bool takeUp =
                down == twos.begin() || (up != twos.end() && above.error < below.error);
            const Ranked &next = takeUp ? above : below;
            if (!kept.admits(next.error)) {
                break;
            }
            if (p.fits(next.r1, next.r2, next.gives)) {
                kept.offer(next);
            }
            if (takeUp) {
                if (++up != twos.end()) {
                    above = rank(p, r1, *up);
                }
            } else if (--down != twos.begin()) {
                below = rank(p, r1, *(down - 1));
            }
        }
    }
    return kept.take();
}

} // namespace tarnwell::walk

namespace tarnwell::walk {

// The tables of a design: one per series of the limits, each filled by
// `add(table, values)` from the series' values in stock, then marked
// against the rating unless the search left those pairs out.
template <class Add>
[[nodiscard]] Parts tables(std::span<const Column> columns, Roles roles, const DesignLimits &limits,
                           Add add)
{
    Parts parts{columns, roles, {}, {}};
    parts.tables.reserve(limits.series.size());
    for (const Eseries id : limits.series) {
        const StandardSeries &s = standard(id);
        SeriesParts table{&s, {}};
        const std::vector<double> values = inStock(s.values, limits.stock);
        add(table, std::span<const double>(values));
        parts.tables.push_back(std::move(table));
    }
    applyRating(parts, limits.rating, false);
    return parts;
}

// Whether a pair's powers keep it in the search: always, unless the
// search leaves out the pairs over the rating.
[[nodiscard]] inline bool fitsRating(const DesignLimits &limits, double p1, double p2)
{
    return !limits.withinRating || limits.rating == 0 ||
           (p1 <= limits.rating && p2 <= limits.rating);
}

// The lowest and highest of a figure monotone in each of its inputs (a
// source voltage, R1, R2), each anywhere within its tolerance: the corners
// of the box hold them.
template <class Figure>
[[nodiscard]] Band corners(Figure figure, double source, double sourceTolerance, double r1,
                           double r2, double tolerance)
{
    Band out{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const double v : {source * (1 - sourceTolerance), source * (1 + sourceTolerance)}) {
        for (const double one : {r1 * (1 - tolerance), r1 * (1 + tolerance)}) {
            for (const double two : {r2 * (1 - tolerance), r2 * (1 + tolerance)}) {
                const double f = figure(v, one, two);
                out.low = std::min(out.low, f);
                out.high = std::max(out.high, f);
            }
        }
    }
    return out;
}

// Whether a voltage or current lies within the sizes any circuit has, so
// that every figure of every pair stays finite: 1e-15 to 1e15 either way.
[[nodiscard]] inline bool sized(double x)
{
    return std::isfinite(x) && std::fabs(x) >= 1e-15 && std::fabs(x) <= 1e15;
}

// Whether a fraction is a tolerance: 0 up to below 1.
[[nodiscard]] inline bool isTolerance(double t)
{
    return std::isfinite(t) && t >= 0 && t < 1;
}

// Whether the limits can be searched; else why not.
[[nodiscard]] inline std::string_view limitsNone(const DesignLimits &limits)
{
    if (!std::isfinite(limits.rating) || limits.rating < 0) {
        return "the power rating must be a positive number of watts";
    }
    return {};
}

// Whether a range of totals or values is a range of positive values.
[[nodiscard]] inline bool isRange(Interval i)
{
    return std::isfinite(i.low) && i.low > 0 && !std::isnan(i.high) && i.low <= i.high;
}

// Why a range of totals cannot be searched (it has no finite end), or nothing.
[[nodiscard]] inline std::string_view totalsNone(Interval total)
{
    if (!isRange(total) || !std::isfinite(total.high)) {
        return "the range of totals must run from a positive value to a larger one";
    }
    return {};
}

} // namespace tarnwell::walk
