#pragma once

// The parts in stock: resistor values in the notations people write on
// drawers and in part lists (4k7, 2R2, 4.7k, 4K7, 1M, 470, 470R), one a line,
// with an optional comment after "#".

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tarnwell/series.h"

namespace tarnwell {

// The most bytes a stock file may hold.
inline constexpr std::size_t stockLimit = 1 << 20;

// The value a notation names, the nearest double to its decimal (4k7 is
// 4.7e3, exactly the series' 4700); nullopt and why, for anything else.
struct PartValue {
    std::optional<double> value;
    std::string_view why; // when there is no value
};
[[nodiscard]] PartValue partValue(std::string_view text);

struct Stock {
    std::vector<double> values; // ascending, each once
};

// A stock read, or the first bad line: its number (from 1), its text and why.
struct StockRead {
    std::optional<Stock> stock;
    std::size_t line = 0;
    std::string text;
    std::string_view why;
    // The one message for a bad stock, naming `source`.
    [[nodiscard]] std::string message(std::string_view source) const;
};
[[nodiscard]] StockRead readStock(std::string_view text);
// The file at `path`, at most stockLimit bytes.
[[nodiscard]] StockRead readStockFile(const std::string &path);

// The values in stock that none of `series` has: a search passes them by.
[[nodiscard]] std::vector<double> inNoSeries(const Stock &stock, std::span<const Eseries> series);

// The values of `series` that are in stock (all of them without a stock).
[[nodiscard]] std::vector<double> inStock(std::span<const double> series, const Stock *stock);

} // namespace tarnwell
