/*
 * Checks the three calculators of the core, dividers, series and parallel, by typing texts into a
 * window's fields, running a calculation and reading back the core's variables, the sheet's rows
 * and the stop it reports. The tests share one path: the fixture fills the fields, the core reads
 * them, then either writes rows or stops at a named place. Much of the expected behaviour comes
 * from the number types: the second value of a pair is held in single precision and the first in
 * double, so rounding, overflow and underflow decide some results and stops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sheet_fixture.h"
#include "tarnwell/calculators.h"
#include "tarnwell/pattern.h"

namespace tarnwell {
namespace {

// Window and core carry over from one run to the next within a test. Loops over cases therefore
// set up a known state before each run, and some tests rely on what an earlier run left behind.
class Calculators : public test::SheetTest {
  protected:
    // Sets just the fields listed; the others keep their text from before.
    void type(std::initializer_list<std::pair<Field, std::string>> texts)
    {
        for (const auto &[field, text] : texts) {
            window.setField(field, text);
        }
    }
    // A finished calculation's sheet, to see whether a stop keeps it.
    void calculateSomething()
    {
        // 1000 + 2200 gives the 3,200 checked below. The tab is set because the rows written
        // depend on the tab shown, and a test that needs another tab has to set it after this
        // call.
        type({{Field::Text5, "1000"}, {Field::Text6, "2200"}});
        window.tab = 1;
        core.seriesparallel();
        // A failure here returns from this helper only, not from the test that called it, and
        // leaves previous as it was.
        ASSERT_EQ(window.rows[0], "R1 calculated series value= 3,200.");
        previous = window.rows;
    }
    // Types the texts into the calculator's fields in reading order and
    // clicks its button.
    void run(std::int16_t calculator, const std::vector<std::string> &texts)
    {
        // at() throws for an index outside the table, so a wrong case cannot read past it.
        const Calculator &c = calculators.at(static_cast<std::size_t>(calculator));
        ASSERT_LE(texts.size(), static_cast<std::size_t>(c.fields));
        // Fewer texts than fields are allowed: the remaining fields are not cleared and keep what
        // an earlier run typed.
        for (std::size_t k = 0; k < texts.size(); ++k) {
            window.setField(c.field(static_cast<int>(k)), texts[k]);
        }
        core.calculate(c);
    }
    std::vector<std::string> previous;
};

struct Computed {
    const char *name;
    std::int16_t calculator;        // its index in calculators, its tab
    std::vector<std::string> texts; // its fields' texts in reading order
    double r1;
    double r2;
};

// Where the expected digits are the shortest round trip of the double, the
// comparison is bit for bit.
TEST_F(Calculators, ComputeTheirTwoValues)
{
    // A divider takes i = Vin / load: 12 / 10000 is 1.2 mA, so r1 = 5 / 1.2 mA = 4,166.7 and r2 =
    // 7 / 1.2 mA = 5,833.3, or 7 / 1.3 mA = 5,384.6 with 0.1 mA of load. Negative results are no
    // stop. In the pairs the second value's reciprocal is taken in single precision, hence
    // 687.499998549356 and not 687.5. For parallel 1000 and 1000 that rounding leaves a tiny
    // difference instead of zero, and its inverse is about -2.1e10.
    const Computed cases[] = {
        {"divider, unloaded", 0, {"10000", "12", "5", ""}, 4166.666666666667, 5833.333333333334},
        {"divider, loaded",
         0,
         {"10000", "12", "5", "0.0001"},
         4166.666666666667,
         5384.615384615385},
        {"divider, Vout above Vin", 0, {"1000", "5", "12", ""}, 2400, -1400},
        {"series, worked example", 1, {"1000", "2200"}, 3200, 687.499998549356},
        {"series, units and groups",
         1,
         {"4.7k", "2 200"},
         2204.7,
         1 / (1 / 4.7 + static_cast<double>(1.0F / 2200.0F))},
        {"series, sv of 0.1", 1, {"100", "0.1"}, 100.10000000149012, 0.0999000999000999},
        {"parallel, worked example", 2, {"687.5", "2200"}, 1000.0000030691313, 687.5},
        {"parallel, known below desired", 2, {"1000", "500"}, -999.9999050051065, 1000},
        {"parallel, equal values", 2, {"1000", "1000"}, -21053761264.12918, 1000},
    };
    for (const Computed &c : cases) {
        SCOPED_TRACE(c.name);
        run(c.calculator, c.texts);
        EXPECT_EQ(core.variables().r1, c.r1);
        EXPECT_EQ(core.variables().r2, c.r2);
    }
}

TEST_F(Calculators, SinglePrecisionKnownValue)
{
    type({{Field::Text5, "100"}, {Field::Text6, "0.1"}});
    core.seriesparallel();
    EXPECT_EQ(static_cast<double>(core.variables().sv), 0.10000000149011612);
    // series and parallel store into the same fv and sv, so the values of the first half are
    // overwritten here.
    type({{Field::Text7, "1000"}, {Field::Text8, "1000"}});
    core.parallel();
    // The double 1/1000 less the single 1/1000: not zero, which is why equal values in parallel
    // can still compute.
    EXPECT_EQ(1 / core.variables().fv - static_cast<double>(1.0F / core.variables().sv),
              -4.749745128457272e-11);
}

// A stop leaves the sheet as it was (Dividers) or rows 0..18 blank (the
// other two), and r2 keeps its value; the core names where it stopped.
struct Stopping {
    const char *name;
    std::int16_t calculator;
    std::vector<std::string> texts;
    Stop stop;
};

TEST_F(Calculators, DividersStopsLeaveTheSheetAsItWas)
{
    // Ranges are checked while the first three fields are read, before the zero tests: an empty
    // load with Vin of -1e999 reports Text2Range, not TriZero. Later stops come from the
    // arithmetic: 10 / 1000 = 0.01 A plus a load of -0.01 leaves no current for R2, 1e-300 / 1e300
    // underflows to 0 and stops R1, and 1e308 + 1.7e308 exceeds the largest double, about 1.8e308.
    const Stopping stops[] = {
        {"all empty", 0, {"", "", "", ""}, Stop::TriZero},
        {"minus zero load", 0, {"-0", "12", "5"}, Stop::TriZero},
        {"no Vin", 0, {"1000", "abc", "5"}, Stop::TviZero},
        {"no Vout", 0, {"1000", "12", "0.0"}, Stop::VoutZero},
        {"load current of minus i", 0, {"1000", "10", "5", "-0.01"}, Stop::R2},
        {"load beyond doubles", 0, {"1e999", "12", "5"}, Stop::Text1Range},
        {"Vin beyond doubles", 0, {"10000", "1e999", "5"}, Stop::Text2Range},
        {"Vin beyond doubles before a zero load", 0, {"", "-1e999", "5"}, Stop::Text2Range},
        {"Vout beyond doubles", 0, {"10000", "12", "1e999"}, Stop::Text3Range},
        {"Vout beyond doubles before a zero Vin",
         0,
         {"10000", "", "-1e400", "1"},
         Stop::Text3Range},
        {"current overflows", 0, {"1e-300", "1e300", "5"}, Stop::I},
        {"current underflows to 0", 0, {"1e300", "1e-300", "5", ""}, Stop::R1},
        {"r1 overflows", 0, {"1e300", "1", "1e300"}, Stop::R1},
        {"drop overflows", 0, {"1", "1e308", "-1.7e308", ""}, Stop::R2},
        {"current beyond doubles", 0, {"1", "1", "1", "-1e400"}, Stop::Text4Range},
    };
    for (const Stopping &s : stops) {
        SCOPED_TRACE(s.name);
        calculateSomething();
        const Variables before = core.variables();
        // Some cases give three texts only. Without this the fourth field would keep the last
        // case's text, such as the -0.01 that precedes "load beyond doubles".
        type({{Field::Text1, ""}, {Field::Text2, ""}, {Field::Text3, ""}, {Field::Text4, ""}});
        // calculateSomething left tab 1 shown.
        window.tab = 0;
        run(s.calculator, s.texts);
        EXPECT_EQ(window.rows, previous);
        EXPECT_EQ(core.variables().r2, before.r2);
        EXPECT_EQ(core.stopped(), s.stop);
    }
}

// The fields read before a field beyond the double range are stored; the
// ones after it are not read.
TEST_F(Calculators, ARangeStopKeepsTheNumbersReadBeforeIt)
{
    // Gives each variable a value that differs from the later texts, so a number left from this
    // run can be told from one read anew.
    run(0, {"2000", "6", "3", "0.5"});
    ASSERT_EQ(core.stopped(), Stop::None);
    run(0, {"10000", "1e999", "5", "0.25"});
    EXPECT_EQ(core.stopped(), Stop::Text2Range);
    EXPECT_EQ(core.variables().tri, 10000);
    EXPECT_EQ(core.variables().tvi, 6);
    EXPECT_EQ(core.variables().io, 0.5);
    // Now Vin is in range and is stored, while the current, read after the failing Vout, is still
    // the 0.5 of the first run.
    run(0, {"20000", "24", "1e999", "0.25"});
    EXPECT_EQ(core.stopped(), Stop::Text3Range);
    EXPECT_EQ(core.variables().tri, 20000);
    EXPECT_EQ(core.variables().tvi, 24);
    EXPECT_EQ(core.variables().io, 0.5);
}

// A Dividers run blanks what the last calculation wrote before it writes its
// own: values beyond both tables leave only the titles and headers.
TEST_F(Calculators, DividersBlanksThePreviousRows)
{
    calculateSomething();
    // These rows stay empty in the Dividers sheet expected below. They have to be filled
    // beforehand, or the test would pass without any blanking.
    for (const int row : {5, 8, 12, 13, 16, 17}) {
        ASSERT_FALSE(previous.at(static_cast<std::size_t>(row)).empty()) << row;
    }
    window.tab = 0;
    // r1 = 5 / (12 / 1e9) = 416,666,666.7, too large for both lists, so the headers stand with no
    // values under them.
    run(0, {"1e9", "12", "5", ""});
    ASSERT_EQ(core.stopped(), Stop::None);
    EXPECT_EQ(window.rows, sheetWith({
                               {0, "R1 calulated value= 416,666,666.7"},
                               {1, "R2 calulated value= 583,333,333.3"},
                               {3, "The closest 5% values for R1 are:"},
                               {7, "The closest 5% values for R2 are:"},
                               {11, "The closest 1% values for R1 are:"},
                               {15, "The closest 1% values for R2 are:"},
                           }));
}

TEST_F(Calculators, PairStopsBlankTheWorkingRows)
{
    // The limits are those of a single. 7.0e-46 is just under half the smallest one, about
    // 1.4e-45, and rounds to 0. 1e-39 is still held, but its reciprocal 1e39 is beyond the
    // largest, about 3.4028235e38. Reciprocals of powers of two are exact in both types, so -1024
    // with 1024, or 1024 twice in parallel, cancel to exactly 0, which 1000 twice does not.
    const Stopping stops[] = {
        {"series, second empty", 1, {"1000", ""}, Stop::SvZero},
        {"series, second not a number", 1, {"1000", "abc"}, Stop::SvZero},
        {"series, first zero", 1, {"0", "1000"}, Stop::FvZero},
        {"series, second zero only as a single", 1, {"1000", "1e-50"}, Stop::SvZero},
        {"series, just below the smallest single", 1, {"1000", "7.0e-46"}, Stop::SvZero},
        {"series, reciprocal beyond singles", 1, {"1000", "1e-39"}, Stop::R2},
        {"series, second beyond singles", 1, {"1000", "3.4028236e38"}, Stop::Text6Range},
        {"series, first beyond doubles", 1, {"-1e400", "5"}, Stop::Text5Range},
        {"series, inverse of first overflows", 1, {"4.9e-324", "5"}, Stop::R2},
        {"series, reciprocals cancel", 1, {"-1024", "1024"}, Stop::R2},
        {"parallel, empty", 2, {"", ""}, Stop::FvZero},
        {"parallel, second zero only as a single", 2, {"1000", "1e-50"}, Stop::SvZero},
        {"parallel, equal powers of two", 2, {"1024", "1024"}, Stop::R1},
        {"parallel, second beyond singles", 2, {"5", "-1e39"}, Stop::Text8Range},
        {"parallel, first beyond doubles", 2, {"1e999", "5"}, Stop::Text7Range},
    };
    for (const Stopping &s : stops) {
        SCOPED_TRACE(s.name);
        calculateSomething();
        // Taken after calculateSomething, so it is that run's parallel value, which the stop must
        // not replace.
        const double r2 = core.variables().r2;
        run(s.calculator, s.texts);
        EXPECT_EQ(window.rows, sheetWith({}));
        EXPECT_EQ(core.variables().r2, r2);
        EXPECT_EQ(core.stopped(), s.stop);
    }
}

TEST_F(Calculators, ARunThatReachesTheSheetStopsNowhere)
{
    const std::vector<std::string> texts = {"1000", "2200", "5", ""};
    for (const Calculator &c : calculators) {
        SCOPED_TRACE(c.tab);
        run(1, {"-1024", "1024"}); // a stop first, so None is really set again
        ASSERT_EQ(core.stopped(), Stop::R2);
        // Each calculator gets as many of the four texts as it has fields: all four for the
        // divider, the first two for a pair.
        run(c.tab, {texts.begin(), texts.begin() + c.fields});
        EXPECT_EQ(core.stopped(), Stop::None);
        // The stop just before left the rows blank, so text in row 3 can only come from this run.
        EXPECT_FALSE(window.rows[3].empty());
    }
}

TEST_F(Calculators, ASeriesStopAfterTheSeriesValueKeepsIt)
{
    type({{Field::Text5, "-1024"}, {Field::Text6, "1024"}});
    core.seriesparallel();
    // The sum -1024 + 1024 is stored before the reciprocals cancel and stop the run, so r1 is new
    // although the sheet shows nothing of it.
    EXPECT_EQ(core.variables().r1, 0.0);
    EXPECT_EQ(window.rows, sheetWith({}));
}

TEST_F(Calculators, LargestSingleStillComputes)
{
    type({{Field::Text5, "1"}, {Field::Text6, "3.4028235e38"}});
    window.tab = 1;
    core.seriesparallel();
    EXPECT_EQ(static_cast<double>(core.variables().sv), 3.4028234663852886e38);
    // Adding 1 to a number of this size does not change the double.
    EXPECT_EQ(window.rows[0],
              "R1 calculated series value= " + valuePattern(1 + 3.4028234663852886e38));
    // The reciprocal of the largest single, about 2.9e-39, vanishes beside 1, so the parallel
    // value is exactly 1. The pattern keeps the point even without decimals.
    EXPECT_EQ(window.rows[1], "R2 calculated parallel value= 1.");
}

TEST_F(Calculators, ResultsFollowTheShownTab)
{
    type({{Field::Text1, "10000"}, {Field::Text2, "12"}, {Field::Text3, "5"}});
    // The divider is run directly while tab 2 is shown: the rows then take that tab's form, with
    // r1 in row 0 and no R2 row or divider headers.
    window.tab = 2;
    core.dividers();
    EXPECT_EQ(window.rows[0], "R1 calculated value= 4,166.7");
    EXPECT_EQ(window.rows[1], "");
    EXPECT_EQ(window.rows[7], "");
}

} // namespace
} // namespace tarnwell
