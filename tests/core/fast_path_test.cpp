// The core's fast paths against the plain procedures they stand in for: the
// bisection of the closest-value search against the straight scan over every
// entry, and the integer rendering of the two patterns against to_chars. The
// texts must be the same to the last character, so the comparison is on
// whole rows and whole sheets.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

#include "plain_nearest.h"
#include "sheet_fixture.h"
#include "tarnwell/pattern.h"

namespace tarnwell {
namespace {

// to_chars rounds to tenths on the exact value with ties to even; the only
// doubles exactly half-way are the quarters, and .25 must go away from zero.
std::string plainPattern(double number, bool leadingZero)
{
    std::array<char, 400> buffer{};
    const double magnitude = std::fabs(number);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, 1);
    std::string digits(buffer.data(), result.ptr);
    char tenth = digits.back();
    digits.resize(digits.size() - 2);
    double whole = 0;
    if (std::modf(magnitude, &whole) == 0.25) {
        tenth = '3';
    }
    std::string out;
    if (std::signbit(number) && !(tenth == '0' && digits == "0")) {
        out += '-';
    }
    if (digits == "0" && !leadingZero) {
        digits.clear();
    }
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k != 0 && (digits.size() - k) % 3 == 0) {
            out += ',';
        }
        out += digits[k];
    }
    out += '.';
    if (tenth != '0') {
        out += tenth;
    }
    return out;
}

std::string plainEntry(double e, const char *middle, double distance)
{
    return plainPattern(e, false) + middle + plainPattern(distance, true) + " Ohms";
}

// The nearest entry on each side by the straight scan, in the rows the
// section gives them.
void plainSearch(std::vector<std::string> &rows, const float *table, int last, double factor,
                 double n, int below, int above)
{
    if (const auto e = test::plainNearest(table, last, factor, n, true)) {
        rows[static_cast<std::size_t>(below)] = plainEntry(*e, " Ohms amount smaller ", n - *e);
    }
    if (const auto e = test::plainNearest(table, last, factor, n, false)) {
        rows[static_cast<std::size_t>(above)] = plainEntry(*e, " Ohms amount larger  ", *e - n);
    }
}

// The sheet after clearlist and results(n1, n2) on the given tab, the plain way.
std::vector<std::string> plainSheet(const Tables &tables, double n1, double n2, std::int16_t tab)
{
    std::vector<std::string> rows(sheetRows);
    rows[19] = note5;
    rows[20] = note1;
    const char *first[] = {
        "R1 calulated value= ", "R1 calculated series value= ", "R1 calculated value= "};
    const char *second[] = {"R2 calulated value= ", "R2 calculated parallel value= "};
    const bool both = tab == 0 || tab == 1;
    rows[0] = first[tab] + plainPattern(n1, false);
    if (both) {
        rows[1] = second[tab] + plainPattern(n2, false);
    }
    rows[3] = "The closest 5% values for R1 are:";
    plainSearch(rows, tables.std5.data(), std5Last, 0.06, n1, 4, 5);
    if (both) {
        rows[7] = "The closest 5% values for R2 are:";
        plainSearch(rows, tables.std5.data(), std5Last, 0.06, n2, 8, 9);
    }
    rows[11] = "The closest 1% values for R1 are:";
    plainSearch(rows, tables.std1.data(), std1Last, 0.02, n1, 12, 13);
    if (both) {
        rows[15] = "The closest 1% values for R2 are:";
        plainSearch(rows, tables.std1.data(), std1Last, 0.02, n2, 16, 17);
    }
    return rows;
}

using FastPath = test::SheetTest;

TEST_F(FastPath, SheetsMatchTheStraightScan)
{
    // Each entry, a step either side, and the values that put it exactly on
    // a window bound; then random values over and beyond the tables.
    std::vector<double> values = {0.0, -0.0, -1000.0, 0.945, 25e6, 1e300};
    const auto around = [&values](double n) {
        values.insert(values.end(), {n, std::nextafter(n, 0.0), std::nextafter(n, HUGE_VAL), -n});
    };
    const Tables &tables = core.tables();
    for (int k = 1; k <= std5Last; ++k) {
        around(tables.std5[static_cast<std::size_t>(k)]);
        around(tables.std5[static_cast<std::size_t>(k)] / 0.94);
        around(tables.std5[static_cast<std::size_t>(k)] / 1.06);
    }
    for (int k = 1; k <= std1Last; ++k) {
        around(tables.std1[static_cast<std::size_t>(k)]);
        around(tables.std1[static_cast<std::size_t>(k)] / 0.98);
        around(tables.std1[static_cast<std::size_t>(k)] / 1.02);
    }
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> exponent(-1.0, 8.0);
    for (int k = 0; k < 5000; ++k) {
        values.push_back(std::pow(10.0, exponent(random)));
    }

    for (std::size_t k = 0; k < values.size(); ++k) {
        const double n1 = values[k];
        const double n2 = values[(k * 7919 + 3) % values.size()];
        const auto tab = static_cast<std::int16_t>(k % 3);
        SCOPED_TRACE(::testing::Message() << "results(" << std::setprecision(17) << n1 << ", " << n2
                                          << ") on tab " << tab);
        window.tab = tab;
        core.clearlist();
        core.results(n1, n2);
        ASSERT_EQ(window.rows, plainSheet(tables, n1, n2, tab));
    }
}

TEST(FastPathPatterns, MatchToChars)
{
    // Where the integer rendering changes its ways (2^52: no fraction bits
    // left, 2^63: beyond it to_chars takes over), carries into the whole part
    // (9.95), quarters, and random numbers of every size and sign.
    std::vector<double> numbers = {0.0,     -0.0,    0.04,    -0.04,     0.05, -0.05,
                                   0.25,    -0.25,   0.75,    0.95,      9.95, 999999.95,
                                   0x1p52,  0x1p53,  0x1p63,  1e19,      1e20, 1e300,
                                   -0x1p63, 0x1p-11, 0x1p-12, 0x1p-1074, 3200, 687.499998549356};
    for (const double edge : {0x1p52, 0x1p53, 0x1p63, 0x1p-11}) {
        numbers.push_back(std::nextafter(edge, 0.0));
        numbers.push_back(std::nextafter(edge, HUGE_VAL));
    }
    std::mt19937_64 random(6);
    std::uniform_real_distribution<double> exponent(-4.0, 19.5);
    std::uniform_int_distribution<std::uint64_t> whole(0, std::uint64_t{1} << 40);
    for (int k = 0; k < 100000; ++k) {
        const double sign = k % 4 == 0 ? -1.0 : 1.0;
        numbers.push_back(sign * std::pow(10.0, exponent(random)));
        const double near =
            static_cast<double>(whole(random) >> (k % 40)) + 0.05 * (1 + 2 * (k % 10));
        numbers.push_back(sign * near);
        numbers.push_back(sign * std::nextafter(near, 0.0));
        numbers.push_back(sign * std::nextafter(near, HUGE_VAL));
        numbers.push_back(sign * (static_cast<double>(whole(random) >> (k % 40)) + 0.25));
    }
    for (const double number : numbers) {
        ASSERT_EQ(valuePattern(number), plainPattern(number, false))
            << std::setprecision(17) << number;
        ASSERT_EQ(distancePattern(number), plainPattern(number, true))
            << std::setprecision(17) << number;
    }
}

} // namespace
} // namespace tarnwell
