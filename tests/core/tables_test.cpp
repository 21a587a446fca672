#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <span>
#include <string>

#include "tarnwell/tables.h"

namespace tarnwell {
namespace {

Tables filled()
{
    Tables t;
    filltables(t);
    return t;
}

struct Entry {
    bool fivePercent;
    int index;
    double exact; // the widened single-precision value
};

TEST(Tables, NamedEntriesHoldTheirSinglePrecisionValues)
{
    const Tables t = filled();
    const Entry cases[] = {
        {true, 0, 0.0},
        {true, 1, 1.0},
        {true, 2, 1.10000002384185791015625},
        {true, 24, 9.1000003814697265625},
        {true, 25, 10.0},
        {true, 145, 1'000'000.0},
        {true, 169, 10'000'000.0},
        {true, 176, 20'000'000.0},
        {true, 177, 22'000'000.0},
        {true, 178, 0.0},
        {true, 200, 0.0},
        {false, 0, 0.0},
        {false, 1, 10.0},
        {false, 2, 10.19999980926513671875},
        {false, 4, 10.69999980926513671875},
        {false, 96, 97.59999847412109375},
        {false, 97, 100.0},
        {false, 385, 100'000.0},
        {false, 480, 976'000.0},
        {false, 481, 1'000'000.0},
        {false, 482, 0.0},
        {false, 500, 0.0},
    };
    for (const Entry &c : cases) {
        const float e = c.fivePercent ? t.std5.at(c.index) : t.std1.at(c.index);
        EXPECT_EQ(static_cast<double>(e), c.exact)
            << (c.fivePercent ? "std5[" : "std1[") << c.index << "]";
    }
}

TEST(Tables, EntriesRiseStrictlyWithinTheirRange)
{
    const Tables t = filled();
    for (int k = 2; k <= std5Last; ++k) {
        EXPECT_GT(t.std5[k], t.std5[k - 1]) << "std5[" << k << "]";
    }
    for (int k = 2; k <= std1Last; ++k) {
        EXPECT_GT(t.std1[k], t.std1[k - 1]) << "std1[" << k << "]";
    }
    EXPECT_GE(t.std1[1], 10.0F);
    EXPECT_LE(t.std5[std5Last], 22e6F);
}

// The nearest single to a decimal text such as "9.76", read independently
// of the table code.
float nearestSingle(int mantissa, int decimals)
{
    std::string text = std::to_string(mantissa);
    text.insert(text.size() - static_cast<std::size_t>(decimals), ".");
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The lowest decade holds the nearest singles to the decimal values; above
// it every entry is a whole multiple of the nominal value, held exactly.
TEST(Tables, EveryDecadeMatchesTheNominalValues)
{
    const Tables t = filled();
    for (int i = 1; i <= 24; ++i) {
        EXPECT_EQ(t.std5[i], nearestSingle(e24[i - 1], 1)) << i;
        for (int j = 1; j <= 6; ++j) {
            const double nominal = e24[i - 1] * std::pow(10.0, j - 1);
            EXPECT_EQ(static_cast<double>(t.std5[24 * j + i]), nominal) << 24 * j + i;
        }
    }
    for (int i = 1; i <= 96; ++i) {
        EXPECT_EQ(t.std1[i], nearestSingle(e96[i - 1], 1)) << i;
        for (int j = 1; j <= 4; ++j) {
            const double nominal = e96[i - 1] * std::pow(10.0, j - 1);
            EXPECT_EQ(static_cast<double>(t.std1[96 * j + i]), nominal) << 96 * j + i;
        }
    }
}

// The series' own rule, independent of the mantissas the tables are built
// from: position i of E24 is 10^(i/24) to two digits and of E96 10^(i/96) to
// three, except the E24 values that IEC 60063 sets apart from the rounding.
int seriesMantissa(Series series, int i)
{
    if (series == Series::E24) {
        struct Departure {
            int i;
            int mantissa;
        };
        // round(10^(i/24)) gives 2.6, 2.9, 3.2, 3.5, 3.8, 4.2, 4.6 and 8.3.
        const Departure departures[] = {{10, 27}, {11, 30}, {12, 33}, {13, 36},
                                        {14, 39}, {15, 43}, {16, 47}, {22, 82}};
        for (const Departure &d : departures) {
            if (d.i == i) {
                return d.mantissa;
            }
        }
        return static_cast<int>(std::lround(10.0 * std::pow(10.0, i / 24.0)));
    }
    return static_cast<int>(std::lround(100.0 * std::pow(10.0, i / 96.0)));
}

// The nearest single to the decimal text m x 10^e, as a float literal gives it.
float nearestSingleOf(int mantissa, int exponent)
{
    const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

struct Span {
    Series series;
    const char *name;
    int perDecade;
    int last;          // the last filled index
    int firstExponent; // of entry 1's mantissa: 10 x 10^-1 and 100 x 10^-1
    float first;
    float lastValue;
};

const Span spans[] = {
    {Series::E24, "std5", 24, 177, -1, 1.0F, 22e6F},
    {Series::E96, "std1", 96, 481, -1, 10.0F, 1e6F},
};

// Every filled entry, bit for bit, is the nearest single to the series value
// of its place; the filled run starts and ends where the notes say.
TEST(Tables, EveryEntryIsTheSeriesRuleRoundedToSingle)
{
    const Tables t = filled();
    for (const Span &s : spans) {
        SCOPED_TRACE(s.name);
        const std::span<const float> filledEntries = entries(t, s.series);
        ASSERT_EQ(filledEntries.size(), static_cast<std::size_t>(s.last));
        EXPECT_EQ(filledEntries.front(), s.first);
        EXPECT_EQ(filledEntries.back(), s.lastValue);
        for (int k = 1; k <= s.last; ++k) {
            const int i = (k - 1) % s.perDecade;
            const int exponent = s.firstExponent + (k - 1) / s.perDecade;
            EXPECT_EQ(filledEntries[static_cast<std::size_t>(k - 1)],
                      nearestSingleOf(seriesMantissa(s.series, i), exponent))
                << "entry " << k;
        }
    }
}

// Index 0 and every slot past the last value stay 0, in both tables.
TEST(Tables, OnlyTheFilledRunIsWritten)
{
    const Tables t = filled();
    EXPECT_EQ(t.std5[0], 0.0F);
    EXPECT_EQ(t.std1[0], 0.0F);
    for (std::size_t k = std5Last + 1; k < t.std5.size(); ++k) {
        EXPECT_EQ(t.std5[k], 0.0F) << "std5[" << k << "]";
    }
    for (std::size_t k = std1Last + 1; k < t.std1.size(); ++k) {
        EXPECT_EQ(t.std1[k], 0.0F) << "std1[" << k << "]";
    }
    EXPECT_EQ(t.std5.size(), 201U);
    EXPECT_EQ(t.std1.size(), 501U);
}

// Scaling a single-precision base value does not give the table.
TEST(Tables, DifferFromSinglePrecisionScaling)
{
    const Tables t = filled();
    EXPECT_NE(1.2F * 100.0F, t.std5[51]);
    EXPECT_EQ(t.std5[51], 120.0F);
}

} // namespace
} // namespace tarnwell
