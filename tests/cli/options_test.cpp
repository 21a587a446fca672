// The options as users write them: a repeated option counts once, its last
// value winning (the designer's options too), but --batch, refused by its
// own name; --help anywhere before the calculator prints the help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_driver.h"

namespace tarnwell {
namespace {

using clitest::call;
using clitest::Outcome;
using clitest::TempFile;

struct Same {
    const char *name;
    std::vector<std::string> args;
    std::vector<std::string> as; // the call it is the same as
    const char *err = nullptr;   // what it says on standard error, where not as's
};

TEST(CliOptions, ARepeatedOptionCountsOnceAndTheLastValueWins)
{
    const TempFile drawer("tarnwell_options_drawer.txt", "1k\n3k9\n4k7\n");
    const TempFile odd("tarnwell_options_odd_drawer.txt", "4x7\n");
    const std::string stock = drawer.path();
    const Same cases[] = {
        {"--parts twice",
         {"--parts", "--parts", "series", "1000", "2200"},
         {"--parts", "series", "1000", "2200"}},
        {"--json twice",
         {"--json", "--json", "series", "1000", "2200"},
         {"--json", "series", "1000", "2200"}},
        {"--tab twice",
         {"--tab", "1", "--tab", "2", "parallel", "687.5", "2200"},
         {"--tab", "2", "parallel", "687.5", "2200"}},
        {"--tab twice, apart",
         {"--tab", "2", "--json", "--tab", "0", "series", "1000", "2200"},
         {"--json", "--tab", "0", "series", "1000", "2200"}},
        {"--series twice",
         {"--series", "E24", "--series", "E96", "--parts", "series", "1000", "2200"},
         {"--parts", "--series", "E96", "series", "1000", "2200"}},
        {"--series twice, the same series",
         {"--parts", "--series", "E24", "--series", "E24", "series", "1", "2"},
         {"--parts", "--series", "E24", "series", "1", "2"}},
        {"--total twice",
         {"--parts", "--total", "1k:2k", "--total", "1k:100k", "dividers", "5200", "5", "1.25"},
         {"--parts", "--total", "1k:100k", "dividers", "5200", "5", "1.25"}},
        {"--feedback twice",
         {"--feedback", "0.8", "1.8", "--series", "E24", "--feedback", "1.25", "5"},
         {"--feedback", "1.25", "5", "--series", "E24"}},
        {"--combine twice", {"--combine", "1k", "--combine", "4k7"}, {"--combine", "4k7"}},
        {"--rating twice, --within-rating twice",
         {"--parts", "--rating", "1", "--within-rating", "--rating", "1/4", "--within-rating",
          "--total", "100:10k", "dividers", "1000", "24", "5"},
         {"--parts", "--rating", "1/4", "--within-rating", "--total", "100:10k", "dividers", "1000",
          "24", "5"}},
        {"--iadj, --bottom and --vref-tolerance twice",
         {"--feedback", "1.25", "12", "--iadj", "1e-3", "--iadj", "50e-6", "--bottom", "1:2",
          "--bottom", "100:1k", "--vref-tolerance", "5", "--vref-tolerance", "2"},
         {"--feedback", "1.25", "12", "--iadj", "50e-6", "--bottom", "100:1k", "--vref-tolerance",
          "2"}},
        {"--known-tolerance twice",
         {"--parts", "--known-tolerance", "5", "--known-tolerance", "1", "parallel", "3300",
          "4700"},
         {"--parts", "--known-tolerance", "1", "parallel", "3300", "4700"}},
        {"--vin-tolerance twice",
         {"--parts", "--total", "100:10k", "--vin-tolerance", "20", "--vin-tolerance", "5",
          "dividers", "600", "12", "5", "0.01"},
         {"--parts", "--total", "100:10k", "--vin-tolerance", "5", "dividers", "600", "12", "5",
          "0.01"}},
        {"--stock twice: only the last file is read",
         {"--combine", "5k", "--stock", odd.path(), "--stock", stock},
         {"--combine", "5k", "--stock", stock}},
        {"--help after a designer option", {"--feedback", "1.25", "5", "--help"}, {"--help"}},
        {"--help wins over a stock file that does not read",
         {"--stock", odd.path(), "--combine", "1k", "--help"},
         {"--help"}},
        {"--help after an option", {"--parts", "--help"}, {"--help"}},
        {"--help after the options",
         {"--json", "--tab", "1", "--help", "series", "1", "2"},
         {"--help"}},
        {"--help before the options", {"--help", "--parts"}, {"--help"}},
        {"--help wins over a bad tab", {"--tab", "x", "--help"}, {"--help"}},
        {"--help as the value of an option", {"--tab", "--help"}, {"--help"}},
        {"--help wins over an unknown calculator", {"sum", "--help"}, {"--help"}},
        {"--help wins over --version", {"--version", "--help"}, {"--help"}},
        {"--help wins over a batch", {"--batch", "-", "--help"}, {"--help"}},
        {"--help after the calculator is a text",
         {"series", "--help", "2200"},
         {"series", "", "2200"},
         "tarnwell-cli: the first resistor \"--help\" read as 0: it does not start with a "
         "number\n"},
    };
    for (const Same &c : cases) {
        const Outcome got = call(c.args);
        const Outcome want = call(c.as);
        EXPECT_EQ(got.status, want.status) << c.name;
        EXPECT_EQ(got.out, want.out) << c.name;
        EXPECT_EQ(got.err, c.err != nullptr ? c.err : want.err) << c.name;
    }
}

struct Refused {
    std::vector<std::string> args;
    std::string message;
};

TEST(CliOptions, ABadCallNamesWhatIsWrong)
{
    const Refused cases[] = {
        {{"--batch", "a.csv", "--batch", "b.csv"}, "--batch given twice"},
        {{"--batch", "-", "--json", "--batch", "-"}, "--batch given twice"},
        {{"--batch"}, "--batch needs a file, or - for standard input"},
        {{"--batch", "-", "series", "1", "2"},
         "--batch reads its calculations from the file, not from the call"},
        {{"--batch", "/nonexistent/batch.csv"},
         "cannot read /nonexistent/batch.csv: No such file or directory"},
        {{"--series", "E24", "--batch", "-"}, "--series needs --parts"},
        {{"--tab", "1", "--tab", "3", "series"}, "bad tab number (0, 1 or 2)"},
        {{"--parts", "--parts"}, "no calculator given"},
        {{"--json", "--version"}, "unknown calculator"},
        {{"--parts", "--total", "x", "--total", "1k:2k", "dividers"},
         "--total needs a range MIN:MAX in ohms (1k:100k)"},
        {{"--rating", "1/4", "--rating"}, "--rating needs a power in watts (0.25 or 1/4)"},
        {{"--combine", "1k", "--feedback", "1.25"},
         "--feedback needs VREF and VOUT in volts (--feedback 1.25 5)"},
        {{"--feedback", "1.25", "5", "--batch", "-"},
         "--feedback does not go with --batch: a batch's records are calculations"},
        {{"--batch", "-", "--combine", "4k7", "--series", "E24"},
         "--combine does not go with --batch: a batch's records are calculations"},
    };
    for (const Refused &c : cases) {
        const Outcome o = call(c.args);
        EXPECT_EQ(o.status, 2) << c.message;
        EXPECT_EQ(o.out, "") << c.message;
        EXPECT_EQ(o.err.substr(0, o.err.find('\n') + 1), "tarnwell-cli: " + c.message + "\n");
        EXPECT_NE(o.err.find("\nusage: tarnwell-cli"), std::string::npos) << c.message;
    }
}

// The stock file that counts is the last one named; one that does not read
// is told in one line, with no usage.
TEST(CliOptions, OnlyTheLastStockFileIsRead)
{
    const TempFile drawer("tarnwell_options_last_drawer.txt", "4k7\n");
    const Outcome o =
        call({"--combine", "5k", "--stock", drawer.path(), "--stock", "/nonexistent"});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "tarnwell-cli: stock file /nonexistent: cannot be read\n");
}

} // namespace
} // namespace tarnwell
