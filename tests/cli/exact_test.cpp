// The parts' figures come from each series' decimal values as written, not
// from the sheet's single-precision tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "cli_driver.h"
#include "tarnwell/series.h"

namespace tarnwell {
namespace {

using clitest::call;
using clitest::Outcome;
using nlohmann::json;

// Each series' decade as whole mantissas, with the exponent of its lowest
// value: 10 x 10^-1 = 1 ohm for two digits, 100 x 10^-1 = 10 ohm for three.
struct Decade {
    Eseries id;
    std::span<const std::int16_t> mantissas;
};

const Decade decades[] = {
    {Eseries::E12, e12}, {Eseries::E24, e24},   {Eseries::E48, e48},
    {Eseries::E96, e96}, {Eseries::E192, e192},
};

// Every value of every series, asked for as the series value of itself and
// a negligible second one: the part the JSON names is the decimal itself.
TEST(ExactParts, EveryValueOfEverySeriesComesOutAsWritten)
{
    for (const Decade &d : decades) {
        const StandardSeries &s = standard(d.id);
        SCOPED_TRACE(std::string(s.name));
        for (std::size_t k = 0; k < s.values.size(); ++k) {
            const std::string text = std::to_string(d.mantissas[k % d.mantissas.size()]) + "e" +
                                     std::to_string(static_cast<int>(k / d.mantissas.size()) - 1);
            const Outcome o = call(
                {"--json", "--parts", "--series", std::string(s.name), "series", text, "1e-30"});
            ASSERT_EQ(o.status, 0) << text << ": " << o.err;
            const json row = json::parse(o.out)["parts"]["tables"][0]["rows"][0];
            ASSERT_EQ(row["pick"], "series");
            const double written = std::strtod(text.c_str(), nullptr);
            EXPECT_EQ(row["part"].get<double>(), written) << text;
            EXPECT_EQ(row["error"].get<double>(), 0) << text;
            EXPECT_EQ(row["min"].get<double>(), written * (1 - s.tolerance)) << text;
        }
    }
}

// 47.59 V over 316 and 44.2 ohm with 214.8691 mA drawn, worked out by hand
// with 44.2 as it is written (exact rational arithmetic, then rounded).
TEST(ExactParts, APairBelowAHundredOhmIsFiguredFromItsDecimal)
{
    const Outcome o = call({"--json", "--parts", "--series", "E48", "dividers", "430", "47.59",
                            "33.447", "0.2148691"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("\"r2\":44.2,"), std::string::npos);
    EXPECT_EQ(o.out.find("44.20000076293945,\"vout\""), std::string::npos);
    const json rows = json::parse(o.out)["parts"]["tables"][0]["rows"];
    const json *best = nullptr;
    for (const json &row : rows) {
        best = row["pick"] == "best" ? &row : best;
    }
    ASSERT_NE(best, nullptr);
    const json &b = *best;
    EXPECT_EQ(b["r1"], 316);
    EXPECT_EQ(b["r2"].get<double>(), 44.2);
    EXPECT_NEAR(b["vout"].get<double>(), 33.418435054081066, 1e-12);
    EXPECT_NEAR(b["error"].get<double>(), -0.028564945918933927, 1e-12);
    EXPECT_EQ(b["total"].get<double>(), 360.2);
    EXPECT_NEAR(b["current_r2"].get<double>(), 0.3206236413103831, 1e-14);
    EXPECT_NEAR(b["power_r1"].get<double>(), 3.5341512704551716, 1e-13);
    EXPECT_NEAR(b["power_r2"].get<double>(), 4.543738756027111, 1e-13);
    EXPECT_NEAR(b["vout_min"].get<double>(), 33.08608526896023, 1e-12);
    EXPECT_NEAR(b["vout_max"].get<double>(), 33.747468942766595, 1e-12);
}

} // namespace
} // namespace tarnwell
