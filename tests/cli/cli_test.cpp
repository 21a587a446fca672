/*
 * Checks the command line at two levels: call and a failing stream drive cli::run inside the test
 * process, while runProgram starts the built program through a shell. The tests hold three exit
 * statuses apart: 0 for a sheet, help or version that was written, 1 for output that could not be
 * written, 2 for a bad call. Most tests walk a table of cases and label each failure with the
 * case. Two expected sheets are shared, and the calculators table supplies further cases, so an
 * added calculator is checked for its help line and for surplus texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <sstream>
#include <streambuf>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "cli_driver.h"
#include "sheet.h"
#include "tarnwell/calculators.h"

namespace tarnwell {
namespace {

using clitest::call;
using clitest::FullDisk;
using clitest::Outcome;
using clitest::runProgram;

// Compared byte for byte, double blanks included. 1000 + 2200 = 3200 and 1000 * 2200 / 3200 =
// 687.5. For 1% both 3,160 and 3,240 appear because each lies 40 from 3,200.
const std::string workedExample = "R1 calculated series value= 3,200.\n"
                                  "R2 calculated parallel value= 687.5\n"
                                  "\n"
                                  "The closest 5% values for R1 are:\n"
                                  "\n"
                                  "3,300. Ohms amount larger  100. Ohms\n"
                                  "\n"
                                  "The closest 5% values for R2 are:\n"
                                  "680. Ohms amount smaller 7.5 Ohms\n"
                                  "\n"
                                  "\n"
                                  "The closest 1% values for R1 are:\n"
                                  "3,160. Ohms amount smaller 40. Ohms\n"
                                  "3,240. Ohms amount larger  40. Ohms\n"
                                  "\n"
                                  "The closest 1% values for R2 are:\n"
                                  "681. Ohms amount smaller 6.5 Ohms\n"
                                  "698. Ohms amount larger  10.5 Ohms\n"
                                  "\n"
                                  "Valid 5% values are 1 ohm to 22 meg ohms\n"
                                  "Valid 1% values are 10 ohms to 1 meg ohms\n";

// The 19 line feeds stand for the empty rows, so the two range lines fall on rows 20 and 21, as in
// the worked example.
const std::string initialSheet = std::string(19, '\n') +
                                 "Valid 5% values are 1 ohm to 22 meg ohms\n"
                                 "Valid 1% values are 10 ohms to 1 meg ohms\n";

TEST(Cli, BadCallsExitTwoWithAnErrorAndTheUsage)
{
    // Edge cases of the parser: no words at all, an unknown calculator, --tab without a number or
    // without a calculator after it, a tab one past the last, a number with a leading zero,
    // surplus texts, and a word that merely begins like an option.
    const std::vector<std::vector<std::string>> calls = {
        {},
        {"sum", "1", "2"},
        {"--tab"},
        {"--tab", std::to_string(calculators.size()), "series"},
        {"--tab", "x", "series"},
        {"--tab", "01", "series"},
        {"--tab", "1"},
        {"series", "1", "2", "3"},
        {"parallel", "1", "2", "3"},
        {"dividers", "1", "2", "3", "4", "5"},
        {"--help2"},
    };
    std::vector<std::vector<std::string>> all = calls;
    // Every calculator refuses a text beyond its fields.
    for (const Calculator &c : calculators) {
        // Makes fields + 2 copies of "1"; the next line turns the first into the calculator's
        // word, which leaves fields + 1 texts, one too many. Two fields give {word, "1", "1",
        // "1"}.
        all.emplace_back(static_cast<std::size_t>(c.fields) + 2, "1");
        all.back().front() = std::string(c.word);
    }
    for (const auto &args : all) {
        const Outcome o = call(args);
        // The first case is empty, and front() on an empty vector is undefined.
        const std::string shown = args.empty() ? "(none)" : args.front();
        EXPECT_EQ(o.status, 2) << shown;
        EXPECT_TRUE(o.out.empty()) << shown;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(o.err.rfind("tarnwell-cli: ", 0), 0U) << shown;
        EXPECT_NE(o.err.find("\nusage: tarnwell-cli"), std::string::npos) << shown;
    }
}

TEST(Cli, HelpGoesToStandardOutput)
{
    const Outcome o = call({"--help"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out.rfind("usage: tarnwell-cli [--tab N] CALCULATOR [TEXT ...]\n", 0), 0U);
    EXPECT_TRUE(o.err.empty());
}

// The lines of `text` that start with `start`, runs of blanks made one.
std::vector<std::string> linesFrom(const std::string &text, const std::string &start)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) == 0) {
            std::string squeezed;
            for (const char c : line) {
                // Drops a blank only when the last kept character is a blank too, so one blank
                // survives from each run, even at the start of the line: "  a   b" becomes " a b".
                if (c != ' ' || squeezed.empty() || squeezed.back() != ' ') {
                    squeezed += c;
                }
            }
            out.push_back(squeezed);
        }
    }
    return out;
}

TEST(Cli, HelpNamesEveryCalculatorAndItsFields)
{
    const std::string help = call({"--help"}).out;
    const std::vector<std::string> lines = linesFrom(help, "  ");
    // These begin with a single blank because linesFrom has already squeezed the indentation.
    for (const char *line : {" dividers TEXT1 TEXT2 TEXT3 TEXT4 desired load R1 + R2, Vin, Vout, "
                             "load current",
                             " series TEXT5 TEXT6 two resistor values",
                             " parallel TEXT7 TEXT8 desired value, known value"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    std::string tabs = "0";
    std::size_t column = 0; // where every synopsis starts
    for (const Calculator &c : calculators) {
        // The line feed and indentation tie the match to the start of a line, and the closing
        // blank keeps a longer word from matching. The result points at the line feed, hence at +
        // 1 below.
        const std::size_t at = help.find("\n  " + std::string(c.word) + " ");
        ASSERT_NE(at, std::string::npos) << c.word;
        const std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
        // Must stop the test here: the sizes are unsigned, so a shorter line would wrap the
        // subtraction below and make substr throw.
        ASSERT_GE(line.size(), c.synopsis.size());
        EXPECT_EQ(line.substr(line.size() - c.synopsis.size()), c.synopsis) << line;
        // Zero means not yet set: the first calculator fixes the column and the others are held to
        // it.
        column = column == 0 ? line.size() - c.synopsis.size() : column;
        EXPECT_EQ(line.size() - c.synopsis.size(), column) << line;
        for (int k = 0; k < c.fields; ++k) {
            const std::string field = "TEXT" + std::to_string(static_cast<int>(c.field(k)));
            // The blanks on both sides keep TEXT1 from being found inside a name such as TEXT10.
            EXPECT_NE(line.find(" " + field + " "), std::string::npos) << line;
        }
        // Tab 0 is already in the string. With three calculators in tab order, tab 1 adds ", 1"
        // and tab 2, the last, adds " or 2".
        if (c.tab > 0) {
            tabs += (c.tab + 1 == static_cast<int>(calculators.size()) ? " or " : ", ") +
                    std::to_string(c.tab);
        }
    }
    // "(0, 1 or 2)" for three tabs.
    EXPECT_NE(
        help.find("\n--tab N selects tab N (" + tabs + ") instead of the calculator's own.\n"),
        std::string::npos)
        << tabs;
}

TEST(Cli, VersionIsTheProjectVersion)
{
    const Outcome o = call({"--version"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, std::string("tarnwell-cli ") + TARNWELL_VERSION + "\n");
    EXPECT_TRUE(o.err.empty());
    // Only as the first word; after --tab it is a calculator name like any other.
    EXPECT_EQ(call({"--tab", "1", "--version"}).status, 2);
}

struct Sheet {
    const char *name;
    std::vector<std::string> args;
    std::string out;
    bool whole = true; // else only the first rows are compared
};

TEST(Cli, PrintsTheWholeSheet)
{
    // In the blanks case "1 000" counts as 1000 and "2.2k2" as 2.2, giving 1,002.2. In the tab
    // case 687.5 is the desired parallel value and 2200 the known one: 687.5 * 2200 / (2200 -
    // 687.5) = 1000.
    const Sheet sheets[] = {
        {"worked example", {"series", "1000", "2200"}, workedExample},
        {"texts are never options", {"series", "--help", "2200"}, initialSheet},
        {"dividers zero stop", {"dividers"}, initialSheet},
        {"missing texts are empty", {"parallel", "1000"}, initialSheet},
        {"blanks and units as typed",
         {"series", "1 000", "2.2k2"},
         "R1 calculated series value= 1,002.2\nR2 calculated parallel value= 2.2\n",
         false},
        {"the tab decides the titles",
         {"--tab", "1", "parallel", "687.5", "2200"},
         "R1 calculated series value= 1,000.\nR2 calculated parallel value= 687.5\n",
         false},
    };
    for (const Sheet &s : sheets) {
        const Outcome o = call(s.args);
        EXPECT_EQ(o.status, 0) << s.name;
        // substr cuts to what is there, so output shorter than expected fails the comparison
        // instead of throwing.
        EXPECT_EQ(s.whole ? o.out : o.out.substr(0, s.out.size()), s.out) << s.name;
    }
}

struct Unwritten {
    std::vector<std::string> args;
    std::string err;
};

TEST(Cli, AnOutputThatFailsGivesExitOneAndSaysWhy)
{
    const Unwritten calls[] = {
        {{"series", "1000", "2200"},
         "tarnwell-cli: cannot write the sheet: No space left on device\n"},
        {{"dividers"}, "tarnwell-cli: cannot write the sheet: No space left on device\n"},
        {{"--help"}, "tarnwell-cli: cannot write the usage: No space left on device\n"},
        {{"--version"}, "tarnwell-cli: cannot write the version: No space left on device\n"},
    };
    for (const Unwritten &c : calls) {
        // A copy, since the table is const and argv needs pointers to writable characters. It must
        // outlive argv, which only points into it.
        std::vector<std::string> args = c.args;
        std::vector<char *> argv;
        for (std::string &arg : args) {
            argv.push_back(arg.data());
        }
        FullDisk full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(cli::run(argv, out, err), 1) << c.args.front();
        EXPECT_EQ(err.str(), c.err) << c.args.front();
    }
    // A bad call stays a bad call, whatever the output.
    FullDisk full;
    std::ostream out(&full);
    std::ostringstream err;
    std::string unknown = "sum";
    char *argv[] = {unknown.data()};
    EXPECT_EQ(cli::run(argv, out, err), 2);
}

struct Redirected {
    const char *name;
    std::string args;
    std::string redirect;
    std::string err; // the whole of standard error
};

// The built program, its standard output on a full device or closed.
TEST(Cli, BuiltProgramReportsEveryWriteFailure)
{
    const std::string full = "No space left on device";
    const std::string closed = "Bad file descriptor";
    // Writing to /dev/full fails with ENOSPC, while >&- starts the program with descriptor 1
    // closed, so a write gives EBADF. The two messages show that the real cause is reported.
    const Redirected cases[] = {
        {"sheet, full", "series 1000 2200", ">/dev/full", "cannot write the sheet: " + full},
        {"sheet, closed", "series 1000 2200", ">&-", "cannot write the sheet: " + closed},
        {"stopped sheet, full", "dividers", ">/dev/full", "cannot write the sheet: " + full},
        {"help, full", "--help", ">/dev/full", "cannot write the usage: " + full},
        {"help, closed", "--help", ">&-", "cannot write the usage: " + closed},
        {"version, full", "--version", ">/dev/full", "cannot write the version: " + full},
        {"version, closed", "--version", ">&-", "cannot write the version: " + closed},
    };
    const std::string program = TARNWELL_CLI;
    for (const Redirected &c : cases) {
        // Standard error goes where standard output went first: to the test.
        const std::string command =
            "'" + program + "' " + c.args + " 2>&1 " + c.redirect + "; echo \"status $?\"";
        // The echo prints the program's status and itself exits 0, so runProgram adds no note of
        // its own.
        EXPECT_EQ(runProgram(command), "tarnwell-cli: " + c.err + "\nstatus 1\n") << c.name;
    }
}

TEST(Cli, BuiltProgramPrintsTheWorkedExampleInAnyLocale)
{
    const std::string program = TARNWELL_CLI;
    EXPECT_EQ(runProgram("LC_ALL=C '" + program + "' series 1000 2200"), workedExample);
    // German conventions swap the two marks, which would turn 3,200. into 3.200, and 687.5 into
    // 687,5; the sheet must not follow them. The variable applies to this one command only.
    EXPECT_EQ(runProgram("LC_ALL=de_DE.UTF-8 '" + program + "' series 1000 2200 2>/dev/null"),
              workedExample);
}

} // namespace
} // namespace tarnwell
