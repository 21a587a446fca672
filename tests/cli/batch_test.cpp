// tarnwell-cli --batch: every record the single call of the same texts,
// the header's columns, the output in either form, bad records and the
// exit status, all under a locale whose decimal mark is a comma.
#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <locale>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "batch.h"
#include "call.h"
#include "cli_driver.h"
#include "csvreader.h"
#include "tarnwell/calculators.h"

namespace tarnwell {
namespace {

using clitest::call;
using clitest::FullDisk;
using clitest::lines;
using clitest::Outcome;
using nlohmann::json;

// Runs the batch of `input` with the options before --batch -.
Outcome batch(const std::string &input, std::vector<std::string> options = {})
{
    // argv points into these strings, so they must all be in place first: a later insert could
    // reallocate the vector and leave the pointers dangling.
    options.insert(options.end(), {"--batch", "-"});
    std::vector<char *> argv;
    for (std::string &word : options) {
        argv.push_back(word.data());
    }
    // The words start with the first option; there is no program name before them.
    const cli::Call c = cli::readCall(argv);
    EXPECT_TRUE(c.error.empty()) << c.error;
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    // The "-" stands for standard input, but the bytes come from the buffer passed here, so no
    // test touches the real one.
    const int status = cli::runBatch(c, *in.rdbuf(), out, err);
    return {status, out.str(), err.str()};
}

// The records of CSV output, each its fields.
std::vector<std::vector<std::string>> csv(const std::string &text)
{
    // The program's own reader splits the output, so commas and line breaks inside quotes stay in
    // their field. Tests that pin the exact bytes compare the text itself instead.
    std::istringstream in(text);
    cli::CsvReader reader(*in.rdbuf());
    std::vector<std::vector<std::string>> out;
    while (reader.next()) {
        EXPECT_EQ(reader.error(), "") << "line " << reader.line();
        out.emplace_back();
        for (std::size_t k = 0; k < reader.size(); ++k) {
            out.back().emplace_back(reader.field(k));
        }
    }
    return out;
}

// A field as a hand-made file might write it: bare where it can be,
// quoted where it must be.
std::string field(const std::string &text)
{
    // A leading '#' needs quotes because a line that starts with one is a comment. A quote inside
    // is doubled: 2"2 is written "2""2".
    if (text.find_first_of(",\"\r\n") == std::string::npos && text.rfind('#', 0) != 0) {
        return text;
    }
    std::string out = "\"";
    for (const char c : text) {
        out += c == '"' ? "\"\"" : std::string(1, c);
    }
    return out + "\"";
}

// Every batch test runs under a comma-decimal locale, C and C++ both, where
// it is installed: the output must not change.
class Batch : public ::testing::Test {
  protected:
    void SetUp() override
    {
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8"}) {
            // setlocale() tells whether the locale is installed; std::locale(name) would throw for
            // one that is not. With neither name found, the test runs in the locale it started
            // with.
            if (std::setlocale(LC_ALL, name) != nullptr) {
                // Streams take the global C++ locale when they are built, so this must come before
                // a test makes its own.
                std::locale::global(std::locale(name));
                break;
            }
        }
    }
    void TearDown() override
    {
        // Both locales belong to the whole process and would carry over into later tests.
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
};

// The texts of the tests of the calculators and the conversion: units,
// blanks, commas, limits, zeros of every kind; and a few a CSV file makes
// hard: quotes, line breaks, a leading '#'.
const std::vector<std::string> edgeTexts = {
    "",
    "abc",
    "2 200",
    "4.7k",
    "2k2",
    "1,000",
    "12V",
    "$5",
    ".5",
    "-12",
    "1.5E3",
    "1e-3",
    " \t1\n0 0 ",
    "12\r",
    "\r12",
    "1e-400",
    "4.9e-324",
    "1.7976931348623157e308",
    "1e999",
    "-0",
    "-1e400",
    "1e-50",
    "7.0e-46",
    "1e-39",
    "3.4028236e38",
    "-1e39",
    "-1024",
    "1024",
    "687.5",
    "2200",
    "1000",
    "500",
    "10000",
    "12",
    "5",
    "3.3",
    "0.0001",
    "-0.01",
    "1e300",
    "1e-300",
    "\"3,3\"",
    "#7",
    "a\r\nb",
    "\xff\xfe"
    "5",
};

// A random number written as people write them, or a random edge text.
std::string randomText(std::mt19937_64 &random)
{
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_real_distribution<double> exponent(-4, 8);
    std::uniform_int_distribution<std::size_t> edge(0, edgeTexts.size() - 1);
    // The exponent is drawn evenly, not the number, so small values come up as often as large
    // ones, from 0.0001 to 100000000.
    const double number = std::pow(10.0, exponent(random));
    std::ostringstream text;
    // Without this the stream would take the comma locale set by the fixture and write 3,3 for
    // 3.3.
    text.imbue(std::locale::classic());
    switch (kind(random)) {
    case 0:
        text << number;
        break;
    case 1:
        // Seventeen significant digits are enough for a double to read back as the same value.
        text.precision(17);
        text << -number;
        break;
    case 2:
        text << std::scientific << number;
        break;
    default:
        // Kind 3, about one text in four, drops the number and takes an edge text.
        return edgeTexts[edge(random)];
    }
    return text.str();
}

// The same words serve twice: batchOf writes them as one record, and the tests pass them to call()
// for the answer that record must match.
struct Asked {
    std::vector<std::string> args; // the single call: the word, then the texts
};

// Every calculator with no texts, then with some or all of its texts, each
// an edge text or a random one.
std::vector<Asked> calculations()
{
    std::vector<Asked> out;
    // The fixed seed gives the same records on each run with the same library, so a failure can be
    // repeated.
    std::mt19937_64 random(26);
    for (int round = 0; round < 120; ++round) {
        for (const Calculator &c : calculators) {
            // Round 0 alone can draw a count of zero; later rounds give at least one text. More
            // than c.fields would make the record an error instead of a calculation.
            std::uniform_int_distribution<int> count(round == 0 ? 0 : 1, c.fields);
            Asked a{{std::string(c.word)}};
            for (int k = count(random); k > 0; --k) {
                a.args.push_back(randomText(random));
            }
            out.push_back(a);
        }
    }
    return out;
}

// Writes no header, so the texts stand in the calculator's own order. Records end after their last
// text, with no commas for those left out: series with 1,000 and 2 becomes series,"1,000",2.
std::string batchOf(const std::vector<Asked> &asked)
{
    std::string input;
    for (const Asked &a : asked) {
        for (std::size_t k = 0; k < a.args.size(); ++k) {
            input += (k == 0 ? "" : ",") + field(a.args[k]);
        }
        input += '\n';
    }
    return input;
}

// A number of the CSV, read as C++ reads it whatever the locale.
double number(const std::string &text)
{
    double value = 0;
    // from_chars stops at the first character that does not fit, so a decimal comma ends it early
    // and fails here: 3,2 would stop after the 3.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(end, text.data() + text.size()) << text;
    return value;
}

// The JSON line of a batch without its line key, and that line.
json withoutLine(const std::string &text, std::size_t &line)
{
    // A single call's document has no line key, so it must go before the two can be compared. at()
    // throws where the key is missing, which fails the test.
    json doc = json::parse(text);
    line = doc.at("line").get<std::size_t>();
    doc.erase("line");
    return doc;
}

// The batch runs once per set of options and the single call once per record. Comparing parsed
// documents leaves out spacing and the order of keys but keeps every value.
TEST_F(Batch, EveryRecordIsItsSingleCall)
{
    const std::vector<Asked> asked = calculations();
    const std::string input = batchOf(asked);
    for (const std::vector<std::string> &options :
         {std::vector<std::string>{"--json"},
          {"--json", "--parts", "--series", "E12,E96,E192"},
          {"--json", "--tab", "1"}}) {
        const Outcome o = batch(input, options);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.err, "");
        const std::vector<std::string> got = lines(o.out);
        // One document a line, so a line break inside a text must come out escaped. ASSERT, as the
        // loop indexes got by record.
        ASSERT_EQ(got.size(), asked.size());
        std::size_t line = 0;
        std::size_t expectedLine = 1;
        for (std::size_t k = 0; k < asked.size(); ++k) {
            std::vector<std::string> single = options;
            single.insert(single.end(), asked[k].args.begin(), asked[k].args.end());
            const Outcome s = call(single);
            const json doc = withoutLine(got[k], line);
            // A single call's result is the reference; no expected number is written down here.
            EXPECT_EQ(doc, json::parse(s.out)) << got[k];
            // The record's first line; a text's line breaks count.
            EXPECT_EQ(line, expectedLine);
            // A record that holds a\r\nb covers two lines, so the next one starts two further on.
            // The lone \r of 12\r adds none, as \n is what counts.
            for (const std::string &text : asked[k].args) {
                expectedLine +=
                    static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
            }
            ++expectedLine;
        }
    }
}

// The numbers of the CSV are the JSON document's, bit for bit.
TEST_F(Batch, CsvHoldsTheSameNumbers)
{
    const std::vector<Asked> asked = calculations();
    const Outcome o = batch(batchOf(asked));
    EXPECT_EQ(o.status, 0) << o.err;
    const auto rows = csv(o.out);
    // Row 0 is the header, so record k is found in row k + 1.
    ASSERT_EQ(rows.size(), asked.size() + 1);
    const std::vector<std::string> &header = rows[0];
    // The calculator's word, the fields, then r1, r2, stopped, error and line.
    ASSERT_EQ(header.size(), 1 + fieldCount + 5);
    EXPECT_EQ(header[static_cast<std::size_t>(fieldCount) + 1], "r1");
    for (std::size_t k = 0; k < asked.size(); ++k) {
        std::vector<std::string> single = {"--json"};
        single.insert(single.end(), asked[k].args.begin(), asked[k].args.end());
        const json doc = json::parse(call(single).out);
        const std::vector<std::string> &row = rows[k + 1];
        ASSERT_EQ(row.size(), header.size());
        const std::size_t r1 = static_cast<std::size_t>(fieldCount) + 1;
        for (std::size_t v = 0; v < 2; ++v) {
            const json &want = doc[v == 0 ? "r1" : "r2"];
            // A result the calculation did not reach is null in JSON and an empty cell in CSV. The
            // others are compared exactly, with no tolerance, so the CSV must write enough digits
            // to give back the same double.
            if (want.is_null()) {
                EXPECT_EQ(row[r1 + v], "") << k;
            } else {
                EXPECT_EQ(number(row[r1 + v]), want.get<double>()) << row[r1 + v];
            }
        }
        EXPECT_EQ(row[r1 + 2], doc["stopped"].is_null() ? "" : doc["stopped"].get<std::string>());
        // The texts come back in their calculator's columns, as given.
        const Calculator &c = *cli::calculatorNamed(asked[k].args[0]);
        EXPECT_EQ(row[0], c.word);
        for (std::size_t t = 1; t < asked[k].args.size(); ++t) {
            // Text t - 1 follows the word, and c.field() gives its column directly, since column 0
            // holds the word. The two texts of series land in columns 5 and 6, under ra and rb.
            EXPECT_EQ(row[static_cast<std::size_t>(c.field(static_cast<int>(t - 1)))],
                      asked[k].args[t]);
        }
    }
}

// The figures a series' best pair has in the JSON document, in the order of
// the CSV's columns for it: r1, r2, gives, error, min, max; the series
// calculator, with no best pair, the part nearest each value.
std::vector<json> bestPair(const json &table)
{
    // Cells left null are expected to be empty in the CSV.
    std::vector<json> out(6, nullptr);
    for (const json &row : table["rows"]) {
        const std::string pick = row["pick"];
        if (pick == "best") {
            // A divider's row is told by its vout. Any other best row has its figure under r,
            // which goes in the r1 column and leaves r2 empty.
            const bool divider = row.contains("vout");
            out = {divider ? row["r1"] : row["r"],         divider ? row["r2"] : json(nullptr),
                   divider ? row["vout"] : row["value"],   row["error"],
                   divider ? row["vout_min"] : row["min"], divider ? row["vout_max"] : row["max"]};
            return out;
        }
        // Reached while no best row has turned up: the two picks fill the first two cells and the
        // other four stay null.
        if (pick == "series" || pick == "parallel") {
            out[pick == "series" ? 0 : 1] = row["part"];
        }
    }
    return out;
}

// Both outputs come from the same input, so the JSON tables serve as the reference for the CSV's
// cells. The series are asked for as E96,E12 to show that the columns keep the order given.
TEST_F(Batch, CsvGivesTheBestPairOfEachSeries)
{
    const std::vector<Asked> asked = calculations();
    const std::string input = batchOf(asked);
    const std::vector<std::string> options = {"--parts", "--series", "E96,E12"};
    const auto rows = csv(batch(input, options).out);
    std::vector<std::string> asJson = options;
    asJson.emplace_back("--json");
    const std::vector<std::string> docs = lines(batch(input, asJson).out);
    ASSERT_EQ(rows.size(), asked.size() + 1);
    ASSERT_EQ(docs.size(), asked.size());
    const std::vector<std::string> &header = rows[0];
    // With eight fields this is 13: the word in 0, the fields in 1 to 8, then r1, r2, stopped and
    // no_parts in 9 to 12.
    const std::size_t first = static_cast<std::size_t>(fieldCount) + 5; // after no_parts
    EXPECT_EQ(header[first - 1], "no_parts");
    EXPECT_EQ(header[first], "E96_r1");
    // Six columns a series, so the second series ends eleven after the first one's r1.
    EXPECT_EQ(header[first + 11], "E12_max");
    for (std::size_t k = 0; k < asked.size(); ++k) {
        const json parts = json::parse(docs[k])["parts"];
        const std::vector<std::string> &row = rows[k + 1];
        EXPECT_EQ(row[first - 1], parts["none"].is_null() ? "" : parts["none"].get<std::string>());
        for (std::size_t t = 0; t < 2; ++t) {
            // A record without parts can have fewer tables than series asked for; its cells must
            // still be there, and empty.
            const std::vector<json> want =
                t < parts["tables"].size() ? bestPair(parts["tables"][t]) : std::vector<json>(6);
            for (std::size_t c = 0; c < 6; ++c) {
                const std::string &got = row[first + 6 * t + c];
                if (want[c].is_null()) {
                    EXPECT_EQ(got, "") << header[first + 6 * t + c] << " of " << docs[k];
                } else {
                    EXPECT_EQ(number(got), want[c].get<double>())
                        << header[first + 6 * t + c] << " of " << docs[k];
                }
            }
        }
    }
}

TEST_F(Batch, WritesTheWorkedExample)
{
    const std::string input = "calculator,vin,vout,total\n"
                              "dividers,12,3.3,10000\n"
                              "dividers,5,1.8,47000\n"
                              "dividers,5,,47000\n";
    EXPECT_EQ(batch(input).out, "calculator,vin,vout,total,r1,r2,stopped,error,line\n"
                                "dividers,12,3.3,10000,2750,7250,,,2\n"
                                "dividers,5,1.8,47000,16920,30080.000000000004,,,3\n"
                                "dividers,5,,47000,,,vout is zero,,4\n");
    // The pair 2400 and 6200 gives 12 * 2400 / 8600 = 3.3488, which is 0.0488 over. The minimum
    // takes r1 5 % low and r2 5 % high, 12 * 2280 / 8790 = 3.1126; the maximum is the reverse, 12
    // * 2520 / 8410 = 3.5957.
    EXPECT_EQ(batch(input, {"--parts", "--series", "E24"}).out,
              "calculator,vin,vout,total,r1,r2,stopped,no_parts,E24_r1,E24_r2,E24_gives,"
              "E24_error,E24_min,E24_max,error,line\n"
              "dividers,12,3.3,10000,2750,7250,,,2400,6200,3.3488372093023258,"
              "0.048837209302325935,3.112627986348123,3.595719381688466,,2\n"
              "dividers,5,1.8,47000,16920,30080.000000000004,,,15000,27000,1.7857142857142858,"
              "-0.014285714285714235,1.6725352112676057,1.9021739130434783,,3\n"
              "dividers,5,,47000,,,vout is zero,Vout is zero,,,,,,,,4\n");
}

// The input is a header and a single record, as the test parses the whole output as one document.
struct Mapped {
    const char *name;
    std::string input;
    std::vector<std::string> single; // the call each record equals
};

// A header names the columns in any order; each record is the single call
// with its texts in the calculator's own order.
TEST_F(Batch, AHeaderMapsItsColumnsToTheFields)
{
    // The two cases with the same header show that a column may belong to another calculator as
    // long as its cell is empty. A cell left out at the end of a record counts as an empty one.
    const Mapped cases[] = {
        {"dividers, reordered",
         "calculator,vout,vin,load,total\ndividers,3.3,12,0.001,10000\n",
         {"dividers", "10000", "12", "3.3", "0.001"}},
        {"a column left out is an empty field",
         "calculator,vin,total,vout\ndividers,12,10000,5\n",
         {"dividers", "10000", "12", "5", ""}},
        {"a short record",
         "calculator,vin,total,vout\ndividers,12\n",
         {"dividers", "", "12", "", ""}},
        {"mixed calculators, each its own columns",
         "calculator,known,rb,desired,ra\nparallel,2200,,687.5,\n",
         {"parallel", "687.5", "2200"}},
        {"the same file's series record",
         "calculator,known,rb,desired,ra\nseries,,2200,,1000\n",
         {"series", "1000", "2200"}},
        {"texts as they are",
         "calculator,rb,ra\nseries,\" 2 200\",\"4.7k\"\n",
         {"series", "4.7k", " 2 200"}},
    };
    for (const Mapped &c : cases) {
        std::vector<std::string> single = {"--json"};
        single.insert(single.end(), c.single.begin(), c.single.end());
        const Outcome o = batch(c.input, {"--json"});
        EXPECT_EQ(o.status, 0) << c.name << ": " << o.err;
        std::size_t line = 0;
        EXPECT_EQ(withoutLine(o.out, line), json::parse(call(single).out)) << c.name;
        EXPECT_EQ(line, 2U) << c.name;
    }
}

TEST_F(Batch, AHeaderCarriesOtherColumnsAlong)
{
    const Outcome o = batch("# rails of board 3\n"
                            "calculator,rail,vin,vout,vin,total\n"
                            "dividers,\"3V3, main\",12,3.3,99,10000\n");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "tarnwell-cli: line 2: column \"rail\" names no field: carried along unread\n"
                     "tarnwell-cli: line 2: column \"vin\" named before: carried along unread\n");
    EXPECT_EQ(o.out, "calculator,rail,vin,vout,vin,total,r1,r2,stopped,error,line\n"
                     "dividers,\"3V3, main\",12,3.3,99,10000,2750,7250,,,3\n");
}

