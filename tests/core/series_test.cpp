/*
 * Checks the standard value series from several independent sides: against hand-written decades,
 * against fixed counts and end values, against the single-precision sheet tables, and against the
 * rule that ties the series together. The hand-written texts serve twice, once compared as text
 * with the decade removed and once turned back into numbers with the decade restored. The tests
 * share only constant data, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tarnwell/series.h"

namespace tarnwell {
namespace {

// The values of one decade as IEC 60063 publishes them, written out here by
// hand and independently of the code's mantissa tables.
struct Published {
    Eseries id;
    // One decade in ascending order, separated by spaces. The word count doubles as the period of
    // the series, so a lost or extra word shifts every later comparison.
    const char *values;
};

const Published published[] = {
    {Eseries::E12, "1.0 1.2 1.5 1.8 2.2 2.7 3.3 3.9 4.7 5.6 6.8 8.2"},
    {Eseries::E24, "1.0 1.1 1.2 1.3 1.5 1.6 1.8 2.0 2.2 2.4 2.7 3.0 3.3 3.6 3.9 4.3 4.7 5.1 5.6 "
                   "6.2 6.8 7.5 8.2 9.1"},
    {Eseries::E48, "1.00 1.05 1.10 1.15 1.21 1.27 1.33 1.40 1.47 1.54 1.62 1.69 1.78 1.87 1.96 "
                   "2.05 2.15 2.26 2.37 2.49 2.61 2.74 2.87 3.01 3.16 3.32 3.48 3.65 3.83 4.02 "
                   "4.22 4.42 4.64 4.87 5.11 5.36 5.62 5.90 6.19 6.49 6.81 7.15 7.50 7.87 8.25 "
                   "8.66 9.09 9.53"},
    {Eseries::E96, "1.00 1.02 1.05 1.07 1.10 1.13 1.15 1.18 1.21 1.24 1.27 1.30 1.33 1.37 1.40 "
                   "1.43 1.47 1.50 1.54 1.58 1.62 1.65 1.69 1.74 1.78 1.82 1.87 1.91 1.96 2.00 "
                   "2.05 2.10 2.15 2.21 2.26 2.32 2.37 2.43 2.49 2.55 2.61 2.67 2.74 2.80 2.87 "
                   "2.94 3.01 3.09 3.16 3.24 3.32 3.40 3.48 3.57 3.65 3.74 3.83 3.92 4.02 4.12 "
                   "4.22 4.32 4.42 4.53 4.64 4.75 4.87 4.99 5.11 5.23 5.36 5.49 5.62 5.76 5.90 "
                   "6.04 6.19 6.34 6.49 6.65 6.81 6.98 7.15 7.32 7.50 7.68 7.87 8.06 8.25 8.45 "
                   "8.66 8.87 9.09 9.31 9.53 9.76"},
    {Eseries::E192,
     "1.00 1.01 1.02 1.04 1.05 1.06 1.07 1.09 1.10 1.11 1.13 1.14 1.15 1.17 1.18 1.20 1.21 1.23 "
     "1.24 1.26 1.27 1.29 1.30 1.32 1.33 1.35 1.37 1.38 1.40 1.42 1.43 1.45 1.47 1.49 1.50 1.52 "
     "1.54 1.56 1.58 1.60 1.62 1.64 1.65 1.67 1.69 1.72 1.74 1.76 1.78 1.80 1.82 1.84 1.87 1.89 "
     "1.91 1.93 1.96 1.98 2.00 2.03 2.05 2.08 2.10 2.13 2.15 2.18 2.21 2.23 2.26 2.29 2.32 2.34 "
     "2.37 2.40 2.43 2.46 2.49 2.52 2.55 2.58 2.61 2.64 2.67 2.71 2.74 2.77 2.80 2.84 2.87 2.91 "
     "2.94 2.98 3.01 3.05 3.09 3.12 3.16 3.20 3.24 3.28 3.32 3.36 3.40 3.44 3.48 3.52 3.57 3.61 "
     "3.65 3.70 3.74 3.79 3.83 3.88 3.92 3.97 4.02 4.07 4.12 4.17 4.22 4.27 4.32 4.37 4.42 4.48 "
     "4.53 4.59 4.64 4.70 4.75 4.81 4.87 4.93 4.99 5.05 5.11 5.17 5.23 5.30 5.36 5.42 5.49 5.56 "
     "5.62 5.69 5.76 5.83 5.90 5.97 6.04 6.12 6.19 6.26 6.34 6.42 6.49 6.57 6.65 6.73 6.81 6.90 "
     "6.98 7.06 7.15 7.23 7.32 7.41 7.50 7.59 7.68 7.77 7.87 7.96 8.06 8.16 8.25 8.35 8.45 8.56 "
     "8.66 8.76 8.87 8.98 9.09 9.20 9.31 9.42 9.53 9.65 9.76 9.88"},
};

// Splits on whitespace, which is why each continued literal in the table ends in a space: without
// it the last value of one line and the first of the next would join into one word.
std::vector<std::string> words(const char *text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// The published text of a value: two digits 1.0 .. 9.1, three 1.00 .. 9.88.
std::string writtenAs(double value, int digits)
{
    // Scales into 1 up to 10, so 44.2 becomes 4.42. The value must be positive and finite, since
    // zero would never leave the second loop. Tiny errors from the repeated division vanish in the
    // rounding below.
    double mantissa = value;
    while (mantissa >= 10) {
        mantissa /= 10;
    }
    while (mantissa < 1) {
        mantissa *= 10;
    }
    char text[16];
    // One digit stands before the point, so 4.7 prints as "4.7" for two digits and "4.70" for
    // three, matching the trailing zeros of the table.
    std::snprintf(text, sizeof text, "%.*f", digits - 1, mantissa);
    return text;
}

TEST(Series, EachDecadeIsThePublishedOne)
{
    for (const Published &p : published) {
        const StandardSeries &s = standard(p.id);
        SCOPED_TRACE(std::string(s.name));
        const std::vector<std::string> expected = words(p.values);
        // The index wraps at each decade: in E24, value 24 is 10 and is compared with "1.0" again.
        // The decade itself goes unnoticed here; the exponent in EveryValueIsItsDecimalAsWritten
        // pins it down.
        for (std::size_t k = 0; k < s.values.size(); ++k) {
            EXPECT_EQ(writtenAs(s.values[k], s.digits), expected[k % expected.size()])
                << "value " << k;
        }
    }
}

struct Range {
    Eseries id;
    std::size_t count;
    double first;
    double last;
};

TEST(Series, SpanTheRangeOfTheirSheetTable)
{
    // Both ends are included. E24 has 7 full decades of 24 up to 10,000,000, then 9 values from
    // there to 22,000,000, giving 177; E96 has 5 decades of 96 plus the final 1,000,000, giving
    // 481.
    const Range ranges[] = {
        {Eseries::E12, 89, 1, 22'000'000},   {Eseries::E24, 177, 1, 22'000'000},
        {Eseries::E48, 241, 10, 1'000'000},  {Eseries::E96, 481, 10, 1'000'000},
        {Eseries::E192, 961, 10, 1'000'000},
    };
    for (const Range &r : ranges) {
        const StandardSeries &s = standard(r.id);
        SCOPED_TRACE(std::string(s.name));
        EXPECT_EQ(s.id, r.id);
        // Must stop the test on a mismatch, because front() and back() need a non-empty series.
        ASSERT_EQ(s.values.size(), r.count);
        EXPECT_EQ(s.values.front(), r.first);
        EXPECT_EQ(s.values.back(), r.last);
        // Strictly less, so a repeated value fails as well as one out of order.
        for (std::size_t k = 1; k < s.values.size(); ++k) {
            EXPECT_LT(s.values[k - 1], s.values[k]);
        }
    }
}

// The parts hold the decimals as written; the sheet's single-precision
// tables are those decimals rounded once to single, bit for bit.
TEST(Series, E24AndE96RoundToTheSheetTablesBitForBit)
{
    Tables t;
    filltables(t);
    const std::span<const float> std5 = entries(t, Series::E24);
    const std::span<const float> std1 = entries(t, Series::E96);
    // The loops below index both sequences with one k, so unequal sizes have to end the test
    // first.
    ASSERT_EQ(std5.size(), e24Values.size());
    ASSERT_EQ(std1.size(), e96Values.size());
    for (std::size_t k = 0; k < std5.size(); ++k) {
        // Comparing bits as integers allows no tolerance: a difference in the last place fails.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(std5[k]),
                  std::bit_cast<std::uint32_t>(static_cast<float>(e24Values[k])));
    }
    for (std::size_t k = 0; k < std1.size(); ++k) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(std1[k]),
                  std::bit_cast<std::uint32_t>(static_cast<float>(e96Values[k])));
    }
}

// Each value is the double a C library reads from its decimal text: 44.2 is
// 44.2, not 44.20000076 (the single nearest it).
TEST(Series, EveryValueIsItsDecimalAsWritten)
{
    for (const Published &p : published) {
        const StandardSeries &s = standard(p.id);
        SCOPED_TRACE(std::string(s.name));
        const std::vector<std::string> decade = words(p.values);
        for (std::size_t k = 0; k < s.values.size(); ++k) {
            // From 1 ohm for two digits, 10 ohm for three.
            const int exponent = static_cast<int>(k / decade.size()) + (s.digits == 3 ? 1 : 0);
            // For E96, value 158 is word 62 of the second decade, giving "4.42e2", which is 442.
            const std::string text = decade[k % decade.size()] + "e" + std::to_string(exponent);
            EXPECT_EQ(s.values[k], std::strtod(text.c_str(), nullptr)) << text;
        }
    }
}

// E192 is 10^(k/192) to three digits but for its one departure; E96 and E48
// are every other value of the series above them.
TEST(Series, FollowTheRuleOfTheSeriesAboveThem)
{
    for (std::size_t k = 0; k < e192.size(); ++k) {
        // Without the cast, k / 192 would be an integer division and yield 0 for every k.
        const long rule = std::lround(100 * std::pow(10.0, static_cast<double>(k) / 192));
        // The departure is at k = 185, where the power gives about 919.5 before rounding is
        // applied to its exact value 919.48.
        EXPECT_EQ(e192[k], rule == 919 ? 920 : rule) << "E192 value " << k;
    }
    // The departure sits at an odd index, so it never reaches E96 or E48.
    for (std::size_t k = 0; k < e96.size(); ++k) {
        EXPECT_EQ(e96[k], e192[2 * k]);
    }
    for (std::size_t k = 0; k < e48.size(); ++k) {
        EXPECT_EQ(e48[k], e96[2 * k]);
    }
    // The two-digit series are tied only to each other, as E24 does not follow the powers:
    // 10^(10/24) is about 2.61, yet its value 10 is 2.7.
    for (std::size_t k = 0; k < e12.size(); ++k) {
        EXPECT_EQ(e12[k], e24[2 * k]);
    }
}

} // namespace
} // namespace tarnwell
