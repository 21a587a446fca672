// One value from two standard parts: the best series and parallel pairs.
#include <array>
#include <cmath>
#include <string>

#include "pairwalk.h"
#include "tarnwell/design.h"

namespace tarnwell {
namespace {

// Each pair with R1 <= R2, what it gives and its band over the tolerance.
inline constexpr std::array<Column, 7> columns = {{
    {"R1", "r1", Unit::Ohm, 0, false},
    {"R2", "r2", Unit::Ohm, 0, false},
    {"Gives", "value", Unit::Ohm, 4, false},
    {"Error", "error", Unit::Ohm, 3, true},
    {"Error %", "error_percent", Unit::Percent, 3, true},
    {"Min", "min", Unit::Ohm, 4, false},
    {"Max", "max", Unit::Ohm, 4, false},
}};
constexpr Roles roles = {2, 3, 5, 6};

double inSeries(double r1, double r2)
{
    return r1 + r2;
}

// r1 / (1 + r1 / r2): rises with r2 in every rounding, as the walk needs
// (r1 r2 / (r1 + r2) can turn back by an ulp).
double inParallel(double r1, double r2)
{
    return r1 / (1 + r1 / r2);
}

struct Way {
    std::string_view pick; // "series", "parallel"
    double (*gives)(double, double);
};
constexpr std::array<Way, 2> ways = {{{"series", inSeries}, {"parallel", inParallel}}};

// Every pair once: R2 from R1 up. Ties go to the smaller total.
struct Problem {
    double (*combined)(double, double);
    double target, wanted;

    [[nodiscard]] static Interval ones() { return {}; }
    [[nodiscard]] static Interval twos(double r1) { return {r1}; }
    [[nodiscard]] double gives(double r1, double r2) const { return combined(r1, r2); }
    [[nodiscard]] static bool fits(double, double, double) { return true; }
};

PartRow row(std::string pick, const Way &way, double value, double r1, double r2, double tolerance)
{
    const double gives = way.gives(r1, r2);
    return {std::move(pick),
            {r1, r2, gives, gives - value, 100.0 * (gives - value) / value,
             way.gives(r1 * (1 - tolerance), r2 * (1 - tolerance)),
             way.gives(r1 * (1 + tolerance), r2 * (1 + tolerance))}};
}

} // namespace

std::span<const Column> combineColumns()
{
    return columns;
}

Parts combineParts(double value, const DesignLimits &limits)
{
    if (!walk::sized(value) || value <= 0) {
        return {columns,
                roles,
                {},
                "the value must be a positive number of ohms, from 1e-15 to "
                "1e15"};
    }
    return walk::tables(
        columns, roles, limits, [&](SeriesParts &table, std::span<const double> values) {
            for (const Way &way : ways) {
                const Problem p{way.gives, value, 0};
                const std::vector<walk::Ranked> best = walk::bestPairs(values, p, limits.best);
                for (std::size_t k = 0; k < best.size(); ++k) {
                    table.rows.push_back(row(std::string(way.pick) + " " + ordinal(k + 1), way,
                                             value, best[k].r1, best[k].r2,
                                             table.series->tolerance));
                }
            }
        });
}

} // namespace tarnwell
