// How a field's text was read, and the words that say so.
#include <gtest/gtest.h>

#include "tarnwell/convert.h"
#include "tarnwell/howread.h"

namespace tarnwell {
namespace {

struct Told {
    const char *text;
    ReadAs how;
    const char *note; // as the note for a field named Vout says it
};

TEST(HowRead, SaysWhatWasReadAndWhy)
{
    const Told cases[] = {
        {"3.3", ReadAs::Whole, ""},
        {" 3 . 3 ", ReadAs::Whole, ""},
        {"1.5E3", ReadAs::Whole, ""},
        {"", ReadAs::Empty, ""},
        {"  ", ReadAs::Empty, ""},
        {"1e999", ReadAs::Beyond, ""},
        {"abc", ReadAs::NoNumber, "Vout \"abc\" read as 0: it does not start with a number"},
        {"3,3", ReadAs::Comma,
         "Vout \"3,3\" read as 3: a comma is not a decimal point (\",3\" is not read)"},
        {"10k", ReadAs::Multiplier,
         "Vout \"10k\" read as 10: multipliers are not read (\"k\" is not read; write 10000)"},
        {"4k7", ReadAs::Multiplier,
         "Vout \"4k7\" read as 4: multipliers are not read (\"k7\" is not read; write 4700)"},
        {"1mA", ReadAs::Multiplier,
         "Vout \"1mA\" read as 1: multipliers are not read (\"mA\" is not read)"},
        {"12V", ReadAs::Unit, "Vout \"12V\" read as 12: units are not read (\"V\" is not read)"},
        {"3.3 V ", ReadAs::Unit,
         "Vout \"3.3 V \" read as 3.3: units are not read (\"V\" is not read)"},
        {"470ohm", ReadAs::Unit,
         "Vout \"470ohm\" read as 470: units are not read (\"ohm\" is not read)"},
        {"1e", ReadAs::Trailing,
         "Vout \"1e\" read as 1: the text after the number is not read (\"e\" is not read)"},
        {"1.2.3", ReadAs::Trailing,
         "Vout \"1.2.3\" read as 1.2: the text after the number is not read (\".3\" is not read)"},
    };
    for (const Told &c : cases) {
        const HowRead r = howRead(c.text);
        EXPECT_EQ(r.how, c.how) << '"' << c.text << '"';
        // The number is the one the field reads, whatever is said of it.
        EXPECT_EQ(r.value, val(c.text)) << '"' << c.text << '"';
        EXPECT_EQ(readNote("Vout", c.text), c.note);
    }
}

// A long text is quoted by its first 40 bytes, cut between characters.
TEST(HowRead, QuotesALongTextByItsStart)
{
    const std::string pasted = "12" + std::string(37, ' ') + "\u00b5" + std::string(5000, 'x');
    EXPECT_EQ(readNote("Vin", pasted), "Vin \"12" + std::string(37, ' ') +
                                           "...\" read as 12: multipliers are not read (\"" +
                                           "\u00b5" + std::string(38, 'x') + "...\" is not read)");
}

} // namespace
} // namespace tarnwell
