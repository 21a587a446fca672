#pragma once

// Records of CSV as RFC 4180 writes them, read one at a time from a stream
// through a buffer of fixed size: quoted fields may hold commas, line
// breaks and quotes written twice; lines end in LF or CR LF. Blank lines and
// lines starting with '#' are no records; a UTF-8 byte order mark at the
// start is passed over. Memory stays bounded whatever the
// input: a record longer than the bound is not kept, only reported.

#include <array>
#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell::cli {

// The longest record kept, in bytes, line breaks inside quotes included.
inline constexpr std::size_t recordBound = 64 * 1024;

class CsvReader {
  public:
    explicit CsvReader(std::streambuf &in, std::size_t bound = recordBound);

    // Reads the next record; false at the end of the input. What the input
    // throws (a failed read) goes on to the caller.
    bool next();

    // The line the record starts on, counted from 1.
    [[nodiscard]] std::size_t line() const { return line_; }
    // Why the record is broken, or empty; a broken record's fields are
    // those read before the fault.
    [[nodiscard]] std::string_view error() const { return error_; }
    [[nodiscard]] std::size_t size() const { return ends_.size(); }
    [[nodiscard]] std::string_view field(std::size_t k) const
    {
        const std::size_t start = k == 0 ? 0 : ends_[k - 1];
        return std::string_view(text_).substr(start, ends_[k] - start);
    }

  private:
    enum class State : unsigned char {
        Start,  // at the start of a field
        Plain,  // in a field without quotes
        Quoted, // inside quotes
        Quote,  // a quote inside quotes: the end, or the first of two
        Cr,     // a CR outside quotes: a line end when LF follows
        Skip,   // a comment, or the rest of a broken line
    };

    // The next byte, or -1 at the end.
    int get();
    // Takes one byte into the record; true when the record ends with it.
    bool take(char c);
    void endField();
    void append(char c);
    void broken(std::string_view why);

    std::streambuf &in_;
    std::size_t bound_;
    std::array<char, 64 * 1024> buffer_{};
    std::size_t at_ = 0, filled_ = 0;
    bool first_ = true; // before the first byte of the input

    std::string text_;              // the fields, one after the other
    std::vector<std::size_t> ends_; // where each field ends in text_
    std::size_t bytes_ = 0;         // of the record so far
    std::size_t nextLine_ = 1;      // of the next byte
    std::size_t line_ = 0;
    std::string_view error_;
    std::string tooLong_; // the message for a record over the bound
    State state_ = State::Start;
    State afterCr_ = State::Plain; // where a CR not followed by LF belongs
};

} // namespace tarnwell::cli
