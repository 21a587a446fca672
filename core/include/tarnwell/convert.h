#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tarnwell {

// Text-to-number conversion: spaces, tabs and line feeds are dropped
// wherever they stand, then the leading decimal number is read ("." is the
// only decimal point, an exponent is "E" or "e", a sign and digits); no
// leading number gives 0. Every double comes out finite: a number beyond the
// double range gives std::nullopt, one too small to hold gives zero.
[[nodiscard]] std::optional<double> val(std::string_view text);

// What val reads, and where in the text its reading ended: the text from
// `end` on, blanks aside, is not read. `digits`: the text starts with a
// number (else it reads as 0).
struct Reading {
    std::optional<double> value;
    std::size_t end;
    bool digits;
};
[[nodiscard]] Reading readNumber(std::string_view text);

} // namespace tarnwell
