#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sheet_fixture.h"
#include "tarnwell/pattern.h"

namespace tarnwell {
namespace {

class Calculators : public test::SheetTest {
  protected:
    void type(std::initializer_list<std::pair<Field, std::string>> texts)
    {
        for (const auto &[field, text] : texts) {
            window.setField(field, text);
        }
    }
    // A finished calculation's sheet, to see whether a stop keeps it.
    void calculateSomething()
    {
        type({{Field::Text5, "1000"}, {Field::Text6, "2200"}});
        window.tab = 1;
        core.seriesparallel();
        ASSERT_EQ(window.rows[0], "R1 calculated series value= 3,200.");
        previous = window.rows;
    }
    std::vector<std::string> previous;
};

struct Computed {
    const char *name;
    std::vector<std::pair<Field, std::string>> texts;
    double r1;
    double r2;
};

// Where the expected digits are the shortest round trip of the double, the
// comparison is bit for bit.
TEST_F(Calculators, ComputeTheirTwoValues)
{
    using F = Field;
    const Computed cases[] = {
        {"divider, unloaded",
         {{F::Text1, "10000"}, {F::Text2, "12"}, {F::Text3, "5"}, {F::Text4, ""}},
         4166.666666666667,
         5833.333333333334},
        {"divider, loaded",
         {{F::Text1, "10000"}, {F::Text2, "12"}, {F::Text3, "5"}, {F::Text4, "0.0001"}},
         4166.666666666667,
         5384.615384615385},
        {"divider, Vout above Vin",
         {{F::Text1, "1000"}, {F::Text2, "5"}, {F::Text3, "12"}, {F::Text4, ""}},
         2400,
         -1400},
        {"series, worked example",
         {{F::Text5, "1000"}, {F::Text6, "2200"}},
         3200,
         687.499998549356},
        {"series, units and groups",
         {{F::Text5, "4.7k"}, {F::Text6, "2 200"}},
         2204.7,
         1 / (1 / 4.7 + static_cast<double>(1.0F / 2200.0F))},
        {"series, sv of 0.1",
         {{F::Text5, "100"}, {F::Text6, "0.1"}},
         100.10000000149012,
         0.0999000999000999},
        {"parallel, worked example",
         {{F::Text7, "687.5"}, {F::Text8, "2200"}},
         1000.0000030691313,
         687.5},
        {"parallel, known below desired",
         {{F::Text7, "1000"}, {F::Text8, "500"}},
         -999.9999050051065,
         1000},
        {"parallel, equal values",
         {{F::Text7, "1000"}, {F::Text8, "1000"}},
         -21053761264.12918,
         1000},
    };
    for (const Computed &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &[field, text] : c.texts) {
            window.setField(field, text);
        }
        const Field first = c.texts.front().first;
        if (first == F::Text1) {
            core.dividers();
        } else if (first == F::Text5) {
            core.seriesparallel();
        } else {
            core.parallel();
        }
        EXPECT_EQ(core.variables().r1, c.r1);
        EXPECT_EQ(core.variables().r2, c.r2);
    }
}

TEST_F(Calculators, SinglePrecisionKnownValue)
{
    type({{Field::Text5, "100"}, {Field::Text6, "0.1"}});
    core.seriesparallel();
    EXPECT_EQ(static_cast<double>(core.variables().sv), 0.10000000149011612);
    type({{Field::Text7, "1000"}, {Field::Text8, "1000"}});
    core.parallel();
    EXPECT_EQ(1 / core.variables().fv - static_cast<double>(1.0F / core.variables().sv),
              -4.749745128457272e-11);
}

// A stop leaves the sheet as it was (Dividers) or rows 0..18 blank (the
// other two), and r2 keeps its value.
struct Stop {
    const char *name;
    std::vector<std::pair<Field, std::string>> texts;
};

TEST_F(Calculators, DividersStopsLeaveTheSheetAsItWas)
{
    using F = Field;
    const Stop stops[] = {
        {"all empty", {{F::Text1, ""}, {F::Text2, ""}, {F::Text3, ""}, {F::Text4, ""}}},
        {"minus zero load", {{F::Text1, "-0"}, {F::Text2, "12"}, {F::Text3, "5"}}},
        {"no Vin", {{F::Text1, "1000"}, {F::Text2, "abc"}, {F::Text3, "5"}}},
        {"no Vout", {{F::Text1, "1000"}, {F::Text2, "12"}, {F::Text3, "0.0"}}},
        {"load current of minus i",
         {{F::Text1, "1000"}, {F::Text2, "10"}, {F::Text3, "5"}, {F::Text4, "-0.01"}}},
        {"load beyond doubles", {{F::Text1, "1e999"}, {F::Text2, "12"}, {F::Text3, "5"}}},
        {"current overflows", {{F::Text1, "1e-300"}, {F::Text2, "1e300"}, {F::Text3, "5"}}},
        {"current underflows to 0",
         {{F::Text1, "1e300"}, {F::Text2, "1e-300"}, {F::Text3, "5"}, {F::Text4, ""}}},
        {"r1 overflows", {{F::Text1, "1e300"}, {F::Text2, "1"}, {F::Text3, "1e300"}}},
        {"drop overflows",
         {{F::Text1, "1"}, {F::Text2, "1e308"}, {F::Text3, "-1.7e308"}, {F::Text4, ""}}},
        {"current beyond doubles",
         {{F::Text1, "1"}, {F::Text2, "1"}, {F::Text3, "1"}, {F::Text4, "-1e400"}}},
    };
    for (const Stop &s : stops) {
        SCOPED_TRACE(s.name);
        calculateSomething();
        const Variables before = core.variables();
        type({{F::Text1, ""}, {F::Text2, ""}, {F::Text3, ""}, {F::Text4, ""}});
        for (const auto &[field, text] : s.texts) {
            window.setField(field, text);
        }
        window.tab = 0;
        core.dividers();
        EXPECT_EQ(window.rows, previous);
        EXPECT_EQ(core.variables().r2, before.r2);
    }
}

TEST_F(Calculators, PairStopsBlankTheWorkingRows)
{
    using F = Field;
    const Stop stops[] = {
        {"series, second empty", {{F::Text5, "1000"}, {F::Text6, ""}}},
        {"series, second not a number", {{F::Text5, "1000"}, {F::Text6, "abc"}}},
        {"series, first zero", {{F::Text5, "0"}, {F::Text6, "1000"}}},
        {"series, second zero only as a single", {{F::Text5, "1000"}, {F::Text6, "1e-50"}}},
        {"series, just below the smallest single", {{F::Text5, "1000"}, {F::Text6, "7.0e-46"}}},
        {"series, reciprocal beyond singles", {{F::Text5, "1000"}, {F::Text6, "1e-39"}}},
        {"series, second beyond singles", {{F::Text5, "1000"}, {F::Text6, "3.4028236e38"}}},
        {"series, first beyond doubles", {{F::Text5, "-1e400"}, {F::Text6, "5"}}},
        {"series, inverse of first overflows", {{F::Text5, "4.9e-324"}, {F::Text6, "5"}}},
        {"series, reciprocals cancel", {{F::Text5, "-1024"}, {F::Text6, "1024"}}},
        {"parallel, empty", {{F::Text7, ""}, {F::Text8, ""}}},
        {"parallel, second zero only as a single", {{F::Text7, "1000"}, {F::Text8, "1e-50"}}},
        {"parallel, equal powers of two", {{F::Text7, "1024"}, {F::Text8, "1024"}}},
        {"parallel, second beyond singles", {{F::Text7, "5"}, {F::Text8, "-1e39"}}},
    };
    for (const Stop &s : stops) {
        SCOPED_TRACE(s.name);
        calculateSomething();
        const double r2 = core.variables().r2;
        for (const auto &[field, text] : s.texts) {
            window.setField(field, text);
        }
        if (s.texts.front().first == F::Text5) {
            core.seriesparallel();
        } else {
            core.parallel();
        }
        EXPECT_EQ(window.rows, sheetWith({}));
        EXPECT_EQ(core.variables().r2, r2);
    }
}

TEST_F(Calculators, ASeriesStopAfterTheSeriesValueKeepsIt)
{
    type({{Field::Text5, "-1024"}, {Field::Text6, "1024"}});
    core.seriesparallel();
    EXPECT_EQ(core.variables().r1, 0.0);
    EXPECT_EQ(window.rows, sheetWith({}));
}

TEST_F(Calculators, LargestSingleStillComputes)
{
    type({{Field::Text5, "1"}, {Field::Text6, "3.4028235e38"}});
    window.tab = 1;
    core.seriesparallel();
    EXPECT_EQ(static_cast<double>(core.variables().sv), 3.4028234663852886e38);
    EXPECT_EQ(window.rows[0],
              "R1 calculated series value= " + valuePattern(1 + 3.4028234663852886e38));
    EXPECT_EQ(window.rows[1], "R2 calculated parallel value= 1.");
}

TEST_F(Calculators, ResultsFollowTheShownTab)
{
    type({{Field::Text1, "10000"}, {Field::Text2, "12"}, {Field::Text3, "5"}});
    window.tab = 2;
    core.dividers();
    EXPECT_EQ(window.rows[0], "R1 calculated value= 4,166.7");
    EXPECT_EQ(window.rows[1], "");
    EXPECT_EQ(window.rows[7], "");
}

} // namespace
} // namespace tarnwell
