#include "tarnwell/convert.h"

#include <charconv>
#include <string>
#include <system_error>

namespace tarnwell {
namespace {

constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}
constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Walks the text without its blanks, one character at a time.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) { skip(); }
    [[nodiscard]] char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    [[nodiscard]] std::size_t pos() const { return pos_; }
    void next()
    {
        ++pos_;
        skip();
    }

  private:
    void skip()
    {
        while (pos_ < text_.size() && isBlank(text_[pos_])) {
            ++pos_;
        }
    }
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

// Only "E"/"e" starts an exponent, and no "&H"/"0x" prefix is read: a hex or
// octal reading would turn texts like "2k2" or "0x10" into surprises.
Reading readNumber(std::string_view text)
{
    Reader in(text);
    std::string number; // the accepted characters, without a leading "+"
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        number += in.peek() == '-' ? "-" : "";
        in.next();
    }

    // Decimal exponent of the leading digit, to tell an overflow from an
    // underflow when the value does not fit a double.
    long long magnitude = 0;
    bool digits = false;
    bool nonzero = false;
    bool fraction = false;
    for (;; in.next()) {
        const char c = in.peek();
        if (isDigit(c)) {
            digits = true;
            if (c != '0' && !nonzero) {
                nonzero = true;
            }
            if (!fraction && nonzero) {
                ++magnitude;
            } else if (fraction && !nonzero) {
                --magnitude;
            }
        } else if (c == '.' && !fraction) {
            fraction = true;
        } else {
            break;
        }
        number += c;
    }
    if (!digits) {
        return {0.0, 0, false};
    }
    std::size_t read = in.pos();

    // An exponent counts only when digits follow its letter and sign.
    if (in.peek() == 'E' || in.peek() == 'e') {
        std::string exponent = "e";
        in.next();
        if (in.peek() == '+' || in.peek() == '-') {
            exponent += in.peek();
            in.next();
        }
        long long power = 0;
        bool expDigits = false;
        for (; isDigit(in.peek()); in.next()) {
            expDigits = true;
            exponent += in.peek();
            if (power < 1'000'000'000) {
                power = power * 10 + (in.peek() - '0');
            }
        }
        if (expDigits) {
            read = in.pos();
            number += exponent;
            magnitude += exponent[1] == '-' ? -power : power;
        }
    }

    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        if (nonzero && magnitude > 0) {
            return {std::nullopt, read, true}; // beyond the double range
        }
        return {negative ? -0.0 : 0.0, read, true};
    }
    return {value, read, true};
}

std::optional<double> val(std::string_view text)
{
    return readNumber(text).value;
}

} // namespace tarnwell
