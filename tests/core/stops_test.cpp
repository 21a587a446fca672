// Every stop in every wording: the JSON word, the parts' reason and the
// screen reader's words, each reached by a run that really ends in it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sheet_fixture.h"
#include "stop_cases.h"
#include "tarnwell/parts.h"
#include "tarnwell/stops.h"

namespace tarnwell {
namespace {

class Stops : public test::SheetTest {};

TEST_F(Stops, EveryStopInEveryWording)
{
    std::set<Stop> reached;
    for (const test::StopCase &c : test::everyStop) {
        SCOPED_TRACE(c.name);
        // A full sheet first, so that a run that blanks it shows.
        test::runCalculator(window, core, 1, {"1000", "2200"});
        const std::vector<std::string> before = window.rows;
        test::runCalculator(window, core, c.calculator, c.texts);
        ASSERT_EQ(core.stopped(), c.stop);
        reached.insert(c.stop);
        const Calculator &ran = calculators.at(static_cast<std::size_t>(c.calculator));
        EXPECT_EQ(stopWord(c.stop), c.word);
        EXPECT_EQ(stopReason(c.stop, ran), c.reason);
        // The parts and the command line's one line give the same reason.
        EXPECT_EQ(partsOf(core, window, c.calculator, std::array{Eseries::E24}).none, c.reason);
        // Dividers tests before it writes; the others blank the sheet first.
        const bool unchanged = window.rows == before;
        EXPECT_EQ(core.keptSheet(), unchanged);
        EXPECT_EQ(stopSpoken(c.stop, ran, window, core.keptSheet()),
                  std::string(c.spoken) + (unchanged ? test::kept : test::blanked));
    }
    // Every named stop is reached (a later calculator's range stops are
    // worded as these are, and the table test below reads them all).
    EXPECT_EQ(reached.size(), static_cast<std::size_t>(Stop::Text8Range));
}

TEST(StopTable, NoStopWithoutEveryWording)
{
    // Every stop with every calculator that has the field it names, reached
    // or not: every wording there, and each name in it filled.
    const int last = static_cast<int>(rangeStop(static_cast<Field>(fieldCount)));
    MemoryWindow window;
    for (int k = 1; k <= last; ++k) {
        const auto stop = static_cast<Stop>(k);
        for (const Calculator &c : calculators) {
            if (wordingOf(stop).about == About::Zero && wordingOf(stop).field >= c.fields) {
                EXPECT_EQ(fieldOf(stop, c), Field{});
                continue;
            }
            SCOPED_TRACE(std::to_string(k) + " on " + std::string(c.word));
            for (const std::string &words :
                 {stopWord(stop), stopReason(stop, c), stopSpoken(stop, c, window, true)}) {
                EXPECT_FALSE(words.empty());
                EXPECT_EQ(words.find('{'), std::string::npos) << words;
                EXPECT_EQ(words.find("  "), std::string::npos) << words;
                EXPECT_NE(words.front(), ' ') << words;
            }
        }
    }
}

TEST(StopTable, RangeStopsNameTheirOwnField)
{
    // Each range stop, past the last named one too, is its field's.
    for (int number = 1; number <= fieldCount + 2; ++number) {
        const auto field = static_cast<Field>(number);
        const Stop stop = rangeStop(field);
        EXPECT_EQ(fieldOf(stop, calculators.front()), field);
        EXPECT_EQ(stopWord(stop), "Text" + std::to_string(number) + " out of range");
    }
    EXPECT_EQ(fieldOf(Stop::R1, calculators.front()), Field{});
    EXPECT_EQ(fieldOf(Stop::SvZero, calculators.back()), calculators.back().field(1));
}

struct UnreadCase {
    const char *name;
    std::int16_t calculator;
    std::vector<std::string> texts;
    const char *spoken;
};

TEST_F(Stops, AFieldWithoutANumberIsToldAsWhatItHolds)
{
    const UnreadCase cases[] = {
        {"empty",
         0,
         {"", "12", "5", ""},
         "the desired load is empty: read as zero; the sheet keeps the previous result"},
        {"blanks",
         0,
         {"1000", "12", " \t\n ", ""},
         "Vout is empty: read as zero; the sheet keeps the previous result"},
        {"letters",
         0,
         {"1000", "abc", "5", ""},
         "Vin \"abc\" has no number: read as zero; the sheet keeps the previous result"},
        {"a sign alone",
         1,
         {"-", "5"},
         "the first resistor \"-\" has no number: read as zero; no value calculated"},
        {"a name in the text is not read",
         2,
         {"5", "{heard}"},
         "the known value \"{heard}\" has no number: read as zero; no value calculated"},
        {"twenty bytes",
         2,
         {"5", "twelve and something"},
         "the known value \"twelve and something\" has no number: read as zero; no value "
         "calculated"},
        {"longer",
         2,
         {"5", "twelve and something!"},
         "the known value has no number: read as zero; no value calculated"},
        {"a zero that is a number",
         2,
         {"5", "0x10"},
         "the known value is zero: no value calculated"},
        {"too small to hold", 2, {"5", "1e-400"}, "the known value is zero: no value calculated"},
    };
    for (const UnreadCase &c : cases) {
        SCOPED_TRACE(c.name);
        test::runCalculator(window, core, c.calculator, c.texts);
        const Calculator &ran = calculators.at(static_cast<std::size_t>(c.calculator));
        EXPECT_EQ(stopSpoken(core.stopped(), ran, window, core.keptSheet()), c.spoken);
    }
}

TEST_F(Stops, TheSheetIsKeptOnlyByARunThatWritesNoRow)
{
    test::runCalculator(window, core, 0, {"1000", "12", "5", ""});
    ASSERT_EQ(core.stopped(), Stop::None);
    EXPECT_FALSE(core.keptSheet());
    test::runCalculator(window, core, 0, {"1000", "12", "0", ""});
    EXPECT_TRUE(core.keptSheet());
    test::runCalculator(window, core, 1, {"0", "5"});
    EXPECT_FALSE(core.keptSheet());
}

Stop fixedOne(Calculation &c)
{
    c.core.clearlist();
    c.core.results(1, 1);
    return Stop::None;
}

TEST_F(Stops, PartsOfNoCalculatorOrOfOneWithoutParts)
{
    // A tab with no calculator, and a calculator whose parts no procedure
    // gives, are named for what they are.
    EXPECT_EQ(partsOf(core, window, -1, std::array{Eseries::E24}).none,
              "no calculator on this tab");
    EXPECT_EQ(partsOf(core, window, static_cast<std::int16_t>(calculators.size()),
                      std::array{Eseries::E24})
                  .none,
              "no calculator on this tab");
    Calculator own = calculators.back();
    own.run = fixedOne;
    core.calculate(own);
    ASSERT_EQ(core.stopped(), Stop::None);
    EXPECT_EQ(partsOf(core, window, own, std::array{Eseries::E24}).none,
              "this calculator has no standard parts");
}

} // namespace
} // namespace tarnwell
