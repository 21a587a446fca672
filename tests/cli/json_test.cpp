// tarnwell-cli --json: the document parses, says what the plain sheet says,
// and carries the core's own numbers, whatever the texts hold.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "cli_driver.h"
#include "sheet.h"
#include "tarnwell/calculators.h"
#include "tarnwell/core.h"
#include "tarnwell/memorywindow.h"
#include "tarnwell/pattern.h"

namespace tarnwell {
namespace {

using clitest::call;
using clitest::lines;
using clitest::Outcome;
using clitest::runProgram;

using nlohmann::json;

// The core run directly on the same texts and tab: the oracle.
struct Direct {
    Direct(std::int16_t calculator, std::int16_t tab, const std::vector<std::string> &texts)
    {
        // The first argument is an index into calculators, and at() throws if it is out of range.
        // The second argument is the tab shown, which may belong to another calculator.
        const Calculator &c = calculators.at(static_cast<std::size_t>(calculator));
        window.tab = tab;
        core.load();
        for (std::size_t k = 0; k < texts.size(); ++k) {
            // The k-th text goes into the calculator's k-th field. Fields beyond the texts given
            // are left as they are, like texts left out on the command line.
            window.setField(c.field(static_cast<int>(k)), texts[k]);
        }
        core.calculate(c);
    }
    // The window must be declared before the core: members are built in this order, and the core
    // is built from the window.
    MemoryWindow window;
    Core core{window};
};

// What a document holds beside its rows: r1 and r2 when computed, so
// numbers, and whether the sheet shows the second value's sections.
enum Holds : unsigned { none = 0, r1 = 1, r2 = 2, second = 4 };
// The flags are single bits, so they combine with | and are tested with &: both is 3 and all is 7.
constexpr unsigned both = r1 | r2;
constexpr unsigned all = r1 | r2 | second;

// A case with no stop text ran to its end. A stopped case can still hold the first value, if that
// was worked out before the stop.
struct Case {
    const char *name;
    std::vector<std::string> args; // without --json
    std::int16_t tab;
    std::optional<std::string> stopped; // nullopt: null
    unsigned holds;
};

// The calculator `args` name, after any --tab N.
const Calculator &calculatorIn(const std::vector<std::string> &args)
{
    // With --tab the option and its number take the first two places, so the calculator's word is
    // at index 2. The arguments must not start with --json.
    const std::string &word = args.at(args.at(0) == "--tab" ? 2 : 0);
    for (const Calculator &c : calculators) {
        if (c.word == word) {
            return c;
        }
    }
    // A word that names no calculator is a mistake in the test's own table; the exception fails
    // the test at once.
    throw std::invalid_argument("no calculator " + word);
}

// The texts of `args`, after the calculator.
std::vector<std::string> textsIn(const std::vector<std::string> &args)
{
    return {args.begin() + (args.at(0) == "--tab" ? 3 : 1), args.end()};
}

// Below or above: the row the sheet shows and the entry the document gives
// must be the same, or both absent.
void expectSide(const json &side, const std::string &row, bool below)
{
    // No entry on this side must go with an empty row on the sheet; there is then no value to
    // compare.
    if (side.is_null()) {
        EXPECT_EQ(row, "");
        return;
    }
    const double value = side.at("value").get<double>();
    const double distance = side.at("distance").get<double>();
    // The distance carries no sign; whether it lies below or above is told by the entry's name.
    // 3300 above 3200 has distance 100.
    EXPECT_GE(distance, 0);
    // The sheet's row is built again from the document's numbers with the core's own patterns, so
    // a wrong digit on either side shows. The second space after "larger" keeps both texts equally
    // wide.
    EXPECT_EQ(row, valuePattern(value) +
                       (below ? " Ohms amount smaller " : " Ohms amount larger  ") +
                       distancePattern(distance) + " Ohms");
}

TEST(Json, SaysWhatTheSheetSaysWithTheCoresNumbers)
{
    // The stops follow from the arithmetic. -1024 + 1024 makes the series value 0, so the parallel
    // one has no finite result. 10 V over 1000 ohm is 0.01 A, which a load of -0.01 A cancels in
    // the second resistor. 1e999 is beyond a double's range, and 1e39 beyond a single's, which
    // ends near 3.4e38.
    const Case cases[] = {
        {"series, a full sheet", {"series", "1000", "2200"}, 1, {}, all},
        {"dividers, a full sheet", {"dividers", "10000", "12", "5", "0.0001"}, 0, {}, all},
        {"parallel, only the first value", {"parallel", "687.5", "2200"}, 2, {}, both},
        {"dividers, a stop at zero", {"dividers"}, 0, "tri is zero", none},
        {"series, a stop at zero", {"series", "1000"}, 1, "sv is zero", none},
        {"parallel, a stop at a limit", {"parallel", "1024", "1024"}, 2, "no finite r1", none},
        {"series, a limit after the series value",
         {"series", "-1024", "1024"},
         1,
         "no finite r2",
         r1},
        {"dividers, a load current of minus i",
         {"dividers", "1000", "10", "5", "-0.01"},
         0,
         "no finite r2",
         r1},
        {"series, a text beyond doubles", {"series", "1e999", "5"}, 1, "Text5 out of range", none},
        {"parallel, a known value beyond singles",
         {"parallel", "5", "1e39"},
         2,
         "Text8 out of range",
         none},
        {"--tab 2 leaves out the second value's sections",
         {"--tab", "2", "series", "1000", "2200"},
         2,
         {},
         both},
        {"--tab 1 shows them for parallel",
         {"--tab", "1", "parallel", "687.5", "2200"},
         1,
         {},
         all},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        const Calculator &calculator = calculatorIn(args);
        const std::vector<std::string> texts = textsIn(args);
        // The plain call is made before --json is put in front, as are the two helpers above,
        // which look for --tab at index 0.
        const Outcome plain = call(args);
        args.insert(args.begin(), "--json");
        const Outcome o = call(args);
        ASSERT_EQ(o.status, 0);
        EXPECT_EQ(o.err, "");
        ASSERT_EQ(o.out.back(), '\n');
        // The first line break found must be the last byte, so the document has none inside it.
        EXPECT_EQ(o.out.find('\n'), o.out.size() - 1) << "one line";
        const json doc = json::parse(o.out);
        // The calculator's own tab serves as its index, while the case's tab decides what the
        // sheet shows. They differ in the --tab cases: series is shown on tab 2, parallel on tab
        // 1.
        const Direct direct(calculator.tab, c.tab, texts);

        EXPECT_EQ(doc.at("calculator"), calculator.word);
        EXPECT_EQ(doc.at("tab"), c.tab);
        EXPECT_EQ(doc.at("texts"), json(texts));
        const auto rows = doc.at("rows").get<std::vector<std::string>>();
        EXPECT_EQ(rows, lines(plain.out));
        // The document's rows are held against two sources, the plain output above and the core
        // here, so a fault common to both kinds of output would still show.
        EXPECT_EQ(rows, direct.window.rows);
        EXPECT_EQ(doc.at("stopped"), c.stopped ? json(*c.stopped) : json(nullptr));
        EXPECT_EQ(doc.at("r1").is_null(), (c.holds & r1) == 0);
        EXPECT_EQ(doc.at("r2").is_null(), (c.holds & r2) == 0);
        // The member is read only where a number is expected, since reading a null as a double
        // throws.
        if ((c.holds & r1) != 0) {
            EXPECT_EQ(doc.at("r1").get<double>(), direct.core.variables().r1);
        }
        if ((c.holds & r2) != 0) {
            EXPECT_EQ(doc.at("r2").get<double>(), direct.core.variables().r2);
        }

        const json &nearest = doc.at("nearest");
        // Both members are present even when one or both are null.
        EXPECT_EQ(nearest.size(), 2U);
        // After a stop there are no nearest entries, not even for a first value that was worked
        // out: the -1024 case has a number in "r1" and null here.
        EXPECT_EQ(nearest.at("r1").is_null(), c.stopped.has_value());
        EXPECT_EQ(nearest.at("r2").is_null(), (c.holds & second) == 0);
        // Each value's E24 rows are 4, 5 (R1) and 8, 9 (R2); E96 rows 12, 13 and 16, 17.
        for (const auto &[value, offset] : {std::pair{"r1", 0}, std::pair{"r2", 4}}) {
            if (nearest.at(value).is_null()) {
                continue;
            }
            for (const auto &[series, row] : {std::pair{"E24", 4}, std::pair{"E96", 12}}) {
                const json &sides = nearest.at(value).at(series);
                const auto at = static_cast<std::size_t>(row + offset);
                expectSide(sides.at("below"), rows.at(at), true);
                expectSide(sides.at("above"), rows.at(at + 1), false);
            }
        }
    }
}

// The example the issue gives: for 1000 and 2200 the E24 entry above r1 is
// 3300, 100 away, and there is none below.
TEST(Json, WorkedExampleNearestEntries)
{
    const json doc = json::parse(call({"--json", "series", "1000", "2200"}).out);
    EXPECT_EQ(doc.at("r1").get<double>(), 3200);
    // The exact parallel value of 1000 and 2200 is 687.5. The test holds the document to the
    // core's own figure, digit for digit, without rounding it.
    EXPECT_EQ(doc.at("r2").get<double>(), 687.499998549356);
    const json &e24 = doc.at("nearest").at("r1").at("E24");
    EXPECT_TRUE(e24.at("below").is_null());
    EXPECT_EQ(e24.at("above"), json::parse(R"({"value": 3300, "distance": 100})"));
    EXPECT_EQ(doc.at("nearest").at("r2").at("E24").at("below").at("value").get<double>(), 680);
}

// Whole numbers are written as integers; every number reads back to the
// same double.
TEST(Json, NumbersReadBackExactly)
{
    // The raw text is searched, not the parsed document, because parsing would hide how a number
    // was written. The strings also pin the order of the members and the absence of spaces.
    const std::string out = call({"--json", "series", "1000", "2200"}).out;
    EXPECT_NE(out.find("\"r1\":3200,"), std::string::npos) << out;
    EXPECT_NE(out.find("\"r2\":687.499998549356,"), std::string::npos) << out;
    EXPECT_NE(out.find("{\"value\":3300,\"distance\":100}"), std::string::npos) << out;
    // The parallel value of 3 and 15 reads back from 15 digits; the library
    // writes 17 for it, which read back to the same double all the same.
    const std::string parallel = call({"--json", "series", "3", "15"}).out;
    const double r2 = Direct(1, 1, {"3", "15"}).core.variables().r2;
    const std::size_t at = parallel.find("\"r2\":");
    ASSERT_NE(at, std::string::npos) << parallel;
    // The key with its quotes and colon is five characters long, so the number starts at + 5 and
    // runs up to the next comma.
    const std::string text = parallel.substr(at + 5, parallel.find(',', at) - at - 5);
    double read = 0;
    // This reads with a point whatever the locale and gives the nearest double, so it checks the
    // digits independently of the JSON library.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    EXPECT_EQ(error, std::errc()) << text;
    // The number must take up the whole text; a stray character behind it would otherwise go
    // unnoticed.
    EXPECT_EQ(end, text.data() + text.size()) << text;
    EXPECT_EQ(read, r2) << text;
    EXPECT_EQ(json::parse(parallel).at("r2").get<double>(), r2);
}

struct Hostile {
    const char *name;
    std::string text;
    std::string parsed; // the text as the document gives it back
};

TEST(Json, HostileTextsGiveValidJson)
{
    const std::string replacement = "\xEF\xBF\xBD";
    // The expected count of replacement characters follows the bytes. \xe2\x82 is a good start
    // that was cut off and becomes one. \xc0 can start nothing and \xaf cannot stand alone, which
    // makes two. \xed may not be followed by \xa0, so the surrogate's three bytes are replaced one
    // by one.
    const Hostile texts[] = {
        {"quotes", R"("1000" "ohm")", R"("1000" "ohm")"},
        {"backslashes", R"(\1000\n\)", R"(\1000\n\)"},
        {"control characters", "\x01\x1f\t\r\n\x7f", "\x01\x1f\t\r\n\x7f"},
        {"not UTF-8", "1000\xff", "1000" + replacement},
        {"a cut sequence", "\xe2\x82", replacement},
        {"an overlong slash", "\xc0\xaf", replacement + replacement},
        {"a surrogate", "\xed\xa0\x80", replacement + replacement + replacement},
        {"UTF-8 as it should be", "1 k\xce\xa9", "1 k\xce\xa9"},
        {"100,000 quotes", std::string(100000, '"'), std::string(100000, '"')},
        {"100,000 bytes that are not UTF-8", std::string(100000, '\xff'),
         [&] {
             std::string all;
             for (int k = 0; k < 100000; ++k) {
                 all += replacement;
             }
             return all;
         }()},
    };
    for (const Hostile &h : texts) {
        SCOPED_TRACE(h.name);
        for (const char *word : {"series", "parallel", "dividers"}) {
            const Outcome o = call({"--json", word, h.text, "2200"});
            // Texts that are no numbers are still a good call: the status stays 0 and the document
            // tells how the calculation went.
            ASSERT_EQ(o.status, 0);
            json doc;
            // The parser rejects bytes that are not UTF-8 as well as bad JSON.
            ASSERT_NO_THROW(doc = json::parse(o.out));
            EXPECT_EQ(doc.at("texts").at(0).get<std::string>(), h.parsed);
            // The sheet keeps its 21 rows however little of it is filled in, so a row's index
            // means the same in each document.
            EXPECT_EQ(doc.at("rows").size(), 21U);
        }
    }
}

TEST(Json, BadCallsStayBadCalls)
{
    // Tabs count from 0, so the number of calculators is one past the last tab. The last call has
    // one text more than series takes.
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"--json"},
             {"--json", "sum"},
             {"--json", "--tab", std::to_string(calculators.size()), "series"},
             {"--json", "--batch"},
             {"--json", "series", "1", "2", "3"},
         }) {
        const Outcome o = call(args);
        EXPECT_EQ(o.status, 2) << args.back();
        // Nothing may reach standard output, so a program reading from a pipe does not get a piece
        // of a document.
        EXPECT_EQ(o.out, "") << args.back();
    }
}

