#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "tarnwell/convert.h"

namespace tarnwell {
namespace {

struct Case {
    const char *text;
    double number;
};

const Case readings[] = {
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

TEST(Convert, ReadsTheLeadingNumberOfTheText)
{
    for (const Case &c : readings) {
        const auto number = val(c.text);
        ASSERT_TRUE(number.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*number, c.number) << '"' << c.text << '"';
    }
}

// A text whose last byte is the last readable one: the page after it is
// mapped without access, so a reading that looks one byte past the text
// faults in any build, where a string's terminator would hide it.
class TextAtPageEnd {
  public:
    explicit TextAtPageEnd(std::string_view text)
    {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        size_ = (text.size() / page + 2) * page;
        void *mapped =
            mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            throw std::system_error(errno, std::generic_category(), "mmap");
        }
        base_ = static_cast<char *>(mapped);
        char *guard = base_ + size_ - page;
        if (mprotect(guard, page, PROT_NONE) != 0) {
            throw std::system_error(errno, std::generic_category(), "mprotect");
        }
        char *start = guard - text.size();
        std::copy(text.begin(), text.end(), start);
        view_ = {start, text.size()};
    }
    TextAtPageEnd(const TextAtPageEnd &) = delete;
    TextAtPageEnd &operator=(const TextAtPageEnd &) = delete;
    ~TextAtPageEnd() { munmap(base_, size_); }
    [[nodiscard]] std::string_view view() const { return view_; }

  private:
    char *base_ = nullptr;
    std::size_t size_ = 0;
    std::string_view view_;
};

// The reading stops at the text's end, whether it ends in a digit, a blank,
// a sign or the exponent's letter, or is empty.
TEST(Convert, ReadsNoFurtherThanTheText)
{
    for (const Case &c : readings) {
        const TextAtPageEnd text(c.text);
        const auto number = val(text.view());
        ASSERT_TRUE(number.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*number, c.number) << '"' << c.text << '"';
    }
    for (const char *text : {"1e999", "12 \t\n", "-", "1.5e"}) {
        EXPECT_EQ(val(TextAtPageEnd(text).view()), val(text)) << '"' << text << '"';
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
          std::string("0.001e999999999999999999999"), std::string("1e99999999999999999999"),
          // The exponent counts from the leading digit, however many
          // digits stand on either side of the point.
          "1." + std::string(400, '0') + "e309", "1" + std::string(499, '0') + "e-100",
          "-0." + std::string(400, '0') + "1e710"}) {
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
    // A 1 after 400 zeros past the point: with e10 it is 1e-391, below the
    // double range, so zero; with e400 and e709 it is 0.1 and 1e308, read.
    const std::string tiny = "0." + std::string(400, '0') + "1e10";
    ASSERT_TRUE(val(tiny).has_value());
    EXPECT_EQ(*val(tiny), 0.0);
    EXPECT_FALSE(std::signbit(*val(tiny)));
    EXPECT_EQ(val("0." + std::string(400, '0') + "1e400"), 1e-1);
    EXPECT_EQ(val("0." + std::string(400, '0') + "1e709"), 1e308);
    EXPECT_EQ(val("1" + std::string(300, '0') + "e-300"), 1.0);
}

} // namespace
} // namespace tarnwell
