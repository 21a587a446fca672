// Properties over many generated values (fixed seed): the closest-value rows
// against a brute-force search, and the display patterns against an exact
// decimal rounding. Both references work differently from the core: the
// search collects every entry in the window and takes the extreme one, the
// rounding works on the exact decimal expansion of the double.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "plain_nearest.h"
#include "sheet_fixture.h"
#include "tarnwell/pattern.h"

namespace tarnwell {
namespace {

// A number rounded to one decimal, as digits.
struct Rounded {
    bool negative = false;
    std::string integer = "0"; // no leading zeros
    char tenth = '0';
    bool operator==(const Rounded &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Rounded &r)
{
    return out << (r.negative ? "-" : "") << r.integer << '.' << r.tenth;
}

// Rounds half away from zero on the exact value: glibc prints every decimal
// digit of a double on request. A double has one decimal place for each
// binary place of its fraction (at most 1074), and two more are asked for
// so that the digit after the tenths is always there.
Rounded roundExactly(double number)
{
    int exponent = 0;
    std::frexp(number, &exponent);
    const int places = std::clamp(53 - exponent, 0, 1074) + 2;
    std::vector<char> buffer(static_cast<std::size_t>(places) + 320);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", places, std::fabs(number));
    const std::string text(buffer.data());
    const std::size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text[point + 1]; // in tenths
    if (text[point + 2] >= '5') {
        std::size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9') {
            digits[--k] = '0';
        }
        if (k == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[k - 1];
        }
    }
    Rounded r;
    r.tenth = digits.back();
    r.integer = digits.substr(0, digits.size() - 1);
    r.integer.erase(0, std::min(r.integer.find_first_not_of('0'), r.integer.size()));
    if (r.integer.empty()) {
        r.integer = "0";
    }
    r.negative = std::signbit(number) && (r.integer != "0" || r.tenth != '0');
    return r;
}

// Reads a rendered number back, accepting only the exact pattern: groups of
// three, "." always, a tenths digit only when it is not 0, and a leading "0"
// only for the distance pattern.
std::optional<Rounded> parsePattern(const std::string &text, bool leadingZero)
{
    Rounded r;
    std::size_t p = 0;
    if (p < text.size() && text[p] == '-') {
        r.negative = true;
        ++p;
    }
    const std::size_t point = text.find('.', p);
    if (point == std::string::npos) {
        return std::nullopt;
    }
    const std::string whole = text.substr(p, point - p);
    std::string digits;
    for (std::size_t k = 0; k < whole.size(); ++k) {
        const bool comma = (whole.size() - k) % 4 == 0;
        if (comma != (whole[k] == ',') ||
            (!comma && !std::isdigit(static_cast<unsigned char>(whole[k])))) {
            return std::nullopt;
        }
        if (!comma) {
            digits += whole[k];
        }
    }
    if (!whole.empty() && whole[0] == ',') {
        return std::nullopt;
    }
    if (digits.empty()) {
        if (leadingZero) {
            return std::nullopt;
        }
        digits = "0";
    } else if (digits[0] == '0' && (digits.size() > 1 || !leadingZero)) {
        return std::nullopt;
    }
    r.integer = digits;
    const std::string tail = text.substr(point + 1);
    if (tail.size() > 1 || (tail.size() == 1 && (tail[0] < '1' || tail[0] > '9'))) {
        return std::nullopt;
    }
    r.tenth = tail.empty() ? '0' : tail[0];
    return r;
}

// Values near every decade, near every table entry and near the points where
// an entry sits on a window bound, then random ones over the tables' range.
std::vector<double> generatedValues(const Tables &tables)
{
    std::vector<double> values = {0.0, -0.0, -1000.0, -4.7, 1e-9, 0.5, 0.945, 2.5e7, 1e12};
    const auto around = [&values](double n) {
        values.push_back(n);
        values.push_back(std::nextafter(n, 0.0));
        values.push_back(std::nextafter(n, HUGE_VAL));
    };
    for (int decade = -1; decade <= 8; ++decade) {
        const double d = std::pow(10.0, decade);
        for (const double factor : {1.0, 0.94, 0.98, 1.02, 1.06, 1 - 1e-9, 1 + 1e-9}) {
            around(d * factor);
        }
    }
    const auto entries = [&](const float *table, int last, double factor) {
        for (int k = 1; k <= last; ++k) {
            const double e = table[k];
            around(e);
            around(e / (1 - factor)); // e on the lower bound
            around(e / (1 + factor)); // e on the upper bound
            around(e * (1 + factor / 2));
        }
    };
    entries(tables.std5.data(), std5Last, 0.06);
    entries(tables.std1.data(), std1Last, 0.02);

    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> exponent(-0.5, 7.6);
    for (int k = 0; k < 10000; ++k) {
        values.push_back(std::pow(10.0, exponent(random)));
    }
    return values;
}

class Properties : public test::SheetTest {
  protected:
    void expectRow(int row, const float *table, int last, double factor, double n, bool below)
    {
        const std::string &text = window.rows[static_cast<std::size_t>(row)];
        const auto e = test::plainNearest(table, last, factor, n, below);
        SCOPED_TRACE("row " + std::to_string(row) + ": \"" + text + "\"");
        if (!e) {
            EXPECT_EQ(text, "");
            return;
        }
        const std::string middle = below ? " Ohms amount smaller " : " Ohms amount larger  ";
        const std::size_t at = text.find(middle);
        ASSERT_NE(at, std::string::npos);
        const std::string suffix = " Ohms";
        ASSERT_GE(text.size(), at + middle.size() + suffix.size());
        ASSERT_EQ(text.substr(text.size() - suffix.size()), suffix);
        const std::string entry = text.substr(0, at);
        const std::string distance =
            text.substr(at + middle.size(), text.size() - suffix.size() - at - middle.size());

        EXPECT_EQ(parsePattern(entry, false), roundExactly(*e));
        const double gap = below ? n - *e : *e - n;
        EXPECT_GE(gap, 0.0);
        EXPECT_NE(distance[0], '-');
        EXPECT_EQ(parsePattern(distance, true), roundExactly(gap));
    }
};

TEST_F(Properties, RowsHoldTheNearestEntryOnEachSide)
{
    const std::vector<double> values = generatedValues(core.tables());
    const float *std5 = core.tables().std5.data();
    const float *std1 = core.tables().std1.data();
    window.tab = 1;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const double n1 = values[k];
        const double n2 = values[(k * 7919 + 1) % values.size()];
        SCOPED_TRACE(::testing::Message()
                     << "results(" << std::setprecision(17) << n1 << ", " << n2 << ")");
        core.clearlist();
        core.results(n1, n2);
        expectRow(4, std5, std5Last, 0.06, n1, true);
        expectRow(5, std5, std5Last, 0.06, n1, false);
        expectRow(8, std5, std5Last, 0.06, n2, true);
        expectRow(9, std5, std5Last, 0.06, n2, false);
        expectRow(12, std1, std1Last, 0.02, n1, true);
        expectRow(13, std1, std1Last, 0.02, n1, false);
        expectRow(16, std1, std1Last, 0.02, n2, true);
        expectRow(17, std1, std1Last, 0.02, n2, false);
        if (HasFailure()) {
            break; // one value's report is enough
        }
    }
}

TEST(PatternProperties, ParseBackToTheNumberRoundedToOneDecimal)
{
    std::vector<double> numbers = {0.0,
                                   -0.0,
                                   0.04,
                                   -0.04,
                                   0.05,
                                   -0.05,
                                   0.25,
                                   0.75,
                                   -0.25,
                                   9.95,
                                   99.95,
                                   999.95,
                                   1e15 + 0.5,
                                   DBL_MAX,
                                   -DBL_MAX,
                                   DBL_MIN,
                                   std::numeric_limits<double>::denorm_min()};
    std::mt19937_64 random(20240612);
    std::uniform_real_distribution<double> exponent(-3, 16);
    std::uniform_int_distribution<long long> tenths(0, 100'000'000'000'000LL);
    std::bernoulli_distribution negative(0.3);
    for (int k = 0; k < 20000; ++k) {
        const double sign = negative(random) ? -1 : 1;
        numbers.push_back(sign * std::pow(10.0, exponent(random)));
        // Half-way between two tenths, and a step either side of it.
        const long long scale = 1LL << (k % 40);
        const double half = static_cast<double>(tenths(random) % (scale * 10)) / 10 + 0.05;
        numbers.push_back(sign * half);
        numbers.push_back(sign * std::nextafter(half, 0.0));
        numbers.push_back(sign * std::nextafter(half, HUGE_VAL));
        // Exact quarters: the only doubles that lie exactly half-way.
        numbers.push_back(sign *
                          (static_cast<double>(tenths(random) % scale) + 0.25 * (1 + k % 3)));
    }
    for (const double number : numbers) {
        SCOPED_TRACE(::testing::Message() << std::setprecision(17) << number);
        const Rounded expected = roundExactly(number);
        EXPECT_EQ(parsePattern(valuePattern(number), false), expected) << valuePattern(number);
        EXPECT_EQ(parsePattern(distancePattern(number), true), expected) << distancePattern(number);
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
}

// The reference parser itself must tell the two patterns apart.
TEST(PatternProperties, ReferenceParserRejectsMalformedTexts)
{
    for (const char *text : {"1,00.", "1000.", ",100.", "1.0", "5", "0.5", "--1.", "1.23", "01."}) {
        EXPECT_FALSE(parsePattern(text, false).has_value()) << text;
    }
    for (const char *text : {".5", "00.", "1,2345.", "0,100."}) {
        EXPECT_FALSE(parsePattern(text, true).has_value()) << text;
    }
    EXPECT_EQ(parsePattern("-1,234.5", false), (Rounded{true, "1234", '5'}));
    EXPECT_EQ(parsePattern("0.", true), Rounded{});
    EXPECT_EQ(roundExactly(0.05), (Rounded{false, "0", '1'})); // held just above 0.05
    EXPECT_EQ(roundExactly(-9.96), (Rounded{true, "10", '0'}));
}

} // namespace
} // namespace tarnwell
