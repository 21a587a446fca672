#include "tarnwell/pattern.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace tarnwell {
namespace {

// Commas between groups of three digits, counted from the right.
void appendGrouped(std::string &out, std::string_view digits)
{
    const std::size_t count = digits.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (k != 0 && (count - k) % 3 == 0) {
            out += ',';
        }
        out += digits[k];
    }
}

// Numbers of 2^63 and beyond are whole, so there is no tenth to round, but
// their digits do not fit 64 bits: to_chars writes every one of them.
void appendHuge(std::string &out, double number)
{
    std::array<char, 320> buffer; // the largest finite double has 309 digits
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      std::fabs(number), std::chars_format::fixed, 0);
    if (number < 0) {
        out += '-';
    }
    appendGrouped(
        out, std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    out += '.';
}

struct Rounded {
    std::uint64_t whole;
    unsigned tenths;
};

// A magnitude below 2^63 rounded to tenths, half away from zero, on its
// exact binary value: with m the 53-bit significand and magnitude = m / 2^s,
// the tenths digit is (10 r + 2^(s-1)) / 2^s for the fraction r = m mod 2^s.
// All of it is exact integer arithmetic (10 r < 2^57), so no decimal
// conversion is needed and a half is never mistaken.
Rounded roundTenths(double magnitude)
{
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) {
        return {0, 0}; // zero or subnormal
    }
    constexpr std::uint64_t hidden = std::uint64_t{1} << 52;
    const std::uint64_t mantissa = (bits & (hidden - 1)) | hidden;
    const int shift = 1075 - biased;
    if (shift <= 0) {
        return {mantissa << -shift, 0}; // a whole number
    }
    if (shift >= 64) {
        return {0, 0}; // below 2^-11, far under a half tenth
    }
    const std::uint64_t whole = mantissa >> shift;
    const std::uint64_t fraction = mantissa & ((std::uint64_t{1} << shift) - 1);
    const auto tenths =
        static_cast<unsigned>((fraction * 10 + (std::uint64_t{1} << (shift - 1))) >> shift);
    if (tenths == 10) {
        return {whole + 1, 0};
    }
    return {whole, tenths};
}

// Renders the row's numbers into a small buffer from the right and appends it
// in one go: one append per number instead of one per character.
void append(std::string &out, double number, bool leadingZero)
{
    const double magnitude = std::fabs(number);
    if (!(magnitude < 0x1p63)) {
        appendHuge(out, number);
        return;
    }
    const Rounded rounded = roundTenths(magnitude);
    // 19 digits, 6 commas, sign, point and tenths.
    std::array<char, 32> buffer; // written from the right, read only from p
    char *const end = buffer.data() + buffer.size();
    char *p = end;
    if (rounded.tenths != 0) {
        *--p = static_cast<char>('0' + rounded.tenths);
    }
    *--p = '.';
    if (rounded.whole != 0 || leadingZero) {
        std::uint64_t whole = rounded.whole;
        int group = 0;
        do {
            if (group == 3) {
                *--p = ',';
                group = 0;
            }
            *--p = static_cast<char>('0' + whole % 10);
            whole /= 10;
            ++group;
        } while (whole != 0);
    }
    // A negative number that rounds to zero is not negative any more: no sign.
    if (std::signbit(number) && (rounded.whole != 0 || rounded.tenths != 0)) {
        *--p = '-';
    }
    out.append(p, end);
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
