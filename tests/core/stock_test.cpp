// The stock file: the notations of part lists, and the lines it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tarnwell/stock.h"

namespace tarnwell {
namespace {

struct Notation {
    const char *text;
    // In ohms. The letter may stand in for the decimal point, so 4k7 is 4.7 x 1000 = 4700 and R47
    // is 0.47.
    double value;
};

TEST(Stock, ReadsTheNotationsOfPartLists)
{
    const Notation cases[] = {
        {"4k7", 4700},    {"4K7", 4700},       {"4.7k", 4700},    {"4.7K", 4700},
        {"2R2", 2.2},     {"2r2", 2.2},        {"R47", 0.47},     {"0R47", 0.47},
        {"1M", 1e6},      {"1M5", 1.5e6},      {"2.2M", 2.2e6},   {"2G2", 2.2e9},
        {"470", 470},     {"470R", 470},       {"470.", 470},     {".47", 0.47},
        {"44.2", 44.2},   {"10k0", 1e4},       {"100K", 1e5},     {"4k7 ohm", 4700},
        {"4k7Ohm", 4700}, {"4k7\u03a9", 4700}, {"  1k2\t", 1200}, {"0.0047M", 4700},
    };
    for (const Notation &c : cases) {
        const PartValue read = partValue(c.text);
        // Has to be an ASSERT: the next check dereferences the value, which a refused text does
        // not have.
        ASSERT_TRUE(read.value) << '"' << c.text << "\": " << read.why;
        // The double nearest the decimal, the same as the series' own value.
        EXPECT_EQ(*read.value, c.value) << '"' << c.text << '"';
    }
}

struct BadLine {
    const char *file;
    std::size_t line;
    // The line as reported: outer blanks and the line ending are gone, but a trailing comment
    // stays, as in "abc # what".
    const char *text;
    const char *why;
};

TEST(Stock, NamesTheFirstBadLine)
{
    const BadLine cases[] = {
        {"4k7\n4k7k\n", 2, "4k7k", "not a resistor value (such as 4k7, 2R2, 4.7k, 1M or 470)"},
        {"# drawer 3\n\n  abc # what\n", 3, "abc # what", "no digits"},
        {"1m\n", 1, "1m", "m is milli or mega: write M for megohm"},
        {"470\n-470\n", 2, "-470", "no digits"},
        {"0\n", 1, "0", "not a positive value"},
        {"4.7.1\n", 1, "4.7.1", "not a resistor value (such as 4k7, 2R2, 4.7k, 1M or 470)"},
        {"4,7k\n", 1, "4,7k", "not a resistor value (such as 4k7, 2R2, 4.7k, 1M or 470)"},
        {"1e3\n", 1, "1e3", "not a resistor value (such as 4k7, 2R2, 4.7k, 1M or 470)"},
        {"k\n", 1, "k", "no digits"},
        {"4k7\r\n1k\r\n10 k\r\n", 3, "10 k",
         "not a resistor value (such as 4k7, 2R2, 4.7k, 1M or 470)"},
    };
    for (const BadLine &c : cases) {
        const StockRead read = readStock(c.file);
        EXPECT_FALSE(read.stock) << c.file;
        EXPECT_EQ(read.line, c.line) << c.file;
        EXPECT_EQ(read.text, c.text) << c.file;
        EXPECT_EQ(read.why, c.why) << c.file;
    }
    // The good first line does not hide the bad second one, and the caller's name for the file
    // leads the message.
    EXPECT_EQ(readStock("1k\nx\n").message("drawer.txt"), "drawer.txt, line 2: \"x\": no digits");
}

TEST(Stock, KeepsEachValueOnceInOrderAndBoundsTheFile)
{
    // 1k and 1000 are the same value in two notations, so four entries give three values, sorted
    // upwards rather than in file order.
    const StockRead read = readStock("10k\n1k # E24\n\n4k7\r\n1000\n# none\n");
    ASSERT_TRUE(read.stock);
    EXPECT_EQ(read.stock->values, (std::vector<double>{1000, 4700, 10000}));

    EXPECT_EQ(readStock("# nothing\n\n").why, "holds no value");
    // One byte over the limit. The text is all digits on one line, and the size is the reason
    // given.
    EXPECT_EQ(readStock(std::string(stockLimit + 1, '1')).why,
              "larger than 1 MiB; a stock file holds one value a line");
    // A fault of the whole file is worded without a line number or quoted text.
    EXPECT_EQ(readStock(std::string(stockLimit + 1, '1')).message("big"),
              "big: larger than 1 MiB; a stock file holds one value a line");
}

TEST(Stock, ReadsAFileAndRefusesOneTooLarge)
{
    const std::string path = testing::TempDir() + "tarnwell_stock_test.txt";
    {
        // The inner block closes the stream, so the text is on disk before it is read back.
        std::ofstream out(path);
        out << "4k7\n2R2\n";
    }
    const StockRead small = readStockFile(path);
    ASSERT_TRUE(small.stock);
    EXPECT_EQ(small.stock->values, (std::vector<double>{2.2, 4700}));
    {
        // Opening the same path again empties it first, so only the lines below count.
        std::ofstream out(path);
        // Each line is 4 bytes and the loop runs once more than the limit divided by 4: for
        // 1,048,576 bytes that is 262,145 lines, or 1,048,580 bytes.
        for (std::size_t k = 0; k <= stockLimit / 4; ++k) {
            out << "4k7\n";
        }
    }
    EXPECT_EQ(readStockFile(path).why, "larger than 1 MiB; a stock file holds one value a line");
    // Also sets up the last check, which needs a path with no file behind it.
    std::remove(path.c_str());
    EXPECT_EQ(readStockFile(path).why, "cannot be read");
}

} // namespace
} // namespace tarnwell
