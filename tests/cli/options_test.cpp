// The options as users write them: a repeated option counts once, its last
// value winning, but --batch, refused by its own name; --help anywhere
// before the calculator prints the help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_driver.h"

namespace tarnwell {
namespace {

using clitest::call;
using clitest::Outcome;

// Checks how tarnwell-cli reads its options by running calls through clitest::call and looking at
// exit status, standard output and standard error. The first table holds pairs of calls that must
// behave alike: both are run and their results compared, so the expected text is not spelled out
// and a new help text or table layout needs no edit here. The second table holds calls that must
// be refused, with the first line of the error given word for word.
struct Same {
    const char *name;
    std::vector<std::string> args;
    std::vector<std::string> as; // the call it is the same as
};

TEST(CliOptions, ARepeatedOptionCountsOnceAndTheLastValueWins)
{
    // --help is an option only up to the calculator's word. Behind it, as in the last case, it
    // fills a field like other text, and the call must come out as it does with that field empty.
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
         {"series", "", "2200"}},
    };
    for (const Same &c : cases) {
        const Outcome got = call(c.args);
        const Outcome want = call(c.as);
        EXPECT_EQ(got.status, want.status) << c.name;
        EXPECT_EQ(got.out, want.out) << c.name;
        // Standard error must match too, so a repeated option may not earn a warning.
        EXPECT_EQ(got.err, want.err) << c.name;
    }
}

struct Refused {
    std::vector<std::string> args;
    std::string message;
};

TEST(CliOptions, ABadCallNamesWhatIsWrong)
{
    // Of --tab 1 --tab 3 the 3 counts, and it is refused as outside 0 to 2. Behind --json,
    // --version is taken for the calculator's word.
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
    };
    for (const Refused &c : cases) {
        const Outcome o = call(c.args);
        EXPECT_EQ(o.status, 2) << c.message;
        EXPECT_EQ(o.out, "") << c.message;
        // Without a newline find gives npos, npos + 1 is 0 and the substring is empty, so the
        // comparison fails instead of throwing.
        EXPECT_EQ(o.err.substr(0, o.err.find('\n') + 1), "tarnwell-cli: " + c.message + "\n");
        // The leading newline asks for the usage on a line of its own, below the message.
        EXPECT_NE(o.err.find("\nusage: tarnwell-cli"), std::string::npos) << c.message;
    }
}

} // namespace
} // namespace tarnwell