struct Bad {
    const char *name;
    std::string record;
    std::string error;
};

// Each bad record: one line on standard error, an output record that says
// so, and the batch goes on to the next; the exit status is 4.
TEST_F(Batch, ABadRecordIsReportedAndTheBatchGoesOn)
{
    // A trailing comma makes one more text, even an empty one, which is why parallel,1,2, has
    // three. The last case goes past the 65536 bytes a record may have.
    const Bad cases[] = {
        {"unknown calculator", "sum,1,2", "unknown calculator"},
        {"no calculator", ",1,2", "unknown calculator"},
        {"a calculator's word is exact", "Series,1,2", "unknown calculator"},
        {"too many texts", "series,1,2,3", "too many texts for this calculator"},
        {"an empty text too many", "parallel,1,2,", "too many texts for this calculator"},
        {"a broken quote", "series,1\"0,2", "quote inside a field without quotes"},
        {"text after a quote", "series,\"1\"0,2", "text after the closing quote of a field"},
        {"a line over the bound", "series,1," + std::string(70000, '2'),
         "record longer than 65536 bytes"},
    };
    for (const Bad &c : cases) {
        // The bad record stands between two good ones, to show that the first is kept and that
        // reading picks up again at the right line.
        const std::string input = "series,1000,2200\n" + c.record + "\nparallel,687.5,2200\n";
        const Outcome o = batch(input);
        EXPECT_EQ(o.status, cli::someNotDone) << c.name;
        // The whole of standard error is compared, so the good records must add nothing to it.
        EXPECT_EQ(o.err, "tarnwell-cli: line 2: " + c.error + "\n") << c.name;
        const auto rows = csv(o.out);
        ASSERT_EQ(rows.size(), 4U) << c.name;
        EXPECT_EQ(rows[1].back(), "1");
        // Counted from the end, where the columns are r1, r2, stopped, error and line: error is
        // last but one, and r1 the fifth from the end.
        EXPECT_EQ(rows[2][rows[2].size() - 2], c.error) << c.name;
        EXPECT_EQ(rows[2].back(), "2");
        EXPECT_EQ(rows[3][0], "parallel") << c.name;
        EXPECT_EQ(rows[3][rows[3].size() - 5], "1000.0000030691313") << c.name;

        const Outcome j = batch(input, {"--json", "--parts"});
        EXPECT_EQ(j.status, cli::someNotDone) << c.name;
        EXPECT_EQ(j.err, o.err) << c.name;
        const std::vector<std::string> got = lines(j.out);
        ASSERT_EQ(got.size(), 3U) << c.name;
        // A bad record's document has these two keys and no others, even with --parts.
        EXPECT_EQ(json::parse(got[1]), json({{"error", c.error}, {"line", 2}})) << c.name;
        EXPECT_EQ(json::parse(got[2])["line"], 3) << c.name;
    }
    // A text that belongs to another calculator's column, with a header.
    const Outcome o = batch("calculator,ra,rb,desired,known\nseries,1,2,3,\n");
    // The text under desired is refused rather than dropped, since the result would not show that
    // it went unread. The empty cell under known is no error.
    EXPECT_EQ(o.status, cli::someNotDone);
    EXPECT_EQ(o.err,
              "tarnwell-cli: line 2: a text under \"desired\", which series does not read\n");
    EXPECT_EQ(batch("calculator,ra,rb\nseries,1,2,3\n").err,
              "tarnwell-cli: line 2: more fields than the header names\n");
}

