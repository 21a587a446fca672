// The batch's CSV reader: quoted, escaped, empty and broken records, line
// numbers, and the bound on a record.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "csvreader.h"

namespace tarnwell {
namespace {

// Feeds CSV text to cli::CsvReader and compares the result, record by record, with tables of
// expected values. Both readAll overloads end in one loop that turns the reader's state after each
// next() into a Read. The defaulted equality then compares line, fields and error at once.
// EndlessLine stands in for a string where the input is very large, so that test goes through the
// stream overload.
struct Read {
    std::size_t line;
    std::vector<std::string> fields;
    std::string error;
    bool operator==(const Read &) const = default;
};

// GoogleTest prints a failed comparison with this. The angle brackets tell a record with one empty
// field, [<>], from one with no fields, [].
std::ostream &operator<<(std::ostream &out, const Read &r)
{
    out << "line " << r.line << " [";
    for (const std::string &f : r.fields) {
        out << '<' << f << '>';
    }
    return out << "] " << r.error;
}

std::vector<Read> readAll(std::istream &in, std::size_t bound = cli::recordBound)
{
    cli::CsvReader reader(*in.rdbuf(), bound);
    std::vector<Read> out;
    // A faulty record makes next() return true like a good one and shows its fault in error(), so
    // it becomes an entry of its own and the loop goes on to the records after it.
    while (reader.next()) {
        Read r{reader.line(), {}, std::string(reader.error())};
        for (std::size_t k = 0; k < reader.size(); ++k) {
            r.fields.emplace_back(reader.field(k));
        }
        out.push_back(r);
    }
    return out;
}

std::vector<Read> readAll(const std::string &text, std::size_t bound = cli::recordBound)
{
    std::istringstream in(text);
    return readAll(in, bound);
}

struct Case {
    const char *name;
    std::string input;
    std::vector<Read> records;
};

TEST(CsvReader, ReadsRecordsAsRfc4180WritesThem)
{
    const std::string quoteAfter = "text after the closing quote of a field";
    const std::string quoteInside = "quote inside a field without quotes";
    const Case cases[] = {
        {"plain fields", "series,1000,2200\n", {{1, {"series", "1000", "2200"}, ""}}},
        {"no line end at the end", "a,b", {{1, {"a", "b"}, ""}}},
        {"CR LF line ends", "a,b\r\nc\r\n", {{1, {"a", "b"}, ""}, {2, {"c"}, ""}}},
        {"empty fields", ",,\n", {{1, {"", "", ""}, ""}}},
        {"an empty last field", "a,\n", {{1, {"a", ""}, ""}}},
        {"a comma in quotes", "series,\"3,3\",1\n", {{1, {"series", "3,3", "1"}, ""}}},
        {"quotes written twice", "\"say \"\"hi\"\"\",x\n", {{1, {"say \"hi\"", "x"}, ""}}},
        {"an empty quoted field", "\"\"\n", {{1, {""}, ""}}},
        {"line breaks in quotes",
         "\"a\nb\",\"c\r\nd\"\nnext\n",
         {{1, {"a\nb", "c\r\nd"}, ""}, {4, {"next"}, ""}}},
        {"a CR that ends no line", "a\rb,c\n", {{1, {"a\rb", "c"}, ""}}},
        {"blank lines and comments are no records",
         "\n# a \"comment\n\r\nx\n#\ny",
         {{4, {"x"}, ""}, {6, {"y"}, ""}}},
        {"a '#' after the start is text", "a,#b\n", {{1, {"a", "#b"}, ""}}},
        {"blanks are text", " a , b \n", {{1, {" a ", " b "}, ""}}},
        {"bytes as they are", "\xff\x01,\xc3\xa9\n", {{1, {"\xff\x01", "\xc3\xa9"}, ""}}},
        {"a quote inside a plain field", "ab\"c,d\nok\n", {{1, {}, quoteInside}, {2, {"ok"}, ""}}},
        {"the fields before the fault are kept",
         "a,b\"c,d\nok\n",
         {{1, {"a"}, quoteInside}, {2, {"ok"}, ""}}},
        {"text after a closing quote", "\"a\"b,c\nok\n", {{1, {}, quoteAfter}, {2, {"ok"}, ""}}},
        {"a CR after a closing quote", "\"a\"\rb\nok\n", {{1, {}, quoteAfter}, {2, {"ok"}, ""}}},
        {"no closing quote", "ok\n\"a,b\nc\n", {{1, {"ok"}, ""}, {2, {}, "no closing quote"}}},
        {"a byte order mark at the start",
         "\xEF\xBB\xBF"
         "a\n\xEF\xBB\xBF"
         "b\n",
         {{1, {"a"}, ""},
          {2,
           {"\xEF\xBB\xBF"
            "b"},
           ""}}},
        {"a closing quote at the very end", "\"a\"", {{1, {"a"}, ""}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(readAll(c.input), c.records) << c.name;
    }
}

TEST(CsvReader, ARecordOverTheBoundIsReportedAndPassedOver)
{
    const std::string tooLong = "record longer than 16 bytes";
    const Case cases[] = {
        {"exactly the bound",
         std::string(16, 'x') + "\nok\n",
         {{1, {std::string(16, 'x')}, ""}, {2, {"ok"}, ""}}},
        {"one byte over", std::string(17, 'x') + "\nok\n", {{1, {}, tooLong}, {2, {"ok"}, ""}}},
        {"the line end does not count",
         std::string(16, 'x') + "\r\nok\n",
         {{1, {std::string(16, 'x')}, ""}, {2, {"ok"}, ""}}},
        {"commas count", "a,b,c,d,e,f,g,h,i\nok\n", {{1, {}, tooLong}, {2, {"ok"}, ""}}},
        {"line breaks in quotes count",
         "\"" + std::string(15, '\n') + "\"\nok\n",
         {{1, {}, tooLong}, {17, {"ok"}, ""}}},
        {"over the bound to the end", std::string(40, 'x'), {{1, {}, tooLong}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(readAll(c.input, 16), c.records) << c.name;
    }
}

// An input that is made as it is read: `size` bytes of one line that never
// ends, then `tail`.
class EndlessLine : public std::streambuf {
  public:
    EndlessLine(std::size_t size, std::string tail) : left_(size), tail_(std::move(tail))
    {
        chunk_.assign(4096, '7');
    }

  protected:
    // Called when the current piece is used up. It sets a new get area and returns its first
    // character without consuming it, so the long line is never held whole.
    int_type underflow() override
    {
        if (left_ > 0) {
            const std::size_t n = std::min(left_, chunk_.size());
            left_ -= n;
            setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
        } else if (!tail_.empty() && !tailGiven_) {
            // Without this flag the tail would be handed out again on each further call and the
            // input would have no end.
            tailGiven_ = true;
            setg(tail_.data(), tail_.data(), tail_.data() + tail_.size());
        } else {
            return traits_type::eof();
        }
        // The conversion keeps a byte such as 0xff distinct from the end-of-file value.
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::size_t left_;
    std::string tail_;
    std::string chunk_;
    bool tailGiven_ = false;
};

TEST(CsvReader, AnEndlessLineIsPassedOverWithoutBeingKept)
{
    EndlessLine source(64 * 1024 * 1024, "\nseries,1,2\n");
    std::istream in(&source);
    const std::vector<Read> expected = {
        {1, {}, "record longer than 65536 bytes"},
        {2, {"series", "1", "2"}, ""},
    };
    EXPECT_EQ(readAll(in), expected);
}

} // namespace
} // namespace tarnwell
