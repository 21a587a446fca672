// The parts tables as text, in engineering notation.
#include "tarnwell/partstext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell {
namespace {

constexpr std::array<std::string_view, 5> unitNames = {"Ohm", "V", "A", "W", "%"};

// Prefixes from 10^-15 to 10^12, in steps of 10^3.
constexpr std::array<std::string_view, 10> prefixes = {"f", "p", "n", "u", "m",
                                                       "",  "k", "M", "G", "T"};
constexpr int lowestPrefix = -15;

// A percentage is written out in full from 0.000123 % to 999999 %; beyond,
// with an exponent, so that no cell grows with the figure's size.
constexpr int lowestPlacedPercent = -4;
constexpr int highestPlacedPercent = 5;

constexpr std::string_view noFigure = "none";

int floorDiv(int a, int b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The digits of |value| rounded to `digits` significant ones, and the
// decimal exponent of the first: 2740 -> ("274", 3). to_chars, not printf:
// the window's locale may write a decimal comma.
struct Significant {
    std::array<char, 64> digits;
    std::size_t count;
    int exponent;
    [[nodiscard]] std::string_view text() const { return {digits.data(), count}; }
};

Significant significant(double value, int digits)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      std::fabs(value), std::chars_format::scientific, digits - 1);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    Significant out{};
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            out.digits[out.count++] = c;
        }
    }
    const std::string_view power = text.substr(e + 1);
    std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(),
                    out.exponent);
    return out;
}

// Appends the digits with the point after `whole` of them, padded with zeros.
void appendPlaced(std::string &out, std::string_view digits, int whole)
{
    if (whole <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-whole), '0');
        out += digits;
        return;
    }
    const auto point = static_cast<std::size_t>(whole);
    if (point >= digits.size()) {
        out += digits;
        out.append(point - digits.size(), '0');
        return;
    }
    out += digits.substr(0, point);
    out += '.';
    out += digits.substr(point);
}

} // namespace

std::string engineering(double value, Unit unit, int digits, bool sign)
{
    // Written into the one string, without temporaries.
    std::string out;
    const std::string_view name = unitNames[static_cast<std::size_t>(unit)];
    if (!std::isfinite(value)) {
        // No figure: the word, so that no table reads "nan" or "inf".
        out += noFigure;
        return out;
    }
    if (value == 0) {
        out += "0 ";
        out += name;
        return out;
    }
    if (value < 0) {
        out += '-';
    } else if (sign) {
        out += '+';
    }
    const Significant s = significant(value, digits);
    if (unit == Unit::Percent && s.exponent >= lowestPlacedPercent &&
        s.exponent <= highestPlacedPercent) {
        appendPlaced(out, s.text(), s.exponent + 1);
        out += ' ';
        out += name;
        return out;
    }
    const int step = floorDiv(s.exponent, 3) * 3;
    const int slot = (step - lowestPrefix) / 3;
    if (unit == Unit::Percent || slot < 0 || slot >= static_cast<int>(prefixes.size())) {
        // Beyond the prefixes: the plain scientific form.
        appendPlaced(out, s.text(), 1);
        out += 'e';
        out += std::to_string(s.exponent);
        out += ' ';
    } else {
        appendPlaced(out, s.text(), s.exponent - step + 1);
        out += ' ';
        out += prefixes[static_cast<std::size_t>(slot)];
    }
    out += name;
    return out;
}

std::string cellText(const Parts &parts, const SeriesParts &table, const PartRow &row,
                     std::size_t k)
{
    const Column &c = parts.columns[k];
    return engineering(row.figures[k], c.unit, c.digits == 0 ? table.series->digits : c.digits,
                       c.sign);
}

namespace {

// Every cell of a table, the header first, then row by row: one per column
// and the pick.
std::vector<std::string> cellsOf(const Parts &parts, const SeriesParts &table)
{
    std::vector<std::string> cells;
    cells.reserve((1 + table.rows.size()) * (1 + parts.columns.size()));
    cells.emplace_back("Pick");
    for (const Column &c : parts.columns) {
        cells.emplace_back(c.header);
    }
    for (const PartRow &row : table.rows) {
        cells.push_back(row.pick);
        for (std::size_t k = 0; k < parts.columns.size(); ++k) {
            cells.push_back(cellText(parts, table, row, k));
        }
    }
    return cells;
}

// Appends the cells, `columns` to a line, each column as wide as its widest
// cell: the pick reads from the left, the figures line up on the right.
void appendAligned(std::string &out, const std::vector<std::string> &cells, std::size_t columns)
{
    std::vector<std::size_t> width(columns, 0);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        width[k % columns] = std::max(width[k % columns], cells[k].size());
    }
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const std::size_t column = k % columns;
        const std::size_t pad = width[column] - cells[k].size();
        if (column == 0) {
            out += cells[k];
            out.append(pad, ' ');
        } else {
            out.append(2 + pad, ' ');
            out += cells[k];
        }
        if (column + 1 == columns) {
            out += '\n';
        }
    }
}

} // namespace

std::string partsText(const Parts &parts)
{
    std::string out;
    for (const SeriesParts &table : parts.tables) {
        if (!out.empty()) {
            out += '\n';
        }
        out += table.series->name;
        out += " (";
        out += table.series->percent;
        out += ")\n";
        if (table.rows.empty()) {
            out += noNearValue;
            out += '\n';
            continue;
        }
        appendAligned(out, cellsOf(parts, table), 1 + parts.columns.size());
    }
    return out;
}

} // namespace tarnwell
