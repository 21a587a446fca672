// tarnwell-cli --parts: the tables, their JSON key, the series chosen and
// the status of a calculation that has no parts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_driver.h"
#include "sheet_fixture.h"
#include "tarnwell/core.h"
#include "tarnwell/memorywindow.h"
#include "tarnwell/parts.h"
#include "tarnwell/partstext.h"

namespace tarnwell {
namespace {

using clitest::call;
using clitest::Outcome;
using clitest::runProgram;
using nlohmann::json;

// The 12 V to 3.3 V divider of 10 kOhm in E24: the one candidate the sheet
// offers (2.7k within 6 % of 2,750, 7.5k of 7,250) and the best five.
const std::string dividerE24 =
    "E24 (5 %)\n"
    "Pick               R1        R2     Vout     Error  Error %       R1+R2     I R2     P R1 "
    "    P R2  Vout min  Vout max\n"
    "below/above  2.7 kOhm  7.5 kOhm  3.176 V   -124 mV  -3.74 %  10.20 kOhm  1.18 mA  3.74 mW "
    " 10.4 mW   2.948 V   3.416 V\n"
    "best         2.4 kOhm  6.2 kOhm  3.349 V  +48.8 mV  +1.48 %  8.600 kOhm  1.40 mA  4.67 mW "
    " 12.1 mW   3.113 V   3.596 V\n"
    "2nd          3.0 kOhm  8.2 kOhm  3.214 V  -85.7 mV  -2.60 %  11.20 kOhm  1.07 mA  3.44 mW "
    " 9.41 mW   2.984 V   3.455 V\n"
    "3rd          2.7 kOhm  6.8 kOhm  3.411 V   +111 mV  +3.35 %  9.500 kOhm  1.26 mA  4.31 mW "
    " 10.8 mW   3.172 V   3.660 V\n"
    "4th          2.7 kOhm  7.5 kOhm  3.176 V   -124 mV  -3.74 %  10.20 kOhm  1.18 mA  3.74 mW "
    " 10.4 mW   2.948 V   3.416 V\n"
    "5th          3.0 kOhm  7.5 kOhm  3.429 V   +129 mV  +3.90 %  10.50 kOhm  1.14 mA  3.92 mW "
    " 9.80 mW   3.189 V   3.679 V\n";

// 3.3k from 4.7k: 11k gives 3,293.
const std::string parallelBoth =
    "E24 (5 %)\n"
    "Pick         R       Gives      Error   Error %         Min         Max\n"
    "below  11 kOhm  3.293 kOhm  -7.01 Ohm  -0.212 %  3.242 kOhm  3.341 kOhm\n"
    "above  12 kOhm  3.377 kOhm  +77.2 Ohm   +2.34 %  3.328 kOhm  3.423 kOhm\n"
    "best   11 kOhm  3.293 kOhm  -7.01 Ohm  -0.212 %  3.242 kOhm  3.341 kOhm\n"
    "\n"
    "E96 (1 %)\n"
    "Pick           R       Gives      Error   Error %         Min         Max\n"
    "below  11.0 kOhm  3.293 kOhm  -7.01 Ohm  -0.212 %  3.283 kOhm  3.303 kOhm\n"
    "above  11.3 kOhm  3.319 kOhm  +19.4 Ohm  +0.587 %  3.310 kOhm  3.329 kOhm\n"
    "best   11.0 kOhm  3.293 kOhm  -7.01 Ohm  -0.212 %  3.283 kOhm  3.303 kOhm\n";

// The core's parts of the same calculation, run directly: the oracle.
Parts direct(std::int16_t calculator, const std::vector<std::string> &texts,
             std::span<const Eseries> series)
{
    // Each call gets its own window and core, so nothing of an earlier run can show in the parts.
    // The core is built on the window, which therefore has to be declared first and so is
    // destroyed last.
    MemoryWindow window;
    Core core(window);
    core.load();
    // The run must come before partsOf, which is handed the core and the window in the state this
    // run leaves them.
    test::runCalculator(window, core, calculator, texts);
    return partsOf(core, window, calculator, series);
}

struct Printed {
    const char *name;
    std::vector<std::string> args;
    std::string out;
};

TEST(CliParts, PrintsOneTablePerSeries)
{
    // The E192,E12 case by hand: 1000 + 2200 is 3,200 ohm, and 1000 x 2200 / 3200 is 687.5 ohm.
    // E192 has 3.20k, no error, with a band of 0.5 % from 3.184k to 3.216k. E12 has to take 3.3k,
    // which is 100 ohm or 3.125 % too much, with a band of 10 % from 2.970k to 3.630k. The tables
    // follow the order of the list, not that of the series.
    const Printed cases[] = {
        {"divider, one series",
         {"--parts", "--series", "E24", "dividers", "10000", "12", "3.3"},
         dividerE24},
        {"parallel, the default series", {"--parts", "parallel", "3300", "4700"}, parallelBoth},
        {"options in any order",
         {"--tab", "0", "--series", "E24", "--parts", "dividers", "10000", "12", "3.3"},
         dividerE24},
        {"series in the order given",
         {"--parts", "--series", "E192,E12", "series", "1000", "2200"},
         "E192 (0.5 %)\n"
         "Pick          Wanted       Part      Error   Error %         Min         Max\n"
         "series    3.200 kOhm  3.20 kOhm      0 Ohm       0 %  3.184 kOhm  3.216 kOhm\n"
         "parallel   687.5 Ohm    690 Ohm  +2.50 Ohm  +0.364 %   686.5 Ohm   693.4 Ohm\n"
         "\n"
         "E12 (10 %)\n"
         "Pick          Wanted      Part      Error  Error %         Min         Max\n"
         "series    3.200 kOhm  3.3 kOhm   +100 Ohm  +3.12 %  2.970 kOhm  3.630 kOhm\n"
         "parallel   687.5 Ohm   680 Ohm  -7.50 Ohm  -1.09 %   612.0 Ohm   748.0 Ohm\n"},
        {"a load beyond the range",
         {"--parts", "--series", "E96", "dividers", "1e9", "12", "6"},
         "E96 (1 %)\nno value of this series lies near enough\n"},
    };
    for (const Printed &c : cases) {
        const Outcome o = call(c.args);
        // A series with no value near enough still counts as success: the 1e9 case prints a
        // sentence in place of the rows and exits with 0. Status 3 is for calculations that have
        // no parts at all.
        EXPECT_EQ(o.status, 0) << c.name;
        EXPECT_EQ(o.out, c.out) << c.name;
        EXPECT_TRUE(o.err.empty()) << c.name << ": " << o.err;
    }
}

// One case for both sides of the comparison: the number picks the calculator in the direct run and
// its word on the command line, and the texts go to both unchanged.
struct Without {
    const char *name;
    std::int16_t calculator;
    std::vector<std::string> texts;
};

// The text printed is the core's own table of the same run, whatever the
// calculator and series.
TEST(CliParts, IsTheCoresTableOfTheSameRun)
{
    // The parallel case has an exact answer, 687.5 x 2200 / 1512.5 = 1000 ohm, a value that all
    // five series hold. The small divider passes its last field as an empty text.
    const Without cases[] = {
        {"divider, loaded", 0, {"10000", "12", "3.3", "0.001"}},
        {"divider, small", 0, {"50", "5", "1.2", ""}},
        {"series", 1, {"470", "1500"}},
        {"parallel", 2, {"687.5", "2200"}},
    };
    // Indexed by the calculator's number, so the order must stay 0 dividers, 1 series, 2 parallel.
    const std::vector<std::string> words = {"dividers", "series", "parallel"};
    // Must name the same series in the same order as the --series list below. The tables come out
    // in the order asked for, and the two texts are compared whole.
    const std::array<Eseries, 5> every = {Eseries::E12, Eseries::E24, Eseries::E48, Eseries::E96,
                                          Eseries::E192};
    for (const Without &c : cases) {
        std::vector<std::string> args = {"--parts", "--series", "E12,E24,E48,E96,E192",
                                         words[static_cast<std::size_t>(c.calculator)]};
        args.insert(args.end(), c.texts.begin(), c.texts.end());
        const Outcome o = call(args);
        EXPECT_EQ(o.status, 0) << c.name;
        EXPECT_EQ(o.out, partsText(direct(c.calculator, c.texts, every))) << c.name;
    }
}

struct NoParts {
    const char *name;
    std::vector<std::string> args;
    std::string reason;
};

TEST(CliParts, NoPartsExitsThreeAndSaysWhy)
{
    // The reasons come from two places in a calculation: some inputs stop it, such as the empty
    // load, while others let the sheet finish and fail when parts are looked for, such as the
    // negative known values.
    const NoParts cases[] = {
        {"a stop", {"dividers", "", "12", "3.3"}, "the desired load is zero"},
        {"Vout above Vin",
         {"dividers", "1000", "5", "12"},
         "R2 is not positive: Vout must be smaller than Vin"},
        {"known below desired",
         {"parallel", "1000", "500"},
         "the known value must be larger than the desired value"},
        {"no known value", {"parallel", "3300"}, "the known value is zero"},
        // The sheet finds a positive R1 for these; no part gives the value.
        {"negative known value",
         {"parallel", "3300", "-4700"},
         "the desired and known values must be positive"},
        {"known value of -1",
         {"parallel", "3300", "-1"},
         "the desired and known values must be positive"},
    };
    for (const NoParts &c : cases) {
        std::vector<std::string> plain = {"--parts"};
        plain.insert(plain.end(), c.args.begin(), c.args.end());
        const Outcome o = call(plain);
        EXPECT_EQ(o.status, 3) << c.name;
        // Without --json nothing goes to standard output, so a script that reads the tables gets
        // an empty text and not half a table.
        EXPECT_TRUE(o.out.empty()) << c.name;
        EXPECT_EQ(o.err, "tarnwell-cli: no standard parts: " + c.reason + "\n") << c.name;

        // The JSON document is still printed, with the reason in it.
        std::vector<std::string> asJson = {"--json", "--parts"};
        asJson.insert(asJson.end(), c.args.begin(), c.args.end());
        const Outcome j = call(asJson);
        EXPECT_EQ(j.status, 3) << c.name;
        // --json leaves the line on standard error as it was; the reason is then told twice, there
        // and in the document.
        EXPECT_EQ(j.err, o.err) << c.name;
        const json doc = json::parse(j.out);
        EXPECT_EQ(doc["parts"]["none"], c.reason) << c.name;
        // With a reason in "none" the list of tables is present but empty. With tables it is the
        // other way round: "none" is null.
        EXPECT_TRUE(doc["parts"]["tables"].empty()) << c.name;
    }
}

// Figures that overflow or vanish: no cell reads nan or inf, and none grows
// with the figure (a 300-digit percentage once did).
TEST(CliParts, EveryCellIsFiniteAndBounded)
{
    // Inputs near both ends of the double range. The sum of the second case lies at the largest
    // double, so a tolerance added on top overflows; the last case sets 1e-30 against 1e30, sixty
    // decades apart.
    const std::vector<std::string> cases[] = {
        {"--parts", "--series", "E12", "--tab", "1", "dividers", "999999999999999999999", "22e6",
         "480927.30054375925", "1e308"},
        {"--parts", "series", "1.7976931348623157e308", "3.4028235e38"},
        {"--parts", "parallel", "1e-300", "1"},
        {"--parts", "--series", "E12,E24,E48,E96,E192", "parallel", "1e-30", "1e30"},
    };
    // In characters, and it holds for headings and picks as well as figures. The sentence printed
    // for a series without a near value is one cell of 40 characters by this measure, so a case
    // added here must yield rows.
    constexpr std::size_t widestCell = 16;
    for (const std::vector<std::string> &args : cases) {
        const Outcome o = call(args);
        SCOPED_TRACE(args.back());
        EXPECT_EQ(o.status, 0);
        EXPECT_FALSE(o.out.empty());
        for (const char *word : {"nan", "inf"}) {
            EXPECT_EQ(o.out.find(word), std::string::npos) << o.out;
        }
        std::size_t start = 0;
        while (start < o.out.size()) {
            // Relies on the text ending in a newline: after the last line end + 1 equals the size,
            // and the loop stops.
            const std::size_t end = o.out.find('\n', start);
            const std::string line = o.out.substr(start, end - start);
            start = end + 1;
            // Cells stand two spaces apart; a cell itself holds single spaces.
            std::size_t from = line.find_first_not_of(' ');
            // A blank line between two tables has no first character to find, so it is passed over
            // without a check.
            while (from != std::string::npos) {
                const std::size_t gap = line.find("  ", from);
                // The last cell of a line has no gap behind it and is measured up to the line's
                // end.
                EXPECT_LE((gap == std::string::npos ? line.size() : gap) - from, widestCell)
                    << line;
                // Columns are padded, so a gap may be wider than two spaces. In "best   11 kOhm"
                // the first cell runs from 0 to the gap at 4, and the next one starts at 7, with
                // its single space inside.
                from = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
            }
        }
    }
    // The two spaces in front make this the start of a cell. It shows that a figure without a
    // usable value is replaced by a word, and not that the case happened to avoid the overflow.
    EXPECT_NE(call(cases[0]).out.find("  none"), std::string::npos);
}

TEST(CliParts, BuiltProgramExitsThree)
{
    const std::string program = TARNWELL_CLI;
    // The path is quoted for the shell, so a build directory with a space in its name works. 2>&1
    // brings the error line into the captured text, and echo then adds the exit status, which the
    // text alone would not show.
    EXPECT_EQ(runProgram("'" + program + "' --parts parallel 1000 500 2>&1; echo \"status $?\""),
              "tarnwell-cli: no standard parts: the known value must be larger than the desired "
              "value\nstatus 3\n");
}

struct BadCall {
    std::vector<std::string> args;
    std::string message;
};

TEST(CliParts, BadCallsExitTwo)
{
    // A list with a comma at its end leaves an empty name behind the comma and is refused like an
    // unknown one. In the last case the first list is good, but the second one counts.
    const BadCall cases[] = {
        {{"--series", "E24", "series", "1", "2"}, "--series needs --parts"},
        {{"--parts", "--series"}, "--series needs a list of series: E12,E24,E48,E96,E192"},
        {{"--parts", "--series", "E13", "series", "1", "2"},
         "bad series list (E12, E24, E48, E96, E192, each once, with commas)"},
        {{"--parts", "--series", "E24,E24", "series", "1", "2"},
         "bad series list (E12, E24, E48, E96, E192, each once, with commas)"},
        {{"--parts", "--series", "E24,", "series", "1", "2"},
         "bad series list (E12, E24, E48, E96, E192, each once, with commas)"},
        {{"--parts", "--series", "E24", "--series", "E13", "series", "1", "2"},
         "bad series list (E12, E24, E48, E96, E192, each once, with commas)"},
    };
    for (const BadCall &c : cases) {
        const Outcome o = call(c.args);
        EXPECT_EQ(o.status, 2) << c.message;
        EXPECT_TRUE(o.out.empty()) << c.message;
        // rfind from position 0 can match only at the start, so this asks for the message as the
        // first line and leaves open what follows it.
        EXPECT_EQ(o.err.rfind("tarnwell-cli: " + c.message + "\n", 0), 0U) << o.err;
    }
}

TEST(CliParts, JsonCarriesTheSameFiguresAsNumbers)
{
    const Outcome o = call({"--json", "--parts", "dividers", "10000", "12", "3.3", "0.001"});
    ASSERT_EQ(o.status, 0) << o.err;
    const json doc = json::parse(o.out);
    ASSERT_TRUE(doc.contains("parts"));
    // The eight keys of a document without parts, as counted in the last test, and "parts".
    EXPECT_EQ(doc.size(), 9U);
    const json &parts = doc["parts"];
    EXPECT_TRUE(parts["none"].is_null());
    ASSERT_EQ(parts["tables"].size(), 2U);

    // The series used when --series is not given, in the order of their tables; the direct run has
    // to be asked for the same two.
    const std::array<Eseries, 2> sheet = {Eseries::E24, Eseries::E96};
    const Parts expected = direct(0, {"10000", "12", "3.3", "0.001"}, sheet);
    for (std::size_t t = 0; t < 2; ++t) {
        const json &table = parts["tables"][t];
        EXPECT_EQ(table["series"], t == 0 ? "E24" : "E96");
        EXPECT_EQ(table["tolerance"], t == 0 ? 0.05 : 0.01);
        // Has to hold before the loop below, which uses one index for the rows of both sides.
        ASSERT_EQ(table["rows"].size(), expected.tables[t].rows.size());
        for (std::size_t r = 0; r < table["rows"].size(); ++r) {
            const json &row = table["rows"][r];
            const PartRow &want = expected.tables[t].rows[r];
            EXPECT_EQ(row["pick"], want.pick);
            // One key for each column and one for the pick, so a figure added to the JSON without
            // a column, or dropped from it, fails here.
            ASSERT_EQ(row.size(), expected.columns.size() + 1);
            for (std::size_t k = 0; k < expected.columns.size(); ++k) {
                // Compared without a margin: the digits printed must be enough to read back the
                // very same double, where the text tables round to a few places.
                EXPECT_EQ(row[std::string(expected.columns[k].key)].get<double>(), want.figures[k])
                    << want.pick << " " << expected.columns[k].key;
            }
        }
    }
    // Resistor values are whole numbers, written as JSON integers.
    EXPECT_TRUE(parts["tables"][0]["rows"][0]["r1"].is_number_integer());
    // get<double> above reads 2700 and 2700.0 alike, so the integer form needs the check of its
    // own.
    EXPECT_EQ(parts["tables"][0]["rows"][0]["r1"], 2700);
}

TEST(CliParts, WithoutPartsNothingChanges)
{
    // Two of these calls give no parts: the known 500 lies below the desired 1000, and the bare
    // "dividers" has no fields. Their JSON must be printed and complete all the same.
    const std::vector<std::vector<std::string>> calls = {
        {"dividers", "10000", "12", "3.3", "0.001"},
        {"series", "1000", "2200"},
        {"parallel", "1000", "500"},
        {"dividers"},
    };
    for (const auto &args : calls) {
        std::vector<std::string> asJson = {"--json"};
        asJson.insert(asJson.end(), args.begin(), args.end());
        const json doc = json::parse(call(asJson).out);
        EXPECT_FALSE(doc.contains("parts")) << args.front();
        EXPECT_EQ(doc.size(), 8U) << args.front();
        // The parts asked for do not touch the rows of the sheet.
        std::vector<std::string> both = {"--json", "--parts"};
        both.insert(both.end(), args.begin(), args.end());
        // The status is left out on purpose of the comparison of rows: with --parts the call for
        // 1000 and 500 exits with 3, yet its rows must be those of the plain call.
        EXPECT_EQ(json::parse(call(both).out)["rows"], doc["rows"]) << args.front();
    }
}

} // namespace
} // namespace tarnwell
