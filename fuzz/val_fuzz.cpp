// The text-to-number conversion on arbitrary bytes. It must not crash, hang
// or read past the text; it gives a finite double or nothing (beyond the
// double range); and for texts of at most 15 significant digits it gives
// exactly what a plain std::from_chars reading of the accepted part gives.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "tarnwell/convert.h"

namespace {

void require(bool ok, const char *what, std::string_view text)
{
    if (!ok) {
        std::fprintf(stderr, "val: %s for a text of %zu bytes: \"%.*s\"\n", what, text.size(),
                     static_cast<int>(std::min<std::size_t>(text.size(), 200)), text.data());
        std::abort();
    }
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// What the conversion should read, found without the core's reader: the
// blanks are dropped from the whole text first, then the longest prefix of
// the form [sign] digits [. digits] [e [sign] digits] is measured by index.
struct Reference {
    std::string number;        // the accepted prefix, without a "+" sign
    bool anyDigit = false;     // a mantissa digit was read
    bool negative = false;     // the prefix starts with "-"
    std::size_t significant{}; // mantissa digits from the first to the last non-zero one
};

Reference reference(std::string_view text)
{
    std::string s;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            s += c;
        }
    }
    Reference r;
    std::size_t p = 0;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        r.negative = s[p] == '-';
        ++p;
    }
    const std::size_t mantissa = p;
    while (p < s.size() && digit(s[p])) {
        ++p;
    }
    if (p < s.size() && s[p] == '.') {
        ++p;
        while (p < s.size() && digit(s[p])) {
            ++p;
        }
    }
    std::size_t first = std::string::npos;
    std::size_t last = 0;
    for (std::size_t k = mantissa; k < p; ++k) {
        if (digit(s[k])) {
            r.anyDigit = true;
            if (s[k] != '0') {
                first = std::min(first, k);
                last = k;
            }
        }
    }
    if (first != std::string::npos) {
        // A point between the first and last non-zero digit is no digit.
        const std::string_view span(s.data() + first, last - first + 1);
        r.significant = span.size() - (span.find('.') == std::string_view::npos ? 0 : 1);
    }
    std::size_t end = p;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < s.size() && (s[q] == '+' || s[q] == '-')) {
            ++q;
        }
        if (q < s.size() && digit(s[q])) {
            while (q < s.size() && digit(s[q])) {
                ++q;
            }
            end = q;
        }
    }
    const std::size_t from = !s.empty() && s[0] == '+' ? 1 : 0;
    r.number = s.substr(from, end - from);
    return r;
}

std::uint64_t bits(double d)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // An exactly sized heap copy: one byte past it is a reported read.
    const auto copy = std::make_unique<char[]>(size);
    if (size != 0) {
        std::memcpy(copy.get(), data, size);
    }
    const std::string_view text(copy.get(), size);

    const std::optional<double> number = tarnwell::val(text);
    require(!number || std::isfinite(*number), "a result that is not finite", text);

    const Reference r = reference(text);
    require(tarnwell::hasNumber(text) == r.anyDigit, "a number told where none is read", text);
    require(tarnwell::blankText(text) ==
                std::all_of(text.begin(), text.end(),
                            [](char c) { return c == ' ' || c == '\t' || c == '\n'; }),
            "blanks told wrongly", text);
    if (!r.anyDigit) {
        require(number && bits(*number) == bits(0.0), "no digit but not +0", text);
        return 0;
    }

    // Overflow or underflow, told apart in a wider type than the core has.
    const long double wide = std::strtold(r.number.c_str(), nullptr);
    const bool overflow = std::fabs(wide) > std::numeric_limits<double>::max();
    if (!number) {
        require(overflow, "nothing for a number inside the double range", text);
    }
    if (r.significant > 15) {
        return 0; // the rounding of longer texts is the core's own choice
    }

    double expected = 0.0;
    const auto [end, ec] =
        std::from_chars(r.number.data(), r.number.data() + r.number.size(), expected);
    require(ec == std::errc() || ec == std::errc::result_out_of_range,
            "a prefix from_chars rejects", text);
    require(end == r.number.data() + r.number.size() || ec != std::errc(),
            "from_chars stopped inside the prefix", text);
    if (ec == std::errc::result_out_of_range) {
        if (overflow) {
            require(!number, "a value for a number beyond the double range", text);
            return 0;
        }
        expected = r.negative ? -0.0 : 0.0; // too small to hold
    }
    require(number.has_value(), "nothing for a number inside the double range", text);
    require(bits(*number) == bits(expected), "a value other than from_chars gives", text);
    return 0;
}