TEST(Json, OptionsComposeInEitherOrder)
{
    // Tab 0 is not the tab that series shows by itself, which is 1, so the check on "tab" below
    // proves that the option took effect in both orders.
    const Outcome first = call({"--json", "--tab", "0", "series", "1000", "2200"});
    const Outcome second = call({"--tab", "0", "--json", "series", "1000", "2200"});
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out.find("\"tab\":0,"), std::string::npos) << first.out;
}

TEST(Json, BuiltProgramFeedsJq)
{
    // The path is set in single quotes in the commands, so that the shell takes one with spaces as
    // a single word.
    const std::string program = TARNWELL_CLI;
    EXPECT_EQ(runProgram("'" + program + "' --json series 1000 2200 | jq .r1"), "3200\n");
    // German writes a comma as the decimal sign. Under that locale 687.5 must still be read whole:
    // 687.5 wanted with 2200 known needs 1000 ohm, the value jq prints. The last null is there
    // because tab 2 leaves out the second value.
    EXPECT_EQ(runProgram("LC_ALL=de_DE.UTF-8 '" + program +
                         "' --json --tab 2 parallel 687.5 2200 2>/dev/null | jq -c "
                         "'[.tab, .stopped, .nearest.r1.\"E24\".below.value, .nearest.r2]'"),
              "[2,null,1000,null]\n");
    // The order of the redirections matters: standard error is first tied to the pipe, then
    // standard output alone goes to /dev/full, where writes fail for lack of space. The other way
    // round, the message would be lost too. The status is the raw one from wait, in which exit
    // code 1 reads as 256.
    EXPECT_EQ(runProgram("'" + program + "' --json series 1000 2200 2>&1 >/dev/full"),
              "tarnwell-cli: cannot write the JSON document: No space left on device\n"
              "(exit status 256)");
}

} // namespace
} // namespace tarnwell
