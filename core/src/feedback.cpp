// An adjustable regulator's feedback divider: the pairs that set its output.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "pairwalk.h"
#include "tarnwell/design.h"

namespace tarnwell {
namespace {

// The Dividers table's columns, R1 from the adjust pin to ground and R2
// from the output to it: the output each pair regulates to, its error, the
// current the divider draws from the output, the powers and the band.
constexpr std::span<const Column> columns = dividerColumns;
constexpr Roles roles = {2, 3, 9, 10};

// Vref (1 + R2 / R1) + Iadj R2: rises with R2 for one R1, as the walk needs.
double regulated(double vref, double iadj, double r1, double r2)
{
    return vref * (1 + r2 / r1) + iadj * r2;
}

struct Powers {
    double r1, r2;
};

Powers powers(const Feedback &f, double r1, double r2, double vout)
{
    const double across = vout - f.vref;
    return {f.vref * f.vref / r1, across * across / r2};
}

struct Problem {
    const Feedback &f;
    const DesignLimits &limits;
    double target, wanted;

    [[nodiscard]] Interval ones() const
    {
        return {f.bottom.low, std::min(f.bottom.high, f.total.high)};
    }
    [[nodiscard]] Interval twos(double r1) const { return {f.total.low - r1, f.total.high - r1}; }
    [[nodiscard]] double gives(double r1, double r2) const
    {
        return regulated(f.vref, f.iadj, r1, r2);
    }
    [[nodiscard]] bool fits(double r1, double r2, double vout) const
    {
        const Powers p = powers(f, r1, r2, vout);
        return walk::fitsRating(limits, p.r1, p.r2);
    }
};

// The output over the resistors' tolerance and Vref's.
Band band(const Feedback &f, double r1, double r2, double tolerance)
{
    return walk::corners(
        [&](double vref, double one, double two) { return regulated(vref, f.iadj, one, two); },
        f.vref, f.vrefTolerance, r1, r2, tolerance);
}

PartRow row(std::string pick, const Feedback &f, double r1, double r2, double tolerance)
{
    const double vout = regulated(f.vref, f.iadj, r1, r2);
    const double error = vout - f.vout;
    const Powers p = powers(f, r1, r2, vout);
    const Band b = band(f, r1, r2, tolerance);
    return {std::move(pick),
            {r1, r2, vout, error, 100.0 * error / f.vout, r1 + r2, (vout - f.vref) / r2, p.r1, p.r2,
             b.low, b.high}};
}

std::string_view none(const Feedback &f)
{
    if (!walk::sized(f.vref) || f.vref <= 0) {
        return "Vref must be a positive number of volts, from 1e-15 to 1e15";
    }
    if (!walk::sized(f.vout) || f.vout <= f.vref) {
        return "the output must be a number of volts above Vref, up to 1e15";
    }
    if (!(f.iadj == 0 || walk::sized(f.iadj)) || f.iadj < 0) {
        return "the adjust-pin current must be zero or a positive number of amperes up to 1e15";
    }
    if (const std::string_view why = walk::totalsNone(f.total); !why.empty()) {
        return why;
    }
    if (!(f.bottom.low >= 0 && f.bottom.low <= f.bottom.high)) {
        return "the range of R1 must run from a positive value to a larger one";
    }
    if (!walk::isTolerance(f.vrefTolerance)) {
        return "the tolerance of Vref must lie from 0 to below 100 %";
    }
    return {};
}

} // namespace

std::span<const Column> feedbackColumns()
{
    return columns;
}

Parts feedbackParts(const Feedback &f, const DesignLimits &limits)
{
    std::string_view why = none(f);
    why = why.empty() ? walk::limitsNone(limits) : why;
    if (!why.empty()) {
        return {columns, roles, {}, std::string(why)};
    }
    // Ties go to the total nearest the middle of the range, on a log scale.
    const double middle = std::sqrt(f.total.low) * std::sqrt(f.total.high);
    return walk::tables(
        columns, roles, limits, [&](SeriesParts &table, std::span<const double> values) {
            const Problem p{f, limits, f.vout, middle};
            const std::vector<walk::Ranked> best = walk::bestPairs(values, p, limits.best);
            for (std::size_t k = 0; k < best.size(); ++k) {
                table.rows.push_back(
                    row(ordinal(k + 1), f, best[k].r1, best[k].r2, table.series->tolerance));
            }
        });
}

} // namespace tarnwell
