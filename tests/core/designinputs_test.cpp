// The designer's own numbers, as tarnwell-cli and the parts window read
// them: wholly a number or none.
#include <gtest/gtest.h>

#include <optional>

#include "tarnwell/designinputs.h"

namespace tarnwell {
namespace {

// An empty value means the text must be refused, which is not the same as reading it as 0.
struct Text {
    const char *text;
    std::optional<double> value;
};

TEST(DesignInputs, ANumberIsTheWholeText)
{
    // Refusal covers a comma, a unit, a leading space and hex, and also 1e999, which a double
    // cannot hold and which must not turn into infinity.
    const Text cases[] = {
        {"1.25", 1.25}, {"5", 5.0}, {"50e-6", 50e-6}, {"-0.5", -0.5}, {"", {}},    {"1,25", {}},
        {"5V", {}},     {" 5", {}}, {"1e999", {}},    {"nan", {}},    {"inf", {}}, {"0x10", {}},
    };
    for (const Text &c : cases) {
        EXPECT_EQ(plainNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(DesignInputs, WattsAreANumberOrAFraction)
{
    // 1/16 has to equal the double of 1.0 / 16 exactly. A zero divisor gives no value rather than
    // infinity.
    const Text cases[] = {
        {"0.25", 0.25}, {"1/4", 0.25}, {"1/16", 1.0 / 16}, {"1/10", 0.1}, {"1", 1.0},
        {"1/0", {}},    {"/4", {}},    {"1/", {}},         {"1/4W", {}},  {"quarter", {}},
    };
    for (const Text &c : cases) {
        EXPECT_EQ(wattsOf(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(DesignInputs, ARangeRunsUpInPartNotation)
{
    // Equal ends, as in 4k7:4k7, are still a range; only a low end above the high one is refused.
    const struct {
        const char *text;
        std::optional<Interval> range;
    } cases[] = {
        {"1k:100k", Interval{1e3, 1e5}},
        {"4k7:4k7", Interval{4700, 4700}},
        {"200:1k5", Interval{200, 1500}},
        {"100k:1k", {}}, // turned round
        {"1k", {}},
        {"1k:", {}},
        {":1k", {}},
        {"1kk:2k", {}},
    };
    for (const auto &c : cases) {
        const std::optional<Interval> read = rangeOf(c.text);
        // Presence is compared first, because the lines below dereference both optionals.
        ASSERT_EQ(read.has_value(), c.range.has_value()) << '"' << c.text << '"';
        if (read) {
            EXPECT_EQ(read->low, c.range->low) << c.text;
            EXPECT_EQ(read->high, c.range->high) << c.text;
        }
    }
}

} // namespace
} // namespace tarnwell
