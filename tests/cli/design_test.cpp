// tarnwell-cli's designer options: the tables are the core's, the bad calls
// say what is wrong, and the notes on texts read in part leave the output
// as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_driver.h"
#include "tarnwell/design.h"
#include "tarnwell/partstext.h"

namespace tarnwell {
namespace {

using clitest::call;
using clitest::Outcome;
using nlohmann::json;

// Runs the command line through call() and checks the exit status, standard output and standard
// error it gives back. Expected tables come either from the core's own functions, called with the
// numbers the options stand for, or from pairs worked out by hand. Stock files are written to the
// temporary folder by TempFile, which must outlive the calls that name its path. Most tests walk a
// table of cases, so a new case is usually one more row.
constexpr std::array<Eseries, 1> e24Only = {Eseries::E24};
// The series expected when a call gives no --series option.
constexpr std::array<Eseries, 2> sheetSeries = {Eseries::E24, Eseries::E96};

// A file in the test's temporary folder, removed at the end.
class TempFile {
  public:
    TempFile(const std::string &name, const std::string &text) : path_(testing::TempDir() + name)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a call can read it.
        std::ofstream(path_) << text;
    }
    ~TempFile() { std::remove(path_.c_str()); }
    // A copy would hold the same path, and whichever object went first would remove the file under
    // the other.
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    [[nodiscard]] const std::string &path() const { return path_; }

  private:
    std::string path_;
};

struct Same {
    const char *name;
    std::vector<std::string> args;
    Parts parts;
};

// Tolerance is a fraction here and a percentage on the command line: --vref-tolerance 2 is matched
// by 0.02. Left out, it is zero, as for a call without the option.
Feedback feedback(double vref, double vout, double iadj, Interval total, double tolerance = 0)
{
    Feedback f;
    f.vref = vref;
    f.vout = vout;
    f.iadj = iadj;
    f.total = total;
    f.vrefTolerance = tolerance;
    return f;
}

// Each mode prints the core's own tables of the same inputs.
TEST(CliDesign, PrintsTheCoresTables)
{
    // The fifth value, the wanted total, starts at 0 and is set below. 12 V over 600 ohm is 0.02
    // A, which flows in the resistor across the 5 V output; the other one also carries the load's
    // 0.01 A and drops 7 V. That gives 250 + 233.3 = 483.3 ohm, not the 600 typed.
    RangeDivider loaded{12, 5, 0.01, {100, 1e4}, 0, 0.05};
    // The sheet's R1 + R2 for 600 ohm, 12 V to 5 V with 10 mA drawn.
    loaded.wanted = 5 / 0.02 + 7 / 0.03;
    // The numbers on the right are the options' texts in plain units: 1k2:5k6 is 1.2e3 to 5.6e3
    // ohm, and 5 % is the 0.05 in the loaded divider. The feedback case without --total pins the
    // default range of 1k to 100k.
    const Same cases[] = {
        {"the divider over a range",
         {"--parts", "--total", "1k:100k", "dividers", "10000", "24", "5"},
         rangeDividerParts({24, 5, 0, {1e3, 1e5}, 10000}, {sheetSeries})},
        {"loaded, with Vin's tolerance",
         {"--parts", "--series", "E24", "--total", "100:10k", "--vin-tolerance", "5", "dividers",
          "600", "12", "5", "0.01"},
         rangeDividerParts(loaded, {e24Only})},
        {"feedback, the default range",
         {"--feedback", "1.25", "5", "--series", "E24"},
         feedbackParts(feedback(1.25, 5, 0, {1e3, 1e5}), {e24Only})},
        {"feedback with Iadj, a range and Vref's tolerance",
         {"--feedback", "1.25", "12", "--iadj", "50e-6", "--total", "1k2:5k6", "--vref-tolerance",
          "2"},
         feedbackParts(feedback(1.25, 12, 50e-6, {1.2e3, 5.6e3}, 0.02), {sheetSeries})},
        {"combine", {"--combine", "5k", "--series", "E24"}, combineParts(5000, {e24Only})},
    };
    for (const Same &c : cases) {
        const Outcome o = call(c.args);
        EXPECT_EQ(o.status, 0) << c.name << ": " << o.err;
        // Notes go to standard error, so an empty one shows that each text was read whole.
        EXPECT_TRUE(o.err.empty()) << c.name << ": " << o.err;
        EXPECT_EQ(o.out, partsText(c.parts)) << c.name;
    }
}

// The cases the sheet's neighbourhood misses, as printed.
TEST(CliDesign, FindsTheHandWorkedPairs)
{
    // The output voltage is across the first resistor printed: 5 V x 1.3 / (1.3 + 3.9) = 1.25 V,
    // and 24 V x 2.4 / 11.5 = 5.0087 V, which is 8.70 mV or 0.174 % too high. For feedback the
    // reference is across it: 0.8 V x (1 + 3.0 / 2.4) = 1.8 V.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--parts", "--series", "E24", "--total", "1k:100k", "dividers", "5200", "5", "1.25"},
         "best  1.3 kOhm  3.9 kOhm  1.250 V    0 V      0 %"},
        {{"--parts", "--series", "E24", "--total", "1k:100k", "dividers", "5400", "1.8", "0.8"},
         "best  2.4 kOhm  3.0 kOhm  800.0 mV    0 V      0 %"},
        {{"--parts", "--series", "E24", "--total", "1k:100k", "dividers", "10000", "24", "5"},
         "best  2.4 kOhm  9.1 kOhm  5.009 V  +8.70 mV  +0.174 %"},
        {{"--feedback", "0.8", "1.8", "--series", "E24", "--total", "5k:6k"},
         "best  2.4 kOhm  3.0 kOhm  1.800 V       0 V      0 %"},
    };
    for (const auto &[args, best] : cases) {
        const Outcome o = call(args);
        ASSERT_EQ(o.status, 0) << o.err;
        // The leading line break ties the match to the start of a line, so "best" elsewhere in the
        // text does not count.
        const std::size_t line = o.out.find("\nbest");
        // This has to stop the test: npos + 1 wraps to 0, and the comparison below would then look
        // at the top of the output.
        ASSERT_NE(line, std::string::npos) << o.out;
        // Only as many characters as the expected text has are compared, so columns further right
        // are left open.
        EXPECT_EQ(o.out.substr(line + 1, best.size()), best) << o.out;
    }
}