// A calculation that stops has still been answered: its reason goes in the record, standard error
// stays empty and the status is 0, unlike a bad record's 4.
TEST_F(Batch, AStopOrNoPartsIsARecordDone)
{
    const Outcome o = batch("dividers\nparallel,1000,500\n", {"--parts"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    const auto rows = csv(o.out);
    ASSERT_EQ(rows.size(), 3U);
    // Column 11 is stopped and column 12 no_parts, after the word, eight fields, r1 and r2.
    EXPECT_EQ(rows[1][static_cast<std::size_t>(fieldCount) + 3], "tri is zero");
    EXPECT_EQ(rows[1][static_cast<std::size_t>(fieldCount) + 4], "the desired load is zero");
    EXPECT_EQ(rows[2][static_cast<std::size_t>(fieldCount) + 4],
              "the known value must be larger than the desired value");
}

TEST_F(Batch, AnEmptyInputGivesTheHeaderAlone)
{
    // Blank lines and comments are no records, so the second input counts as empty too. The CSV
    // header still comes out; JSON has none, so nothing does.
    for (const std::string input : {"", "\n\n# nothing\n"}) {
        const Outcome o = batch(input);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out, "calculator,total,vin,vout,load,ra,rb,desired,known,r1,r2,stopped,error,"
                         "line\n");
        EXPECT_EQ(batch(input, {"--json"}).out, "");
    }
}

TEST_F(Batch, OutputFieldsAreQuotedWhereTheyMustBe)
{
    // The quotes around #sum keep the line from being a comment, and the output must quote it
    // again for the same reason. The blanks around 5 need no quotes.
    const Outcome o = batch("\"#sum\",1\nseries,\"1,000\",\"2\"\"2\"\nseries,\"1\r\n0\",\" 5 \"\n");
    // lines() knows nothing of quotes, so the record with a line break inside a text shows up as
    // two entries. The 3 is 1 + 2: 1,000 counts as 1 and 2"2 as 2.
    EXPECT_EQ(lines(o.out), (std::vector<std::string>{
                                "calculator,total,vin,vout,load,ra,rb,desired,known,r1,r2,stopped,"
                                "error,line",
                                "\"#sum\",,,,,,,,,,,,unknown calculator,1",
                                "series,,,,,\"1,000\",\"2\"\"2\",,,3,0.6666666666666666,,,2",
                                "series,,,,,\"1\r",
                                "0\", 5 ,,,6,0.8333333312637277,,,3",
                            }));
}

// The CSV output reads back as a batch with a header: the same records.
TEST_F(Batch, ItsOutputIsABatchAgain)
{
    const std::string input = batchOf(calculations());
    const Outcome first = batch(input, {"--json"});
    const Outcome again = batch(batch(input).out, {"--json"});
    // Its own columns are no fields: they are carried along, each noted.
    EXPECT_EQ(again.status, 0) << again.err;
    const std::vector<std::string> a = lines(first.out);
    const std::vector<std::string> b = lines(again.out);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        std::size_t line = 0;
        json want = withoutLine(a[k], line);
        json got = withoutLine(b[k], line);
        // From the header's columns every record gives all its texts.
        EXPECT_EQ(got["rows"], want["rows"]) << a[k];
        // The comparison keeps to the rows and r1, because a record first given with fewer texts
        // comes back with a cell for each of its fields.
        EXPECT_EQ(got["r1"], want["r1"]) << a[k];
    }
}

