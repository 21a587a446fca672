// The parts tables as text, in engineering notation.
#include "tarnwell/partstext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tarnwell {
namespace {

constexpr std::array<std::string_view, 5> unitNames = {"Ohm", "V", "A", "W", "%"};

// Prefixes from 10^-15 to 10^12, in steps of 10^3.
constexpr std::array<std::string_view, 10> prefixes = {"f", "p", "n", "u", "m",
                                                       "",  "k", "M", "G", "T"};
constexpr int lowestPrefix = -15;

int floorDiv(int a, int b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The digits of |value| rounded to `digits` significant ones, and the
// decimal exponent of the first: 2740 -> ("274", 3). to_chars, not printf:
// the window's locale may write a decimal comma.
std::pair<std::string, int> significant(double value, int digits)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      std::fabs(value), std::chars_format::scientific, digits - 1);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    std::string mantissa;
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            mantissa += c;
        }
    }
    int exponent = 0;
    const std::string_view power = text.substr(e + 1);
    std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(),
                    exponent);
    return {mantissa, exponent};
}

// The digits with the point after `whole` of them, padded with zeros.
std::string placed(const std::string &digits, int whole)
{
    if (whole <= 0) {
        return "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    }
    std::string out = digits;
    if (static_cast<std::size_t>(whole) >= out.size()) {
        out.append(static_cast<std::size_t>(whole) - out.size(), '0');
        return out;
    }
    out.insert(static_cast<std::size_t>(whole), ".");
    return out;
}

} // namespace

std::string engineering(double value, Unit unit, int digits, bool sign)
{
    const std::string_view name = unitNames[static_cast<std::size_t>(unit)];
    if (!std::isfinite(value)) {
        return std::string(std::isnan(value) ? "nan "
                           : value > 0       ? "inf "
                                             : "-inf ") +
               std::string(name);
    }
    if (value == 0) {
        return "0 " + std::string(name);
    }
    std::string out = value < 0 ? "-" : sign ? "+" : "";
    const auto [mantissa, exponent] = significant(value, digits);
    if (unit == Unit::Percent) {
        out += placed(mantissa, exponent + 1);
    } else {
        const int step = floorDiv(exponent, 3) * 3;
        const int slot = (step - lowestPrefix) / 3;
        if (slot < 0 || slot >= static_cast<int>(prefixes.size())) {
            // Beyond the prefixes: the plain scientific form.
            out += placed(mantissa, 1) + "e" + std::to_string(exponent) + " ";
            return out + std::string(name);
        }
        out += placed(mantissa, exponent - step + 1) + " ";
        out += prefixes[static_cast<std::size_t>(slot)];
        return out + std::string(name);
    }
    return out + " " + std::string(name);
}

std::string cellText(const Parts &parts, const SeriesParts &table, const PartRow &row,
                     std::size_t k)
{
    const Column &c = parts.columns[k];
    return engineering(row.figures[k], c.unit, c.digits == 0 ? table.series->digits : c.digits,
                       c.sign);
}

std::string partsText(const Parts &parts)
{
    std::string out;
    for (const SeriesParts &table : parts.tables) {
        if (!out.empty()) {
            out += '\n';
        }
        out += std::string(table.series->name) + " (" + std::string(table.series->percent) + ")\n";
        if (table.rows.empty()) {
            out += "no value of this series lies near enough\n";
            continue;
        }
        // Every cell first, to know each column's width.
        std::vector<std::vector<std::string>> cells;
        cells.push_back({"Pick"});
        for (const Column &c : parts.columns) {
            cells.back().emplace_back(c.header);
        }
        for (const PartRow &row : table.rows) {
            cells.push_back({row.pick});
            for (std::size_t k = 0; k < parts.columns.size(); ++k) {
                cells.back().push_back(cellText(parts, table, row, k));
            }
        }
        std::vector<std::size_t> width(cells.front().size(), 0);
        for (const auto &line : cells) {
            for (std::size_t k = 0; k < line.size(); ++k) {
                width[k] = std::max(width[k], line[k].size());
            }
        }
        // The pick reads from the left, the figures line up on the right.
        for (const auto &line : cells) {
            std::string text = line[0] + std::string(width[0] - line[0].size(), ' ');
            for (std::size_t k = 1; k < line.size(); ++k) {
                text += std::string(2 + width[k] - line[k].size(), ' ') + line[k];
            }
            out += text + '\n';
        }
    }
    return out;
}

} // namespace tarnwell