TEST(CliDesign, JsonHoldsWhatEachTextWasReadAs)
{
    const Outcome o = call({"--json", "--feedback", "1.25", "5", "--series", "E24"});
    ASSERT_EQ(o.status, 0) << o.err;
    const json doc = json::parse(o.out);
    EXPECT_EQ(doc["mode"], "feedback");
    EXPECT_EQ(doc["texts"], json({"1.25", "5"}));
    EXPECT_EQ(doc["read"], json({1.25, 5}));
    const Parts parts = feedbackParts(feedback(1.25, 5, 0, {1e3, 1e5}), {e24Only});
    const json &rows = doc["parts"]["tables"][0]["rows"];
    // A differing row count stops the test here, before the loop indexes both sides.
    ASSERT_EQ(rows.size(), parts.tables[0].rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r]["pick"], parts.tables[0].rows[r].pick);
        for (std::size_t k = 0; k < parts.columns.size(); ++k) {
            // The column's key is the member's name in the JSON row. The comparison is exact, so a
            // figure must survive being written and parsed without losing a bit.
            EXPECT_EQ(rows[r][std::string(parts.columns[k].key)].get<double>(),
                      parts.tables[0].rows[r].figures[k]);
        }
    }
    // A calculator's document gains "read" after its texts with a designer
    // option, as the field read each text.
    const json range = json::parse(
        call({"--json", "--parts", "--total", "1k:10k", "dividers", "5k", "5", "1,25"}).out);
    EXPECT_EQ(range["texts"], json({"5k", "5", "1,25"}));
    // A calculator's texts are read up to the first character that does not belong to the number,
    // so "5k" gives 5 and "1,25" gives 1, although --total in the same call reads 1k as 1000.
    EXPECT_EQ(range["read"], json({5, 5, 1}));
    // The designer's own option does read multipliers: 4k7 is 4700.
    EXPECT_EQ(json::parse(call({"--json", "--combine", "4k7"}).out)["read"], json({4700}));
}

