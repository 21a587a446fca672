/*
 * Checks which standard resistors are offered after a calculator has run, and what each choice
 * gives. The fixture tests type texts into a calculator, run it, and have partsOf turn the
 * finished run into one table per series; find picks a row and figure reads a column of it. The
 * expected figures are worked out here from the plain formulas, apart from the code under test.
 * The other tests call dividerVout, dividerBand, bestPairs and engineering directly, and bestPairs
 * is held to a search that tries every pair in its window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "sheet_fixture.h"
#include "tarnwell/parts.h"
#include "tarnwell/partstext.h"

namespace tarnwell {
namespace {

// Used where a run must be refused, so that the refusal is seen with five series asked for and not
// just two.
constexpr std::array<Eseries, 5> everySeries = {Eseries::E12, Eseries::E24, Eseries::E48,
                                                Eseries::E96, Eseries::E192};
// The order counts: the tests index parts.tables with 0 for E24 and 1 for E96, and their
// tolerances and expected parts follow the same order.
constexpr std::array<Eseries, 2> sheetSeries = {Eseries::E24, Eseries::E96};

// The divider as the issue writes it, to hold the rearranged one to it.
double written(double vin, double io, double r1, double r2)
{
    // With 12 V, no load, 2,700 and 7,500 this is 32,400 / 10,200 = 3.176 V. A load current lowers
    // it by io times R1 parallel to R2.
    return (vin * r1 - io * r1 * r2) / (r1 + r2);
}

// The figures of a row by their column headers.
double figure(const Parts &parts, const PartRow &row, std::string_view header)
{
    // A row has no headers of its own: figure k of a row belongs to column k of the table, so the
    // position found here serves for both.
    for (std::size_t k = 0; k < parts.columns.size(); ++k) {
        if (parts.columns[k].header == header) {
            return row.figures[k];
        }
    }
    // ADD_FAILURE does not leave the function. The NAN returned after it also fails the comparison
    // the caller makes with it.
    ADD_FAILURE() << "no column " << header;
    return NAN;
}

// The pointer leads into the table's own rows, so the Parts it came from must outlive it. It is
// null when no row has that pick, and callers assert on that before they use it.
const PartRow *find(const SeriesParts &table, std::string_view pick)
{
    const auto it = std::find_if(table.rows.begin(), table.rows.end(),
                                 [pick](const PartRow &r) { return r.pick == pick; });
    return it == table.rows.end() ? nullptr : &*it;
}

class PartsOfARun : public test::SheetTest {
  protected:
    Parts calculate(std::int16_t calculator, const std::vector<std::string> &texts,
                    std::span<const Eseries> series = sheetSeries)
    {
        // The run comes first, since partsOf is handed the window and the core as the calculator
        // left them.
        test::runCalculator(window, core, calculator, texts);
        return partsOf(core, window, calculator, series);
    }
};

// One divider run and the single row looked up in it. The texts are, in order, the desired load,
// Vin, Vout and the load current; an empty current counts as no load.
struct PairCase {
    const char *name;
    std::vector<std::string> texts; // the Dividers fields
    std::size_t table;              // 0 E24, 1 E96
    const char *pick;
    double r1, r2, vout;
};

// The 12 V to 3.3 V divider of about 10 kOhm: each candidate's Vout worked
// out by hand from the issue's formula.
TEST_F(PartsOfARun, DividerCandidatesGiveTheirVout)
{
    // The exact values behind the cases: 12 V over 10,000 Ohm draws 1.2 mA, so R1 = 3.3 / 0.0012 =
    // 2,750 and R2 = 8.7 / 0.0012 = 7,250. A load of 1 mA also flows through R2, which becomes 8.7
    // / 0.0022 = 3,954.5 while R1 stays.
    const PairCase cases[] = {
        {"E24 unloaded", {"10000", "12", "3.3", ""}, 0, "below/above", 2700, 7500, 32400.0 / 10200},
        {"E96 each one's nearest",
         {"10000", "12", "3.3", ""},
         1,
         "below/above",
         2740,
         7320,
         12.0 * 2740 / 10060},
        {"E96 R1 above",
         {"10000", "12", "3.3", ""},
         1,
         "above/above",
         2800,
         7320,
         12.0 * 2800 / 10120},
        {"E96 both below",
         {"10000", "12", "3.3", ""},
         1,
         "below/below",
         2740,
         7150,
         12.0 * 2740 / 9890},
        {"E24 loaded 1 mA",
         {"10000", "12", "3.3", "0.001"},
         0,
         "below/below",
         2700,
         3900,
         (32400 - 0.001 * 2700 * 3900) / 6600},
        {"E96 loaded 1 mA",
         {"10000", "12", "3.3", "0.001"},
         1,
         "below/below",
         2740,
         3920,
         (12.0 * 2740 - 0.001 * 2740 * 3920) / 6660},
    };
    for (const PairCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Parts parts = calculate(0, c.texts);
        // A refused run has no tables, so the test must stop here before it indexes them.
        ASSERT_TRUE(parts.none.empty()) << parts.none;
        ASSERT_EQ(parts.tables.size(), 2U);
        const PartRow *row = find(parts.tables[c.table], c.pick);
        ASSERT_NE(row, nullptr);
        // Resistances are compared exactly: the row must hold the standard value itself, not one
        // that carries a rounding error.
        EXPECT_EQ(figure(parts, *row, "R1"), c.r1);
        EXPECT_EQ(figure(parts, *row, "R2"), c.r2);
        EXPECT_NEAR(figure(parts, *row, "Vout"), c.vout, 1e-12);
        // The error is signed, what the pair gives less what was wanted: 3.176 - 3.3 = -0.124 V,
        // or -3.74 %, for the first case.
        EXPECT_NEAR(figure(parts, *row, "Error"), c.vout - 3.3, 1e-12);
        EXPECT_NEAR(figure(parts, *row, "Error %"), 100 * (c.vout - 3.3) / 3.3, 1e-10);
        EXPECT_EQ(figure(parts, *row, "R1+R2"), c.r1 + c.r2);
        // R2 has Vin less Vout across it and R1 has Vout. In the first case R2 carries 8.824 /
        // 7,500 = 1.18 mA, which would include the load current if there were one.
        EXPECT_NEAR(figure(parts, *row, "I R2"), (12 - c.vout) / c.r2, 1e-15);
        EXPECT_NEAR(figure(parts, *row, "P R1"), c.vout * c.vout / c.r1, 1e-15);
        EXPECT_NEAR(figure(parts, *row, "P R2"), (12 - c.vout) * (12 - c.vout) / c.r2, 1e-15);
    }
}

TEST_F(PartsOfARun, TheSheetsNeighboursAreTheCandidates)
{
    // R1 = 2,750: E24 only 2.7k lies within 6 %, E96 2.74k and 2.80k within
    // 2 %; R2 = 7,250: E24 only 7.5k, E96 7.15k and 7.32k.
    const Parts parts = calculate(0, {"10000", "12", "3.3", ""});
    std::vector<std::string> candidates;
    for (const SeriesParts &table : parts.tables) {
        for (const PartRow &row : table.rows) {
            candidates.push_back(std::string(table.series->name) + " " + row.pick);
        }
    }
    // The whole list is compared, so order and number count too. The pick names R1's side first,
    // then R2's. E24 has a single combination because 6.8k just misses the window: 0.94 x 7,250 =
    // 6,815.
    EXPECT_EQ(candidates,
              (std::vector<std::string>{"E24 below/above", "E24 best", "E24 2nd", "E24 3rd",
                                        "E24 4th", "E24 5th", "E96 below/below", "E96 below/above",
                                        "E96 above/below", "E96 above/above", "E96 best", "E96 2nd",
                                        "E96 3rd", "E96 4th", "E96 5th"}));
}

TEST_F(PartsOfARun, TheBestE96PairBeatsEachResistorsNearest)
{
    const Parts parts = calculate(0, {"10000", "12", "3.3", ""});
    const PartRow *best = find(parts.tables[1], "best");
    ASSERT_NE(best, nullptr);
    // The right side is the error of 2.80k with 7.32k, about 20 mV and the smallest of the four
    // neighbour combinations. Equality is allowed, as that pair is itself within the factor 1.25.
    EXPECT_LE(std::fabs(figure(parts, *best, "Error")), std::fabs(12.0 * 2800 / 10120 - 3.3));
    // Within a factor 1.25 of R1 and R2.
    EXPECT_GE(figure(parts, *best, "R1"), 2750 / 1.25);
    // The limits come to 2,200 and 3,437.5 for R1, and to 5,800 and 9,062.5 for R2.
    EXPECT_LE(figure(parts, *best, "R1"), 2750 * 1.25);
    EXPECT_GE(figure(parts, *best, "R2"), 7250 / 1.25);
    EXPECT_LE(figure(parts, *best, "R2"), 7250 * 1.25);
}

TEST(DividerVout, IsTheWrittenFormula)
{
    // Each row is Vin, load current, R1, R2. Among them are a load that feeds current in, a
    // negative Vin, and ratios far from one.
    const double cases[][4] = {
        {12, 0, 2700, 7500},     {12, 0.001, 2740, 3920}, {5, -0.002, 100, 330},
        {-12, 0.0005, 1e4, 2e4}, {230, 0.1, 10, 2200},    {3.3, 0, 1e6, 10},
    };
    for (const auto &c : cases) {
        const double expected = written(c[0], c[1], c[2], c[3]);
        // The tolerance grows with Vin, as rounding errors do. fabs keeps it positive for the -12
        // V case.
        EXPECT_NEAR(dividerVout(c[0], c[1], c[2], c[3]), expected, 1e-13 * std::fabs(c[0]));
    }
    // Loaded at 1 mA the parts near R1 = 2,750 and R2 = 3,954.5 give 3.3 V,
    // but about 4.9 V with no load.
    EXPECT_NEAR(dividerVout(12, 0.001, 2750, 8.7 / 0.0022), 3.3, 1e-12);
    EXPECT_NEAR(dividerVout(12, 0, 2750, 8.7 / 0.0022), 12 * 2750 / (2750 + 8.7 / 0.0022), 1e-12);
}

// The Divider is filled in the order Vin, Vout, load current, exact R1, exact R2. The r1 and r2
// beside it are the parts chosen, and the tolerance is a fraction, 0.05 for 5 %.
struct BandCase {
    const char *name;
    Divider d;
    double r1, r2, tolerance, low, high;
};

TEST(DividerBand, IsTheWorstCornerOfBothTolerances)
{
    // For E24 the low corner is 2,565 over 2,565 + 7,875 = 10,440, or 2.948 V, and the high one
    // 2,835 over 2,835 + 7,125 = 9,960, or 3.416 V.
    const BandCase cases[] = {
        // Low: R1 at -5 %, R2 at +5 %; high the other way round.
        {"E24 unloaded",
         {12, 3.3, 0, 2750, 7250},
         2700,
         7500,
         0.05,
         12 * 2565.0 / 10440,
         12 * 2835.0 / 9960},
        {"E96 unloaded",
         {12, 3.3, 0, 2750, 7250},
         2740,
         7320,
         0.01,
         12 * 2712.6 / 10105.8,
         12 * 2767.4 / 10014.2},
        {"E96 loaded",
         {12, 3.3, 0.001, 2750, 3954.5},
         2740,
         3920,
         0.01,
         written(12, 0.001, 2712.6, 3959.2),
         written(12, 0.001, 2767.4, 3880.8)},
    };
    for (const BandCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The band is that of the chosen parts, so r1 and r2 are passed beside the divider, whose
        // own R1 and R2 are the exact values.
        const Band band = dividerBand(c.d, c.r1, c.r2, c.tolerance);
        EXPECT_NEAR(band.low, c.low, 1e-12);
        EXPECT_NEAR(band.high, c.high, 1e-12);
    }
}

TEST_F(PartsOfARun, ParallelGivesBothNeighboursAndTheCloser)
{
    // 3.3k from 4.7k: R1 = 11,078.6, between 11k and 12k in E24, 11.0k and
    // 11.3k in E96; 4.7k with 11k gives 3,293.
    const Parts parts = calculate(2, {"3300", "4700"});
    ASSERT_TRUE(parts.none.empty()) << parts.none;
    // The first index is the table, the second the row: below, then above.
    const double r[2][2] = {{11000, 12000}, {11000, 11300}};
    const double tolerance[2] = {0.05, 0.01};
    for (std::size_t t = 0; t < 2; ++t) {
        const SeriesParts &table = parts.tables[t];
        ASSERT_EQ(table.rows.size(), 3U);
        for (std::size_t k = 0; k < 2; ++k) {
            const PartRow &row = table.rows[k];
            const double gives = 4700 * r[t][k] / (4700 + r[t][k]);
            EXPECT_EQ(row.pick, k == 0 ? "below" : "above");
            EXPECT_EQ(figure(parts, row, "R"), r[t][k]);
            EXPECT_NEAR(figure(parts, row, "Gives"), gives, 1e-9);
            EXPECT_NEAR(figure(parts, row, "Error"), gives - 3300, 1e-9);
            // Only the chosen part varies, and the known 4,700 is taken as exact. 11k at -5 % is
            // 10,450, which gives a minimum of about 3,242.
            EXPECT_NEAR(figure(parts, row, "Min"),
                        4700 * r[t][k] * (1 - tolerance[t]) / (4700 + r[t][k] * (1 - tolerance[t])),
                        1e-9);
            EXPECT_NEAR(figure(parts, row, "Max"),
                        4700 * r[t][k] * (1 + tolerance[t]) / (4700 + r[t][k] * (1 + tolerance[t])),
                        1e-9);
        }
        EXPECT_EQ(table.rows[2].pick, "best");
        // The closer part is judged by the result: 11k misses 3,300 by 7 Ohm, 12k by 77 and 11.3k
        // by 19, so both series end on 11k.
        EXPECT_EQ(figure(parts, table.rows[2], "R"), 11000);
    }
    EXPECT_EQ(engineering(figure(parts, parts.tables[0].rows[0], "Gives"), Unit::Ohm, 4),
              "3.293 kOhm");
}

TEST_F(PartsOfARun, SeriesParallelGivesTheNearestPartOfEach)
{
    // 1000 and 2200: the series value 3,200 and the parallel value 687.5.
    const Parts parts = calculate(1, {"1000", "2200"});
    ASSERT_TRUE(parts.none.empty()) << parts.none;
    // For 3,200, E96 has 3,160 and 3,240 equally far away at 40 Ohm, and the smaller one is
    // expected. For 687.5 the choice is clear: 681 is 6.5 away and 698 is 10.5.
    const double nearest[2][2] = {{3300, 680}, {3160, 681}};
    for (std::size_t t = 0; t < 2; ++t) {
        ASSERT_EQ(parts.tables[t].rows.size(), 2U);
        EXPECT_EQ(parts.tables[t].rows[0].pick, "series");
        EXPECT_EQ(parts.tables[t].rows[1].pick, "parallel");
        for (std::size_t k = 0; k < 2; ++k) {
            const PartRow &row = parts.tables[t].rows[k];
            EXPECT_EQ(figure(parts, row, "Part"), nearest[t][k]);
            // The parallel error is taken from 687.499998549356, not from 687.5. The two differ by
            // about 1.5e-6, which the tolerance of 1e-9 would not let pass.
            EXPECT_NEAR(figure(parts, row, "Error"),
                        nearest[t][k] - (k == 0 ? 3200 : 687.499998549356), 1e-9);
        }
    }
}

struct NoneCase {
    const char *name;
    std::int16_t calculator;
    std::vector<std::string> texts;
    const char *none;
};

TEST_F(PartsOfARun, AStopOrANonPositiveValueHasNone)
{
    // Some cases rest on a sign worked out on the way. With 10 V over 1,000 Ohm the divider draws
    // 10 mA; a load of -20 mA leaves -10 mA for R2, so R2 is negative. Two equal values of 1,024
    // divide by zero, and are reported as having no finite R1 rather than as a known value that is
    // too small.
    const NoneCase cases[] = {
        {"divider, empty load", 0, {"", "12", "3.3", ""}, "the desired load is zero"},
        {"divider, no Vin", 0, {"10000", "", "3.3", ""}, "Vin is zero"},
        {"divider, Vout above Vin",
         0,
         {"1000", "5", "12", ""},
         "R2 is not positive: Vout must be smaller than Vin"},
        {"divider, negative Vout",
         0,
         {"1000", "5", "-2", ""},
         "R1 is not positive: Vout must have the sign of Vin and the desired load must be "
         "positive"},
        {"divider, load feeding in",
         0,
         {"1000", "10", "5", "-0.02"},
         "R2 is not positive: the load feeds in more current than the divider draws"},
        {"series, no second value", 1, {"1000", "abc"}, "the second value is zero"},
        {"series, both negative",
         1,
         {"-1000", "-2200"},
         "neither the series nor the parallel value is positive"},
        {"parallel, no known value", 2, {"1000", ""}, "the known value is zero"},
        {"parallel, no desired value", 2, {"", "1000"}, "the desired value is zero"},
        {"parallel, known below desired",
         2,
         {"1000", "500"},
         "the known value must be larger than the desired value"},
        {"parallel, negative desired",
         2,
         {"-1000", "500"},
         "the desired and known values must be positive"},
        {"parallel, equal values", 2, {"1024", "1024"}, "R1 has no finite value"},
    };
    for (const NoneCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Parts parts = calculate(c.calculator, c.texts, everySeries);
        // The reason is matched word for word, and a run that gives one must leave no tables
        // beside it.
        EXPECT_EQ(parts.none, c.none);
        EXPECT_TRUE(parts.tables.empty());
    }
}

// Every pair of the range, ranked as the search ranks them.
std::vector<Pair> everyPair(const Divider &d, std::span<const double> values, std::size_t count)
{
    // error is the distance from the wanted Vout, off the distance of R1 + R2 from the exact
    // total.
    struct Tried {
        double error, off;
        Pair pair;
    };
    std::vector<Tried> tried;
    for (const double r1 : values) {
        for (const double r2 : values) {
            // The window is a factor 1.25 either way with its ends included. It has to match the
            // one bestPairs walks, or the two would rank different sets of pairs.
            if (r1 < d.r1 / 1.25 || r1 > d.r1 * 1.25 || r2 < d.r2 / 1.25 || r2 > d.r2 * 1.25) {
                continue;
            }
            // Vout comes from dividerVout and not from written, because the caller compares it for
            // equality and the two formulas may round differently.
            const double vout = dividerVout(d.vin, d.io, r1, r2);
            tried.push_back(
                {std::fabs(vout - d.vout), std::fabs(r1 + r2 - (d.r1 + d.r2)), {r1, r2, vout}});
        }
    }
    // R1 and R2 come last in the key so that two different pairs never tie. std::sort does not
    // keep the order of equals, and without them the result would not be settled.
    std::sort(tried.begin(), tried.end(), [](const Tried &l, const Tried &r) {
        return std::tie(l.error, l.off, l.pair.r1, l.pair.r2) <
               std::tie(r.error, r.off, r.pair.r1, r.pair.r2);
    });
    std::vector<Pair> out;
    // A window with fewer than count pairs gives them all, and one with no pair gives an empty
    // list.
    for (std::size_t k = 0; k < tried.size() && k < count; ++k) {
        out.push_back(tried[k].pair);
    }
    return out;
}

// A random Dividers calculation: any load from 10 ohm to 30 Mohm (so the
// windows also meet the ends of the ranges), Vout a fraction of Vin, and
// half the time a load current, some of them negative.
Divider randomDivider(std::mt19937_64 &random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    // The exponent runs from 1 to 7.5, so small and large loads come up equally often by decade.
    const double tri = std::pow(10.0, 1 + 6.5 * unit(random));
    const double vin = 0.5 + 50 * unit(random);
    // Vout stays between 2 % and 98 % of Vin, which keeps both exact resistors positive.
    const double vout = vin * (0.02 + 0.96 * unit(random));
    const double i = vin / tri;
    // The load current lies between -0.5 and 2.5 times the divider's own, so i + io is at least
    // half of i and the R2 below stays positive and finite.
    const double io = unit(random) < 0.5 ? 0 : i * (3 * unit(random) - 0.5);
    return {vin, vout, io, vout / i, (vin - vout) / (i + io)};
}

TEST(BestPairs, AgreeWithEveryPairOfTheRange)
{
    // The fixed seed repeats the same dividers on every run, so a run number in a failure message
    // can be found again.
    std::mt19937_64 random(19);
    for (const StandardSeries &s : standardSeries) {
        SCOPED_TRACE(std::string(s.name));
        std::size_t found = 0;
        for (int run = 0; run < 3000; ++run) {
            const Divider d = randomDivider(random);
            // Every seventh run asks for the best pair alone, to try the search with a count other
            // than five.
            const std::size_t count = run % 7 == 0 ? 1 : 5;
            const std::vector<Pair> walked = bestPairs(d, s.values, count);
            const std::vector<Pair> tried = everyPair(d, s.values, count);
            // Equal sizes are needed before the loop, which indexes both lists by the same rank.
            ASSERT_EQ(walked.size(), tried.size()) << "run " << run;
            for (std::size_t k = 0; k < walked.size(); ++k) {
                // The comparison is exact: the walk must find the same pairs in the same order,
                // with Vout equal to the last bit.
                ASSERT_EQ(std::tie(walked[k].r1, walked[k].r2, walked[k].vout),
                          std::tie(tried[k].r1, tried[k].r2, tried[k].vout))
                    << "run " << run << ", rank " << k;
            }
            found += walked.empty() ? 0 : 1;
        }
        // Most loads lie inside the range: the comparison is not of empties.
        EXPECT_GT(found, 1500U);
    }
}

// Equal errors beyond the nearest five: with Vin + io R1 = 0 every R2 gives
// the same Vout for that R1, and only the sum decides.
TEST(BestPairs, RankEqualErrorsByTheSum)
{
    // Here 5 - 0.05 x 100 = 0, so with R1 = 100 the formula gives 5 V for any R2, which is the
    // Vout wanted. The pairs then rank by how near their sum is to 570: 100 with 470 comes first.
    const Divider d{5, 5, -0.05, 100, 470};
    for (const StandardSeries &s : standardSeries) {
        SCOPED_TRACE(std::string(s.name));
        EXPECT_EQ(bestPairs(d, s.values, 5).size(), everyPair(d, s.values, 5).size());
        const std::vector<Pair> walked = bestPairs(d, s.values, 5);
        const std::vector<Pair> tried = everyPair(d, s.values, 5);
        for (std::size_t k = 0; k < walked.size(); ++k) {
            EXPECT_EQ(std::tie(walked[k].r1, walked[k].r2), std::tie(tried[k].r1, tried[k].r2));
        }
    }
}

// digits counts significant digits, and sign asks for a plus on positive figures. A minus is
// written either way.
struct Written {
    double value;
    Unit unit;
    int digits;
    bool sign;
    const char *text;
};

TEST(Engineering, WritesAsDataSheetsDo)
{
    // Rounding comes before the choice of prefix: 999.96 to four digits is 1000, hence 1.000 kV.
    // Percentages take no prefix, so 1234 to three digits is filled up to 1230 %. Zero gets no
    // sign even when one is asked for.
    const Written cases[] = {
        {2740, Unit::Ohm, 3, false, "2.74 kOhm"},
        {2700, Unit::Ohm, 2, false, "2.7 kOhm"},
        {270000, Unit::Ohm, 2, false, "270 kOhm"},
        {10, Unit::Ohm, 2, false, "10 Ohm"},
        {1, Unit::Ohm, 2, false, "1.0 Ohm"},
        {1e6, Unit::Ohm, 3, false, "1.00 MOhm"},
        {22e6, Unit::Ohm, 2, false, "22 MOhm"},
        {static_cast<double>(10.2F), Unit::Ohm, 3, false, "10.2 Ohm"},
        {32400.0 / 10200, Unit::Volt, 4, false, "3.176 V"},
        {12.0 * 2800 / 10120, Unit::Volt, 4, false, "3.320 V"},
        {999.96, Unit::Volt, 4, false, "1.000 kV"},
        {0.0275, Unit::Watt, 3, false, "27.5 mW"},
        {12.5e-6, Unit::Ampere, 3, false, "12.5 uA"},
        {-0.12353, Unit::Volt, 3, true, "-124 mV"},
        {0.0201, Unit::Volt, 3, true, "+20.1 mV"},
        {-3.7433, Unit::Percent, 3, true, "-3.74 %"},
        {0.6088, Unit::Percent, 3, true, "+0.609 %"},
        {0.000123, Unit::Percent, 3, true, "+0.000123 %"},
        {1234, Unit::Percent, 3, false, "1230 %"},
        {0, Unit::Volt, 3, true, "0 V"},
        {1e-20, Unit::Volt, 3, false, "1.00e-20 V"},
        {3e15, Unit::Watt, 3, false, "3.00e15 W"},
        // Bounded: a percentage beyond 999999 % or below 0.0001 % takes an
        // exponent; a figure that is not finite is no figure.
        {999999, Unit::Percent, 6, false, "999999 %"},
        {5e299, Unit::Percent, 3, true, "+5.00e299 %"},
        {-1.2345e-5, Unit::Percent, 3, true, "-1.23e-5 %"},
        {std::numeric_limits<double>::quiet_NaN(), Unit::Volt, 3, false, "none"},
        {std::numeric_limits<double>::infinity(), Unit::Percent, 3, true, "none"},
        {-std::numeric_limits<double>::infinity(), Unit::Ohm, 3, false, "none"},
    };
    for (const Written &c : cases) {
        EXPECT_EQ(engineering(c.value, c.unit, c.digits, c.sign), c.text) << c.value;
    }
}

} // namespace
} // namespace tarnwell
