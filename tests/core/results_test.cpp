/*
 * Feeds pairs of calculated values to the core and compares the whole in-memory sheet with the
 * expected text. The fixture has already run load on a fresh core and window for each test. A test
 * then sets window.tab, which decides the wording and whether the second value is reported, calls
 * results, and reads window.rows. Since sheetWith fills in blanks and the two notes around the
 * named rows, a stray row fails a test just as a missing one does.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "sheet_fixture.h"
#include "tarnwell/pattern.h"

namespace tarnwell {
namespace {

using Results = test::SheetTest;

// There is no call to make here: the fixture's constructor has run load, and sheetWith({}) stands
// for blank rows 0 to 18 with the notes in 19 and 20.
TEST_F(Results, LoadLeavesTwentyOneRowsWithTheNotes)
{
    EXPECT_EQ(window.rows, sheetWith({}));
}

// The resistors in the name are not passed in; their results are. In series 1,000 + 2,200 = 3,200,
// in parallel 1,000 x 2,200 / 3,200 = 687.5.
TEST_F(Results, SeriesAndParallelOfOneThousandAndTwentyTwoHundred)
{
    window.tab = 1;
    core.results(3200, 687.5);
    // A neighbour too far off gets no row. For 3,200 the 5% entry 3,300 is 100 away and fills row
    // 5, while 3,000 is 200 away, so row 4 stays blank. In the same way 750 is missing from row 9.
    EXPECT_EQ(window.rows, sheetWith({
                               {0, "R1 calculated series value= 3,200."},
                               {1, "R2 calculated parallel value= 687.5"},
                               {3, "The closest 5% values for R1 are:"},
                               {5, "3,300. Ohms amount larger  100. Ohms"},
                               {7, "The closest 5% values for R2 are:"},
                               {8, "680. Ohms amount smaller 7.5 Ohms"},
                               {11, "The closest 1% values for R1 are:"},
                               {12, "3,160. Ohms amount smaller 40. Ohms"},
                               {13, "3,240. Ohms amount larger  40. Ohms"},
                               {15, "The closest 1% values for R2 are:"},
                               {16, "681. Ohms amount smaller 6.5 Ohms"},
                               {17, "698. Ohms amount larger  10.5 Ohms"},
                           }));
}

TEST_F(Results, ValuesEqualToEntriesFillBothRows)
{
    window.tab = 0;
    // 1,000 stands in both tables, and 10.5 in the 1% table alone. An exact match counts as both
    // the smaller and the larger neighbour, with a difference of 0.; in the 5% table 10.5 falls
    // midway between 10 and 11.
    core.results(1000, 10.5);
    EXPECT_EQ(window.rows, sheetWith({
                               {0, "R1 calulated value= 1,000."},
                               {1, "R2 calulated value= 10.5"},
                               {3, "The closest 5% values for R1 are:"},
                               {4, "1,000. Ohms amount smaller 0. Ohms"},
                               {5, "1,000. Ohms amount larger  0. Ohms"},
                               {7, "The closest 5% values for R2 are:"},
                               {8, "10. Ohms amount smaller 0.5 Ohms"},
                               {9, "11. Ohms amount larger  0.5 Ohms"},
                               {11, "The closest 1% values for R1 are:"},
                               {12, "1,000. Ohms amount smaller 0. Ohms"},
                               {13, "1,000. Ohms amount larger  0. Ohms"},
                               {15, "The closest 1% values for R2 are:"},
                               {16, "10.5 Ohms amount smaller 0. Ohms"},
                               {17, "10.5 Ohms amount larger  0. Ohms"},
                           }));
    EXPECT_EQ(core.variables().x, 482);
}

// One row of the table in FurtherCases: the tab to select, the two values in the order results
// takes them, and the rows expected to differ from the cleared sheet.
struct Call {
    const char *name;
    double n1;
    double n2;
    std::int16_t tab;
    std::map<int, std::string> rows; // every row but the headers and notes
};

// The headings belong to rows 3, 7, 11 and 15 in the order 5% R1, 5% R2, 1% R1, 1% R2.
const std::string h5r1 = "The closest 5% values for R1 are:";
const std::string h5r2 = "The closest 5% values for R2 are:";
const std::string h1r1 = "The closest 1% values for R1 are:";
const std::string h1r2 = "The closest 1% values for R2 are:";

TEST_F(Results, FurtherCases)
{
    // Values and differences are shown to one decimal: 10.496 prints as 10.5, its distances 0.496
    // and 0.504 to 10 and 11 both print as 0.5, and the 0.004 to 10.5 prints as 0. A value with no
    // entry near enough, such as 25,000,000 or 0, lists no neighbours. The largest double takes
    // its expected text from valuePattern, so that case checks which rows are written and not the
    // digits.
    const Call calls[] = {
        {"beyond both tables",
         25000000,
         10.496,
         1,
         {{0, "R1 calculated series value= 25,000,000."},
          {1, "R2 calculated parallel value= 10.5"},
          {8, "10. Ohms amount smaller 0.5 Ohms"},
          {9, "11. Ohms amount larger  0.5 Ohms"},
          {17, "10.5 Ohms amount larger  0. Ohms"}}},
        {"above the last 5% entry",
         23000000,
         0.945,
         0,
         {{0, "R1 calulated value= 23,000,000."},
          {1, "R2 calulated value= .9"},
          {4, "22,000,000. Ohms amount smaller 1,000,000. Ohms"},
          {9, "1. Ohms amount larger  0.1 Ohms"}}},
        {"zero", 0, 0.5, 0, {{0, "R1 calulated value= ."}, {1, "R2 calulated value= .5"}}},
        {"negative on the Parallel tab", -1000, 1000, 2, {{0, "R1 calculated value= -1,000."}}},
        // Widening: the entry 4.7 is held just below 4.7, so only its below
        // row is written.
        {"4.7 held below its nominal value",
         4.7,
         100,
         2,
         {{0, "R1 calculated value= 4.7"}, {4, "4.7 Ohms amount smaller 0. Ohms"}}},
        // 11.3 and 11.5 both lie above 11.29 in its 1% window: the first
        // stands; 10 and 10.2 both lie below 10.201: the last stands.
        {"two 1% entries on one side",
         11.29,
         10.201,
         1,
         {{0, "R1 calculated series value= 11.3"},
          {1, "R2 calculated parallel value= 10.2"},
          {4, "11. Ohms amount smaller 0.3 Ohms"},
          {8, "10. Ohms amount smaller 0.2 Ohms"},
          {13, "11.3 Ohms amount larger  0. Ohms"},
          {16, "10.2 Ohms amount smaller 0. Ohms"}}},
        {"largest double",
         std::numeric_limits<double>::max(),
         -std::numeric_limits<double>::max(),
         1,
         {{0, "R1 calculated series value= " + valuePattern(std::numeric_limits<double>::max())},
          {1,
           "R2 calculated parallel value= " + valuePattern(-std::numeric_limits<double>::max())}}},
    };
    for (const Call &c : calls) {
        SCOPED_TRACE(c.name);
        // All cases share one core and window, and results leaves rows it has nothing for
        // untouched, so without this a neighbour from the previous case would show up in the next.
        core.clearlist();
        window.tab = c.tab;
        core.results(c.n1, c.n2);
        std::map<int, std::string> rows = c.rows;
        // The R1 headings are expected even when no neighbour follows, as for zero.
        rows[3] = h5r1;
        rows[11] = h1r1;
        // Tab 2 reports a single value, so neither R2 heading may appear there.
        if (c.tab != 2) {
            rows[7] = h5r2;
            rows[15] = h1r2;
        }
        EXPECT_EQ(window.rows, sheetWith(rows));
    }
}

// Both values are 1,000, so R2 would have neighbours to list if it were handled; rows 7 to 9 and
// 15 to 17 must still stay blank, as must the value rows 0 and 1.
TEST_F(Results, UnknownTabWritesOnlyTheFirstValuesRows)
{
    window.tab = 7;
    core.results(1000, 1000);
    EXPECT_EQ(window.rows, sheetWith({
                               {3, h5r1},
                               {4, "1,000. Ohms amount smaller 0. Ohms"},
                               {5, "1,000. Ohms amount larger  0. Ohms"},
                               {11, h1r1},
                               {12, "1,000. Ohms amount smaller 0. Ohms"},
                               {13, "1,000. Ohms amount larger  0. Ohms"},
                           }));
}

TEST_F(Results, WritesNothingItDoesNotOwnAndClearlistBlanksTheRest)
{
    // Marks each row apart from the notes in 19 and 20, so that a row left alone can be told from
    // one that was blanked.
    for (int row = 0; row <= 18; ++row) {
        window.rows[static_cast<std::size_t>(row)] = "old " + std::to_string(row);
    }
    window.tab = 2;
    core.results(-1000, 1000);
    // With -1,000 on tab 2 just rows 0, 3 and 11 are written: the value and the two R1 headings.
    // These are the other sixteen.
    for (int row : {1, 2, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18}) {
        EXPECT_EQ(window.rows[static_cast<std::size_t>(row)], "old " + std::to_string(row));
    }
    core.clearlist();
    EXPECT_EQ(window.rows, sheetWith({}));
}

} // namespace
} // namespace tarnwell