// The message is held without the program's name in front and the line break behind; the loop adds
// both.
struct Bad {
    std::vector<std::string> args;
    const char *message;
};

TEST(CliDesign, BadCallsSayWhatIsWrong)
{
    // A real, readable file, so that the last case fails for the missing --total and not for the
    // file.
    const TempFile drawer("tarnwell_call_drawer.txt", "4k7\n");
    const Bad cases[] = {
        {{"--total", "1k:10k", "dividers", "1", "2", "1"},
         "--total needs --parts (with dividers) or --feedback"},
        {{"--parts", "--total", "10k:1k", "dividers"},
         "--total needs a range MIN:MAX in ohms (1k:100k)"},
        {{"--parts", "--total", "1k", "dividers"},
         "--total needs a range MIN:MAX in ohms (1k:100k)"},
        {{"--parts", "--total", "1k:2k", "--total", "1k:2k", "dividers"}, "--total is given twice"},
        {{"--parts", "--total", "1k:2k", "series", "1", "2"}, "--total is for dividers"},
        {{"--feedback", "1.25"}, "--feedback needs VREF and VOUT in volts (--feedback 1.25 5)"},
        {{"--feedback", "1,25", "5"},
         "--feedback needs VREF and VOUT in volts (--feedback 1.25 5)"},
        {{"--iadj", "50e-6", "--parts", "dividers"},
         "--iadj, --vref-tolerance and --bottom need --feedback"},
        {{"--feedback", "1.25", "5", "--combine", "1k"},
         "--feedback and --combine do not go together"},
        {{"--combine", "1k", "--rating", "1/4"}, "--rating needs a voltage: not with --combine"},
        {{"--rating", "1/4", "dividers"}, "--rating needs --parts or --feedback"},
        {{"--parts", "--rating", "0", "dividers"}, "--rating needs a power in watts (0.25 or 1/4)"},
        {{"--parts", "--rating", "1/0", "dividers"},
         "--rating needs a power in watts (0.25 or 1/4)"},
        {{"--parts", "--within-rating", "dividers"}, "--within-rating needs --rating"},
        {{"--parts", "--vin-tolerance", "5", "dividers"},
         "--vin-tolerance needs --parts --total (with dividers)"},
        {{"--parts", "--known-tolerance", "1", "dividers"}, "--known-tolerance is for parallel"},
        {{"--combine", "abc"}, "--combine needs a value in ohms (4k7, 3300)"},
        {{"--stock"}, "--stock needs a file of values, one a line"},
        {{"--tab", "1", "--combine", "1k"}, "--tab is for a calculator"},
        {{"--parts", "--stock", drawer.path(), "dividers"},
         "--stock needs --parts --total, --feedback or --combine"},
    };
    for (const Bad &c : cases) {
        const Outcome o = call(c.args);
        EXPECT_EQ(o.status, 2) << c.message;
        EXPECT_TRUE(o.out.empty()) << c.message;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the message must be the first line, and more lines may follow it.
        EXPECT_EQ(o.err.rfind("tarnwell-cli: " + std::string(c.message) + "\n", 0), 0U) << o.err;
    }
    // A mode without a calculator refuses one, in one line.
    const Outcome o = call({"--combine", "1k", "series", "1", "2"});
    EXPECT_EQ(o.status, 2);
    // Compared whole, unlike the table's messages: nothing may follow this line.
    EXPECT_EQ(o.err, "tarnwell-cli: --combine takes no calculator and no texts\n");
}