TEST_F(Batch, AnOutputThatFailsEndsTheBatchWithOne)
{
    // Enough records to fill the buffer many times: the batch stops at the
    // first failed write instead of calculating the rest.
    std::string input;
    // Each of these records is bad and leaves a line on standard error, which makes it possible to
    // count how far the batch got.
    for (int k = 0; k < 20000; ++k) {
        input += "sum,1\n";
    }
    for (const std::vector<std::string> &options :
         {std::vector<std::string>{"--batch", "-"}, {"--json", "--batch", "-"}}) {
        // readCall takes pointers to characters it could change, so the constant options are
        // copied first.
        std::vector<std::string> words = options;
        std::vector<char *> argv;
        for (std::string &word : words) {
            argv.push_back(word.data());
        }
        std::istringstream in(input);
        FullDisk full;
        std::ostream out(&full);
        std::ostringstream err;
        // The failed write decides the status: 1, although the bad records alone would give 4.
        EXPECT_EQ(cli::runBatch(cli::readCall(argv), *in.rdbuf(), out, err), 1);
        const std::string said = err.str();
        // The write error must be the last message, after those of the records already read.
        // strerror() is asked here because its text can depend on the locale in force.
        EXPECT_EQ(said.substr(said.rfind("tarnwell-cli: ")),
                  std::string("tarnwell-cli: cannot write the records: ") + std::strerror(ENOSPC) +
                      "\n");
        // A batch that read all its input would have left 20000 lines for the records and one more
        // for the write.
        EXPECT_LT(std::count(said.begin(), said.end(), '\n'), 20000);
    }
}

