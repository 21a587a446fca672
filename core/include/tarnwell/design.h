#pragma once

// The designer: standard parts for the question an engineer asks directly,
// one procedure per question. Each takes a plain struct of inputs and the
// limits every search shares, and gives the same tables the parts window
// and tarnwell-cli --parts show: a `Parts`, with `none` saying why there is
// nothing.

#include <cstddef>
#include <limits>
#include <span>

#include "tarnwell/parts.h"
#include "tarnwell/stock.h"

namespace tarnwell {

// A closed range of values, low <= high.
struct Interval {
    double low = 0;
    double high = std::numeric_limits<double>::infinity();
};

// What every search shares: the series (a table each, in this order), the
// parts in stock (nullptr: every value of each series), a power rating and
// how many pairs to keep.
struct DesignLimits {
    std::span<const Eseries> series;
    const Stock *stock = nullptr;
    double rating = 0;         // watts; 0: none. A pair with more in a resistor is marked
    bool withinRating = false; // leave those pairs out instead of marking them
    std::size_t best = 5;
};

// A divider over a range of totals: every pair with R1 + R2 in `total`,
// R1 from the output to ground, R2 from Vin to the output, `io` drawn at
// the output. Best by Vout error, ties by the distance of R1 + R2 from
// `wanted`, then the smaller total.
struct RangeDivider {
    double vin = 0, vout = 0, io = 0;
    Interval total;
    double wanted = 0;
    double vinTolerance = 0; // a fraction: the band also takes Vin at its ends
};

// An adjustable regulator's feedback divider: R1 from the adjust pin to
// ground, R2 from the output to the adjust pin, so that
// Vout = Vref (1 + R2 / R1) + Iadj R2. Pairs with R1 + R2 in `total` and R1
// in `bottom`; ties by the distance of R1 + R2 from the range's middle (on
// a log scale), then the smaller total.
struct Feedback {
    double vref = 0, vout = 0, iadj = 0;
    Interval total;
    Interval bottom;
    double vrefTolerance = 0; // a fraction
};

// The columns each mode's tables have (after the pick).
[[nodiscard]] std::span<const Column> rangeDividerColumns();
[[nodiscard]] std::span<const Column> feedbackColumns();
[[nodiscard]] std::span<const Column> combineColumns();

[[nodiscard]] Parts rangeDividerParts(const RangeDivider &divider, const DesignLimits &limits);
[[nodiscard]] Parts feedbackParts(const Feedback &feedback, const DesignLimits &limits);
// The best series pairs and parallel pairs of two parts giving `value`.
[[nodiscard]] Parts combineParts(double value, const DesignLimits &limits);

// Marks each row in which a power column holds more than `rating` watts
// (its pick ends in overRating), or leaves it out; a rating of 0 does
// nothing. For tables the searches above did not make.
inline constexpr std::string_view overRating = " (over rating)";
void applyRating(Parts &parts, double rating, bool leaveOut);
[[nodiscard]] bool overThe(const Parts &parts, const PartRow &row, double rating);

} // namespace tarnwell