TEST(CliDesign, AStockFileRestrictsTheSearchOrStopsItInOneLine)
{
    // The text after a '#' is a comment, both on a line of its own and behind a value.
    const TempFile drawer("tarnwell_drawer.txt", "# E24 drawer\n1k\n1k2\n2k2 # few left\n3k3\n"
                                                 "3k9\n4k7\n10k\n12k\n");
    // The same divider gets 1.3 kOhm with 3.9 kOhm in FindsTheHandWorkedPairs. 1k3 is not in this
    // drawer, so a search that ignored the file would fail the check below.
    const Outcome o = call({"--json", "--parts", "--series", "E24", "--stock", drawer.path(),
                            "--total", "1k:100k", "dividers", "5200", "5", "1.25"});
    ASSERT_EQ(o.status, 0) << o.err;
    // The drawer's values again, in ohms; keep this list and the file's text in step.
    const std::vector<double> stock = {1e3, 1.2e3, 2.2e3, 3.3e3, 3.9e3, 4.7e3, 1e4, 1.2e4};
    const json rows = json::parse(o.out)["parts"]["tables"][0]["rows"];
    ASSERT_EQ(rows.size(), 5U);
    for (const json &row : rows) {
        for (const char *r : {"r1", "r2"}) {
            EXPECT_NE(std::find(stock.begin(), stock.end(), row[r].get<double>()), stock.end())
                << row.dump();
        }
    }

    // A value no series searched has is passed by, and told.
    const TempFile precise("tarnwell_precise_drawer.txt", "4k7\n4k99\n0R47\n");
    const Outcome told = call({"--combine", "5k", "--series", "E24", "--stock", precise.path()});
    EXPECT_EQ(told.status, 0);
    // Both values are left out for the E24 search: 4k99 is not an E24 value, and 0R47 lies below
    // the lowest decade, which starts at 1 ohm. They are listed in rising order, not in the
    // file's, and the call still succeeds with 4k7.
    EXPECT_EQ(told.err, "tarnwell-cli: stock file " + precise.path() +
                            ": 2 values are in none of the series searched, so not tried: 0.47 "
                            "4990\n");
    EXPECT_EQ(told.out.find("4.99"), std::string::npos);

    const TempFile bad("tarnwell_bad_drawer.txt", "1k\n\n4x7 # odd\n2k2\n");
    const Outcome refused = call({"--combine", "5k", "--stock", bad.path()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.out.empty());
    EXPECT_EQ(refused.err, "tarnwell-cli: stock file " + bad.path() +
                               ", line 3: \"4x7 # odd\": not a resistor value (such as 4k7, "
                               "2R2, 4.7k, 1M or 470)\n");
    // No file is made under this longer name, so opening it fails.
    const Outcome missing = call({"--combine", "5k", "--stock", bad.path() + ".none"});
    EXPECT_EQ(missing.err, "tarnwell-cli: stock file " + bad.path() + ".none: cannot be read\n");
}

TEST(CliDesign, ARatingMarksOrLeavesOutAndTheKnownValueTakesItsTolerance)
{
    const Outcome marked = call({"--parts", "--series", "E24", "--rating", "1/4", "--total",
                                 "100:10k", "dividers", "1000", "24", "5"});
    ASSERT_EQ(marked.status, 0) << marked.err;
    // A quarter watt is far too little here: 24 V over 24 + 91 ohm drives about 0.21 A, which is
    // some 4 W in the 91 ohm part. The row stays in the table with its mark.
    EXPECT_NE(marked.out.find("\n2nd (over rating)     24 Ohm    91 Ohm"), std::string::npos)
        << marked.out;
    const Outcome within = call({"--parts", "--series", "E24", "--rating", "1/4", "--within-rating",
                                 "--total", "100:10k", "dividers", "1000", "24", "5"});
    EXPECT_EQ(within.out.find("over rating"), std::string::npos);
    // With --within-rating such rows are gone and a higher total wins: 24 V over 8.6 kOhm is 2.8
    // mA, about 53 mW in the 6.8 kOhm part.
    EXPECT_NE(within.out.find("\nbest  1.8 kOhm  6.8 kOhm"), std::string::npos) << within.out;
    // Today's tables are marked too, against their own powers.
    const Outcome today =
        call({"--parts", "--series", "E24", "--rating", "0.001", "dividers", "10000", "12", "3.3"});
    // 12 V over roughly 10 kOhm is about 14 mW in all, so both resistors of the best pair are well
    // over the 1 mW given.
    EXPECT_NE(today.out.find("\nbest (over rating)"), std::string::npos) << today.out;

    // 3.3k from 4.7k with 11k: 1 % on the known value too widens the band
    // to 4653 x 10450 / 15103 .. 4747 x 11550 / 16297.
    const json doc = json::parse(call({"--json", "--parts", "--series", "E24", "--known-tolerance",
                                       "1", "parallel", "3300", "4700"})
                                     .out);
    const json &row = doc["parts"]["tables"][0]["rows"][0];
    EXPECT_EQ(row["r"], 11000);
    // Two resistors in parallel rise with either one, so the lowest value takes both at their
    // lowest: 4700 less 1 % is 4653 and 11000 less 5 % is 10450, which give about 3219.5 ohm. The
    // highest takes both at their highest, about 3364.3 ohm.
    EXPECT_NEAR(row["min"].get<double>(), 4653.0 * 10450 / 15103, 1e-9);
    EXPECT_NEAR(row["max"].get<double>(), 4747.0 * 11550 / 16297, 1e-9);
}

struct Note {
    std::vector<std::string> args;  // as typed
    std::vector<std::string> plain; // the same numbers, written whole
    std::string err;
};

// A text read only in part gets one line on standard error; standard output
// and the status are those of the same numbers written whole.
TEST(CliDesign, TextsReadInPartAreToldOnStandardError)
{
    // The notes come in the order of the texts. Empty texts get none, as the last case shows.
    // "10k" and "4k7" are answered with the number to write instead, "1mA" and "2.2 kOhm" are not.
    // The "x" case has a second line because the value read, 0, has no standard parts.
    const Note cases[] = {
        {{"dividers", "10k", "12", "3,3", "1mA"},
         {"dividers", "10", "12", "3", "1"},
         "tarnwell-cli: the desired load \"10k\" read as 10: multipliers are not read (\"k\" is "
         "not read; write 10000)\n"
         "tarnwell-cli: Vout \"3,3\" read as 3: a comma is not a decimal point (\",3\" is not "
         "read)\n"
         "tarnwell-cli: the load current \"1mA\" read as 1: multipliers are not read (\"mA\" is "
         "not read)\n"},
        {{"--json", "series", "4k7", "2.2 kOhm"},
         {"--json", "series", "4", "2.2"},
         "tarnwell-cli: the first resistor \"4k7\" read as 4: multipliers are not read (\"k7\" "
         "is not read; write 4700)\n"
         "tarnwell-cli: the second resistor \"2.2 kOhm\" read as 2.2: multipliers are not read "
         "(\"kOhm\" is not read)\n"},
        {{"--parts", "parallel", "x", "4700"},
         {"--parts", "parallel", "0", "4700"},
         "tarnwell-cli: the desired value \"x\" read as 0: it does not start with a number\n"
         "tarnwell-cli: no standard parts: the desired value is zero\n"},
        {{"dividers", "", "12V", "5", ""},
         {"dividers", "", "12", "5", ""},
         "tarnwell-cli: Vin \"12V\" read as 12: units are not read (\"V\" is not read)\n"},
    };
    for (const Note &c : cases) {
        const Outcome o = call(c.args);
        // The second call gives the expected output and status. Its standard error is not
        // compared, since it has no partly read texts to tell of.
        const Outcome whole = call(c.plain);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.status, whole.status) << c.err;
        if (c.args.front() == "--json") {
            // The texts are given back as typed; all else is the same.
            json typed = json::parse(o.out);
            json plain = json::parse(whole.out);
            // Only the texts may differ between the two documents, so they are taken out on both
            // sides before the rest is compared.
            typed.erase("texts");
            plain.erase("texts");
            EXPECT_EQ(typed, plain);
        } else {
            EXPECT_EQ(o.out, whole.out) << c.err;
        }
    }
}

} // namespace
} // namespace tarnwell
