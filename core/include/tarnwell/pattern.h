#pragma once

#include <string>

namespace tarnwell {

// The two display patterns of the sheet, independent of the locale: one
// decimal, rounded half away from zero on the exact value, "," between groups
// of three digits, the point always written and a tenths digit of 0 left out.
// The value pattern "###,###,###.#" writes no leading zero (.5), the distance
// pattern "###,##0.#" does (0.5). Every digit of the integer part is written.
void appendValue(std::string &out, double number);
void appendDistance(std::string &out, double number);

[[nodiscard]] std::string valuePattern(double number);
[[nodiscard]] std::string distancePattern(double number);

} // namespace tarnwell
