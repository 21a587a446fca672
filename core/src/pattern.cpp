#include "tarnwell/pattern.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tarnwell {
namespace {

void append(std::string &out, double number, bool leadingZero)
{
    // The longest finite double has 309 integer digits.
    std::array<char, 330> buffer{};
    const double magnitude = std::fabs(number);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, 1);
    std::string_view digits(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    char tenths = digits.back();
    digits.remove_suffix(2); // ".d"

    // to_chars rounds exact ties to even; a double lies exactly half-way
    // between two tenths only when its fraction is .25 or .75, and those
    // must round away from zero. The carry never reaches the integer part.
    double whole = 0.0;
    const double fraction = std::modf(magnitude, &whole);
    if (fraction == 0.25) {
        tenths = '3';
    }

    // A negative number that rounds to zero is not negative any more: no sign.
    if (std::signbit(number) && !(tenths == '0' && digits == "0")) {
        out += '-';
    }
    if (digits == "0" && !leadingZero) {
        digits = {};
    }
    const std::size_t count = digits.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (k != 0 && (count - k) % 3 == 0) {
            out += ',';
        }
        out += digits[k];
    }
    out += '.';
    if (tenths != '0') {
        out += tenths;
    }
}

} // namespace

void appendValue(std::string &out, double number)
{
    append(out, number, false);
}
void appendDistance(std::string &out, double number)
{
    append(out, number, true);
}

std::string valuePattern(double number)
{
    std::string out;
    appendValue(out, number);
    return out;
}

std::string distancePattern(double number)
{
    std::string out;
    appendDistance(out, number);
    return out;
}

} // namespace tarnwell
