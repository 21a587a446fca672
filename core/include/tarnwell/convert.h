#pragma once

#include <optional>
#include <string_view>

namespace tarnwell {

// Text-to-number conversion: spaces, tabs and line feeds are dropped
// wherever they stand, then the leading decimal number is read ("." is the
// only decimal point, an exponent is "E" or "e", a sign and digits); no
// leading number gives 0. Every double comes out finite: a number beyond the
// double range gives std::nullopt, one too small to hold gives zero.
[[nodiscard]] std::optional<double> val(std::string_view text);

// Whether the text has a leading number for val to read; without one val
// gives 0.
[[nodiscard]] bool hasNumber(std::string_view text);
// Whether the text holds nothing but the blanks val drops.
[[nodiscard]] bool blankText(std::string_view text);

} // namespace tarnwell
