#pragma once

// Standard parts: what the standard resistors one would fit really give for
// a calculation (the achieved Vout or value, its error, the worst case over
// the series' tolerance, the power), and the best pairs of each series. Pure
// functions of a calculator's inputs and results; the command line and the
// parts window show the same tables.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tarnwell/series.h"

namespace tarnwell {

class Core;
class WindowOps;

enum class Unit : std::uint8_t { Ohm, Volt, Ampere, Watt, Percent };

// One figure column of a parts table.
struct Column {
    std::string_view header; // as the table prints it
    std::string_view key;    // its JSON key
    Unit unit;
    int digits; // significant digits; 0: as many as the series' values have
    bool sign;  // an error: written with its sign, "+" too
};

// The Dividers table's columns, which the designer's dividers share.
inline constexpr std::array<Column, 11> dividerColumns = {{
    {"R1", "r1", Unit::Ohm, 0, false},
    {"R2", "r2", Unit::Ohm, 0, false},
    {"Vout", "vout", Unit::Volt, 4, false},
    {"Error", "error", Unit::Volt, 3, true},
    {"Error %", "error_percent", Unit::Percent, 3, true},
    {"R1+R2", "total", Unit::Ohm, 4, false},
    {"I R2", "current_r2", Unit::Ampere, 3, false},
    {"P R1", "power_r1", Unit::Watt, 3, false},
    {"P R2", "power_r2", Unit::Watt, 3, false},
    {"Vout min", "vout_min", Unit::Volt, 4, false},
    {"Vout max", "vout_max", Unit::Volt, 4, false},
}};

// The most columns a parts table has (the designer's divider).
inline constexpr std::size_t maxColumns = 12;

// One candidate, or one of the best pairs: which it is, and a figure for
// each column of its table, in their order; the rest stay 0. In place, not
// on the heap: the parts are built again for every run.
struct PartRow {
    std::string pick;
    std::array<double, maxColumns> figures;
};

struct SeriesParts {
    const StandardSeries *series;
    std::vector<PartRow> rows; // none: no value of the series lies near enough
};

// Which columns hold what a row gives, its error and its worst case.
struct Roles {
    std::size_t gives, error, low, high;
};

struct Parts {
    std::span<const Column> columns; // after the pick
    Roles roles;
    std::vector<SeriesParts> tables; // one per series asked for, in that order
    std::string none;                // why there are no parts; empty when there are
};

// The Dividers calculation: Vin, the desired Vout, the load current and the
// computed R1 (output to ground) and R2 (Vin to the output).
struct Divider {
    double vin, vout, io, r1, r2;
};

// A pair of standard values and the Vout it gives.
struct Pair {
    double r1, r2, vout;
};

struct Band {
    double low, high;
};

// (vin r1 - io r1 r2) / (r1 + r2): the output of R2 over R1 with io drawn.
[[nodiscard]] inline double dividerVout(double vin, double io, double r1, double r2)
{
    // Rearranged so that only the sum depends on r2: for one r1 the computed
    // value then never turns back as r2 grows, which the search relies on.
    const double a = r1 * (vin + io * r1);
    return a / (r1 + r2) - io * r1;
}

// The `count` best pairs of `values` with R1 and R2 each within a factor
// 1.25 of the computed ones, best first: Vout closest to the desired one,
// then R1 + R2 closest to the computed sum.
[[nodiscard]] std::vector<Pair> bestPairs(const Divider &d, std::span<const double> values,
                                          std::size_t count);

// The lowest and highest Vout with each resistor anywhere in value +- tolerance.
[[nodiscard]] Band dividerBand(const Divider &d, double r1, double r2, double tolerance);

// The pick of the pair ranked `rank` (from 1): "best", "2nd", "3rd", "4th" ...
[[nodiscard]] std::string ordinal(std::size_t rank);

// known r / (known + r): r in parallel with the known value.
[[nodiscard]] double parallelOf(double known, double r);

[[nodiscard]] Parts dividerParts(const Divider &d, std::span<const Eseries> series,
                                 std::size_t best);
// The known value is exact unless given a tolerance (a fraction) of its own.
[[nodiscard]] Parts parallelParts(double desired, double known, double r1,
                                  std::span<const Eseries> series, double knownTolerance = 0);
[[nodiscard]] Parts seriesParallelParts(double series, double parallel,
                                        std::span<const Eseries> which);

// The parts of the run `core` has just made with the calculator of tab
// `calculator` (the desired Vout is read again from Text3). A run that
// stopped has none.
[[nodiscard]] Parts partsOf(const Core &core, const WindowOps &window, std::int16_t calculator,
                            std::span<const Eseries> series, std::size_t best = 5);

} // namespace tarnwell
