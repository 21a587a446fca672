// A divider over a range of totals: every pair of a series whose sum lies in
// the range, loaded or not, found by a sorted walk.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "pairwalk.h"
#include "tarnwell/design.h"

namespace tarnwell {
namespace {

// The Dividers table's columns, and what the output is with no load at all.
constexpr std::array<Column, 12> columns = [] {
    std::array<Column, 12> out{};
    std::copy(dividerColumns.begin(), dividerColumns.end(), out.begin());
    out.back() = {"No load", "vout_unloaded", Unit::Volt, 4, false};
    return out;
}();
static_assert(columns.size() <= maxColumns);
constexpr Roles roles = {2, 3, 9, 10};

struct Powers {
    double r1, r2;
};

Powers powers(const RangeDivider &d, double r1, double r2, double vout)
{
    const double drop = d.vin - vout;
    return {vout * vout / r1, drop * drop / r2};
}

// The pairs of one series: R1 below the highest total, R2 what is left of
// the range beside it.
struct Problem {
    const RangeDivider &d;
    const DesignLimits &limits;
    double target, wanted;

    [[nodiscard]] Interval ones() const { return {0, d.total.high}; }
    [[nodiscard]] Interval twos(double r1) const { return {d.total.low - r1, d.total.high - r1}; }
    [[nodiscard]] double gives(double r1, double r2) const
    {
        return dividerVout(d.vin, d.io, r1, r2);
    }
    [[nodiscard]] bool fits(double r1, double r2, double vout) const
    {
        const Powers p = powers(d, r1, r2, vout);
        return walk::fitsRating(limits, p.r1, p.r2);
    }
};

// The lowest and highest Vout with each resistor within its tolerance and
// Vin within its own.
Band band(const RangeDivider &d, double r1, double r2, double tolerance)
{
    return walk::corners(
        [&](double vin, double one, double two) { return dividerVout(vin, d.io, one, two); }, d.vin,
        d.vinTolerance, r1, r2, tolerance);
}

PartRow row(std::string pick, const RangeDivider &d, double r1, double r2, double tolerance)
{
    const double vout = dividerVout(d.vin, d.io, r1, r2);
    const double error = vout - d.vout;
    const Powers p = powers(d, r1, r2, vout);
    const Band b = band(d, r1, r2, tolerance);
    return {std::move(pick),
            {r1, r2, vout, error, 100.0 * error / d.vout, r1 + r2, (d.vin - vout) / r2, p.r1, p.r2,
             b.low, b.high, dividerVout(d.vin, 0, r1, r2)}};
}

std::string_view none(const RangeDivider &d)
{
    if (!walk::sized(d.vin) || !walk::sized(d.vout) || !(d.io == 0 || walk::sized(d.io)) ||
        !std::isfinite(d.wanted)) {
        return "Vin, Vout and the load current must lie within 1e15 and Vin and Vout above "
               "1e-15 in size";
    }
    if (const std::string_view why = walk::totalsNone(d.total); !why.empty()) {
        return why;
    }
    if (!walk::isTolerance(d.vinTolerance)) {
        return "the tolerance of Vin must lie from 0 to below 100 %";
    }
    return {};
}

} // namespace

std::span<const Column> rangeDividerColumns()
{
    return columns;
}

Parts rangeDividerParts(const RangeDivider &d, const DesignLimits &limits)
{
    std::string_view why = none(d);
    why = why.empty() ? walk::limitsNone(limits) : why;
    if (!why.empty()) {
        return {columns, roles, {}, std::string(why)};
    }
    return walk::tables(
        columns, roles, limits, [&](SeriesParts &table, std::span<const double> values) {
            const Problem p{d, limits, d.vout, d.wanted};
            const std::vector<walk::Ranked> best = walk::bestPairs(values, p, limits.best);
            for (std::size_t k = 0; k < best.size(); ++k) {
                table.rows.push_back(
                    row(ordinal(k + 1), d, best[k].r1, best[k].r2, table.series->tolerance));
            }
        });
}

} // namespace tarnwell