// An input whose read fails after its first record, as a disk's does.
class FailingInput : public std::streambuf {
  protected:
    // The first call hands out the whole text, and the next, once that is used up, throws.
    // Returning end of file there would look like an input that ended normally.
    int_type underflow() override
    {
        if (given_) {
            throw std::system_error(EIO, std::generic_category());
        }
        given_ = true;
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return traits_type::to_int_type(text_[0]);
    }

  private:
    // The buffer's pointers lead into this string, so it must live as long as the stream buffer
    // and stay unchanged.
    std::string text_ = "series,1000,2200\n";
    bool given_ = false;
};

TEST_F(Batch, AFailedReadEndsTheBatchWithFour)
{
    std::string words[] = {"--batch", "-"};
    char *argv[] = {words[0].data(), words[1].data()};
    FailingInput in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::runBatch(cli::readCall(argv), in, out, err), cli::someNotDone);
    EXPECT_EQ(err.str(), "tarnwell-cli: line 2: cannot read the input: " +
                             std::error_code(EIO, std::generic_category()).message() + "\n");
    // The header and the record before the failure are still written.
    EXPECT_EQ(csv(out.str()).size(), 2U);
}

TEST_F(Batch, BuiltProgramReadsAFileOrStandardInput)
{
    const std::string program = TARNWELL_CLI;
    const std::string file = ::testing::TempDir() + "batch_test.csv";
    {
        // The inner block closes the stream, so the text is on disk before the program opens the
        // file.
        std::ofstream out(file);
        out << "series,1000,2200\nparallel,687.5,2200\n";
    }
    const std::string expected =
        "calculator,total,vin,vout,load,ra,rb,desired,known,r1,r2,stopped,error,line\n"
        "series,,,,,1000,2200,,,3200,687.499998549356,,,1\n"
        "parallel,,,,,,,687.5,2200,1000.0000030691313,687.5,,,2\n";
    // Here the locale comes through the environment, as the fixture's setlocale() does not reach
    // another process.
    EXPECT_EQ(clitest::runProgram("LC_ALL=de_DE.UTF-8 '" + program + "' --batch '" + file + "'"),
              expected);
    EXPECT_EQ(clitest::runProgram("'" + program + "' --batch - < '" + file + "'"), expected);
    // Standard error joins the same pipe, so the order counts too: the message is expected ahead
    // of the records.
    EXPECT_EQ(clitest::runProgram("printf 'sum\\n' | '" + program +
                                  "' --batch - 2>&1; echo \"status $?\""),
              "tarnwell-cli: line 1: unknown calculator\n"
              "calculator,total,vin,vout,load,ra,rb,desired,known,r1,r2,stopped,error,line\n"
              "sum,,,,,,,,,,,,unknown calculator,1\n"
              "status 4\n");
    // The order of the redirections matters: standard error goes to the pipe first, then standard
    // output alone to /dev/full. Reversed, the message would go there as well.
    EXPECT_EQ(clitest::runProgram("'" + program + "' --batch '" + file +
                                  "' 2>&1 >/dev/full; echo \"status $?\""),
              "tarnwell-cli: cannot write the records: No space left on device\nstatus 1\n");
    // A directory opens but does not read: that is no empty batch.
    EXPECT_EQ(
        clitest::runProgram("'" + program + "' --batch / 2>&1 >/dev/null; echo \"status $?\""),
        "tarnwell-cli: line 1: cannot read the input: Is a directory\nstatus 4\n");
    std::remove(file.c_str());
}

} // namespace
} // namespace tarnwell
