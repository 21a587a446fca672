#pragma once

// The parts tables as text: figures in engineering notation with their units,
// and the aligned tables tarnwell-cli --parts prints and the window copies.

#include <cstddef>
#include <string>
#include <string_view>

#include "tarnwell/parts.h"

namespace tarnwell {

// What a series' table holds when no value of it lies near enough.
inline constexpr std::string_view noNearValue = "no value of this series lies near enough";

// Engineering notation with the unit, as data sheets write it: 2.74 kOhm,
// 3.176 V, 27.5 mW, -3.74 %, with `digits` significant digits; an exponent
// beyond the prefixes (and beyond 999999 %), and "none" for a figure that is
// not finite, so that a cell stays short whatever the figure.
[[nodiscard]] std::string engineering(double value, Unit unit, int digits, bool sign = false);

// What a cell of `table` shows for figure `k` of `row`.
[[nodiscard]] std::string cellText(const Parts &parts, const SeriesParts &table, const PartRow &row,
                                   std::size_t k);

// The tables as tarnwell-cli --parts prints them: each series' title, its
// header and rows aligned in columns, a blank line between two tables.
[[nodiscard]] std::string partsText(const Parts &parts);

} // namespace tarnwell
