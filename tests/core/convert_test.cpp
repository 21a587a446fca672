#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tarnwell/convert.h"

namespace tarnwell {
namespace {

struct Case {
    const char *text;
    double number;
};

TEST(Convert, ReadsTheLeadingNumberOfTheText)
{
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"2 200", 2200},
        {"4.7k", 4.7},
        {"2k2", 2},
        {"1,000", 1},
        {"12V", 12},
        {"$5", 0},
        {".5", 0.5},
        {"-12", -12},
        {"1.5E3", 1500},
        {"1e-3", 0.001},
        {"+7", 7},
        {"5.", 5},
        {" \t1\n0 0 ", 100},
        {"1 . 5 e 2", 150},
        {"1e", 1},
        {"1e+", 1},
        {"2E-x", 2},
        {"1.2.3", 1.2},
        {"--5", 0},
        {"-", 0},
        {".", 0},
        {".e5", 0},
        {"0x10", 0},
        {"&H10", 0},
        {"1d3", 1},
        {"12\r", 12},
        {"\r12", 0},
        {"1e-400", 0},
        {"0.1", 0.1},
        {"4.9e-324", 4.9e-324},
        {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const Case &c : cases) {
        const auto number = val(c.text);
        ASSERT_TRUE(number.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*number, c.number) << '"' << c.text << '"';
    }
}

TEST(Convert, MinusZeroStaysAZero)
{
    for (const char *text : {"-0", "-0.0", "- 0", "-1e-999"}) {
        const auto number = val(text);
        ASSERT_TRUE(number.has_value()) << text;
        EXPECT_EQ(*number, 0.0) << text;
        EXPECT_TRUE(std::signbit(*number)) << text;
    }
}

TEST(Convert, NumbersBeyondTheDoubleRangeAreReported)
{
    const std::string manyNines(400, '9');
    for (const std::string &text :
         {std::string("1e309"), std::string("-1e999999"), std::string("1.8e308"), manyNines,
          std::string("0.001e999999999999999999999"), std::string("1e99999999999999999999")}) {
        EXPECT_FALSE(val(text).has_value()) << text.substr(0, 40);
    }
}

TEST(Convert, LongTextsAreReadWhole)
{
    // A million digits after the point still round correctly to one third.
    const std::string third = "0." + std::string(1'000'000, '3');
    EXPECT_EQ(val(third), 1.0 / 3.0);
    const std::string padded = std::string(100'000, '0') + "42";
    EXPECT_EQ(val(padded), 42.0);
}

} // namespace
} // namespace tarnwell
