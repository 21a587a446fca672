/*
 * Holds the two number patterns to fixed texts, covering rounding, comma groups, the largest
 * double and independence from the C locale. Each number goes through both valuePattern and
 * distancePattern.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "tarnwell/pattern.h"

namespace tarnwell {
namespace {

struct Case {
    double number;
    const char *value;
    const char *distance;
};

// The patterns differ only where the whole part is zero: the value drops that 0, the distance
// keeps it. A zero tenth is left out but the point stays.
constexpr Case cases[] = {
    {3200, "3,200.", "3,200."},
    {687.499998549356, "687.5", "687.5"},
    {1234567.89, "1,234,567.9", "1,234,567.9"},
    {22000000, "22,000,000.", "22,000,000."},
    {0.945, ".9", "0.9"},
    {0.04, ".", "0."},
    {0, ".", "0."},
    {-1000, "-1,000.", "-1,000."},
    // Exact halves round away from zero, on either side.
    {0.25, ".3", "0.3"},
    {0.75, ".8", "0.8"},
    {2.25, "2.3", "2.3"},
    {-0.25, "-.3", "-0.3"},
    {999.95, "1,000.", "1,000."}, // held just above the half
    {0.35, ".3", "0.3"},          // held just below the half
    {0.05, ".1", "0.1"},
    {-0.04, ".", "0."}, // rounds to zero: no sign
    {-0.0, ".", "0."},
    {100, "100.", "100."},
    {1000, "1,000.", "1,000."},
    {999999.96, "1,000,000.", "1,000,000."},
    {4.69999980926513671875, "4.7", "4.7"},
    {1e15, "1,000,000,000,000,000.", "1,000,000,000,000,000."},
    {123456789012.3, "123,456,789,012.3", "123,456,789,012.3"},
};

TEST(Pattern, RendersOneRoundedDecimalWithGroups)
{
    for (const Case &c : cases) {
        EXPECT_EQ(valuePattern(c.number), c.value) << c.number;
        EXPECT_EQ(distancePattern(c.number), c.distance) << c.number;
    }
}

TEST(Pattern, LargestDoubleShowsAllItsDigits)
{
    const std::string text = valuePattern(std::numeric_limits<double>::max());
    EXPECT_EQ(text.substr(0, 8), "179,769,");
    // 309 digits in threes need (309 - 1) / 3 = 102 commas.
    EXPECT_EQ(text.size(), 309 + 102 + 1); // digits, commas, point
    EXPECT_EQ(text.back(), '.');
}

TEST(Pattern, IgnoresTheLocale)
{
    // German and French write a decimal comma; setlocale returns null for a name the system lacks,
    // so those are passed over.
    const char *locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"};
    bool changed = false;
    for (const char *name : locales) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            changed = true;
            EXPECT_EQ(valuePattern(1234567.89), "1,234,567.9") << name;
            EXPECT_EQ(distancePattern(0.5), "0.5") << name;
        }
    }
    // The locale belongs to the whole process, so it is put back for later tests.
    std::setlocale(LC_ALL, "C");
    if (!changed) {
        GTEST_SKIP() << "no other locale installed";
    }
}

} // namespace
} // namespace tarnwell
