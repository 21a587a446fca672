#pragma once

// The designer's inputs as tarnwell-cli and the parts window read them. The
// designer's own numbers are not field texts: a stray character makes them
// no number rather than being ignored, as the fields' texts are.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tarnwell/design.h"

namespace tarnwell {

class Core;
class WindowOps;

// A plain decimal number and nothing else, finite: "1.25", "50e-6".
[[nodiscard]] std::optional<double> plainNumber(std::string_view text);

// A power in watts: 0.25 or 1/4.
[[nodiscard]] std::optional<double> wattsOf(std::string_view text);

// Resistor values in part notation (4k7, 3300) from `low` to `high`, low <= high.
[[nodiscard]] std::optional<Interval> rangeOf(std::string_view low, std::string_view high);
// MIN:MAX in part notation (1k:100k).
[[nodiscard]] std::optional<Interval> rangeOf(std::string_view text);

// "stock file NAME: 2 values are in none of the series searched, so not
// tried: 1230 4990", naming the file `source`; empty where every value in
// stock is in one of `series`.
[[nodiscard]] std::string passedByNote(const Stock &stock, std::span<const Eseries> series,
                                       std::string_view source);

// The divider over `total` of the Dividers run `core` has just made: its Vin,
// load current and computed total, and the desired Vout read again from the
// field's text (the calculator keeps it only while it runs).
[[nodiscard]] RangeDivider rangeDividerOf(const Core &core, const WindowOps &window, Interval total,
                                          double vinTolerance = 0);

} // namespace tarnwell
