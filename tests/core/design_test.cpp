// The designer's searches: each against every pair tried, on random cases
// and on the cases worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "every_pair.h"
#include "tarnwell/design.h"
#include "tarnwell/parts.h"

namespace tarnwell {
namespace {

// Checks the searches behind rangeDividerParts, feedbackParts and combineParts. Random cases go
// both to the search and to test::everyPair, which is handed the same limits as a keep rule and
// the same formula as a gives rule; expectSame then wants equal pairs in equal order. The rules
// are written out again in the tests, so a changed limit or formula in a search has to be changed
// here as well. Cases worked by hand pin pairs and tolerance bands, and the last tests cover
// stock, ratings, refusals and columns.
constexpr std::array<Eseries, 5> everySeries = {Eseries::E12, Eseries::E24, Eseries::E48,
                                                Eseries::E96, Eseries::E192};
constexpr std::array<Eseries, 1> e24Only = {Eseries::E24};

// Looks a figure up by its column's key, so the tests do not depend on the order of the columns.
// An unknown key is recorded as a failure and gives NaN, which equals nothing, so a comparison for
// equality fails as well.
double figure(const Parts &parts, const PartRow &row, std::string_view key)
{
    for (std::size_t k = 0; k < parts.columns.size(); ++k) {
        if (parts.columns[k].key == key) {
            return row.figures[k];
        }
    }
    ADD_FAILURE() << "no column " << key;
    return NAN;
}

// The rows of one table against the oracle's pairs: the same pairs in the
// same order, giving the same figure to the bit.
void expectSame(const Parts &parts, const SeriesParts &table, const std::vector<test::Tried> &tried,
                std::string_view gives, const std::string &where)
{
    // The sizes must agree before one index may run over both lists. An ASSERT leaves just this
    // function, so the caller goes on with its next run.
    ASSERT_EQ(table.rows.size(), tried.size()) << where;
    for (std::size_t k = 0; k < tried.size(); ++k) {
        const PartRow &row = table.rows[k];
        ASSERT_EQ(figure(parts, row, "r1"), tried[k].r1) << where << ", rank " << k;
        ASSERT_EQ(figure(parts, row, "r2"), tried[k].r2) << where << ", rank " << k;
        ASSERT_EQ(figure(parts, row, gives), tried[k].gives) << where << ", rank " << k;
    }
}

// Spreads the numbers evenly over the decades: between 5 and 1e6 half of them fall below the
// geometric mean, about 2,236. A plain uniform draw would put nearly all of them in the top
// decades. Both ends must be positive.
double logUniform(std::mt19937_64 &random, double low, double high)
{
    std::uniform_real_distribution<double> unit(0, 1);
    return low * std::pow(high / low, unit(random));
}

// Fewer cases for E192: the oracle tries about a million pairs a case.
int runsFor(const StandardSeries &s)
{
    return s.id == Eseries::E192 ? 25 : 150;
}

// Vout stays between 2 % and 98 % of Vin, so both resistors have a voltage to drop. The range of
// totals may be as narrow as 1 %, and then perhaps holds no pair, which is a case worth having.
// Each draw moves the generator on, so a draw added or moved changes the cases after it.
RangeDivider randomRange(std::mt19937_64 &random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    RangeDivider d;
    d.vin = 0.5 + 50 * unit(random);
    d.vout = d.vin * (0.02 + 0.96 * unit(random));
    const double low = logUniform(random, 5, 1e6);
    d.total = {low, low * logUniform(random, 1.01, 3000)};
    d.wanted = logUniform(random, d.total.low, d.total.high);
    const double i = d.vin / d.wanted;
    // Half of the cases have no load. The others draw from -0.5 to 1.5 times the current of the
    // wanted total: with 12 V and 6k that is 2 mA, so from -1 mA, fed into the output, to 3 mA.
    d.io = unit(random) < 0.5 ? 0 : i * (2 * unit(random) - 0.5);
    return d;
}

TEST(RangeDivider, AgreesWithEveryPairOfTheRange)
{
    // A fixed seed repeats the same cases on each run with the same standard library, so the run
    // number in a failure message is enough to find the case again. The distributions may draw
    // differently in another library.
    std::mt19937_64 random(25);
    for (const StandardSeries &s : standardSeries) {
        std::size_t found = 0;
        for (int run = 0; run < runsFor(s); ++run) {
            const RangeDivider d = randomRange(random);
            const std::array<Eseries, 1> one = {s.id};
            // Every third run leaves out the pairs over a rating near the
            // powers the pairs have.
            const double rating = run % 3 == 0 ? d.vin * d.vin / d.wanted / 2 : 0;
            // Every fifth run asks for one pair instead of five, so that the cut after the best is
            // compared too. The rating, when there is one, is half the power of the whole divider
            // at the wanted total, and pairs above it are to be left out.
            const DesignLimits limits{one, nullptr, rating, rating > 0, run % 5 == 0 ? 1U : 5U};
            const Parts parts = rangeDividerParts(d, limits);
            ASSERT_TRUE(parts.none.empty()) << parts.none;
            // Both ends of the range belong to it. R1 carries the output voltage and R2 the rest
            // of Vin, so their powers are v x v / R1 and (Vin - v) x (Vin - v) / R2. A rating of 0
            // stands for none.
            const auto keep = [&](double r1, double r2) {
                const double total = r1 + r2;
                if (total < d.total.low || total > d.total.high) {
                    return false;
                }
                const double v = dividerVout(d.vin, d.io, r1, r2);
                return rating == 0 ||
                       (v * v / r1 <= rating && (d.vin - v) * (d.vin - v) / r2 <= rating);
            };
            const auto gives = [&](double r1, double r2) {
                return dividerVout(d.vin, d.io, r1, r2);
            };
            const auto tried =
                test::everyPair(s.values, keep, gives, d.vout, d.wanted, limits.best);
            expectSame(parts, parts.tables[0], tried, "vout",
                       std::string(s.name) + " run " + std::to_string(run));
            found += tried.empty() ? 0 : 1;
        }
        // Most ranges hold pairs: the comparison is not of empties.
        EXPECT_GT(found, static_cast<std::size_t>(runsFor(s)) / 2) << s.name;
    }
}

struct Worked {
    const char *name;
    RangeDivider d;
    double r1, r2, percent;
};

// The pairs the neighbourhood of the sheet misses: 1.25 V from 5 V with
// 1.3k/3.9k, 0.8 V from 1.8 V with 2.4k/3.0k, both exact; 5 V from 24 V
// with 2.4k/9.1k, 24 x 2.4 / 11.5 = 5.0087 V (+0.17 %).
TEST(RangeDivider, FindsThePairsWorkedOutByHand)
{
    // Several pairs can share the smallest error, and the wanted total decides between them.
    // 1.0k/3.0k gives 1.25 V as exactly as 1.3k/3.9k, but 5,200 is the sum of the latter. In the
    // last case 240/910 has the same ratio as 2.4k/9.1k; its total of 1,150 lies further from
    // 10,000 than 11,500 does.
    const Worked cases[] = {
        {"1.25 V from 5 V", {5, 1.25, 0, {1e3, 1e5}, 5200}, 1300, 3900, 0},
        {"0.8 V from 1.8 V", {1.8, 0.8, 0, {1e3, 1e5}, 5400}, 2400, 3000, 0},
        {"5 V from 24 V", {24, 5, 0, {1e3, 1e5}, 10000}, 2400, 9100, 100 * (57.6 / 11.5 - 5) / 5},
    };
    for (const Worked &c : cases) {
        SCOPED_TRACE(c.name);
        const Parts parts = rangeDividerParts(c.d, {e24Only});
        ASSERT_TRUE(parts.none.empty()) << parts.none;
        const PartRow &best = parts.tables.at(0).rows.at(0);
        EXPECT_EQ(best.pick, "best");
        EXPECT_EQ(figure(parts, best, "r1"), c.r1);
        EXPECT_EQ(figure(parts, best, "r2"), c.r2);
        EXPECT_NEAR(figure(parts, best, "error_percent"), c.percent, 1e-12);
    }
}

// A 10 mA load on 12 V to 5 V: the no-load column is Vin R1 / (R1 + R2),
// the band takes Vin's tolerance at its corners, the powers are the pair's.
TEST(RangeDivider, ShowsTheOutputWithNoLoadAndVinsTolerance)
{
    RangeDivider d{12, 5, 0.01, {100, 1e4}, 600, 0.05};
    const Parts parts = rangeDividerParts(d, {e24Only, nullptr, 0, false, 1});
    ASSERT_EQ(parts.tables.at(0).rows.size(), 1U);
    const PartRow &row = parts.tables[0].rows[0];
    // The pair is read from the row and not fixed here, so the checks below hold for whichever
    // pair wins.
    const double r1 = figure(parts, row, "r1");
    const double r2 = figure(parts, row, "r2");
    const double vout = (12 * r1 - 0.01 * r1 * r2) / (r1 + r2);
    EXPECT_NEAR(figure(parts, row, "vout"), vout, 1e-12);
    EXPECT_NEAR(figure(parts, row, "vout_unloaded"), 12 * r1 / (r1 + r2), 1e-12);
    // A load that draws current pulls the output down, so without it the output must be higher.
    EXPECT_GT(figure(parts, row, "vout_unloaded"), vout);
    EXPECT_NEAR(figure(parts, row, "power_r1"), vout * vout / r1, 1e-12);
    EXPECT_NEAR(figure(parts, row, "power_r2"), (12 - vout) * (12 - vout) / r2, 1e-12);
    // Lowest: Vin low, R1 low, R2 high; highest the other way round.
    const auto at = [](double vin, double a, double b) {
        // The corners are the true extremes while the output is positive: it rises with Vin and
        // with R1 and falls with R2. Vin's 5 % makes 11.4 V and 12.6 V of 12 V, and E24 adds 5 %
        // on each resistor.
        return (vin * a - 0.01 * a * b) / (a + b);
    };
    EXPECT_NEAR(figure(parts, row, "vout_min"), at(11.4, r1 * 0.95, r2 * 1.05), 1e-12);
    EXPECT_NEAR(figure(parts, row, "vout_max"), at(12.6, r1 * 1.05, r2 * 0.95), 1e-12);
}

// Vref stands across R1, and its current flows on through R2 together with the adjust current.
// With 1.25 V, 1k and 3k and no adjust current that is 1.25 x 4 = 5 V. The results are compared to
// the bit, so even a reordering of the terms can make the random test fail.
double regulated(double vref, double iadj, double r1, double r2)
{
    return vref * (1 + r2 / r1) + iadj * r2;
}

TEST(Feedback, AgreesWithEveryPairOfTheRange)
{
    std::mt19937_64 random(52);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const StandardSeries &s : standardSeries) {
        std::size_t found = 0;
        for (int run = 0; run < runsFor(s); ++run) {
            Feedback f;
            f.vref = 0.5 + 2 * unit(random);
            f.vout = f.vref * (1.05 + 20 * unit(random));
            f.iadj = run % 2 == 0 ? 0 : 1e-4 * unit(random);
            const double low = logUniform(random, 20, 1e5);
            f.total = {low, low * logUniform(random, 1.01, 1000)};
            // A quarter of the runs also limit R1 alone. The others keep the default interval,
            // which keep reads as well, so that default has to let all values through.
            if (run % 4 == 1) {
                const double b = logUniform(random, 10, low);
                f.bottom = {b, b * logUniform(random, 1, 100)};
            }
            // A quarter of the power the output would put into the smallest total. It applies to
            // runs 2, 5, 8 and so on, so run 5 meets the limit on R1 and the rating together.
            const double rating = run % 3 == 2 ? f.vout * f.vout / f.total.low / 4 : 0;
            const std::array<Eseries, 1> one = {s.id};
            const DesignLimits limits{one, nullptr, rating, rating > 0, 5};
            const Parts parts = feedbackParts(f, limits);
            ASSERT_TRUE(parts.none.empty()) << parts.none;
            const auto keep = [&](double r1, double r2) {
                const double total = r1 + r2;
                const double v = regulated(f.vref, f.iadj, r1, r2);
                return total >= f.total.low && total <= f.total.high && r1 >= f.bottom.low &&
                       r1 <= f.bottom.high &&
                       (rating == 0 || (f.vref * f.vref / r1 <= rating &&
                                        (v - f.vref) * (v - f.vref) / r2 <= rating));
            };
            const auto gives = [&](double r1, double r2) {
                return regulated(f.vref, f.iadj, r1, r2);
            };
            // Feedback has no wanted total, so equal errors are ranked by their distance from the
            // geometric middle of the range. For 4.8k to 5.6k that is about 5,185 ohm.
            const double middle = std::sqrt(f.total.low) * std::sqrt(f.total.high);
            const auto tried = test::everyPair(s.values, keep, gives, f.vout, middle, 5);
            expectSame(parts, parts.tables[0], tried, "vout",
                       std::string(s.name) + " run " + std::to_string(run));
            found += tried.empty() ? 0 : 1;
        }
        // An empty result on both sides agrees as well, so more than half of the runs, 75 of 150
        // or 12 of 25, must have had pairs to compare.
        EXPECT_GT(found, static_cast<std::size_t>(runsFor(s)) / 2) << s.name;
    }
}

// 1.25 V to 5.0 V: R2 = 3 R1, so 1.3k/3.9k exactly (and 1.0k/3.0k, 1.1k/3.3k,
// 1.2k/3.6k); 0.8 V to 1.8 V: R2 = 1.25 R1, 2.4k/3.0k.
TEST(Feedback, FindsThePairsWorkedOutByHand)
{
    Feedback lm{1.25, 5.0, 0, {1e3, 1e4}, {}, 0};
    const Parts wide = feedbackParts(lm, {e24Only});
    std::vector<std::pair<double, double>> exact;
    // Five rows come back and four pairs are exact, so the fifth is dropped here. The exact ones
    // stand by rising total, 4.0k to 5.2k, since the middle of 1k to 10k is about 3.16k and lies
    // below them.
    for (const PartRow &row : wide.tables.at(0).rows) {
        if (figure(wide, row, "error") == 0) {
            exact.emplace_back(figure(wide, row, "r1"), figure(wide, row, "r2"));
        }
    }
    EXPECT_EQ(exact, (std::vector<std::pair<double, double>>{
                         {1000, 3000}, {1100, 3300}, {1200, 3600}, {1300, 3900}}));

    lm.total = {4.8e3, 5.6e3}; // the middle is 5.18k: 1.3k + 3.9k is nearest
    const Parts narrow = feedbackParts(lm, {e24Only});
    const PartRow &best = narrow.tables.at(0).rows.at(0);
    EXPECT_EQ(figure(narrow, best, "r1"), 1300);
    EXPECT_EQ(figure(narrow, best, "r2"), 3900);
    EXPECT_EQ(figure(narrow, best, "vout"), 5.0);
    EXPECT_NEAR(figure(narrow, best, "current_r2"), 1.25 / 1300, 1e-15);

    // The range holds 2.4k + 3.0k = 5.4k but shuts out 1.2k/1.5k and 1.6k/2.0k, which have the
    // same ratio. Neither 0.8 nor 1.8 is exact in binary, hence the small margin on the output.
    const Feedback low{0.8, 1.8, 0, {5e3, 6e3}, {}, 0};
    const Parts second = feedbackParts(low, {e24Only});
    const PartRow &pair = second.tables.at(0).rows.at(0);
    EXPECT_EQ(figure(second, pair, "r1"), 2400);
    EXPECT_EQ(figure(second, pair, "r2"), 3000);
    EXPECT_NEAR(figure(second, pair, "vout"), 1.8, 1e-15);
}

// An LM317 with 50 uA from its adjust pin, 240 and 750 ohm: by hand
// 1.25 x (1 + 750 / 240) + 50e-6 x 750 = 5.19375 V; with 5 % parts and
// Vref within 4 %, from 1.2 x (1 + 712.5 / 252) + 50e-6 x 712.5 up.
TEST(Feedback, IncludesTheAdjustCurrentAndVrefsTolerance)
{
    // The interval from 240 to 240 fixes R1, and the output asked for is the one worked out by
    // hand, so 750 must win with a total of 990.
    const Feedback f{1.25, 5.19375, 50e-6, {900, 1100}, {240, 240}, 0.04};
    const Parts parts = feedbackParts(f, {e24Only, nullptr, 0, false, 1});
    ASSERT_EQ(parts.tables.at(0).rows.size(), 1U);
    const PartRow &row = parts.tables[0].rows[0];
    EXPECT_EQ(figure(parts, row, "r1"), 240);
    EXPECT_EQ(figure(parts, row, "r2"), 750);
    EXPECT_NEAR(figure(parts, row, "vout"), 5.19375, 1e-12);
    // The corners are the other way round from the divider's: the output falls when R1 grows.
    // Lowest is Vref and R2 low with R1 high, 240 x 1.05 = 252 and 750 x 0.95 = 712.5.
    EXPECT_NEAR(figure(parts, row, "vout_min"), 1.2 * (1 + 712.5 / 252) + 50e-6 * 712.5, 1e-12);
    EXPECT_NEAR(figure(parts, row, "vout_max"), 1.3 * (1 + 787.5 / 228) + 50e-6 * 787.5, 1e-12);
    // R2 carries the current of R1, 1.25 / 240 or about 5.21 mA, and the 50 uA of the pin on top.
    EXPECT_NEAR(figure(parts, row, "current_r2"), 1.25 / 240 + 50e-6, 1e-15);
}

TEST(Combine, AgreesWithEveryPair)
{
    std::mt19937_64 random(7);
    for (const StandardSeries &s : standardSeries) {
        for (int run = 0; run < runsFor(s); ++run) {
            const double value = logUniform(random, 2, 3e7);
            const std::array<Eseries, 1> one = {s.id};
            const Parts parts = combineParts(value, {one});
            ASSERT_TRUE(parts.none.empty()) << parts.none;
            // Series rows, then parallel rows, five each.
            SeriesParts ways[2] = {{&s, {}}, {&s, {}}};
            for (const PartRow &row : parts.tables.at(0).rows) {
                ways[row.pick.starts_with("series") ? 0 : 1].rows.push_back(row);
            }
            // Swapping the two resistors changes neither sum nor parallel value, so a pair is
            // counted once, with the smaller one as R1.
            const auto keep = [](double r1, double r2) { return r1 <= r2; };
            const auto series = [](double r1, double r2) { return r1 + r2; };
            // The same as R1 x R2 / (R1 + R2), but rounded differently; the comparison to the bit
            // needs this form. For 7.5k and 15k it gives 7500 / 1.5 = 5000.
            const auto parallel = [](double r1, double r2) { return r1 / (1 + r1 / r2); };
            const std::string where = std::string(s.name) + " run " + std::to_string(run);
            // The 0 takes the place of a wanted total, so among equal errors the smaller total
            // comes first.
            expectSame(parts, ways[0], test::everyPair(s.values, keep, series, value, 0, 5),
                       "value", where + " series");
            expectSame(parts, ways[1], test::everyPair(s.values, keep, parallel, value, 0, 5),
                       "value", where + " parallel");
        }
    }
}

// 5k from E24: 300 + 4.7k, 1.1k + 3.9k and 2k + 3k in series, the smaller R1
// first; 10k || 10k and 7.5k || 15k in parallel, the smaller total first.
TEST(Combine, FindsTheExactPairs)
{
    const Parts parts = combineParts(5000, {e24Only});
    const std::vector<PartRow> &rows = parts.tables.at(0).rows;
    ASSERT_EQ(rows.size(), 10U);
    EXPECT_EQ(rows[0].pick, "series best");
    const double series[3][2] = {{300, 4700}, {1100, 3900}, {2000, 3000}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(figure(parts, rows[k], "r1"), series[k][0]);
        EXPECT_EQ(figure(parts, rows[k], "r2"), series[k][1]);
        EXPECT_EQ(figure(parts, rows[k], "error"), 0);
        // Both parts 5 % low make any sum of 5,000 come to 4,750, however it is split between
        // them.
        EXPECT_NEAR(figure(parts, rows[k], "min"), 4750, 1e-9);
    }
    // The fourth series row must miss 5,000, which shows that the three pairs above are all the
    // exact ones E24 has.
    EXPECT_NE(figure(parts, rows[3], "error"), 0);
    EXPECT_EQ(rows[5].pick, "parallel best");
    EXPECT_EQ(figure(parts, rows[5], "r1"), 10000);
    EXPECT_EQ(figure(parts, rows[5], "r2"), 10000);
    EXPECT_EQ(rows[6].pick, "parallel 2nd");
    EXPECT_EQ(figure(parts, rows[6], "r1"), 7500);
    EXPECT_EQ(figure(parts, rows[6], "r2"), 15000);
    EXPECT_EQ(figure(parts, rows[6], "value"), 5000);
}

// Only the values in stock are tried; what is tried ranks as before.
TEST(Design, SearchesOnlyTheStock)
{
    const StockRead read = readStock("1k\n1k2\n2k2\n3k3\n3k9\n4k7\n10k\n12k\n# a drawer\n");
    // Must hold before the stock is dereferenced below. The limits take a pointer to it, so read
    // has to live until the search is done.
    ASSERT_TRUE(read.stock) << read.message("stock");
    const RangeDivider d{5, 1.25, 0, {1e3, 1e5}, 5200};
    const Parts parts = rangeDividerParts(d, {e24Only, &*read.stock});
    const std::vector<double> values = inStock(standard(Eseries::E24).values, &*read.stock);
    // The values come out in rising order, with 1k2 read as 1,200. The line starting with # adds
    // nothing to the stock.
    EXPECT_EQ(values, (std::vector<double>{1e3, 1.2e3, 2.2e3, 3.3e3, 3.9e3, 4.7e3, 1e4, 1.2e4}));
    const auto keep = [](double r1, double r2) { return r1 + r2 >= 1e3 && r1 + r2 <= 1e5; };
    const auto gives = [](double r1, double r2) { return dividerVout(5, 0, r1, r2); };
    expectSame(parts, parts.tables.at(0), test::everyPair(values, keep, gives, 1.25, 5200, 5),
               "vout", "stock");
    // With the whole of E24 the same divider takes 1.3k/3.9k. The drawer has no 1.3k, so the
    // nearest is 3.3k/10k with 5 x 3.3 / 13.3 = 1.241 V.
    EXPECT_NE(figure(parts, parts.tables[0].rows[0], "r1"), 1300);
}

// A rating marks the pairs in which a resistor takes more, or leaves them out.
TEST(Design, MarksOrLeavesOutThePairsOverTheRating)
{
    // R2 drops 19 V, so it needs 361 / 0.125 = 2,888 ohm to stay within an eighth of a watt.
    // Around the wanted total of 1,000 ohm it has far less, which brings pairs over the rating
    // into the table.
    const RangeDivider d{24, 5, 0, {100, 1e4}, 1000};
    const Parts marked = rangeDividerParts(d, {e24Only, nullptr, 0.125, false, 5});
    std::size_t over = 0;
    for (const PartRow &row : marked.tables.at(0).rows) {
        const bool hot =
            figure(marked, row, "power_r1") > 0.125 || figure(marked, row, "power_r2") > 0.125;
        // Checked in both directions: a pair over the rating must carry the mark, and a pair
        // within it must not.
        EXPECT_EQ(row.pick.ends_with(overRating), hot) << row.pick;
        over += hot ? 1 : 0;
    }
    // Without a marked row the loop above would not have tested the mark at all.
    EXPECT_GT(over, 0U);
    const Parts within = rangeDividerParts(d, {e24Only, nullptr, 0.125, true, 5});
    // Still five rows: the pairs over the rating are dropped before the best are chosen, so others
    // move up and the table does not shrink.
    ASSERT_EQ(within.tables.at(0).rows.size(), 5U);
    for (const PartRow &row : within.tables[0].rows) {
        // R2 is the one to watch. With no load the same current flows through both, and R2 is
        // about 3.8 times R1, so it takes about 3.8 times the power.
        EXPECT_LE(figure(within, row, "power_r2"), 0.125);
        EXPECT_FALSE(row.pick.ends_with(overRating));
    }
}

// Fills the four members the refusals vary and leaves the limit on R1 and Vref's tolerance at
// their defaults, so a refusal cannot come from those.
Feedback feedback(double vref, double vout, double iadj, Interval total)
{
    Feedback f;
    f.vref = vref;
    f.vout = vout;
    f.iadj = iadj;
    f.total = total;
    return f;
}

struct Refused {
    const char *name;
    Parts parts;
    const char *none;
};

TEST(Design, SaysWhyItHasNoParts)
{
    // The searches run while this table is built, before the first check. Each case spoils one
    // input of an otherwise usable call, so the reason can be told apart. The open-ended case
    // gives the totals a lower end alone, and the default upper end is refused.
    const Refused cases[] = {
        {"no Vout", rangeDividerParts({5, 0, 0, {1e3, 1e4}, 2e3}, {e24Only}),
         "Vin, Vout and the load current must lie within 1e15 and Vin and Vout above 1e-15 in "
         "size"},
        {"Vin beyond any circuit", rangeDividerParts({1e300, 1, 0, {1e3, 1e4}, 2e3}, {e24Only}),
         "Vin, Vout and the load current must lie within 1e15 and Vin and Vout above 1e-15 in "
         "size"},
        {"Vout too small to divide by",
         rangeDividerParts({5, 1e-320, 0, {1e3, 1e4}, 2e3}, {e24Only}),
         "Vin, Vout and the load current must lie within 1e15 and Vin and Vout above 1e-15 in "
         "size"},
        {"a load beyond any circuit", rangeDividerParts({5, 1, 1e20, {1e3, 1e4}, 2e3}, {e24Only}),
         "Vin, Vout and the load current must lie within 1e15 and Vin and Vout above 1e-15 in "
         "size"},
        {"a range turned round", rangeDividerParts({5, 1, 0, {1e4, 1e3}, 2e3}, {e24Only}),
         "the range of totals must run from a positive value to a larger one"},
        {"Vin's tolerance 100 %", rangeDividerParts({5, 1, 0, {1e3, 1e4}, 2e3, 1.0}, {e24Only}),
         "the tolerance of Vin must lie from 0 to below 100 %"},
        {"a negative rating", rangeDividerParts({5, 1, 0, {1e3, 1e4}, 2e3}, {e24Only, nullptr, -1}),
         "the power rating must be a positive number of watts"},
        {"output below Vref", feedbackParts(feedback(1.25, 1.0, 0, {1e3, 1e4}), {e24Only}),
         "the output must be a number of volts above Vref, up to 1e15"},
        {"no Vref", feedbackParts(feedback(0, 5, 0, {1e3, 1e4}), {e24Only}),
         "Vref must be a positive number of volts, from 1e-15 to 1e15"},
        {"current into the pin", feedbackParts(feedback(1.25, 5, -1e-6, {1e3, 1e4}), {e24Only}),
         "the adjust-pin current must be zero or a positive number of amperes up to 1e15"},
        {"open-ended totals", feedbackParts(feedback(1.25, 5, 0, {1e3}), {e24Only}),
         "the range of totals must run from a positive value to a larger one"},
        {"a value of zero", combineParts(0, {e24Only}),
         "the value must be a positive number of ohms, from 1e-15 to 1e15"},
        {"a value beyond any part", combineParts(1e300, {e24Only}),
         "the value must be a positive number of ohms, from 1e-15 to 1e15"},
    };
    for (const Refused &c : cases) {
        EXPECT_EQ(c.parts.none, c.none) << c.name;
        // A refusal leaves no tables at all, not even empty ones for the series asked for.
        EXPECT_TRUE(c.parts.tables.empty()) << c.name;
    }
}

// The designer's divider shows the Dividers table's columns, then its own.
TEST(Design, TheDividerKeepsTheDividersColumns)
{
    const Parts dividers = dividerParts({12, 3.3, 0, 2750, 7250}, e24Only, 1);
    const std::span<const Column> range = rangeDividerColumns();
    // One column more than the Dividers table, and the index below is valid for both lists once
    // this holds.
    ASSERT_EQ(range.size(), dividers.columns.size() + 1);
    for (std::size_t k = 0; k < dividers.columns.size(); ++k) {
        // Compared position by position, so a column moved or inserted in one of the two tables
        // fails here, as does a changed heading.
        EXPECT_EQ(range[k].key, dividers.columns[k].key);
        EXPECT_EQ(range[k].header, dividers.columns[k].header);
    }
    EXPECT_EQ(range.back().key, "vout_unloaded");
}

} // namespace
} // namespace tarnwell
