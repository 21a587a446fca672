#include "tarnwell/convert.h"

#include <algorithm>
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

// The leading number as read so far: its characters for from_chars and what
// tells an overflow from an underflow when it does not fit a double.
struct Reading {
    std::string number; // the accepted characters, without a leading "+"
    bool negative = false;
    bool digits = false;  // a mantissa digit was read
    bool nonzero = false; // one of them was not 0
    // Decimal exponent of the leading digit.
    long long magnitude = 0;
};

void readSign(Reader &in, Reading &r)
{
    if (in.peek() == '+' || in.peek() == '-') {
        r.negative = in.peek() == '-';
        r.number += in.peek() == '-' ? "-" : "";
        in.next();
    }
}

// Digits with at most one ".", each counted into the magnitude.
void readMantissa(Reader &in, Reading &r)
{
    bool fraction = false;
    for (;; in.next()) {
        const char c = in.peek();
        if (isDigit(c)) {
            r.digits = true;
            if (c != '0' && !r.nonzero) {
                r.nonzero = true;
            }
            if (!fraction && r.nonzero) {
                ++r.magnitude;
            } else if (fraction && !r.nonzero) {
                --r.magnitude;
            }
        } else if (c == '.' && !fraction) {
            fraction = true;
        } else {
            break;
        }
        r.number += c;
    }
}

// An exponent counts only when digits follow its letter and sign.
void readExponent(Reader &in, Reading &r)
{
    if (in.peek() != 'E' && in.peek() != 'e') {
        return;
    }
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
        r.number += exponent;
        r.magnitude += exponent[1] == '-' ? -power : power;
    }
}

// The number read, nothing beyond the double range, zero below it.
std::optional<double> toDouble(const Reading &r)
{
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(r.number.data(), r.number.data() + r.number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        if (r.nonzero && r.magnitude > 0) {
            return std::nullopt; // beyond the double range
        }
        return r.negative ? -0.0 : 0.0;
    }
    return value;
}

// The sign and mantissa at the start of the text.
Reading leading(Reader &in)
{
    Reading r;
    readSign(in, r);
    readMantissa(in, r);
    return r;
}

} // namespace

// Only "E"/"e" starts an exponent, and no "&H"/"0x" prefix is read: a hex or
// octal reading would turn texts like "2k2" or "0x10" into surprises.
std::optional<double> val(std::string_view text)
{
    Reader in(text);
    Reading r = leading(in);
    if (!r.digits) {
        return 0.0;
    }
    readExponent(in, r);
    return toDouble(r);
}

bool hasNumber(std::string_view text)
{
    Reader in(text);
    return leading(in).digits;
}

bool blankText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), isBlank);
}

} // namespace tarnwell
