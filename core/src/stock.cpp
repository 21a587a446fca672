// The stock file: one resistor value a line, in the notations of part lists.
#include "tarnwell/stock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tarnwell {
namespace {

// Turns stock text into a sorted list of distinct values and compares it with the standard series.
// readStockFile loads the bytes for readStock, which cuts them into lines, drops what follows a #
// and gives the rest to partValue. The first line that fails ends the read with its number and
// reason, so a stock is whole or absent. inStock and inNoSeries rely on the ascending order
// readStock leaves and on exact equality of doubles.
constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool isBlank(char c)
{
    // The carriage return counts as blank, so lines with CRLF endings lose it when trimmed.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The power of ten a multiplier letter stands for; R stands for none and,
// like the others, may stand in place of the decimal point (2R2, 4k7).
// Lower-case m is refused: milli or mega, a part list cannot tell.
std::optional<int> multiplier(char c)
{
    switch (c) {
    case 'R':
    case 'r':
        return 0;
    case 'k':
    case 'K':
        return 3;
    case 'M':
        return 6;
    case 'G':
        return 9;
    default:
        return std::nullopt;
    }
}

// The unit after the value, if written: Ohm, ohm, ohms or the sign.
std::string_view withoutUnit(std::string_view text)
{
    for (const std::string_view unit : {"ohms", "Ohms", "ohm", "Ohm", "\u03a9", "\u2126"}) {
        // A text that is only a unit is kept, so a lone ohm reaches partValue whole and is refused
        // for having no digits.
        if (text.size() > unit.size() && text.ends_with(unit)) {
            return trimmed(text.substr(0, text.size() - unit.size()));
        }
    }
    return text;
}

} // namespace

PartValue partValue(std::string_view text)
{
    text = withoutUnit(trimmed(text));
    if (text.empty()) {
        return {std::nullopt, "no value"};
    }
    // Whole digits, then a point or a multiplier letter, then the fraction,
    // then a multiplier letter if none stood in place of the point.
    std::string decimal;
    std::size_t k = 0;
    for (; k < text.size() && isDigit(text[k]); ++k) {
        decimal += text[k];
    }
    enum class Mark { None, Point, Letter };
    Mark mark = Mark::None;
    int exponent = 0;
    if (k < text.size() && text[k] == '.') {
        mark = Mark::Point;
        ++k;
    } else if (k < text.size() && multiplier(text[k])) {
        exponent = *multiplier(text[k]);
        mark = Mark::Letter;
        ++k;
    }
    std::string fraction;
    for (; mark != Mark::None && k < text.size() && isDigit(text[k]); ++k) {
        fraction += text[k];
    }
    // After a point a letter may still follow, as in 4.7k; in 4k7k the second k stays unread and
    // the value is refused below.
    if (mark != Mark::Letter && k < text.size() && multiplier(text[k])) {
        exponent = *multiplier(text[k]);
        ++k;
    }
    if (decimal.empty() && fraction.empty()) {
        return {std::nullopt, "no digits"};
    }
    if (k < text.size()) {
        return {std::nullopt, text[k] == 'm' ? "m is milli or mega: write M for megohm"
                                             : "not a resistor value (such as 4k7, 2R2, 4.7k, 1M "
                                               "or 470)"};
    }
    // The value is parsed once from decimal text, not scaled by a power of ten, so 4k7 and 4.7k
    // both become 4.70e3 and give the same double. The added zero keeps a digit after the point
    // when the fraction is empty: 470 becomes 470.0e0.
    std::string number =
        (decimal.empty() ? "0" : decimal) + "." + fraction + "0e" + std::to_string(exponent);
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (ec != std::errc() || !std::isfinite(value)) {
        return {std::nullopt, "beyond the range of numbers"};
    }
    if (value <= 0) {
        return {std::nullopt, "not a positive value"};
    }
    return {value, {}};
}

std::string StockRead::message(std::string_view source) const
{
    if (line == 0) {
        return std::string(source) + ": " + std::string(why);
    }
    return std::string(source) + ", line " + std::to_string(line) + ": \"" + text +
           "\": " + std::string(why);
}

StockRead readStock(std::string_view text)
{
    if (text.size() > stockLimit) {
        return {std::nullopt, 0, {}, "larger than 1 MiB; a stock file holds one value a line"};
    }
    Stock stock;
    std::size_t number = 0;
    while (!text.empty()) {
        // Blank and comment lines count too, so the number matches the file.
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline needs the npos case: end + 1 would wrap to 0, remove
        // nothing and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::string_view value = trimmed(line.substr(0, line.find('#')));
        if (value.empty()) {
            continue;
        }
        const PartValue read = partValue(value);
        if (!read.value) {
            return {std::nullopt, number, std::string(trimmed(line)), read.why};
        }
        stock.values.push_back(*read.value);
    }
    if (stock.values.empty()) {
        return {std::nullopt, 0, {}, "holds no value"};
    }
    // unique drops only equal neighbours, so the sort must come first; 4k7 and 4700 on two lines
    // leave one entry.
    std::sort(stock.values.begin(), stock.values.end());
    stock.values.erase(std::unique(stock.values.begin(), stock.values.end()), stock.values.end());
    return {std::move(stock), 0, {}, {}};
}

StockRead readStockFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, 0, {}, "cannot be read"};
    }
    // One byte past the limit tells a file that is too large.
    std::string text(stockLimit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eof and fail but not bad, so only bad is an error here,
    // and gcount gives the length read.
    if (in.bad()) {
        return {std::nullopt, 0, {}, "cannot be read"};
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    return readStock(text);
}

std::vector<double> inStock(std::span<const double> series, const Stock *stock)
{
    // A null stock sets no restriction: the whole series is returned.
    if (stock == nullptr) {
        return {series.begin(), series.end()};
    }
    std::vector<double> out;
    std::set_intersection(series.begin(), series.end(), stock->values.begin(), stock->values.end(),
                          std::back_inserter(out));
    return out;
}

std::vector<double> inNoSeries(const Stock &stock, std::span<const Eseries> series)
{
    std::vector<double> out;
    for (const double value : stock.values) {
        const bool found = std::any_of(series.begin(), series.end(), [value](Eseries id) {
            const std::span<const double> values = standard(id).values;
            // The search needs the series' values in ascending order; a match in one series is
            // enough to leave the value out.
            return std::binary_search(values.begin(), values.end(), value);
        });
        if (!found) {
            out.push_back(value);
        }
    }
    return out;
}

} // namespace tarnwell
